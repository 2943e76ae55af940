// The gargoyle frame: blown up to twice the screen while the main menu is in front, it closes
// onto one of its three panels when a main button is tapped and opens again on any other tap.
#include "app/Textos.h"
#include "menu/Estado.h"
#include "menu/Menu.h"

namespace Menu {

namespace {

using engine::ObjectPtr;

// Builds the frame with its three panels and moves it between its open and closed states.
// CrearBorde() puts the panels, all invisible, into one group with the gargoyles. Gargolizar()
// picks a panel and raises gargolizando; Gargolizacion() then changes the scales step by step,
// taking its direction from gargolizado, until FinGargolizar() or FinDesgargolizar() flips the
// flags and switches on the matching buttons. Desgargolizar() starts the way back. The state lives
// in modulo().menu, which may be null, so the functions that use it test it first.
ObjectPtr imagenCentrada(const std::string& archivo, double x, double y, const ObjectPtr& grupo) {
    ObjectPtr img = engine::display::newImage(MENU + archivo);
    img->x = x;
    img->y = y;
    img->name = "borde_" + archivo;
    grupo->insert(img);
    return img;
}

// Left and top go to newImage() itself, so this places a picture by its corner, where
// imagenCentrada() sets its centre.
ObjectPtr imagenArriba(const std::string& archivo, double left, double top, const ObjectPtr& grupo) {
    ObjectPtr img = engine::display::newImage(MENU + archivo, left, top);
    img->name = "borde_" + archivo;
    grupo->insert(img);
    return img;
}

// "Sound" and "Music": small, stretched to 1.8 times their height, black, by their top-left.
ObjectPtr etiqueta(int id, double left, double top, const ObjectPtr& grupo) {
    ObjectPtr t = newText(id, 0, 0, 19);
    t->textColor = {0, 0, 0, 255};
    t->yScale = 1.8;
    // Fitted before it is placed, because a smaller font or a cut text changes the width and
    // height used below.
    encajarAncho(t, kAnchoEtiquetaOpcion, 12);
    t->x = left + t->width() / 2;
    // height() leaves out the stretch: a text 20 high is drawn 36 high, so its centre belongs 18
    // below top.
    t->y = top + t->height() * t->yScale / 2;
    grupo->insert(t);
    return t;
}

struct PosCartel {
    const char* cartel;
    std::array<engine::Point, 5> pos;   // by language, in the order "es", "en", "fr", "pt", "it"
};
const PosCartel kCarteles[] = {
    {"campanya", {{{164, 255}, {169, 253}, {168, 253}, {165, 254}, {167, 255}}}},
    {"escaramuza", {{{720, 254}, {721, 254}, {721, 254}, {721, 254}, {722, 256}}}},
    {"academia", {{{164, 229}, {169, 228}, {164, 228}, {164, 229}, {164, 228}}}},
    {"creditos", {{{741, 228}, {741, 228}, {741, 228}, {740, 228}, {741, 228}}}},
};
// An index found here is used directly on PosCartel::pos, so both must keep the same order.
constexpr std::array<std::string_view, 5> kOrdenCarteles = {"es", "en", "fr", "pt", "it"};

// The panel goes inside the frame's content, so it scales with it. It starts invisible and
// Gargolizacion() fades it in.
void ponerPanel(const ObjectPtr& grupo, const ObjectPtr& contenido, const char* nombre) {
    grupo->alpha = 0;
    grupo->name = nombre;
    contenido->insert(grupo);
}

}  // namespace

// A language outside the list falls back to English for both file and position: "de" gives index
// -1, so "campanya" loads campanya_en.png and goes to 169, 253. A sign missing from kCarteles
// keeps the position newImage() gave it. The caller inserts the result into a group.
ObjectPtr CrearCartel(const std::string& cartel) {
    std::string idioma = configuracion().idioma;
    int k = Ids::indiceEn(kOrdenCarteles, idioma);
    if (k < 0) {
        idioma = "en";
        k = 1;
    }
    ObjectPtr img = engine::display::newImage(MENU + "idiomas/" + cartel + "_" + idioma + ".png");
    img->name = "cartel_" + cartel;
    for (const PosCartel& p : kCarteles) {
        if (cartel != p.cartel) continue;
        img->x = p.pos[static_cast<std::size_t>(k)].x;
        img->y = p.pos[static_cast<std::size_t>(k)].y;
    }
    return img;
}

// Can be called again after each language change, since the old line is removed first. If no code
// matches the configured language, no line is left.
void subrayarIdioma(BordeMenu& b) {
    PanelOpciones& o = b.opciones;
    if (o.idmSelec) o.idmSelec->removeSelf();
    o.idmSelec.reset();
    const std::string& idioma = configuracion().idioma;
    for (std::size_t k = 0; k < o.codigos.size(); ++k) {
        if (o.codigos[k] != idioma || !o.idiomas[k].obj) continue;
        const ObjectPtr& img = o.idiomas[k].obj;
        // The pictures are placed by their centres, so the edges are half a width away. At x 174
        // and width 100 the line runs from 124 to 224; the Portuguese inset makes that 134 to 214.
        double x1 = img->x - img->width() / 2, x2 = img->x + img->width() / 2, y = img->y + img->height() / 2;
        // The French and Portuguese pictures have their words set in from the edges.
        if (idioma == "fr") x1 += 25;
        if (idioma == "pt") {
            y -= 10;
            x1 += 10;
            x2 -= 10;
        }
        o.idmSelec = engine::display::newLine(x1, y, x2, y);
        o.idmSelec->strokeWidth = 3;
        o.idmSelec->strokeColor = {52, 30, 6, 255};
        o.idmSelec->name = "opciones_subrayado";
        o.grupo->insert(o.idmSelec);
    }
}

std::unique_ptr<BordeMenu> CrearBorde() {
    auto b = std::make_unique<BordeMenu>();
    b->grupo = engine::display::newGroup();
    b->grupo->name = "borde";
    b->contenido = engine::display::newGroup();
    b->grupo->insert(b->contenido);
    // Inserted before the panels, so they are drawn over it.
    b->gargolas = imagenArriba("gargolas.png", 0, 0, b->contenido);

    PanelJuego& j = b->juego;
    j.grupo = engine::display::newGroup();
    ponerPanel(j.grupo, b->contenido, "panel_juego");
    j.campanya = {imagenCentrada("campanya.png", 164, 367, j.grupo), MostrarCampanya};
    j.escaramuza = {imagenCentrada("escaramuza.png", 727, 367, j.grupo), MostrarEscaramuza};
    j.camp_titulo = CrearCartel("campanya");
    j.grupo->insert(j.camp_titulo);
    j.esca_titulo = CrearCartel("escaramuza");
    j.grupo->insert(j.esca_titulo);

    PanelOpciones& o = b->opciones;
    o.grupo = engine::display::newGroup();
    ponerPanel(o.grupo, b->contenido, "panel_opciones");
    o.fondo = imagenArriba("banderas.png", 0, 0, o.grupo);
    o.sonido = {imagenArriba("cuadro.png", 750, 302, o.grupo), CambiarSonido};
    o.sonido_marca = imagenArriba("x.png", 756, 298, o.grupo);
    o.sonido_marca->alpha = configuracion().sonido ? 1 : 0;
    o.sonido_marca->name = "opciones_sonido_marca";
    o.sonido_texto = etiqueta(4, 660, 308, o.grupo);
    o.musica = {imagenArriba("cuadro.png", 750, 412, o.grupo), CambiarMusica};
    o.musica_marca = imagenArriba("x.png", 756, 408, o.grupo);
    o.musica_marca->alpha = configuracion().musica ? 1 : 0;
    o.musica_marca->name = "opciones_musica_marca";
    o.musica_texto = etiqueta(5, 660, 418, o.grupo);
    struct Bandera {
        const char* archivo;
        double x, y;
        bool (*accion)();
    };
    // The order must match o.codigos: the same index pairs a picture with its code in the loop
    // below and in subrayarIdioma().
    const Bandera banderas[5] = {{"idiomas/ingles.png", 174, 281, CambiarIngles},
                                 {"idiomas/espanyol.png", 173, 330, CambiarEspanyol},
                                 {"idiomas/frances.png", 162, 385, CambiarFrances},
                                 {"idiomas/portugues.png", 174, 442, CambiarPortugues},
                                 {"idiomas/italiano.png", 173, 494, CambiarItaliano}};
    for (std::size_t k = 0; k < 5; ++k) {
        o.idiomas[k] = {imagenCentrada(banderas[k].archivo, banderas[k].x, banderas[k].y, o.grupo), banderas[k].accion};
        o.idiomas[k].obj->name = "opciones_idioma_" + o.codigos[k];
    }
    // Needs the five pictures in place, because it measures the one for the current language.
    subrayarIdioma(*b);
    b->textos = {{o.sonido_texto, 4}, {o.musica_texto, 5}};

    PanelExtras& x = b->extras;
    x.grupo = engine::display::newGroup();
    ponerPanel(x.grupo, b->contenido, "panel_extras");
    x.academia = {imagenCentrada("academia.png", 163, 354, x.grupo), MostrarAcademia};
    x.creditos = {imagenCentrada("creditos.png", 738, 354, x.grupo), MostrarCreditos};
    x.acad_titulo = CrearCartel("academia");
    x.grupo->insert(x.acad_titulo);
    x.cred_titulo = CrearCartel("creditos");
    x.grupo->insert(x.cred_titulo);

    // Open: twice the screen's scale about the screen centre, so only its open middle shows.
    b->contenido->x = -450;
    // With x at -450, this puts content point (450, 300) on the group's origin. The group stands
    // at the screen centre, so scaling it leaves that point still.
    b->contenido->y = -300;
    b->grupo->x = config::ancho() / 2;
    b->grupo->y = config::alto() / 2;
    b->grupo->xScale = 2 * config::escalaX();
    b->grupo->yScale = 2 * config::escalaY();
    return b;
}

// Moves nothing itself: it selects the panel and raises the flag, and the scales change in
// Gargolizacion(). A name other than "juego" or "opciones" selects the extras.
void Gargolizar(const std::string& panel) {
    auto& m = modulo().menu;
    if (!m || !m->borde) return;
    DesactivarBotones();
    // A pending switch-on of the main buttons would make them answer while the frame closes.
    if (m->activacion) engine::timer::cancel(m->activacion);
    m->activacion = 0;
    // A fade still running on the interface would compete with the alpha that Gargolizacion()
    // writes at each step.
    if (m->interfaz) engine::transition::cancelAllOf(m->interfaz->grupo.get());
    BordeMenu& b = *m->borde;
    b.grupoActual = panel == "juego" ? b.juego.grupo : panel == "opciones" ? b.opciones.grupo : b.extras.grupo;
    b.sequencia = panel;
    m->gargolizando = true;
}

// Closes while gargolizado is false and opens while it is true. It does not test gargolizando
// itself.
void Gargolizacion(double dt) {
    auto& m = modulo().menu;
    if (!m || !m->borde) return;
    EstadoMenu& e = *m;
    engine::DisplayObject& F = *e.borde->grupo;
    engine::DisplayObject& G = *e.grupo;
    const double sx = config::escalaX(), sy = config::escalaY();
    // The frame's scale travels from 2 to 1 at 0.0006 per unit of dt, about 1667 units in all;
    // with dt 16 that is some 104 steps. The menu group changes at a fortieth of that rate, so by
    // about 0.025 over the whole way.
    const double s = 0.0006 * dt, b = 0.000015 * dt;
    auto alphas = [&] {
        // The two alphas add up to 1. At frame scale 2 the interface shows alone, at 1.5 both
        // stand at 0.5, and near 1 the panel has taken over.
        if (e.borde->grupoActual) e.borde->grupoActual->alpha = 2 - F.xScale / sx;
        if (e.interfaz) e.interfaz->grupo->alpha = F.xScale / sx - 1;
    };
    if (!e.gargolizado) {
        // Steps only while more than one step remains, so a long dt cannot carry the scale past 1;
        // the else branch then sets it exactly.
        if (F.xScale > sx * (1 + s) && F.yScale > sy * (1 + s)) {
            F.xScale -= s * sx;
            F.yScale -= s * sy;
            G.xScale -= b * sx;
            G.yScale -= b * sy;
            alphas();
        } else {
            F.xScale = sx;
            F.yScale = sy;
            FinGargolizar();
        }
    } else {
        if (F.xScale < sx * (2 - s) && F.yScale < sy * (2 - s)) {
            F.xScale += s * sx;
            F.yScale += s * sy;
            G.xScale += b * sx;
            G.yScale += b * sy;
            alphas();
        } else {
            F.xScale = 2 * sx;
            F.yScale = 2 * sy;
            // Set exactly rather than stepped, which clears any drift that unequal dt values left
            // between closing and opening.
            G.xScale = sx;
            G.yScale = sy;
            FinDesgargolizar();
        }
    }
}

void FinGargolizar() {
    auto& m = modulo().menu;
    if (!m) return;
    m->gargolizado = true;
    m->gargolizando = false;
    // The cracks go at the first closing. The pointer is then null, so later closings skip this.
    if (m->interfaz && m->interfaz->grietas) {
        m->interfaz->grietas->removeSelf();
        m->interfaz->grietas.reset();
    }
    if (m->borde) ActivarBotones(m->borde->sequencia);
}

// Refuses while another screen lies over the panel, while the frame is not fully closed, or during
// loading. gargolizado stays true until the end, which is what sends Gargolizacion() into its
// opening branch.
bool Desgargolizar() {
    auto& m = modulo().menu;
    if (!m || !m->borde || !m->adicional.empty() || !m->gargolizado || bajoCarga()) return false;
    SelectPhase();
    DesactivarBotones(m->borde->sequencia);
    m->gargolizando = true;
    return true;
}

void FinDesgargolizar() {
    auto& m = modulo().menu;
    if (!m) return;
    m->gargolizado = false;
    m->gargolizando = false;
    ActivarBotones();
}

void BorrarBorde() {
    auto& m = modulo().menu;
    if (!m || !m->borde) return;
    // Any of the three panels may have live buttons, so all are switched off while their objects
    // still exist.
    for (const char* g : {"juego", "opciones", "extras"}) DesactivarBotones(g);
    m->borde->grupo->removeSelf();
    m->borde.reset();
}

void setAdicional(const std::string& pantalla) {
    if (auto& m = modulo().menu) m->adicional = pantalla;
}

// An empty string means that no screen lies over the panel, and also that there is no menu at all.
std::string adicional() {
    auto& m = modulo().menu;
    return m ? m->adicional : std::string();
}

}  // namespace Menu
