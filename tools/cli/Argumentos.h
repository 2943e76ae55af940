#pragma once
// Command-line reading shared by the headless tools: each option's value and its range.
#include <cstdlib>
#include <string>
#include <utility>

namespace cli {

// Walks argv from the first option. `uso` is the tool's own usage message; it does not return.
class Argumentos {
public:
    using Uso = void (*)(const std::string& por);
    Argumentos(int argc, char** argv, Uso uso) : argc_(argc), argv_(argv), uso_(uso) {}

    // The next option, or false when none is left.
    bool siguiente() {
        if (++k_ >= argc_) return false;
        opcion_ = argv_[k_];
        return true;
    }
    const std::string& opcion() const { return opcion_; }

    // The current option's value.
    std::string valor() {
        if (k_ + 1 >= argc_) falta(opcion_ + " needs a value");
        return argv_[++k_];
    }
    // The current option's value as a number within [min, max]; NaN is outside every range.
    double numero(double min, double max) {
        const std::string v = valor();
        double d = 0;
        if (!leer(v, d) || !(d >= min && d <= max)) falta(opcion_ + ": " + v + " is out of range");
        return d;
    }
    // The current option's value as WIDTHxHEIGHT, each within [min, max].
    std::pair<double, double> tamano(double min, double max) {
        const std::string v = valor();
        const auto x = v.find('x');
        double w = 0, h = 0;
        if (x == std::string::npos || !leer(v.substr(0, x), w) || !leer(v.substr(x + 1), h) || !(w >= min && w <= max) ||
            !(h >= min && h <= max))
            falta(opcion_ + ": " + v + " is not WIDTHxHEIGHT, each from " + entero(min) + " to " + entero(max));
        return {w, h};
    }

private:
    // The whole text as one number; NaN passes here and fails every range check.
    static bool leer(const std::string& v, double& d) {
        char* fin = nullptr;
        d = std::strtod(v.c_str(), &fin);
        return fin != v.c_str() && !*fin;
    }
    static std::string entero(double d) { return std::to_string(static_cast<long long>(d)); }
    [[noreturn]] void falta(const std::string& por) {
        uso_(por);
        std::exit(2);  // a usage that returns still ends the run
    }
    int argc_;
    char** argv_;
    Uso uso_;
    int k_ = 0;
    std::string opcion_;
};

}  // namespace cli
