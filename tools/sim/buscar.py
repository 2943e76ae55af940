#!/usr/bin/env python3
"""Searches a defence script for one campaign level, played by brimhold_sim.

Run by hand (not in CI), from a Release build:

  tools/sim/buscar.py --sim build-rel/tools/sim/brimhold_sim --level marisma \
      [--owned tools/sim/guiones/marisma.owned] [--start tools/sim/guiones/marisma.txt] \
      [--minutes 5] [--jobs 5] [--out /tmp/marisma.txt] [--grow N] [--difficulty dificil]
  tools/sim/buscar.py --check --level playa --start tools/sim/guiones/playa.txt   # seeds 1-8, x1 and x4

A script is a list of builds (all ordered at 0 ms: each waits for its gold, in list order),
upgrades of built towers, and spells cast again and again from a time on. The search is a
(1 + lambda) evolution with random restarts: children are the best script with a few
mutations (a tower moved, retyped, inserted, dropped or swapped, an upgrade added, a spell's
cell or times changed); a child as good as its parent replaces it. Each script is played on
"normal" at --step 16.667 at x1 and x4 for the seeds given; its score is the share of
battles won, with the lives left and the waves cleared as tie-breaks. The best script is
written to --out whenever it improves, with its seeds won as a comment.

Cells come from level/Niveles.cpp: builds go on free cells near the bare level's route;
builds on cells the route cannot spare are refused in battle and cost nothing.

With --maze, fresh scripts build a serpentine maze instead: walls across the field every
STEP cells, each with a gap at alternating ends, so the walkers' route runs up and down the
corridors between walls that are themselves the firing towers. Its cells are ordered by where
the finished route passes them, or greedily by reach ("cobertura": each next tower the one
that leaves the towers built so far the most route cells within their reach, so the first
cheap ones already fire where the walkers go). Routes are the battle's own A*, ported with
its tie rules. --maze-out writes one such script and stops, e.g.

  tools/sim/buscar.py --level marisma --maze v:2:2:cobertura --maze-tower catapulta --maze-out /tmp/m.txt
"""
import argparse
import collections
import concurrent.futures
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Each tower type's upgrades, as the tower's menu offers them (1 and 2).
MEJORAS = {
    "arco": ["arco2", "pinchos"], "arco2": ["arco3"], "pinchos": ["pinchos2", "zarzas"],
    "catapulta": ["catapulta2", "canyon"], "catapulta2": ["catapulta3"], "canyon": ["canyon2", "lanzallamas"],
    "ballesta": ["tireless", "trabuco"], "tireless": ["dragon", "minigun"], "trabuco": ["minigun"],
    "magia": ["hielo", "rayo"], "hielo": ["hielo2"], "hielo2": ["hielo3"], "rayo": ["rayo2"], "rayo2": ["rayo3"],
}
FAMILIAS = {"A": "arco", "C": "catapulta", "B": "ballesta", "M": "magia"}
HECHIZOS = {"H": "heroeolvidado", "M": "lluviameteoritos", "R": "minamagica", "T": "detenereltiempo"}
RECARGA = {"heroeolvidado": 20000, "lluviameteoritos": 40000, "minamagica": 30000, "detenereltiempo": 50000}


# ---- the level catalogue, read from its source ----

def celdas(texto):
    out = []
    for tramo in filter(None, (t.strip() for t in texto.split(";"))):
        filas, cols = tramo.split(":")
        f0, _, f1 = filas.strip().partition("-")
        for j in range(int(f0), int(f1 or f0) + 1):
            for c in cols.split(","):
                c0, _, c1 = c.strip().partition("-")
                for i in range(int(c0), int(c1 or c0) + 1):
                    out.append((i, j))
    return out


