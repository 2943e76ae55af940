// Creature sheets and tower parts, laid out exactly as the battle catalogues declare them.
#include <map>

#include "battle/CatalogoCriaturas.h"
#include "battle/CatalogoTorres.h"
#include "manifest.h"

namespace assetgen {
namespace {

SheetLayout layoutOf(const Fabrica::SheetSpec& s) {
    SheetLayout l{s.frameW, s.frameH, s.frames, {}};
    for (auto& q : s.sequences) l.ranges.push_back({q.name, q.start, q.count});
    return l;
}

struct Look {
    Silhouette silhouette;
    Rgb colour;
};

Look creatureLook(const std::string& kind) {
    static const std::map<std::string, Look> looks = {
        {"javali", {Silhouette::Quadruped, rgb(140, 90, 50)}},
        {"javaliarmor", {Silhouette::Quadruped, rgb(120, 120, 135)}},
        {"goblin", {Silhouette::Humanoid, rgb(90, 170, 60)}},
        {"bloodchaman", {Silhouette::Humanoid, rgb(190, 30, 40)}},
        {"undeadchaman", {Silhouette::Humanoid, rgb(140, 80, 190)}},
        {"orco", {Silhouette::Humanoid, rgb(110, 130, 50)}},
        {"orcoarmor", {Silhouette::Humanoid, rgb(80, 100, 90)}},
        {"ogro", {Silhouette::Brute, rgb(200, 160, 110)}},
        {"ogroarmor", {Silhouette::Brute, rgb(150, 140, 130)}},
        {"golem", {Silhouette::Brute, rgb(130, 130, 120)}},
        {"golemmagma", {Silhouette::Brute, rgb(230, 100, 30)}},
        {"gargola", {Silhouette::Bird, rgb(90, 100, 120)}},
        {"cuervo", {Silhouette::Bird, rgb(40, 40, 60)}},
        {"insecto", {Silhouette::Insect, rgb(170, 200, 40)}},
        {"dragon", {Silhouette::Bird, rgb(170, 20, 30)}},
    };
    auto it = looks.find(kind);
    return it != looks.end() ? it->second : Look{Silhouette::Humanoid, hueColour(kind)};
}

// The four tower families keep one hue each; a type within a family shifts it a little.
Rgb towerColour(const std::string& type) {
    auto has = [&](const char* w) { return type.find(w) != std::string::npos; };
    Rgb base = hueColour(type);
    if (has("heroe")) base = rgb(230, 190, 60);
    else if (has("minamagica")) base = rgb(60, 200, 210);
    else if (has("arco") || has("pinchos") || has("zarzas")) base = rgb(70, 150, 60);
    else if (has("catapulta") || has("canyon") || has("lanzallamas")) base = rgb(160, 100, 50);
    else if (has("ballesta") || has("tireless") || has("dragon") || has("trabuco") || has("minigun")) base = rgb(70, 110, 170);
    else if (has("magia") || has("hielo") || has("rayo")) base = rgb(140, 70, 180);
    return mix(base, hueColour(type, 0.6, 0.9), 0.2);
}

std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    std::string n = path.substr(slash == std::string::npos ? 0 : slash + 1);
    auto dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

int facingIndex(const std::string& key) {
    for (int i = 0; i < 8; ++i)
        if (key == Fabrica::ORIENTACIONES[i]) return i;
    return 0;
}

}  // namespace

namespace {
void registerBattleAssets(Manifest& m) {
    for (const auto& img : Fabrica::ImagenesCriaturas()) {
        std::string name = baseName(img.file);
        if (img.sheet) {
            std::string kind = name;
            Look look = creatureLook(kind);
            if (Fabrica::EsCriatura(kind)) {
                m.sheet(img.file, layoutOf(*img.sheet), look.colour, look.silhouette, kind);
            } else {   // shared effect sheets: burning, falling death
                bool fire = name.find("quem") != std::string::npos;
                m.sheet(img.file, layoutOf(*img.sheet), fire ? rgb(255, 120, 20) : rgb(150, 150, 160), Silhouette::Burst,
                        fire ? "fuego" : "muerte");
            }
        } else if (name.size() > 7 && name.compare(name.size() - 7, 7, "_muerto") == 0) {
            std::string kind = name.substr(0, name.size() - 7);
            auto info = Fabrica::crearInfoCriatura(kind);
            m.image(img.file, info.ancho > 0 ? info.ancho : 64, info.alto > 0 ? info.alto : 64, creatureLook(kind).colour,
                    Silhouette::Corpse, kind);
        } else {   // flyers' shadows
            m.image(img.file, name == "elipse" ? 96 : 64, name == "elipse" ? 48 : 64, rgb(0, 0, 0), Silhouette::Shadow);
        }
    }
    for (const std::string& type : Fabrica::TiposTorre()) {
        Rgb c = towerColour(type);
        for (const auto& img : Fabrica::ImagenesTorre(type)) {
            std::string name = baseName(img.file);
            if (img.sheet) {
                m.sheet(img.file, layoutOf(*img.sheet), c,
                        img.uso == "roca" ? Silhouette::Projectile : Silhouette::Burst, type);
            } else if (img.uso == "orientacion" || img.uso == "lanzar") {
                AssetEntry& e = m.image(img.file, 64, 64, c, Silhouette::Turret, type);
                e.facing = facingIndex(img.orientacion);
                e.thrown = img.uso == "lanzar";
            } else if (img.uso == "roca") {
                m.image(img.file, 20, 20, rgb(120, 110, 100), Silhouette::Projectile);
            } else if (name.find("torre") != std::string::npos || name.find("base") != std::string::npos) {
                m.image(img.file, 64, 88, c, Silhouette::Tower, type);
            } else {
                m.image(img.file, 48, 48, c, Silhouette::Plate, name.substr(0, 6));
            }
        }
    }
}

}  // namespace

const Registration kRegistered{30, "battle", registerBattleAssets};

}  // namespace assetgen
