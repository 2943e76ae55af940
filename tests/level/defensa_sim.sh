#!/usr/bin/env bash
# A campaign level played headless at 60 fps: its defence script (with what the campaign has
# bought by then) wins with two seeds, one at x1 and one at x4, and a battle without towers
# is lost.
#   defensa_sim.sh SIM LEVEL SCRIPT OWNED|- SEED_X1 SEED_X4 [DIFFICULTY]
set -u
SIM=$1 LEVEL=$2 SCRIPT=$3 OWNED=$4 SEED1=$5 SEED4=$6 DIFF=${7:-normal}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$LEVEL: $*" >&2; exit 1; }
ARGS=(--level "$LEVEL" --mode campaign --difficulty "$DIFF" --step 16.667)
[ "$OWNED" != - ] && ARGS+=(--owned "$OWNED")
: >"$dir/nada.txt"

for caso in "1 $SEED1" "4 $SEED4"; do
    read -r speed seed <<<"$caso"
    BRIMHOLD_DOCUMENTS=$dir/x$speed "$SIM" "${ARGS[@]}" --speed "$speed" --seed "$seed" --script "$SCRIPT" \
        >"$dir/x$speed.out" 2>"$dir/x$speed.err" || fail "the scripted run at x$speed failed: $(tail -3 "$dir/x$speed.err")"
    grep -q '"result":"victory"' "$dir/x$speed.out" ||
        fail "the defence did not win at x$speed with seed $seed: $(tail -1 "$dir/x$speed.out")"
    echo "$LEVEL x$speed seed $seed: $(tail -1 "$dir/x$speed.out" | cut -d, -f1-4)"
done
BRIMHOLD_DOCUMENTS=$dir/sin "$SIM" "${ARGS[@]}" --speed 4 --seed "$SEED4" --script "$dir/nada.txt" >"$dir/sin.out" 2>"$dir/sin.err" ||
    fail "the run without towers failed: $(tail -3 "$dir/sin.err")"
grep -q '"result":"defeat"' "$dir/sin.out" || fail "the battle without towers was not lost: $(tail -1 "$dir/sin.out")"
grep -q '"kills":0,' <(tail -1 "$dir/sin.out") || fail "creatures died without towers: $(tail -1 "$dir/sin.out")"
