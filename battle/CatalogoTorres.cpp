/*
 * Describes the tower types in one table and turns its rows into records, prices, type lists and
 * image lists. Part builders assemble the pieces of each tower, construirTabla lays out the rows,
 * and tabla builds them once on first use. buscar finds the row for an id, crearInfoTorre copies
 * it into a record the caller owns, and ImagenesTorre expands that record's parts into files. Row
 * order carries meaning: buildable towers come first, spell-made ones follow, and the mine record
 * must be last.
 */
#include "battle/CatalogoTorres.h"

#include <utility>

namespace Fabrica {

namespace {

using Facings = std::array<Desplazamiento, 8>;

// Part builders keep the tables below readable.
ParteTorre parte(std::string imagen, int x, int y, std::string patron, bool origen = false) {
    ParteTorre p;
    p.imagen = std::move(imagen);
    p.x = x;
    p.y = y;
    p.patron = std::move(patron);
    p.origen = origen;
    return p;
}

// Sets the pattern and the animation together. ImagenesTorre goes by the pattern and HojaParte by
// the animation, so a part with one and not the other would yield an empty sheet layout or be
// listed as a plain image.
ParteTorre animado(std::string imagen, int x, int y, bool origen, Animacion a) {
    ParteTorre p = parte(std::move(imagen), x, y, "animado", origen);
    p.animacion = a;
    return p;
}

// Here imagen is a prefix and not a file: ImagenesTorre appends an orientation key and ".png" to
// it. A turning part is always marked as origin.
ParteTorre giratoria(std::string prefijo, int x, int y, const Facings& f) {
    ParteTorre p = parte(std::move(prefijo), x, y, "prespegiro", true);
    p.orientaciones = f;
    return p;
}

// Puts damage on the part itself. The towers that use it carry a proyectil label, such as
// "directo1" or "rayo", for which infoProyectil finds no record, so the damage has to come from
// here.
ParteTorre conDirecto(ParteTorre p, std::string tipo, double cantidad) {
    p.directo = Danyo{std::move(tipo), cantidad};
    return p;
}

// These builders take the part by value and return it, so calls nest from the inside out, as in
// conDirecto(conFogonazo(giratoria(...))).
ParteTorre conFogonazo(ParteTorre p, std::string efecto, int ajuste) {
    p.fogonazo = true;
    p.efecto = std::move(efecto);
    p.ajuste = ajuste;
    return p;
}

ParteTorre atacante(ParteTorre p) {
    p.atacante = true;
    return p;
}

// Table rows store the address of one of these lists, so they must live as long as the table.
// crearInfoTorre copies the list into the record.
const std::vector<std::string> kTierraAire{"tierra", "aire"};
const std::vector<std::string> kTierra{"tierra"};
const std::vector<std::string> kAire{"aire"};

// Facing offsets of the turning parts.
constexpr Facings kFCatapulta{{{0, 13}, {-1, 13}, {-2, 16}, {-3, 16}, {0, 15}, {-1, 16}, {0, 16}, {1, 13}}};
// Entry k belongs to ORIENTACIONES[k], the pairing ParteTorre::orientacion relies on. Reordering
// either list would shift the offsets to the wrong facings.
constexpr Facings kFCatapulta2{{{0, 19}, {-2, 20}, {-1, 21}, {0, 21}, {0, 21}, {0, 21}, {1, 21}, {2, 20}}};
constexpr Facings kFCatapulta3{{{0, 17}, {-4, 19}, {-4, 16}, {0, 17}, {0, 15}, {-1, 17}, {3, 16}, {5, 19}}};
// Shared by both cannons. The numbers equal those of kFCatapulta2, but the tables are separate, so
// changing one leaves the other towers alone.
constexpr Facings kFCanyon{{{0, 19}, {-2, 20}, {-1, 21}, {0, 21}, {0, 21}, {0, 21}, {1, 21}, {2, 20}}};
constexpr Facings kFTrabuco{{{0, 19}, {-1, 19}, {-2, 20}, {-2, 21}, {0, 22}, {2, 21}, {1, 20}, {1, 19}}};
constexpr Facings kFMinigun{{{-1, 27}, {0, 29}, {0, 31}, {1, 32}, {0, 31}, {-1, 32}, {1, 31}, {0, 29}}};

// Rows are filled by position, with valor, radio and cadencia as three ints in a row that could be
// swapped without a compile error.
struct Tipo {
    const char* tipo;
    int valor;
    int radio;
    int cadencia;
    const char* proyectil;
    std::optional<double> volumen;
    bool encima;
    const std::vector<std::string>* ambito;
    std::vector<std::string> estados;
    std::vector<std::string> upgrades;
    std::vector<ParteTorre> partes;
};

std::vector<Tipo> construirTabla() {
    std::vector<Tipo> t;
    // Matches the present number of rows and merely avoids reallocation; more rows would still
    // fit.
    t.reserve(29);

    // Archers' line.
    t.push_back({"arco", 25, 96, 1600, "flecha", 1.0, false, &kTierraAire, {}, {"arco2", "pinchos"},
                 {parte("arquerostorre.png", 0, -2, "estatico", true)}});
    t.push_back({"arco2", 100, 128, 1500, "flecha2", 1.2, false, &kTierraAire, {}, {"arco3"},
                 {parte("arqueros2torre.png", 0, -8, "estatico", true)}});
    t.push_back({"arco3", 450, 160, 1200, "flecha3", 1.4, false, &kTierraAire, {}, {},
                 {parte("arqueros3torre.png", 0, -15, "estatico", true)}});
    {
        ParteTorre p = conDirecto(parte("pinchostorre.png", 0, 0, "estatico", true), "perforante", 800);
        // An effect set directly, without conFogonazo, so fogonazo keeps its default and the part
        // is not marked as having a muzzle flash.
        p.efecto = "pinchos";
        t.push_back({"pinchos", 120, 96, 2400, "pinchos", 1.25, false, &kTierra, {"veneno"},
                     {"pinchos2", "zarzas"}, {p}});
    }
    {
        ParteTorre p = conDirecto(parte("pinchos2torre.png", 0, 0, "estatico", true), "perforante", 2400);
        p.efecto = "pinchos2";
        // The tentacles are not an origin because the spikes already are, and parteOrigen returns
        // the first part flagged.
        t.push_back({"pinchos2", 500, 96, 2400, "pinchos2", 2.0, false, &kTierra, {"veneno"}, {},
                     {p, animado("tentaculossprite.png", 0, -26, false, {64, 64, 1, 4, 800, 0})}});
    }
    // No part is an origin here, so parteOrigen gives null for this tower. Its id is also the one
    // Control::colocarSuelo checks for when it lays brambles, so renaming it here would stop that.
    t.push_back({"zarzas", 500, 95, 90000, "directo3", 1.0, false, &kTierra, {"relentizar", "veneno"}, {},
                 {parte("zarzastorre.png", 0, 0, "estatico")}});

    // Catapult line.
    {
        ParteTorre brazo = giratoria("catapulta_", 0, -17, kFCatapulta);
        // lanzadora makes ImagenesTorre add a second set of eight "_lanzar" images and the rock
        // lying in the arm. The rock is chosen by the labels "roca", "roca2" and "roca3", so a new
        // launcher with another label would get none.
        brazo.lanzadora = true;
        t.push_back({"catapulta", 50, 96, 2500, "roca", 1.5, true, &kTierra, {}, {"catapulta2", "canyon"},
                     {parte("catapultatorre.png", 0, -3, "estatico"), brazo}});
    }
    {
        ParteTorre brazo = giratoria("catapulta2_", 0, -33, kFCatapulta2);
        brazo.lanzadora = true;
        t.push_back({"catapulta2", 240, 128, 2500, "roca2", 2.0, true, &kTierra, {}, {"catapulta3"},
                     {parte("catapulta2torre.png", 0, -11, "estatico"), brazo}});
    }
    {
        ParteTorre brazo = giratoria("catapulta3_", 0, -43, kFCatapulta3);
        brazo.lanzadora = true;
        t.push_back({"catapulta3", 1200, 160, 2500, "roca3", 2.5, true, &kTierra, {}, {},
                     {parte("catapulta3torre.png", 0, -17, "estatico"), brazo}});
    }
    t.push_back({"canyon", 200, 112, 2000, "bola", 1.5, false, &kTierra, {}, {"canyon2", "lanzallamas"},
                 {parte("canyontorre.png", 0, -8, "estatico"),
                  conFogonazo(giratoria("canyon_", 0, -33, kFCanyon), "canyonfogonazo", 14)}});
    t.push_back({"canyon2", 880, 128, 2000, "bola2", 2.0, false, &kTierra, {}, {},
                 {parte("canyon2torre.png", 0, -10, "estatico"),
                  conFogonazo(giratoria("canyon2_", 0, -35, kFCanyon), "canyon2fogonazo", 14)}});
    // The glow is the attacking part and the inner flame the origin, so the two roles fall on
    // different parts of this tower.
    t.push_back({"lanzallamas", 950, 96, 40, "fuego", 1.0, true, &kTierra, {}, {},
                 {parte("lanzallamastorre.png", 0, -8, "estatico"),
                  atacante(parte("lanzallamasluminosidad.png", 0, -18, "intermitente")),
                  animado("lanzallamasllamainternasprite.png", 0, -18, true, {64, 64, 1, 2, 200, 0})}});

    // Crossbow line.
    t.push_back({"ballesta", 35, 96, 1800, "virote", 1.0, true, &kTierraAire, {}, {"tireless", "trabuco"},
                 {parte("precisioncrossbowbase.png", 0, 0, "estatico"),
                  parte("precisioncrossbowballesta.png", 0, -20, "giro", true)}});
    t.push_back({"tireless", 140, 128, 1700, "virote2", 1.2, true, &kTierraAire, {}, {"dragon", "minigun"},
                 {parte("tirelesscrossbowtorre.png", 0, -2, "estatico"),
                  // The file name keeps its historical spelling.
                  parte("tirelesscrosbowballesta.png", 0, -22, "giro", true)}});
    t.push_back({"dragon", 500, 176, 1200, "virote3", 1.5, true, &kAire, {}, {},
                 {parte("dragonslayertorre.png", 0, -17, "estatico"),
                  parte("dragonslayerballesta.png", 0, -42, "giro", true)}});
    {
        // Built in three steps: a turning barrel, then its flash, then direct damage of 1000. The
        // barrel stands between base and cap in the list, which gives it part number 2 in
        // ImagenesTorre.
        ParteTorre canyon = conDirecto(conFogonazo(giratoria("trabuco_", 0, -29, kFTrabuco), "trabuco", 8),
                                       "perforante", 1000);
        canyon.descentrado = true;
        t.push_back({"trabuco", 130, 104, 1600, "directo1", 1.1, false, &kTierra, {}, {"minigun"},
                     {parte("trabucotorre.png", 0, -3, "estatico"), canyon,
                      parte("trabucotapa.png", 0, -29, "estatico")}});
    }
    {
        ParteTorre canyon = conDirecto(conFogonazo(giratoria("minigun_", 0, -30, kFMinigun), "minigun", 17),
                                       "perforante", 333);
        canyon.descentrado = true;
        t.push_back({"minigun", 650, 112, 100, "directo2", 1.1, false, &kTierra, {}, {},
                     {parte("miniguntorre.png", 0, -7, "estatico"), canyon,
                      parte("miniguntapa.png", 0, -30, "estatico")}});
    }

    // Magic line.
    t.push_back({"magia", 50, 96, 2000, "magia", 1.2, true, &kTierraAire, {}, {"hielo", "rayo"},
                 {parte("magiatorre.png", 0, -2, "estatico"),
                  atacante(animado("magiabrillosprite.png", 0, -26, true, {32, 64, 1, 2, 200, 1}))}});
    t.push_back({"hielo", 150, 96, 2000, "hielo", 1.2, true, &kTierraAire, {}, {"hielo2"},
                 {parte("hielotorre.png", 0, -4, "estatico"),
                  atacante(animado("hielosprite.png", 0, -28, true, {32, 32, 1, 2, 400, 1}))}});
    t.push_back({"hielo2", 400, 96, 2000, "hielo2", 1.3, true, &kTierraAire, {}, {"hielo3"},
                 {parte("hielo2torre.png", 0, -10, "estatico"),
                  atacante(animado("hielo2sprite.png", 0, -37, true, {32, 32, 1, 2, 400, 1}))}});
    {
        ParteTorre p = parte("hielo3torre.png", 0, -16, "estatico", true);
        // This single part is both the whole tower and the origin. The snow around it comes from
        // Control::colocarSuelo, which recognises the id "hielo3".
        p.multidisparo = "todos";
        t.push_back({"hielo3", 900, 95, 2000, "hielo3", 1.6, true, &kTierraAire, {"congelar"}, {}, {p}});
    }
    // All three lightning towers carry the same label "rayo", for which nivelRayo gives 0. Their
    // level can be read from the tower id alone: "rayo2" gives 1 and "rayo3" gives 2.
    t.push_back({"rayo", 145, 96, 50, "rayo", 0.75, true, &kTierraAire, {}, {"rayo2"},
                 {parte("rayotorre.png", 0, -3, "estatico"),
                  atacante(conDirecto(animado("rayosprite.png", 0, -31, true, {32, 32, 1, 2, 100, 0}),
                                      "rayo", 30))}});
    {
        ParteTorre p = atacante(conDirecto(animado("rayo23sprite.png", 0, -49, true, {64, 64, 1, 2, 100, 0}),
                                           "rayo", 90));
        // rayo3 uses the same sheet without a scale, so the size belongs to the part and not to
        // the image.
        p.escala = 0.75;
        t.push_back({"rayo2", 500, 112, 50, "rayo", 1.0, true, &kTierraAire, {}, {"rayo3"},
                     {parte("rayo2torre.png", 0, -13, "estatico"), p}});
    }
    t.push_back({"rayo3", 1500, 128, 50, "rayo", 1.25, true, &kTierraAire, {}, {},
                 {parte("rayo3torre.png", 0, -15, "estatico"),
                  atacante(conDirecto(animado("rayo23sprite.png", 0, -51, true, {64, 64, 1, 2, 100, 0}),
                                      "rayo", 270))}});

    // Spell-made types.
    t.push_back({"heroe1", 0, 32, 90000, "ninguno", 1.25, false, &kTierraAire, {}, {},
                 {parte("hechizotorre.png", 0, 0, "estatico")}});
    t.push_back({"heroe2", 0, 128, 2000, "hechizo", 1.5, true, &kTierraAire, {}, {},
                 {parte("hechizotorre2.png", 0, 0, "estatico"),
                  parte("hechizotorrebrillo2.png", 0, -6, "intermitente"),
                  animado("hechizotorrellama2.png", -1, -17, true, {32, 32, 1, 5, 400, 0})}});
    // This type and the next share the animated base sheet, and the figure standing on it is the
    // origin.
    t.push_back({"heroe3", 0, 160, 2000, "hechizo2", 1.75, true, &kTierraAire, {}, {},
                 {animado("hechizotorre34.png", 0, -5, false, {64, 64, 1, 5, 400, 0}),
                  parte("hechizoheroe3.png", -1, -32, "estatico", true)}});
    t.push_back({"heroe4", 0, 192, 2000, "hechizo3", 2.5, true, &kTierraAire, {}, {},
                 {animado("hechizotorre34.png", 0, -5, false, {64, 64, 1, 5, 400, 0}),
                  parte("hechizoheroe4.png", -1, -32, "estatico", true)}});
    // The mine record, shared by every mine level.
    t.push_back({"minamagica", 0, 32, 50000, "directo", std::nullopt, false, &kTierra, {}, {},
                 {parte("marcaminamagica.png", 0, 0, "intermitente")}});
    return t;
}

// Built on first call and not changed afterwards, which keeps the row pointers returned by buscar
// valid.
const std::vector<Tipo>& tabla() {
    static const std::vector<Tipo> t = construirTabla();
    return t;
}

// Number of rows before "heroe1". A new buildable tower must go above the spell-made rows and
// raise this by one; otherwise the last buildable row drops out of CosteTorre and
// TiposTorreConstruibles.
constexpr std::size_t kConstruibles = 24;

bool contiene(std::string_view tipo, std::string_view trozo) {
    return tipo.find(trozo) != std::string_view::npos;
}

const Tipo* buscar(std::string_view tipo) {
    const auto& t = tabla();
    // Must come before the exact search: the table holds "minamagica" without a level, so
    // "minamagica3" would match no row. Taking back() is why the mine row has to stay last.
    if (esMina(tipo)) return &t.back();
    for (const Tipo& e : t)
        if (tipo == e.tipo) return &e;
    return nullptr;
}

}  // namespace

// Gives nothing both for a part without facing offsets and for a key not in ORIENTACIONES, so
// callers cannot tell the two apart.
std::optional<Desplazamiento> ParteTorre::orientacion(std::string_view clave) const {
    if (!orientaciones) return std::nullopt;
    for (std::size_t k = 0; k < ORIENTACIONES.size(); ++k)
        if (clave == ORIENTACIONES[k]) return (*orientaciones)[k];
    return std::nullopt;
}

// The pointer leads into this record's own partes and is good only while the record lives and the
// list is unchanged. It is null for "zarzas", "heroe1" and the mines, whose parts carry no origin
// flag.
const ParteTorre* InfoTorre::parteOrigen() const {
    for (const ParteTorre& p : partes)
        if (p.origen) return &p;
    return nullptr;
}

bool InfoTorre::alcanza(std::string_view clase) const {
    for (const std::string& a : ambito)
        if (a == clase) return true;
    return false;
}

// These tests look for a piece of the id, not the whole of it, so they cover every level:
// "minamagica2" is a mine and "rayo3" is lightning. A new id containing one of these words would
// join that family.
bool esMina(std::string_view tipo) { return contiene(tipo, "minamagica"); }
bool esRayo(std::string_view tipo) { return contiene(tipo, "rayo"); }
bool esLanzallamas(std::string_view tipo) { return contiene(tipo, "lanzallamas"); }
bool esHeroe(std::string_view tipo) { return contiene(tipo, "heroe"); }

// Searches the buildable rows alone. Spell-made types and unknown ids both give 0, so 0 does not
// prove that a type exists.
int CosteTorre(std::string_view tipo) {
    const auto& t = tabla();
    for (std::size_t k = 0; k < kConstruibles; ++k)
        if (tipo == t[k].tipo) return t[k].valor;
    return 0;
}

std::optional<InfoTorre> crearInfoTorre(std::string_view tipo) {
    const Tipo* e = buscar(tipo);
    if (!e) return std::nullopt;
    InfoTorre info;
    // Keeps the id that was asked for and not the row's: "minamagica3" keeps its level while the
    // rest of the record comes from the shared mine row.
    info.tipo = std::string(tipo);
    info.valor = CosteTorre(tipo);
    info.radio = e->radio;
    info.proyectil = e->proyectil;
    info.volumen = e->volumen;
    info.estados = e->estados;
    info.cadencia = e->cadencia;
    info.encima = e->encima;
    info.partes = e->partes;
    // ambito is a pointer in the row, so this copies the list it points to and the record depends
    // on nothing in the table.
    info.ambito = *e->ambito;
    info.upgrades = e->upgrades;
    return info;
}

const std::vector<std::string>& TiposTorreConstruibles() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r;
        for (std::size_t k = 0; k < kConstruibles; ++k) r.emplace_back(tabla()[k].tipo);
        return r;
    }();
    return v;
}

