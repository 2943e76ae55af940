/*
 * Holds the catalogue of campaign levels and answers questions about it. On the first call to
 * Catalogo, construir passes each level's header and wave table through ficha, which reads the
 * cell lists with LeerCeldas, while plantillas reads the waves with LeerEntrada. The result is
 * kept for the rest of the run, and BuscarNivel, PresupuestoBase and callers of TipoDeCelda work
 * on those same records. Texts are checked while they are read, so a malformed line in one level
 * stops the whole catalogue with an exception, even when another level was asked for.
 */
#include "level/Niveles.h"

#include <charconv>
#include <stdexcept>

namespace Juego {

namespace {

// A cell number: the map holds 28 x 18 cells, so anything past 99 is a typo, and refusing it
// keeps a range from running for billions of cells.
int numero(std::string_view s, std::string_view texto) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // The number must take up the whole trimmed piece, so "12a", an empty piece between two commas
    // and a value beyond int all throw, with the full list quoted in the message.
    int v = 0;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || fin != s.data() + s.size() || v < 0 || v > kMaxCelda)
        throw std::invalid_argument("cell list: " + std::string(texto));
    return v;
}

// A lone "18" becomes the pair (18, 18), so callers loop over single cells and ranges alike. Both
// ends are included. A range written backwards, such as "5-3", passes here and yields no cells in
// the loops.
std::pair<int, int> rango(std::string_view s, std::string_view texto) {
    const auto guion = s.find('-');
    if (guion == std::string_view::npos) {
        const int v = numero(s, texto);
        return {v, v};
    }
    return {numero(s.substr(0, guion), texto), numero(s.substr(guion + 1), texto)};
}

}  // namespace

// Each part between semicolons is rows, a colon, then columns: "2: 11-13, 18" gives (11,2),
// (12,2), (13,2) and (18,2). An empty text gives no cells. Repeated cells are kept as they come,
// which does not matter to TipoDeCelda, as it stops at the first match.
std::vector<Celda> LeerCeldas(std::string_view texto) {
    std::vector<Celda> out;
    std::string_view resto = texto;
    while (!resto.empty()) {
        const auto pc = resto.find(';');
        std::string_view tramo = resto.substr(0, pc);
        resto = pc == std::string_view::npos ? std::string_view{} : resto.substr(pc + 1);
        const auto dp = tramo.find(':');
        // A part without a colon is refused, and that includes a blank left behind by a final ";
        // ".
        if (dp == std::string_view::npos) throw std::invalid_argument("cell list: " + std::string(texto));
        const auto [f0, f1] = rango(tramo.substr(0, dp), texto);
        std::string_view cols = tramo.substr(dp + 1);
        for (int j = f0; j <= f1; ++j) {
            // The column text is walked again from its start for each row, which is how "4-6: 18"
            // yields (18,4), (18,5) and (18,6).
            std::string_view c = cols;
            while (!c.empty()) {
                const auto coma = c.find(',');
                const auto [c0, c1] = rango(c.substr(0, coma), texto);
                // The column comes first in the cell, though the text names the row first. The
                // third field, the direction, is left empty; the catalogue fills it in only for a
                // level's start and exit.
                for (int i = c0; i <= c1; ++i) out.push_back({i, j, {}});
                c = coma == std::string_view::npos ? std::string_view{} : c.substr(coma + 1);
            }
        }
    }
    return out;
}

