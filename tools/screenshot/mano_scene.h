#pragma once
namespace screenshot {
// A tower's selection menu open on a small field; hold an upgrade icon to raise its board.
void escenaMenuTorre();
// A spell trail traced as a W over the spell mode's dark backdrop.
void escenaHechizo();
}  // namespace screenshot
