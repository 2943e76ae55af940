#!/usr/bin/env bash
# The headless tools refuse bad values before they run: each case below exits 2 with a line
# naming the option, at once, and writes no picture.
#   opciones.sh SIM SHOT MONKEY
set -u
SIM=$1
SHOT=$2
MONKEY=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
export BRIMHOLD_DOCUMENTS=$dir/docs
falla=0
# what, then the command; the message must contain what.
rechaza() {
    local que=$1
    shift
    rm -f shot.png
    timeout 20 "$@" >out.txt 2>err.txt
    local rc=$?
    if [ $rc -ne 2 ] || ! grep -qF -- "$que" err.txt || [ -e shot.png ]; then
        echo "FAIL (exit $rc): $*: $(head -c 300 err.txt)" >&2
        falla=1
    fi
}
for v in nan inf -inf 1e308 -1 abc ""; do
    rechaza "--time" "$SHOT" --time "$v"
done
for v in nan 0 -1 inf 1e9; do
    rechaza "--scale" "$SHOT" --scale "$v"
done
for v in nanxnan 0x0 960 960x x640 960x640x2 -960x640 infx640 960x1e9; do
    rechaza "--size" "$SHOT" --size "$v"
    rechaza "--size" "$MONKEY" --seed 1 --minutes 1 --size "$v"
done
rechaza "--waves" "$SHOT" --waves nan
rechaza "--seed" "$SHOT" --seed -5
rechaza "--mode" "$SHOT" --scene battle --mode nada
rechaza "unknown scene" "$SHOT" --scene nada
rechaza "needs a value" "$SHOT" --time
rechaza "cannot read" "$SHOT" --scene battle --script "$dir/no-such-script.txt"
rechaza "is a folder" "$SHOT" --scene battle --script "$dir"
printf '0 place ballesta 16 7\n0 fly away\n' >mal.txt
rechaza "line 2" "$SHOT" --scene battle --script mal.txt

# Scripts are read within bounds: an endless device, a line with no end, a huge file.
SIMARGS=(--level playa --mode campaign)
rechaza "cannot read" "$SIM" "${SIMARGS[@]}" --script "$dir/no-such-script.txt"
rechaza "longer than" "$SIM" "${SIMARGS[@]}" --script /dev/zero
rechaza "longer than" "$SHOT" --scene battle --script /dev/zero
head -c 5000 /dev/zero | tr '\0' ' ' >larga.txt
rechaza "line 1: longer than" "$SIM" "${SIMARGS[@]}" --script larga.txt
yes '# a comment line that is kept short' | head -c 3000000 >grande.txt
rechaza "longer than" "$SIM" "${SIMARGS[@]}" --script grande.txt
rechaza "--clock" "$SIM" "${SIMARGS[@]}" --clock nan
[ $falla -eq 0 ] && echo "options: every bad value refused"
exit $falla
