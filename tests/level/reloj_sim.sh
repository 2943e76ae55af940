#!/usr/bin/env bash
# A battle plays the same whatever the engine clock read when it was built: the headless run
# with its clock started at odd readings gives the bytes of the run from zero (the measured
# fields, ending in _us and _kb, aside), at the long steps and at the 60 Hz ones.
#   reloj_sim.sh SIM SCRIPT
set -u
SIM=$1
SCRIPT=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "clock: $*" >&2; exit 1; }
run() {   # name, then the sim's arguments
    local name=$1
    shift
    BRIMHOLD_DOCUMENTS=$dir/$name "$SIM" --level playa --mode campaign --seed 1 --script "$SCRIPT" "$@" \
        2>"$dir/$name.err" | sed -E 's/,"[a-z0-9_]*_(us|kb)":-?[0-9]+//g' >"$dir/$name.out"
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "$name: the run failed: $(tail -3 "$dir/$name.err")"
}
for pasos in "50 4" "16.667 1"; do
    read -r paso velocidad <<<"$pasos"
    run "base-$paso" --step "$paso" --speed "$velocidad"
    grep -q '"result":' "$dir/base-$paso.out" || fail "step $paso: no end line"
    for reloj in 1e-9 16.666666666666666 20399.999999999858 987654.321; do
        run "$reloj-$paso" --step "$paso" --speed "$velocidad" --clock "$reloj"
        cmp -s "$dir/base-$paso.out" "$dir/$reloj-$paso.out" ||
            fail "step $paso, clock at $reloj: $(diff "$dir/base-$paso.out" "$dir/$reloj-$paso.out" | head -4)"
    done
done
echo "clock: $(tail -1 "$dir/base-50.out" | cut -d, -f1-4) at 50 ms, $(tail -1 "$dir/base-16.667.out" | cut -d, -f1-4) at 16.667 ms, from every clock reading"
