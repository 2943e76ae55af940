#include "battle/pathfinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace pathfinder {

Grid::Grid(int width, int height, int value)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * height_, value) {}

void Grid::fill(int value) { std::fill(cells_.begin(), cells_.end(), value); }

double node::estimate(int xDest, int yDest) const {
    const double xd = xDest - posX;
    const double yd = yDest - posY;
    return std::sqrt(xd * xd + yd * yd);
}

void node::updatePriority(int xDest, int yDest) {
    priority = distance + estimate(xDest, yDest) * 10.0;
}

namespace {

// What the search keeps with each priority: distance, x and y packed into
// one 64-bit word, so the heap moves every entry with plain 8-byte copies.
using Packed = std::uint64_t;

inline Packed pack(std::int32_t distance, int x, int y) {
    return (static_cast<Packed>(static_cast<std::uint32_t>(distance)) << 32) |
           (static_cast<Packed>(static_cast<std::uint16_t>(y)) << 16) | static_cast<std::uint16_t>(x);
}
inline std::int32_t distanceOf(Packed p) { return static_cast<std::int32_t>(p >> 32); }
inline int yOf(Packed p) { return static_cast<int>((p >> 16) & 0xffff); }
inline int xOf(Packed p) { return static_cast<int>(p & 0xffff); }
inline Packed cellOf(Packed p) { return p & 0xffffffffu; }

// 10 * sqrt(k), the same doubles node::estimate() * 10 gives for a squared
// distance k, looked up instead of recomputed for every neighbour.
constexpr int kRootTable = 4096;

const double* tenRoots() {
    static const std::array<double, kRootTable> table = [] {
        std::array<double, kRootTable> t{};
        for (int k = 0; k < kRootTable; ++k) t[k] = std::sqrt(static_cast<double>(k)) * 10.0;
        return t;
    }();
    return table.data();
}

inline double heuristic(const double* roots, int x, int y, int tx, int ty) {
    const int dx = tx - x;
    const int dy = ty - y;
    const int k = dx * dx + dy * dy;
    return k < kRootTable ? roots[k] : std::sqrt(static_cast<double>(k)) * 10.0;
}

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

// Battle grids are tiny: the whole working set lives on the stack unless the
// grid outgrows this.
constexpr int kInlineCells = 400;

// Cell marks: 0 unseen, kExpanded, else the distance of the cell's waiting
// node (a multiple of 10, so never kExpanded).
constexpr std::int32_t kExpanded = 1;

using Heap = keyedHeap<Packed>;

struct Work {
    std::int32_t* mark;
    std::uint8_t* back;  // direction from the cell back to where it was reached
    double* keysA;
    Packed* itemsA;
    double* keysB;
    Packed* itemsB;
};

// A cheaper way into a waiting cell: unstack the current heap down to that
// cell's node, drop it, pour the smaller heap into the larger one, and push
// the new node there. Rare, so kept out of the hot loop.
[[gnu::noinline]] void replaceWaiting(Heap*& current, Heap*& spare, double priority, Packed item) {
    auto move = [](Heap& from, Heap& to) {
        const double k = from.rootPriority();
        to.push(k, from.pop());
    };
    while (cellOf(current->root()) != cellOf(item)) move(*current, *spare);
    current->pop();
    if (current->len() > spare->len()) {
        while (!spare->empty()) move(*spare, *current);
    } else {
        while (!current->empty()) move(*current, *spare);
        std::swap(current, spare);
    }
    current->push(priority, item);
}

// Walks from the target back to the start along the back-directions, one
// run per change of direction; counted first, so the list is filled once,
// start-first.
Route buildRuns(const std::uint8_t* back, int height, int startCell, int target) {
    const int off[4] = {height, 1, -height, -1};
    std::size_t count = 0;
    for (int c = target, dir = -1; c != startCell; c += off[back[c]]) {
        if (back[c] != dir) ++count;
        dir = back[c];
    }
    Route runs(count);
    std::size_t k = count;
    int c = target;
    while (c != startCell) {
        const int d = back[c];
        int len = 0;
        while (c != startCell && back[c] == d) {
            ++len;
            c += off[d];
        }
        const int f = (d + 2) & 3;
        runs[--k] = PathRun{kDx[f], kDy[f], len};
    }
    return runs;
}

// `open(c)` tells whether cell c = x * height + y is walkable. It is asked
// only about cells the search reaches, so a short search reads little.
template <class Open>
std::optional<Route> search(int width, int height, int sx, int sy, int tx, int ty, const Work& w,
                            Open open) {
    const int cells = width * height;
    std::memset(w.mark, 0, sizeof(std::int32_t) * static_cast<std::size_t>(cells));
    const double* roots = tenRoots();

    const auto n = static_cast<std::size_t>(cells);
    const std::size_t keySlots = Heap::keyStorageFor(n);
    Heap heapA({w.keysA, keySlots}, {w.itemsA, n});
    Heap heapB({w.keysB, keySlots}, {w.itemsB, n});
    Heap* current = &heapA;
    Heap* spare = &heapB;

    current->push(0.0 + heuristic(roots, sx, sy, tx, ty), pack(0, sx, sy));
    // The start waits with distance 0, which reads as "unseen"; nothing looks
    // it up before it is popped first.

    const int target = tx * height + ty;
    const int startCell = sx * height + sy;
    std::int32_t* mark = w.mark;
    std::uint8_t* back = w.back;

    // One neighbour: cell c at (x, y), reached by direction dir.
    auto visit = [&](int c, int x, int y, int dir, std::int32_t nd) {
        const std::int32_t old = mark[c];
        // Skip an expanded cell and one already waiting at least as cheaply
        // (same cell, same estimate: a distance no greater is a priority no
        // greater). Unseen (0) wraps round to the largest value.
        if (static_cast<std::uint32_t>(old) - 1u < static_cast<std::uint32_t>(nd)) return;
        if (!open(c)) return;
        const double priority = nd + heuristic(roots, x, y, tx, ty);
        mark[c] = nd;
        back[c] = static_cast<std::uint8_t>((dir + 2) & 3);
        if (old == 0) {
            current->push(priority, pack(nd, x, y));
        } else {
            replaceWaiting(current, spare, priority, pack(nd, x, y));
        }
    };

    while (!current->empty()) {
        const Packed n0 = current->pop();
        const int x = xOf(n0), y = yOf(n0);
        const int c0 = x * height + y;
        mark[c0] = kExpanded;
        if (c0 == target) return buildRuns(back, height, startCell, target);

        const std::int32_t nd = distanceOf(n0) + 10;
        if (x + 1 < width) visit(c0 + height, x + 1, y, 0, nd);
        if (y + 1 < height) visit(c0 + 1, x, y + 1, 1, nd);
        if (x > 0) visit(c0 - height, x - 1, y, 2, nd);
        if (y > 0) visit(c0 - 1, x, y - 1, 3, nd);
    }
    return std::nullopt;
}

// Coordinates are packed in 16 bits each; anything near that is no battlefield.
bool searchableSize(int width, int height) {
    return width > 0 && height > 0 && width <= 0xffff && height <= 0xffff &&
           static_cast<long long>(width) * height <= (1 << 24);
}

template <class Open>
std::optional<Route> run(int width, int height, int sx, int sy, int tx, int ty, Open open) {
    if (!searchableSize(width, height)) return std::nullopt;
    if (sx < 0 || sy < 0 || sx >= width || sy >= height) return std::nullopt;
    if (tx < 0 || ty < 0 || tx >= width || ty >= height) return std::nullopt;
    if (sx == tx && sy == ty) return Route{};

    const int cells = width * height;
    if (cells <= kInlineCells) {
        constexpr std::size_t kKeySlots = Heap::keyStorageFor(kInlineCells);
        std::array<std::int32_t, kInlineCells> mark;
        std::array<std::uint8_t, kInlineCells> back;
        std::array<double, kKeySlots> keysA, keysB;
        std::array<Packed, kInlineCells> itemsA, itemsB;
        return search(width, height, sx, sy, tx, ty,
                      Work{mark.data(), back.data(), keysA.data(), itemsA.data(), keysB.data(), itemsB.data()},
                      open);
    }
    const auto n = static_cast<std::size_t>(cells);
    const std::size_t keySlots = Heap::keyStorageFor(n);
    auto mark = std::make_unique<std::int32_t[]>(n);
    auto back = std::make_unique<std::uint8_t[]>(n);
    auto keysA = std::make_unique<double[]>(keySlots);
    auto keysB = std::make_unique<double[]>(keySlots);
    auto itemsA = std::make_unique<Packed[]>(n);
    auto itemsB = std::make_unique<Packed[]>(n);
    return search(width, height, sx, sy, tx, ty,
                  Work{mark.get(), back.get(), keysA.get(), itemsA.get(), keysB.get(), itemsB.get()}, open);
}

// Copies any other grid form into bytes, column by column, and searches that.
template <class Value>
std::optional<Route> runCopied(int width, int height, int sx, int sy, int tx, int ty, Value value) {
    // Refused before the copy, which would otherwise be as big as the bogus size.
    if (!searchableSize(width, height)) return std::nullopt;
    std::vector<std::uint8_t> open(static_cast<std::size_t>(width) * height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) open[static_cast<std::size_t>(x) * height + y] = value(x, y) == 1;
    const std::uint8_t* p = open.data();
    return run(width, height, sx, sy, tx, ty, [p](int c) { return p[c] != 0; });
}

}  // namespace

std::optional<Route> pathFind(const std::uint8_t* open, int width, int height,
                              int startX, int startY, int targetX, int targetY) {
    if (open == nullptr) return std::nullopt;
    return run(width, height, startX, startY, targetX, targetY, [open](int c) { return open[c] != 0; });
}

std::optional<Route> pathFind(const Grid& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY) {
    if (grid.width() >= width && grid.height() == height) {
        // The common case: the grid's own cells, read in place.
        const int* cells = grid.data();
        return run(width, height, startX, startY, targetX, targetY, [cells](int c) { return cells[c] == 1; });
    }
    return runCopied(width, height, startX, startY, targetX, targetY,
                     [&grid](int x, int y) { return grid.at(x, y); });
}

std::optional<Route> pathFind(const std::vector<std::vector<int>>& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY) {
    return runCopied(width, height, startX, startY, targetX, targetY, [&grid](int x, int y) {
        if (static_cast<std::size_t>(x) >= grid.size()) return 0;
        const auto& col = grid[static_cast<std::size_t>(x)];
        return static_cast<std::size_t>(y) < col.size() ? col[static_cast<std::size_t>(y)] : 0;
    });
}

}  // namespace pathfinder
