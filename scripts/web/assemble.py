#!/usr/bin/env python3
"""Puts the browser build together in OUT: the page, the game's script, wasm and data, the
icons, the web app manifest and the service worker, whose cache is named after a hash of all
the other files (so a new build replaces the cached one).

    assemble.py OBJ_DIR ICON_DIR PAGE_DIR OUT
"""
import hashlib
import json
import os
import shutil
import sys

obj, icons, page, out = sys.argv[1:5]
os.makedirs(out, exist_ok=True)
files = {
    "index.html": os.path.join(page, "index.html"),
    "splitfire.js": os.path.join(obj, "splitfire.js"),
    "splitfire.wasm": os.path.join(obj, "splitfire.wasm"),
    "splitfire.data": os.path.join(obj, "splitfire.data"),
    "icon-192.png": os.path.join(icons, "icon-192.png"),
    "icon-512.png": os.path.join(icons, "icon-512.png"),
}
manifest = {
    "name": "Splitfire",
    "short_name": "Splitfire",
    "description": "A one-finger arcade shooter: drag the cannon, split the balls, collect the gold.",
    "start_url": "./",
    "scope": "./",
    "display": "fullscreen",
    "orientation": "portrait",
    "background_color": "#000000",
    "theme_color": "#000000",
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any maskable"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any maskable"},
    ],
}
digest = hashlib.sha256()
for name, source in files.items():
    shutil.copyfile(source, os.path.join(out, name))
    with open(source, "rb") as f:
        digest.update(name.encode() + b"\0" + f.read())
manifest_text = json.dumps(manifest, indent=2) + "\n"
with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
    f.write(manifest_text)
digest.update(manifest_text.encode())
build = digest.hexdigest()[:16]
cached = ["./"] + list(files) + ["manifest.webmanifest"]
with open(os.path.join(page, "sw.js")) as f:
    worker = f.read().replace("@BUILD@", build).replace("@FILES@", json.dumps(cached))
with open(os.path.join(out, "sw.js"), "w") as f:
    f.write(worker)
print(build)
