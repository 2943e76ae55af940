// The headless battle's script reader: what it takes, in which order, and what it refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/sim/Guion.h"

namespace {

std::optional<std::vector<sim::Orden>> leer(const std::string& texto, std::string& error) {
    std::istringstream in(texto);
    return sim::leerGuion(in, error);
}

TEST(LeerGuion, OrdersInTimeOrderKeepingTheScriptsOrderOnTies) {
    std::string error;
    const auto o = leer("# a comment\n\n500 speed 4\n100 place 2 3 4\n500 upgrade 3 4\n0 spell 1 5 6\n", error);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(o->size(), 4u);
    EXPECT_EQ((*o)[0].accion, "spell");
    EXPECT_EQ((*o)[1].accion, "place");
    EXPECT_EQ((*o)[1].tipo, "2");
    EXPECT_EQ((*o)[2].accion, "speed");
    EXPECT_EQ((*o)[2].linea, 3);
    EXPECT_EQ((*o)[3].accion, "upgrade");
    EXPECT_EQ((*o)[3].n, 1);
}

TEST(LeerGuion, ABadLineIsRefusedByItsNumber) {
    // A time that is not a finite number of ms would sort nowhere or never come.
    for (const char* malo : {"-5 speed 1", "nan speed 1", "inf speed 1", "1e999 speed 1", "5x speed 1", "5",
                             "5 jump", "5 place arco 1", "5 upgrade 1 2 3", "5 spell 4 1 1", "5 speed 2",
                             "5 sell 1 2 3", "5 sell 1.5 2"}) {
        std::string error;
        EXPECT_FALSE(leer(std::string("0 speed 1\n") + malo + "\n", error)) << malo;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

}  // namespace
