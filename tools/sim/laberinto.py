#!/usr/bin/env python3
"""Grows a maze of towers for one level and prints it as a defence script for brimhold_sim.

  tools/sim/laberinto.py --level muro [--walls 120] [--seed 1] [--show] > /tmp/muro.txt
  tools/sim/laberinto.py --level fuerte --columns 2-20:2 --spells 123 --upgrades 30 > /tmp/fuerte.txt

Walls are grown along the route: each step closes the cell of the current shortest route
whose closing makes the route longest (ties broken at random), so the first cheap towers
already lengthen the walk; a cell the route cannot spare is never taken. The walls are
ordered as they were grown, each one typed by what it covers: cells within reach of the
fliers' straight line get an air-capable type, the others the ground type that hits the most
route cells. With --columns the walls are a serpentine instead: straight walls down every other column,
each shut but for a gap at one end, the ends taking turns. The script is a seed for
tools/sim/buscar.py (--start) or a defence to check with its --check.
"""
import argparse
import collections
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buscar  # noqa: E402


def ruta(n, cerradas):
    """The shortest four-way route from entry to exit avoiding cerradas, or None."""
    andables = n["andables"]
    prev = {n["inicio"]: None}
    cola = collections.deque([n["inicio"]])
    while cola:
        c = cola.popleft()
        if c == n["fin"]:
            out = []
            while c:
                out.append(c)
                c = prev[c]
            return out[::-1]
        for d in ((1, 0), (0, 1), (-1, 0), (0, -1)):
            v = (c[0] + d[0], c[1] + d[1])
            if v in andables and v not in cerradas and v not in prev:
                prev[v] = c
                cola.append(v)
    return None


def crecer(n, muros, rnd, zona=None):
    cerradas, orden = set(), []
    actual = ruta(n, cerradas)
    while len(orden) < muros:
        mejores, largo = [], len(actual)
        for c in actual:
            if c not in n["construibles"] or (zona and c not in zona):
                continue
            r = ruta(n, cerradas | {c})
            if r is None:
                continue
            if len(r) > largo:
                mejores, largo = [(c, r)], len(r)
            elif len(r) == largo and mejores:
                mejores.append((c, r))
        if not mejores:
            # Nothing on the route can close: thicken along it (cells touching it), which
            # costs no length and gives the firing towers a place.
            libres = [c for c in n["construibles"] if c not in cerradas and (not zona or c in zona)
                      and any(max(abs(c[0] - r[0]), abs(c[1] - r[1])) <= 1 for r in actual)
                      and ruta(n, cerradas | {c}) is not None]
            if not libres:
                break
            c = rnd.choice(libres)
            cerradas.add(c)
            orden.append(c)
            continue
        c, actual = rnd.choice(mejores)
        cerradas.add(c)
        orden.append(c)
    return orden, ruta(n, cerradas)


