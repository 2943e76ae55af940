// A small engine scene for the screenshot tool until the game hooks in its own start-up.
#include "tools/screenshot/demo_scene.h"

#include "engine/engine.h"

namespace screenshot {

void demoScene() {
    using namespace engine;
    // Layout is relative to the content size, so the scene fills any width and height.
    const double W = display::contentWidth(), H = display::contentHeight();
    auto bg = display::newImageRect("Menu/fondo_blur.jpg", W, H);
    bg->x = W / 2;
    bg->y = H / 2;
    // The title is scaled from a 900 x 600 layout: at that size it measures 361 x 123, and at a
    // width of 1800 it becomes 722 wide. Its position below follows the same rule.
    auto title = display::newImageRect("Menu/titulo.png", 361 * W / 900, 123 * H / 600);
    title->x = 362 * W / 900;
    title->y = 103 * H / 600;

    auto panel = display::newRect(W * 0.55, H * 0.35, W * 0.4, H * 0.5);
    panel->fillColor = {227, 214, 158, 230};
    panel->strokeColor = {90, 60, 30, 255};
    panel->strokeWidth = 4;

    auto text = display::newText("¡Hola! ¿Campaña? çãõèì", W * 0.57, H * 0.38, "UnZialish", 26);
    text->textColor = {60, 30, 10, 255};
    auto counter = display::newText("0", W * 0.57, H * 0.46, "UnZialish", 40);
    counter->textColor = {120, 20, 20, 255};
    counter->name = "counter";

    auto ring = display::newCircle(W * 0.2, H * 0.7, 50);
    ring->fillColor = {40, 120, 200, 180};
    ring->strokeColor = {255, 255, 255, 255};
    ring->strokeWidth = 4;
    ring->name = "ring";

    auto bar = display::newRect(W * 0.08, H * 0.9, W * 0.3, 12);
    bar->fillColor = {200, 40, 40, 255};
    auto line = display::newLine(W * 0.6, H * 0.8, W * 0.9, H * 0.9);
    line->strokeColor = {255, 230, 120, 255};
    line->strokeWidth = 3;

    auto sheet = std::make_shared<SpriteSheet>(SpriteSheet{"Criaturas/javali.png", 64, 64, 32});
    auto boar = display::newSprite(sheet, {{"derecha", 9, 8, 735, LoopMode::Forever}});
    boar->x = W * 0.35;
    boar->y = H * 0.7;
    boar->xScale = boar->yScale = 1.5;
    boar->sprite()->setSequence("derecha");
    boar->sprite()->play();
    boar->name = "boar";

    // The result is used at once, so the scene relies on newImageRect returning an object even
    // when the file does not exist.
    auto missing = display::newImageRect("Interfaz/no_such_file.png", 64, 64);
    missing->x = W * 0.85;
    missing->y = H * 0.15;

    // Taps move the ring and count up; time turns the ring and walks the boar.
    ObjectPtr keepRing = ring, keepCounter = counter, keepBoar = boar;
    // The count is shared so that it lives on in the listener after this function returns. It is
    // raised before being shown, so the first tap displays 1.
    auto taps = std::make_shared<int>(0);
    input::addRuntimeTapListener([keepRing, keepCounter, taps](TapEvent& e) {
        keepRing->x = e.x;
        keepRing->y = e.y;
        keepCounter->setText(numberToText(++*taps));
        return true;
    });
    // The step is per frame, not per millisecond, so the boar's speed follows the frame rate. With
    // W at 900 it starts at 315, passes 950 after 424 frames and re-enters at -50, which hides the
    // jump beyond the screen edges.
    frame::add([keepBoar, W](const FrameEvent&) {
        keepBoar->x += 1.5;
        if (keepBoar->x > W + 50) keepBoar->x = -50;
    });
    // One full turn of the bar, spread over four seconds.
    transition::Params spin;
    spin.time = 4000;
    spin.rotation = 360;
    transition::to(bar, spin);
}

}  // namespace screenshot
