#pragma once
// Sprite sheets of equal frames and named sequences.
#include "engine/core.h"
#include "engine/display.h"

namespace engine {

enum class LoopMode { Forever, Once, Bounce };   // Bounce: forward then backward, once

struct SpriteSequence {
    std::string name;
    int start = 1;          // first frame of the sheet, 1-based
    int count = 1;
    double time = 1000;     // ms for the whole sequence (a Bounce: one pass there and back)
    LoopMode loop = LoopMode::Forever;
};

struct SpriteSheet {
    std::string path;       // under the asset root
    int frameWidth = 64, frameHeight = 64;
    int frameCount = 1;     // frames left to right, top to bottom
};

struct SpriteEvent {
    enum class Phase { Ended } phase = Phase::Ended;
    std::string sequence;
    DisplayObject* target = nullptr;
};

class Sprite {
public:
    Sprite(DisplayObject& owner, std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> seqs);

    void setSequence(const std::string& name);   // restarts at its first frame, paused
    const std::string& sequence() const { return current_; }
    void play();       // a finished Once sequence stays on its last frame
    void pause();
    bool isPlaying() const { return playing_; }
    int frame() const;        // 1-based within the current sequence
    int sheetFrame() const;   // 1-based within the sheet
    void setFrame(int frameInSequence);
    void setTimeScale(double s) { timeScale_ = s > 0 ? s : 0; }   // NaN too: a clock cannot run on it
    double timeScale() const { return timeScale_; }
    const SpriteSheet& sheet() const { return *sheet_; }

    ListenerId addListener(std::function<void(const SpriteEvent&)> fn);
    void removeListener(ListenerId id);

    void advance(double ms);   // engine internal: called once per frame
private:
    friend class DisplayObject;   // removal drops the listeners
    const SpriteSequence* seq() const;
    DisplayObject& owner_;
    std::shared_ptr<const SpriteSheet> sheet_;
    std::vector<SpriteSequence> seqs_;
    std::string current_;
    double elapsed_ = 0;
    double timeScale_ = 1;
    bool playing_ = false;
    bool finished_ = false;
    std::vector<std::pair<ListenerId, std::function<void(const SpriteEvent&)>>> listeners_;
};

namespace display {
ObjectPtr newSprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> seqs);
}

}  // namespace engine