def serpentina(n, columnas, primera_arriba):
    """Walls down the given columns, each shut but for one cell at its top or its bottom end,
    the ends taking turns, so that the walk snakes up and down between them. Each wall is
    ordered from its shut end towards its gap: it lengthens the walk while it grows."""
    orden, arriba = [], primera_arriba
    for x in columnas:
        col = sorted(j for j in range(1, n["alto"] + 1) if (x, j) in n["andables"])
        if len(col) < 2:
            continue
        hueco = col[0] if arriba else col[-1]
        muro = [(x, j) for j in (col[::-1] if arriba else col) if j != hueco and (x, j) in n["construibles"]]
        for c in muro:
            if ruta(n, set(orden) | {c}) is not None:
                orden.append(c)
        arriba = not arriba
    return orden, ruta(n, set(orden))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--level", required=True)
    ap.add_argument("--walls", type=int, default=120)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--air", default="ballesta", help="type of the walls near the fliers' line")
    ap.add_argument("--ground", default="catapulta", help="type of the walls that cover many route cells")
    ap.add_argument("--filler", default="arco", help="type of the other walls")
    ap.add_argument("--cover", type=int, default=4, help="route cells a wall must cover to be --ground")
    ap.add_argument("--spells", default="", help="spell buttons to cast on recharge, e.g. 123 (hero, meteor, mine)")
    ap.add_argument("--casts", type=int, default=60, help="times each spell is cast")
    ap.add_argument("--upgrades", default="", help="upgrade rounds after the walls, e.g. 10,4: the best "
                    "10 --ground walls once, then the best 4 of them again")
    ap.add_argument("--air-upgrades", default="", help="the same for the --air walls, nearest the fliers' line "
                    "first; taken in turns with --upgrades")
    ap.add_argument("--columns", default="", help="a serpentine instead: walls down these columns, e.g. 3-19:2")
    ap.add_argument("--top", action="store_true", help="the serpentine's first gap at the top")
    ap.add_argument("--show", action="store_true", help="draw the maze on stderr")
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    n = buscar.nivel(a.level)
    todas = {(i, j) for i in range(1, n["ancho"] + 1) for j in range(1, n["alto"] + 1)}
    n["andables"] = todas - n["invalidos"]
    n["construibles"] = n["andables"] - n["extra"] - {n["inicio"], n["fin"]}
    if a.columns:
        rango, _, paso = a.columns.partition(":")
        x0_, _, x1_ = rango.partition("-")
        orden, final = serpentina(n, range(int(x0_), int(x1_ or x0_) + 1, int(paso or 2)), a.top)
    else:
        orden, final = crecer(n, a.walls, rnd)
    en_ruta = set(final)
    (x0, y0), (x1, y1) = n["inicio"], n["fin"]

    def a_la_linea(c):
        # Distance in cells from the straight line the fliers take.
        dx, dy = x1 - x0, y1 - y0
        return abs(dy * (c[0] - x0) - dx * (c[1] - y0)) / max(1e-9, (dx * dx + dy * dy) ** 0.5)

    print("# %s: %d walls %s, route %d cells (bare %d)" % (
        a.level, len(orden), "down columns " + a.columns if a.columns else "grown along the route", len(final),
        len(ruta(n, set()))))
    suelo, aire = [], []
    for c in orden:
        cubre = sum(1 for r in en_ruta if max(abs(c[0] - r[0]), abs(c[1] - r[1])) <= 1)
        tipo = a.air if a_la_linea(c) <= 1.5 else a.ground if cubre >= a.cover else a.filler
        if tipo == a.ground:
            suelo.append(c)
        elif tipo == a.air:
            aire.append(c)
        print("0 place %s %d %d" % (tipo, c[0], c[1]))
    # Upgraded towers reach two cells: the walls that see most of the route within two.
    suelo.sort(key=lambda c: -sum(1 for r in en_ruta if max(abs(c[0] - r[0]), abs(c[1] - r[1])) <= 2))
    aire.sort(key=lambda c: (a_la_linea(c), abs(c[0] - (x0 + x1) / 2) + abs(c[1] - (y0 + y1) / 2)))
    rondas_s = [suelo[: int(k)] for k in filter(None, a.upgrades.split(","))]
    rondas_a = [aire[: int(k)] for k in filter(None, a.air_upgrades.split(","))]
    for r in range(max(len(rondas_s), len(rondas_a))):
        s_, a_ = (rondas_s[r] if r < len(rondas_s) else []), (rondas_a[r] if r < len(rondas_a) else [])
        for k in range(max(len(s_), len(a_))):
            for lista in (s_, a_):
                if k < len(lista):
                    print("0 upgrade %d %d 1" % lista[k])
    # Spells: the meteor rain on the route cell with most of the route within its reach, in the
    # first half of the walk; mines on the route a few cells past the entry; the hero on the
    # free cell that sees most of the route.
    def junto(c, radio):
        return sum(1 for r in en_ruta if max(abs(c[0] - r[0]), abs(c[1] - r[1])) <= radio)
    mitad = [c for c in final[: len(final) // 2] if c not in n["extra"]]
    libres = [c for c in n["construibles"] if c not in en_ruta and c not in orden]
    for b in a.spells:
        b = int(b)
        if b == 1 and libres:
            c, t0, periodo = max(libres, key=lambda c: junto(c, 2)), 3000, 20500
        elif b == 2:
            c, t0, periodo = max(mitad, key=lambda c: junto(c, 2)), 12000, 40500
        elif b == 3:
            c, t0, periodo = mitad[min(len(mitad) - 1, 6)], 6000, 30500
        else:
            continue
        for k in range(a.casts):
            print("%d spell %d %d %d" % (t0 + k * periodo, b, c[0], c[1]))
    if a.show:
        for j in range(1, n["alto"] + 1):
            fila = ""
            for i in range(1, n["ancho"] + 1):
                c = (i, j)
                fila += ("S" if c == n["inicio"] else "E" if c == n["fin"] else "#" if c in n["invalidos"]
                         else "T" if c in orden else "o" if c in en_ruta else ".")
            print("%2d %s" % (j, fila), file=sys.stderr)


if __name__ == "__main__":
    main()
