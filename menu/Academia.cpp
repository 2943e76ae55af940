// The academy (an illustrated guide) and the credits over the extras panel: one tall page each,
// scrolled by a finger, with a back control that shows once the page's end is reached.
#include "app/Carpetas.h"
#include "app/config.h"
#include "engine/device.h"
#include "engine/timer.h"
#include "menu/Creditos.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

namespace {

// Lays out one tall page of texts and pictures for either the guide or the credits and lets a
// finger on the black backdrop drag it between two limits. abrir() creates the shared record held
// by pagina(), has one of the two page builders fill it, then measures the result to set the
// limits, and hooks up the listeners. Backdrop touches go to desplazar(), which moves the page and
// fades in the back control at the lower limit; a tap on that control goes to cerrar(). While the
// record exists, abrir() refuses to open another page.
struct Pagina {
    bool academia = true;
    engine::ObjectPtr fondo, pagina, back, logo;
    double inicio = 0;                   // the page's offset when the current touch began
    engine::ListenerId fundidoBack = 0;
    double limiteArriba = 0, limiteAbajo = 0;
};

std::unique_ptr<Pagina>& pagina() {
    static std::unique_ptr<Pagina> p;
    return p;
}

// Lays items down the page, each a fixed distance below the centre of the one before.
struct Columna {
    engine::ObjectPtr grupo;
    // Centre of the item placed last, in page units. Builders set it by hand after the title,
    // which does not go through poner().
    double ancla = 0;
    double fondo = 0;   // the bottom of the item placed last

