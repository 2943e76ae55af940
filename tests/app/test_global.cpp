// Shared state and helpers: phases, the two records of the run, language, date, levels, texts.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/Textos.h"
#include "engine/testing.h"

namespace {

using engine::testing::Harness;

// Global keeps its phase and its two records in static state that outlives a single test, so the
// fixture resets it both before and after each one. A value set by one test can then neither help
// nor break the next. The Harness member provides the simulated device: tests write its language,
// date or display state and then ask Global for the derived value. It is built before SetUp and
// destroyed after TearDown, so both resets run while it exists.
class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override { Global::reiniciar(); }
    void TearDown() override { Global::reiniciar(); }
    Harness h;
};

TEST_F(GlobalTest, PhaseNames) {
    // No phase at all still has a name, unlike a number outside the table, which gives an empty
    // optional further down.
    EXPECT_EQ(Global::phaseName(std::nullopt), "En blanco");
    const std::vector<std::pair<int, const char*>> nombres = {
        {1, "Abriendo BD"},       {2, "Cargando menu"},    {3, "Reproduciendo video"},
        {4, "Menu principal"},    {5, "Nuevo juego"},      {6, "Campanya"},
        {7, "Escaramuza"},        {8, "Opciones"},         {9, "Extras"},
        {10, "Academia"},         {11, "Creditos"},        {12, "Crear partida"},
        {13, "Mapa Campanya"},    {14, "Confirmar Borrar"}, {15, "Seleccionar Nivel"},
        {16, "Confirmar Salir"},  {17, "Jugando"},         {18, "Pause"},
        {19, "Menu Ingame"},      {20, "Fin Juego"}};
    for (auto [fase, nombre] : nombres) EXPECT_EQ(Global::phaseName(fase), nombre) << fase;
    // The values 0 and 21 are the direct neighbours of the valid range 1 to 20, so a bound that is
    // off by one fails here.
    for (int fuera : {0, 21, 22, -1}) EXPECT_FALSE(Global::phaseName(fuera).has_value()) << fuera;
}

TEST_F(GlobalTest, PhaseIsNoneUntilSet) {
    EXPECT_FALSE(Global::getPhase().has_value());
    Global::setPhase(13);
    EXPECT_EQ(Global::getPhase(), 13);
}

TEST_F(GlobalTest, LanguageFromDevice) {
    // Two lowercase letters at the front decide: "fr_FR.UTF-8" gives "fr". The match is
    // case-sensitive, so "ES" falls back to "en", as do unsupported languages and strings too
    // short to hold a code, such as "e" and "".
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"pt_BR", "pt"}, {"pt", "pt"},   {"es-ES", "es"}, {"fr_FR.UTF-8", "fr"}, {"it", "it"},
        {"en_US", "en"}, {"de_DE", "en"}, {"ES", "en"},   {"Fr", "en"},          {"e", "en"},
        {"", "en"}};
    for (const auto& [dispositivo, esperado] : casos) {
        h.device().lang = dispositivo;
        EXPECT_EQ(Global::getIdioma(), esperado) << '"' << dispositivo << '"';
    }
}

TEST_F(GlobalTest, ShortDateHasNoLeadingZeros) {
    const std::vector<std::pair<engine::Date, std::string>> casos = {
        {{2026, 12, 31}, "2026/12/31"}, {{2027, 1, 1}, "2027/1/1"}, {{2026, 3, 5}, "2026/3/5"}};
    for (const auto& [fecha, esperado] : casos) {
        h.device().date = fecha;
        EXPECT_EQ(Global::getFecha("corta"), esperado);
    }
}

TEST_F(GlobalTest, LevelNumbers) {
    const char* niveles[] = {"playa", "marisma", "pantano", "paso",  "mina", "ruinas",
                             "ciudad", "muro",   "fuerte",  "isla", "arbol", "templo"};
    // Level numbers start at 1 while the array starts at 0, hence n - 1: "playa" is 1 and "templo"
    // is 12.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Global::getNumNivel(niveles[n - 1]), n) << niveles[n - 1];
    // "Playa" and "templo " show that the match is exact: neither case nor a trailing space is
    // forgiven.
    for (const char* otro : {"bosque", "", "Playa", "templo "})
        EXPECT_FALSE(Global::getNumNivel(otro).has_value()) << otro;
}

TEST_F(GlobalTest, DelayIsTheEventTimeOrZero) {
    EXPECT_EQ(Global::getDelay(engine::TimerEvent{}), 0);
    engine::TimerEvent e;
    e.time = 233.5;
    EXPECT_EQ(Global::getDelay(e), 233.5);
}