def nivel(idn):
    src = open(os.path.join(RAIZ, "level", "Niveles.cpp")).read()
    m = re.search(r'ficha\(\d+, \{"%s",(.*?)plantillas\(' % re.escape(idn), src, re.S)
    if not m:
        sys.exit("no level " + idn)
    cuerpo = m.group(1)
    # Adjacent string literals are one string.
    cuerpo = re.sub(r'"\s*"', "", cuerpo)
    nums = re.match(r'\s*(\d+), (\d+), (\d+), (\d+), (\d+), \{(\d+), (\d+), "(\w+)"\}, \{(\d+), (\d+), "(\w+)"\}', cuerpo)
    textos = re.findall(r'"([0-9:;, \-]+)"', cuerpo)
    ancho, alto = int(nums.group(2)), int(nums.group(3))
    return {
        "id": idn, "ancho": ancho, "alto": alto, "oro": int(nums.group(4)), "vidas": int(nums.group(5)),
        "inicio": (int(nums.group(6)), int(nums.group(7))), "fin": (int(nums.group(9)), int(nums.group(10))),
        "invalidos": set(celdas(textos[0])), "extra": set(celdas(textos[1])),
        "oleadas": len(re.search(r"const char\* const k%s\[\] = \{(.*?)\};" % (idn[0].upper() + idn[1:]), src, re.S)
                       .group(1).strip().rstrip(",").split('",')),
    }


def cerca_de_la_ruta(n, radio):
    """Free cells by their distance (in king moves) to the bare level's shortest route."""
    libres = {(i, j) for i in range(1, n["ancho"] + 1) for j in range(1, n["alto"] + 1)}
    andables = libres - n["invalidos"]
    prev = {n["inicio"]: None}
    cola = collections.deque([n["inicio"]])
    while cola:
        c = cola.popleft()
        if c == n["fin"]:
            break
        for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            v = (c[0] + d[0], c[1] + d[1])
            if v in andables and v not in prev:
                prev[v] = c
                cola.append(v)
    ruta, c = [], n["fin"]
    while c:
        ruta.append(c)
        c = prev.get(c)
    construibles = libres - n["invalidos"] - n["extra"]
    dist = {}
    for c in construibles:
        d = min(max(abs(c[0] - r[0]), abs(c[1] - r[1])) for r in ruta)
        if d <= radio:
            dist[c] = d
    return dist, ruta


# ---- mazes ----

class _Monton:
    """The battle's binary heap of waiting cells, with its exact tie rules."""
    def __init__(self):
        self.claves, self.cosas = [], []

    def clave(self, k):
        return self.claves[k] if k < len(self.claves) else math.inf

    def meter(self, prioridad, cosa):
        self.claves.append(prioridad)
        self.cosas.append(cosa)
        k = len(self.claves) - 1
        while k > 0:
            padre = (k - 1) // 2
            if not prioridad < self.claves[padre]:
                break
            self.claves[k], self.cosas[k] = self.claves[padre], self.cosas[padre]
            k = padre
        self.claves[k], self.cosas[k] = prioridad, cosa

    def sacar(self):
        arriba = self.cosas[0]
        p, mueve = self.claves.pop(), self.cosas.pop()
        if self.claves:
            k = 0
            while True:
                izq = 2 * k + 1
                pi, pd = self.clave(izq), self.clave(izq + 1)
                hijo = izq if pi < pd else izq + 1
                ph = pi if pi < pd else pd
                if not ph < p:
                    break
                self.claves[k], self.cosas[k] = ph, self.cosas[hijo]
                k = hijo
            self.claves[k], self.cosas[k] = p, mueve
        return arriba


def ruta_mas_corta(n, cerradas):
    """The walkers' route from the entry (a list of cells, entry first) with these cells
    closed, or None: the battle's A* (four-way moves, neighbours right, down, left, up, its
    heap's ties), so that the route is the one the walkers take, not just one as short."""
    andables = {(i, j) for i in range(1, n["ancho"] + 1) for j in range(1, n["alto"] + 1)} - n["invalidos"] - cerradas
    (sx, sy), (tx, ty) = n["inicio"], n["fin"]

    def h(x, y):
        return math.sqrt((tx - x) ** 2 + (ty - y) ** 2) * 10.0

    marca, atras = {}, {}   # marca: 1 expanded, else the waiting distance
    actual, otro = _Monton(), _Monton()
    actual.meter(0.0 + h(sx, sy), (0, sx, sy))
    while actual.claves:
        d, x, y = actual.sacar()
        marca[(x, y)] = 1
        if (x, y) == (tx, ty):
            ruta, c = [(x, y)], (x, y)
            while c != (sx, sy):
                c = atras[c]
                ruta.append(c)
            return ruta[::-1]
        nd = d + 10
        for v in ((x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1)):
            viejo = marca.get(v, 0)
            if viejo != 0 and viejo - 1 < nd:
                continue
            if v not in andables:
                continue
            prioridad = nd + h(*v)
            marca[v] = nd
            atras[v] = (x, y)
            if viejo == 0:
                actual.meter(prioridad, (nd, v[0], v[1]))
            else:
                # A cheaper way into a waiting cell, as the battle does it.
                while actual.cosas[0][1:] != v:
                    otro.meter(actual.claves[0], actual.sacar())
                actual.sacar()
                if len(actual.claves) > len(otro.claves):
                    while otro.claves:
                        actual.meter(otro.claves[0], otro.sacar())
                else:
                    while actual.claves:
                        otro.meter(actual.claves[0], actual.sacar())
                    actual, otro = otro, actual
                actual.meter(prioridad, (nd, v[0], v[1]))
    return None


