#!/usr/bin/env python3
"""Checks the Debian packages izleme and merkez-sim as an installer gets them.

Each package is unpacked into a scratch root (dpkg -x): the control fields
(dependencies from dpkg-shlibdeps), the files each must install, the desktop
entry and the AppStream metainfo (their validators), the icon sizes, the horn,
then the installed programs run from the scratch root: the client on the
offscreen platform up to its login window, with its horn found in the
installed data folder, or in the current directory when one is there;
merkez-sim reading its installed example scenario.

  package_test.py [--lintian] izleme_*.deb merkez-sim_*.deb
  package_test.py [--lintian] --cpack BUILD_DIR   (packages that build tree first)

--lintian also runs lintian on each package and fails on any error (its
warnings are printed).
"""
import argparse
import gzip
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

APP_ID = "tr.izleme.Izleme"
LOGIN_TITLE = "GİRİŞ FORMU"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)
    return ok


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def control(deb):
    out = run(["dpkg-deb", "--field", str(deb)], check=True).stdout
    fields, key = {}, None
    for line in out.splitlines():
        if line[:1] in (" ", "\t") and key:
            fields[key] += "\n" + line
        elif ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    return fields


def depends(fields):
    return {d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",") if d.strip()}


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_files(root, files):
    for f in files:
        check((root / f).is_file(), f"installs /{f}")


def check_docs(root, package):
    doc = root / "usr/share/doc" / package
    check_files(root, [f"usr/share/doc/{package}/copyright", f"usr/share/doc/{package}/changelog.gz",
                       f"usr/share/man/man1/{package}.1.gz"])
    if (doc / "changelog.gz").is_file():
        lines = [l for l in gzip.decompress((doc / "changelog.gz").read_bytes()).decode().splitlines() if l]
        fields = control_of[package]
        check(lines[0].startswith(f"{package} ({fields['Version']}) "),
              f"{package} changelog names version {fields['Version']}: {lines[0]}")
        check(lines[-1].startswith(f" -- {fields['Maintainer']}  "),
              f"{package} changelog is signed by the maintainer {fields['Maintainer']}: {lines[-1]}")


