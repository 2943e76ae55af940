/*
 * Keeps the creature statistics in one constant table and answers lookups by kind id from it.
 * Queries that need a kind's numbers go through buscar, a scan by exact name, and fall back to
 * empty or zero results when it finds nothing. The sheet, corpse and shadow functions turn a row
 * or an id into file paths and frame layouts, and ImagenesCriaturas walks the table through them
 * to collect the files to load. Nothing here changes after start-up.
 */
#include "battle/CatalogoCriaturas.h"

#include <array>

namespace Fabrica {

namespace {

// Rows are filled by position, and the long run of ints means two swapped numbers would still
// compile.
struct Fila {
    const char* tipo;
    int mana, vidas, vida, velocidad, ancho, alto, radio, oro, yBarra, wBarra, hBarra;
    bool voladora;
    const char* sombra;  // nullptr for walkers
    double mEscala;
    double volumen;
};

// The size must match the number of rows. A larger size would leave a zeroed row whose tipo is
// null, and the comparison in buscar would read through that pointer.
constexpr std::array<Fila, 15> kCriaturas{{
    {"javali", 10, 1, 1000, 39, 64, 64, 20, 4, -32, 32, 8, false, nullptr, 0, 1},
    {"javaliarmor", 15, 3, 5000, 36, 64, 64, 20, 10, -32, 32, 8, false, nullptr, 0, 1},
    {"goblin", 20, 2, 3000, 34, 64, 64, 22, 6, -34, 32, 8, false, nullptr, 0, 1},
    {"bloodchaman", 40, 2, 8000, 30, 64, 64, 22, 15, -34, 32, 8, false, nullptr, 0, 1},
    {"undeadchaman", 50, 2, 20000, 30, 64, 64, 22, 20, -34, 32, 8, false, nullptr, 0, 1},
    {"orco", 30, 4, 20000, 30, 64, 128, 28, 18, -46, 42, 9, false, nullptr, 0, 1.25},
    {"orcoarmor", 40, 4, 50000, 28, 64, 128, 28, 30, -48, 43, 9, false, nullptr, 0, 1.5},
    {"ogro", 60, 5, 80000, 28, 64, 128, 30, 40, -52, 45, 10, false, nullptr, 0, 1.25},
    {"ogroarmor", 70, 5, 160000, 26, 64, 128, 30, 50, -52, 46, 10, false, nullptr, 0, 1.5},
    {"golem", 80, 6, 250000, 26, 64, 128, 30, 70, -52, 46, 10, false, nullptr, 0, 2},
    {"golemmagma", 90, 6, 500000, 26, 64, 128, 30, 100, -52, 46, 10, false, nullptr, 0, 2.5},
    {"gargola", 40, 2, 6000, 32, 64, 64, 30, 15, -35, 32, 9, true, "circulo", 0.9, 1.25},
    {"cuervo", 30, 1, 2000, 42, 64, 64, 30, 8, -35, 32, 9, true, "circulo", 0.9, 1},
    {"insecto", 20, 3, 12000, 48, 64, 64, 25, 25, -30, 50, 8, true, "elipse", 1, 1.5},
    {"dragon", 100, 5, 50000, 32, 192, 192, 64, 120, -80, 60, 10, true, "elipse", 1.25, 1.75},
}};

// The pointer leads into the constant table, so it stays valid for the whole run. Matching is
// case-sensitive.
const Fila* buscar(std::string_view tipo) {
    for (const Fila& f : kCriaturas)
        if (tipo == f.tipo) return &f;
    return nullptr;
}

}  // namespace

int ManaCriatura(std::string_view tipo) {
    const Fila* f = buscar(tipo);
    return f ? f->mana : 0;
}

bool EsCriatura(std::string_view tipo) { return buscar(tipo) != nullptr; }

InfoCriatura crearInfoCriatura(std::string_view tipo) {
    InfoCriatura info;
    info.tipo = std::string(tipo);
    info.mana = ManaCriatura(tipo);
    const Fila* f = buscar(tipo);
    if (!f) return info;
    info.vidas = f->vidas;
    info.vida = f->vida;
    info.velocidad = f->velocidad;
    info.ancho = f->ancho;
    info.alto = f->alto;
    info.radio = f->radio;
    info.oro = f->oro;
    info.yBarra = f->yBarra;
    info.wBarra = f->wBarra;
    info.hBarra = f->hBarra;
    info.voladora = f->voladora;
    // Walkers have a null sombra, and building a string from null is undefined, so this test is
    // required. A row marked voladora must therefore name a shadow.
    if (f->voladora) {
        info.sombra = std::string(f->sombra);
        info.mEscala = f->mEscala;
    }
    info.volumen = f->volumen;
    return info;
}

const std::vector<std::string>& TiposCriatura() {
    static const std::vector<std::string> tipos = [] {
        std::vector<std::string> v;
        for (const Fila& f : kCriaturas) v.emplace_back(f.tipo);
        return v;
    }();
    return tipos;
}

// The constant makes a cycle cover the same ground at any speed: 28672 / 32 gives 896 ms, in which
// 32 units per second cover 28.672 units. A speed of 28 gives 1024 ms and the same distance.
double TiempoCicloPaso(double velocidad) { return 28672.0 / velocidad; }

SheetLayout HojaCriatura(std::string_view tipo) {
    const Fila* f = buscar(tipo);
    if (!f) return {};
    const double t = TiempoCicloPaso(f->velocidad);
    // The four sequences share the 32 frames in blocks of eight: 1-8, 9-16, 17-24 and 25-32. All
    // use the cycle time worked out from the kind's speed.
    return SheetLayout{std::string(CARPETA_CRIATURAS) + f->tipo + ".png",
                     f->ancho,
                     f->alto,
                     32,
                     {{"abajo", 1, 8, t, Bucle::Forever},
                      {"derecha", 9, 8, t, Bucle::Forever},
                      {"izquierda", 17, 8, t, Bucle::Forever},
                      {"arriba", 25, 8, t, Bucle::Forever}}};
}

SheetLayout HojaQuemandose() {
    return {std::string(CARPETA_CRIATURAS) + "quemandosesprite.png", 64, 64, 4,
            {{"quemar", 1, 4, 200, Bucle::Forever}}};
}

SheetLayout HojaMuerteVoladora() {
    return {std::string(CARPETA_CRIATURAS) + "muertesprite.png", 64, 64, 4,
            {{"muerte", 1, 4, 500, Bucle::Once}}};
}

// The id is not looked up, so an unknown kind or a flyer still gets a path, whether or not such an
// image exists.
std::string ImagenCadaver(std::string_view tipo) {
    return std::string(CARPETA_CRIATURAS) + std::string(tipo) + "_muerto.png";
}

std::optional<std::string> ImagenSombra(std::string_view tipo) {
    const Fila* f = buscar(tipo);
    if (!f || !f->voladora) return std::nullopt;
    return std::string(CARPETA_CRIATURAS) + f->sombra + ".png";
}

std::vector<ImagenCriatura> ImagenesCriaturas() {
    std::vector<ImagenCriatura> out;
    // Skips a file already in the list, so the first entry wins. The four flyers share two shadow
    // images, and the result is 15 sheets, 11 corpses, 2 shadows and 2 effect sheets.
    auto add = [&out](std::string file, std::optional<SheetLayout> sheet) {
        for (const auto& i : out)
            if (i.file == file) return;
        out.push_back({std::move(file), std::move(sheet)});
    };
    for (const Fila& f : kCriaturas) {
        SheetLayout hoja = HojaCriatura(f.tipo);
        add(hoja.file, hoja);
        // Flyers fall instead of leaving a corpse; only walkers need one.
        if (!f.voladora) add(ImagenCadaver(f.tipo), std::nullopt);
        if (auto s = ImagenSombra(f.tipo)) add(*s, std::nullopt);
    }
    SheetLayout q = HojaQuemandose();
    add(q.file, q);
    SheetLayout m = HojaMuerteVoladora();
    add(m.file, m);
    return out;
}

}  // namespace Fabrica
