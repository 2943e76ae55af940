#pragma once
// Device facts on a desktop or phone through SDL.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/device.h"

namespace engine::sdl {

class SdlDevice : public DeviceServices {
public:
    std::string language() override;
    std::string platformName() override;
    Date localDate() override;
    std::string documentsDirectory() override;
    void openURL(const std::string& url) override;
#ifdef __EMSCRIPTEN__
    void documentsWritten() override;   // to the browser's storage
#endif
};

// The interface language from the preferred locales (language, country), else from a LANG-style
// value ("es_ES.UTF-8"); "C", "POSIX" and empty values are skipped; "en_US" when nothing is known.
std::string chooseLanguage(const std::vector<std::pair<std::string, std::string>>& locales, const char* langEnv);

}  // namespace engine::sdl
