#!/usr/bin/env bash
# Installs what is missing, checks the include arrows, builds, and runs every test headless;
# then the whole suite again under ASan+UBSan in build-asan/, and, when clang is there, each
# fuzz target for 30 s in build-fuzz/. BRIMHOLD_WERROR=ON (set by .ci/run) makes any compiler
# warning an error in the first two builds.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=-DBRIMHOLD_WERROR=${BRIMHOLD_WERROR:-OFF}
scripts/setup.sh
scripts/check_layers.sh
scripts/build.sh "$werror"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-asan -G Ninja -DBRIMHOLD_SANITIZE=ON -DBRIMHOLD_BENCH=OFF "$werror" >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

if command -v clang++ >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBRIMHOLD_FUZZ=ON -DBRIMHOLD_SANITIZE=ON \
    -DBRIMHOLD_BENCH=OFF -DBRIMHOLD_TESTS=OFF >/dev/null
  cmake --build build-fuzz --target fuzz_all
  scripts/fuzz.sh 30 build-fuzz
else
  echo "test.sh: no clang, no fuzzing"
fi
