// Every effect and music track under "Sonidos/". One line each: name, voice, pitch, length.
#include "manifest.h"

namespace assetgen {

namespace {
// One walk over the table feeds the effects to the manifest and three direct calls add the music.
// A new effect needs a row and nothing else, because its path is built from the row's name.
void registerSoundAssets(Manifest& m) {
    struct Fx {
        const char* name;
        Synth synth;
        // Both pitches are written out even when they are equal, as in sonido_logo with 330 twice.
        // Rows such as sonido_back give two different ones, 660 and then 440, over 0.12 seconds.
        double freq, freq2, seconds;
    };
    // The fields are filled by position, so a row must keep the order of Fx: name, synth, the two
    // pitches, seconds.
    static const Fx effects[] = {
        // menus and the frame
        {"sonido_logo", Synth::Chime, 330, 330, 2.5},
        {"sonido_tap", Synth::Blip, 880, 820, 0.09},
        {"sonido_back", Synth::Blip, 660, 440, 0.12},
        {"sonido_cancel", Synth::Sweep, 520, 260, 0.22},
        {"sonido_alert", Synth::Sweep, 700, 1100, 0.3},
        {"sonido_compra", Synth::Chime, 990, 990, 0.8},
        {"sonido_escudos", Synth::Noise, 3000, 3000, 0.5},
        {"sonido_victoria", Synth::Chime, 523, 523, 1.6},
        {"sonido_vida", Synth::Sweep, 300, 160, 0.4},
        // building and selling
        {"sonido_build", Synth::Noise, 900, 900, 0.35},
        {"sonido_vender", Synth::Chime, 1320, 1320, 0.5},
        {"sonido_rotura", Synth::Noise, 2500, 2500, 0.45},
        // towers
        {"sonido_arco", Synth::Pluck, 392, 392, 0.25},
        {"sonido_ballesta", Synth::Pluck, 262, 240, 0.3},
        {"sonido_catapulta", Synth::Noise, 350, 350, 0.4},
        {"sonido_canyon", Synth::Noise, 220, 220, 0.6},
        {"sonido_explosion", Synth::Noise, 180, 180, 0.9},
        {"sonido_llamas", Synth::Hum, 110, 110, 1.0},
        {"sonido_rayos", Synth::Hum, 220, 220, 1.0},
        {"sonido_hielo", Synth::Sweep, 1800, 2400, 0.35},
        {"sonido_magica", Synth::Sweep, 600, 1200, 0.4},
        {"sonido_pinchos", Synth::Noise, 4000, 4000, 0.15},
        {"sonido_trabuco", Synth::Noise, 1200, 1200, 0.3},
        {"sonido_minigun", Synth::Noise, 2000, 2000, 0.08},
        {"sonido_tdragon", Synth::Growl, 90, 70, 0.7},
        {"sonido_mina", Synth::Noise, 600, 600, 0.5},
        // spells
        {"sonido_heroe", Synth::Chime, 440, 440, 1.0},
        {"sonido_meteoro", Synth::Sweep, 900, 120, 0.8},
        {"sonido_tiempo", Synth::Sweep, 1200, 300, 1.2},
        // creatures
        {"sonido_javali", Synth::Growl, 140, 110, 0.4},
        {"sonido_goblin", Synth::Growl, 300, 380, 0.3},
        {"sonido_orco", Synth::Growl, 120, 90, 0.5},
        {"sonido_ogro", Synth::Growl, 80, 60, 0.6},
        {"sonido_golem", Synth::Growl, 55, 45, 0.7},
        {"sonido_cuervo", Synth::Growl, 700, 500, 0.25},
        {"sonido_gargola", Synth::Growl, 200, 150, 0.5},
        {"sonido_insecto", Synth::Hum, 260, 260, 0.4},
        {"sonido_dragon", Synth::Growl, 70, 50, 0.9},
        {"sonido_bloodchaman", Synth::Growl, 180, 260, 0.5},
        {"sonido_undead", Synth::Growl, 100, 160, 0.6},
    };
    // Seeds follow table order: sonido_logo gets 1, sonido_tap 2, and the fortieth row,
    // sonido_undead, 40. A row inserted in the middle hands a different seed to the rows after it,
    // while one added at the end leaves the others as they were.
    std::uint32_t seed = 1;
    for (const Fx& fx : effects)
        m.sound(std::string("Sonidos/") + fx.name + ".ogg", {fx.synth, fx.freq, fx.freq2, fx.seconds, seed++});

    // Loops of a few seconds: menus calm, the two battle tracks faster.
    m.music("Sonidos/musica_menu.ogg", {84, 4, {0, -4, 3, -2}, true, 0.3});
    m.music("Sonidos/musica_salvaje.ogg", {132, 4, {0, 3, -2, -4}, true, 0.8});
    m.music("Sonidos/musica_construccion.ogg", {112, 4, {0, 5, -3, 7}, false, 0.55});
}

}  // namespace

// Nothing here calls registerSoundAssets by name; this object carries its address to the registry,
// so removing the constant drops the sounds and the music together.
const Registration kRegistered{20, "sounds", registerSoundAssets};

}  // namespace assetgen
