#!/usr/bin/env bash
# A monkey run written down and played back gives the same run, and a seed the same inputs:
# what makes a fault it finds reproducible.
#   replay_monkey.sh MONKEY SEED MINUTES
set -u
MONKEY=$1
SEED=$2
MINUTES=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "replay: $*" >&2; exit 1; }
"$MONKEY" --seed "$SEED" --minutes "$MINUTES" --log "$dir/run.inputs" >"$dir/run.out" || fail "the run found a fault: $(cat "$dir/run.out")"
"$MONKEY" --seed "$SEED" --minutes "$MINUTES" --log "$dir/again.inputs" >/dev/null || fail "the second run found a fault"
cmp -s "$dir/run.inputs" "$dir/again.inputs" || fail "one seed, two input lists: $(diff "$dir/run.inputs" "$dir/again.inputs" | head -4)"
"$MONKEY" --replay "$dir/run.inputs" --minutes "$MINUTES" >"$dir/replay.out" || fail "the replay found a fault: $(cat "$dir/replay.out")"
cmp -s "$dir/run.out" "$dir/replay.out" || fail "the replay differs from the run: $(diff "$dir/run.out" "$dir/replay.out" | head -6)"
grep -q "Jugando" "$dir/run.out" || fail "the run never reached a battle; pick a seed that does: $(cat "$dir/run.out")"
exit 0
