#!/usr/bin/env python3
"""After scripts/setup, every package it names is installed.

setup installs only what dpkg does not report as installed; a name that is
not a real package (a virtual one, provided by another) never is, so setup
would fetch the package lists and reinstall on every run.

  setup_test.py path/to/scripts/setup
"""
import re
import subprocess
import sys


def packages(setup_text):
    m = re.search(r"^packages=\((.*?)^\)", setup_text, re.S | re.M)
    if not m:
        raise SystemExit("no packages=( ... ) list in setup")
    return m.group(1).split()


def main():
    names = packages(open(sys.argv[1]).read())
    missing = []
    for name in names:
        r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True, text=True)
        if "install ok installed" not in r.stdout:
            missing.append(name)
    if missing:
        print("not installed after setup (not a real package, or setup not run): " + " ".join(missing))
        return 1
    print(f"setup: all {len(names)} packages installed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
