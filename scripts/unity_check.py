#!/usr/bin/env python3
"""Checks the unity batches of a configured build folder (see vdk_unity_batch in
cmake/VdkHelpers.cmake): no source of a batch may define a file-local name (in an anonymous
namespace, static or constexpr at namespace scope, by a using-declaration, or as a macro left
defined) that another source of the batch, or a project header that it includes, uses
unqualified; a source with using-directives at namespace scope may follow in a batch only sources
with the same ones, and only when every project header it includes was read before. Names and
using-directives inside a namespace named after the source itself (namespace stream_test { in
stream_test.cpp, also inside an anonymous one) are its own: no other source of a batch sees them.

  scripts/unity_check.py build            exit status 1 when a batch breaks the rule

Needs universal-ctags (ctags --output-format=json). Names are found by tokens, not by parsing, so
a report can be a false alarm (a member of the same name); a batch passes only without one.
"""
import glob
import json
import os
import re
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), '..'))
INCLUDE_DIRS = [ROOT + '/app', ROOT + '/app/tests', ROOT + '/libs/medax', ROOT + '/libs/medax/Source']
INCLUDE_DIRS += glob.glob(ROOT + '/libs/*/include')
TEST_MACROS = {'TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST', 'INSTANTIATE_TEST_SUITE_P', 'MATCHER',
               'MATCHER_P'}
TOKEN = re.compile(r'(?<![\w.>:])(?<!->)(?<!::)([A-Za-z_]\w*)')


def strip(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r'\s*(->|\.)\s*', r'\1', text)


def read(path):
    with open(path, errors='ignore') as f:
        return f.read()


def includes(path):
    found = []
    for name in re.findall(r'#include\s+[<"]([^>"]+)[>"]', read(path)):
        for folder in [os.path.dirname(path)] + INCLUDE_DIRS:
            candidate = os.path.realpath(os.path.join(folder, name))
            if os.path.isfile(candidate) and candidate.startswith(ROOT):
                found.append(candidate)
                break
    return found


def closure(path):
    seen, todo = set(), includes(path)
    while todo:
        header = todo.pop()
        if header not in seen:
            seen.add(header)
            todo += includes(header)
    return seen


_tokens = {}


def tokens(path):
    if path not in _tokens:
        _tokens[path] = set(TOKEN.findall(strip(read(path))))
    return _tokens[path]


def own_namespace(path):
    return os.path.splitext(os.path.basename(path))[0]


def own_spans(path):
    """The character ranges of a source inside its own namespace (see own_namespace)."""
    source = read(path)
    # Comments, strings (raw ones too) and character literals (not digit separators) blanked to
    # their length: the braces that are left are the code's.
    blank = re.sub(r'R"([^(\s]*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'
                   r'(?<!\w)\'(?:\\[^\'\n]+|[^\'\\\n])\'',
                   lambda m: ' ' * len(m.group(0)), source, flags=re.S)
    spans = []
    for m in re.finditer(r'\bnamespace\s+' + re.escape(own_namespace(path)) + r'\s*\{', blank):
        depth, i = 1, m.end()
        while depth and i < len(blank):
            depth += {'{': 1, '}': -1}.get(blank[i], 0)
            i += 1
        spans.append((m.start(), i))
    return spans


def in_own(spans, pos):
    return any(start <= pos < end for start, end in spans)


def local_names(path):
    """File-local names of a source: name -> kind (using-declarations: their target)."""
    source = read(path)
    own, spans = own_namespace(path), own_spans(path)
    out = subprocess.run(['ctags', '--output-format=json', '--fields=+nKZsEe', '-o', '-', path],
                         capture_output=True, text=True, check=True).stdout
    names = {}
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get('_type') != 'tag' or tag['name'] in TEST_MACROS:
            continue
        name, kind = tag['name'], tag.get('kind')
        scope, scope_kind = tag.get('scope', ''), tag.get('scopeKind', '')
        pattern = tag.get('pattern', '')
        anonymous = '__anon' in scope
        if kind != 'macro' and re.match(r'(__anon\w*::)?' + own + r'(::|$)', scope):
            continue
        if kind == 'macro':
            if not re.search(r'#\s*undef\s+' + name + r'\b', source):
                names[name] = 'macro'
        elif kind == 'enumerator' and scope_kind == 'enum':
            enum = scope.split('::')[-1]
            scoped = re.search(r'enum\s+(class|struct)\s+' + re.escape(enum) + r'\b', source)
            if not scoped and (anonymous or '__anon' in enum):
                names[name] = kind
        elif (not scope_kind or scope_kind == 'namespace') and kind in (
                'function', 'variable', 'class', 'struct', 'enum', 'typedef', 'union', 'alias'):
            if (anonymous or re.match(r'/\^\s*(static|(inline\s+)?constexpr)\b', pattern) or
                    (kind == 'variable' and re.match(r'/\^\s*const\b', pattern))):
                names[name] = kind
    for m in re.finditer(r'^\s*using\s+(?!namespace\b)([\w:]*::(\w+))\s*;', source, re.M):
        if in_own(spans, m.start()):
            continue
        names[m.group(2)] = 'using ' + m.group(1).lstrip(':')
    return names


def directives(path):
    spans = own_spans(path)
    return frozenset(m.group(1) for m in
                     re.finditer(r'^using\s+namespace\s+([\w:]+)\s*;', read(path), re.M)
                     if not in_own(spans, m.start()))


def check_batch(unity_file):
    sources = re.findall(r'#include "([^"]+)"', read(unity_file))
    names = {s: local_names(s) for s in sources}
    seen = {s: tokens(s).union(*(tokens(h) for h in closure(s))) for s in sources}
    problems = []
    read_headers = set()
    for j, later in enumerate(sources):
        for earlier in sources[:j]:
            for a, b in ((earlier, later), (later, earlier)):
                for name, kind in names[a].items():
                    if name in seen[b] and not (kind.startswith('using ') and
                                                names[b].get(name) == kind):
                        problems.append(f'{rel(a)}: {name} ({kind}) is used in {rel(b)}')
            if directives(earlier) != directives(later):
                problems.append(f'{rel(later)}: other using-directives than {rel(earlier)}')
        if j and directives(later) and not closure(later) <= read_headers:
            problems.append(f'{rel(later)}: has using-directives and headers new to its batch')
        read_headers |= closure(later)
    return problems


def rel(path):
    return os.path.relpath(path, ROOT)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    failed = 0
    for unity_file in sorted(glob.glob(f'{build}/**/Unity/unity_*.cxx', recursive=True)):
        for problem in check_batch(unity_file):
            print(f'{os.path.basename(unity_file)}: {problem}')
            failed = 1
    return failed


if __name__ == '__main__':
    sys.exit(main())
