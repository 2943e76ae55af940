#pragma once
// The asset manifest: every file the game names, with what to draw or synthesise for it.
// Each subsystem contributes its entries through one registry function (registries.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace assetgen {

struct Rgb {
    double r = 1, g = 1, b = 1;   // 0..1
};
Rgb rgb(int r, int g, int b);
Rgb hueColour(const std::string& key, double saturation = 0.55, double value = 0.85);   // stable per key
Rgb mix(Rgb a, Rgb b, double t);

enum class AssetKind { Image, Sheet, Sound, Music };

// What the picture shows. Creatures and towers get a shape that tells their family apart.
enum class Silhouette {
    Plate,        // a framed card with the label: icons, buttons, panels
    Backdrop,     // a full-screen scene: sky, hills, a keep
    StudioLogo,   // dark card with a shield emblem
    Title,        // the game's name, transparent background
    Blur,         // soft coloured blobs
    Map,          // a battlefield seen from above
    Quadruped,    // boar-like
    Humanoid,     // goblin, orc, shaman
    Brute,        // ogre, golem
    Bird,         // crow, gargoyle, dragon (wings)
    Insect,
    Tower,        // a tower part
    Projectile,
    Burst,        // one-shot effect: a ring of sparks
    Ground,       // a ground tile or crater
    Corpse,
    Shadow,       // a dark translucent ellipse under a flyer
    Turret,       // a turning tower part: an arrow shows its facing
};

struct SheetLayout {
    int frameWidth = 64, frameHeight = 64, frameCount = 1;
    // Frame ranges worth telling apart (walk, attack, death...): frames inside get a tag.
    struct Range {
        std::string name;
        int start = 1, count = 1;
    };
    std::vector<Range> ranges;
    int columns() const;   // how many frames a row of the sheet holds
};

enum class Synth {
    Blip,      // a short pitched click (taps, menu)
    Chime,     // bell-like, several partials, long tail (logo, rewards)
    Sweep,     // a pitch glide from freq to freq2
    Noise,     // filtered noise burst (explosions, breaking)
    Pluck,     // plucked string (bows)
    Growl,     // low buzzing tone with wobble (creatures)
    Hum,       // continuous loop-friendly tone (flames, lightning)
};

struct SoundRecipe {
    Synth synth = Synth::Blip;
    double freq = 440, freq2 = 440;   // Hz
    double seconds = 0.2;
    std::uint32_t seed = 1;
};

struct MusicRecipe {
    double bpm = 96;
    int bars = 4;              // length of the loop in 4/4 bars
    std::vector<int> chords;   // root of each bar, semitones from A3
    bool minor = true;
    double brightness = 0.5;   // 0 mellow .. 1 bright
};

struct AssetEntry {
    std::string path;   // under the asset root, e.g. "Menu/titulo.png"
    AssetKind kind = AssetKind::Image;
    int width = 64, height = 64;   // image pixels (sheets: derived from the layout)
    Rgb colour;
    Silhouette silhouette = Silhouette::Plate;
    std::string label;
    int facing = -1;       // Turret: 0..7 clockwise from straight up
    bool thrown = false;   // Turret: the arm after the throw
    SheetLayout sheet;
    // Bespoke frames (tower parts, projectiles, effects): when set it paints each frame
    // (0-based) of w x h, origin at the frame's top left, instead of the silhouette; an
    // image is its frame 0. Called from worker threads: keep it pure.
    std::function<void(cairo_t*, int frame, double w, double h)> paintFrame;
    SoundRecipe sound;
    MusicRecipe music;
    // Pictures drawn from data of their own (battlefields): when set, it draws the whole
    // image instead of the silhouette. Called from worker threads: keep it pure.
    std::function<void(cairo_t*, int w, int h)> paint;
    // Written as a PNG with its transparency even where the screens name the file ".jpg"
    // (the loader goes by the file's content).
    bool transparente = false;
};

class Manifest {
public:
    // A path added twice keeps its first entry; a conflicting second one is reported.
    void add(AssetEntry e);
    AssetEntry& image(const std::string& path, int w, int h, Rgb colour, Silhouette s, std::string label = {});
    AssetEntry& sheet(const std::string& path, SheetLayout layout, Rgb colour, Silhouette s, std::string label = {});
    AssetEntry& sound(const std::string& path, SoundRecipe r);
    AssetEntry& music(const std::string& path, MusicRecipe r);

    const std::vector<AssetEntry>& entries() const { return entries_; }
    const AssetEntry* find(const std::string& path) const;
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    AssetEntry& put(AssetEntry e);
    std::vector<AssetEntry> entries_;
    std::vector<std::string> warnings_;
};

// Registries: each subsystem adds its assets in one file, tools/assetgen/registry_<name>.cpp,
// holding a function that fills the manifest and a static Registration for it. The build picks
// up every registry_*.cpp by itself. Lower order runs first (and wins a path declared twice).
using Registry = std::function<void(Manifest&)>;
struct NamedRegistry {
    int order = 0;
    std::string name;
    Registry fill;
};
struct Registration {
    Registration(int order, std::string name, Registry fill);
};
std::vector<NamedRegistry> allRegistries();

Manifest buildManifest();

// Output.
bool writeAsset(const AssetEntry& e, const std::string& root, std::string& error);
std::string fontFamily();   // family name the pictures' lettering uses

}  // namespace assetgen
