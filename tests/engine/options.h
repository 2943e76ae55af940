#pragma once
#include "engine/testing.h"

// Harness options for the few tests that need more than the defaults.
inline engine::testing::HarnessOptions unclampedFrames() {
    engine::testing::HarnessOptions o;
    o.maxFrameMs = 0;
    return o;
}
inline engine::testing::HarnessOptions seeded(std::uint64_t seed) {
    engine::testing::HarnessOptions o;
    o.seed = seed;
    return o;
}
inline engine::testing::HarnessOptions withLanguage(std::string lang) {
    engine::testing::HarnessOptions o;
    o.language = std::move(lang);
    return o;
}
