#!/usr/bin/env python3
"""Reads a one-port Touchstone file with scikit-rf and compares it with the expected values of a
JSON file: {"f": [...], "db": [...], "deg": [...], "z0": 50}. Exits 1 with the difference."""
import json
import sys
import warnings

warnings.filterwarnings("ignore")
import skrf  # noqa: E402


def main(path, expected_path):
    with open(expected_path) as f:
        expected = json.load(f)
    n = skrf.Network(path)
    got = {
        "f": [float(v) for v in n.f],
        "db": [float(v) for v in n.s_db[:, 0, 0]],
        "deg": [float(v) for v in n.s_deg[:, 0, 0]],
    }
    for key, values in got.items():
        want = expected[key]
        if len(values) != len(want):
            print(f"{key}: {len(values)} values, not {len(want)}")
            return 1
        for i, (a, b) in enumerate(zip(values, want)):
            if abs(a - b) > 1e-5 * max(1.0, abs(b)):
                print(f"{key}[{i}]: {a} for {b}")
                return 1
    if any(f2 <= f1 for f1, f2 in zip(got["f"], got["f"][1:])):
        print("frequencies not strictly increasing")
        return 1
    if any(abs(z - expected["z0"]) > 1e-9 for z in n.z0[:, 0]):
        print(f"z0 {n.z0[0, 0]}, not {expected['z0']}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
