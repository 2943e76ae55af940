#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each (default 30), all at once, on their
# committed corpus; new inputs go to <build>/work/, not into fuzz/corpus/. A crash, a broken
# invariant, a hang (10 s on one input), a leak or running out of memory fails the run, and
# the input is left as <build>/work/<target>-crash-… for the corpus.
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]     (BUILD_DIR: build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-30}
dir=${2:-build-fuzz}

declare -A opciones=(
  [guardado]="-max_len=65536 -close_fd_mask=1 -dict=fuzz/guardado.dict"
  [guion]="-max_len=4096"
  [gestos]="-max_len=4096"
  [celdas]="-max_len=256"
)
declare -A pid
for t in "${!opciones[@]}"; do
  mkdir -p "$dir/work/$t"
  # shellcheck disable=SC2086
  "$dir/fuzz/fuzz_$t" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 ${opciones[$t]} \
    -artifact_prefix="$dir/work/$t-" "$dir/work/$t" "fuzz/corpus/$t" >"$dir/work/$t.log" 2>&1 &
  pid[$t]=$!
done
fallos=0
for t in $(printf '%s\n' "${!pid[@]}" | sort); do
  if wait "${pid[$t]}"; then
    echo "fuzz_$t: $(grep -E '^Done' "$dir/work/$t.log" | tail -1)"
  else
    echo "fuzz_$t: FAILED (log: $dir/work/$t.log)"
    tail -30 "$dir/work/$t.log"
    fallos=1
  fi
done
exit $fallos
