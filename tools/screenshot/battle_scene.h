#pragma once
// A running battle for the screenshot tool: a level in a mode, played by a battle script.
#include <string>

namespace screenshot {
// Chosen before the scene starts: level id, "campaign", "skirmish" or "survival", and a script
// file of the headless battle's form ("" for none).
void configurarBatalla(const std::string& nivel, const std::string& modo, const std::string& guion);
// Fewer waves than the level has (0: all of them): a battle short enough to reach its end.
void configurarOleadas(int n);
void escenaBatalla();
}  // namespace screenshot
