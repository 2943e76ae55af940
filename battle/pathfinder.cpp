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

// The search's own node: same priority, packed into 16 bytes so the heap
// moves less memory.
struct SearchNode {
    double priority;
    std::int32_t distance;
    std::int16_t x;
    std::int16_t y;
};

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
constexpr int kInlineCells = 512;

struct Work {
    std::uint8_t* closed;    // 1 once expanded
    std::uint8_t* back;      // direction from the cell back to where it was reached
    std::int32_t* waiting;   // distance of the cell's waiting node, 0 for none
    SearchNode* heapA;
    SearchNode* heapB;
};

// `open(c)` tells whether cell c = x * height + y is walkable. It is asked
// only about cells the search reaches, so a short search reads little.
template <class Open>
std::optional<Route> search(int width, int height, int sx, int sy, int tx, int ty, const Work& w,
                            Open open) {
    const int cells = width * height;
    std::memset(w.closed, 0, static_cast<std::size_t>(cells));
    std::memset(w.waiting, 0, sizeof(std::int32_t) * static_cast<std::size_t>(cells));
    const int off[4] = {height, 1, -height, -1};
    const double* roots = tenRoots();

    using Heap = basicHeap<SearchNode>;
    const std::size_t slots = Heap::storageFor(static_cast<std::size_t>(cells));
    Heap heaps[2] = {Heap({w.heapA, slots}), Heap({w.heapB, slots})};
    int cur = 0;

    heaps[cur].push(SearchNode{0.0 + heuristic(roots, sx, sy, tx, ty), 0, static_cast<std::int16_t>(sx),
                               static_cast<std::int16_t>(sy)});
    // The start waits with distance 0, which reads as "none waiting"; nothing
    // looks it up before it is popped first.

    const int target = tx * height + ty;
    const int startCell = sx * height + sy;

    while (!heaps[cur].empty()) {
        const SearchNode n0 = heaps[cur].pop();
        const int c0 = n0.x * height + n0.y;
        w.waiting[c0] = 0;
        w.closed[c0] = 1;

        if (c0 == target) {
            Route runs;
            int c = c0, runDir = -1, runLen = 0;
            while (c != startCell) {
                const int d = w.back[c];
                if (d != runDir) {
                    if (runLen > 0) {
                        const int f = (runDir + 2) & 3;
                        runs.push_back({kDx[f], kDy[f], runLen});
                    }
                    runDir = d;
                    runLen = 0;
                }
                ++runLen;
                c += off[d];
            }
            if (runLen > 0) {
                const int f = (runDir + 2) & 3;
                runs.push_back({kDx[f], kDy[f], runLen});
            }
            std::reverse(runs.begin(), runs.end());
            return runs;
        }

        const bool inside[4] = {n0.x + 1 < width, n0.y + 1 < height, n0.x > 0, n0.y > 0};
        const std::int32_t nd = n0.distance + 10;
        for (int dir = 0; dir < 4; ++dir) {
            if (!inside[dir]) continue;
            const int c = c0 + off[dir];
            if (w.closed[c] || !open(c)) continue;
            const std::int32_t old = w.waiting[c];
            // Same cell, same estimate: a smaller distance is a smaller priority.
            if (old != 0 && old <= nd) continue;
            const int x = n0.x + kDx[dir];
            const int y = n0.y + kDy[dir];
            const SearchNode m0{nd + heuristic(roots, x, y, tx, ty), nd, static_cast<std::int16_t>(x),
                                static_cast<std::int16_t>(y)};
            w.waiting[c] = nd;
            w.back[c] = static_cast<std::uint8_t>((dir + 2) & 3);
            if (old == 0) {
                heaps[cur].push(m0);
                continue;
            }
            // A cheaper way into a waiting cell: unstack the heap down to the
            // cell's node, drop it, pour the smaller heap into the larger one,
            // then push the new node there.
            Heap& current = heaps[cur];
            Heap& spare = heaps[1 - cur];
            while (!(current.root().x == x && current.root().y == y)) spare.push(current.pop());
            current.pop();
            if (current.len() > spare.len()) {
                while (!spare.empty()) current.push(spare.pop());
            } else {
                while (!current.empty()) spare.push(current.pop());
                cur = 1 - cur;
            }
            heaps[cur].push(m0);
        }
    }
    return std::nullopt;
}

template <class Open>
std::optional<Route> run(int width, int height, int sx, int sy, int tx, int ty, Open open) {
    if (width <= 0 || height <= 0) return std::nullopt;
    if (sx < 0 || sy < 0 || sx >= width || sy >= height) return std::nullopt;
    if (tx < 0 || ty < 0 || tx >= width || ty >= height) return std::nullopt;
    if (sx == tx && sy == ty) return Route{};

    const int cells = width * height;
    if (cells <= kInlineCells) {
        std::array<std::uint8_t, kInlineCells> closed, back;
        std::array<std::int32_t, kInlineCells> waiting;
        std::array<SearchNode, 2 * kInlineCells + 3> heapA, heapB;
        return search(width, height, sx, sy, tx, ty,
                      Work{closed.data(), back.data(), waiting.data(), heapA.data(), heapB.data()}, open);
    }
    const auto n = static_cast<std::size_t>(cells);
    const std::size_t slots = basicHeap<SearchNode>::storageFor(n);
    auto closed = std::make_unique<std::uint8_t[]>(n);
    auto back = std::make_unique<std::uint8_t[]>(n);
    auto waiting = std::make_unique<std::int32_t[]>(n);
    auto heapA = std::make_unique<SearchNode[]>(slots);
    auto heapB = std::make_unique<SearchNode[]>(slots);
    return search(width, height, sx, sy, tx, ty,
                  Work{closed.get(), back.get(), waiting.get(), heapA.get(), heapB.get()}, open);
}

// Copies any other grid form into bytes, column by column, and searches that.
template <class Value>
std::optional<Route> runCopied(int width, int height, int sx, int sy, int tx, int ty, Value value) {
    if (width <= 0 || height <= 0) return std::nullopt;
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
