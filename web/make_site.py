#!/usr/bin/env python3
"""Lays out the browser build's site: the page's files, the forge's assets,
the fonts' licence, and beside the game's JavaScript and wasm (already in
the site folder) the list of every file with its size (files.js, for the
page's loading bar) and the service worker with that list and a version made
from the files' contents (sw.js). Files are copied only when they changed,
and files that are no longer made are removed."""

import argparse
import hashlib
import json
import os
import shutil
import sys

PAGE_FILES = ["index.html", "mirror.js", "app.js", "manifest.webmanifest"]
GENERATED = ["files.js", "sw.js"]
BUILT = ["game.js", "game.wasm"]


def copy_if_changed(src, dst):
    if os.path.exists(dst):
        a, b = os.stat(src), os.stat(dst)
        if a.st_size == b.st_size and int(a.st_mtime) == int(b.st_mtime):
            return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--page", required=True, help="the folder of the page's own files (web/)")
    ap.add_argument("--assets", required=True, help="the forge's assets")
    ap.add_argument("--fonts-licence", required=True)
    ap.add_argument("--screenshot", required=True, help="the game screen, for the install dialog")
    ap.add_argument("--out", required=True, help="the site folder, holding game.js and game.wasm")
    a = ap.parse_args()

    for f in BUILT:
        if not os.path.isfile(os.path.join(a.out, f)):
            sys.exit(f"make_site: no {f} in {a.out}: build the game first")
    wanted = set(BUILT) | set(GENERATED)
    for f in PAGE_FILES:
        copy_if_changed(os.path.join(a.page, f), os.path.join(a.out, f))
        wanted.add(f)
    for root, _, files in os.walk(a.assets):
        for f in files:
            src = os.path.join(root, f)
            rel = os.path.join("assets", os.path.relpath(src, a.assets))
            copy_if_changed(src, os.path.join(a.out, rel))
            wanted.add(rel)
    shot = os.path.join("screenshots", "game.png")
    copy_if_changed(a.screenshot, os.path.join(a.out, shot))
    wanted.add(shot)
    licence = os.path.join("assets", "fonts", "LICENSE")
    copy_if_changed(a.fonts_licence, os.path.join(a.out, licence))
    wanted.add(licence)

    for root, _, files in os.walk(a.out, topdown=False):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), a.out)
            if rel not in wanted:
                os.remove(os.path.join(root, f))
        if root != a.out and not os.listdir(root):
            os.rmdir(root)

    # The version: every file's name and bytes but the two made from them.
    listed = sorted((w for w in wanted if w not in ("sw.js",)), key=lambda p: p.replace(os.sep, "/"))
    digest = hashlib.sha256()
    sizes = {}
    for rel in listed:
        if rel == "files.js":
            continue
        path = os.path.join(a.out, rel)
        digest.update(rel.replace(os.sep, "/").encode() + b"\0")
        with open(path, "rb") as f:
            digest.update(f.read())
        sizes[rel.replace(os.sep, "/")] = os.path.getsize(path)
    version = digest.hexdigest()[:16]
    site = {"version": version, "files": sizes}
    files_js = "// Made by web/make_site.py: this version of the site and its files' sizes.\n"
    files_js += "self.ARDESSA_SITE = " + json.dumps(site, indent=0, sort_keys=True) + ";\n"
    write_if_changed(os.path.join(a.out, "files.js"), files_js)
    cached = dict(sizes)
    cached["files.js"] = len(files_js.encode())
    cached["./"] = sizes["index.html"]
    with open(os.path.join(a.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    sw = "const SITE = " + json.dumps({"version": version, "files": cached}, indent=0, sort_keys=True) + ";\n\n" + worker
    write_if_changed(os.path.join(a.out, "sw.js"), sw)
    print(f"make_site: {len(cached)} files, version {version}")


if __name__ == "__main__":
    main()
