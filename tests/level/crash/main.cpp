// brimhold_crash_op: the menus' store outcomes, one per run, for the crash-at-every-sync test;
// and the store as text, to compare what a crash left with the states before and after.
//
//   brimhold_crash_op dump                        every row the game keeps (dates left out)
//   brimhold_crash_op set SLOT FIELD=N ...        writes numbers of a slot's row (oleada, vidas, oro)
//   brimhold_crash_op buy-tower SLOT TYPE         the upgrade tree's purchase of a tower type
//   brimhold_crash_op raise-spell SLOT KEY LEVEL  the upgrade tree's purchase of a spell level
//   brimhold_crash_op delete-slot SLOT            the slot screen's deletion
//
// The store lives in BRIMHOLD_DOCUMENTS. The game's console lines go to stderr.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Ids.h"
#include "engine/testing.h"
#include "menu/Menu.h"
#include "menu/Reglas.h"

namespace {

[[noreturn]] void uso(const std::string& por) {
    std::fprintf(stderr, "brimhold_crash_op: %s\n", por.c_str());
    std::exit(2);
}

int numero(const std::string& s) {
    char* fin = nullptr;
    const long v = std::strtol(s.c_str(), &fin, 10);
    if (s.empty() || *fin) uso("not a number: " + s);
    return static_cast<int>(v);
}

int slotDe(const std::string& s) {
    const int k = numero(s);
    if (k < 1 || k > Partidas::kNumSlots) uso("no slot " + s);
    return k;
}

void volcar() {
    const Partidas ps = Guardado::CargarPartidas();
    for (int s = 1; s <= Partidas::kNumSlots; ++s) {
        const Partida& p = ps.slot(s);
        std::printf("slot %d creada=%d nombre=%s porcentaje=%d nivel=%d encurso=%d dificultad=%s oro=%d oleada=%d "
                    "vidas=%d torres=%s magias=%s colmillos=%d lastnivel=%s\n",
                    s, p.creada, p.nombre.c_str(), p.porcentaje, p.nivel, p.encurso, p.dificultad.c_str(), p.oro,
                    p.oleada, p.vidas, p.torres.c_str(), p.magias.c_str(), p.colmillos, p.lastnivel.c_str());
        for (const auto& [nivel, c] : p.niveles) std::printf("slot %d niveles %s=%d\n", s, nivel.c_str(), c);
        for (const auto& [tipo, t] : p.mejoras.torres) std::printf("slot %d torre %s=%d\n", s, tipo.c_str(), t);
        for (const auto& [clave, n] : p.mejoras.magias) std::printf("slot %d magia %s=%d\n", s, clave.c_str(), n);
        for (const TorreGuardada& t : Guardado::CargarTorres(s))
            std::printf("slot %d torres %s %s %d %d %.17g %.17g\n", s, t.id.c_str(), t.tipo.c_str(), t.i, t.j, t.x, t.y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) uso("usage: dump | set | buy-tower | raise-spell | delete-slot");
    const std::string op = argv[1];
    std::cout.rdbuf(std::cerr.rdbuf());

    engine::testing::HarnessOptions ho;
    if (const char* d = std::getenv("BRIMHOLD_DOCUMENTS"); d && *d) {
        std::error_code ec;
        std::filesystem::create_directories(d, ec);
        ho.documents = d;
    }
    engine::testing::Harness h(ho);
    Guardado::AbrirBD();
    Global::setConfig(Guardado::CargarConfiguracion());
    Global::setSaved(Guardado::CargarPartidas());
    Partidas& ps = Global::getSaved();

    int rc = 0;
    if (op == "dump" && argc == 2) {
        volcar();
    } else if (op == "set" && argc >= 4) {
        const int k = slotDe(argv[2]);
        Partida& p = ps.slot(k);
        for (int a = 3; a < argc; ++a) {
            const std::string s = argv[a];
            const auto igual = s.find('=');
            if (igual == std::string::npos) uso("expected FIELD=N: " + s);
            const std::string campo = s.substr(0, igual);
            const int v = numero(s.substr(igual + 1));
            if (campo == "oleada") p.oleada = v;
            else if (campo == "vidas") p.vidas = v;
            else if (campo == "oro") p.oro = v;
            else uso("unknown field " + campo);
        }
        if (!Guardado::GuardarPartida(p, k)) rc = 1;
    } else if (op == "buy-tower" && argc == 4) {
        const int k = slotDe(argv[2]);
        const std::string tipo = argv[3];
        if (Menu::puedeComprarTorre(ps.slot(k), tipo) != Menu::Compra::Si) uso("slot cannot buy " + tipo);
        Menu::comprarTorre(ps, k, tipo);
        Menu::GuardarCompraTorre(k, tipo);
    } else if (op == "raise-spell" && argc == 5) {
        const int k = slotDe(argv[2]);
        const std::string clave = argv[3];
        const int nivel = numero(argv[4]);
        if (Menu::puedeSubirMagia(ps.slot(k), clave, nivel) != Menu::Compra::Si) uso("slot cannot raise " + clave);
        const bool escaramuza = ps.slot(Partidas::kNumSlots).mejoras.magia(clave) < nivel;
        Menu::subirMagia(ps, k, clave, nivel);
        Menu::GuardarSubidaMagia(k, clave, nivel, escaramuza);
    } else if (op == "delete-slot" && argc == 3) {
        const int k = slotDe(argv[2]);
        ps.slot(k) = Datos::partidaInicial(k);
        Menu::GuardarBorrado(k);
    } else {
        uso("unknown operation or arguments: " + op);
    }
    Guardado::Cerrar();
    return rc;
}
