// The sensor filters drop only pairs that no handler reads: whole battles played with them
// and with every pair made are the same battle, frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/testing.h"
#include "level/Estado.h"
#include "level/Juego.h"

namespace {

struct Caso {
    const char* nivel;
    int desde;      // the wave the battle resumes at
    int oleadas;    // how many waves it plays from there
    std::uint64_t semilla;
    const char* torres;
};

struct Traza {
    std::vector<std::string> frames;   // what the battle holds after each frame
    int resurrecciones = 0;
    int muertes = 0;
};

Traza jugar(const Caso& k, bool filtros) {
    engine::testing::HarnessOptions o;
    o.seed = k.semilla;
    engine::testing::Harness h(o);
    h.sensorFilters(filtros);
    Juego::Estado() = {};
    Global::reiniciar();
    Global::setConfig(Datos::configuracionInicial("en"));
    Global::setSaved(Datos::partidasIniciales());
    Global::getConfig().sonido = false;
    Global::getConfig().musica = false;
    Partida& p = Global::getSaved().slot(4);
    p.encurso = k.desde > 1;
    p.oleada = k.desde - 1;
    p.oro = 1000000;
    p.vidas = 1000000;
    p.torres = k.torres;
    Juego::Escaramuza(k.nivel, 100);
    Juego::EstadoJuego& e = Juego::Estado();
    // Towers of the three families along both sides of the creatures' way and across the field.
    int puestas = 0;
    for (int i = 2; i <= e.datos->ancho; ++i)
        for (int j = 1; j <= e.datos->alto; ++j)
            if ((i * 7 + j * 3) % 5 == 0 && Juego::ColocarTorre(e.torresDisponibles[static_cast<std::size_t>(puestas % 3)], i, j))
                ++puestas;
    Juego::CambiarVelocidad(4);
    Traza r;
    std::map<std::shared_ptr<Criatura>, bool> vivas;   // held, so no address is reused
    char buf[64];
    while (!e.terminado && e.datos->oleada < k.desde + k.oleadas) {
        h.frame(50);
        const Control& c = *e.control;
        std::string linea = std::to_string(c.oro) + " " + std::to_string(c.vidas) + " " +
                            std::to_string(e.muertes) + " " + std::to_string(e.llegadas) + " |";
        for (std::size_t n = 0; n < c.criaturas.size(); ++n) {
            const Criatura& cr = *c.criaturas[n];
            std::snprintf(buf, sizeof buf, " %d:%.17g", cr.isAlive ? 1 : 0, cr.vida);
            linea += buf;
            auto [it, nueva] = vivas.try_emplace(c.criaturas[n], cr.isAlive);
            if (!nueva && it->second != cr.isAlive) ++(cr.isAlive ? r.resurrecciones : r.muertes);
            it->second = cr.isAlive;
        }
        r.frames.push_back(std::move(linea));
    }
    Juego::Desmontar();
    Global::reiniciar();
    Juego::Estado() = {};
    return r;
}

TEST(SensorFilters, BattlesAreTheSameWithEveryPairMade) {
    const Caso casos[] = {
        {"muro", 14, 9, 3, "ACB"},     // undead shamans raising the fallen
        {"templo", 97, 3, 1, "CBM"},   // magma golems and their halves
        {"playa", 8, 6, 5, "MAC"},     // flyers
    };
    int resurrecciones = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nivel);
        const Traza con = jugar(k, true);
        const Traza sin = jugar(k, false);
        ASSERT_GT(con.muertes, 0);
        ASSERT_EQ(con.frames.size(), sin.frames.size());
        for (std::size_t f = 0; f < con.frames.size(); ++f) ASSERT_EQ(con.frames[f], sin.frames[f]) << "frame " << f;
        resurrecciones += con.resurrecciones;
    }
    EXPECT_GT(resurrecciones, 0);   // the shamans' contacts were at work
}

}  // namespace
