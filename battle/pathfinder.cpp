#include "battle/pathfinder.h"

#include <algorithm>
#include <array>
#include <cmath>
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

void heapObject::push(const node& n) {
    heap_[static_cast<std::size_t>(len_)] = n;
    ++len_;
    heapifyUp(len_ - 1);
}

node heapObject::pop() {
    node top = heap_[0];
    heap_[0] = heap_[static_cast<std::size_t>(len_ - 1)];
    --len_;
    heapifyDown(0);
    return top;
}

void heapObject::heapifyUp(int k) {
    while (k > 0) {
        const int parent = (k - 1) / 2;
        if (!(heap_[k].priority < heap_[parent].priority)) break;
        std::swap(heap_[k], heap_[parent]);
        k = parent;
    }
}

void heapObject::heapifyDown(int k) {
    for (;;) {
        const int l = 2 * k + 1;
        const int r = l + 1;
        if (l >= len_) return;
        const double p = heap_[k].priority;
        const bool hasRight = r < len_;
        if (!(heap_[l].priority < p) && !(hasRight && heap_[r].priority < p)) return;
        const int child = (!hasRight || heap_[l].priority < heap_[r].priority) ? l : r;
        std::swap(heap_[k], heap_[child]);
        k = child;
    }
}

namespace {

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

// Per-call working set. Battle grids are tiny, so it lives on the stack; a
// bigger grid spills to the free store.
constexpr int kInlineCells = 512;

struct Scratch {
    std::uint8_t* closed;
    std::uint8_t* back;
    double* open;
    node* heapA;
    node* heapB;
};

std::optional<Route> search(const std::uint8_t* passable, int width, int height,
                            int startX, int startY, int targetX, int targetY,
                            const Scratch& s) {
    const int cells = width * height;
    std::fill(s.closed, s.closed + cells, std::uint8_t{0});
    std::fill(s.back, s.back + cells, std::uint8_t{0});
    std::fill(s.open, s.open + cells, 0.0);

    heapObject heaps[2] = {heapObject({s.heapA, static_cast<std::size_t>(cells)}),
                           heapObject({s.heapB, static_cast<std::size_t>(cells)})};
    int cur = 0;

    auto at = [height](int x, int y) { return x * height + y; };

    node start(startX, startY, 0, 0.0);
    start.updatePriority(targetX, targetY);
    heaps[cur].push(start);
    s.open[at(startX, startY)] = start.priority;

    while (!heaps[cur].empty()) {
        const node n0 = heaps[cur].pop();
        const int x = n0.posX;
        const int y = n0.posY;
        s.open[at(x, y)] = 0.0;
        s.closed[at(x, y)] = 1;

        if (x == targetX && y == targetY) {
            // Walk back along the back-directions, one run per change of direction.
            Route runs;
            int cx = x, cy = y;
            int runDir = -1, runLen = 0;
            while (cx != startX || cy != startY) {
                const int d = s.back[at(cx, cy)];
                if (d != runDir) {
                    if (runLen > 0) {
                        const int f = (runDir + 2) & 3;
                        runs.push_back({kDx[f], kDy[f], runLen});
                    }
                    runDir = d;
                    runLen = 0;
                }
                ++runLen;
                cx += kDx[d];
                cy += kDy[d];
            }
            if (runLen > 0) {
                const int f = (runDir + 2) & 3;
                runs.push_back({kDx[f], kDy[f], runLen});
            }
            std::reverse(runs.begin(), runs.end());
            return runs;
        }

        for (int dir = 0; dir < 4; ++dir) {
            const int xdx = x + kDx[dir];
            const int ydy = y + kDy[dir];
            if (xdx < 0 || ydy < 0 || xdx >= width || ydy >= height) continue;
            const int c = at(xdx, ydy);
            if (!passable[c] || s.closed[c]) continue;

            node m0(xdx, ydy, n0.distance, n0.priority);
            m0.nextMove();
            m0.updatePriority(targetX, targetY);
            const auto backDir = static_cast<std::uint8_t>((dir + 2) & 3);

            if (s.open[c] == 0.0) {
                s.open[c] = m0.priority;
                heaps[cur].push(m0);
                s.back[c] = backDir;
            } else if (s.open[c] > m0.priority) {
                s.open[c] = m0.priority;
                s.back[c] = backDir;
                // Drop the waiting node of this cell: unstack the heap down to
                // it, then pour the smaller heap into the larger one.
                heapObject& current = heaps[cur];
                heapObject& spare = heaps[1 - cur];
                while (!(current.root().posX == xdx && current.root().posY == ydy)) {
                    spare.push(current.pop());
                }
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
    }
    return std::nullopt;
}

}  // namespace

std::optional<Route> pathFind(const std::uint8_t* open, int width, int height,
                              int startX, int startY, int targetX, int targetY) {
    if (open == nullptr || width <= 0 || height <= 0) return std::nullopt;
    if (startX < 0 || startY < 0 || startX >= width || startY >= height) return std::nullopt;
    if (targetX < 0 || targetY < 0 || targetX >= width || targetY >= height) return std::nullopt;
    if (startX == targetX && startY == targetY) return Route{};

    const int cells = width * height;
    if (cells <= kInlineCells) {
        std::array<std::uint8_t, kInlineCells> closed, back;
        std::array<double, kInlineCells> openMap;
        std::array<node, kInlineCells> heapA, heapB;
        return search(open, width, height, startX, startY, targetX, targetY,
                      {closed.data(), back.data(), openMap.data(), heapA.data(), heapB.data()});
    }
    std::vector<std::uint8_t> closed(cells), back(cells);
    std::vector<double> openMap(cells);
    std::vector<node> heapA(cells), heapB(cells);
    return search(open, width, height, startX, startY, targetX, targetY,
                  {closed.data(), back.data(), openMap.data(), heapA.data(), heapB.data()});
}

namespace {

template <class Cell>
std::optional<Route> withPassable(int width, int height, Cell&& value,
                                  int startX, int startY, int targetX, int targetY) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int cells = width * height;
    std::array<std::uint8_t, kInlineCells> inlineBuf;
    std::unique_ptr<std::uint8_t[]> heapBuf;
    std::uint8_t* passable = inlineBuf.data();
    if (cells > kInlineCells) {
        heapBuf = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(cells));
        passable = heapBuf.get();
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) passable[x * height + y] = value(x, y) == 1;
    return pathFind(passable, width, height, startX, startY, targetX, targetY);
}

}  // namespace

std::optional<Route> pathFind(const Grid& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY) {
    if (grid.width() == width && grid.height() == height) {
        // The common case: read the grid's columns directly.
        const int* cells = grid.data();
        return withPassable(width, height,
                            [cells, height](int x, int y) { return cells[x * height + y]; },
                            startX, startY, targetX, targetY);
    }
    return withPassable(width, height, [&grid](int x, int y) { return grid.at(x, y); },
                        startX, startY, targetX, targetY);
}

std::optional<Route> pathFind(const std::vector<std::vector<int>>& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY) {
    return withPassable(
        width, height,
        [&grid](int x, int y) {
            if (static_cast<std::size_t>(x) >= grid.size()) return 0;
            const auto& col = grid[static_cast<std::size_t>(x)];
            return static_cast<std::size_t>(y) < col.size() ? col[static_cast<std::size_t>(y)] : 0;
        },
        startX, startY, targetX, targetY);
}

}  // namespace pathfinder
