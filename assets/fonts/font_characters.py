#!/usr/bin/env python3
"""Lists the characters the Chinese face must keep when it is cut down to a subset.

    font_characters.py --table assets/lang/zh_Language.plist \\
        --table assets/lang/english_Language.plist \\
        --sources Classes desktop stage --output build/fzktjt.chars.txt

The list holds every character of the language tables' strings, every non-ASCII
character of the string literals in the C++ sources under the given folders (message
boxes, the save warning, the key help, log lines), and the fixed ranges below:
printable ASCII, Latin-1 punctuation and letters, general punctuation, CJK and
full-width punctuation, and the reference characters the hinting measures the
face on. A text the game shows that is in none of these is drawn by
the fallback face.

The output is UTF-8, sorted, one line of characters; it is rewritten only when its
content changes, so touching a source file without changing its texts does not cut
the font again.
"""

import argparse
import os
import plistlib
import sys

# Ranges kept whatever the texts say, so a new number, a Latin word or a punctuation
# mark never needs the fallback.
FIXED_RANGES = [
    (0x20, 0x7E),  # printable ASCII: digits, Latin letters, punctuation
    (0xA0, 0xFF),  # Latin-1: no-break space, ·, ×, accented letters
    (0x2010, 0x2027),  # dashes, quotes, ellipsis, bullet
    (0x2030, 0x203B),  # per mille, primes, reference mark
    (0x3000, 0x303F),  # CJK punctuation: 、。「」《》【】
    (0xFF01, 0xFF5E),  # full-width forms of ASCII: ！，：（）０-９
    (0xFFE0, 0xFFE6),  # full-width signs: ￥
]

# The light hinting the game draws with fits a CJK face to the grid from these
# characters: their tops and bottoms give the face's alignment zones, the first two
# its stem widths. A subset without them would be hinted (and look) differently.
AUTOHINT_REFERENCE = (
    "田囗"
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊"
    "军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说"
    "主些因它想意理生當看着置者自著裡过还进進過道還里面"
)

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc")


def table_strings(value):
    """Every string in a plist value, keys included (a key can be shown as a title)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from table_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from table_strings(item)


def string_literals(code):
    """The contents of the string literals of C++ `code` (comments and character
    literals skipped; escapes left as written, they are ASCII)."""
    out = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            end = code.find("\n", i)
            i = n if end < 0 else end
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "R" and code.startswith('R"', i) and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
            open_paren = code.find("(", i + 2)
            if open_paren < 0:
                break
            delimiter = ")" + code[i + 2 : open_paren] + '"'
            end = code.find(delimiter, open_paren + 1)
            if end < 0:
                break
            out.append(code[open_paren + 1 : end])
            i = end + len(delimiter)
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            if c == '"':
                out.append(code[i + 1 : j])
            i = j + 1
        else:
            i += 1
    return out


def source_files(folders):
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(root, name)


def characters(tables, folders):
    chars = set()
    for first, last in FIXED_RANGES:
        chars.update(chr(c) for c in range(first, last + 1))
    chars.update(AUTOHINT_REFERENCE)
    for table in tables:
        with open(table, "rb") as f:
            for text in table_strings(plistlib.load(f)):
                chars.update(text)
    for path in source_files(folders):
        with open(path, encoding="utf-8") as f:
            for literal in string_literals(f.read()):
                chars.update(ch for ch in literal if ord(ch) >= 0x80)
    # Line breaks and other control characters are layout, not glyphs.
    return sorted(ch for ch in chars if ord(ch) >= 0x20 and ch != "\x7f")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--table", action="append", default=[], help="a language table (.plist)")
    ap.add_argument("--sources", nargs="*", default=[], help="folders of C++ sources")
    ap.add_argument("--output", required=True)
    args = ap.parse_args()

    try:
        text = "".join(characters(args.table, args.sources)) + "\n"
    except (OSError, ValueError, plistlib.InvalidFileException) as e:
        sys.stderr.write("font characters: %s\n" % e)
        return 1
    data = text.encode("utf-8")
    if os.path.exists(args.output):
        with open(args.output, "rb") as f:
            if f.read() == data:
                return 0
    tmp = args.output + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
