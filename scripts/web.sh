#!/usr/bin/env bash
# The browser build: installs what is missing, builds the libraries from Debian's sources
# (once), the assets natively and the game with emscripten into build-web/, then serves it.
#   scripts/web.sh               build, then serve build-web/site on http://127.0.0.1:8080
#   scripts/web.sh --no-serve    stop after the build
#   scripts/web.sh --test        build, then run the unit suites under node and the browser
#                                smoke test (what CI runs)
# $WEB_PORT changes the port; $WEB_JOBS the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
serve=1 test=0
for a in "$@"; do
  case $a in
    --no-serve) serve=0 ;;
    --test) test=1; serve=0 ;;
    *) echo "unknown argument $a (use --no-serve or --test)" >&2; exit 2 ;;
  esac
done
WEB=$root/build-web
jobs=${WEB_JOBS:-$(nproc)}
export WEB_JOBS=$jobs

scripts/setup.sh
need=(emscripten dpkg-dev tcl)
[ $test = 1 ] && need+=(chromium)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

t0=$SECONDS
mkdir -p "$WEB"
gt=""
[ $test = 1 ] && gt=--gtest
scripts/web/deps.sh "$WEB" $gt
echo "web: libraries ready ($((SECONDS - t0)) s)"

# The assets are drawn by the native asset generator.
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$jobs" --target brimhold_assets >/dev/null
echo "web: assets ready ($((SECONDS - t0)) s)"

. scripts/web/env.sh
# With --test the same build also makes the unit suites that run under node.
tests=OFF targets=(brimhold)
if [ $test = 1 ]; then
  tests=ON
  targets+=(test_engine test_app test_battle test_battle_world test_start)
fi
cmake -S . -B "$WEB/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/scripts/web/toolchain.cmake" \
  -DBRIMHOLD_TESTS=$tests -DBRIMHOLD_BENCH=OFF -DBRIMHOLD_HOST_ASSETS="$root/build/assets" >/dev/null
cmake --build "$WEB/game" -j "$jobs" --target "${targets[@]}"
site=$WEB/site
rm -rf "$site"
mkdir -p "$site"
cp "$WEB"/game/start/brimhold.{html,js,wasm,data} "$site/"
mv "$site/brimhold.html" "$site/index.html"
echo "web: game built ($((SECONDS - t0)) s): wasm $(du -k "$site/brimhold.wasm" | cut -f1) kB" \
  "($(gzip -c "$site/brimhold.wasm" | wc -c | awk '{printf "%d", $1/1024}') kB gzipped)," \
  "data $(du -k "$site/brimhold.data" | cut -f1) kB"

if [ $test = 1 ]; then
  scripts/web/test.sh "$WEB"
fi
if [ $serve = 1 ]; then
  port=${WEB_PORT:-8080}
  echo "Open http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
