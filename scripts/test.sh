#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless; then the monkey runs again
# under ASan+UBSan, in a second build dir that builds only what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_layers.sh
scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-asan -G Ninja -DBRIMHOLD_SANITIZE=ON -DBRIMHOLD_BENCH=OFF >/dev/null
cmake --build build-asan --target brimhold_monkey
ctest --test-dir build-asan -L monkey --output-on-failure -j "$(nproc)"