def laberinto(n, vertical=True, paso=2, fase=2, orden="entrada"):
    """A serpentine maze: walls across the field every `paso` cells from `fase`, each closed
    from one end so that its last cell, which the route cannot spare, is the gap, the gaps
    alternating ends. The walls' cells are ordered by where the finished route first passes
    them: from the entry ("entrada"), from the exit ("salida"), or wall by wall from the
    route's middle out ("centro"); or greedily, each next cell the one that leaves the built
    towers the most route cells within their reach ("cobertura"). Returns (cells in build order, route length)."""
    construibles = ({(i, j) for i in range(1, n["ancho"] + 1) for j in range(1, n["alto"] + 1)}
                    - n["invalidos"] - n["extra"])
    largo, corto = (n["ancho"], n["alto"]) if vertical else (n["alto"], n["ancho"])
    cerradas, muros = set(), []
    for k, a in enumerate(range(fase, largo + 1, paso)):
        linea = [(a, b) if vertical else (b, a) for b in range(1, corto + 1)]
        if k % 2:
            linea.reverse()
        muro = []
        for c in linea:
            if c in construibles and c not in (n["inicio"], n["fin"]):
                cerradas.add(c)
                if ruta_mas_corta(n, cerradas) is None:
                    cerradas.discard(c)
                else:
                    muro.append(c)
        muros.append(muro)
    ruta = ruta_mas_corta(n, cerradas)
    pos = {c: k for k, c in enumerate(ruta)}

    def paso_de(c):
        # Where the route first comes within a king move of the cell.
        return min((pos[v] for v in ((c[0] + x, c[1] + y) for x in (-1, 0, 1) for y in (-1, 0, 1)) if v in pos),
                   default=len(ruta))

    celdas_ = [c for m in muros for c in m]
    if orden == "cobertura":
        return por_cobertura(n, celdas_), len(ruta)
    if orden == "salida":
        celdas_.sort(key=lambda c: -paso_de(c))
    elif orden == "centro":
        medio = len(ruta) / 2
        celdas_.sort(key=lambda c: abs(paso_de(c) - medio))
    else:
        celdas_.sort(key=paso_de)
    return celdas_, len(ruta)


def alcance(c):
    """The cells a base tower on c reaches (its range is a cell and a half)."""
    return [(c[0] + x, c[1] + y) for x in (-1, 0, 1) for y in (-1, 0, 1)]


def por_cobertura(n, celdas_):
    """The cells in a build order where each tower, when it goes up, makes the towers built so
    far reach the most cells of the walkers' route: the first cheap towers already fire along
    a route they lengthen."""
    quedan, cerradas, orden = list(celdas_), set(), []
    while quedan:
        mejor = None
        for c in quedan:
            cerradas.add(c)
            r = ruta_mas_corta(n, cerradas)
            cerradas.discard(c)
            if r is None:
                continue
            en_ruta = set(r)
            nota = sum(1 for t in orden + [c] for v in alcance(t) if v in en_ruta)
            if mejor is None or nota > mejor[0]:
                mejor = (nota, c)
        if mejor is None:
            break
        orden.append(mejor[1])
        cerradas.add(mejor[1])
        quedan.remove(mejor[1])
    return orden