def check_client(deb, root):
    fields = control_of["izleme"]
    deps = depends(fields)
    # From dpkg-shlibdeps: the C library and the Qt libraries the program links.
    for lib in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6",
                "libqt6multimedia6", "libqt6serialport6"):
        check(lib in deps, f"izleme depends on {lib} (Depends: {fields.get('Depends')})")

    share = "usr/share"
    desktop = f"{share}/applications/{APP_ID}.desktop"
    metainfo = f"{share}/metainfo/{APP_ID}.metainfo.xml"
    horn = f"{share}/izleme/AirHornL.wav"
    check_files(root, ["usr/bin/izleme", desktop, metainfo, horn, f"{share}/icons/hicolor/scalable/apps/izleme.svg"])
    check(os.access(root / "usr/bin/izleme", os.X_OK), "/usr/bin/izleme is executable")
    check_docs(root, "izleme")
    for size in (48, 128, 256):
        png = root / f"{share}/icons/hicolor/{size}x{size}/apps/izleme.png"
        check(png.is_file() and png_size(png) == (size, size), f"{size}x{size} icon is a {size} pixel PNG")

    if (root / desktop).is_file():
        r = run(["desktop-file-validate", str(root / desktop)])
        check(r.returncode == 0 and "error" not in r.stdout, f"desktop-file-validate: {r.stdout}{r.stderr}")
        entry = dict(l.split("=", 1) for l in (root / desktop).read_text().splitlines() if "=" in l)
        check(entry.get("Name") == "izleme" and entry.get("Exec") == "izleme" and entry.get("Icon") == "izleme",
              f"desktop entry starts izleme with its icon: {entry}")
        check(bool(entry.get("Comment")), "desktop entry has a comment")
    if (root / metainfo).is_file():
        r = run(["appstreamcli", "validate", "--no-net", str(root / metainfo)])
        check(r.returncode == 0, f"appstreamcli validate: {r.stdout}{r.stderr}")
        text = (root / metainfo).read_text()
        check(f'<release version="{fields["Version"]}"' in text, "metainfo names the package's version")
        check('xml:lang="tr"' in text, "metainfo has a Turkish description")

    if (root / horn).is_file():
        with wave.open(str(root / horn)) as w:
            seconds = w.getnframes() / w.getframerate()
            check(w.getnchannels() == 1 and w.getsampwidth() == 2 and 0.5 <= seconds <= 2.0,
                  f"horn is 16-bit mono, about a second ({w.getnchannels()} ch, {w.getsampwidth() * 8} bit, {seconds:.2f} s)")

    program = root / "usr/bin/izleme"
    env = dict(os.environ, LD_LIBRARY_PATH="", QT_QPA_PLATFORM="offscreen", QT_LOGGING_RULES="qt.qpa.*=false")
    # --version needs no display.
    bare = {k: v for k, v in env.items() if k not in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY")}
    r = run([str(program), "--version"], env=bare, timeout=60)
    check(r.returncode == 0 and r.stdout.strip() == f"izleme {fields['Version']}",
          f"izleme --version prints the package version: {r.returncode} {r.stdout!r} {r.stderr[-2000:]}")

    # Started from a folder without a horn: the installed one; from a site's
    # folder with its own: that one.
    with tempfile.TemporaryDirectory() as site:
        for own in (False, True):
            if own:
                Path(site, "AirHornL.wav").write_bytes((root / horn).read_bytes())
            r = run([str(program), "--check-start"], env=env, cwd=site, timeout=120)
            lines = r.stdout.splitlines()
            expected = str(Path(site).resolve() / "AirHornL.wav") if own else str((root / horn).resolve())
            check(r.returncode == 0 and f"login window shown: {LOGIN_TITLE}" in lines,
                  f"installed izleme shows its login window: {r.returncode} {r.stdout!r} {r.stderr[-2000:]}")
            check(f"alarm sound: {expected}" in lines, f"alarm sound {expected} ({'site' if own else 'installed'}): {lines}")


def check_sim(deb, root):
    fields = control_of["merkez-sim"]
    deps = depends(fields)
    for lib in ("libc6", "libqt6core6", "libqt6network6"):
        check(lib in deps, f"merkez-sim depends on {lib} (Depends: {fields.get('Depends')})")
    check("libqt6widgets6" not in deps, "merkez-sim does not pull in the widgets")
    example = "usr/share/doc/merkez-sim/examples/demo.json"
    check_files(root, ["usr/bin/merkez-sim", "usr/share/doc/merkez-sim/README.md", example])
    check_docs(root, "merkez-sim")
    if (root / example).is_file():
        r = run([str(root / "usr/bin/merkez-sim"), "--scenario", str(root / example), "--dump-scenario"],
                env=dict(os.environ, LD_LIBRARY_PATH=""), timeout=60)
        ok = r.returncode == 0
        if ok:
            try:
                ok = bool(json.loads(r.stdout).get("accounts"))
            except ValueError:
                ok = False
        check(ok, f"installed merkez-sim serves its example scenario: {r.returncode} {r.stderr[-2000:]}")


def lintian(deb):
    r = run(["lintian", "--fail-on", "error", "--no-tag-display-limit", str(deb)])
    tags = [l for l in r.stdout.splitlines() if l[:2] in ("E:", "W:")]
    for t in tags:
        print("lintian: " + t)
    check(r.returncode == 0 and not any(t.startswith("E:") for t in tags), f"lintian finds no error in {deb.name}")


control_of = {}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", metavar="BUILD_DIR")
    parser.add_argument("--lintian", action="store_true")
    parser.add_argument("debs", nargs="*", type=Path)
    args = parser.parse_args()
    tools = ["dpkg-deb", "dpkg", "desktop-file-validate", "appstreamcli"] + (["cpack"] if args.cpack else []) + (
        ["lintian"] if args.lintian else [])
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print("missing tools: " + " ".join(missing) + " (scripts/setup installs them)")
        return 1

    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        debs = list(args.debs)
        if args.cpack:
            r = run(["cpack", "-G", "DEB", "-B", str(scratch / "out")], cwd=args.cpack)
            if r.returncode != 0:
                print(r.stdout + r.stderr)
                return 1
            debs = sorted((scratch / "out").glob("*.deb"))
        by_name = {}
        for deb in debs:
            fields = control(deb)
            by_name[fields["Package"]] = deb
            control_of[fields["Package"]] = fields
            check(deb.name == f"{fields['Package']}_{fields['Version']}_{fields['Architecture']}.deb",
                  f"file name {deb.name} is package_version_arch")
        if not check(set(by_name) == {"izleme", "merkez-sim"}, f"packages izleme and merkez-sim: {sorted(by_name)}"):
            return 1
        for name, deb in by_name.items():
            root = scratch / name
            subprocess.run(["dpkg", "-x", str(deb), str(root)], check=True)
            (check_client if name == "izleme" else check_sim)(deb, root)
            if args.lintian:
                lintian(deb)
    print(f"{len(failures)} failed" if failures else "packages: all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
