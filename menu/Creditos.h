#pragma once
// Who made the game and where to find its maker: content supplied with the build. The web
// address is the build setting BRIMHOLD_WEB; the names below are neutral placeholders, to be
// replaced for a release (keep as many names per role as there are here).
#include <array>
#include <string_view>

#ifndef BRIMHOLD_WEB
#define BRIMHOLD_WEB "https://brimhold.example.org"
#endif

namespace Creditos {

inline constexpr std::string_view kWeb = BRIMHOLD_WEB;

// The address as the logo shows it: its host name, without the scheme.
constexpr std::string_view host(std::string_view web) {
    if (auto p = web.find("://"); p != std::string_view::npos) web.remove_prefix(p + 3);
    if (auto p = web.find('/'); p != std::string_view::npos) web = web.substr(0, p);
    return web;
}

inline constexpr std::array<std::string_view, 4> kDiseno = {"Brimhold team", "Level design team", "Balance team",
                                                             "Story team"};
inline constexpr std::array<std::string_view, 2> kGraficos = {"Art team", "Animation team"};
inline constexpr std::array<std::string_view, 1> kProgramacion = {"Programming team"};
inline constexpr std::array<std::string_view, 1> kMusica = {"Music team"};
inline constexpr std::array<std::string_view, 1> kMediaDesign = {"Media team"};
inline constexpr std::string_view kLibreriaSonidos = "SOUND EFFECTS LIBRARY";
inline constexpr std::array<std::string_view, 14> kContribuidores = {
    "Sound contributor 1",  "Sound contributor 2",  "Sound contributor 3",  "Sound contributor 4",
    "Sound contributor 5",  "Sound contributor 6",  "Sound contributor 7",  "Sound contributor 8",
    "Sound contributor 9",  "Sound contributor 10", "Sound contributor 11", "Sound contributor 12",
    "Sound contributor 13", "Sound contributor 14"};

}  // namespace Creditos