namespace {

template <std::size_t N>
std::vector<EntradaOleada> plantillas(const char* const (&lineas)[N]) {
    // The array's own length gives the number of waves, so adding a line to a table adds a wave.
    // If a comma is forgotten, the compiler joins two lines: "2 javali" and "3 javali" become "2
    // javali3 javali", whose kind contains a space, and the reader throws. A misspelt kind is not
    // noticed here, since only the shape of the line is checked.
    std::vector<EntradaOleada> out;
    out.reserve(N);
    for (const char* l : lineas) out.push_back(LeerEntrada(l));
    return out;
}

// Wave templates, one line per wave from wave 1. "n kind: kind chance xuses, ..." and
// " | " between the alternatives of a chain (the first taken on the first winning flip).
const char* const kPlaya[] = {
    "2 javali",
    "3 javali",
    "1 goblin | 4 javali",
    "5 javali | 2 javali: goblin 99 x1",
    "5 javali | 1 javaliarmor",
    "6 javali | 2 javali: javaliarmor 99 x1 | 2 goblin",
    "7 javali | 3 javali: javaliarmor 99 x1 | 3 javali: goblin 99 x2",
    "8 javali | 4 javali: javaliarmor 99 x1 | 4 javali: goblin 99 x2 | 2 goblin: javaliarmor 99 x1",
    "9 javali | 5 javali: javaliarmor 99 x1 | 3 goblin | 3 javali: goblin 99 x1, javaliarmor 99 x1",
    "5 cuervo",
    "4 goblin: javaliarmor 99 x1",
    "10 javali: goblin 99 x2, javaliarmor 99 x1",
    "10 javali: goblin 99 x2, javaliarmor 99 x2",
    "7 goblin: javaliarmor 99 x2",
    "9 cuervo",
    "9 goblin: javaliarmor 99 x3",
    "16 javali: goblin 99 x5, javaliarmor 99 x3",
    "18 javali: goblin 99 x6, javaliarmor 99 x4",
    "18 cuervo: goblin 99 x13",
    "18 cuervo",
    "18 cuervo: javaliarmor 50 x5",
    "12 javaliarmor",
    "15 javaliarmor: goblin 99 x5",
    "13 javaliarmor: orco 99 x1",
    "8 javaliarmor: orco 99 x3",
};
// Thirty waves. The third is the one line with a second alternative, so LeerEntrada returns two
// templates for it and one for each of the others. Wave 4 reads as 2 goblin with a single rule:
// javaliarmor, chance 50, one use.
const char* const kMarisma[] = {
    "2 javali",
    "4 javali",
    "5 javali | 1 javaliarmor",
    "2 goblin: javaliarmor 50 x1",
    "7 javali: javaliarmor 50 x1",
    "4 goblin: javaliarmor 25 x1",
    "6 goblin: javali 70 x3",
    "7 goblin: javali 50 x3",
    "4 javaliarmor: javali 30 x2",
    "10 javali: javaliarmor 50 x2",
    "8 goblin",
    "8 cuervo",
    "3 goblin: orco 30 x1",
    "5 javaliarmor",
    "10 cuervo",
    "6 javaliarmor",
    "10 javaliarmor: javali 70 x3",
    "12 javaliarmor: javali 50 x3",
    "8 javaliarmor: orco 50 x1",
    "16 cuervo",
    "9 javaliarmor: orco 30 x1",
    "15 javaliarmor",
    "4 orco: cuervo 30 x2",
    "12 javaliarmor: orco 50 x2",
    "5 orco",
    "5 orco: javaliarmor 30 x2",
    "4 bloodchaman: orco 50 x1",
    "4 orco",
    "6 bloodchaman: orco 50 x2, javaliarmor 30 x2",
    "15 orco: bloodchaman 55 x3, cuervo 45 x5",
};
// Thirty waves, with alternatives in the first two lines only. Waves 21 and 22 are the same text
// on purpose of position: a line's place is its wave number, so removing one of them would move
// every later wave forward.
const char* const kPantano[] = {
    "3 javali | 1 goblin",
    "4 javali | 1 javaliarmor",
    "6 javali",
    "3 goblin: javali 50 x1",
    "8 javali: goblin 20 x1",
    "10 javali: javaliarmor 20 x1",
    "4 goblin",
    "10 javali: javaliarmor 30 x1",
    "6 goblin",
    "10 javali: javaliarmor 50 x3",
    "9 goblin",
    "10 cuervo",
    "4 goblin: orco 50 x1",
    "6 javaliarmor",
    "12 cuervo",
    "10 javaliarmor",
    "10 javaliarmor: javali 60 x2",
    "10 javaliarmor: bloodchaman 40 x1",
    "10 javaliarmor: orco 40 x1",
    "6 gargola: cuervo 50 x3",
    "20 cuervo",
    "20 cuervo",
    "10 javaliarmor: orcoarmor 30 x1",
    "14 cuervo: orco 50 x1",
    "12 javaliarmor: orco 50 x1",
    "8 javaliarmor",
    "10 javaliarmor",
    "8 javaliarmor: orco 50 x1",
    "6 javaliarmor: orcoarmor 30 x1",
    "15 orcoarmor: gargola 50 x5",
};
// Thirty-five waves, each with a single template. A count of one does not mark the end of the
// table: "1 ogro" stands at waves 18 and 33, while the last wave has six.
const char* const kPaso[] = {
    "1 cuervo",
    "3 javali: goblin 50 x1",
    "5 javali: goblin 30 x1",
    "7 javali: goblin 30 x1",
    "8 javali: javaliarmor 30 x1",
    "6 goblin: javali 50 x2",
    "12 javali: javaliarmor 30 x2",
    "5 goblin",
    "8 goblin",
    "12 cuervo",
    "8 goblin: bloodchaman 50 x1",
    "6 javaliarmor",
    "6 goblin: orco 50 x1",
    "4 goblin: orcoarmor 20 x1",
    "6 gargola: cuervo 50 x3",
    "10 javaliarmor",
    "10 javaliarmor: orco 40 x1",
    "1 ogro",
    "20 cuervo",
    "10 gargola: cuervo 50 x4",
    "14 javaliarmor: orco 50 x1",
    "20 cuervo",
    "16 javaliarmor",
    "5 orco",
    "14 javaliarmor: orco 50 x2",
    "4 orco",
    "12 javaliarmor: orcoarmor 30 x1",
    "10 javaliarmor: ogro 20 x1",
    "4 orco",
    "8 gargola",
    "8 javaliarmor: orcoarmor 30 x1",
    "12 javaliarmor: orco 50 x2",
    "1 ogro",
    "12 javaliarmor",
    "6 ogro",
};
// Forty waves. The bar is split before the colon, so in wave 4 the javaliarmor rule belongs to the
// 6 javali alone and the second alternative, 3 javaliarmor, has no rules. Wave 2 has two rules,
// kept in the order they are written.
const char* const kMina[] = {
    "1 cuervo",
    "5 goblin: javali 99 x2, cuervo 50 x1",
    "12 javali | 4 goblin",
    "6 javali: javaliarmor 50 x1 | 3 javaliarmor",
    "7 cuervo",
    "7 javaliarmor",
    "5 bloodchaman: goblin 70 x3",
    "2 orco",
    "4 bloodchaman: orco 25 x1",
    "13 cuervo: bloodchaman 35 x1",
    "14 javaliarmor: orco 60 x1, javali 30 x4",
    "5 bloodchaman: orco 75 x1",
    "8 bloodchaman: orco 75 x1, javaliarmor 50 x4",
    "4 orcoarmor: goblin 70 x2",
    "17 gargola: bloodchaman 35 x1",
    "5 orco: orcoarmor 50 x1",
    "3 ogro: bloodchaman 70 x2",
    "8 bloodchaman: orcoarmor 60 x1",
    "10 orco: orcoarmor 25 x1, goblin 50 x4",
    "20 gargola: orcoarmor 60 x1, javaliarmor 40 x5",
    "12 orco: orcoarmor 75 x1, javali 40 x5",
    "11 orco",
    "13 orco: javali 30 x2",
    "2 ogroarmor",
    "15 orco: javali 70 x2",
    "6 orcoarmor: ogroarmor 50 x1, goblin 70 x3",
    "8 orcoarmor: ogroarmor 60 x1, goblin 70 x4",
    "8 orcoarmor: ogroarmor 60 x1, cuervo 70 x4",
    "7 orcoarmor: ogro 25 x1",
    "20 gargola: orcoarmor 35 x1, javaliarmor 70 x4",
    "7 ogro: ogroarmor 75 x1, goblin 50 x3",
    "5 ogro: ogroarmor 50 x1",
    "7 orcoarmor: ogroarmor 60 x1",
    "6 ogro: ogroarmor 25 x1",
    "10 orcoarmor: ogro 35 x1",
    "12 orcoarmor: ogro 50 x1, orco 50 x2",
    "13 orcoarmor: ogroarmor 60 x1, javali 70 x3",
    "9 ogro: ogroarmor 35 x1, bloodchaman 70 x2",
    "16 orcoarmor: ogroarmor 35 x1, javali 70 x4",
    "20 gargola",
};
// Twenty-five waves, which is the battle's length when no wave count is given; a skirmish brings
// its own count. The last line carries three rules whose uses come to 5 + 3 + 2 = 10, against a
// count of 15.
const char* const kRuinas[] = {
    "2 goblin",
    "2 javaliarmor: goblin 50 x1",
    "5 goblin: javaliarmor 25 x1",
    "20 javali: goblin 60 x1",
    "6 javaliarmor",
    "7 javaliarmor",
    "3 bloodchaman",
    "3 orco",
    "18 cuervo: javali 40 x4",
    "3 ogro: gargola 99 x2, javaliarmor 30 x2",
    "13 gargola: bloodchaman 75 x1, javaliarmor 30 x5",
    "7 bloodchaman",
    "3 orco: ogro 75 x1",
    "2 orcoarmor: ogro 50 x1",
    "5 insecto: ogro 75 x1, javali 30 x2",
    "7 orco: orcoarmor 35 x1",
    "14 bloodchaman: insecto 60 x2, javaliarmor 30 x5",
    "2 ogroarmor: javali 40 x1",
    "11 insecto",
    "6 insecto: ogroarmor 75 x1",
    "9 insecto: ogroarmor 50 x1, bloodchaman 70 x4",
    "10 orcoarmor: ogro 25 x1, javali 70 x4",
    "4 ogro: ogroarmor 75 x1",
    "4 ogro: ogroarmor 50 x1",
    "15 orco: orcoarmor 50 x5, insecto 70 x3, ogroarmor 90 x2",
};
// Thirty waves. The rules may be as many as wanted, each after a comma: the last line holds three,
// each with chance 50 and two uses. The x before the uses is required, and "50 2" would be
// refused.
const char* const kCiudad[] = {
    "3 javaliarmor: javali 99 x1, goblin 99 x1",
    "6 goblin: javaliarmor 75 x1, javali 70 x2",
    "2 bloodchaman",
    "2 orco",
    "7 javaliarmor: orco 60 x1, goblin 40 x3",
    "11 gargola: cuervo 99 x4",
    "4 bloodchaman: orco 60 x1",
    "5 bloodchaman: orco 60 x1",
    "1 ogro",
    "16 gargola: orco 25 x1",
    "8 bloodchaman",
    "9 bloodchaman",
    "3 orcoarmor: ogro 75 x1, bloodchaman 40 x1",
    "3 insecto: ogro 60 x1",
    "4 insecto: orcoarmor 60 x1",
    "11 orco: insecto 50 x2",
    "10 orco: ogro 75 x1",
    "7 orcoarmor: ogro 75 x1, cuervo 30 x3",
    "6 orcoarmor: ogro 35 x1",
    "6 insecto: orcoarmor 25 x1",
    "10 orcoarmor: ogro 35 x1, javali 50 x3",
    "8 orcoarmor: ogro 35 x1",
    "3 ogroarmor",
    "8 ogro: ogroarmor 60 x1, cuervo 40 x4",
    "5 undeadchaman: ogroarmor 60 x1",
    "7 ogro",
    "5 undeadchaman: ogroarmor 25 x1",
    "5 undeadchaman: ogroarmor 60 x1",
    "9 ogro: ogroarmor 60 x1, gargola 30 x4",
    "10 orco: ogroarmor 50 x2, orcoarmor 50 x2, undeadchaman 50 x2",
};
// Forty waves. Waves 9 and 10 are both "20 gargola", two separate entries. The reader trims the
// spaces around each rule, but the kind, the chance and the uses still need a space between them.
const char* const kMuro[] = {
    "3 orco: javali 99 x2",
    "2 bloodchaman: orco 25 x1",
    "8 goblin: orco 35 x1, javali 40 x2",
    "6 javaliarmor: bloodchaman 25 x1",
    "3 bloodchaman",
    "2 orcoarmor: goblin 40 x1",
    "3 ogro: cuervo 99 x2, orco 40 x2",
    "4 bloodchaman: orco 50 x1",
    "20 gargola",
    "20 gargola",
    "7 orco: orcoarmor 75 x1",
    "6 orco: ogro 60 x1",
    "10 bloodchaman: orco 60 x2, cuervo 30 x2",
    "2 undeadchaman",
    "5 orcoarmor: ogro 25 x1",
    "5 orcoarmor: ogro 50 x1",
    "5 orcoarmor: undeadchaman 25 x1",
    "2 ogroarmor",
    "10 insecto: undeadchaman 60 x1",
    "15 insecto",
    "8 orcoarmor: ogroarmor 60 x1, insecto 40 x4",
    "4 undeadchaman",
    "13 orcoarmor: undeadchaman 60 x1, javali 40 x4",
    "9 orcoarmor",
    "9 undeadchaman: ogroarmor 75 x1, goblin 70 x4",
    "16 orcoarmor: undeadchaman 60 x1, gargola 40 x5",
    "8 undeadchaman: ogroarmor 25 x1, bloodchaman 40 x2",
    "6 ogroarmor: ogro 70 x3",
    "5 ogroarmor",
    "2 golem",
    "10 undeadchaman: javaliarmor 70 x5",
    "6 ogroarmor: golem 35 x1, insecto 30 x4",
    "3 golem",
    "8 ogroarmor: golem 25 x1, orcoarmor 70 x5",
    "10 undeadchaman: ogroarmor 35 x1, javali 50 x2",
    "9 undeadchaman: golem 35 x1",
    "6 golem: javaliarmor 40 x2",
    "11 ogroarmor: golem 25 x1, ogro 50 x5",
    "6 golem: cuervo 70 x2",
    "7 golem: goblin 99 x2",
};
// Thirty-five waves. The closing line has the largest set of rules here: 7 gargola, 5 dragon and 4
// insecto make 16 uses against a count of 20 cuervo.
const char* const kFuerte[] = {
    "3 orco: javaliarmor 99 x1, goblin 99 x1",
    "7 goblin: javaliarmor 25 x1",
    "3 bloodchaman: orco 35 x1, javaliarmor 70 x1",
    "1 ogro",
    "14 cuervo: bloodchaman 50 x1, goblin 40 x3",
    "6 insecto: gargola 99 x3",
    "2 orcoarmor: ogroarmor 50 x1, orco 70 x1",
    "9 bloodchaman: cuervo 30 x3",
    "1 undeadchaman",
    "5 insecto: orcoarmor 35 x1, gargola 70 x2",
    "7 orco: orcoarmor 25 x1",
    "3 bloodchaman: ogroarmor 50 x1",
    "10 bloodchaman: orcoarmor 25 x1, javaliarmor 50 x5",
    "4 orcoarmor: undeadchaman 60 x1",
    "8 insecto: undeadchaman 60 x1",
    "1 golem",
    "3 orcoarmor: golem 50 x1",
    "5 orcoarmor: golem 25 x1, orco 70 x2",
    "4 orcoarmor: golem 35 x1",
    "4 dragon: undeadchaman 60 x1, orco 30 x3",
    "6 ogro: undeadchaman 75 x1, orcoarmor 70 x2",
    "5 undeadchaman",
    "6 undeadchaman: golem 25 x1, bloodchaman 50 x3",
    "6 undeadchaman",
    "5 dragon",
    "3 ogroarmor: golem 75 x1",
    "4 ogroarmor: golem 25 x1",
    "8 undeadchaman: orcoarmor 70 x5",
    "4 ogroarmor: golem 75 x1",
    "7 dragon: golem 60 x1, goblin 70 x2",
    "9 ogro: dragon 35 x2",
    "5 golem: javaliarmor 50 x4",
    "5 ogroarmor: golem 60 x1",
    "6 ogroarmor",
    "20 cuervo: gargola 50 x7, dragon 50 x5, insecto 50 x4",
};
// Thirty waves. A lone creature still needs its number, as in waves 1, 9 and 25: a bare "orco" has
// no space to split at and would be refused.
const char* const kIsla[] = {
    "1 orco",
    "4 bloodchaman: goblin 99 x2",
    "7 javaliarmor: bloodchaman 50 x1",
    "5 bloodchaman: orco 35 x1, goblin 30 x2",
    "2 orcoarmor",
    "20 cuervo",
    "6 bloodchaman: orcoarmor 35 x1",
    "11 bloodchaman: cuervo 40 x3",
    "1 ogroarmor",
    "3 ogro: ogroarmor 25 x1, goblin 50 x1",
    "11 orco",
    "12 orco: ogro 35 x1, goblin 30 x5",
    "17 insecto: cuervo 50 x5",
    "3 undeadchaman",
    "10 insecto: ogroarmor 75 x1",
    "7 orcoarmor: undeadchaman 75 x1",
    "8 dragon: undeadchaman 50 x1, javaliarmor 70 x4",
    "5 undeadchaman: dragon 50 x2",
    "11 orcoarmor",
    "2 golem",
    "6 undeadchaman: golem 75 x1, javaliarmor 70 x4",
    "3 ogroarmor: golem 75 x1, undeadchaman 30 x2",
    "9 ogro: dragon 25 x2",
    "7 ogro: undeadchaman 75 x2",
    "1 golemmagma",
    "9 undeadchaman: ogroarmor 50 x1, orco 40 x4",
    "8 ogro: golem 60 x1",
    "2 golem: golemmagma 35 x1",
    "2 golem: golemmagma 75 x1",
    "4 dragon: golemmagma 50 x1",
};
// Forty waves. From wave 11 to wave 39 the count and the base kind stay at 20 javaliarmor, so
// these waves differ only in their rules; waves 18 and 19 are identical.
const char* const kArbol[] = {
    "3 cuervo: gargola 10 x1",
    "6 goblin: javaliarmor 50 x2, orco 10 x1",
    "8 goblin: orcoarmor 10 x1, javaliarmor 50 x3",
    "12 goblin: javaliarmor 50 x4",
    "15 javaliarmor: goblin 50 x3",
    "15 javaliarmor: insecto 10 x1",
    "18 javaliarmor: orco 25 x2",
    "18 javaliarmor: bloodchaman 10 x1, goblin 50 x4",
    "20 javaliarmor: orco 40 x2, cuervo 30 x3",
    "10 cuervo: insecto 10 x1",
    "20 javaliarmor: orco 40 x3",
    "20 javaliarmor: orcoarmor 25 x2",
    "20 javaliarmor: ogro 30 x5",
    "20 javaliarmor: ogro 30 x6",
    "20 javaliarmor: ogro 35 x7",
    "20 javaliarmor: ogro 40 x8",
    "20 javaliarmor: ogroarmor 10 x1, ogro 40 x8",
    "20 javaliarmor: ogro 45 x9",
    "20 javaliarmor: ogro 45 x9",
    "20 javaliarmor: undeadchaman 10 x1, ogro 45 x9",
    "20 javaliarmor: ogroarmor 25 x4, ogro 30 x4",
    "20 javaliarmor: dragon 10 x1, ogroarmor 25 x5",
    "20 javaliarmor: ogroarmor 30 x5, ogro 30 x4",
    "20 javaliarmor: ogroarmor 30 x6",
    "20 javaliarmor: golem 15 x3, ogro 30 x4",
    "20 javaliarmor: ogro 50 x10",
    "20 javaliarmor: ogroarmor 30 x5",
    "20 javaliarmor: ogro 50 x10",
    "20 javaliarmor: golem 15 x2, ogro 30 x5",
    "20 javaliarmor: dragon 20 x3, ogroarmor 30 x4",
    "20 javaliarmor: ogroarmor 35 x6",
    "20 javaliarmor: golem 15 x2, undeadchaman 10 x1",
    "20 javaliarmor: ogroarmor 30 x5, cuervo 30 x5",
    "20 javaliarmor: golemmagma 10 x1, ogro 40 x8",
    "20 javaliarmor: dragon 20 x3, ogro 40 x6",
    "20 javaliarmor: golem 15 x3",
    "20 javaliarmor: ogroarmor 40 x7",
    "20 javaliarmor: golem 20 x3, ogro 30 x4",
    "20 javaliarmor: ogroarmor 40 x8",
    "2 golemmagma",
};
// Fifty waves, the longest table. The count is 20 from wave 10 to wave 49, with goblin as the base
// in wave 19 and javaliarmor in the others, so the rules make nearly all the difference between
// them. Wave 50 drops to 5 golemmagma.
const char* const kTemplo[] = {
    "1 orco: orcoarmor 10 x1",
    "2 orco: bloodchaman 10 x1",
    "2 orco: ogro 10 x1",
    "3 gargola: insecto 10 x1",
    "2 orco: ogroarmor 10 x1",
    "2 orco: undeadchaman 10 x1",
    "15 javaliarmor: orco 20 x3",
    "18 javaliarmor: orco 30 x4",
    "4 orco: golem 10 x1",
    "20 javaliarmor: orcoarmor 20 x3",
    "20 javaliarmor: cuervo 30 x5, orco 30 x4",
    "20 javaliarmor: ogro 20 x3",
    "20 javaliarmor: ogro 30 x5",
    "20 javaliarmor: ogro 30 x6",
    "20 javaliarmor: ogro 35 x7",
    "20 javaliarmor: ogro 40 x8",
    "20 javaliarmor: ogroarmor 10 x1, ogro 40 x8",
    "20 javaliarmor: ogro 40 x7",
    "20 goblin: ogro 40 x7",
    "20 javaliarmor: dragon 10 x1, ogro 40 x8",
    "20 javaliarmor: ogroarmor 20 x3, ogro 30 x4",
    "20 javaliarmor: ogroarmor 25 x4, ogro 25 x4",
    "20 javaliarmor: ogroarmor 25 x5, golemmagma 10 x1",
    "20 javaliarmor: ogroarmor 30 x5, ogro 25 x3",
    "20 javaliarmor: golem 10 x2, ogroarmor 25 x4",
    "20 javaliarmor: ogro 50 x10",
    "20 javaliarmor: ogroarmor 30 x5",
    "20 javaliarmor: golem 15 x2, ogro 30 x5",
    "20 javaliarmor: ogroarmor 35 x6",
    "20 javaliarmor: dragon 20 x3, ogroarmor 30 x4",
    "20 javaliarmor: golem 15 x3, ogro 30 x4",
    "20 javaliarmor: ogroarmor 40 x7",
    "20 javaliarmor: golem 20 x3, undeadchaman 10 x1",
    "20 javaliarmor: ogroarmor 30 x5, cuervo 30 x5",
    "20 javaliarmor: ogro 50 x10",
    "20 javaliarmor: golem 15 x3, ogroarmor 25 x4",
    "20 javaliarmor: ogroarmor 40 x8",
    "20 javaliarmor: dragon 20 x3, ogro 40 x6",
    "20 javaliarmor: golem 20 x4",
    "20 javaliarmor: ogroarmor 40 x8",
    "20 javaliarmor: golem 20 x4, ogro 30 x4",
    "20 javaliarmor: ogroarmor 45 x9",
    "20 javaliarmor: golem 25 x4, ogroarmor 25 x3",
    "20 javaliarmor: ogroarmor 45 x9",
    "20 javaliarmor: golem 25 x5",
    "20 javaliarmor: ogroarmor 50 x10",
    "20 javaliarmor: golem 25 x5, ogro 30 x4",
    "20 javaliarmor: ogroarmor 45 x9, golemmagma 10 x1",
    "20 javaliarmor: golem 30 x5",
    "5 golemmagma",
};

// One level as it is written in construir, with its lists still in text form. The values there are
// given by position, so the order of these fields must match each entry.
struct Cabecera {
    const char* id;
    // Five whole numbers in a row: the compiler cannot tell if two are swapped. For "playa" they
    // read 18 colmillos, a grid 18 wide and 12 high, 80 gold and 30 lives.
    int colmillos, ancho, alto, oro, vidas;
    Celda inicio, fin;
    double aCuadro;
    std::vector<Adicional> adicionales;
    // Cell lists in the notation of LeerCeldas. A cell may stand in both; TipoDeCelda then lets
    // this first list win.
    const char* invalidos;
    const char* extra;
    int presupuesto;
    const char* musica;
};

// Turns a written header into the finished record. The header and the waves arrive by value, so
// their vectors can be moved out instead of copied. A bad cell list throws from here and no record
// is made.
FichaNivel ficha(int numero, Cabecera c, std::vector<EntradaOleada> olas) {
    FichaNivel f;
    f.id = c.id;
    f.numero = numero;
    // The map picture is named after the id, "playa" giving "playa.jpg", so changing an id also
    // changes the file that is looked for.
    f.imagen = std::string(c.id) + ".jpg";
    f.colmillos = c.colmillos;
    f.ancho = c.ancho;
    f.alto = c.alto;
    f.oro = c.oro;
    f.vidas = c.vidas;
    f.inicio = c.inicio;
    f.fin = c.fin;
    f.aCuadro = c.aCuadro;
    f.adicionales = std::move(c.adicionales);
    f.invalidos = LeerCeldas(c.invalidos);
    f.extra = LeerCeldas(c.extra);
    f.plantillas = std::move(olas);
    f.presupuesto = c.presupuesto;
    f.musica = c.musica;
    return f;
}

constexpr const char* kSalvaje = "musica_salvaje.ogg";
constexpr const char* kConstruccion = "musica_construccion.ogg";

// The levels are added in the order of their numbers, 1 to 12, so number n sits at index n - 1.
// The number is written by hand in each call: a level put in the middle means renumbering those
// after it.
std::vector<FichaNivel> construir() {
    std::vector<FichaNivel> v;
    // Of the 18 x 12 = 216 cells, the first list takes 50 and the second 21 with none in common,
    // which leaves 145 free. The start (1,7) and the exit (18,7) are both in the second list.
    v.push_back(ficha(1, {"playa", 18, 18, 12, 80, 30, {1, 7, "derecha"}, {18, 7, "derecha"}, 0.12, {},
                          "1: 1-18; 2: 11-13, 18; 3: 11-12, 18; 4-6: 18; 8-10: 18; 11: 10-11, 18; 12: 1-6, 9-18",
                          "2-6: 1-2; 7: 1-2, 18; 8-11: 1-2", 6, kSalvaje},
                      plantillas(kPlaya)));
    // The exit is at column 17, one short of the grid's edge; the extra list covers both (17,10)
    // and (18,10).
    v.push_back(ficha(2, {"marisma", 24, 18, 12, 95, 30, {1, 5, "derecha"}, {17, 10, "derecha"}, 0.09, {},
                          "1: 2-3, 18; 2-5: 18; 6: 2-3, 18; 7-9: 18; 10: 7-8; 11: 7-8, 18; 12: 7-10, 13-18",
                          "5: 1; 10: 17-18", 12, kSalvaje},
                      plantillas(kMarisma)));
    // The first list is two literals that the compiler joins, so the "; " at the end of the first
    // piece matters. Without it, "18" and "10:" would run together as "1810: 11", which is not a
    // column, and the reading would throw.
    v.push_back(ficha(3, {"pantano", 32, 18, 12, 100, 30, {1, 6, "derecha"}, {18, 6, "derecha"}, 0.09, {},
                          "1: 1-5, 10-12, 18; 2: 18; 3: 7, 18; 4: 11, 18; 5: 18; 7: 15, 18; 8: 18; 9: 12, 18; "
                          "10: 11, 18; 11: 16, 18; 12: 18",
                          "6: 1, 17-18", 22, kSalvaje},
                      plantillas(kPantano)));
    // The first grid with an odd width, 21, so BordeIzquierdo applies its shift of 32 from here
    // on. The start (1,7) and the exit (21,6) lie in different rows, and each is in the extra
    // list.
    v.push_back(ficha(4, {"paso", 42, 21, 14, 100, 25, {1, 7, "derecha"}, {21, 6, "derecha"}, 0.15, {},
                          "1: 1-7, 12, 18-21; 2: 1-3, 12, 18-21; 3: 1, 19-21; 4: 12, 20-21; 5-7: 12; 9: 6; "
                          "10: 6, 21; 11-12: 6, 19-21; 13: 6, 13-21; 14: 5-6, 12-21",
                          "6: 21; 7: 1", 16, kConstruccion},
                      plantillas(kPaso)));
    // The route comes in at the bottom, (20,14), and leaves at the top left corner, (1,1). The
    // first list leaves exactly those cells open in their rows: 14 has 1-19 and 21, and row 1
    // begins at 2. The doubled braces are a list holding one extra picture.
    v.push_back(ficha(5, {"mina", 52, 21, 14, 110, 25, {20, 14, "arriba"}, {1, 1, "izquierda"}, 0.15,
                          {{"recortemina.png", 116, 161}},
                          "1: 2-21; 2: 8-15, 19-21; 3: 1, 11-13, 20-21; 4: 1, 11-12, 21; 5: 1-2, 11; 6: 1-2, 5-6; "
                          "7-8: 1; 9: 1, 11, 18; 10: 1-2, 16-18; 11: 1-5, 15-18; 12: 1-5, 14-18; 13: 1-6, 13-18; "
                          "14: 1-19, 21",
                          "1: 1-2; 13: 12; 14: 20", 26, kConstruccion},
                      plantillas(kMina)));
    // The route runs from right to left here, from column 21 to column 1 along row 7. Rows 7 and 8
    // have no invalid cells, and the extra list holds both ends of each.
    v.push_back(ficha(6, {"ruinas", 60, 21, 14, 300, 25, {21, 7, "izquierda"}, {1, 7, "izquierda"}, 0.18, {},
                          "1-2: 1; 3: 1, 8-11; 4: 1, 6-13; 5: 1, 3, 6-7, 12-13, 16, 18; 6: 1, 5-6, 13-14; "
                          "9: 1, 5-6, 13-14; 10: 1, 3, 6-7, 12-13, 16, 18; 11: 1, 6-8, 11-13; 12: 1, 8, 11; 13-14: 1",
                          "3: 7, 12; 5: 5, 14; 7-8: 1, 21; 10: 5, 14; 12: 7, 12", 18, kConstruccion},
                      plantillas(kRuinas)));
    // The exit (11,4) lies inside the grid, not on its edge. Above it, column 11 is left out of
    // the invalid cells of rows 1 to 3 and put in the extra list instead.
    v.push_back(ficha(7, {"ciudad", 70, 21, 14, 375, 25, {11, 14, "arriba"}, {11, 4, "arriba"}, 0.15,
                          {{"recorteciudad.png", 868, 104}},
                          "1-3: 1-10, 12-21; 7: 1-3, 9-10, 12-13, 16-17, 21; 11: 4-6, 17-19",
                          "1-4: 11; 14: 11", 24, kConstruccion},
                      plantillas(kCiudad)));
    // Start and exit share column 11, from row 14 up to row 1. In row 14 the cells on either side
    // of the start, 10 and 12, are invalid, while 11 is extra.
    v.push_back(ficha(8, {"muro", 82, 21, 14, 600, 30, {11, 14, "arriba"}, {11, 1, "arriba"}, 0.15,
                          {{"recortemuro.png", 867, 534}},
                          "1: 1-4, 19-21; 2: 1-3, 21; 3: 1-2, 21; 4: 1-2; 5: 1; 6: 1, 21; "
                          "7-8: 1-5, 8-10, 12-15, 19-21; 9-10: 1-2, 21; 11-13: 1; 14: 1, 10, 12",
                          "1: 11; 13-14: 11", 35, kConstruccion},
                      plantillas(kMuro)));
    // The fort's list names (1, 12), (1, 13) and (1, 14) twice; they count once.
    v.push_back(ficha(9, {"fuerte", 92, 21, 14, 450, 30, {1, 9, "derecha"}, {21, 9, "derecha"}, 0.11, {},
                          "1: 1-21; 2: 1-2, 8-21; 3: 1, 13-15; 4: 1; 5: 1, 21; 6: 1, 16, 21; 7: 1, 16; 8: 1; "
                          "10: 1; 11: 1, 16; 12: 1-8, 16, 21; 13: 1-11, 21; 14: 1-12; 12-14: 1",
                          "9: 1-2, 21", 25, kConstruccion},
                      plantillas(kFuerte)));
    // The route's ends are in row 7, which the invalid list skips altogether: its rows go from 6
    // to 8. The extra list names (1,7), (2,7) and (21,7) there.
    v.push_back(ficha(10, {"isla", 100, 21, 14, 650, 30, {1, 7, "derecha"}, {21, 7, "derecha"}, 0.11,
                           {{"islarecorte.png", 1670, 536}},
                           "1: 1, 19-21; 2: 1, 15-16, 19-21; 3: 1, 14-17, 19-21; 4: 1, 12-16; 5: 1, 10-15; "
                           "6: 1, 10-14; 8-9: 1, 10-13; 10: 1, 10-15; 11: 1, 11-15; 12: 1, 12-17, 19-21; 13-14: 1, 19-21",
                           "2: 17; 4: 11; 7: 1-2, 21; 13: 12-17", 50, kConstruccion},
                       plantillas(kIsla)));
    // Enters at the right, (21,13), and leaves at the top, (5,1). Near the exit the extra cells
    // form a bent lane, column 6 in rows 3 to 6, then 5-6 in row 2 and 5 in row 1, between invalid
    // cells. Two extra pictures are listed, so the outer braces hold two entries.
    v.push_back(ficha(11, {"arbol", 118, 21, 14, 750, 30, {21, 13, "izquierda"}, {5, 1, "arriba"}, 0.2,
                           {{"recortearbolentrada.png", 548, 203}, {"sombrarbol.png", 612, 399}},
                           "1: 1-4, 6-10, 19-21; 2: 1-4, 7-10; 3-4: 1-5, 7-10; 5: 1-5, 7-10, 16; 6: 16; 8: 21; "
                           "9: 20-21; 10: 21; 11: 1, 3, 11; 12: 1-3; 13: 1-2; 14: 1-3",
                           "1: 5; 2: 5-6; 3-6: 6; 13: 21", 55, kSalvaje},
                       plantillas(kArbol)));
    // The last level, with the highest figures in the catalogue for gold, 800, lives, 50, and
    // budget, 110. Row 7, where the route starts and ends, has no invalid cells.
    v.push_back(ficha(12, {"templo", 130, 21, 14, 800, 50, {1, 7, "derecha"}, {21, 7, "derecha"}, 0.15,
                           {{"recortetemplo.png", 1671, 567}},
                           "1: 1-5, 17-21; 2-3: 1-4, 18-21; 4: 1-3, 18-21; 5: 1-4, 18-21; 6: 1-3; 8: 1-5; "
                           "9: 1-4, 19-21; 10-12: 1-3, 19-21; 13: 1-3, 18-21; 14: 1-5, 18-21",
                           "7: 1-4, 21", 110, kConstruccion},
                       plantillas(kTemplo)));
    return v;
}

}  // namespace