TEST_F(GlobalTest, RecordsAreHeldNotCopied) {
    Configuracion leida;
    leida.idioma = "it";
    leida.numoleadas = 7;
    Global::setConfig(leida);
    EXPECT_TRUE(Global::hayConfig());
    // The reference is kept on purpose: comparing its address with later results proves that
    // getConfig hands out the one held record, so a change made through it needs no second
    // setConfig.
    Configuracion& c = Global::getConfig();
    EXPECT_EQ(c.numoleadas, 7);
    c.sonido = false;
    EXPECT_EQ(&Global::getConfig(), &c);
    EXPECT_FALSE(Global::getConfig().sonido);
    // Here source and target are the same object, so setConfig must cope with self-assignment
    // without losing sonido = false or moving the record.
    Global::setConfig(Global::getConfig());   // publishing the held record again keeps it
    EXPECT_EQ(&Global::getConfig(), &c);
    EXPECT_FALSE(Global::getConfig().sonido);

    Global::setSaved(Datos::partidasIniciales());
    // Each line asks for the record afresh, so the values read below survive only if slot returns
    // a reference into the held record.
    Global::getSaved().slot(2).colmillos = 40;
    Global::getSaved().slot(2).niveles["isla"] = 12;
    EXPECT_EQ(Global::getSaved().slot(2).colmillos, 40);
    EXPECT_EQ(Global::getSaved().slot(2).colmillosNivel("isla"), 12);
    EXPECT_TRUE(Global::getSaved().slot(4).creada);
}

TEST_F(GlobalTest, NewTextTopLeftInTheSettingsLanguage) {
    Global::setConfig(Datos::configuracionInicial("es"));
    auto t = Global::newText(6);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text(), getTexto(6, "es"));
    EXPECT_EQ(t->font(), "UnZialish");
    EXPECT_EQ(t->fontSize(), 32);
    // The bounds are checked rather than the position fields, because they show that the
    // coordinates name the top left corner of the drawn text: 0, 0 by default and 40, 70 below.
    auto b = t->contentBounds();
    EXPECT_NEAR(b.xMin, 0, 1e-9);
    EXPECT_NEAR(b.yMin, 0, 1e-9);

    // A language change in the held record applies to every later text without publishing.
    Global::getConfig().idioma = "fr";
    auto u = Global::newText(2, 40, 70, 20, "Otra");
    EXPECT_EQ(u->text(), getTexto(2, "fr"));
    EXPECT_EQ(u->font(), "Otra");
    EXPECT_EQ(u->fontSize(), 20);
    b = u->contentBounds();
    EXPECT_NEAR(b.xMin, 40, 1e-9);
    EXPECT_NEAR(b.yMin, 70, 1e-9);
}

TEST_F(GlobalTest, ClearingHelpersRemoveWhatTheyHold) {
    std::vector<engine::ObjectPtr> lista = {engine::display::newRect(0, 0, 5, 5), nullptr,
                                            engine::display::newCircle(3, 3, 2)};
    // These copies keep both objects reachable after the list is emptied, so removed() can still
    // be asked. The null between them must be skipped.
    auto a = lista[0], b = lista[2];
    Global::borrarObjetos(lista);
    EXPECT_TRUE(lista.empty());
    EXPECT_TRUE(a->removed());
    EXPECT_TRUE(b->removed());
    std::vector<engine::ObjectPtr> vacia;
    Global::borrarObjetos(vacia);
    EXPECT_TRUE(vacia.empty());

    auto sombra = engine::display::newRect(0, 0, 900, 600);
    auto marco = engine::display::newGroup();
    auto texto = engine::display::newText("x", 0, 0, "UnZialish", 10);
    // The text hangs from the group and not directly from the stage, so removing the group has to
    // take it along.
    marco->insert(texto);
    std::map<std::string, engine::ObjectPtr> ventana = {{"sombra", sombra}, {"marco", marco}, {"nada", nullptr}};
    Global::borrarGrupo(ventana);
    EXPECT_TRUE(sombra->removed());
    EXPECT_TRUE(marco->removed());
    EXPECT_EQ(ventana.size(), 3u);   // entries kept: the caller drops the record
    // Zero children also covers the rectangle and the circle from the first half of the test.
    EXPECT_EQ(engine::display::stage().numChildren(), 0);

    auto boton = engine::display::newRect(1, 1, 2, 2);
    Global::borrarGrupo({boton, nullptr});
    EXPECT_TRUE(boton->removed());
}

}  // namespace
