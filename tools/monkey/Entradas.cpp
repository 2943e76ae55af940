/*
 * Turns one input record into a line of text and back, and plays a record on the harness as
 * touches, keys and app events. A written run comes in through leer, while escribir produces both
 * the log and the printed list of last inputs. Both directions must agree on word order, escapes
 * and the count of numbers for each kind. That count matters beyond the text: enviar indexes the
 * numbers without checking, so a record built by hand must carry as many as aridad states.
 */
#include "tools/monkey/Entradas.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace monkey {

namespace {

using engine::KeyPhase;
using engine::TouchPhase;

std::string numero(double v) {
    // Coordinates are written to a tenth of a unit: short lines, and a replay sends the very
    // numbers the run sent, since the run rounds them the same way before sending.
    return engine::numberToText(std::round(v * 10) / 10);
}

// Spaces and line breaks are replaced so that the typed text stays one word on one line, since
// leer takes it with a single >>. For example, "a b" becomes a\sb.
std::string escapar(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '\\') o += "\\\\";
        else if (c == '\n') o += "\\n";
        else if (c == ' ') o += "\\s";
        else o += c;
    }
    return o;
}

// After a backslash, n and s are translated and any other character stands for itself, which is
// also how a doubled backslash becomes one. A lone backslash at the very end is kept.
std::string desescapar(const std::string& s) {
    std::string o;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] != '\\' || k + 1 == s.size()) {
            o += s[k];
            continue;
        }
        const char c = s[++k];
        o += c == 'n' ? '\n' : c == 's' ? ' ' : c;
    }
    return o;
}

// How many numbers each kind carries (-1: pairs after the first two, for trace).
int aridad(const std::string& tipo) {
    if (tipo == "tap") return 2;
    if (tipo == "tap2") return 4;
    if (tipo == "drag") return 6;
    if (tipo == "pinch") return 5;
    if (tipo == "key") return 1;
    if (tipo == "suspend" || tipo == "submit" || tipo == "restart" || tipo == "type") return 0;
    if (tipo == "trace") return -1;
    // Also the answer for an empty kind, so a line holding just a frame number is refused.
    return -2;
}

}  // namespace

std::string escribir(const Entrada& e) {
    std::string s = std::to_string(e.frame) + " " + e.tipo;
    // The key name goes out unescaped and before the number, so it must be a single word.
    if (e.tipo == "key") return s + " " + e.texto + " " + numero(e.n.at(0));
    if (e.tipo == "type") return s + " " + escapar(e.texto);
    if (e.tipo == "trace") {
        s += " " + numero(e.n.at(0)) + " " + numero(e.n.at(1));
        for (std::size_t k = 2; k + 1 < e.n.size(); k += 2) s += " " + numero(e.n[k]) + "," + numero(e.n[k + 1]);
        return s;
    }
    for (double v : e.n) s += " " + numero(v);
    return s;
}

std::optional<Entrada> leer(const std::string& linea, std::string& error) {
    error.clear();
    std::istringstream in(linea);
    std::string primero;
    // Returns with error still empty, which is how the caller tells a note or blank line from a
    // bad one.
    if (!(in >> primero) || primero[0] == '#') return std::nullopt;
    Entrada e;
    char* fin = nullptr;
    e.frame = std::strtoll(primero.c_str(), &fin, 10);
    if (*fin || e.frame < 0) {
        error = "bad frame number \"" + primero + "\"";
        return std::nullopt;
    }
    in >> e.tipo;
    const int n = aridad(e.tipo);
    if (n == -2) {
        error = "unknown input \"" + e.tipo + "\"";
        return std::nullopt;
    }
    if (e.tipo == "key" && !(in >> e.texto)) {
        error = "key needs a name";
        return std::nullopt;
    }
    // Leaves before the number parsing, as the text may look like anything. An empty text is
    // valid: the read fails and t stays empty.
    if (e.tipo == "type") {
        std::string t;
        in >> t;
        e.texto = desescapar(t);
        return e;
    }
    std::string palabra;
    while (in >> palabra) {
        std::istringstream p(palabra);
        std::string parte;
        while (std::getline(p, parte, ',')) {
            char* f = nullptr;
            const double v = std::strtod(parte.c_str(), &f);
            if (parte.empty() || *f || !std::isfinite(v)) {
                error = "bad number \"" + parte + "\"";
                return std::nullopt;
            }
            e.n.push_back(v);
        }
    }
    const bool bien = n >= 0 ? static_cast<int>(e.n.size()) == n : e.n.size() >= 2 && e.n.size() % 2 == 0;
    if (!bien) {
        error = e.tipo + ": wrong count of numbers";
        return std::nullopt;
    }
    return e;
}

