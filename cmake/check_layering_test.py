#!/usr/bin/env python3
"""Plants the holes a layering check must not have into a copy of the program's and the dataset
library's trees and expects the check to fail on each, and to pass on the unchanged copy.

  check_layering_test.py SOURCE_DIR LIST [LIST ...]
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# (what is planted, files to write {path: text}, a text the check must print)
CASES = [
    ('a header folder no layer names, and an include up the order through it',
     {'libs/medax/core/Up.h': '#pragma once\n#include "api/Records.h"\n',
      'libs/medax/values/Down.h': '#pragma once\n#include "core/Up.h"\n'},
     'libs/medax/core/Up.h: no layer owns this file'),
    ('a library file including a test\'s file',
     {'libs/medax/data/Probe.h': '#pragma once\n#include "tests/data_fixtures.h"\n'},
     'layer medax_data includes "tests/data_fixtures.h"'),
    ('a library file including the program',
     {'libs/medax/data/Probe.h': '#pragma once\n#include "../../../app/modules/shell/shell.h"\n'},
     'a file outside its tree'),
    ('a new area folder no layer names',
     {'app/modules/widgets/Knob.h': '#pragma once\n#include "modules/shell/shell.h"\n'},
     'app/modules/widgets/Knob.h: no layer owns this file'),
    ('an area including a test\'s file',
     {'app/modules/sweep/Probe.h': '#pragma once\n#include "composed_program.h"\n'},
     'layer sweep includes "composed_program.h"'),
]


def check(tree, lists):
    run = subprocess.run([sys.executable, os.path.join(HERE, 'check_layering.py'), tree] + lists,
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def main():
    source, lists = sys.argv[1], sys.argv[2:]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for top in ('app', 'libs/medax'):
            shutil.copytree(os.path.join(source, top), os.path.join(tmp, top),
                            ignore=shutil.ignore_patterns('seeds', 'golden', '*.png', '*.set'))
        status, out = check(tmp, lists)
        if status != 0:
            print(f'the unchanged copy fails:\n{out}')
            failures += 1
        for what, files, expected in CASES:
            for rel, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
                with open(os.path.join(tmp, rel), 'w') as f:
                    f.write(text)
            status, out = check(tmp, lists)
            if status != 1 or expected not in out:
                print(f'{what}: status {status}, expected "{expected}" in:\n{out}')
                failures += 1
            else:
                print(f'{what}: caught')
            for rel in files:
                os.remove(os.path.join(tmp, rel))
                folder = os.path.dirname(os.path.join(tmp, rel))
                if not os.listdir(folder):
                    os.rmdir(folder)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
