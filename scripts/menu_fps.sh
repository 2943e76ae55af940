#!/usr/bin/env bash
# The main menu at rest in a real 960 x 640 window under Xvfb: frames a second, the mean work of a
# frame, the cores the game used over a stretch of the resting menu, and its RSS at the end.
#   scripts/menu_fps.sh [build dir] [software|opengl] [seconds]
# Pin it for a steadier figure: taskset -c 12-13 scripts/menu_fps.sh build-rel software
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
driver=${2:-software}
secs=${3:-10}
from=15   # the menu is shown about 12 s after start-up, its buttons faded in by 14 s
if [ "${MENU_FPS_INNER:-}" = 1 ]; then
    BRIMHOLD_FRAME_LOG="$out/frames" SDL_RENDER_DRIVER="$driver" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$build/start/brimhold" --size 960x640 >"$out/console" 2>&1 &
    pid=$!
    sleep "$from"
    t0=$(date +%s.%N)
    c0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$secs"
    t1=$(date +%s.%N)
    c1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "cores $(echo "($c1 - $c0) / $(getconf CLK_TCK) / ($t1 - $t0)" | bc -l | cut -c1-4), RSS $((rss / 1024)) MB" >"$out/cpu"
    exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export out MENU_FPS_INNER=1
xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$driver" "$secs"
driver=$driver awk -v a=$((from * 1000 + 500)) -v b=$(((from + secs) * 1000 - 500)) \
    '$1 >= a && $1 <= b { n++; w += $2; if (n == 1) t0 = $1; t1 = $1 }
     END { if (n < 2) { print "no frames"; exit 1 }
           printf "%s: %.1f fps, %.1f ms of work a frame, ", ENVIRON["driver"], (n - 1) * 1000 / (t1 - t0), w / n }' \
    "$out/frames"
cat "$out/cpu"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
