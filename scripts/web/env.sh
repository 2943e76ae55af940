# Sourced by the web scripts: the environment Debian's emscripten needs. $WEB is build-web/.
# acorn (for emcc's JS passes) lives in Debian's node folder.
export NODE_PATH=/usr/share/nodejs
# A writable copy of Debian's prebuilt emscripten cache, inside the build tree.
export EM_CACHE="$WEB/emcache" EM_FROZEN_CACHE=
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
fi
EMSCRIPTEN_CMAKE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Node without its fetch(): 3.1.6's loader would fetch() the .wasm by path and fail.
NODE_EMU="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/node-emu"
