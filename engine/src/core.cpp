/*
 * Holds the engine's basic services: listener ids, the clock, console output, number formatting
 * and random draws. Those that need the runtime fall back to a plain answer when none exists.
 * Random draws come from scripted values first, then from the generator state that seedRandom
 * fills.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

#include "internal.h"

namespace engine {

ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

double now() {
    auto* r = rtImpl();
    return r ? r->clockMs() : 0;
}

std::int64_t clockTicks() {
    auto* r = rtImpl();
    return r ? r->clock : 0;
}

std::int64_t toTicks(double ms) {
    // Catches NaN as well as zero and negative times.
    if (!(ms > 0)) return 0;
    // Some thousand years, and still room to add one clock reading to another.
    constexpr double kTope = 1e17;
    const double t = ms * kTicksPerMs;
    // The cap is tested before rounding, because llround has no defined result for values beyond
    // its range.
    return t >= kTope ? static_cast<std::int64_t>(kTope) : std::llround(t);
}

void print(std::string_view line) {
    std::cout << line << '\n' << std::flush;
    if (auto* r = rtImpl()) r->console.emplace_back(line);
}

std::string numberToText(double v) {
    // Negative zero compares equal to 0, so this replaces it with the positive one.
    if (v == 0) v = 0;   // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// A xoshiro256** step; the order of the xors matters, as each uses words already changed above it.
std::uint64_t Runtime::Impl::nextRandom() {
    std::uint64_t* s = rng;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

void Runtime::seedRandom(std::uint64_t seed) {
    // Zero asks for an unpredictable seed; any other value gives a repeatable sequence.
    if (seed == 0) {
        std::random_device rd;
        seed = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // splitmix64 spreads the seed over the four words of state
    std::uint64_t z = seed;
    for (auto& w : impl_->rng) {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        w = x ^ (x >> 31);
    }
    // Reseeding also discards scripted draws still waiting.
    impl_->script.clear();
}

void Runtime::scriptRandom(std::vector<int> draws) {
    impl_->script.assign(draws.begin(), draws.end());
}

int random(int n) {
    if (n < 1) return 1;
    auto* r = rtImpl();
    if (!r) {
        static std::mt19937_64 fallback{12345};
        return static_cast<int>(fallback() % static_cast<std::uint64_t>(n)) + 1;
    }
    if (!r->script.empty()) {
        int v = r->script.front();
        r->script.pop_front();
        // A scripted draw is clamped into 1..n: with n 6, a 9 becomes 6.
        return v < 1 ? 1 : (v > n ? n : v);
    }
    // rejection keeps the draw unbiased for every n
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    // The largest value kept, so that the kept count is a multiple of n. For n 6 the remainder is
    // 4, and the top four values are redrawn; for n 8 it is 0 and none are.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range;
    std::uint64_t x;
    do {
        x = r->nextRandom();
    } while (x > limit);
    return static_cast<int>(x % range) + 1;
}

}  // namespace engine
