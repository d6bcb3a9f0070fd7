#!/usr/bin/env bash
# Installs what the browser build needs from Debian: the WebAssembly toolchain, a headless browser
# for the browser test, and the tools to fetch Debian's source packages of the libraries the game
# links (SDL2, SDL2_ttf, SDL2_image, FreeType, Box2D), which are built for the browser from them.
# Installs only what is missing. Source packages need a deb-src entry; when apt has none, one is
# added for the same mirrors and suites apt already installs from (see the README).
set -euo pipefail

PACKAGES=(emscripten chromium dpkg-dev python3 gzip brotli)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The browser test's driver runs on node; any node from 18 on will do, Debian's included.
command -v node > /dev/null || PACKAGES+=(nodejs)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# Source entries: the binary entries apt already uses, as deb-src. Written once; apt-get update
# then fetches the source indexes.
SRC_LIST=/etc/apt/sources.list.d/splitfire-deb-src.sources
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  if [ ! -f "$SRC_LIST" ]; then
    echo "Adding Debian source entries in $SRC_LIST"
    python3 - "$SRC_LIST" <<'PY' | $SUDO tee "$SRC_LIST" > /dev/null
import glob, re, sys
stanzas = []
# deb822 files: every stanza whose Types has "deb", with Types: deb-src.
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path == sys.argv[1]:
        continue
    for block in open(path).read().split("\n\n"):
        fields = {}
        for line in block.splitlines():
            m = re.match(r"^([A-Za-z-]+):\s*(.*)$", line)
            if m:
                fields[m.group(1)] = m.group(2)
        if "deb" in fields.get("Types", "").split() and fields.get("Enabled", "yes") != "no":
            lines = ["Types: deb-src"] + [f"{k}: {v}" for k, v in fields.items() if k != "Types"]
            stanzas.append("\n".join(lines))
# One-line lists.
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        m = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)$", line.strip())
        if m:
            opts = m.group(1) or ""
            signed = re.search(r"signed-by=(\S+?)\]?(\s|$)", opts)
            stanza = ["Types: deb-src", f"URIs: {m.group(2)}", f"Suites: {m.group(3)}",
                      f"Components: {m.group(4)}"]
            if signed:
                stanza.append(f"Signed-By: {signed.group(1).rstrip(']')}")
            stanzas.append("\n".join(stanza))
print("\n\n".join(stanzas))
PY
  fi
  $SUDO apt-get update
fi
