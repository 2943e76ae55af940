/*
 * Answers the engine's questions about its host through SDL, the environment and the shared device
 * helpers, with a fallback where the language or the documents directory is unknown.
 */
#include "device.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core.h"
#ifdef __EMSCRIPTEN__
#include "web.h"
#endif

namespace engine::sdl {

std::string chooseLanguage(const std::vector<std::pair<std::string, std::string>>& locales, const char* langEnv) {
    for (auto& [lang, country] : locales) {
        if (lang.empty()) continue;
        return country.empty() ? lang : lang + "_" + country;
    }
    if (langEnv && *langEnv) {
        std::string v(langEnv);
        // The part before the encoding is used for the test alone: "C.UTF-8" is skipped as "C",
        // while "es_ES.UTF-8" is returned whole.
        std::string base = v.substr(0, v.find_first_of(".@"));
        if (!base.empty() && base != "C" && base != "POSIX") return v;
    }
    return "en_US";
}

std::string SdlDevice::language() {
    std::vector<std::pair<std::string, std::string>> list;
    if (SDL_Locale* l = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null. The strings are copied before
        // the single free releases them all.
        for (SDL_Locale* p = l; p->language; ++p) list.emplace_back(p->language, p->country ? p->country : "");
        SDL_free(l);
    }
    return chooseLanguage(list, std::getenv("LANG"));
}

std::string SdlDevice::platformName() { return SDL_GetPlatform(); }

Date SdlDevice::localDate() { return device::dateFromLocalClock(); }

std::string SdlDevice::documentsDirectory() {
    std::string dir = device::documentsOverride();
    if (!dir.empty()) return dir;
    // SDL's path ends in a separator, trimmed below; a lone "/" is kept. An override is returned
    // untouched.
    if (char* p = SDL_GetPrefPath("Brimhold", "brimhold")) {
        dir = p;
        SDL_free(p);
    } else {
        dir = ".";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

#ifdef __EMSCRIPTEN__
void SdlDevice::documentsWritten() { web::persist(); }
#endif

void SdlDevice::openURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) print("Cannot open " + url + ": " + SDL_GetError());
}

}  // namespace engine::sdl
