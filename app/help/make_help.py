#!/usr/bin/env python3
"""Builds the help folder the program opens from the authored pages.

usage: make_help.py SOURCE_FOLDER OUTPUT_FOLDER

The authored pages (menus.html, dialogs.html, ...) hold one <h2 id="..."> section per topic, and
contexts.txt maps each help context id to its page and section. Browsers opened through the
desktop's generic launcher drop a "#section" and a "?query", so every topic gets a page of its
own (<section>.html, its first heading the topic's title) and the written contexts.txt names
those pages. The index (topics.html) lists every topic by title, and the search page carries
every topic's title and text in itself: it searches without reading another file, as browsers
refuse that to file:// pages, and lists every topic where scripts do not run.
"""

import html
import json
import re
import shutil
import sys
from pathlib import Path

SECTION = re.compile(r'<h2 id="([^"]+)">(.*?)</h2>(.*?)(?=<h[12][ >]|</body>)', re.S)
NAV = ('<p class="nav"><a href="index.html">Contents</a> | <a href="topics.html">Index</a> | '
       '<a href="search.html">Search</a></p>\n')


def page(title, body):
    return ('<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>'
            + html.escape(title, quote=False)
            + '</title><link rel="stylesheet" href="help.css"></head><body>\n'
            + NAV + body + '</body></html>\n')


def plain(fragment):
    return html.unescape(re.sub(r'<[^>]*>', ' ', fragment)).split()


def read_contexts(path):
    """The lines "<id> <page>#<section>" in file order."""
    contexts = []
    for line in path.read_text(encoding='utf-8').splitlines():
        fields = line.split()
        if len(fields) == 2 and fields[0].isdigit():
            contexts.append((int(fields[0]), fields[1]))
    return contexts


def fail(message):
    sys.stderr.write('make_help.py: ' + message + '\n')
    sys.exit(1)


def main(source, output):
    output.mkdir(parents=True, exist_ok=True)
    for name in ('help.css', 'popups.txt'):
        shutil.copyfile(source / name, output / name)

    # Every section of every authored page, by page and anchor.
    sections = {}
    for path in sorted(source.glob('*.html')):
        if path.name in ('index.html', 'search.html', 'topics.html'):
            continue
        text = path.read_text(encoding='utf-8')
        text = re.sub(r'<p class="nav">.*?</p>\n', NAV, text, count=1)
        (output / path.name).write_text(text, encoding='utf-8')
        for anchor, title, body in SECTION.findall(text):
            sections[(path.name, anchor)] = (title.strip(), body.strip())

    topics = {}  # page written -> (title, body, the section it came from)
    lines = ['# Help context id, then the page it opens, relative to this folder.']
    for number, target in read_contexts(source / 'contexts.txt'):
        file, _, anchor = target.partition('#')
        if (file, anchor) not in sections:
            fail(f'{number}: no section {target}')
        if not re.fullmatch(r'[A-Za-z0-9_-]+', anchor):
            fail(f'{number}: the section name {anchor!r} cannot name a page')
        name = anchor + '.html'
        title, body = sections[(file, anchor)]
        topics[name] = (title, body, target)
        lines.append(f'{number} {name}')
    (output / 'contexts.txt').write_text('\n'.join(lines) + '\n', encoding='utf-8')

    for name, (title, body, target) in topics.items():
        more = (f'<p class="more">In context: <a href="{target}">'
                + html.escape(target.partition('#')[0]) + '</a></p>\n')
        (output / name).write_text(page(html.unescape(title), f'<h1>{title}</h1>\n{body}\n{more}'),
                                   encoding='utf-8')

    # The index: every topic by its title.
    ordered = sorted(topics.items(), key=lambda t: (html.unescape(t[1][0]).casefold(), t[0]))
    entries = ''.join(f'<li><a href="{name}">{title}</a></li>\n'
                      for name, (title, _, _) in ordered)
    (output / 'topics.html').write_text(page('Index', f'<h1>Index</h1>\n<ul>\n{entries}</ul>\n'),
                                        encoding='utf-8')

    contents = (source / 'index.html').read_text(encoding='utf-8')
    contents = re.sub(r'<p class="nav">.*?</p>\n', NAV, contents, count=1)
    (output / 'index.html').write_text(contents, encoding='utf-8')

    index = [{'t': html.unescape(title), 'u': name, 'x': ' '.join(plain(body))}
             for name, (title, body, _) in ordered]
    data = json.dumps(index, ensure_ascii=False).replace('</', '<\\/')
    script = (source / 'search.js').read_text(encoding='utf-8')
    search = ('<h1>Search</h1>\n'
              '<form id="form"><input id="query" name="query" aria-label="Words to find"> '
              '<label><input type="checkbox" id="titles" name="titles" value="1"> '
              'Search titles only</label> <button>Search</button></form>\n'
              '<ul id="results"></ul>\n'
              f'<noscript><p>Without scripts the search cannot run; every topic:</p>\n'
              f'<ul>\n{entries}</ul></noscript>\n'
              f'<script type="application/json" id="topics">{data}</script>\n'
              f'<script id="search">\n{script}</script>\n')
    (output / 'search.html').write_text(page('Search', search), encoding='utf-8')


if __name__ == '__main__':
    if len(sys.argv) != 3:
        fail('usage: make_help.py SOURCE_FOLDER OUTPUT_FOLDER')
    main(Path(sys.argv[1]), Path(sys.argv[2]))
