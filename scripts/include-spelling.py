#!/usr/bin/env python3
"""Every project header has one include spelling: its path under Classes/, under tests/, or else
under the repository root. Reports includes spelled otherwise; with --fix rewrites them."""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SHORT_ROOTS = ("Classes/", "tests/")  # their own include roots, so their paths start below them
SEARCH = [ROOT, os.path.join(ROOT, "Classes"), os.path.join(ROOT, "tests")]
INCLUDE = re.compile(r'^(\s*#\s*include\s*)"([^"]+)"', re.M)


def canonical(path):
    rel = os.path.relpath(path, ROOT)
    for top in SHORT_ROOTS:
        if rel.startswith(top):
            return rel[len(top):]
    return rel


def resolve(including, name):
    for base in [os.path.dirname(including)] + SEARCH:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None  # a generated or system header: not ours to spell


def main():
    fix = "--fix" in sys.argv
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "--", "engine", "host", "Classes",
                             "desktop", "tests", "bench"], cwd=ROOT, capture_output=True, text=True, check=True)
    wrong = []
    for rel in listed.stdout.split():
        if not rel.endswith((".cpp", ".h", ".hpp", ".cc")):
            continue
        path = os.path.join(ROOT, rel)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()

        def respell(match):
            hit = resolve(path, match.group(2))
            if hit is None or canonical(hit) == match.group(2):
                return match.group(0)
            wrong.append(f'{rel}: "{match.group(2)}" is spelled "{canonical(hit)}"')
            return f'{match.group(1)}"{canonical(hit)}"'

        fixed = INCLUDE.sub(respell, text)
        if fix and fixed != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(fixed)
    if wrong and not fix:
        print("\n".join(wrong), file=sys.stderr)
        print("include spelling: run scripts/format.sh to respell the includes above", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
