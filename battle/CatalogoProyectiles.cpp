/*
 * Builds the table of projectile kinds and works out which images make up a lightning bolt, a
 * bramble tile or a snow tile. Small builders each add one trait to a record, construir chains
 * them into the table, and infoProyectil and TiposProyectil read it once it has been built on
 * first use. Snow takes two steps: celdasNieve names two cells, the caller tests whether they are
 * open, and elegirNieve turns the answers into images, a rotation and an offset. Both steps read
 * the same row, so the answers must be passed in the order the cells were given.
 */
#include "battle/CatalogoProyectiles.h"

#include <cctype>

namespace Fabrica {

namespace {

// Initialised at program start, while the tables that use it are built on first call. Calling into
// them from another source file's static initialiser could run before this string exists.
const std::string kT = CARPETA_TORRES;

SheetLayout animacion(const std::string& archivo, int w, int h) {
    return {kT + archivo, w, h, 2, {{"ataque", 1, 2, 250, Bucle::Forever}}};
}

// Starting point of the builder chain: a straight flight with one still image and no area, crater
// or effect. The argument t is a flight time, so a smaller number means a faster shot.
InfoProyectil recto(std::string tipo, std::string imagen, double t, std::string danyo, double cantidad) {
    InfoProyectil p;
    p.tipo = std::move(tipo);
    p.imagenes = {kT + imagen};
    p.velocidad = t;
    p.danyo = {std::move(danyo), cantidad};
    return p;
}

InfoProyectil conHoja(InfoProyectil p, SheetLayout hoja) {
    // Animated kinds pass an empty image name to recto, which leaves the bare folder path in the
    // list. Clearing it keeps the rule that an animated kind has no still images.
    p.imagenes.clear();
    p.hoja = std::move(hoja);
    return p;
}

InfoProyectil lob(InfoProyectil p) {
    p.trayectoria = Trayectoria::Parabola;
    return p;
}

// Setting extra at all is what makes area() true; even 0 would turn the kind into an area one.
InfoProyectil conArea(InfoProyectil p, double extra) {
    p.extra = extra;
    return p;
}

// Writes efecto even when it is left out, so a later call in a chain would erase an effect set
// before it.
InfoProyectil conCrater(InfoProyectil p, double escala, std::optional<std::string> efecto = std::nullopt) {
    p.escalaCrater = escala;
    p.efecto = std::move(efecto);
    return p;
}

// Meteors fly straight and differ by level in damage and reach alone. The velocidad stored here is
// just the base time; the random part is not included.
InfoProyectil meteorito(int nivel, double cantidad, double extra) {
    InfoProyectil p = recto(tipoMeteorito(nivel), "", kMeteoritoTiempoBase, "contundente", cantidad);
    p = conHoja(p, animacion("meteoritosprite.png", 32, 64));
    p = conCrater(conArea(p, extra), 1, "meteoritoexplosion");
    p.meteorito = true;
    return p;
}

// The order of the rows is the order TiposProyectil reports. The first string of each row is the
// key that a tower's proyectil label must match exactly for infoProyectil to find it.
std::vector<InfoProyectil> construir() {
    std::vector<InfoProyectil> t;
    t.push_back(recto("flecha", "arquerosproyectil.png", 420, "perforante", 160));
    t.push_back(recto("flecha2", "arqueros2proyectil.png", 420, "perforante", 450));
    t.push_back(recto("flecha3", "arqueros3proyectil.png", 420, "perforante", 1450));
    t.push_back(recto("virote", "precisioncrossbowvirote.png", 380, "perforante", 263));
    t.push_back(recto("virote2", "tirelesscrossbowproyectil.png", 380, "perforante", 745));
    t.push_back(recto("virote3", "dragonslayerproyectil.png", 380, "perforante", 2400));
    t.push_back(conCrater(lob(recto("roca", "catapultaproyectil.png", 700, "contundente", 730)), 0.4));
    t.push_back(conCrater(conArea(lob(recto("roca2", "catapulta2proyectil.png", 700, "contundente", 2700)), 10), 0.7));
    t.push_back(conCrater(conArea(lob(conHoja(recto("roca3", "", 700, "contundente", 10600), HojaRocaAnimada())), 18),
                          1, "catapulta3explosion"));
    t.push_back(conCrater(recto("bola", "canyonproyectil.png", 500, "contundente", 1600), 0.4));
    t.push_back(conCrater(conArea(recto("bola2", "canyon2proyectil.png", 500, "contundente", 6400), 14), 0.9,
                          "canyon2explosion"));
    {
        InfoProyectil f = recto("fuego", "lanzallamas1.png", 500, "fuego", 200);
        f.imagenes.push_back(kT + "lanzallamas2.png");
        // Chorro makes this an area kind although extra stays empty, so code that reads extra must
        // not assume area() implies a value.
        f.trayectoria = Trayectoria::Chorro;
        t.push_back(f);
    }
    t.push_back(recto("magia", "magiaproyectil.png", 400, "magico", 400));
    t.push_back(recto("hielo", "hieloproyectil.png", 400, "hielo", 1000));
    t.push_back(recto("hielo2", "hielo2proyectil.png", 400, "hielo", 3400));
    {
        InfoProyectil h = recto("hielo3", "hielo3proyectil1.png", 400, "perforante", 1360);
        h.imagenes.push_back(kT + "hielo3proyectil2.png");
        t.push_back(h);
    }
    t.push_back(conHoja(recto("hechizo", "", 410, "magico", 600), animacion("hechizoproyectil2.png", 32, 32)));
    t.push_back(conHoja(recto("hechizo2", "", 410, "magico", 4000), animacion("hechizoproyectil3.png", 32, 32)));
    t.push_back(conHoja(recto("hechizo3", "", 410, "magico", 10000), animacion("hechizoproyectil4.png", 32, 32)));
    t.push_back(meteorito(1, 2500, 15));
    t.push_back(meteorito(2, 5000, 16));
    t.push_back(meteorito(3, 12000, 17));
    t.push_back(meteorito(4, 25000, 18));
    return t;
}

const std::vector<InfoProyectil>& proyectiles() {
    static const std::vector<InfoProyectil> t = construir();
    return t;
}

SheetLayout hojaRayo(const char* archivo, int lado) {
    return {kT + archivo, lado, lado, 4, {{"rayo", 1, 4, 250, Bucle::Forever}}};
}

}  // namespace

// Returns a copy, so the caller can change its record without touching the shared table.
std::optional<InfoProyectil> infoProyectil(std::string_view tipo) {
    for (const InfoProyectil& p : proyectiles())
        if (p.tipo == tipo) return p;
    return std::nullopt;
}

const std::vector<std::string>& TiposProyectil() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r;
        for (const InfoProyectil& p : proyectiles()) r.push_back(p.tipo);
        return r;
    }();
    return v;
}