def junto_al_vuelo(n, c, radio=1.5):
    """Whether a tower on c reaches the flyers' straight line from the entry to the exit."""
    (ax, ay), (bx, by) = n["inicio"], n["fin"]
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((c[0] - ax) * dx + (c[1] - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(c[0] - ax - t * dx, c[1] - ay - t * dy) <= radio


def guion_laberinto(n, familias, rnd, auto=False, **kw):
    """A script building a maze (see laberinto), each wall cell a random tower of the loadout;
    with auto, an air-capable one (crossbow, archers, magic) where it reaches the flyers' line
    and a catapult elsewhere, where the loadout has them."""
    g = Guion()
    celdas_, _ = laberinto(n, **kw)
    aire = [f for f in ("ballesta", "arco", "magia") if f in familias]
    tierra = "catapulta" if "catapulta" in familias else (aire or familias)[0]
    for i, j in celdas_:
        if auto:
            t = aire[0] if aire and junto_al_vuelo(n, (i, j)) else tierra
        else:
            t = rnd.choice(familias)
        g.obras.append(["place", t, i, j])
    return g


# ---- scripts ----

class Guion:
    def __init__(self):
        self.obras = []      # ["place", type, i, j] or ["upgrade", i, j, n]
        self.hechizos = []   # [button, i, j, first ms, period ms, count]

    def copia(self):
        g = Guion()
        g.obras = [list(o) for o in self.obras]
        g.hechizos = [list(h) for h in self.hechizos]
        return g

    def texto(self, mejoras):
        """The script's lines; upgrades to types not owned, or of a cell with no tower, are left out."""
        tipo_en = {}
        lineas = []
        for o in self.obras:
            if o[0] == "place":
                if (o[2], o[3]) in tipo_en:
                    continue
                tipo_en[(o[2], o[3])] = o[1]
                lineas.append("0 place %s %d %d" % (o[1], o[2], o[3]))
            else:
                t = tipo_en.get((o[1], o[2]))
                ups = MEJORAS.get(t, [])
                if t is None or len(ups) < o[3] or ups[o[3] - 1] not in mejoras:
                    continue
                tipo_en[(o[1], o[2])] = ups[o[3] - 1]
                lineas.append("0 upgrade %d %d %d" % (o[1], o[2], o[3]))
        for b, i, j, t0, periodo, veces in self.hechizos:
            for k in range(veces):
                lineas.append("%d spell %d %d %d" % (t0 + k * periodo, b, i, j))
        return "\n".join(lineas) + "\n"


def leer_guion(archivo):
    g = Guion()
    for l in open(archivo):
        p = l.split()
        if not p or p[0].startswith("#"):
            continue
        if p[1] == "place":
            g.obras.append(["place", p[2], int(p[3]), int(p[4])])
        elif p[1] == "upgrade":
            g.obras.append(["upgrade", int(p[2]), int(p[3]), int(p[4]) if len(p) > 4 else 1])
        elif p[1] == "spell":
            # Repeated casts of one spell on one cell come back as one entry.
            b, i, j, t = int(p[2]), int(p[3]), int(p[4]), int(float(p[0]))
            for h in g.hechizos:
                if h[:3] == [b, i, j]:
                    if h[5] == 1:
                        h[4] = t - h[3]
                    h[5] += 1
                    break
            else:
                g.hechizos.append([b, i, j, t, 40000, 1])
    return g


def leer_comprado(archivo):
    torres, magias, combinaciones = {"arco", "catapulta", "ballesta"}, {"heroe": 1, "meteoritos": 1, "mina": 1, "tiempo": 0}, {}
    if archivo:
        for l in open(archivo):
            p = l.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] in ("torres", "magias"):
                combinaciones[p[0]] = p[1]
            elif len(p) == 2:
                magias[p[0]] = int(p[1])
            else:
                torres.add(p[0])
    return torres, magias, combinaciones.get("torres", "ACB"), combinaciones.get("magias", "HMR")


# ---- playing ----

def leer_semillas(texto):
    """Seeds as ranges and single ones, comma-separated: "1-8", "3,6", "1-4,9"."""
    out = []
    for tramo in filter(None, (t.strip() for t in texto.split(","))):
        s0, _, s1 = tramo.partition("-")
        try:
            out.extend(range(int(s0), int(s1 or s0) + 1))
        except ValueError:
            raise argparse.ArgumentTypeError("not a seed or a range of seeds: " + tramo)
    if not out:
        raise argparse.ArgumentTypeError("no seeds in " + repr(texto))
    return out


def jugar(sim, n, guion_texto, owned, semilla, velocidad, dificultad):
    with tempfile.TemporaryDirectory(prefix="brimhold-buscar-") as d:
        archivo = os.path.join(d, "guion.txt")
        open(archivo, "w").write(guion_texto)
        args = [sim, "--level", n["id"], "--mode", "campaign", "--difficulty", dificultad, "--step", "16.667",
                "--speed", str(velocidad), "--seed", str(semilla), "--script", archivo]
        if owned:
            args += ["--owned", owned]
        env = dict(os.environ, BRIMHOLD_DOCUMENTS=os.path.join(d, "docs"), SDL_VIDEODRIVER="offscreen",
                   SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        r = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        ultima = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else "{}"
        return json.loads(ultima)


def evaluar(pool, sim, n, texto, owned, semillas, dificultad):
    casos = [(s, v) for v in (1, 4) for s in semillas]
    res = list(pool.map(lambda c: jugar(sim, n, texto, owned, c[0], c[1], dificultad), casos))
    ganadas = {1: 0, 4: 0}
    vidas, puntos = [], 0.0
    for (s, v), r in zip(casos, res):
        if r.get("result") == "victory":
            ganadas[v] += 1
            vidas.append(r["lives"])
            puntos += 1 + 0.3 * r["lives"] / n["vidas"]
        else:
            # Kills break ties between defeats at the same wave.
            puntos += 0.8 * min(1.0, (r.get("waves_cleared", 0) + min(0.9, r.get("kills", 0) / 400)) / n["oleadas"])
    # The weaker speed counts most: both must win.
    peor = min(ganadas.values())
    return puntos / len(casos) + 0.5 * peor / len(semillas), ganadas, sorted(vidas)


# ---- searching ----

def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sim", default=os.path.join(RAIZ, "build-rel/tools/sim/brimhold_sim"))
    ap.add_argument("--level", required=True)
    ap.add_argument("--owned", default="")
    ap.add_argument("--start", default="", help="a script to start from")
    ap.add_argument("--out", default="")
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--jobs", type=int, default=5, help="sim processes at a time")
    ap.add_argument("--seeds", default="1-8", type=leer_semillas, help="seeds played: 1-8, 3,6 or 1-4,9")
    ap.add_argument("--difficulty", default="normal")
    ap.add_argument("--towers", type=int, default=0, help="builds in a fresh script (0: from the level's gold)")
    ap.add_argument("--spells", default="", help="spell buttons the fresh scripts cast, e.g. 2 or 23")
    ap.add_argument("--radius", type=int, default=3, help="build cells at most this far from the route")
    ap.add_argument("--restart", type=int, default=60, help="children without gain before a restart")
    ap.add_argument("--seed", type=int, default=1, help="the search's own random seed")
    ap.add_argument("--check", action="store_true", help="only play --start on every seed and speed, and report")
    ap.add_argument("--maze", default="",
                    help="fresh scripts build a serpentine maze: v|h:STEP:PHASE:entrada|salida|centro|cobertura, "
                         "any field * for a random one (e.g. v:2:*:*), or * for all random")
    ap.add_argument("--maze-out", default="", help="only write a --maze script (its towers --maze-tower) and stop")
    ap.add_argument("--maze-tower", default="", help="the type of every maze tower (default: random of the loadout; auto: air-capable "
                         "ones by the flyers' line, catapults elsewhere)")
    ap.add_argument("--grow", type=int, default=0,
                    help="first grow the script one order at a time, until this many rounds gain nothing")
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    semillas = a.seeds
    n = nivel(a.level)
    torres_owned, magias_owned, comb_t, comb_m = leer_comprado(a.owned)
    familias = [FAMILIAS[c] for c in comb_t]
    hechizos = [HECHIZOS[c] for c in comb_m]
    cerca, ruta = cerca_de_la_ruta(n, a.radius)
    celdas_ = sorted(cerca)
    pesos = [1.0 / (1 + cerca[c]) ** 2 for c in celdas_]
    ruta_interior = [c for c in ruta if c not in n["extra"]] or ruta
    out = a.out or "/tmp/%s.txt" % a.level
    num_torres = a.towers or max(12, min(60, n["oro"] // 8 + n["oleadas"]))

    def celda():
        return rnd.choices(celdas_, pesos)[0]

    def obra_nueva():
        if rnd.random() < 0.2:
            return ["upgrade", 0, 0, rnd.choice((1, 2))]   # bound to a built cell at mutation time
        i, j = celda()
        return ["place", rnd.choice(familias), i, j]

    def hechizo_nuevo(b):
        i, j = rnd.choice(ruta_interior)
        return [b, i, j, rnd.randrange(5000, 60000, 1000), RECARGA[hechizos[b - 1]] + rnd.randrange(0, 20000, 1000), 60]

    def laberinto_al_azar():
        partes = (a.maze if a.maze != "*" else "*:*:*:*").split(":")
        partes += ["*"] * (4 - len(partes))
        sentido = rnd.choice("vh") if partes[0] == "*" else partes[0]
        paso = rnd.choice((2, 2, 3)) if partes[1] == "*" else int(partes[1])
        fase = rnd.randrange(1, paso + 2) if partes[2] == "*" else int(partes[2])
        orden = rnd.choice(("entrada", "salida", "centro", "cobertura")) if partes[3] == "*" else partes[3]
        auto = a.maze_tower == "auto"
        tipos = [a.maze_tower] if a.maze_tower and not auto else familias
        return guion_laberinto(n, tipos, rnd, auto=auto, vertical=sentido == "v", paso=paso, fase=fase, orden=orden)

    if a.maze_out:
        with open(a.maze_out, "w") as f:
            f.write(laberinto_al_azar().texto(torres_owned))
        return

    def fresco():
        if a.maze:
            g = laberinto_al_azar()
            for c in a.spells:
                g.hechizos.append(hechizo_nuevo(int(c)))
            return g
        g = Guion()
        for _ in range(num_torres):
            o = obra_nueva()
            if o[0] == "upgrade":
                o = ["place", rnd.choice(familias), *celda()]
            g.obras.append(o)
        for c in a.spells:
            g.hechizos.append(hechizo_nuevo(int(c)))
        return g

    def atar(g):
        # An upgrade with no cell takes one of the built cells.
        construidas = [(o[2], o[3]) for o in g.obras if o[0] == "place"]
        for o in g.obras:
            if o[0] == "upgrade" and (o[1], o[2]) not in construidas and construidas:
                o[1], o[2] = rnd.choice(construidas)
        return g

    def mutar(g):
        g = g.copia()
        for _ in range(rnd.choice((1, 1, 1, 2, 2, 3))):
            r = rnd.random()
            k = rnd.randrange(len(g.obras)) if g.obras else 0
            if r < 0.25 and g.obras and g.obras[k][0] == "place":
                i, j = g.obras[k][2], g.obras[k][3]
                if rnd.random() < 0.6:
                    i, j = i + rnd.choice((-1, 0, 1)), j + rnd.choice((-1, 0, 1))
                    if (i, j) not in cerca:
                        i, j = celda()
                else:
                    i, j = celda()
                g.obras[k][2], g.obras[k][3] = i, j
            elif r < 0.4 and g.obras and g.obras[k][0] == "place":
                g.obras[k][1] = rnd.choice(familias)
            elif r < 0.6:
                g.obras.insert(rnd.randrange(len(g.obras) + 1), obra_nueva())
            elif r < 0.72 and len(g.obras) > 4:
                del g.obras[k]
            elif r < 0.9 and len(g.obras) > 1:
                k2 = min(len(g.obras) - 1, max(0, k + rnd.choice((-3, -2, -1, 1, 2, 3))))
                g.obras[k], g.obras[k2] = g.obras[k2], g.obras[k]
            elif g.hechizos:
                h = rnd.choice(g.hechizos)
                q = rnd.random()
                if q < 0.4:
                    h[1], h[2] = rnd.choice(ruta_interior)
                elif q < 0.7:
                    h[3] = max(0, h[3] + rnd.choice((-1, 1)) * rnd.randrange(1000, 20000, 1000))
                else:
                    h[4] = max(RECARGA[hechizos[h[0] - 1]], h[4] + rnd.choice((-1, 1)) * rnd.randrange(1000, 10000, 1000))
        return atar(g)

    fin = time.time() + 60 * a.minutes
    hilos = concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs)
    mejor_global, nota_global = None, -1
    inicio = leer_guion(a.start) if a.start else None

    def escribir(g, nota, ganadas, vidas):
        with open(out, "w") as f:
            f.write("# %s: won %d/%d at x1, %d/%d at x4 (seeds %s), lives left %s\n" % (
                a.level, ganadas[1], len(semillas), ganadas[4], len(semillas), ",".join(map(str, semillas)), vidas))
            f.write(g.texto(torres_owned))
        print("%.0fs score %.3f x1 %d x4 %d lives %s orders %d" % (time.time() - fin + 60 * a.minutes, nota, ganadas[1],
                                                                 ganadas[4], vidas, len(g.obras)), flush=True)

    if a.check:
        # No search: the script as written, seed by seed.
        texto = open(a.start).read()
        casos = [(sd, v) for v in (1, 4) for sd in semillas]
        res = list(hilos.map(lambda c: jugar(a.sim, n, texto, a.owned, c[0], c[1], a.difficulty), casos))
        for v in (1, 4):
            filas = [(sd, r) for (sd, vv), r in zip(casos, res) if vv == v]
            ganadas = [r["lives"] for sd, r in filas if r.get("result") == "victory"]
            print("%s x%d: won %d/%d, lives left %s, median %s; lost: %s" % (
                a.level, v, len(ganadas), len(filas), sorted(ganadas),
                sorted(ganadas)[len(ganadas) // 2] if ganadas else "-",
                ", ".join("seed %d wave %d" % (sd, r.get("waves_cleared", 0) + 1) for sd, r in filas
                          if r.get("result") != "victory") or "none"))
        hilos.shutdown()
        return

    if a.grow:
        # Builds appended one at a time: of a few candidates for the next order, the best
        # stays when it scores more. Earlier orders are not changed.
        actual = inicio or Guion()
        for c in a.spells:
            if not actual.hechizos:
                actual.hechizos.append(hechizo_nuevo(int(c)))
        nota, ganadas, vidas = evaluar(hilos, a.sim, n, actual.texto(torres_owned), a.owned, semillas, a.difficulty)
        fallos = 0
        while time.time() < fin and fallos < a.grow:
            mejor = None
            for _ in range(a.jobs * 2):
                h = actual.copia()
                o = obra_nueva()
                h.obras.append(o)
                if o[0] == "upgrade":
                    construidas = [(x[2], x[3]) for x in h.obras if x[0] == "place"]
                    if not construidas:
                        continue
                    o[1], o[2] = rnd.choice(construidas)
                r = evaluar(hilos, a.sim, n, h.texto(torres_owned), a.owned, semillas, a.difficulty)
                if mejor is None or r[0] > mejor[0][0]:
                    mejor = (r, h)
            if mejor and mejor[0][0] > nota:
                (nota, ganadas, vidas), actual = mejor
                fallos = 0
                escribir(actual, nota, ganadas, vidas)
            else:
                fallos += 1
        inicio = actual
    while time.time() < fin:
        actual = inicio or fresco()
        inicio = None
        nota, ganadas, vidas = evaluar(hilos, a.sim, n, actual.texto(torres_owned), a.owned, semillas, a.difficulty)
        sin_mejora = 0
        while time.time() < fin and sin_mejora < a.restart:
            hijos = [mutar(actual) for _ in range(2)]
            for h in hijos:
                nh, gh, vh = evaluar(hilos, a.sim, n, h.texto(torres_owned), a.owned, semillas, a.difficulty)
                if nh >= nota:
                    sin_mejora = 0 if nh > nota else sin_mejora + 1
                    actual, nota, ganadas, vidas = h, nh, gh, vh
                else:
                    sin_mejora += 1
            if nota > nota_global:
                mejor_global, nota_global = actual.copia(), nota
                escribir(mejor_global, nota, ganadas, vidas)
    hilos.shutdown()
    print("best in", out)


if __name__ == "__main__":
    main()
