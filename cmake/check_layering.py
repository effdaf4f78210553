#!/usr/bin/env python3
"""Checks that the layers of a tree (the program's areas, the dataset library's folders) include
only the layers below them.

  check_layering.py SOURCE_DIR LIST [LIST ...]

Each LIST holds one line per layer, as vdk_area or medax_layer writes it: the layer's name, its
folder (or a single file) under the tree's root, and the layers it names; a name may stand on
several lines (one per folder). Two lines say where the tree is and how its includes resolve:
`@root DIR` (the tree, under SOURCE_DIR) and `@include DIR...` (the include folders the compiler
is given, under SOURCE_DIR). A layer may include its own headers and those of the layers it names
and of theirs, down to the bottom.

Every #include is resolved as the compiler does: a quoted name first beside the including file,
then in the include folders in order; an angled name in the include folders only. So
"../present/present.h" and <modules/present/present.h> count as what they reach. An include that
reaches a file of another layer not below the including one is an error. Files of a folder that
belongs to a deeper-listed layer (app/forms/shell/tests is forms/shell's) count for the folder's
layer. Every source file under the root belongs to a layer (tests, fuzz targets, tools and
benchmarks are layers too, above the code they test); a file that none owns is an error, and so is
an include that reaches a file outside the tree (another tree's headers come through their own
include folders, never by a path). Exit status 1 on any error; each is printed as file:line: what
it includes and what it may.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.c')


def read_list(source, listing):
    source = os.path.abspath(source)
    root, include_dirs, layers = None, [], {}  # name -> ([paths], deps)
    for line in open(listing):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == '@root':
            root = os.path.join(source, parts[1])
        elif parts[0] == '@include':
            include_dirs = [os.path.join(source, d) for d in parts[1:]]
        else:
            paths, deps = layers.setdefault(parts[0], ([], []))
            paths.append(parts[1])
            deps.extend(d for d in parts[2:] if d not in deps)
    if root is None:
        sys.exit(f'{listing}: no @root line')
    return root, include_dirs, layers


def resolve(including, quote, name, include_dirs):
    """The file the compiler opens for this include, or None (a system or another tree's header)."""
    folders = ([os.path.dirname(including)] if quote == '"' else []) + include_dirs
    for folder in folders:
        path = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(path):
            return path
    return None


def check(source, listing):
    source = os.path.abspath(source)
    root, include_dirs, layers = read_list(source, listing)
    top = os.path.relpath(root, source)
    folder_layer = {path: name for name, (paths, _) in layers.items() for path in paths}

    def owner(rel):
        """The layer whose folder holds rel (a path under the root), or None."""
        hits = [p for p in folder_layer if rel == p or rel.startswith(p + '/')]
        return folder_layer[max(hits, key=len)] if hits else None

    def below(name, seen):
        if name not in seen:
            seen.add(name)
            for dep in layers[name][1]:
                below(dep, seen)
        return seen

    allowed = {name: below(name, set()) for name in layers}
    errors = 0
    for d, _, fs in sorted(os.walk(root)):
        for f in sorted(fs):
            rel = os.path.relpath(os.path.join(d, f), root)
            if f.endswith(SOURCES) and owner(rel) is None:
                print(f'{top}/{rel}: no layer owns this file (name its folder with a layer)')
                errors += 1
    for name, (paths, _) in sorted(layers.items()):
        files = []
        for path in paths:
            full = os.path.join(root, path)
            files += [full] if os.path.isfile(full) else [
                os.path.join(d, f) for d, _, fs in os.walk(full) for f in fs
                if f.endswith(SOURCES)]
        for f in sorted(set(files)):
            if owner(os.path.relpath(f, root)) != name:
                continue  # a file of a deeper-listed folder is that layer's
            text = open(f, encoding='utf-8', errors='replace').read()
            for m in INCLUDE.finditer(text):
                target = resolve(f, m.group(1), m.group(2), include_dirs)
                if target is None:
                    continue  # a system header, or another tree's through its include folders
                line = text.count('\n', 0, m.start()) + 1
                if not target.startswith(root + os.sep):
                    print(f'{top}/{os.path.relpath(f, root)}:{line}: layer {name} includes '
                          f'{m.group(1)}{m.group(2)}{">" if m.group(1) == "<" else chr(34)} '
                          f'({os.path.relpath(target, source)}), a file outside its tree')
                    errors += 1
                    continue
                reached = owner(os.path.relpath(target, root))
                if reached in allowed[name]:
                    continue
                print(f'{top}/{os.path.relpath(f, root)}:{line}: layer {name} includes '
                      f'{m.group(1)}{m.group(2)}{">" if m.group(1) == "<" else chr(34)} '
                      f'({top}/{os.path.relpath(target, root)}, layer {reached}), which is not '
                      f'below it (it may include: {", ".join(sorted(allowed[name]))})')
                errors += 1
    return top, len(layers), errors


def main():
    source, total = sys.argv[1], 0
    for listing in sys.argv[2:]:
        top, count, errors = check(source, listing)
        if errors:
            print(f'{top}: {errors} include(s) run up the layers\' order')
        else:
            print(f'{top}: {count} layers, no include runs up their order')
        total += errors
    return 1 if total else 0


if __name__ == '__main__':
    sys.exit(main())
