#!/usr/bin/env python3
"""Builds a maze in stages for one level and prints it as a defence script for brimhold_sim.

  tools/sim/etapas.py --level mina [--stages 3,6,10,15,20,26,33,40,48,56,64,72] [--seed 1] \
      [--hero] [--upgrades N] [--show] > /tmp/mina.txt

Each stage keeps the towers of the one before and anneals where its new ones go, so that the
walk is as long as it can be with that many towers (plus a little for the route cells the
towers see); within a stage the new towers are ordered so that each one adds the most shots
(route cells next to a tower, counted once per tower). A few towers that shut a detour
lengthen the walk from the first wave on, and the maze of every stage stays inside the next.
Towers near the fliers' straight line are crossbows (they hit the air), the rest catapults.
--hero casts the hero on every recharge on the free cell that sees most of the final route
(or on --hero-cell); --spells 23 the meteor rain and the mine as laberinto.py does.
"""
import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buscar  # noqa: E402
import laberinto  # noqa: E402

VECINOS8 = [(di, dj) for di in (-1, 0, 1) for dj in (-1, 0, 1) if di or dj]


def disparos(ruta, muros):
    """Route cells next to a tower, counted once per tower that sees them."""
    return sum(1 for (i, j) in ruta for di, dj in VECINOS8 if (i + di, j + dj) in muros)


def recocer(n, maximo, fijos, vueltas, rnd, peso):
    """The towers (fijos and at most maximo in all) that make the walk longest."""
    candidatas = sorted(n["construibles"])
    muros = set(fijos)

    def nota(r, m):
        return len(r) + peso * disparos(r, m)

    actual = nota(laberinto.ruta(n, muros), muros)
    mejor = (actual, set(muros))
    for k in range(vueltas):
        temperatura = 3.0 * (1 - k / vueltas) + 0.05
        c = rnd.choice(candidatas)
        if c in fijos:
            continue
        if c in muros:
            otra = muros - {c}
        elif len(muros) >= maximo:
            otra = (muros - {rnd.choice(sorted(muros - fijos))}) | {c}
        else:
            otra = muros | {c}
        r = laberinto.ruta(n, otra)
        if r is None:
            continue
        v = nota(r, otra)
        if v >= actual or rnd.random() < math.exp((v - actual) / temperatura):
            muros, actual = otra, v
            if v > mejor[0]:
                mejor = (v, set(muros))
    return mejor[1]


def ordenar(n, orden, nuevas):
    """The new towers after orden, each the one that adds the most shots."""
    puestas, resto = set(orden), set(nuevas) - set(orden)
    orden = list(orden)
    while resto:
        mejor = None
        for c in sorted(resto):
            r = laberinto.ruta(n, puestas | {c})
            if r is not None and (mejor is None or disparos(r, puestas | {c}) > mejor[0]):
                mejor = (disparos(r, puestas | {c}), c)
        if mejor is None:
            break
        puestas.add(mejor[1])
        resto.discard(mejor[1])
        orden.append(mejor[1])
    return orden


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--level", required=True)
    ap.add_argument("--stages", default="3,6,10,15,20,26,33,40,48,56,64,72", help="towers at the end of each stage")
    ap.add_argument("--rounds", type=int, default=20000, help="annealing moves per stage")
    ap.add_argument("--weight", type=float, default=0.1, help="what a seen route cell counts against a cell of walk")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--air", default="ballesta")
    ap.add_argument("--ground", default="catapulta")
    ap.add_argument("--reach", type=float, default=1.2, help="cells from the fliers' line that get --air")
    ap.add_argument("--upgrades", type=int, default=0, help="then upgrade the N ground towers that see most")
    ap.add_argument("--hero", action="store_true", help="cast the hero on every recharge")
    ap.add_argument("--hero-cell", default="", help="i,j: the hero's cell instead")
    ap.add_argument("--spells", default="", help="2, 3 or 23: also the meteor rain and/or the mine on every recharge")
    ap.add_argument("--casts", type=int, default=120)
    ap.add_argument("--show", action="store_true", help="draw the maze on stderr")
    a = ap.parse_args()
    n = buscar.nivel(a.level)
    todas = {(i, j) for i in range(1, n["ancho"] + 1) for j in range(1, n["alto"] + 1)}
    n["andables"] = todas - n["invalidos"]
    n["construibles"] = n["andables"] - n["extra"] - {n["inicio"], n["fin"]}
    orden = []
    for k in (int(x) for x in a.stages.split(",")):
        orden = ordenar(n, orden, recocer(n, k, set(orden), a.rounds, random.Random(a.seed), a.weight))
    final = laberinto.ruta(n, set(orden))
    (x0, y0), (x1, y1) = n["inicio"], n["fin"]

    def a_la_linea(c):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((c[0] - x0) * dx + (c[1] - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x0 + t * dx - c[0], y0 + t * dy - c[1])

    def junto(c, radio):
        return sum(1 for r in final if max(abs(c[0] - r[0]), abs(c[1] - r[1])) <= radio)

    print("# %s: %d towers in stages %s, route %d cells (bare %d)" % (
        a.level, len(orden), a.stages, len(final), len(laberinto.ruta(n, set()))))
    tipos = {c: a.air if a_la_linea(c) <= a.reach else a.ground for c in orden}
    for c in orden:
        print("0 place %s %d %d" % (tipos[c], c[0], c[1]))
    suelo = sorted((c for c in orden if tipos[c] == a.ground), key=lambda c: -junto(c, 2))
    for c in suelo[: a.upgrades]:
        print("0 upgrade %d %d 1" % c)
    if a.hero:
        libres = [c for c in n["construibles"] if c not in orden and c not in final]
        h = tuple(map(int, a.hero_cell.split(","))) if a.hero_cell else max(libres, key=lambda c: junto(c, 2))
        print("# the hero on (%d, %d)" % h)
        for k in range(a.casts):
            print("%d spell 1 %d %d" % (3000 + k * 20500, h[0], h[1]))
    # As laberinto.py casts them: the meteor rain where the route's first half folds most, the
    # mine a few cells past the entry.
    mitad = [c for c in final[: len(final) // 2] if c not in n["extra"]]
    for b in (int(x) for x in a.spells):
        c, t0, periodo = (max(mitad, key=lambda c: junto(c, 2)), 12000, 40500) if b == 2 else (
            mitad[min(len(mitad) - 1, 6)], 6000, 30500)
        for k in range(a.casts // 2):
            print("%d spell %d %d %d" % (t0 + k * periodo, b, c[0], c[1]))
    if a.show:
        for j in range(1, n["alto"] + 1):
            print("%2d %s" % (j, "".join(
                "S" if (i, j) == n["inicio"] else "E" if (i, j) == n["fin"] else "#" if (i, j) in n["invalidos"]
                else tipos[(i, j)][0].upper() if (i, j) in tipos else "o" if (i, j) in final else "."
                for i in range(1, n["ancho"] + 1))), file=sys.stderr)


if __name__ == "__main__":
    main()
