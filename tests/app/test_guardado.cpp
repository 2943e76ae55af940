// Save store: default rows, round trips, repairs, damaged files and the wave-start save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/Guardado.h"
#include "engine/testing.h"

namespace fs = std::filesystem;

namespace {

// A second connection to the store file, for what the game itself never does to it.
class Archivo {
public:
    // SQLite creates the file if it does not exist, so tests that inspect the store open this only
    // after the store has made it. A failure is recorded but does not stop the test.
    explicit Archivo(const std::string& ruta) {
        if (sqlite3_open(ruta.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << ruta;
    }
    // Closing rolls back a transaction that is still open and releases its locks. The tests that
    // hold the file still commit explicitly, so that the moment of release is clear.
    ~Archivo() { sqlite3_close(db_); }
    // Runs several statements separated by semicolons and stops at the first that fails. The error
    // text is allocated by SQLite, so it must be freed with sqlite3_free.
    void sql(const std::string& s) {
        char* err = nullptr;
        if (sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            ADD_FAILURE() << s << ": " << (err ? err : "?");
            sqlite3_free(err);
        }
    }
    // First column of the first row, as text ("<none>" without a row, "<null>" for NULL).
    std::string valor(const std::string& s) {
        sqlite3_stmt* st = nullptr;
        std::string v = "<none>";
        // When preparing fails, the statement stays null, so the early return has nothing to
        // finalize.
        if (sqlite3_prepare_v2(db_, s.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << s << ": " << sqlite3_errmsg(db_);
            return v;
        }
        if (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite converts numbers to text here, so an integer 4 arrives as "4". The pointer is
            // valid only until the statement is finalized, which is why the text is copied into v
            // first.
            auto t = sqlite3_column_text(st, 0);
            v = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        // An unfinished statement would keep its read lock on the file and make the later close
        // fail with a busy error.
        sqlite3_finalize(st);
        return v;
    }
    // The argument is pasted in after FROM, so it may carry a condition too, as in "sqlite_master
    // WHERE type = 'trigger'".
    long long cuenta(const std::string& tabla) { return std::stoll(valor("SELECT count(*) FROM " + tabla)); }

private:
    sqlite3* db_ = nullptr;
};

std::string leerBytes(const std::string& ruta) {
    // Binary mode keeps each byte as it is; the tests compare whole files and a newline conversion
    // would show up as a difference.
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void escribirBytes(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds the id from type and cell: torre("arco", 3, 4, 224, 288) gets the id "arco|3|4".
TorreGuardada torre(std::string tipo, int i, int j, double x, double y) {
    return {tipo + "|" + std::to_string(i) + "|" + std::to_string(j), tipo, i, j, x, y};
}

// Positions are compared exactly, without a tolerance: a value such as 320.25 must come back from
// the file as the same double.
bool operator==(const TorreGuardada& a, const TorreGuardada& b) {
    return a.id == b.id && a.tipo == b.tipo && a.i == b.i && a.j == b.j && a.x == b.x && a.y == b.y;
}

// Comparing field by field makes a failure name the field that differs, which one comparison of
// the whole record could not do.
void esperarPartidaIgual(const Partida& a, const Partida& b) {
    EXPECT_EQ(a.creada, b.creada);
    EXPECT_EQ(a.nombre, b.nombre);
    EXPECT_EQ(a.fecha, b.fecha);
    EXPECT_EQ(a.porcentaje, b.porcentaje);
    EXPECT_EQ(a.nivel, b.nivel);
    EXPECT_EQ(a.encurso, b.encurso);
    EXPECT_EQ(a.dificultad, b.dificultad);
    EXPECT_EQ(a.oro, b.oro);
    EXPECT_EQ(a.oleada, b.oleada);
    EXPECT_EQ(a.vidas, b.vidas);
    EXPECT_EQ(a.torres, b.torres);
    EXPECT_EQ(a.magias, b.magias);
    EXPECT_EQ(a.colmillos, b.colmillos);
    EXPECT_EQ(a.lastnivel, b.lastnivel);
    EXPECT_EQ(a.niveles, b.niveles);
    EXPECT_EQ(a.mejoras.torres, b.mejoras.torres);
    EXPECT_EQ(a.mejoras.magias, b.mejoras.magias);
}

// A slot in mid-battle whose values differ from the defaults, for example oro 1234 against 0 and
// torres "BMA" against "ACB", so a field lost on the way shows up. The old date lets a test see
// that a save stamps its own.
Partida partidaJugada() {
    Partida p = Datos::partidaInicial(2);
    p.creada = true;
    p.nombre = "Ana";
    p.fecha = "1999/1/1";
    p.porcentaje = 37;
    p.nivel = 7;
    p.encurso = true;
    p.dificultad = "dificil";
    p.oro = 1234;
    p.oleada = 9;
    p.vidas = 14;
    p.torres = "BMA";
    p.magias = "RTH";
    p.colmillos = 61;
    p.lastnivel = "ciudad";
    return p;
}

// Most tests look at the file the moment a write returns: the writes run in the test's thread.
class GuardadoTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    // The mode is chosen in the constructor, before a test can open the store, so that a write's
    // return value already tells whether it reached the file.
    GuardadoTest() { Guardado::UsarHilo(false); }
    std::string docs() { return h.device().documents; }
    std::string ruta() { return docs() + "/brimhold_data.db"; }
    void TearDown() override {
        // Close first, then switch the thread back on: the setting is global and EscritorTest
        // relies on finding the writer thread enabled.
        Guardado::Cerrar();
        Guardado::UsarHilo(true);
    }

    // Looks through all console lines since the harness was made or the lines were cleared. Tests
    // that loop over cases clear them when an earlier round's message could satisfy the check.
    bool consola(const std::string& trozo) const {
        for (const auto& l : h.console())
            if (l.find(trozo) != std::string::npos) return true;
        return false;
    }
    // A line that names every piece given.
    bool consolaCon(const std::vector<std::string>& trozos) const {
        for (const auto& l : h.console()) {
            // The pieces must all be on the same line, in any order; pieces spread over two lines
            // do not count.
            bool todos = true;
            for (const auto& t : trozos) todos = todos && l.find(t) != std::string::npos;
            if (todos) return true;
        }
        return false;
    }
    // Closing and opening again makes the next load depend on what is in the file, not on anything
    // the store may still hold.
    void reabrir() {
        Guardado::Cerrar();
        Guardado::AbrirBD();
    }
    // A store with some progress, closed again.
    void almacenConProgreso() {
        // Slot 2 ends up with the name "Ana", 5 fangs on "paso" and one tower at cell 3, 4. The
        // repair tests look for exactly these values afterwards, to tell kept progress from fresh
        // default rows.
        Guardado::AbrirBD();
        Guardado::GuardarPartida(partidaJugada(), 2);
        Guardado::GuardarColmillos(2, "paso", 5);
        Guardado::GuardarTorres(2, {torre("arco", 3, 4, 224, 288)});
        Guardado::Cerrar();
    }
    // After a damaged file: a working store in the same place with the first-run rows.
    void esperarAlmacenNuevoQueFunciona() {
        // A fatal assertion inside a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(Guardado::Abierta());
        EXPECT_FALSE(Guardado::EnMemoria());
        EXPECT_EQ(Guardado::Ruta(), ruta());
        Partidas ps = Guardado::CargarPartidas();
        EXPECT_FALSE(ps.slot(1).creada);
        EXPECT_TRUE(ps.slot(4).creada);
        Partida p = partidaJugada();
        // Saving and reopening proves that the replacement is a real file: a store in memory would
        // also return the name, but not after a close.
        Guardado::GuardarPartida(p, 1);
        reabrir();
        EXPECT_EQ(Guardado::CargarPartidas().slot(1).nombre, "Ana");
        Archivo a(ruta());
        // 48 rows are the 12 levels times the 4 slots.
        EXPECT_EQ(a.cuenta("niveles"), 48);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// A new store

TEST_F(GuardadoTest, NewStoreHoldsTheDefaultRows) {
    // The device language has to be set before the store is opened, since it is written into the
    // settings row when that row is first made.
    h.device().lang = "pt_BR";
    Guardado::AbrirBD();
    ASSERT_TRUE(fs::exists(ruta()));
    EXPECT_EQ(Guardado::Ruta(), ruta());
    EXPECT_TRUE(consola("created a new save store"));

    // From here the raw file is read through a second connection, so the checks do not depend on
    // the store's own loading code.
    Archivo a(ruta());
    EXPECT_EQ(a.cuenta("configuracion"), 1);
    EXPECT_EQ(a.cuenta("partidas"), 4);
    EXPECT_EQ(a.cuenta("niveles"), 48);
    EXPECT_EQ(a.cuenta("mejoras"), 4);
    EXPECT_EQ(a.cuenta("torres"), 0);
    // Storage classes as the file format describes them.
    EXPECT_EQ(a.valor("SELECT typeof(id) || typeof(sonido) || typeof(numoleadas) FROM configuracion"),
              "integertextinteger");
    EXPECT_EQ(a.valor("SELECT sonido || musica || supervivencia || idioma FROM configuracion"), "truetruefalsept");
    // Slot 4 is the one slot that starts out in use.
    EXPECT_EQ(a.valor("SELECT group_concat(creada) FROM partidas"), "false,false,false,true");
    // Seeded level by level, slots 1-4 within each level.
    EXPECT_EQ(a.valor("SELECT group_concat(nivel || slot) FROM (SELECT * FROM niveles ORDER BY rowid LIMIT 5)"),
              "playa1,playa2,playa3,playa4,marisma1");
    // Per slot this reads true, true, true for the three base towers, false for arco2, then 1, 1,
    // 1, 0 for the spell levels.
    EXPECT_EQ(a.valor("SELECT group_concat(arco || catapulta || ballesta || arco2 || heroe || meteoritos || mina || tiempo) FROM mejoras"),
              "truetruetruefalse1110,truetruetruefalse1110,truetruetruefalse1110,truetruetruefalse1110");

    Configuracion c = Guardado::CargarConfiguracion();
    EXPECT_EQ(c.idioma, "pt");
    EXPECT_TRUE(c.sonido);
    EXPECT_TRUE(c.musica);
    EXPECT_EQ(c.numoleadas, 50);
    EXPECT_FALSE(c.supervivencia);

    Partidas ps = Guardado::CargarPartidas();
    Partidas esperadas = Datos::partidasIniciales();
    for (int s = 1; s <= 4; ++s) {
        // The comparison helper reports only the field, so the trace adds the slot.
        SCOPED_TRACE(s);
        esperarPartidaIgual(ps.slot(s), esperadas.slot(s));
    }
    EXPECT_EQ(ps.slot(3).niveles.size(), 12u);
    EXPECT_EQ(ps.slot(3).mejoras.torres.size(), 24u);
    EXPECT_TRUE(ps.slot(1).mejoras.torre("ballesta"));
    EXPECT_FALSE(ps.slot(1).mejoras.torre("magia"));
    EXPECT_TRUE(Guardado::CargarTorres(1).empty());
}

TEST_F(GuardadoTest, SecondOpenKeepsWhatTheFirstWroteAndInsertsNothing) {
    Guardado::AbrirBD();
    Configuracion c = Guardado::CargarConfiguracion();
    c.idioma = "fr";
    c.musica = false;
    c.numoleadas = 73;
    Guardado::GuardarConfiguracion(c);
    Guardado::GuardarPartida(partidaJugada(), 2);
    Guardado::Cerrar();

    h.device().lang = "it_IT";   // the stored language wins over a changed device
    // Remembering how many console lines exist separates the second opening from the first. A
    // second opening of a sound store must be silent, so one more line fails the test.
    const std::size_t lineas = h.console().size();
    Guardado::AbrirBD();
    for (std::size_t k = lineas; k < h.console().size(); ++k) ADD_FAILURE() << "unexpected: " << h.console()[k];
    Configuracion d = Guardado::CargarConfiguracion();
    EXPECT_EQ(d.idioma, "fr");
    EXPECT_FALSE(d.musica);
    EXPECT_EQ(d.numoleadas, 73);
    EXPECT_EQ(Guardado::CargarPartidas().slot(2).nombre, "Ana");
    // Unchanged row counts show that opening again did not seed the default rows a second time.
    Archivo a(ruta());
    EXPECT_EQ(a.cuenta("configuracion"), 1);
    EXPECT_EQ(a.cuenta("partidas"), 4);
    EXPECT_EQ(a.cuenta("niveles"), 48);
    EXPECT_EQ(a.cuenta("mejoras"), 4);
}

TEST_F(GuardadoTest, DeviceLanguageGivesTheFirstRunLanguage) {
    struct Caso {
        const char* dispositivo;
        const char* idioma;
    };
    for (Caso c : {Caso{"es_ES.UTF-8", "es"}, Caso{"pt-BR", "pt"}, Caso{"it", "it"}, Caso{"de_DE", "en"},
                   Caso{"ES", "en"}, Caso{"", "en"}}) {
        SCOPED_TRACE(c.dispositivo);
        Guardado::Cerrar();
        // The file has to go before each case: a stored language wins over the device, so the
        // first case would otherwise decide all the others.
        fs::remove(ruta());
        h.device().lang = c.dispositivo;
        Guardado::AbrirBD();
        EXPECT_EQ(Guardado::CargarConfiguracion().idioma, c.idioma);
    }
}

// ---------------------------------------------------------------------------------------------
// Round trips

TEST_F(GuardadoTest, SettingsRoundTrip) {
    Guardado::AbrirBD();
    for (bool b : {false, true}) {
        // The two rounds give each switch both values and set sonido against musica and
        // supervivencia, so two columns swapped with each other would be noticed: false gives
        // "es", off, on, 100, on and true gives "it", on, off, 1, off.
        Configuracion c{b ? "it" : "es", b, !b, b ? 1 : 100, !b};
        Guardado::GuardarConfiguracion(c);
        reabrir();
        Configuracion d = Guardado::CargarConfiguracion();
        EXPECT_EQ(d.idioma, c.idioma);
        EXPECT_EQ(d.sonido, c.sonido);
        EXPECT_EQ(d.musica, c.musica);
        EXPECT_EQ(d.numoleadas, c.numoleadas);
        EXPECT_EQ(d.supervivencia, c.supervivencia);
    }
}

TEST_F(GuardadoTest, SlotRoundTripStoresTodaysDateAndLeavesTheRecordAlone) {
    h.device().date = {2031, 3, 5};
    Guardado::AbrirBD();
    // The record is const and its date is checked again after the save: today's date goes into the
    // row, not into the caller's copy.
    const Partida p = partidaJugada();
    Guardado::GuardarPartida(p, 2);
    EXPECT_EQ(p.fecha, "1999/1/1");
    reabrir();
    Partidas ps = Guardado::CargarPartidas();
    // The expected record differs from the saved one only in the date, which comes from the
    // simulated device: {2031, 3, 5} becomes "2031/3/5".
    Partida esperada = p;
    esperada.fecha = "2031/3/5";
    esperarPartidaIgual(ps.slot(2), esperada);
    // Other slots untouched.
    esperarPartidaIgual(ps.slot(1), Datos::partidaInicial(1));
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT typeof(oro) || typeof(encurso) || encurso FROM partidas WHERE slot = 2"),
              "integertexttrue");
}

TEST_F(GuardadoTest, DateHasNoLeadingZeros) {
    struct Caso {
        engine::Date d;
        const char* corta;
    };
    // The cases cross a year end and mix one-digit and two-digit parts, so padding of either the
    // month or the day would show.
    for (Caso c : {Caso{{2026, 12, 31}, "2026/12/31"}, Caso{{2027, 1, 1}, "2027/1/1"}, Caso{{2030, 10, 9}, "2030/10/9"}}) {
        h.device().date = c.d;
        EXPECT_EQ(Guardado::FechaCorta(), c.corta);
    }
}

TEST_F(GuardadoTest, PlayerNamesAreStoredCharacterForCharacter) {
    Guardado::AbrirBD();
    // The names hold quotes, whole SQL statements, an empty text, multi-byte characters and 5000
    // letters. The one with a zero byte needs its explicit length of 10, as a plain C string would
    // end after "nul". A store that pasted names into its SQL or cut them at the zero would fail.
    const std::vector<std::string> nombres = {
        "Robert'); DROP TABLE partidas;--",
        "\"; DELETE FROM niveles; --",
        "' OR '1'='1",
        "SELECT * FROM mejoras",
        "a;b;c",
        "",
        "Ñandú 日本 \xF0\x9F\x90\x89",
        std::string("nul\0inside", 10),
        std::string(5000, 'x'),
    };
    for (const auto& n : nombres) {
        // The trace is cut to 40 bytes so that the 5000-letter name does not flood the output.
        SCOPED_TRACE(n.substr(0, 40));
        Partida p = partidaJugada();
        p.nombre = n;
        Guardado::GuardarPartida(p, 3);
        reabrir();
        EXPECT_EQ(Guardado::CargarPartidas().slot(3).nombre, n);
    }
    // The loads could look right even if a name had run as SQL against another table, so the row
    // counts are checked too.
    Archivo a(ruta());
    EXPECT_EQ(a.cuenta("partidas"), 4);
    EXPECT_EQ(a.cuenta("niveles"), 48);
    EXPECT_EQ(a.cuenta("mejoras"), 4);
}

TEST_F(GuardadoTest, SlotNotInUseIsWrittenAsItsDefaultRow) {
    Guardado::AbrirBD();
    Guardado::GuardarPartida(partidaJugada(), 1);
    Partida borrada = partidaJugada();
    borrada.creada = false;   // everything else still holds the old values
    // With creada false the other fields of the record are ignored, and the row goes back to the
    // slot's defaults. A deleted game therefore leaves no gold or name behind for the next one.
    Guardado::GuardarPartida(borrada, 1);
    Partida esperada = Datos::partidaInicial(1);
    esperarPartidaIgual(Guardado::CargarPartidas().slot(1), esperada);
    // Slot 4 too: "not in use" wins over its first-run state.
    Guardado::GuardarPartida(borrada, 4);
    EXPECT_FALSE(Guardado::CargarPartidas().slot(4).creada);
}

TEST_F(GuardadoTest, FangsAndUnlocksRoundTrip) {
    Guardado::AbrirBD();
    // The same level gets different values in two slots, so a write that forgets the slot in its
    // condition would overwrite one with the other.
    Guardado::GuardarColmillos(1, "templo", 42);
    Guardado::GuardarColmillos(2, "templo", 7);
    EXPECT_TRUE(consolaCon({"42", "1", "templo"}));
    Guardado::DesbloquearTorre(1, "rayo3");
    Guardado::DesbloquearTorre(1, "magia");
    // A fresh row holds 0 for tiempo and 1 for heroe, so both writes change something.
    Guardado::SubirMagia(1, "tiempo", 3);
    Guardado::SubirMagia(1, "heroe", 4);
    reabrir();
    Partidas ps = Guardado::CargarPartidas();
    EXPECT_EQ(ps.slot(1).niveles.at("templo"), 42);
    EXPECT_EQ(ps.slot(2).niveles.at("templo"), 7);
    EXPECT_EQ(ps.slot(1).niveles.at("playa"), 0);
    EXPECT_TRUE(ps.slot(1).mejoras.torre("rayo3"));
    EXPECT_TRUE(ps.slot(1).mejoras.torre("magia"));
    EXPECT_FALSE(ps.slot(2).mejoras.torre("magia"));
    EXPECT_EQ(ps.slot(1).mejoras.magia("tiempo"), 3);
    EXPECT_EQ(ps.slot(1).mejoras.magia("heroe"), 4);

    // Clearing is limited to one slot: slot 1 returns to its defaults while slot 2 keeps its 7
    // fangs.
    Guardado::BorrarColmillos(1);
    Guardado::BorrarMejoras(1);
    ps = Guardado::CargarPartidas();
    EXPECT_EQ(ps.slot(1).niveles, Datos::nivelesIniciales());
    EXPECT_EQ(ps.slot(2).niveles.at("templo"), 7);
    EXPECT_EQ(ps.slot(1).mejoras.torres, Datos::mejorasIniciales().torres);
    EXPECT_EQ(ps.slot(1).mejoras.magias, Datos::mejorasIniciales().magias);
}

TEST_F(GuardadoTest, ClearingUnlocksLeavesTheBaseTypesAsTheyWere) {
    Guardado::AbrirBD();
    {
        Archivo a(ruta());
        // A base type is turned off and an unlockable one on, the reverse of a fresh row. Clearing
        // the unlocks must then touch hielo but leave arco false, which a plain reset to the
        // default row would not do.
        a.sql("UPDATE mejoras SET arco = 'false', hielo = 'true' WHERE slot = 3");
    }
    Guardado::BorrarMejoras(3);
    Mejoras m = Guardado::CargarPartidas().slot(3).mejoras;
    EXPECT_FALSE(m.torre("arco"));
    EXPECT_FALSE(m.torre("hielo"));
    EXPECT_TRUE(m.torre("catapulta"));
}

TEST_F(GuardadoTest, NamesOutsideTheFixedListsAreRefusedAndWriteNothing) {
    Guardado::AbrirBD();
    // Takes a picture of selected columns for all four slots. quote() keeps the types apart, so
    // NULL, the text 'true' and a number cannot be confused, and the row count at the end catches
    // added or deleted rows.
    auto volcado = [&] {
        Archivo a(ruta());
        std::string s;
        for (int slot = 1; slot <= 4; ++slot)
            for (const char* col : {"arco", "arco2", "magia", "rayo3", "heroe", "tiempo"})
                s += a.valor("SELECT quote(" + std::string(col) + ") FROM mejoras WHERE slot = " + std::to_string(slot)) + ",";
        return s + std::to_string(a.cuenta("mejoras"));
    };
    const std::string inicial = volcado();
    // Column names cannot be bound as SQL parameters, so the type must match a fixed list.
    // "tiempo" and "slot" are real columns of the table but not tower types, so being a column is
    // not enough.
    const std::vector<std::string> malos = {"arco\" = 'true', \"magia", "ARCO", "heroe1", "minamagica2",
                                            "slot", "", "arco; DROP TABLE mejoras", "tiempo"};
    for (const auto& tipo : malos) {
        SCOPED_TRACE(tipo);
        EXPECT_FALSE(Guardado::DesbloquearTorre(1, tipo));
    }
    // "arco" is refused here although DesbloquearTorre knows it as a tower: towers and spells have
    // separate lists.
    for (const auto& clave : {"heroeolvidado", "Mina", "slot", "arco", "tiempo = 4, heroe", ""}) {
        SCOPED_TRACE(clave);
        EXPECT_FALSE(Guardado::SubirMagia(1, clave, 2));
    }
    // Level 4 is accepted in the round-trip test, so 5 is the first value above the range and -1
    // lies just below zero.
    EXPECT_FALSE(Guardado::SubirMagia(1, "mina", 5));
    EXPECT_FALSE(Guardado::SubirMagia(1, "mina", -1));
    EXPECT_FALSE(Guardado::GuardarColmillos(1, "bosque", 3));
    EXPECT_FALSE(Guardado::GuardarColmillos(1, "playa' OR '1'='1", 3));
    // Returning false is not enough; the picture taken before the calls must be identical.
    EXPECT_EQ(volcado(), inicial);
    EXPECT_TRUE(consola("refused unknown tower type"));
    EXPECT_TRUE(consola("refused unknown spell key"));
    EXPECT_TRUE(consola("refused unknown level id"));
    EXPECT_EQ(Archivo(ruta()).valor("SELECT sum(colmillos) FROM niveles"), "0");
}

TEST_F(GuardadoTest, SlotNumbersOutsideOneToFourAreRefused) {
    Guardado::AbrirBD();
    // 0 and 5 sit directly outside the valid range; the other two lie further away.
    for (int slot : {0, 5, -1, 1000}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(Guardado::GuardarPartida(partidaJugada(), slot));
        EXPECT_FALSE(Guardado::GuardarTorres(slot, {torre("arco", 1, 1, 0, 0)}));
        EXPECT_FALSE(Guardado::GuardarColmillos(slot, "playa", 3));
        EXPECT_FALSE(Guardado::DesbloquearTorre(slot, "magia"));
        // A load has no failure result of its own: a bad slot simply gives an empty list.
        EXPECT_TRUE(Guardado::CargarTorres(slot).empty());
    }
    // The refused calls must not have added rows either: a slot 5 in partidas would make five rows
    // instead of four.
    Archivo a(ruta());
    EXPECT_EQ(a.cuenta("partidas"), 4);
    EXPECT_EQ(a.cuenta("torres"), 0);
    EXPECT_TRUE(consola("refused slot 5"));
}

// ---------------------------------------------------------------------------------------------
// Stored towers

TEST_F(GuardadoTest, TowersComeBackInInsertionOrderPerSlot) {
    Guardado::AbrirBD();
    // The types are not in alphabetical order and the positions include a fraction, a negative
    // value and a large one, so sorting or rounding on the way would be noticed.
    const std::vector<TorreGuardada> t1 = {torre("zarzas", 9, 2, 608.5, 160), torre("arco", 1, 1, 32, 32),
                                           torre("heroe3", 5, 5, 320, 320.25), torre("minamagica4", 2, 7, -1.5, 1e6)};
    Guardado::GuardarTorres(1, t1);
    Guardado::GuardarTorres(2, {torre("rayo", 3, 3, 1, 2)});
    // GuardarTorres appends and does not replace. A caller who wants a fresh list must clear first
    // or use GuardarOleada.
    Guardado::GuardarTorres(1, t1);   // without BorrarTorres: every tower twice
    reabrir();
    auto leidas = Guardado::CargarTorres(1);
    ASSERT_EQ(leidas.size(), 8u);
    // The eight rows are the four towers twice over, so row 5 must equal t1[5 % 4], which is
    // t1[1].
    for (std::size_t k = 0; k < 8; ++k) EXPECT_TRUE(leidas[k] == t1[k % 4]) << k;
    EXPECT_TRUE(Guardado::CargarTorres(3).empty());
    Guardado::BorrarTorres(1);
    EXPECT_TRUE(Guardado::CargarTorres(1).empty());
    EXPECT_EQ(Guardado::CargarTorres(2).size(), 1u);
    // Only the single tower of slot 2 is left, so the query reads that row. Its whole-number
    // position 1 is stored as an integer, and the loader has to accept that class as well as
    // fractions.
    EXPECT_EQ(Archivo(ruta()).valor("SELECT typeof(i) || typeof(x) FROM torres"), "integerinteger");
}

TEST_F(GuardadoTest, OddTowerRowsLoadWithoutHarm) {
    Guardado::AbrirBD();
    {
        Archivo a(ruta());
        // The rows cover nulls, wrong types and values out of range. 99999999999 does not fit a
        // 32-bit cell number, X'6172636f' is a blob and not a text, and 1e999 overflows to
        // infinity. Each unusable field reads as empty or 0 while its row stays in the list.
        a.sql("INSERT INTO torres VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL)");
        a.sql("INSERT INTO torres VALUES (1, 7, 3.5, 'x', 2.5, 'far', X'00ff')");
        a.sql("INSERT INTO torres VALUES (1, 'a|1|1', X'6172636f', 99999999999, -4, 1e999, -1e999)");
        // SQLite compares numbers by value, so slot 1.0 counts as slot 1 and cell 2.0 as cell 2.
        // This row must load in full.
        a.sql("INSERT INTO torres VALUES (1.0, 'ok', 'arco', 2.0, 3, 64, 96.5)");
        a.sql("INSERT INTO torres VALUES ('1', 'slot as text', 'arco', 1, 1, 0, 0)");
    }
    auto v = Guardado::CargarTorres(1);
    ASSERT_EQ(v.size(), 4u);   // the text slot '1' is not slot 1
    EXPECT_EQ(v[0].tipo, "");
    EXPECT_EQ(v[0].i, 0);
    EXPECT_EQ(v[1].id, "");
    EXPECT_EQ(v[1].i, 0);   // neither a text nor a fraction is a cell
    EXPECT_EQ(v[1].j, 0);
    EXPECT_EQ(v[1].x, 0);
    EXPECT_EQ(v[2].tipo, "");
    EXPECT_EQ(v[2].i, 0);
    EXPECT_EQ(v[2].j, 0);
    EXPECT_EQ(v[2].x, 0);   // infinities are no position
    EXPECT_EQ(v[2].y, 0);
    EXPECT_TRUE(v[3] == (TorreGuardada{"ok", "arco", 2, 3, 64, 96.5}));
    // The console names the row and the columns that were replaced. The fourth row is sound, so it
    // must not be mentioned.
    EXPECT_TRUE(consolaCon({"torres slot 1, row 2", "id", "tipo", "x", "y"}));
    EXPECT_FALSE(consola("row 4"));
}

// ---------------------------------------------------------------------------------------------
// The wave-start save is all or nothing

TEST_F(GuardadoTest, WaveStartSaveIsAllOrNothing) {
    // Each case stops the save at a different statement, so the rollback is tested after different
    // amounts of finished work.
    struct Caso {
        const char* nombre;
        const char* disparador;   // makes one statement of the save fail
    };
    // In the last case the first two of the three new towers are already inserted when "hielo" is
    // refused, so they have to be undone along with the deletion and the slot update.
    const Caso casos[] = {
        {"deleting the towers", "BEFORE DELETE ON torres"},
        {"writing the slot", "BEFORE UPDATE ON partidas"},
        {"inserting the third tower", "BEFORE INSERT ON torres WHEN NEW.tipo = 'hielo'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guardado::Cerrar();
        fs::remove(ruta());
        Guardado::AbrirBD();
        Partida p = partidaJugada();
        const std::vector<TorreGuardada> antes = {torre("arco", 2, 2, 96, 96), torre("ballesta", 3, 2, 160, 96)};
        // This first save, made before the trigger exists, is the state that a failed save must
        // leave behind.
        ASSERT_TRUE(Guardado::GuardarOleada(2, p, antes));

        // The trigger is added after opening, because opening the store drops triggers. The
        // temporary connection closes at the end of the statement, so it holds no lock while the
        // store writes.
        Archivo(ruta()).sql(std::string("CREATE TRIGGER falla ") + c.disparador +
                            " BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
        Partida despues = p;
        despues.oro = 5;
        despues.oleada = 10;
        despues.vidas = 3;
        EXPECT_FALSE(Guardado::GuardarOleada(
            2, despues, {torre("arco", 2, 2, 96, 96), torre("canyon", 4, 4, 1, 1), torre("hielo", 5, 5, 2, 2)}));
        EXPECT_TRUE(consola("forced failure"));

        // The slot and its towers are both checked, since half a save would pair the gold of one
        // wave with the towers of another.
        Partida leida = Guardado::CargarPartidas().slot(2);
        EXPECT_EQ(leida.oro, 1234);
        EXPECT_EQ(leida.oleada, 9);
        EXPECT_EQ(leida.vidas, 14);
        auto torres = Guardado::CargarTorres(2);
        ASSERT_EQ(torres.size(), 2u);
        EXPECT_TRUE(torres[0] == antes[0]);
        EXPECT_TRUE(torres[1] == antes[1]);

        // Once the fault is gone the next save goes through whole.
        Archivo(ruta()).sql("DROP TRIGGER falla");
        // A success here also shows that the failed save left no transaction open, which would
        // block the next one.
        EXPECT_TRUE(Guardado::GuardarOleada(2, despues, {torre("hielo", 5, 5, 2, 2)}));
        EXPECT_EQ(Guardado::CargarPartidas().slot(2).oro, 5);
        EXPECT_EQ(Guardado::CargarTorres(2).size(), 1u);
    }
}

// ---------------------------------------------------------------------------------------------
// Busy files and durability

TEST_F(GuardadoTest, ASaveRefusedByABusyFileFailsQuicklyAndLeavesNothingOpen) {
    // Another program holds the file: a reader stops our commit, a writer our first write.
    for (const char* otro : {"BEGIN; SELECT count(*) FROM partidas", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(otro);
        Guardado::Cerrar();
        fs::remove(ruta());
        Guardado::AbrirBD();
        const Partida p = partidaJugada();
        {
            Archivo ajeno(ruta());
            ajeno.sql(otro);
            // The clock covers both refused saves together, so the limit of 500 ms is for the
            // pair.
            const auto antes = std::chrono::steady_clock::now();
            EXPECT_FALSE(Guardado::GuardarTorres(2, {torre("arco", 3, 4, 224, 288)}));
            EXPECT_FALSE(Guardado::GuardarOleada(2, p, {torre("arco", 3, 4, 224, 288)}));
            const auto espera = std::chrono::steady_clock::now() - antes;
            // Far from the seconds a long busy wait would freeze the game for.
            EXPECT_LT(espera, std::chrono::milliseconds(500));
            EXPECT_TRUE(consola("locked"));
            // Each refused save counts as one waiting item, even though GuardarOleada runs several
            // statements.
            EXPECT_EQ(Guardado::Pendientes(), 2u);
            ajeno.sql("COMMIT");
        }
        // The next save writes the refused ones first, in their order, then itself.
        Partida despues = p;
        despues.oro = 77;
        // The order matters: if the older GuardarOleada were written after this save, it would put
        // oro back to 1234 instead of 77.
        EXPECT_TRUE(Guardado::GuardarPartida(despues, 2));
        EXPECT_EQ(Guardado::Pendientes(), 0u);
        reabrir();
        EXPECT_EQ(Guardado::CargarPartidas().slot(2).oro, 77);
        // One tower, not two: the waiting GuardarTorres adds one, then the waiting GuardarOleada
        // replaces the slot's list with its own.
        EXPECT_EQ(Guardado::CargarTorres(2).size(), 1u);
        EXPECT_EQ(Archivo(ruta()).valor("SELECT nombre FROM partidas WHERE slot = 2"), "Ana");
    }
}

TEST_F(GuardadoTest, AnOutcomeRefusedByABusyFileIsKeptWholeUntilTheFileIsFree) {
    Guardado::AbrirBD();
    Partida enCurso = partidaJugada();
    ASSERT_TRUE(Guardado::GuardarOleada(2, enCurso, {torre("arco", 3, 4, 224, 288)}));
    Partida fin = enCurso;
    fin.encurso = false;
    fin.colmillos += 8;
    // One outcome made of several writes. The calls inside report true because they only join the
    // open group; whether the whole reached the file is known from the outer result. The nested
    // EnUnaTransaccion joins the outer one and does not commit by itself.
    auto victoria = [&] {
        return Guardado::EnUnaTransaccion([&] {
            EXPECT_TRUE(Guardado::GuardarOleada(2, fin, {}));
            EXPECT_TRUE(Guardado::GuardarColmillos(2, "playa", 8));
            Guardado::EnUnaTransaccion([&] { EXPECT_TRUE(Guardado::DesbloquearTorre(4, "magia")); });
        });
    };
    struct Caso {
        const char* nombre;
        std::function<void()> libre;   // the moment the file is written after it is let go
    };
    const Caso casos[] = {
        {"at the next write", [] { EXPECT_TRUE(Guardado::GuardarConfiguracion(Configuracion{})); }},
        {"at Reintentar", [] { EXPECT_TRUE(Guardado::Reintentar()); }},
        {"at the close", [] { Guardado::Cerrar(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!Guardado::Abierta()) Guardado::AbrirBD();
        // Each round starts by putting the unfinished battle, the 0 fangs and the locked tower
        // back. Otherwise the values written in the round before would satisfy the checks below.
        ASSERT_TRUE(Guardado::GuardarOleada(2, enCurso, {torre("arco", 3, 4, 224, 288)}));
        ASSERT_TRUE(Guardado::GuardarColmillos(2, "playa", 0));
        Archivo(ruta()).sql("UPDATE mejoras SET magia = 'false' WHERE slot = 4");
        {
            Archivo lector(ruta());
            lector.sql("BEGIN; SELECT count(*) FROM partidas");
            EXPECT_FALSE(victoria());
            // A retry while the reader still holds the file must fail without dropping the
            // outcome.
            EXPECT_FALSE(Guardado::Reintentar());
            // Nothing of it is in the file while the reader holds it.
            EXPECT_EQ(lector.valor("SELECT encurso FROM partidas WHERE slot = 2"), "true");
            lector.sql("COMMIT");
            // The reader has let go, but this fixture runs without the writer thread, so nothing
            // is written until c.libre() gives the store an occasion. That makes the old values
            // still visible here.
            Archivo a(ruta());
            EXPECT_EQ(a.valor("SELECT encurso FROM partidas WHERE slot = 2"), "true");
            EXPECT_EQ(a.cuenta("torres"), 1);
            EXPECT_EQ(a.valor("SELECT colmillos FROM niveles WHERE slot = 2 AND nivel = 'playa'"), "0");
        }
        c.libre();
        // This connection is opened after the outcome was released, so it sees the file as the
        // next start would. All parts must be there together: the slot, its fangs 61 + 8 = 69, no
        // towers, 8 on the level and the unlock in slot 4.
        Archivo a(ruta());
        EXPECT_EQ(a.valor("SELECT encurso FROM partidas WHERE slot = 2"), "false");
        EXPECT_EQ(a.valor("SELECT colmillos FROM partidas WHERE slot = 2"), std::to_string(fin.colmillos));
        EXPECT_EQ(a.cuenta("torres"), 0);
        EXPECT_EQ(a.valor("SELECT colmillos FROM niveles WHERE slot = 2 AND nivel = 'playa'"), "8");
        EXPECT_EQ(a.valor("SELECT magia FROM mejoras WHERE slot = 4"), "true");
    }
}

TEST_F(GuardadoTest, ALoadReadsTheSavesABusyFileRefusedBeforeIt) {
    Guardado::AbrirBD();
    ASSERT_TRUE(Guardado::GuardarOleada(2, partidaJugada(), {torre("arco", 3, 4, 224, 288)}));
    Partida siguiente = partidaJugada();
    siguiente.oleada = 10;
    siguiente.oro = 77;
    {
        Archivo lector(ruta());
        lector.sql("BEGIN; SELECT count(*) FROM partidas");
        // The refused save holds two towers and wave 10, while the file still has one tower and
        // wave 9. The loads below show which of the two they read.
        EXPECT_FALSE(Guardado::GuardarOleada(2, siguiente, {torre("arco", 3, 4, 224, 288), torre("canyon", 5, 4, 352, 288)}));
        lector.sql("COMMIT");
    }
    // The file is free again: a resumed battle gets the towers of the slot it resumes.
    EXPECT_EQ(Guardado::CargarTorres(2).size(), 2u);
    EXPECT_EQ(Guardado::CargarPartidas().slot(2).oleada, 10);
    EXPECT_EQ(Guardado::Pendientes(), 0u);
}

TEST_F(GuardadoTest, ALoadWaitsForAnotherProgramAndNeverTakesARefusedReadForAnEmptyStore) {
    struct Caso {
        const char* nombre;
        // 300 ms is short enough for the load to wait it out, 2600 ms is longer than it will wait.
        // Loads are thus more patient than saves, which give up within half a second.
        int retenidoMs;   // how long the other program holds the file
        bool leeElProgreso;
    };
    const Caso casos[] = {{"let go soon", 300, true}, {"held past any wait", 2600, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guardado::Cerrar();
        fs::remove(ruta());
        almacenConProgreso();
        Guardado::AbrirBD();
        Partidas ps;
        std::vector<TorreGuardada> torres;
        {
            Archivo ajeno(ruta());
            // An exclusive lock keeps readers out as well, so the load cannot even look at the
            // file until the commit.
            ajeno.sql("BEGIN EXCLUSIVE");
            // The lock has to be released from another thread because the load blocks this one.
            // The main thread leaves the connection alone until the join, which also comes before
            // the connection is destroyed.
            std::thread suelta([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.retenidoMs));
                ajeno.sql("COMMIT");
            });
            ps = Guardado::CargarPartidas();
            if (c.leeElProgreso) torres = Guardado::CargarTorres(2);
            suelta.join();
        }
        // In the long case the load returns without the name, which is right only if the store
        // remembers that the read was refused and not that the rows were absent.
        EXPECT_EQ(ps.slot(2).nombre == "Ana", c.leeElProgreso);
        EXPECT_EQ(torres.size(), c.leeElProgreso ? 1u : 0u);
        // What could not be read is not written back over the stored progress.
        Guardado::Cerrar();
        Archivo a(ruta());
        EXPECT_EQ(a.cuenta("partidas"), 4);
        EXPECT_EQ(a.cuenta("mejoras"), 4);
        EXPECT_EQ(a.cuenta("niveles"), 48);
        EXPECT_EQ(a.valor("SELECT nombre FROM partidas WHERE slot = 2"), "Ana");
    }
}

TEST_F(GuardadoTest, AnOutcomeThatFailsPartwayLeavesNothingOfIt) {
    Guardado::AbrirBD();
    Partida enCurso = partidaJugada();
    ASSERT_TRUE(Guardado::GuardarOleada(2, enCurso, {torre("arco", 3, 4, 224, 288)}));
    // The last write of the outcome is refused.
    Archivo(ruta()).sql("CREATE TRIGGER falla BEFORE UPDATE ON mejoras BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    Partida fin = enCurso;
    fin.encurso = false;
    // The results of the single writes are not looked at: the outer call alone must report the
    // failure and undo all three.
    EXPECT_FALSE(Guardado::EnUnaTransaccion([&] {
        Guardado::GuardarOleada(2, fin, {});
        Guardado::GuardarColmillos(2, "playa", 8);
        Guardado::DesbloquearTorre(4, "magia");
    }));
    EXPECT_TRUE(consola("forced failure"));
    EXPECT_EQ(Guardado::Pendientes(), 0u);   // a refusal of the file's own making is not tried again
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT encurso FROM partidas WHERE slot = 2"), "true");
    EXPECT_EQ(a.cuenta("torres"), 1);
    EXPECT_EQ(a.valor("SELECT colmillos FROM niveles WHERE slot = 2 AND nivel = 'playa'"), "0");
}

TEST_F(GuardadoTest, AnOutcomeCutShortByAnExceptionLeavesNothingAndLaterWritesGoThrough) {
    Guardado::AbrirBD();
    Partida enCurso = partidaJugada();
    ASSERT_TRUE(Guardado::GuardarOleada(2, enCurso, {torre("arco", 3, 4, 224, 288)}));
    Partida fin = enCurso;
    fin.encurso = false;
    // The exception comes from the inner group and passes through both levels. Each has to undo
    // its own bookkeeping on the way out, or the store would believe it is still inside a group.
    EXPECT_THROW(Guardado::EnUnaTransaccion([&] {
        Guardado::GuardarOleada(2, fin, {});
        Guardado::EnUnaTransaccion([&] {
            Guardado::GuardarColmillos(2, "playa", 8);
            throw std::runtime_error("cut short");
        });
    }), std::runtime_error);
    Partida despues = enCurso;
    despues.oro = 77;
    // This write would be swallowed by a group left open. It must reach the file by itself,
    // without carrying the abandoned result or fangs along.
    EXPECT_TRUE(Guardado::GuardarPartida(despues, 2));
    // True here means nothing is waiting: the abandoned outcome was dropped and not queued for
    // later.
    EXPECT_TRUE(Guardado::Reintentar());
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT oro FROM partidas WHERE slot = 2"), "77");
    EXPECT_EQ(a.valor("SELECT encurso FROM partidas WHERE slot = 2"), "true");
    EXPECT_EQ(a.cuenta("torres"), 1);
    EXPECT_EQ(a.valor("SELECT colmillos FROM niveles WHERE slot = 2 AND nivel = 'playa'"), "0");
}

namespace {
// Records every file deletion SQLite asks for, and whether it asked for the folder to be synced.
struct EspiaBorrados {
    // The members are static because SQLite calls borrar as a plain function that has no object to
    // work on. Only one spy can therefore be in place at a time.
    static inline sqlite3_vfs* original = nullptr;
    static inline sqlite3_vfs espia{};
    static inline std::vector<std::pair<std::string, int>> borrados;
    static int borrar(sqlite3_vfs*, const char* nombre, int sincronizarCarpeta) {
        borrados.emplace_back(nombre ? nombre : "", sincronizarCarpeta);
        // The deletion is passed on to the real file layer, so the store behaves as usual while it
        // is being watched.
        return original->xDelete(original, nombre, sincronizarCarpeta);
    }
    EspiaBorrados() {
        // The default layer must be looked up before the copy is registered, or the spy would find
        // itself and call itself without end.
        original = sqlite3_vfs_find(nullptr);
        // Copying the whole structure keeps all other operations as they are; only the name and
        // the deletion are replaced.
        espia = *original;
        espia.zName = "espia-borrados";
        espia.xDelete = &borrar;
        borrados.clear();
        // The 1 makes the spy the default, so connections opened from now on use it. Those already
        // open keep the layer they were opened with.
        sqlite3_vfs_register(&espia, 1);
    }
    ~EspiaBorrados() {
        // The original becomes the default again before the spy is taken out of SQLite's list, so
        // later tests open their files normally.
        sqlite3_vfs_register(original, 1);
        sqlite3_vfs_unregister(&espia);
    }
};
}  // namespace

TEST_F(GuardadoTest, ACommitSyncsTheFolderOnceItsJournalIsGone) {
    // Without the folder synced, a power cut can bring the journal back and undo the save.
    EspiaBorrados espia;
    Guardado::AbrirBD();
    // Creating the store deletes journals too; clearing the list leaves only what the save below
    // causes.
    EspiaBorrados::borrados.clear();
    ASSERT_TRUE(Guardado::GuardarOleada(1, partidaJugada(), {torre("arco", 3, 4, 224, 288)}));
    // Without this check, a journal mode that deletes nothing would let the loop below pass over
    // an empty list.
    ASSERT_FALSE(EspiaBorrados::borrados.empty());
    for (const auto& [nombre, sincroniza] : EspiaBorrados::borrados) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(nombre, ruta() + "-journal");
        EXPECT_EQ(sincroniza, 1);
    }
    // The spy is a local of the test and is gone before TearDown runs, so the store that uses it
    // has to be closed here.
    Guardado::Cerrar();
}

TEST_F(GuardadoTest, WhatStandsInThePlaceOfTheJournalOrTheFileIsMovedAside) {
    struct Caso {
        const char* nombre;
        // The path is kept apart from the expected outcome: something odd beside the file must not
        // cost the progress, while a dangling link in place of the file means there is none to
        // keep.
        std::string cual;   // the path that gets the odd thing
        bool carpeta;       // a folder, else a link to nothing
        bool progresoQueda;
    };
    const Caso casos[] = {
        {"a folder as the journal", ruta() + "-journal", true, true},
        {"a dangling link as the journal", ruta() + "-journal", false, true},
        {"a folder as the write-ahead log", ruta() + "-wal", true, true},
        {"a dangling link as the file", ruta(), false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // remove_all is needed because the round before may have left folders behind, which are
        // moved aside with their contents and not deleted.
        for (const auto& e : fs::directory_iterator(docs())) fs::remove_all(e.path());
        almacenConProgreso();
        // In the last case the real file has to make way, since a link cannot be created where a
        // file already stands.
        if (!c.progresoQueda) fs::remove(ruta());
        if (c.carpeta) fs::create_directory(c.cual);
        else fs::create_symlink(docs() + "/nowhere/brimhold_data.db", c.cual);
        // The message of an earlier round could name the same path, so the console is emptied
        // before the opening under test.
        h.runtime().consoleLines().clear();
        Guardado::AbrirBD();
        EXPECT_FALSE(Guardado::EnMemoria());
        EXPECT_TRUE(consolaCon({c.cual, "kept it as"}));
        // symlink_status looks at the link itself. Asking for the path directly would follow a
        // dangling link and report that nothing exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(c.cual + ".corrupt-1")));
        EXPECT_EQ(Guardado::CargarPartidas().slot(2).nombre, c.progresoQueda ? "Ana" : "");
        EXPECT_TRUE(Guardado::GuardarPartida(partidaJugada(), 1));
        reabrir();
        EXPECT_EQ(Guardado::CargarPartidas().slot(1).nombre, "Ana");
        Guardado::Cerrar();
    }
}

TEST_F(GuardadoTest, TheFolderSyncIsSetEvenWhenTheFileIsLockedAtStartUp) {
    // The store is made before the spy is installed, so only the opening and the save under test
    // go through it.
    almacenConProgreso();
    EspiaBorrados espia;
    {
        // Another program holds the file a little longer than the start-up's wait.
        Archivo ajeno(ruta());
        ajeno.sql("BEGIN EXCLUSIVE");
        // A helper thread frees the file after 2300 ms, because AbrirBD blocks the main thread
        // while it waits for the lock.
        std::thread suelta([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2300));
            ajeno.sql("COMMIT");
        });
        Guardado::AbrirBD();
        suelta.join();
    }
    // The message proves that setting it failed during start-up. The flags checked below must
    // still be 1, so the store has to set it again once the file can be reached.
    EXPECT_TRUE(consola("cannot set the folder sync"));
    EXPECT_FALSE(Guardado::EnMemoria());
    EspiaBorrados::borrados.clear();
    ASSERT_TRUE(Guardado::GuardarOleada(1, partidaJugada(), {torre("arco", 3, 4, 224, 288)}));
    ASSERT_FALSE(EspiaBorrados::borrados.empty());
    for (const auto& b : EspiaBorrados::borrados) EXPECT_EQ(b.second, 1) << b.first;
    Guardado::Cerrar();
}

namespace {
// Writes to files fail as on a full disk once `restantes` more have gone through (-1: never).
struct DiscoLleno {
    // SQLite treats a pointer to this struct as an sqlite3_file, so base must be the first member.
    // The real file's own structure lies directly behind it in the same block of memory.
    struct Archivo {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static inline sqlite3_vfs* original = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods metodos{};
    // A countdown shared by all open files: a positive number is the count of writes still let
    // through, 0 means the disk is full, and -1 switches the limit off.
    static inline int restantes = -1;

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }
    static int abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida) {
        auto* a = reinterpret_cast<Archivo*>(f);
        // a + 1 is the first byte after this wrapper. There is room for the real file because
        // szOsFile is enlarged by the size of the wrapper.
        a->real = reinterpret_cast<sqlite3_file*>(a + 1);
        // SQLite closes a file after a failed open if its method table is set, so the pointer
        // stays null until the real open has succeeded.
        a->base.pMethods = nullptr;
        const int rc = original->xOpen(original, nombre, a->real, flags, salida);
        if (rc == SQLITE_OK) a->base.pMethods = &metodos;
        return rc;
    }
    DiscoLleno() {
        original = sqlite3_vfs_find(nullptr);
        vfs = *original;
        vfs.zName = "disco-lleno";
        // SQLite reserves this many bytes for each file, so the size has to cover both the wrapper
        // and the real file structure.
        vfs.szOsFile = static_cast<int>(sizeof(Archivo)) + original->szOsFile;
        vfs.xOpen = &abrir;
        // Version 1 promises only the methods filled in below. SQLite will then not call the later
        // ones for shared memory and mapped pages, which are null here.
        metodos.iVersion = 1;
        metodos.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        metodos.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
        metodos.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // With restantes = 2, two writes go through and lower it to 0, and from the third on
            // each gets SQLITE_FULL until the count is set anew.
            if (restantes == 0) return SQLITE_FULL;
            if (restantes > 0) --restantes;
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        };
        metodos.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        metodos.xSync = [](sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); };
        metodos.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        metodos.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        metodos.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        metodos.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
        metodos.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
        metodos.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        metodos.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        restantes = -1;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~DiscoLleno() {
        restantes = -1;
        // As with the deletion spy, connections that use this layer must be closed before it goes
        // away, since their files point to its method table.
        sqlite3_vfs_register(original, 1);
        sqlite3_vfs_unregister(&vfs);
    }
};
}  // namespace

TEST_F(GuardadoTest, AFullDiskIsReportedInSQLitesOwnWords) {
    // The disk fills at each write of the start-up's check in turn.
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        for (const auto& e : fs::directory_iterator(docs())) fs::remove_all(e.path());
        // The good store is written before the limited disk is put in place, so it is complete
        // whatever the value of n.
        almacenConProgreso();
        h.runtime().consoleLines().clear();
        {
            DiscoLleno disco;
            // The count is set after the object is built, because the constructor puts it back to
            // -1.
            DiscoLleno::restantes = n;
            Guardado::AbrirBD();
            // Running in memory is allowed but not required: with a larger n the start-up may
            // finish its writes before the disk fills. If it does happen, the console must name
            // the cause.
            if (Guardado::EnMemoria()) {
                EXPECT_TRUE(consolaCon({"cannot write", "full"}));
            }
            // "not an error" is SQLite's text for a result of OK. Finding it would mean the
            // message was fetched after another call had replaced the real error.
            EXPECT_FALSE(consola("not an error"));
            // The progress is still there, in memory if not in the file.
            EXPECT_EQ(Guardado::CargarPartidas().slot(2).nombre, "Ana");
            // The close belongs inside the block, while the limited disk is still registered and
            // its method table can still be used.
            Guardado::Cerrar();
        }
        // Checked through the normal file layer: a start-up that ran out of space must leave the
        // stored game as it was.
        EXPECT_EQ(Archivo(ruta()).valor("SELECT nombre FROM partidas WHERE slot = 2"), "Ana");
    }
}

TEST_F(GuardadoTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    fs::create_directory(ruta());
    // The file inside shows that the folder was moved whole and not emptied or replaced.
    escribirBytes(ruta() + "/dentro.txt", "kept");
    Guardado::AbrirBD();
    EXPECT_EQ(leerBytes(ruta() + ".corrupt-1/dentro.txt"), "kept");
    EXPECT_TRUE(consolaCon({"folder", ruta() + ".corrupt-1"}));
    esperarAlmacenNuevoQueFunciona();
}

TEST_F(GuardadoTest, ForeignTriggersAreDroppedAtOpening) {
    // One empties the stored towers behind every save, one makes every save fail, one would
    // stop the seeding halfway.
    almacenConProgreso();
    {
        Archivo a(ruta());
        // Doubled quotes stand for one quote inside an SQL name, so this trigger is called vacia
        // "torres". The store has to quote the name in the same way when it drops it.
        a.sql("CREATE TRIGGER \"vacia \"\"torres\"\"\" AFTER INSERT ON torres BEGIN DELETE FROM torres; END");
        a.sql("CREATE TRIGGER falla BEFORE UPDATE ON partidas BEGIN SELECT RAISE(ABORT, 'no saves'); END");
        // Emptying niveles forces the opening to seed it again. The trigger created next would let
        // 10 rows in and refuse the next of the 48, so the triggers have to be dropped before the
        // seeding.
        a.sql("DELETE FROM niveles");
        a.sql("CREATE TRIGGER lleno BEFORE INSERT ON niveles WHEN (SELECT count(*) FROM niveles) >= 10 "
              "BEGIN SELECT RAISE(ABORT, 'table full'); END");
    }
    Guardado::AbrirBD();
    EXPECT_FALSE(Guardado::EnMemoria());
    for (const char* nombre : {"vacia \"torres\"", "falla", "lleno"}) EXPECT_TRUE(consolaCon({"dropped trigger", nombre}));
    Archivo a(ruta());
    EXPECT_EQ(a.cuenta("sqlite_master WHERE type = 'trigger'"), 0);
    EXPECT_EQ(a.cuenta("niveles"), 48);
    // The tower saved earlier is still there, as the emptying trigger had no insert to react to
    // before it was dropped.
    EXPECT_EQ(a.cuenta("torres"), 1);
    const std::vector<TorreGuardada> torres = {torre("arco", 2, 2, 96, 96), torre("ballesta", 3, 2, 160, 96)};
    EXPECT_TRUE(Guardado::GuardarOleada(2, partidaJugada(), torres));
    EXPECT_EQ(Guardado::CargarTorres(2).size(), 2u);
    EXPECT_EQ(Guardado::CargarPartidas().slot(2).nombre, "Ana");
}

// ---------------------------------------------------------------------------------------------
// Damaged and foreign files

TEST_F(GuardadoTest, DamagedFilesAreKeptAsideAndANewStoreIsMade) {
    struct Caso {
        const char* nombre;
        // Builds the damaged content from the bytes of a good store, so each case can cut,
        // overwrite or ignore them.
        std::function<std::string(const std::string& buena)> contenido;
    };
    const Caso casos[] = {
        {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"truncated inside the header", [](const std::string& b) { return b.substr(0, 60); }},
        {"random bytes",
         [](const std::string&) {
             // The fixed seed gives the same bytes in each run, so a failure can be repeated.
             std::mt19937 r(7);
             std::string s(8192, '\0');
             for (auto& c : s) c = static_cast<char>(r());
             return s;
         }},
        {"a text file", [](const std::string&) { return std::string("brimhold save\nslot 1 = Ana\n"); }},
        {"pages overwritten",
         [](const std::string& b) {
             std::string s = b;
             // The start of the file, header included, stays intact, so it still looks like a
             // database at first sight. The damage begins at byte 4104 and hits every third byte,
             // so it is found only by reading further in.
             for (std::size_t k = 4096 + 8; k < s.size(); k += 3) s[k] = static_cast<char>(0xA5);
             return s;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guardado::Cerrar();
        for (const auto& e : fs::directory_iterator(docs())) fs::remove(e.path());
        almacenConProgreso();
        const std::string danyado = c.contenido(leerBytes(ruta()));
        escribirBytes(ruta(), danyado);

        Guardado::AbrirBD();
        const std::string aparte = ruta() + ".corrupt-1";
        ASSERT_TRUE(fs::exists(aparte));
        // The comparison is wrapped in EXPECT_TRUE so that a failure does not print two whole
        // binary files.
        EXPECT_TRUE(leerBytes(aparte) == danyado) << "the file set aside differs from the original";
        EXPECT_TRUE(consolaCon({ruta() + " ", aparte}));
        esperarAlmacenNuevoQueFunciona();
    }
}

TEST_F(GuardadoTest, ASecondDamagedFileNeverOverwritesTheFirst) {
    escribirBytes(ruta(), "first bad file, long enough to be noticed by anyone who looks at it.........");
    Guardado::AbrirBD();
    Guardado::Cerrar();
    escribirBytes(ruta(), "second bad file, different from the first one in every way that matters....");
    // With only the journal's name taken, .corrupt-2 itself is free. The store must skip it all
    // the same: SQLite would treat a journal beside the moved file as belonging to it. The second
    // file therefore becomes number 3.
    escribirBytes(ruta() + ".corrupt-2-journal", "a stray journal");   // that name is taken too
    Guardado::AbrirBD();
    EXPECT_EQ(leerBytes(ruta() + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(leerBytes(ruta() + ".corrupt-3").substr(0, 6), "second");
    EXPECT_TRUE(consola(ruta() + ".corrupt-3"));
    EXPECT_TRUE(Guardado::Abierta());
    EXPECT_FALSE(Guardado::EnMemoria());
}

TEST_F(GuardadoTest, AFileThisSQLiteMayOnlyReadIsKeptAside) {
    // Write version 3 in the header: readable, never writable here. Running in memory on it
    // would lose every later run's progress too.
    for (bool completo : {true, false}) {
        SCOPED_TRACE(completo ? "complete store" : "store lacking a column");
        Guardado::Cerrar();
        for (const auto& e : fs::directory_iterator(docs())) fs::remove(e.path());
        almacenConProgreso();
        // A missing column forces the start-up to attempt a repair, which is another way to run
        // into the write refusal than opening a complete store.
        if (!completo) Archivo(ruta()).sql("ALTER TABLE partidas DROP COLUMN vidas");
        std::string bytes = leerBytes(ruta());
        // Byte 18 of an SQLite header holds the write version and byte 19 the read version. Only
        // the first is changed, so reading still works.
        bytes[18] = 3;
        escribirBytes(ruta(), bytes);
        Guardado::AbrirBD();
        ASSERT_TRUE(fs::exists(ruta() + ".corrupt-1"));
        EXPECT_TRUE(leerBytes(ruta() + ".corrupt-1") == bytes) << "the file set aside differs from the original";
        EXPECT_TRUE(consola("readonly"));
        esperarAlmacenNuevoQueFunciona();
    }
}

TEST_F(GuardadoTest, MissingTableIsAddedWithItsDefaultRowsAndTheRestIsKept) {
    almacenConProgreso();
    {
        // The inner block closes this connection before the store opens the file, so no lock is
        // left in the way.
        Archivo a(ruta());
        a.sql("DROP TABLE mejoras");
        a.sql("DROP TABLE configuracion");
        a.sql("DROP TABLE torres");
    }
    Guardado::AbrirBD();
    EXPECT_TRUE(consolaCon({"mejoras", "missing", "default rows"}));
    EXPECT_TRUE(consola("table torres was missing; created it"));
    EXPECT_FALSE(consolaCon({"torres", "default rows"}));   // it has none
    EXPECT_FALSE(fs::exists(ruta() + ".corrupt-1"));
    Archivo a(ruta());
    EXPECT_EQ(a.cuenta("mejoras"), 4);
    EXPECT_EQ(a.cuenta("configuracion"), 1);
    Partidas ps = Guardado::CargarPartidas();
    EXPECT_EQ(ps.slot(2).nombre, "Ana");
    // The fangs on "paso" survive, while the unlocks return to their defaults because their table
    // was the one dropped. The repair stays within the table it concerns.
    EXPECT_EQ(ps.slot(2).niveles.at("paso"), 5);
    EXPECT_EQ(ps.slot(2).mejoras.torres, Datos::mejorasIniciales().torres);
    EXPECT_TRUE(Guardado::CargarTorres(2).empty());
}

TEST_F(GuardadoTest, MissingColumnIsAddedAndReadsAsItsDefault) {
    almacenConProgreso();
    {
        Archivo a(ruta());
        // The three columns cover a slot value, a spell level and a tower position, each in a
        // different table.
        a.sql("ALTER TABLE partidas DROP COLUMN oro");
        a.sql("ALTER TABLE mejoras DROP COLUMN tiempo");
        a.sql("ALTER TABLE torres DROP COLUMN x");
    }
    Guardado::AbrirBD();
    EXPECT_TRUE(consolaCon({"partidas", "oro"}));
    EXPECT_TRUE(consolaCon({"mejoras", "tiempo"}));
    EXPECT_FALSE(fs::exists(ruta() + ".corrupt-1"));
    Partidas ps = Guardado::CargarPartidas();
    EXPECT_EQ(ps.slot(2).nombre, "Ana");
    EXPECT_EQ(ps.slot(2).oro, 0);
    EXPECT_EQ(ps.slot(2).mejoras.magia("tiempo"), 0);
    auto t = Guardado::CargarTorres(2);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].x, 0);
    // Only the dropped x falls back to 0; y was still in the file and keeps its 288.
    EXPECT_EQ(t[0].y, 288);
    // The defaults were written back.
    Archivo a(ruta());
    // Reading a default would work even if the file still held NULL. The stored type shows that
    // the repair reached the file itself.
    EXPECT_EQ(a.valor("SELECT typeof(oro) FROM partidas WHERE slot = 2"), "integer");
    EXPECT_EQ(a.valor("SELECT count(*) FROM mejoras WHERE tiempo = 0"), "4");
}

TEST_F(GuardadoTest, NamesInAnotherCaseAreReadAndWrittenAsOurs) {
    // SQLite writes "nombre" into a column the file calls "noMbre"; the load once looked for
    // the exact name, so a saved name came back empty.
    almacenConProgreso();
    {
        Archivo a(ruta());
        a.sql("ALTER TABLE partidas RENAME COLUMN nombre TO noMbre");
        a.sql("ALTER TABLE mejoras RENAME COLUMN tiempo TO TIEMPO");
        a.sql("ALTER TABLE torres RENAME COLUMN x TO X");
        // SQLite treats niveles and Niveles as the same name, so the rows have to be parked in n2
        // while the old table is dropped and the new one created.
        a.sql("CREATE TABLE n2 AS SELECT * FROM niveles; DROP TABLE niveles; "
              "CREATE TABLE Niveles (slot, nivel, colmillos); INSERT INTO Niveles SELECT * FROM n2; DROP TABLE n2");
    }
    Guardado::AbrirBD();
    Partidas ps = Guardado::CargarPartidas();
    EXPECT_EQ(ps.slot(2).nombre, "Ana");
    EXPECT_EQ(ps.slot(2).oro, 1234);
    EXPECT_EQ(ps.slot(2).niveles.at("paso"), 5);
    auto t = Guardado::CargarTorres(2);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].x, 224);
    Partida p = partidaJugada();
    p.nombre = "Berta";
    // Reading is only half of it: the save must land in the same renamed column the load reads
    // from, or "Ana" would come back after the reopening.
    Guardado::GuardarPartida(p, 2);
    Guardado::SubirMagia(2, "tiempo", 3);
    reabrir();
    ps = Guardado::CargarPartidas();
    EXPECT_EQ(ps.slot(2).nombre, "Berta");
    EXPECT_EQ(ps.slot(2).mejoras.magia("tiempo"), 3);
}

TEST_F(GuardadoTest, TablesOfAnotherShapeAreRebuiltInOursWithTheirRows) {
    // Each shape made every later save of that table fail or come back wrong.
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* linea;   // what the console names
        // Cases that do not give a number take 1, the tower from almacenConProgreso. The index
        // case gives 0, because its SQL drops the torres table with the tower in it.
        std::size_t torres = 1;   // towers still there
    };
    // The shapes break saves in different ways: a view takes no plain inserts, a table WITHOUT
    // ROWID has lost the order of insertion, a unique slot allows one tower per slot, and a NOT
    // NULL extra column refuses rows that do not mention it.
    const Caso casos[] = {
        {"a view in the place of a table",
         "CREATE TABLE p2 AS SELECT * FROM partidas; DROP TABLE partidas; CREATE VIEW partidas AS SELECT * FROM p2",
         "view"},
        {"an index in the place of a table", "DROP TABLE torres; CREATE INDEX torres ON niveles(slot)", "index", 0},
        {"towers without a row order",
         "CREATE TABLE t2 AS SELECT * FROM torres; DROP TABLE torres; "
         "CREATE TABLE torres (slot, id PRIMARY KEY, tipo, i, j, x, y) WITHOUT ROWID; INSERT INTO torres SELECT * FROM t2",
         "WITHOUT ROWID"},
        {"a unique slot among the towers", "CREATE UNIQUE INDEX uno ON torres(slot)", "index"},
        {"an extra column that must be filled",
         "CREATE TABLE p2 AS SELECT * FROM partidas; DROP TABLE partidas; "
         "CREATE TABLE partidas (slot, creada, nombre, fecha, porcentaje, nivel, encurso, dificultad, oro, oleada, "
         "vidas, torres, magias, colmillos, lastnivel, extra NOT NULL); "
         "INSERT INTO partidas SELECT *, 0 FROM p2",
         "extra"},
        {"a check on the gold",
         "CREATE TABLE p2 AS SELECT * FROM partidas; DROP TABLE partidas; "
         "CREATE TABLE partidas (slot, creada, nombre, fecha, porcentaje, nivel, encurso, dificultad, oro, oleada, "
         "vidas, torres, magias, colmillos, lastnivel, CHECK (oro < 2000)); INSERT INTO partidas SELECT * FROM p2",
         "constraints"},
        {"a missing column", "ALTER TABLE partidas DROP COLUMN vidas", "vidas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guardado::Cerrar();
        for (const auto& e : fs::directory_iterator(docs())) fs::remove(e.path());
        almacenConProgreso();
        Archivo(ruta()).sql(c.sql);
        Guardado::AbrirBD();
        // The file must be repaired where it is. Setting it aside would also give a working store,
        // but without the progress.
        EXPECT_FALSE(fs::exists(ruta() + ".corrupt-1"));
        EXPECT_TRUE(consolaCon({"rebuilt", c.linea}));
        Partidas ps = Guardado::CargarPartidas();
        EXPECT_EQ(ps.slot(2).nombre, "Ana");
        EXPECT_EQ(ps.slot(2).oro, 1234);
        EXPECT_EQ(ps.slot(2).niveles.at("paso"), 5);
        auto leidas = Guardado::CargarTorres(2);
        ASSERT_EQ(leidas.size(), c.torres);
        // With no towers left there is no first element to look at.
        if (c.torres) {
            EXPECT_TRUE(leidas[0] == torre("arco", 3, 4, 224, 288));
        }
        // Every kind of save sticks now.
        Partida p = ps.slot(2);
        // 5000 would break the old check of oro < 2000, and the two towers in slot 2 saved next
        // would break the old unique index. The save succeeds only if the rebuilt tables dropped
        // those rules.
        p.oro = 5000;
        EXPECT_TRUE(Guardado::GuardarOleada(2, p, {torre("arco", 3, 4, 224, 288), torre("arco", 3, 5, 224, 352)}));
        reabrir();
        EXPECT_EQ(Guardado::CargarPartidas().slot(2).oro, 5000);
        EXPECT_EQ(Guardado::CargarTorres(2).size(), 2u);
    }
}

TEST_F(GuardadoTest, ObjectsThatCannotBeRebuiltMakeTheFileForeign) {
    struct Caso {
        const char* nombre;
        const char* sql;
    };
    // Both have one of the game's table names but cannot be rebuilt: the virtual table is run by a
    // module, and the view selects from a table that does not exist.
    const Caso casos[] = {
        {"a virtual table", "DROP TABLE niveles; CREATE VIRTUAL TABLE niveles USING fts5(slot, nivel, colmillos)"},
        {"a view whose rows cannot be read", "DROP TABLE partidas; CREATE VIEW partidas AS SELECT * FROM nada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guardado::Cerrar();
        for (const auto& e : fs::directory_iterator(docs())) fs::remove(e.path());
        almacenConProgreso();
        // A repair the store could make comes first; it must not stay in the file set aside.
        Archivo(ruta()).sql(std::string("ALTER TABLE configuracion DROP COLUMN musica; ") + c.sql);
        // The bytes are taken after the column was dropped. The file set aside must match them, so
        // a repair of configuracion that came first has to be rolled back when niveles or partidas
        // turns out to be beyond repair.
        const std::string original = leerBytes(ruta());
        Guardado::AbrirBD();
        ASSERT_TRUE(fs::exists(ruta() + ".corrupt-1"));
        EXPECT_TRUE(leerBytes(ruta() + ".corrupt-1") == original) << "the file set aside differs from the original";
        EXPECT_TRUE(consolaCon({ruta() + " ", ruta() + ".corrupt-1"}));
        esperarAlmacenNuevoQueFunciona();
    }
}

TEST_F(GuardadoTest, ATriggerThatRefusesAnyOfTheGamesWritesIsDroppedAndTheProgressStays) {
    // Whatever table and kind of write it refuses.
    for (const char* disparador : {"BEFORE UPDATE ON configuracion", "BEFORE UPDATE ON partidas",
                                   "BEFORE INSERT ON niveles", "BEFORE UPDATE ON mejoras",
                                   "BEFORE DELETE ON torres"}) {
        // The five triggers cover the five tables, and updates, inserts and deletes are all among
        // them.
        SCOPED_TRACE(disparador);
        Guardado::Cerrar();
        for (const auto& e : fs::directory_iterator(docs())) fs::remove(e.path());
        almacenConProgreso();
        Archivo(ruta()).sql(std::string("CREATE TRIGGER no ") + disparador + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        Guardado::AbrirBD();
        EXPECT_TRUE(consolaCon({"dropped trigger no"}));
        // The trigger's own message must not appear, so it was dropped before the start-up made a
        // write that would set it off.
        EXPECT_FALSE(consola("refused"));
        EXPECT_FALSE(fs::exists(ruta() + ".corrupt-1"));
        EXPECT_EQ(Guardado::CargarPartidas().slot(2).nombre, "Ana");
        // Together these four calls write to all five tables, GuardarOleada covering both the slot
        // and its towers. Whichever table the trigger was on, one of them would have failed.
        EXPECT_TRUE(Guardado::GuardarConfiguracion(Configuracion{}));
        EXPECT_TRUE(Guardado::GuardarOleada(2, partidaJugada(), {}));
        EXPECT_TRUE(Guardado::BorrarColmillos(2));
        EXPECT_TRUE(Guardado::DesbloquearTorre(2, "magia"));
    }
}

TEST_F(GuardadoTest, FilesFoundByFuzzingGiveAWorkingStore) {
    // Inputs that once broke the store: a header this SQLite may only read (the run went on in
    // memory, every later run too), a text encoding that refuses the column repairs, and a row
    // that passes the integrity check but cannot be read once the missing columns are added,
    // and a table whose stored definition names another table, so that adding a missing
    // column silently adds nothing (in both, every write of the run failed). Each may be
    // repaired in place or set aside whole; either way the run gets a store that takes writes.
    const fs::path carpeta = BRIMHOLD_CORPUS_GUARDADO;
    int vistos = 0;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        // rfind with position 0 can match only at the start of the name, so this skips files that
        // lack the prefix. The corpus folder also serves the test for the "shape-" files.
        if (e.path().filename().string().rfind("finding-", 0) != 0) continue;
        SCOPED_TRACE(e.path().filename().string());
        ++vistos;
        Guardado::Cerrar();
        for (const auto& f : fs::directory_iterator(docs())) fs::remove(f.path());
        const std::string original = leerBytes(e.path().string());
        escribirBytes(ruta(), original);
        Guardado::AbrirBD();
        // Both outcomes are allowed. If the file was set aside, it must hold the original bytes,
        // with no trace of an attempted repair.
        if (fs::exists(ruta() + ".corrupt-1")) {
            EXPECT_TRUE(leerBytes(ruta() + ".corrupt-1") == original) << "the file set aside differs from the original";
        }
        // Loading and saving the settings at once makes sure the first write after the repair
        // already succeeds.
        EXPECT_TRUE(Guardado::GuardarConfiguracion(Guardado::CargarConfiguracion()));
        ASSERT_TRUE(Guardado::Abierta());
        EXPECT_FALSE(Guardado::EnMemoria());
        Partida p = partidaJugada();
        // The position 224.5 is not a whole number, so it also shows that the repaired column
        // keeps fractions.
        EXPECT_TRUE(Guardado::GuardarOleada(1, p, {torre("arco", 3, 4, 224.5, 288)}));
        reabrir();
        EXPECT_EQ(Guardado::CargarPartidas().slot(1).oro, 1234);
        ASSERT_EQ(Guardado::CargarTorres(1).size(), 1u);
        EXPECT_EQ(Guardado::CargarTorres(1)[0].x, 224.5);
    }
    // Without a minimum, an empty folder or changed file names would let the loop run zero times
    // and the test pass.
    EXPECT_GE(vistos, 4);
}

TEST_F(GuardadoTest, StoresOfAnotherShapeKeepTheirProgress) {
    // Fixtures: numbers in columns declared TEXT (they came back 0 on every start), tower
    // positions declared TEXT, and a STRICT table with a wrong type (every slot write failed).
    // Each holds the same progress in slot 2.
    const fs::path carpeta = BRIMHOLD_CORPUS_GUARDADO;
    int vistos = 0;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        if (e.path().filename().string().rfind("shape-", 0) != 0) continue;
        SCOPED_TRACE(e.path().filename().string());
        ++vistos;
        Guardado::Cerrar();
        for (const auto& f : fs::directory_iterator(docs())) fs::remove(f.path());
        escribirBytes(ruta(), leerBytes(e.path().string()));
        Guardado::AbrirBD();
        EXPECT_FALSE(fs::exists(ruta() + ".corrupt-1"));
        // A rebuilt table is required, not just values that read well: the saves further down need
        // columns that store numbers as numbers.
        EXPECT_TRUE(consola("rebuilt"));
        // 73 is not the default of 50, so it can only come from the fixture's own row.
        EXPECT_EQ(Guardado::CargarConfiguracion().numoleadas, 73);
        Partida p = Guardado::CargarPartidas().slot(2);
        EXPECT_TRUE(p.creada);
        EXPECT_EQ(p.nombre, "Ana");
        EXPECT_EQ(p.porcentaje, 37);
        EXPECT_EQ(p.nivel, 7);
        EXPECT_EQ(p.oro, 1234);
        EXPECT_EQ(p.oleada, 9);
        EXPECT_EQ(p.vidas, 14);
        EXPECT_EQ(p.colmillos, 61);
        EXPECT_EQ(p.dificultad, "dificil");
        EXPECT_EQ(p.niveles.at("paso"), 5);
        EXPECT_TRUE(p.mejoras.torre("magia"));
        EXPECT_EQ(p.mejoras.magia("heroe"), 3);
        // The order counts too: the towers must come back as they were inserted after their table
        // was copied.
        const std::vector<TorreGuardada> torres = {torre("arco", 3, 4, 224.5, 288), torre("canyon", 5, 2, 352, 160.25)};
        auto leidas = Guardado::CargarTorres(2);
        ASSERT_EQ(leidas.size(), 2u);
        EXPECT_TRUE(leidas[0] == torres[0]);
        EXPECT_TRUE(leidas[1] == torres[1]);

        p.oro = 77;
        EXPECT_TRUE(Guardado::GuardarOleada(2, p, {torres[1]}));
        // The rebuild must be permanent. The second opening finds nothing left to repair and so
        // prints no line.
        const std::size_t lineas = h.console().size();
        reabrir();
        for (std::size_t k = lineas; k < h.console().size(); ++k) ADD_FAILURE() << "unexpected: " << h.console()[k];
        EXPECT_EQ(Guardado::CargarPartidas().slot(2).oro, 77);
        EXPECT_EQ(Guardado::CargarTorres(2).size(), 1u);
    }
    EXPECT_GE(vistos, 3);
}

// ---------------------------------------------------------------------------------------------
// Loads over defaults

TEST_F(GuardadoTest, MissingOrUnusableValuesReadAsDefaultsAndAreWrittenBack) {
    Guardado::AbrirBD();
    Guardado::GuardarPartida(partidaJugada(), 2);
    Guardado::GuardarColmillos(2, "muro", 9);
    {
        Archivo a(ruta());
        // The four values fail in different ways: an unknown language and a NULL fall back to the
        // defaults, while a switch that holds anything other than the text "true" reads as off.
        a.sql("UPDATE configuracion SET idioma = 'de', numoleadas = NULL, sonido = 'yes', musica = 1");
        // A percentage of 250 is out of range and becomes the default 0; it is not cut down to
        // 100.
        a.sql("UPDATE partidas SET nivel = NULL, dificultad = 'hard', oro = 'lots', porcentaje = 250, "
              "torres = 'XYZ', nombre = NULL WHERE slot = 2");
        // The uppercase word is not "true", so slot 4 reads as not in use, although its default
        // row is in use. An unusable switch is off; only one that is absent takes its default.
        a.sql("UPDATE partidas SET creada = 'TRUE' WHERE slot = 4");
        a.sql("DELETE FROM partidas WHERE slot = 3");
        a.sql("DELETE FROM niveles WHERE slot = 1 AND nivel = 'isla'");
        a.sql("UPDATE niveles SET colmillos = 'many' WHERE slot = 1 AND nivel = 'playa'");
        // Two kinds of bad switch stand side by side: arco is NULL and takes its default, true,
        // while catapulta holds the number 1 and reads as false. heroe = 9 is above the highest
        // level and returns to 1.
        a.sql("UPDATE mejoras SET heroe = 9, magia = NULL, arco = NULL, catapulta = 1 WHERE slot = 1");
        a.sql("DELETE FROM mejoras WHERE slot = 4");
        a.sql("INSERT INTO partidas (slot, nombre) VALUES (7, 'nobody')");
    }
    Configuracion c = Guardado::CargarConfiguracion();
    EXPECT_EQ(c.idioma, "en");
    EXPECT_EQ(c.numoleadas, 50);
    EXPECT_FALSE(c.sonido);   // a text other than "true" reads as off
    EXPECT_FALSE(c.musica);   // so does a stored value that is no text
    EXPECT_TRUE(consolaCon({"configuracion", "idioma", "numoleadas"}));

    Partidas ps = Guardado::CargarPartidas();
    const Partida& p = ps.slot(2);
    EXPECT_EQ(p.nivel, 1);
    EXPECT_EQ(p.dificultad, "normal");
    EXPECT_EQ(p.oro, 0);
    EXPECT_EQ(p.porcentaje, 0);
    EXPECT_EQ(p.torres, "ACB");
    EXPECT_EQ(p.nombre, "");
    EXPECT_EQ(p.oleada, 9);   // what was fine stays
    EXPECT_EQ(p.niveles.at("muro"), 9);
    EXPECT_FALSE(ps.slot(4).creada);
    // The row for slot 3 was deleted, so the load must supply a complete default record.
    esperarPartidaIgual(ps.slot(3), Datos::partidaInicial(3));
    EXPECT_EQ(ps.slot(1).niveles.at("isla"), 0);
    EXPECT_EQ(ps.slot(1).niveles.at("playa"), 0);
    EXPECT_EQ(ps.slot(1).mejoras.magia("heroe"), 1);
    EXPECT_FALSE(ps.slot(1).mejoras.torre("magia"));
    EXPECT_TRUE(ps.slot(1).mejoras.torre("arco"));   // missing: the default
    EXPECT_FALSE(ps.slot(1).mejoras.torre("catapulta"));
    EXPECT_EQ(ps.slot(4).mejoras.torres, Datos::mejorasIniciales().torres);
    EXPECT_TRUE(consolaCon({"partidas slot 2", "nivel", "dificultad", "oro"}));

    // Written back: the file is complete again and a second load is quiet.
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT idioma || numoleadas FROM configuracion"), "en50");
    // In order this is level 1, "normal", gold 0, percentage 0 and the tower letters "ACB".
    EXPECT_EQ(a.valor("SELECT nivel || dificultad || oro || porcentaje || torres FROM partidas WHERE slot = 2"),
              "1normal00ACB");
    EXPECT_EQ(a.valor("SELECT count(*) FROM partidas WHERE slot BETWEEN 1 AND 4"), "4");
    // The count covers both repairs at once: the deleted "isla" row is back, and the text 'many'
    // has been replaced by a number.
    EXPECT_EQ(a.valor("SELECT count(*) FROM niveles WHERE typeof(colmillos) = 'integer'"), "48");
    EXPECT_EQ(a.valor("SELECT heroe || magia || arco FROM mejoras WHERE slot = 1"), "1falsetrue");
    EXPECT_EQ(a.cuenta("mejoras"), 4);
    // Loading twice shows that the first load's repairs reached the file: values that were fixed
    // only in memory would be reported again.
    const std::size_t lineas = h.console().size();
    Guardado::CargarConfiguracion();
    Guardado::CargarPartidas();
    // Only the ignored foreign row (slot 7) is mentioned again.
    for (std::size_t k = lineas; k < h.console().size(); ++k)
        EXPECT_NE(h.console()[k].find("slot 1-4"), std::string::npos) << h.console()[k];
}

TEST_F(GuardadoTest, WritersRestoreARowThatIsGone) {
    Guardado::AbrirBD();
    {
        Archivo a(ruta());
        // An UPDATE on a row that does not exist succeeds in SQLite and changes nothing, so each
        // writer has to notice this and insert the row.
        a.sql("DELETE FROM configuracion");
        a.sql("DELETE FROM partidas WHERE slot = 1");
        a.sql("DELETE FROM niveles WHERE slot = 1");
        a.sql("DELETE FROM mejoras WHERE slot = 1");
    }
    Configuracion c{"es", false, true, 12, true};
    Guardado::GuardarConfiguracion(c);
    Guardado::GuardarPartida(partidaJugada(), 1);
    Guardado::GuardarColmillos(1, "arbol", 4);
    Guardado::DesbloquearTorre(1, "hielo");
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT idioma || numoleadas FROM configuracion WHERE id = 1"), "es12");
    EXPECT_EQ(a.valor("SELECT nombre FROM partidas WHERE slot = 1"), "Ana");
    EXPECT_EQ(a.valor("SELECT colmillos FROM niveles WHERE slot = 1 AND nivel = 'arbol'"), "4");
    // hielo comes from the call and arco from the defaults: a restored row must be filled
    // completely, not only in the column being written.
    EXPECT_EQ(a.valor("SELECT hielo || arco FROM mejoras WHERE slot = 1"), "truetrue");
}

// ---------------------------------------------------------------------------------------------
// No file, closed store, hostile file

TEST_F(GuardadoTest, NoWritablePlaceGivesAStoreInMemory) {
    // An ordinary file in the place of the folder fails in another way than a path that does not
    // exist, and both must end in memory.
    const std::string archivoSuelto = docs() + "/not-a-folder";
    escribirBytes(archivoSuelto, "x");
    for (const std::string& dir : {std::string("/nonexistent/brimhold/docs"), archivoSuelto}) {
        SCOPED_TRACE(dir);
        Guardado::Cerrar();
        // The folder has to be set before opening, and the store of the previous round closed, so
        // that AbrirBD looks for a new place.
        h.device().documents = dir;
        Guardado::AbrirBD();
        ASSERT_TRUE(Guardado::Abierta());
        EXPECT_TRUE(Guardado::EnMemoria());
        EXPECT_TRUE(consola("in memory only"));
        // The run goes on as with a file.
        EXPECT_EQ(Guardado::CargarPartidas().slot(4).creada, true);
        // Loads must return what this run has saved, so the store in memory has to hold real
        // tables and not just discard the writes.
        Guardado::GuardarPartida(partidaJugada(), 1);
        Guardado::GuardarTorres(1, {torre("arco", 1, 1, 0, 0)});
        EXPECT_EQ(Guardado::CargarPartidas().slot(1).nombre, "Ana");
        EXPECT_EQ(Guardado::CargarTorres(1).size(), 1u);
    }
    // The store must not create folders outside the place it was given.
    EXPECT_FALSE(fs::exists("/nonexistent/brimhold"));
}

TEST_F(GuardadoTest, OperationsAfterCerrarDoNothing) {
    Guardado::AbrirBD();
    Guardado::GuardarPartida(partidaJugada(), 2);
    Guardado::Cerrar();
    EXPECT_FALSE(Guardado::Abierta());
    Partida otra = partidaJugada();
    // The new name makes a write that slips through visible: the file must still say "Ana" at the
    // end.
    otra.nombre = "late";
    EXPECT_FALSE(Guardado::GuardarPartida(otra, 2));
    EXPECT_FALSE(Guardado::GuardarConfiguracion(Configuracion{"it", false, false, 3, true}));
    EXPECT_FALSE(Guardado::GuardarTorres(2, {torre("arco", 1, 1, 0, 0)}));
    EXPECT_FALSE(Guardado::GuardarOleada(2, otra, {}));
    EXPECT_FALSE(Guardado::GuardarColmillos(2, "playa", 3));
    EXPECT_FALSE(Guardado::DesbloquearTorre(2, "magia"));
    EXPECT_FALSE(Guardado::SubirMagia(2, "tiempo", 2));
    EXPECT_FALSE(Guardado::BorrarMejoras(2));
    EXPECT_FALSE(Guardado::BorrarColmillos(2));
    EXPECT_FALSE(Guardado::BorrarTorres(2));
    EXPECT_TRUE(Guardado::Reintentar());   // nothing is left waiting
    EXPECT_TRUE(Guardado::CargarTorres(2).empty());
    // Loads still give complete records.
    esperarPartidaIgual(Guardado::CargarPartidas().slot(2), Datos::partidaInicial(2));
    EXPECT_EQ(Guardado::CargarConfiguracion().numoleadas, 50);
    Guardado::Cerrar();   // a second close is harmless

    // All the refused calls are checked at once against the file: old name, no towers, and 50 in
    // place of the 3 that was offered.
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT nombre FROM partidas WHERE slot = 2"), "Ana");
    EXPECT_EQ(a.cuenta("torres"), 0);
    EXPECT_EQ(a.valor("SELECT numoleadas FROM configuracion"), "50");
}

TEST_F(GuardadoTest, AHostileTriggerCannotHangTheGame) {
    Guardado::AbrirBD();
    // The recursive query has no end condition, so counting its rows would run for good. The
    // trigger is added after opening, as the opening would have dropped it. The store has to break
    // the statement off itself and report the save as failed.
    Archivo(ruta()).sql(
        "CREATE TRIGGER eterno AFTER UPDATE ON configuracion BEGIN "
        "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END");
    EXPECT_FALSE(Guardado::GuardarConfiguracion(Configuracion{}));
    EXPECT_TRUE(consola("interrupt"));
    // The store still answers.
    EXPECT_TRUE(Guardado::GuardarPartida(partidaJugada(), 1));
}

TEST_F(GuardadoTest, TheCommitHookRunsOnceForEachCommittedOutcome) {
    int llamadas = 0;
    Guardado::AlConfirmar([&] { ++llamadas; });
    Guardado::AbrirBD();
    // Opening a new store commits its default rows, so the counter is set to zero afterwards and
    // counts only the saves below.
    llamadas = 0;
    EXPECT_TRUE(Guardado::EnUnaTransaccion([&] {
        Guardado::GuardarOleada(2, partidaJugada(), {});
        Guardado::GuardarColmillos(2, "playa", 8);
        Guardado::DesbloquearTorre(4, "magia");
    }));
    // Three writes in one group make one commit, so the hook runs once and not three times.
    EXPECT_EQ(llamadas, 1);
    EXPECT_TRUE(Guardado::GuardarPartida(partidaJugada(), 1));
    EXPECT_EQ(llamadas, 2);
    {
        Archivo lector(ruta());
        lector.sql("BEGIN; SELECT count(*) FROM partidas");
        EXPECT_FALSE(Guardado::GuardarPartida(partidaJugada(), 3));
        // The hook must stay silent for a refused save. It runs when the waiting save is committed
        // at the retry, which brings the count to 3.
        EXPECT_EQ(llamadas, 2);
        lector.sql("COMMIT");
    }
    EXPECT_TRUE(Guardado::Reintentar());
    EXPECT_EQ(llamadas, 3);
    // The hook refers to the local counter, which is gone once the test returns. TearDown still
    // closes the store after that, so the hook is taken out here.
    Guardado::AlConfirmar(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The writer thread, as the game runs it

namespace {
// This fixture leaves the writer thread on, so a save that returns true has been queued and is not
// necessarily in the file. Tests must load, call Reintentar, wait or close before they look at the
// file.
class EscritorTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    std::string ruta() { return h.device().documents + "/brimhold_data.db"; }
    void TearDown() override {
        // The hook goes first: the close may still write queued saves, and a hook left in place
        // would then touch counters of a test that has already returned.
        Guardado::AlConfirmar(nullptr);
        Guardado::Cerrar();
    }
    bool consola(const std::string& trozo) const {
        for (const auto& l : h.console())
            if (l.find(trozo) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(EscritorTest, WritesGoInTheirOrderAndALoadSeesEveryOneBeforeIt) {
    int confirmadas = 0;
    Guardado::AlConfirmar([&] { ++confirmadas; });
    Guardado::AbrirBD();
    confirmadas = 0;
    Partida p = partidaJugada();
    for (int k = 1; k <= 40; ++k) {
        p.oro = k;
        std::vector<TorreGuardada> torres;
        // The number of towers runs through 1, 2, 3, 0 again and again, so towers left over from
        // an earlier save would change the count.
        for (int t = 0; t < k % 4; ++t) torres.push_back(torre("arco", 2 + t, 2, 96, 96));
        EXPECT_TRUE(Guardado::GuardarOleada(2, p, torres));
    }
    // No wait is needed before this load: it has to see all the saves queued before it, so it
    // returns the last gold value, 40.
    EXPECT_EQ(Guardado::CargarPartidas().slot(2).oro, 40);
    EXPECT_TRUE(Guardado::CargarTorres(2).empty());   // 40 % 4 towers
    // Saves that follow each other quickly are not merged: each of the 40 gets a commit of its
    // own.
    EXPECT_EQ(confirmadas, 40);
    EXPECT_EQ(Archivo(ruta()).valor("SELECT oro FROM partidas WHERE slot = 2"), "40");
}

TEST_F(EscritorTest, ABusyFileHoldsUpNoCallAndTheOutcomeFollowsWholeOnceItIsFree) {
    Guardado::AbrirBD();
    Partida enCurso = partidaJugada();
    ASSERT_TRUE(Guardado::GuardarOleada(2, enCurso, {torre("arco", 3, 4, 224, 288)}));
    // Makes sure the first save is in the file before the reader locks it. Otherwise that save
    // could still be waiting, and the reader would not see "true" below.
    ASSERT_TRUE(Guardado::Reintentar());
    Partida fin = enCurso;
    fin.encurso = false;
    {
        Archivo lector(ruta());
        lector.sql("BEGIN; SELECT count(*) FROM partidas");
        // Queued: the calls return at once, whatever the file does.
        EXPECT_TRUE(Guardado::EnUnaTransaccion([&] {
            Guardado::GuardarOleada(2, fin, {});
            Guardado::GuardarColmillos(2, "playa", 8);
        }));
        // Reintentar reports on the file and not on the queue, so it is false as long as the
        // reader prevents the commit.
        EXPECT_FALSE(Guardado::Reintentar());
        EXPECT_TRUE(consola("refused for now"));
        EXPECT_EQ(lector.valor("SELECT encurso FROM partidas WHERE slot = 2"), "true");
        lector.sql("COMMIT");
    }
    // The writer tries again by itself.
    for (int k = 0; k < 500 && Guardado::Pendientes() > 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Guardado::Pendientes(), 0u);
    // The slot, its towers and the fangs are read together, since the outcome must arrive as one
    // unit although it was written later and from another thread.
    Archivo a(ruta());
    EXPECT_EQ(a.valor("SELECT encurso FROM partidas WHERE slot = 2"), "false");
    EXPECT_EQ(a.cuenta("torres"), 0);
    EXPECT_EQ(a.valor("SELECT colmillos FROM niveles WHERE slot = 2 AND nivel = 'playa'"), "8");
}

TEST_F(EscritorTest, TheCloseWritesEverythingQueued) {
    Guardado::AbrirBD();
    Partida p = partidaJugada();
    for (int k = 1; k <= 20; ++k) {
        p.oro = k;
        // The saves are queued without a pause or a load in between, so some may still be waiting
        // when the close begins.
        Guardado::GuardarOleada(3, p, {torre("arco", 3, 4, 224, 288)});
    }
    // The close has to finish the queue before it lets go of the file. If it dropped the rest, the
    // gold would stay at an earlier value than 20.
    Guardado::Cerrar();
    EXPECT_FALSE(Guardado::Abierta());
    EXPECT_EQ(Archivo(ruta()).valor("SELECT oro FROM partidas WHERE slot = 3"), "20");
    // Twenty saves with one tower each leave a single row, because each wave-start save replaces
    // the slot's towers and does not add to them.
    EXPECT_EQ(Archivo(ruta()).cuenta("torres"), 1);
}