std::string tipoMeteorito(int nivel) { return "meteorito" + std::to_string(nivel); }

SheetLayout HojaRocaAnimada() { return animacion("catapulta3proyectilsprite.png", 32, 32); }

int nivelRayo(std::string_view tipo) {
    // The cast is needed because isdigit is undefined for a negative char. The empty test must
    // come first, since back() on an empty view is undefined.
    if (tipo.empty() || !std::isdigit(static_cast<unsigned char>(tipo.back()))) return 0;
    // "rayo3" gives 3 - 1 = 2. A final 0 would give -1, which SegmentosRayo handles like level 0.
    return tipo.back() - '0' - 1;
}

std::vector<SegmentoRayo> SegmentosRayo(std::string_view tipo) {
    std::vector<SegmentoRayo> s = {{hojaRayo("rayossprite1.png", 32), 0, 0},
                                   {hojaRayo("rayossprite2.png", 32), 0, -32},
                                   {hojaRayo("rayossprite3.png", 32), 0, -64}};
    const int nivel = nivelRayo(tipo);
    // The two tests add up instead of excluding each other: level 0 has three segments, level 1
    // has four, and level 2 has five, with the 64-pixel sheet used twice.
    if (nivel > 0) s.push_back({hojaRayo("rayossprite64.png", 64), 0, -128});
    if (nivel > 1) s.push_back({hojaRayo("rayossprite64.png", 64), 0, -256});
    return s;
}

std::vector<SheetLayout> HojasRayo() {
    return {hojaRayo("rayossprite1.png", 32), hojaRayo("rayossprite2.png", 32), hojaRayo("rayossprite3.png", 32),
            hojaRayo("rayossprite64.png", 64)};
}

std::optional<Vecino> vecino(std::string_view clave) {
    for (const Vecino& v : VECINOS)
        if (clave == v.clave) return v;
    return std::nullopt;
}

std::string imagenZarza(std::string_view clave) {
    // Spelled out key by key because the names follow no single pattern: "abde" puts the side
    // before the vertical, unlike the other corners.
    static const std::array<std::pair<const char*, const char*>, 8> t = {{
        {"arri", "zarzasarriba.png"},
        {"arde", "zarzasarribaderecha.png"},
        {"ariz", "zarzasarribaizquierda.png"},
        {"abaj", "zarzasabajo.png"},
        {"abde", "zarzasderechaabajo.png"},
        {"abiz", "zarzasabajoizquierda.png"},
        {"dere", "zarzasderecha.png"},
        {"izqu", "zarzasizquierda.png"},
    }};
    for (auto& [k, f] : t)
        if (clave == k) return kT + f;
    // An unknown key gives an empty string and not the bare folder path.
    return {};
}

