#!/usr/bin/env bash
# A battle left paused gains no game time: the run still stops at --max-minutes (of frames
# played), unfinished, instead of running for ever.
#   pausa_sim.sh SIM
set -u
SIM=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '1000 speed 0\n' >"$dir/pausa.txt"
BRIMHOLD_DOCUMENTS=$dir/docs timeout 60 "$SIM" --level playa --mode campaign --step 16.667 --max-minutes 0.5 \
    --script "$dir/pausa.txt" >"$dir/out" 2>"$dir/err"
rc=$?
[ $rc -eq 3 ] || { echo "a paused battle: exit $rc, not 3 (unfinished): $(tail -1 "$dir/out")" >&2; exit 1; }
grep -q '"result":"unfinished"' <(tail -1 "$dir/out") || { echo "not unfinished: $(tail -1 "$dir/out")" >&2; exit 1; }
