#pragma once
// The monkey's inputs: what a player's hands can do to the phone, one record each, with a
// one-line text form so that a run can be written down and played again exactly.
//
//   <frame> tap X Y
//   <frame> tap2 X1 Y1 X2 Y2                    two fingers at once
//   <frame> drag X0 Y0 X1 Y1 STEPS HOLD        moves over STEPS frames, rests HOLD frames, lifts
//   <frame> trace X Y DX,DY DX,DY ...          one finger along straight strokes (spell shapes)
//   <frame> pinch CX CY D0 D1 STEPS            two fingers, D0 apart, end D1 apart
//   <frame> key NAME HOLD                      down, HOLD frames, up
//   <frame> suspend                            suspend and resume (the clock stands between)
//   <frame> type TEXT                          into the focused field (TEXT escaped: \\ \n \s)
//   <frame> submit                             Enter in the focused field
//   <frame> restart                            the process dies and the game starts again
//
// <frame> counts the frames since the monkey started, over every restart. Lines starting with
// # are notes and are skipped when read back.
#include <optional>
#include <string>
#include <vector>

#include "engine/testing.h"

namespace monkey {

struct Entrada {
    long long frame = 0;
    std::string tipo;            // tap, tap2, drag, trace, pinch, key, suspend, type, submit, restart
    std::vector<double> n;       // the numbers, in the order of the text form
    std::string texto;           // key name or typed text
};

std::string escribir(const Entrada& e);
// Nothing when the line is no input (a note, blank); error set when it is a bad one.
std::optional<Entrada> leer(const std::string& linea, std::string& error);

// Sends the input to the game. Multi-frame inputs run their frames; `trasFrame` is called after
// each frame they run, so that the caller sees every frame. A restart is the caller's business.
void enviar(const Entrada& e, engine::testing::Harness& h, const std::function<void()>& trasFrame);

}  // namespace monkey
