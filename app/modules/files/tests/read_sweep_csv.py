#!/usr/bin/env python3
"""Reads every sweep CSV file of a folder as Python's csv module does (";" separated,
Windows-1252, decimal comma): settings lines of 4k - 1 fields for k sweeps, the dataset name
whole, two empty lines, then the column header and one row per sample whose numbers parse once
"," becomes "." (a constellation row: its raster digits in brackets). Prints what is wrong and exits 1 on the first file that is not so."""
import csv
import io
import os
import sys


def number(text):
    # A constellation raster row: its cells' digits 0 to 3 in brackets, without separators.
    if len(text) > 2 and text[0] == "[" and text[-1] == "]" and set(text[1:-1]) <= set("0123"):
        return 0.0
    return float(text.replace(",", "."))


def check(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        return "a byte order mark"
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        return "lines not ended by CR LF"
    rows = list(csv.reader(io.StringIO(data.decode("cp1252"), newline=""), delimiter=";"))
    width = len(rows[0])
    if (width + 1) % 4 != 0:
        return f"first line of {width} fields"
    sweeps = (width + 1) // 4
    name = os.path.splitext(os.path.basename(path))[0] + ';"q"'
    for k in range(sweeps):
        if rows[0][4 * k] != "Name" or rows[0][4 * k + 1] != name:
            return f"sweep {k + 1} is named {rows[0][4 * k + 1]!r}"
    # The settings block ends with its own last line: every sweep's empty line, so empty for
    # one sweep and separators only for more.
    end = next((i for i, row in enumerate(rows) if not any(row)), len(rows))
    for i, row in enumerate(rows[:end]):
        if len(row) != width:
            return f"settings line {i + 1} has {len(row)} fields, not {width}"
    table = rows[end + 1:]
    if not table:
        return None  # settings only
    if table[0] != [] or len(table) < 2:
        return "the settings are not followed by an empty line and a header"
    header, samples = table[1], table[2:]
    if len(header) != width:
        return f"the header has {len(header)} fields"
    for i, row in enumerate(samples):
        if len(row) != width:
            return f"sample row {i + 1} has {len(row)} fields"
        for k in range(sweeps):
            cells = row[4 * k:4 * k + 3]
            if cells == ["", "", ""]:
                continue  # a sweep with fewer rows
            for cell in cells:
                if cell != " ":
                    try:
                        number(cell)
                    except ValueError:
                        return f"sample row {i + 1}: {cell!r} is no number"
    return None


def main(folder):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".csv"))
    if not names:
        print("no CSV files in", folder)
        return 1
    for name in names:
        fault = check(os.path.join(folder, name))
        if fault:
            print(f"{name}: {fault}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
