#!/usr/bin/env python3
"""The frames after each loading screen in a BRIMHOLD_FRAME_LOG file (see scripts/tour.sh).

Each line is "<ms since start> <ms of work> [settle|hold]": "hold" is a turn of the loop that
kept a loading screen up while pictures decoded (nothing drawn), "settle" the frame that
ended it. Prints, per loading screen, its hold turns, the frame that ended it and the drawn
frames up to the next loading screen."""
import sys


def stats(xs):
    if not xs:
        return "no frames"
    s = sorted(xs)
    n = len(s)
    return "%d frames, p50 %.1f ms, p95 %.1f ms, longest %.1f ms, %d over 33 ms" % (
        n, s[n // 2], s[min(n - 1, int(n * 0.95))], s[-1], sum(1 for x in xs if x > 33))


def main(path):
    rows = []
    with open(path) as f:
        for line in f:
            p = line.split()
            if len(p) >= 2:
                rows.append((float(p[0]), float(p[1]), p[2] if len(p) > 2 else ""))
    ends = [i for i, r in enumerate(rows) if r[2] == "settle"]
    for k, i in enumerate(ends):
        stop = ends[k + 1] if k + 1 < len(ends) else len(rows)
        # The hold turns of the next loading screen belong to it, not to this screen.
        while stop > i + 1 and rows[stop - 1][2] == "hold":
            stop -= 1
        holds, j = [], i - 1
        while j >= 0 and rows[j][2] == "hold":
            holds.append(rows[j][1])
            j -= 1
        drawn = [r[1] for r in rows[i:stop]]
        print("at %.1f s: held %d turns (%.0f ms, longest %.1f ms); the frame that ended it %.1f ms; until the next: %s"
              % (rows[i][0] / 1000, len(holds), sum(holds), max(holds, default=0), rows[i][1], stats(drawn)))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: tour_frames.py FRAME_LOG")
    main(sys.argv[1])
