#!/usr/bin/env python3
"""Checks that the program's areas include only the areas below them.

  check_layering.py SOURCE_DIR AREA_LIST

AREA_LIST holds one line per area, as vdk_area writes it: the area's name, its folder (or a
single file) under app/, and the areas it names. An area may include its own headers and those
of the areas it names and of theirs, down to the bottom; every `#include "modules/<x>/...`,
`"forms/<x>/...` or `"program/...` of another area is an error. Files of a folder that belongs
to a deeper-listed area (app/forms/shell/tests is forms/shell's) count for the folder's area.
Exit status 1 on any error; each is printed as file:line: what it includes and what it may.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:modules|forms)/\w+|program)/[^"]*"', re.M)


def main():
    source, listing = sys.argv[1], sys.argv[2]
    app = os.path.join(source, 'app')
    areas = {}  # name -> (path, deps)
    for line in open(listing):
        parts = line.split()
        if parts:
            areas[parts[0]] = (parts[1], parts[2:])
    folder_area = {path: name for name, (path, _) in areas.items()}

    def below(name, seen=None):
        seen = set() if seen is None else seen
        if name in seen:
            return seen
        seen.add(name)
        for dep in areas[name][1]:
            below(dep, seen)
        return seen

    allowed = {name: {areas[a][0] for a in below(name)} for name in areas}
    errors = 0
    for name, (path, _) in sorted(areas.items()):
        root = os.path.join(app, path)
        files = [root] if os.path.isfile(root) else [
            os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs
            if f.endswith(('.h', '.cpp'))]
        for f in sorted(files):
            rel = os.path.relpath(f, app)
            # A file in a folder listed for another area is that area's.
            owner = max((p for p in folder_area if rel == p or rel.startswith(p + '/')), key=len)
            if folder_area[owner] != name:
                continue
            text = open(f, encoding='utf-8', errors='replace').read()
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                if target not in allowed[name]:
                    line = text.count('\n', 0, m.start()) + 1
                    print(f'app/{rel}:{line}: area {name} includes "{target}/", which is not '
                          f'below it (it may include: {", ".join(sorted(allowed[name]))})')
                    errors += 1
    if errors:
        print(f'{errors} include(s) run up the areas\' order')
        return 1
    print(f'{len(areas)} areas, no include runs up their order')
    return 0


if __name__ == '__main__':
    sys.exit(main())
