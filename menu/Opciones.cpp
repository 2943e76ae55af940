// The options panel of the gargoyle frame: language, sound and music. Each change shows at once
// and is written to the store at once.
#include "app/Textos.h"
#include "menu/Estado.h"
#include "menu/Menu.h"

namespace Menu {

namespace {
void retextar(const engine::ObjectPtr& o, int id, const std::string& idioma) {
    if (o) o->setText(getTexto(id, idioma));   // keeps its size and its centre
}

// A sign made again in the current language, at the top of its panel, in place of the old one.
void renovarCartel(engine::ObjectPtr& cartel, const engine::ObjectPtr& grupo, const char* nombre) {
    if (cartel) cartel->removeSelf();
    cartel = CrearCartel(nombre);
    grupo->insert(cartel);
}
}  // namespace

bool CambiarIngles() { CambiarIdioma("en"); return true; }
bool CambiarEspanyol() { CambiarIdioma("es"); return true; }
bool CambiarFrances() { CambiarIdioma("fr"); return true; }
bool CambiarPortugues() { CambiarIdioma("pt"); return true; }
bool CambiarItaliano() { CambiarIdioma("it"); return true; }

void CambiarIdioma(const std::string& codigo) {
    if (Ids::indiceEn(Ids::kIdiomas, codigo) < 0) {
        engine::print("Menu: unknown language " + codigo + ", kept " + configuracion().idioma);
        return;
    }
    configuracion().idioma = codigo;
    auto& m = modulo().menu;
    if (m && m->interfaz) {
        InterfazMenu& in = *m->interfaz;
        for (std::size_t k = 0; k < 3; ++k) {
            if (!in.textos[k]) continue;
            retextar(in.textos[k], in.ids[k], codigo);
            in.textos[k]->setFontSize(in.tamanos[k]);
            if (in.botones[k].obj) encajarAncho(in.textos[k], anchoEntreRemaches(in.botones[k].obj, kAnchoBotonMenu), 20);
        }
    }
    if (m && m->borde) {
        BordeMenu& b = *m->borde;
        for (auto& [texto, id] : b.textos) {
            if (!texto) continue;
            // "Sound" and "Music" keep their left edge, short of their box
            const double izquierda = texto->x - texto->width() / 2;
            retextar(texto, id, codigo);
            texto->setFontSize(19);
            encajarAncho(texto, kAnchoEtiquetaOpcion, 12);
            texto->x = izquierda + texto->width() / 2;
        }
        if (b.opciones.idmSelec) subrayarIdioma(b);
        renovarCartel(b.juego.camp_titulo, b.juego.grupo, "campanya");
        renovarCartel(b.juego.esca_titulo, b.juego.grupo, "escaramuza");
        renovarCartel(b.extras.acad_titulo, b.extras.grupo, "academia");
        renovarCartel(b.extras.cred_titulo, b.extras.grupo, "creditos");
    }
    GuardarConfiguracion();
}

bool CambiarSonido() {
    Configuracion& c = configuracion();
    auto& m = modulo().menu;
    if (m && m->borde) m->borde->opciones.sonido_marca->alpha = c.sonido ? 0 : 1;
    c.sonido = !c.sonido;
    GuardarConfiguracion();
    return true;
}

bool CambiarMusica() {
    Configuracion& c = configuracion();
    auto& m = modulo().menu;
    if (m && m->borde) m->borde->opciones.musica_marca->alpha = c.musica ? 0 : 1;
    c.musica = !c.musica;
    if (c.musica) {
        sonarMusica();
    } else if (auto& s = modulo().sonidos) {
        Global::pararSonido(s->musica);
    }
    GuardarConfiguracion();
    return true;
}

}  // namespace Menu
