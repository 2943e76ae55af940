#!/usr/bin/env bash
# Installs what is missing, checks the include arrows, builds, and runs every test headless;
# then the monkey runs again under ASan+UBSan, in a second build dir that builds only what it
# needs. BRIMHOLD_WERROR=ON (set by .ci/run) makes any compiler warning an error in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=-DBRIMHOLD_WERROR=${BRIMHOLD_WERROR:-OFF}
scripts/setup.sh
scripts/check_layers.sh
scripts/build.sh "$werror"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-asan -G Ninja -DBRIMHOLD_SANITIZE=ON -DBRIMHOLD_BENCH=OFF "$werror" >/dev/null
cmake --build build-asan --target brimhold_monkey
ctest --test-dir build-asan -L monkey --output-on-failure -j "$(nproc)"
