#!/usr/bin/env bash
# Measures screen entry by hand in a real 960 x 640 window under Xvfb: a fresh save, the main
# menu, the slots, a new slot's name, the campaign map, the level select, 45 s of "playa", the
# quit to the map and back to the main menu. Prints the RSS at the first main menu and at the
# last, and the frames after each loading screen (from BRIMHOLD_FRAME_LOG).
#   scripts/tour.sh [--gl] [--bin FILE] [--cpus LIST] [--out DIR]
# Needs xvfb, xdotool and imagemagick (apt); a Release build in build-rel/ by default.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bin=$root/build-rel/start/brimhold
mode=software
cpus=""
out=$(mktemp -d /tmp/brimhold-tour-XXXXXX)
while [ $# -gt 0 ]; do
  case $1 in
    --gl) mode=gl ;;
    --bin) bin=$2; shift ;;
    --cpus) cpus=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
mkdir -p "$out"
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display BRIMHOLD_DOCUMENTS=$out/docs BRIMHOLD_FRAME_LOG=$out/frames.log
export BRIMHOLD_ASSETS=${BRIMHOLD_ASSETS:-$(dirname "$(dirname "$bin")")/assets}
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
if [ $mode = software ]; then export SDL_RENDER_DRIVER=software; else export LIBGL_ALWAYS_SOFTWARE=1; fi
if [ -n "$cpus" ]; then taskset -c "$cpus" "$bin" --size 960x640 >"$out/game.out" 2>&1 & else "$bin" --size 960x640 >"$out/game.out" 2>&1 & fi
game=$!
# The window opens centred on the 1024 x 768 screen: content (x, y) is screen (x + 32, y + 64).
tap() { xdotool mousemove $(($1 + 32)) $(($2 + 64)) mousedown 1; sleep 0.1; xdotool mouseup 1; sleep "$3"; }
shot() { import -window root -crop 960x640+32+64 "$out/$1.png"; }
rss() { awk '/VmRSS/ {print $2}' /proc/$game/status; }
sleep 25; first=$(rss); shot menu
tap 480 160 3; tap 175 380 3; tap 320 128 2; tap 480 415 4; shot map
tap 573 490 3; shot select
tap 800 205 20; shot battle
sleep 25
xdotool key Escape; sleep 1.5; tap 298 427 4        # quit the battle: the map
xdotool key Escape; sleep 1.5; tap 300 426 8        # leave the map: the main menu
last=$(rss); shot menu-again
kill "$game"; wait "$game" 2>/dev/null || true; game=""
echo "renderer $mode, load average $(cut -d' ' -f1-3 /proc/loadavg), files in $out"
awk -v a="$first" -v b="$last" 'BEGIN {printf "RSS first main menu %.1f MB, back there %.1f MB (%+.1f %%)\n", a/1024, b/1024, (b-a)*100/a}'
python3 scripts/tour_frames.py "$out/frames.log"
