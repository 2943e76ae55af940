// Shots at creatures on the move: every shot a tower fires at a creature walking a straight
// stretch past it lands, at game speed 1 and 4.
#include <gtest/gtest.h>

#include "fixture.h"
#include "torres_prueba.h"

namespace {

using prueba::Batalla;
using prueba::poner;

struct Caso {
    const char* tipo;
    int velocidad;
};

TEST(Impactos, EveryShotAtAWalkerPassingByLands) {
    for (const Caso c : {Caso{"arco", 1}, Caso{"arco", 4}, Caso{"ballesta", 1}, Caso{"ballesta", 4},
                         Caso{"catapulta", 1}, Caso{"catapulta", 4}, Caso{"magia", 1}, Caso{"canyon", 4}}) {
        SCOPED_TRACE(std::string(c.tipo) + " at speed " + std::to_string(c.velocidad));
        prueba::Opciones o;
        o.paso = 20;
        Batalla b(prueba::campo18x12(), o);
        b.control->oro = 100000;
        auto t = poner(b, c.tipo, 9, 4);   // beside the straight route along row 5
        b.control->timeScale = c.velocidad;
        b.oleada({"golem"});
        b.frame();
        Criatura& g = b.criatura(1);
        int disparos = 0, golpes = 0;
        double reloj = t->reloj, vida = g.vida;
        for (int f = 0; f < 20000 && g.isAlive && g.x() < t->x + 400; ++f) {
            b.frame();
            if (t->reloj < reloj) ++disparos;
            reloj = t->reloj;
            if (g.vida < vida) ++golpes;
            vida = g.vida;
        }
        // Let the last shot land.
        for (int f = 0; f < 100; ++f) {
            b.frame();
            if (g.vida < vida) ++golpes;
            vida = g.vida;
        }
        EXPECT_GE(disparos, 2);
        EXPECT_EQ(golpes, disparos);
    }
}

}  // namespace
