#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, FreeType, SDL2_ttf, SDL2_image, Box2D) as static
# WebAssembly libraries from Debian's source packages, once: the result is kept in a cache folder
# named after this script's text and the toolchain's version, so a change of either builds anew
# and every later build (any clone on this machine) reuses it. Prints the install prefix.
#
# emscripten's own ports cannot be used: Debian freezes its cache, so they cannot be fetched.
# The libraries are built without threads, so the page needs no cross-origin isolation.
set -euo pipefail

export NODE_PATH=/usr/share/nodejs  # emcc's tools find Debian's JS modules even with another node
script_hash=$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-12)
cache_root=${SPLITFIRE_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/splitfire}
prefix="$cache_root/wasm-libs-$script_hash"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache_root/.build-XXXXXX" 2>/dev/null || { mkdir -p "$cache_root" && mktemp -d "$cache_root/.build-XXXXXX"; })
trap 'rm -rf "$work"' EXIT
stage="$work/prefix"
mkdir -p "$stage"
log="$work/build.log"
jobs=$(( $(nproc) > 4 ? 4 : $(nproc) ))

step() {
  echo "  $1" >&2
}
run() {
  if ! "$@" >> "$log" 2>&1; then
    echo "web: a library build step failed: $*" >&2
    tail -30 "$log" >&2
    exit 1
  fi
}
fetch() {
  # apt-get source unpacks into the current folder; only the unpacked tree is kept.
  (cd "$work" && run apt-get source --download-only "$1" && run dpkg-source -x --no-check ./"$1"_*.dsc "src-$1")
}
cmake_build() {
  local name=$1 src=$2
  shift 2
  run emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@"
  run cmake --build "$work/build-$name" -j "$jobs"
  run cmake --install "$work/build-$name"
}

echo "web: building the libraries for the browser (once; cached in $prefix)" >&2
for pkg in libsdl2 freetype libsdl2-ttf libsdl2-image box2d; do
  step "fetching $pkg"
  fetch "$pkg"
done

step "SDL2"
cmake_build sdl2 "$work/src-libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
step "FreeType"
cmake_build freetype "$work/src-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
step "SDL2_ttf"
cmake_build sdl2-ttf "$work/src-libsdl2-ttf" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
step "SDL2_image"
cmake_build sdl2-image "$work/src-libsdl2-image" -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_INSTALL=ON
step "Box2D"
cmake_build box2d "$work/src-box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
echo "$prefix"
