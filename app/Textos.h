#pragma once
// The game's text table: every on-screen text in English, Spanish, French,
// Portuguese and Italian, addressed by a text id 1-76.
#include <array>
#include <string>
#include <string_view>

namespace Textos {

inline constexpr int kNumTextos = 76;

// Language codes in the table's column order.
inline constexpr std::array<std::string_view, 5> kIdiomas = {"en", "es", "fr", "pt", "it"};

}  // namespace Textos

// The text of `id` in the language `idioma` (UTF-8). An id outside 1-76 gives
// "error"; an unknown language code gives the English text (and one console line).
std::string getTexto(int id, std::string_view idioma);
