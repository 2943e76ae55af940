#pragma once
// Grid route finder for creatures: A* over square cells with four-way moves.
//
// Grid form: cells are addressed [x][y], x the column (0 .. width-1, left to
// right) and y the row (0 .. height-1, top to bottom). A cell is walkable only
// when its value is exactly 1; 0, 2 or anything else blocks it. Battlefield
// cell (i, j), counted from 1, is grid cell [i-1][j-1].
//
// `Grid` is the owning form level play keeps `validos` in: storage is column
// by column, so `grid[x]` is one contiguous column and `grid[x][y]` reads or
// writes one cell. A nested std::vector<std::vector<int>> indexed [x][y] is
// accepted too.
//
// The search is deterministic down to which of several equally short routes
// comes back: neighbours are tried right, down, left, up, and ties in the
// open heap are settled by the exact push/pop rules of `heapObject`. Keep the
// arithmetic in plain IEEE doubles (no fast-math), or routes change on ties.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace pathfinder {

// One run of a route: `count` equal unit steps of (dx, dy).
struct PathRun {
    int dx = 0;
    int dy = 0;
    int count = 0;
    friend bool operator==(const PathRun&, const PathRun&) = default;
};

using Route = std::vector<PathRun>;

class Grid {
public:
    Grid() = default;
    Grid(int width, int height, int value = 0);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    bool inside(int x, int y) const noexcept {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Column x; index it with y.
    std::span<int> operator[](int x) noexcept {
        return {cells_.data() + static_cast<std::size_t>(x) * height_,
                static_cast<std::size_t>(height_)};
    }
    std::span<const int> operator[](int x) const noexcept {
        return {cells_.data() + static_cast<std::size_t>(x) * height_,
                static_cast<std::size_t>(height_)};
    }

    // Value of a cell, 0 for anything outside the grid.
    int at(int x, int y) const noexcept {
        return inside(x, y) ? cells_[static_cast<std::size_t>(x) * height_ + y] : 0;
    }
    void set(int x, int y, int value) noexcept {
        if (inside(x, y)) cells_[static_cast<std::size_t>(x) * height_ + y] = value;
    }
    void fill(int value);

    const int* data() const noexcept { return cells_.data(); }

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<int> cells_;
};

// One search node.
// Trivially constructible on purpose: the search keeps its heaps in
// uninitialised stack storage.
struct node {
    int posX;
    int posY;
    int distance;      // 10 per step from the start
    double priority;   // distance + 10 * straight-line distance to the target

    node() = default;
    node(int x, int y, int d, double p) : posX(x), posY(y), distance(d), priority(p) {}

    double estimate(int xDest, int yDest) const;
    void updatePriority(int xDest, int yDest);
    void nextMove() { distance += 10; }
};

// Binary min-heap on `priority`, stored as a complete binary tree in caller
// storage. Equal priorities: push lifts only past strictly greater parents;
// pop sinks only below a strictly smaller child, into the left one only when
// it is strictly smaller than the right one. These rules pick the route on
// ties, so they are kept exactly. The search runs this same template over a
// compact node of its own.
//
// Storage: room for 2 * n + 3 nodes holds n waiting nodes. The slots past the
// last node carry +infinity priorities, which lets sinking skip the "is there
// a child" tests without changing the order.
template <class Node>
class basicHeap {
public:
    explicit basicHeap(std::span<Node> storage) : heap_(storage) {
        if (heap_.size() >= 3) {
            heap_[1].priority = kInf;
            heap_[2].priority = kInf;
        }
    }

    static constexpr std::size_t storageFor(std::size_t n) { return 2 * n + 3; }
    std::size_t capacity() const noexcept { return heap_.size() < 3 ? 0 : (heap_.size() - 3) / 2; }

    void push(const Node& n) {
        const int k = len_++;
        heap_[2 * static_cast<std::size_t>(len_) - 1].priority = kInf;
        heap_[2 * static_cast<std::size_t>(len_)].priority = kInf;
        heapifyUp(k, n);
    }
    Node pop() {
        Node top = heap_[0];
        --len_;
        const Node last = heap_[static_cast<std::size_t>(len_)];
        heap_[static_cast<std::size_t>(len_)].priority = kInf;
        if (len_ > 0) heapifyDown(0, last);
        return top;
    }
    const Node& root() const { return heap_[0]; }
    int len() const noexcept { return len_; }
    bool empty() const noexcept { return len_ == 0; }
    std::span<const Node> nodes() const { return heap_.first(static_cast<std::size_t>(len_)); }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    // `moving` is the node standing at index k. Both sifts move a hole
    // instead of swapping; the order that results is the same as swapping
    // step by step.
    void heapifyUp(int k, const Node moving) {
        while (k > 0) {
            const int parent = (k - 1) / 2;
            if (!(moving.priority < heap_[parent].priority)) break;
            heap_[k] = heap_[parent];
            k = parent;
        }
        heap_[k] = moving;
    }
    void heapifyDown(int k, const Node moving) {
        const double p = moving.priority;
        for (;;) {
            const std::size_t l = 2 * static_cast<std::size_t>(k) + 1;
            // A missing child reads +infinity: it is never smaller, and a
            // lone left child always wins over it.
            const double pl = heap_[l].priority;
            const double pr = heap_[l + 1].priority;
            // Branch-free choice: the right child unless the left is strictly smaller.
            const std::size_t c = l + static_cast<std::size_t>(!(pl < pr));
            const double pc = pl < pr ? pl : pr;
            if (!(pc < p)) break;
            heap_[k] = heap_[c];
            k = static_cast<int>(c);
        }
        heap_[k] = moving;
    }

    std::span<Node> heap_;
    int len_ = 0;
};

using heapObject = basicHeap<node>;

// A shortest route from (startX, startY) to (targetX, targetY), start-first,
// start excluded and target included; empty when start == target; nullopt when
// the target cannot be reached. The start cell's own value is not looked at.
// A start or target outside width x height gives nullopt; cells that a grid
// smaller than width x height does not hold count as blocked.
std::optional<Route> pathFind(const Grid& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY);
std::optional<Route> pathFind(const std::vector<std::vector<int>>& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY);

// Core form: `open` holds width*height bytes, column by column, nonzero = walkable.
std::optional<Route> pathFind(const std::uint8_t* open, int width, int height,
                              int startX, int startY, int targetX, int targetY);

}  // namespace pathfinder