// Gives 24 buildable types, 4 heroes and 4 mines, 32 in all. The mines are listed by level
// although the table has one row for them, and crearInfoTorre accepts each of these ids.
const std::vector<std::string>& TiposTorre() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r = TiposTorreConstruibles();
        for (int n = 1; n <= 4; ++n) r.push_back("heroe" + std::to_string(n));
        for (int n = 1; n <= 4; ++n) r.push_back("minamagica" + std::to_string(n));
        return r;
    }();
    return v;
}

// The sheet's frame count is its last frame, inicio + cuenta - 1: a start of 1 with 5 frames gives
// 5. A bucle of 0 repeats forever and any other value plays once. A part without an animation
// gives an empty layout.
SheetLayout HojaParte(const ParteTorre& p) {
    if (!p.animacion) return {};
    const Animacion& a = *p.animacion;
    return {std::string(CARPETA_TORRES) + p.imagen, a.ancho, a.alto, a.inicio + a.cuenta - 1,
            {{"ciclo", a.inicio, a.cuenta, static_cast<double>(a.tiempo),
              a.bucle == 0 ? Bucle::Forever : Bucle::Once}}};
}

// Lists files part by part, numbering parts from 1. "catapulta" gives 1 image for its base, then 8
// facings, 8 launch images and 1 rock for the arm, 18 in all, with the last 17 sharing part number
// 2. An unknown type gives an empty list.
std::vector<ImagenTorre> ImagenesTorre(std::string_view tipo) {
    std::vector<ImagenTorre> out;
    const std::optional<InfoTorre> info = crearInfoTorre(tipo);
    if (!info) return out;
    const std::string carpeta = CARPETA_TORRES;
    const std::string t = info->tipo;
    int n = 0;
    for (const ParteTorre& p : info->partes) {
        ++n;
        if (p.patron == "animado") {
            out.push_back({t, carpeta + p.imagen, n, "hoja", "", HojaParte(p), p.escala});
        } else if (p.patron == "prespegiro") {
            for (const char* o : ORIENTACIONES)
                out.push_back({t, carpeta + p.imagen + o + ".png", n, "orientacion", o, std::nullopt, p.escala});
            if (p.lanzadora) {
                for (const char* o : ORIENTACIONES)
                    out.push_back({t, carpeta + p.imagen + o + "_lanzar.png", n, "lanzar", o, std::nullopt,
                                   p.escala});
                // The rock loaded in the arm: the flying rock's image, or for the
                // heaviest catapult a small animated sheet of its own.
                if (info->proyectil == "roca")
                    out.push_back({t, carpeta + "catapultaproyectil.png", n, "roca", "", std::nullopt, std::nullopt});
                else if (info->proyectil == "roca2")
                    out.push_back({t, carpeta + "catapulta2proyectil.png", n, "roca", "", std::nullopt, std::nullopt});
                else if (info->proyectil == "roca3")
                    out.push_back({t, carpeta + "catapulta3proyectilsprite.png", n, "roca", "",
                                   SheetLayout{carpeta + "catapulta3proyectilsprite.png", 32, 32, 2,
                                             {{"ciclo", 1, 2, 250, Bucle::Forever}}},
                                   std::nullopt});
            }
        } else {
            // Reached by the "estatico", "giro" and "intermitente" parts, for which imagen is
            // already a complete file name.
            out.push_back({t, carpeta + p.imagen, n, "parte", "", std::nullopt, p.escala});
        }
    }
    return out;
}

}  // namespace Fabrica

namespace Fabrica {

// Merges the lists of all types and keeps the first entry for each file. That entry carries the
// type, part number and scale of the first tower using it: the sheet shared by "rayo2" and "rayo3"
// appears under "rayo2" with scale 0.75.
std::vector<ImagenTorre> ImagenesTorres() {
    std::vector<ImagenTorre> out;
    for (const std::string& t : TiposTorre()) {
        for (ImagenTorre& i : ImagenesTorre(t)) {
            bool visto = false;
            for (const ImagenTorre& o : out) visto = visto || o.file == i.file;
            // The move must follow the comparison above, because it empties the entry whose file
            // name is being compared.
            if (!visto) out.push_back(std::move(i));
        }
    }
    return out;
}

}  // namespace Fabrica
