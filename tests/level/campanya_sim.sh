#!/usr/bin/env bash
# The first campaign level played headless: the scripted defence wins it, and a battle
# without towers is lost. A fixed seed makes both runs the same every time.
#   campanya_sim.sh SIM SCRIPT
set -u
SIM=$1
SCRIPT=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "campaign: $*" >&2; exit 1; }
ARGS=(--level playa --mode campaign --step 50 --speed 4 --seed 1)
: >"$dir/nada.txt"

BRIMHOLD_DOCUMENTS=$dir/con "$SIM" "${ARGS[@]}" --script "$SCRIPT" >"$dir/con.out" 2>"$dir/con.err" ||
    fail "the scripted run failed: $(tail -3 "$dir/con.err")"
BRIMHOLD_DOCUMENTS=$dir/sin "$SIM" "${ARGS[@]}" --script "$dir/nada.txt" >"$dir/sin.out" 2>"$dir/sin.err" ||
    fail "the run without towers failed: $(tail -3 "$dir/sin.err")"
grep -q '"result":"victory","waves_cleared":25,' "$dir/con.out" || fail "the scripted defence did not win: $(tail -1 "$dir/con.out")"
grep -q '"result":"defeat"' "$dir/sin.out" || fail "the battle without towers was not lost: $(tail -1 "$dir/sin.out")"
grep -q '"kills":0,' <(tail -1 "$dir/sin.out") || fail "creatures died without towers: $(tail -1 "$dir/sin.out")"
echo "campaign: $(tail -1 "$dir/con.out" | cut -d, -f1-5)"
