#!/usr/bin/env python3
"""Reads the CSV-form status texts in a folder with Python's csv module.

Each file NAME.SEP.csv (SEP "comma" or "semicolon") goes with NAME.SEP.labels, the expected
labels one a line. Every row of the CSV file must be exactly three fields (label, value, unit)
and its label the expected one. Exit status 0 when every file reads so."""
import csv
import pathlib
import sys

SEPARATORS = {"comma": ",", "semicolon": ";"}


def main(folder):
    files = sorted(pathlib.Path(folder).glob("*.csv"))
    if not files:
        print("no CSV files in", folder)
        return 1
    bad = 0
    for path in files:
        sep = SEPARATORS[path.suffixes[-2].lstrip(".")]
        labels = path.with_suffix(".labels").read_text(encoding="utf-8").split("\n")
        with open(path, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f, delimiter=sep))
        if len(rows) != len(labels):
            print(f"{path.name}: {len(rows)} rows, {len(labels)} labels")
            bad += 1
            continue
        for n, (row, label) in enumerate(zip(rows, labels), 1):
            if len(row) != 3 or row[0] != label:
                print(f"{path.name}:{n}: {row!r} (label {label!r})")
                bad += 1
    print(len(files), "files,", bad, "faults")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
