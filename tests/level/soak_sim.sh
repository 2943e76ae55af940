#!/usr/bin/env bash
# A short soak of the headless battle: the same arguments give the same output (timings and
# memory aside), and nothing piles up from one wave start to the next.
#   soak_sim.sh SIM SCRIPT [WAVES]
set -u
SIM=$1
SCRIPT=$2
WAVES=${3:-20}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "soak: $*" >&2; exit 1; }
field() { sed -n "s/.*\"$2\":\([a-z0-9-]*\).*/\1/p" <<<"$1"; }
ARGS=(--level playa --mode skirmish --waves "$WAVES" --step 100 --speed 4 --lives 100000 --seed 11 --script "$SCRIPT")

for run in 1 2; do
    BRIMHOLD_DOCUMENTS=$dir/docs$run "$SIM" "${ARGS[@]}" >"$dir/out$run" 2>"$dir/err$run" || fail "run $run failed: $(tail -3 "$dir/err$run")"
    sed -E 's/,"[a-z0-9_]*_(us|kb)":[0-9]+//g' "$dir/out$run" >"$dir/cmp$run"
done
cmp -s "$dir/cmp1" "$dir/cmp2" || fail "two runs with the same arguments differ: $(diff "$dir/cmp1" "$dir/cmp2" | head -4)"
grep -q '"result":"victory"' "$dir/out1" || fail "the battle did not reach its end: $(tail -1 "$dir/out1")"
[[ $(grep -c '"wave"' "$dir/out1") == "$WAVES" ]] || fail "not one line per wave start"

early=$(grep '"wave":5,' "$dir/out1")
late=$(grep "\"wave\":$WAVES," "$dir/out1")
while read -r line; do
    w=$(field "$line" wave)
    [[ $(field "$line" bodies) == $(field "$line" towers) ]] || fail "wave $w: sensor bodies other than the towers' are left: $line"
    [[ $(field "$line" listeners) == 1 ]] || fail "wave $w: per-frame listeners besides the game loop are left: $line"
    [[ $(field "$line" timers) == 0 ]] || fail "wave $w: timers are left: $line"
done < <(grep '"wave"' "$dir/out1" | tail -n +3)
grow=$(( ($(field "$late" objects) - $(field "$late" towers)) - ($(field "$early" objects) - $(field "$early" towers)) ))
(( grow <= 8 )) || fail "display objects grow between wave starts: $early / $late"
echo "soak: $WAVES waves twice, identical; nothing left over between waves"