// If trasFrame throws, the rest of the input is not sent; a finger or key that was down gets no
// Ended or Up here.
void enviar(const Entrada& e, engine::testing::Harness& h, const std::function<void()>& trasFrame) {
    engine::Runtime& rt = h.runtime();
    auto frame = [&] {
        h.frame();
        trasFrame();
    };
    const auto& v = e.n;
    if (e.tipo == "tap") {
        rt.touch(1, TouchPhase::Began, v[0], v[1]);
        frame();
        rt.touch(1, TouchPhase::Ended, v[0], v[1]);
    } else if (e.tipo == "tap2") {
        rt.touch(1, TouchPhase::Began, v[0], v[1]);
        rt.touch(2, TouchPhase::Began, v[2], v[3]);
        frame();
        rt.touch(1, TouchPhase::Ended, v[0], v[1]);
        rt.touch(2, TouchPhase::Ended, v[2], v[3]);
    } else if (e.tipo == "drag") {
        // At least one step, which also keeps the division below from dividing by zero. From x 0
        // to 100 in 2 steps, the moves go to 50 and 100, one frame apart.
        const int pasos = std::max(1, static_cast<int>(v[4]));
        rt.touch(1, TouchPhase::Began, v[0], v[1]);
        for (int k = 1; k <= pasos; ++k) {
            frame();
            const double t = static_cast<double>(k) / pasos;
            rt.touch(1, TouchPhase::Moved, v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t);
        }
        for (int k = 0; k < static_cast<int>(v[5]); ++k) frame();
        // Runs even when the hold is 0, so a frame separates the last move from the lift.
        frame();
        rt.touch(1, TouchPhase::Ended, v[2], v[3]);
    } else if (e.tipo == "trace") {
        double x = v[0], y = v[1];
        rt.touch(1, TouchPhase::Began, x, y);
        for (std::size_t k = 2; k + 1 < v.size(); k += 2) {
            // about 6 units a frame, as a finger drawing briskly
            const int pasos = std::max(1, static_cast<int>(std::hypot(v[k], v[k + 1]) / 6));
            for (int s = 1; s <= pasos; ++s) {
                frame();
                rt.touch(1, TouchPhase::Moved, x + v[k] * s / pasos, y + v[k + 1] * s / pasos);
            }
            // Strokes are relative, so the next one starts where this one ended.
            x += v[k];
            y += v[k + 1];
        }
        frame();
        rt.touch(1, TouchPhase::Ended, x, y);
    } else if (e.tipo == "pinch") {
        const double cx = v[0], cy = v[1], d0 = v[2], d1 = v[3];
        const int pasos = std::max(1, static_cast<int>(v[4]));
        rt.touch(1, TouchPhase::Began, cx - d0 / 2, cy);
        rt.touch(2, TouchPhase::Began, cx + d0 / 2, cy);
        for (int k = 1; k <= pasos; ++k) {
            frame();
            // From 100 to 40 in 3 steps the gap goes 80, 60, 40, with the centre fixed and both
            // fingers at the same height.
            const double d = d0 + (d1 - d0) * k / pasos;
            rt.touch(1, TouchPhase::Moved, cx - d / 2, cy);
            rt.touch(2, TouchPhase::Moved, cx + d / 2, cy);
        }
        frame();
        rt.touch(1, TouchPhase::Ended, cx - d1 / 2, cy);
        rt.touch(2, TouchPhase::Ended, cx + d1 / 2, cy);
    } else if (e.tipo == "key") {
        rt.key(e.texto, KeyPhase::Down);
        // With a hold of 0 no frame runs between down and up.
        for (int k = 0; k < static_cast<int>(v[0]); ++k) frame();
        rt.key(e.texto, KeyPhase::Up);
    } else if (e.tipo == "suspend") {
        h.app(engine::SystemEventType::Suspend);
        h.app(engine::SystemEventType::Resume);
    } else if (e.tipo == "type") {
        rt.textInput(e.texto);
    } else if (e.tipo == "submit") {
        rt.textSubmit();
    }
}

}  // namespace monkey