namespace {

// One row of the snow rules. The keys inside primera and segunda just label the cells; the offsets
// are what gets tested. giro applies to the both-closed tile alone, which lets one image serve two
// opposite sides.
struct FilaNieve {
    const char* clave;
    Vecino primera, segunda;
    const char* cerradas;          // both closed
    double giro;                   // rotation of the both-closed tile
    const char* soloSegunda;       // first closed, second open
    const char* soloPrimera;       // first open, second closed
    const char* par1;              // both open: first-named, second-named
    const char* par2;
    double x, y;
};

// Straight neighbours test the two diagonal cells beside them, and diagonal neighbours test the
// two straight ones. For "arri" these are (-1, -1) and (1, -1), counted from the tower's cell and
// not from the neighbour. Straight tiles sit 59 from the tower's point, diagonal ones 64 on both
// axes.
const std::array<FilaNieve, 8>& filasNieve() {
    static const std::array<FilaNieve, 8> t = {{
        {"arri", {"ariz", -1, -1}, {"arde", 1, -1}, "a1", 0, "g1", "d1", "d1", "g1", 0, -59},
        {"arde", {"arri", 0, -1}, {"dere", 1, 0}, "h1", 0, "c2", "e2", "c2", "e2", 64, -64},
        {"dere", {"arde", 1, -1}, {"abde", 1, 1}, "a2", 180, "f2", "b2", "b2", "f2", 59, 0},
        {"abde", {"abaj", 0, 1}, {"dere", 1, 0}, "h1", 0, "c3", "e3", "c3", "e3", 64, 64},
        {"abaj", {"abiz", -1, 1}, {"abde", 1, 1}, "a1", 180, "g2", "d2", "d2", "g2", 0, 59},
        {"abiz", {"abaj", 0, 1}, {"izqu", -1, 0}, "h1", 0, "c4", "e4", "c4", "e4", -64, 64},
        {"izqu", {"ariz", -1, -1}, {"abiz", -1, 1}, "a2", 0, "f1", "b1", "b1", "f1", -59, 0},
        {"ariz", {"arri", 0, -1}, {"izqu", -1, 0}, "h1", 0, "c1", "e1", "c1", "e1", -64, -64},
    }};
    return t;
}

const FilaNieve* filaNieve(std::string_view clave) {
    for (const FilaNieve& f : filasNieve())
        if (clave == f.clave) return &f;
    return nullptr;
}

std::string png(const char* base) { return kT + base + ".png"; }

}  // namespace

CeldasNieve celdasNieve(std::string_view clave) {
    const FilaNieve* f = filaNieve(clave);
    // An unknown key gives null keys and zero offsets, which point at the tower's own cell.
    return f ? CeldasNieve{f->primera, f->segunda} : CeldasNieve{};
}

// Takes one of four shapes from the two answers. For "arri" with both cells open, azar 2 gives d1
// below g1, and any other value gives g1 below d1. Rotation stays 0 unless both cells are closed.
// An unknown key returns a tile with no images.
BaldosaNieve elegirNieve(std::string_view clave, bool primeraAbierta, bool segundaAbierta, int azar) {
    BaldosaNieve b;
    const FilaNieve* f = filaNieve(clave);
    if (!f) return b;
    b.x = f->x;
    b.y = f->y;
    if (!primeraAbierta && !segundaAbierta) {
        b.imagenes = {png(f->cerradas)};
        b.rotacion = f->giro;
    } else if (!primeraAbierta) {
        b.imagenes = {png(f->soloSegunda)};
    } else if (!segundaAbierta) {
        b.imagenes = {png(f->soloPrimera)};
    } else if (azar == 2) {
        b.imagenes = {png(f->par1), png(f->par2)};
    } else {
        b.imagenes = {png(f->par2), png(f->par1)};
    }
    return b;
}

const std::vector<std::string>& ImagenesNieve() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r;
        auto add = [&](const char* base) {
            std::string p = png(base);
            for (const std::string& o : r)
                if (o == p) return;
            r.push_back(p);
        };
        // par1 and par2 need no add of their own, because in each row they repeat the soloSegunda
        // and soloPrimera images. The 24 names offered here shrink to 19 files, as h1 serves four
        // rows and a1 and a2 two each.
        for (const FilaNieve& f : filasNieve()) {
            add(f.cerradas);
            add(f.soloSegunda);
            add(f.soloPrimera);
        }
        return r;
    }();
    return v;
}

}  // namespace Fabrica
