#!/usr/bin/env bash
# Every campaign level stays a fight: without towers (and without spells) it is lost, in the
# campaign and in a skirmish of all its waves, at 60 fps and x4.
#   sin_torres_sim.sh SIM
set -u
SIM=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: >"$dir/nada.txt"
fallos=0
for nivel in playa marisma pantano paso mina ruinas ciudad muro fuerte isla arbol templo; do
    for modo in campaign skirmish; do
        BRIMHOLD_DOCUMENTS=$dir/$nivel-$modo "$SIM" --level "$nivel" --mode "$modo" --waves 100 --step 16.667 --speed 4 \
            --script "$dir/nada.txt" >"$dir/out" 2>"$dir/err" || { echo "$nivel $modo: the run failed" >&2; fallos=1; continue; }
        grep -q '"result":"defeat"' <(tail -1 "$dir/out") || { echo "$nivel $modo: not lost: $(tail -1 "$dir/out")" >&2; fallos=1; }
    done
done
exit $fallos
