#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""What prose says of the window follows the tests' design of it (tests/design/form1.json).

- Prose names the controls, or says "each", rather than counting them: a count goes stale when a
  control is added. Where a count stays (the boxes, say), it must be the design's: a number, in
  words or digits, in English or Turkish, before buttons, boxes, labels or controls (düğme, kutu,
  etiket, denetim), optionally with "push", "text", "entry" or "operand" (metin, giriş, işlem)
  between them, must be the number of controls of that kind. "One" is left alone: it names a
  control, not how many there are. Where prose means some of the controls, it names them.
  Every file that git does not ignore is read, tracked or not, but for the fuzzer's seeds and
  what is not UTF-8 text.
- The README names every button of the design by its caption. (The manual pages are held to the
  same by tests/debian_package.sh, which reads them as man renders them.)

usage: prose.py SOURCE_DIR
"""

import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from harness import design  # noqa: E402

ENGLISH = {word: number for number, word in enumerate(
    "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
    "fifteen sixteen seventeen eighteen nineteen twenty".split())}
TURKISH = {word: number for number, word in enumerate(
    "sıfır bir iki üç dört beş altı yedi sekiz dokuz on".split())}
TURKISH.update({f"on {word}": 10 + number for word, number in TURKISH.items() if 0 < number < 10})
TURKISH["yirmi"] = 20

KINDS = {"button": "button", "box": "box", "label": "label", "control": None,
         "düğme": "button", "kutu": "box", "etiket": "label", "denetim": None}
PLURALS = {"button": "buttons", "box": "boxes", "label": "labels", None: "controls"}


def alternatives(words):
    return "|".join(sorted(map(re.escape, words), key=len, reverse=True))


COUNTS = [
    (re.compile(rf"\b({alternatives(ENGLISH)}|\d+)\s+(?:(?:push|text|entry|operand)\s+)?"
                r"(button|control|label|box)(?:es|s)?\b", re.IGNORECASE), ENGLISH),
    (re.compile(rf"(?<!\w)({alternatives(TURKISH)}|\d+)\s+(?:(?:metin|giriş|işlem)\s+)?"
                r"(düğme|kutu|etiket|denetim)", re.IGNORECASE), TURKISH),
]
LEFT_OUT = ("fuzz/corpus/",)


def designed(kind):
    return sum(1 for control in design.CONTROLS if kind is None or control.kind == kind)


def stale_counts(path, text):
    for number, line in enumerate(text.splitlines(), 1):
        for pattern, words in COUNTS:
            for match in pattern.finditer(line):
                said, noun = match[1].lower(), match[2].lower()
                count = int(said) if said.isdigit() else words[said]
                kind = KINDS[noun]
                if count != 1 and count != designed(kind):
                    yield (f"{path}:{number}: \"{match[0]}\", but the design has "
                           f"{designed(kind)} {PLURALS[kind]}")


def main(source_dir):
    listed = subprocess.run(["git", "-C", source_dir, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], stdout=subprocess.PIPE, check=True).stdout
    problems = []
    for name in filter(None, listed.decode().split("\0")):
        path = Path(source_dir, name)
        if name.startswith(LEFT_OUT) or not path.is_file() or path.is_symlink():
            continue
        try:
            text = path.read_bytes().decode("utf-8")
        except UnicodeDecodeError:
            continue
        if "\0" in text:
            continue
        problems += stale_counts(name, text)
    readme = Path(source_dir, "README.md").read_text(encoding="utf-8")
    problems += [f"README.md does not name the button {button.caption!r}"
                 for button in design.BUTTONS if button.caption not in readme]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