    // The next distance counts from where the text really stands, because poner() reads the centre
    // back from the finished object.
    engine::ObjectPtr texto(int id, double dy, double izquierda, double size = 22) {
        auto t = newText(id, izquierda, ancla + dy, size);
        t->textColor = kPergamino;
        grupo->insert(t);
        return poner(t);
    }
    // A picture centred dy below the item before; when the next text starts `siguiente` below
    // it, the picture is drawn smaller if it would cover either text.
    engine::ObjectPtr imagen(const std::string& ruta, double dy, double x, double siguiente = 0) {
        auto o = imagenEn(grupo, ruta, x, ancla + dy);
        // Half the height the picture may take: the gap from the bottom of the item before to this
        // centre, less the clearance. With the previous centre at 1000, its bottom at 1020 and dy
        // 330, that is 330 - 20 - 12 = 298, so a picture over 596 high is shrunk.
        double mitad = dy - (fondo - ancla) - kHolgura;
        if (siguiente > 0) mitad = std::min(mitad, siguiente - kHolgura);
        // Pictures are shrunk but not enlarged. The tests on height and mitad keep out a division
        // by zero and a negative scale.
        if (o->height() > 0 && mitad > 0 && 2 * mitad < o->height()) o->xScale = o->yScale = 2 * mitad / o->height();
        return poner(o);
    }
    engine::ObjectPtr textoCentrado(const std::string& t, double dy, double x, double size) {
        auto o = textoEn(grupo, t, x, ancla + dy, size, kPergamino);
        return poner(o);
    }

private:
    static constexpr double kHolgura = 12;
    engine::ObjectPtr poner(const engine::ObjectPtr& o) {
        ancla = o->y;   // its centre
        // height() does not include the scale, so a shrunk picture's bottom needs the yScale
        // factor; the next picture's room is measured from here.
        fondo = o->y + o->height() * o->yScale / 2;
        return o;
    }
};

void abrirWeb(engine::TapEvent&) {
    sonar(&SonidosMenu::tap);
    engine::device::openURL(std::string(Creditos::kWeb));
}

// Both page builders must store this group in p.logo, because abrir() attaches the web tap
// listener to it without a null check.
engine::ObjectPtr grupoLogo() {
    auto g = engine::display::newGroup();
    g->name = "logo";
    return g;
}

void paginaAcademia(Pagina& p) {
    Columna c{p.pagina, 0};
    auto titulo = engine::display::newImageRect(MENU + "titulo.png", 361, 123);
    titulo->x = 420;
    // Half of the title's 123 height, which puts its top edge at page y 0. The same number then
    // seeds ancla for the first text.
    titulo->y = 61.5;
    p.pagina->insert(titulo);
    c.ancla = 61.5;
    auto pic = [&](int n, double dy, double siguiente = 0) {
        c.imagen("tutorial/" + std::to_string(n) + ".jpg", dy, 450, siguiente);
    };
    c.texto(43, 100, 120);
    pic(1, 330);
    c.texto(44, 250, 120);
    pic(2, 330);
    c.texto(45, 250, 120);
    c.texto(46, 50, 120);
    c.texto(47, 80, 120);
    pic(3, 680);
    // The 250 repeats the dy of text 48 just below, so the two must change together. It limits
    // half the picture to 238, or 476 in full height.
    pic(4, 800, 250);
    c.texto(48, 250, 120);
    // towers: the heading over a faint tower-upgrade button
    const double base48 = c.ancla;
    // imagenEn() leaves ancla alone, so the heading's 190 still counts from text 48 and lands over
    // this button, whose centre is 210 below it. Inserting the button first keeps it behind the
    // heading.
    auto botonT = imagenEn(p.pagina, "campanya/botontorresup.png", 450, base48 + 210);
    botonT->alpha = 0.5;
    c.texto(49, 190, 350, 36);
    c.texto(50, 90, 120);
    pic(5, 180);
    c.texto(51, 170, 120);
    c.texto(52, 60, 120);
    pic(6, 570);
    c.texto(53, 520, 120);
    pic(7, 310);
    c.texto(54, 220, 120);
    c.texto(55, 30, 120);
    c.texto(56, 50, 120);
    pic(8, 250);
    c.texto(57, 220, 120);
    // property rows: each icon beside its line, both placed from the text before them
    const std::pair<const char*, int> filas[] = {{"tierra", 58}, {"aire", 59}, {"danyo", 60},
                                                 {"cadencia", 61}, {"radio", 62}, {"area", 63},
                                                 {"fuego", 64}, {"congelar", 65}, {"veneno", 66}};
    for (auto [icono, id] : filas) {
        auto ic = engine::display::newImage(INTERFAZ + icono + ".png");
        ic->x = 120;
        // Must be read before c.texto() below, which moves ancla on to the new line.
        ic->y = c.ancla + 50;
        p.pagina->insert(ic);
        c.texto(id, 40, 160, 20);
    }
    // spells: the heading over a faint spell-book button
    auto botonM = imagenEn(p.pagina, "campanya/botonlibromagia.png", 450, c.ancla + 210);
    botonM->alpha = 0.5;
    c.texto(67, 190, 300, 36);
    c.texto(68, 90, 120);
    pic(9, 140, 140);
    c.texto(69, 140, 120);
    pic(10, 320);
    c.texto(70, 250, 120);
    pic(11, 340);
    c.texto(71, 250, 120);
    pic(12, 250);
    c.texto(72, 240, 120);
    // the maker's logo, address and a closing line
    auto logo = grupoLogo();
    logo->x = 440;
    logo->y = c.ancla + 220;
    imagenEn(logo, "logo.png", 0, 0);
    textoEn(logo, std::string(Creditos::host(Creditos::kWeb)), 0, 50, 22, kPergamino);
    auto cierre = newText(73, 0, 0, 16);
    cierre->textColor = kPergamino;
    cierre->x = 0;
    cierre->y = 80;
    logo->insert(cierre);
    p.pagina->insert(logo);
    p.logo = logo;
}

void paginaCreditos(Pagina& p) {
    Columna c{p.pagina, 0};
    auto titulo = engine::display::newImageRect(MENU + "titulo.png", 361, 123);
    titulo->x = -100;
    titulo->y = 70;
    p.pagina->insert(titulo);
    c.ancla = 70;
    // Moves ancla but not fondo, which matters only to imagen(), and this page places no picture
    // that way.
    auto rol = [&](int id, double dy) {
        auto t = newText(id, 0, 0, 32);
        t->textColor = kPergamino;
        t->x = -80;
        t->y = c.ancla + dy;
        p.pagina->insert(t);
        c.ancla = t->y;
    };
    // The first name stands 50 below its heading and the rest 40 apart, so four names lie 50, 90,
    // 130 and 170 below it. Longer lists lengthen the page, and abrir() measures that afterwards.
    auto nombres = [&](const auto& lista) {
        bool primero = true;
        for (std::string_view n : lista) {
            c.textoCentrado(std::string(n), primero ? 50 : 40, -80, 22);
            primero = false;
        }
    };
    rol(38, 110);
    nombres(Creditos::kDiseno);
    rol(39, 80);
    nombres(Creditos::kGraficos);
    rol(40, 80);
    nombres(Creditos::kProgramacion);
    rol(41, 80);
    nombres(Creditos::kMusica);
    rol(42, 80);
    nombres(Creditos::kMediaDesign);
    c.textoCentrado(std::string(Creditos::kLibreriaSonidos), 150, -80, 32);
    nombres(Creditos::kContribuidores);
    auto logo = grupoLogo();
    auto img = engine::display::newImage(MENU + "logo.png");
    img->x = 150;
    img->y = img->height() / 2;   // top edge at 0
    logo->insert(img);
    auto web = engine::display::newText(std::string(Creditos::host(Creditos::kWeb)), 0, 75, Global::getFuente(), 22);
    web->textColor = kPergamino;
    logo->insert(web);
    // centred at x -80 in page units
    const engine::Bounds b = logo->localBounds();
    // The bounds cover picture and address together. If they ran from 0 to 300, the group would go
    // to -80 - 150 = -230, which brings its middle to -80.
    logo->x = -80 - (b.xMin + b.xMax) / 2;
    logo->y = c.ancla + 200 - (b.yMin + b.yMax) / 2;
    p.pagina->insert(logo);
    p.logo = logo;
}

// Each touch event first cancels the fade and hides the back control, then a page still at its
// lower limit starts the fade again. The control therefore becomes visible once the finger rests
// or lifts there.
void desplazar(engine::TouchEvent& e) {
    auto& p = pagina();
    if (!p) return;
    if (p->fundidoBack) engine::transition::cancel(p->fundidoBack);
    p->fundidoBack = 0;
    p->back->alpha = 0;
    if (e.phase == engine::TouchPhase::Began) {
        p->inicio = p->pagina->y;
        return;
    }
    // Measured from the start of the touch, not from the last event, so clamping does not build up
    // an error. From an offset of 20 at scale 1, a finger going from 500 to 300 gives 20 - 200 =
    // -180.
    double y = p->inicio + (e.y - e.yStart) * config::escalaY();
    if (y > p->limiteArriba) {
        y = p->limiteArriba;
    } else if (y <= p->limiteAbajo) {
        y = p->limiteAbajo;
        p->fundidoBack = fundir(p->back, 500, 0.5);
    }
    p->pagina->y = y;
}

bool cerrar() {
    auto& p = pagina();
    // A null page means closing is already under way. The alpha test ignores taps until the fade
    // has passed halfway to its final 0.5.
    if (!p || !p->pagina || !(p->back->alpha > 0.25)) return true;
    sonar(&SonidosMenu::back);
    SelectPhase();
    p->pagina->removeSelf();
    p->fondo->removeSelf();
    // Marks the record as closing. It stays in place until the timer fires, so abrir() is still
    // refused meanwhile.
    p->pagina.reset();
    if (p->fundidoBack) engine::transition::cancel(p->fundidoBack);
    engine::ObjectPtr back = p->back;
    // This runs inside the back control's own tap listener, so that object is removed a tick
    // later. The lambda keeps its own pointer and does not need the record for it.
    engine::timer::performWithDelay(1, [back](const engine::TimerEvent&) {
        back->removeSelf();
        pagina().reset();
        setAdicional("");
        ActivarBotones("extras");
    });
    return true;
}

bool abrir(bool academia) {
    if (bajoCarga() || !adicional().empty() || pagina()) return true;
    const double W = config::ancho(), H = config::alto(), sx = config::escalaX(), sy = config::escalaY();
    sonar(&SonidosMenu::escudos, 5);
    Global::setPhase(academia ? Global::kAcademia : Global::kCreditos);
    DesactivarBotones("extras");
    setAdicional(academia ? "academia" : "creditos");
    pagina() = std::make_unique<Pagina>();
    Pagina& p = *pagina();
    p.academia = academia;
    p.fondo = engine::display::newRect(0, 0, W, H);
    p.fondo->fillColor = {0, 0, 0, 255};
    p.fondo->name = academia ? "academia" : "creditos";
    p.pagina = engine::display::newGroup();
    p.pagina->name = "pagina";
    p.pagina->xScale = sx;
    p.pagina->yScale = sy;
    if (academia) paginaAcademia(p);
    else paginaCreditos(p);
    p.limiteArriba = 20 * sy;
    p.limiteAbajo = (academia ? -9800 : -1400) * sy;
    // A page shorter than its bound stops where its end meets the screen's bottom, so the
    // logo is on screen when the back control shows.
    const engine::Bounds b = p.pagina->localBounds();
    // The guide hangs from its origin, so its length runs from 0 to the lowest edge. The credits
    // hang from their top edge, so theirs is the full height of the bounds.
    const double alto = b.yMax - (academia ? 0 : b.yMin);
    // For a guide 5000 long, 580 - 5000 = -4420 is above -9800 and wins, so its end stops at 580
    // in design units. The fixed bound takes over from a length of 10380, or 1980 for the credits.
    p.limiteAbajo = std::max(p.limiteAbajo, (580 - alto) * sy);
    if (academia) {
        p.pagina->x = 0;
        p.pagina->y = 0;
    } else {
        // Set before x and y, so that those place the middle of the page's top edge.
        p.pagina->setReferencePoint(engine::RefPoint::TopCenter);
        p.pagina->x = W / 2;
        p.pagina->y = 20 * sy;
    }
    p.back = engine::display::newImage(MENU + "boton_back_base.jpg");
    p.back->xScale = sx;
    p.back->yScale = sy;
    p.back->x = 40 * sx;
    p.back->y = 560 * sy;
    p.back->alpha = 0;
    p.back->name = "pagina_back";
    // Claims the touch so that it does not reach the backdrop, where desplazar() would hide this
    // control and cerrar() would then refuse the tap.
    p.back->addTouchListener([](engine::TouchEvent&) { return true; });
    p.back->addTapListener([](engine::TapEvent&) { return cerrar(); });
    p.fondo->addTouchListener([](engine::TouchEvent& e) {
        desplazar(e);
        return true;
    });
    p.logo->addTapListener([](engine::TapEvent& e) {
        abrirWeb(e);
        return false;
    });
    return true;
}

}  // namespace

double limiteAbajoPagina() { return pagina() ? pagina()->limiteAbajo : 0; }

bool MostrarAcademia() { return abrir(true); }
bool MostrarCreditos() { return abrir(false); }

// Drops the record only; the display objects are not removed here.
void reiniciarPaginas() { pagina().reset(); }

}  // namespace Menu