// Built once, at the first call, and constant from then on, so references and pointers into it
// stay good until the program ends. If a text throws while it is being built, nothing is kept and
// the next call tries again.
const std::vector<FichaNivel>& Catalogo() {
    static const std::vector<FichaNivel> catalogo = construir();
    return catalogo;
}

// The id must match exactly, capitals included. Null means no such level; otherwise the pointer
// leads into the catalogue itself and must not be deleted.
const FichaNivel* BuscarNivel(std::string_view id) {
    for (const auto& f : Catalogo())
        if (f.id == id) return &f;
    return nullptr;
}

// An unknown id gives 1 rather than an error, so the result alone does not show whether the level
// exists; "templo" gives 110.
int PresupuestoBase(std::string_view id) {
    const FichaNivel* f = BuscarNivel(id);
    return f ? f->presupuesto : 1;
}

// The invalid list is searched first, and the order decides for a cell found in both. In "mina",
// (2,1) is within the invalid 2-21 of row 1 and also within the extra 1-2, and comes out as
// Invalida. The grid's limits are not checked: (0,0) is in neither list and comes out as Libre, so
// callers test the limits themselves.
TipoCelda TipoDeCelda(const FichaNivel& f, int i, int j) {
    for (const auto& c : f.invalidos)
        if (c.i == i && c.j == j) return TipoCelda::Invalida;
    for (const auto& c : f.extra)
        if (c.i == i && c.j == j) return TipoCelda::Extra;
    return TipoCelda::Libre;
}

// Half of what the grid leaves over of the map's width is the margin, and each column adds one
// cell side. Columns count from 1, so column 1 starts at the margin and column 3 two sides
// further. An odd width moves the whole grid 32 to the left: "paso", 21 wide, is shifted, and
// "playa", 18 wide, is not.
double BordeIzquierdo(int ancho, int i) {
    return (kAnchoMapa - kLadoCelda * ancho) / 2 + kLadoCelda * (i - 1) - (ancho % 2 ? 32 : 0);
}

// The same reckoning for rows, from the top. The catalogue's heights are 12 and 14, both even, so
// the shift of 32 comes into play only for another height.
double BordeSuperior(int alto, int j) {
    return (kAltoMapa - kLadoCelda * alto) / 2 + kLadoCelda * (j - 1) - (alto % 2 ? 32 : 0);
}

}  // namespace Juego
