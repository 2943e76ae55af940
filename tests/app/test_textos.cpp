/*
 * Checks getTexto, the lookup from a text id and a language code to the string shown on screen.
 * One group of tests sweeps the ids and languages for gaps, "error" and broken UTF-8, and another
 * compares fixed wordings byte for byte. The rest cover ids outside the table, unknown languages
 * and the line counts the page layout relies on. Ids start at 1, and the sweep takes its upper end
 * from Textos::kNumTextos.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "app/Textos.h"

namespace {

// Builds the padding that centres lines in the dialogs, with the number of spaces visible in the
// table. n must not be negative, since the cast would turn it into a huge length.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Judges the byte structure: a lead byte followed by the right number of continuation bytes. An
// empty string passes, so the caller tests for emptiness separately.
bool utf8Valido(std::string_view s) {
    for (std::size_t k = 0; k < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[k]);
        // The lead byte's high bits give the number of bytes that follow. The "í" of "Sí" is C3
        // AD: C3 masked with E0 is C0, so one more is expected. A value of 4 marks a byte that
        // cannot start a character, such as a stray continuation byte.
        const std::size_t extra = c < 0x80 ? 0
                                : (c & 0xE0) == 0xC0 ? 1
                                : (c & 0xF0) == 0xE0 ? 2
                                : (c & 0xF8) == 0xF0 ? 3
                                                     : 4;
        // k + extra is the index of the character's last byte, so reaching s.size() means the text
        // is cut off in the middle of it. This also keeps the loop below within bounds.
        if (extra == 4 || k + extra >= s.size()) return false;
        for (std::size_t e = 1; e <= extra; ++e)
            if ((static_cast<unsigned char>(s[k + e]) & 0xC0) != 0x80) return false;
        k += extra + 1;
    }
    return true;
}

// Counts line breaks plus one, blank lines included: English text 22 has three breaks and so four
// lines.
int lineas(const std::string& s) {
    int n = 1;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(Textos, EveryIdHasATextInEveryLanguage) {
    for (int id = 1; id <= Textos::kNumTextos; ++id) {
        for (std::string_view idioma : Textos::kIdiomas) {
            std::string t = getTexto(id, idioma);
            EXPECT_FALSE(t.empty()) << id << " " << idioma;
            EXPECT_NE(t, "error") << id << " " << idioma;
            EXPECT_TRUE(utf8Valido(t)) << id << " " << idioma;
        }
    }
}

// A row pins one id in one language. Where only "en" is listed, the translations are left to the
// other tests.
struct Fijo {
    int id;
    const char* idioma;
    std::string esperado;
};

// The texts that are fixed word for word, spaces and line breaks included.
const Fijo kFijos[] = {
    {1, "en", "New Game"},
    {2, "en", "Options"},
    {3, "en", "Extras"},
    {4, "en", "Sound"},
    {5, "en", "Music"},
    {6, "en", "Loading"}, {6, "es", "Cargando"}, {6, "fr", "En charge"}, {6, "pt", "Carregando"}, {6, "it", "Caricare"},
    {7, "en", "Campaign"},
    {8, "en", "Skirmish"},
    {9, "en", "Academy"},
    {10, "en", "Credits"},
    {11, "en", "Trophies"},
    {12, "en", "Levels"},
    {13, "en", "Achievements"},
    {14, "en", "Spells"},
    {15, "en", "Towers"},
    {16, "en", "Name"},
    {17, "en", "Continue"},
    {18, "en", "Ok"}, {18, "es", "Confirmar"}, {18, "fr", "Confirmer"}, {18, "pt", "Confirmar"}, {18, "it", "Confermare"},
    {19, "en", "Cancel"},
    {20, "en", "Player Name"},
    {21, "en", "Are you sure to delete\n" + sp(35) + "this game?"},
    {22, "en", "Do you want to exit and\n" + sp(8) + "return to the main menu?\n\n All changes will be saved."},
    {23, "en", "Difficulty"},
    {24, "en", "Barriers"},
    {25, "en", "Waves"},
    {26, "en", "Survival"},
    {27, "en", "Play"},
    {28, "en", "Normal"},
    {29, "en", "Hard"},
    {30, "en", "Level"},
    {31, "en", "Main menu"},
    {32, "en", "Restart"},
    {33, "en", "A game in progress was saved.\n\n" + sp(16) + "Continue?"},
    {34, "en", "Yes"}, {34, "es", "Sí"}, {34, "fr", "Oui"}, {34, "pt", "Sim"}, {34, "it", "Si"},
    {35, "en", "No"}, {35, "es", "No"}, {35, "fr", "Non"}, {35, "pt", "Não"}, {35, "it", "No"},
    {36, "en", "Progress will be lost.\n\n" + sp(8) + "Do you want to restart?"},
    {37, "en", "You lose"},
    {38, "en", "GAME DESIGN"},
    {39, "en", "GRAPHICS"},
    {40, "en", "PROGRAMMER"},
    {41, "en", "SOUNDTRACK"},
    {42, "en", "MEDIADESIGN"},
    {49, "en", "TOWERS"}, {49, "es", " TORRES"}, {49, "fr", " TOURS"}, {49, "pt", " TORRES"}, {49, "it", sp(3) + "TORRI"},
    {57, "en", "Each tower has certain properties, these include:"},
    {58, "en", "This tower attacks land creatures"},
    {59, "en", "This tower attacks flying creatures"},
    {60, "en", "The damage inflicted by this tower"},
    {61, "en", "The frequency with which shoots this tower"},
    {62, "en", "The scope of this tower"},
    {63, "en", "This tower inflict area damage"},
    {64, "en", "This tower inflames the enemy"},
    {65, "en", "This tower freeze the enemy"},
    {66, "en", "This tower poisons the enemy"},
    {67, "en", sp(7) + "SPELLS"}, {67, "es", sp(3) + "HECHIZOS"}, {67, "fr", "SORTILÈGES"}, {67, "pt", sp(5) + "FEITIÇOS"}, {67, "it", " INCANTESIMI"},
    {73, "en", "For more info or support, visit our web"},
    {74, "en", "Back to map"}, {74, "es", "MAPA"}, {74, "fr", "CARTE"}, {74, "pt", "MAPA"}, {74, "it", "MAPPA"},
    {75, "en", "Do you want to exit the current\n" + sp(5) + "game and return to the map?"},
    {76, "en", "Victory!"}, {76, "es", "¡Victoria!"}, {76, "fr", "Victoire!"}, {76, "pt", "Vitória!"}, {76, "it", "Vittoria!"},
};

TEST(Textos, FixedTextsComeOutExactly) {
    for (const Fijo& f : kFijos)
        EXPECT_EQ(getTexto(f.id, f.idioma), f.esperado) << "id " << f.id << " " << f.idioma;
}

TEST(Textos, IdOutsideTheTableGivesErrorInEveryLanguage) {
    // 0 and 77 lie just outside the ids in use, so adding a text 77 means moving that case here
    // and in the fallback test. INT_MIN and INT_MAX catch arithmetic on the id before its range is
    // checked.
    for (int id : {0, 77, -1, 1000, INT_MIN, INT_MAX})
        for (std::string_view idioma : Textos::kIdiomas)
            EXPECT_EQ(getTexto(id, idioma), "error") << id << " " << idioma;
}

// Codes match exactly, so "EN" and "es_ES" count as unknown. The fallback changes the language
// only: id 77 still gives "error".
TEST(Textos, UnknownLanguageFallsBackToEnglish) {
    for (std::string_view idioma : {"de", "", "EN", "es_ES", "english"}) {
        EXPECT_EQ(getTexto(1, idioma), "New Game") << idioma;
        EXPECT_EQ(getTexto(67, idioma), sp(7) + "SPELLS") << idioma;
        EXPECT_EQ(getTexto(77, idioma), "error") << idioma;
    }
}

// The dialogs are laid out line by line: a translation keeps the English line count.
TEST(Textos, DialogTranslationsKeepTheirLines) {
    for (int id : {21, 22, 33, 36, 75}) {
        const int esperadas = lineas(getTexto(id, "en"));
        for (std::string_view idioma : Textos::kIdiomas)
            EXPECT_EQ(lineas(getTexto(id, idioma)), esperadas) << id << " " << idioma;
    }
}

// The academy paragraphs are translated, not copied over from English.
TEST(Textos, TutorialParagraphsAreTranslated) {
    // These are the ids from 1 to 76 without a row in kFijos, so their wording is free as long as
    // it differs from English.
    for (int id : {43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 68, 69, 70, 71, 72}) {
        const std::string en = getTexto(id, "en");
        for (std::string_view idioma : Textos::kIdiomas) {
            // English would be compared with itself and fail.
            if (idioma == "en") continue;
            EXPECT_NE(getTexto(id, idioma), en) << id << " " << idioma;
        }
    }
}

// Paragraphs followed closely by the next one on the academy page must stay one line.
TEST(Textos, TightlyPlacedParagraphsAreOneLine) {
    // Only line breaks are counted, not the width of the text on the page.
    for (int id : {45, 54, 57})
        for (std::string_view idioma : Textos::kIdiomas)
            EXPECT_EQ(lineas(getTexto(id, idioma)), 1) << id << " " << idioma;
}

}  // namespace
