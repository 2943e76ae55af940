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
// open heap are settled by the exact push/pop rules of `keyedHeap`. Keep the
// arithmetic in plain IEEE doubles (no fast-math), or routes change on ties.
//
// Nothing is kept between calls. On battle-sized grids (up to 400 cells) a
// call works in about 25 KB of stack and allocates only its result.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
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

// One search node: its cell, its cost so far and its priority. The search
// itself keeps the same numbers packed tighter (see keyedHeap).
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

// Binary min-heap on a double priority, stored as a complete binary tree in
// caller storage: `keys` holds the priorities, `items` what goes with them
// (kept apart so sinking reads both children's keys from one place). Equal priorities: push lifts only past strictly greater
// parents; pop sinks only below a strictly smaller child, into the left one
// only when it is strictly smaller than the right one. These rules pick the
// route on ties, so they are kept exactly; the search runs this same heap.
//
// Storage: keyStorageFor(n) keys and n items hold n waiting items. The key
// slots past the last item hold +infinity, so sinking needs no "is there a
// child" tests, without changing the order.
template <class Item>
class keyedHeap {
public:
    keyedHeap(std::span<double> keys, std::span<Item> items) : key_(keys.data()), item_(items.data()) {
        if (keys.size() >= 3) {
            cap_ = std::min((keys.size() - 3) / 2, items.size());
            key_[1] = kInf;
            key_[2] = kInf;
        }
    }

    static constexpr std::size_t keyStorageFor(std::size_t n) { return 2 * n + 3; }
    std::size_t capacity() const noexcept { return cap_; }

    void push(double priority, const Item& item) {
        std::size_t k = static_cast<std::size_t>(len_++);
        key_[2 * static_cast<std::size_t>(len_) - 1] = kInf;
        key_[2 * static_cast<std::size_t>(len_)] = kInf;
        // heapifyUp, moving a hole instead of swapping (same result).
        while (k > 0) {
            const std::size_t parent = (k - 1) / 2;
            if (!(priority < key_[parent])) break;
            key_[k] = key_[parent];
            item_[k] = item_[parent];
            k = parent;
        }
        key_[k] = priority;
        item_[k] = item;
    }

    Item pop() {
        const Item top = item_[0];
        --len_;
        const std::size_t last = static_cast<std::size_t>(len_);
        const double p = key_[last];
        const Item moving = item_[last];
        key_[last] = kInf;
        if (len_ > 0) {
            // heapifyDown of the last item from the root. A missing child
            // reads +infinity: never smaller, and a lone left child beats it.
            std::size_t k = 0;
            for (;;) {
                const std::size_t l = 2 * k + 1;
                const double pl = key_[l];
                const double pr = key_[l + 1];
                // Branch-free choice: the right child unless the left is strictly smaller.
                const std::size_t c = l + static_cast<std::size_t>(!(pl < pr));
                const double pc = pl < pr ? pl : pr;
                if (!(pc < p)) break;
                key_[k] = pc;
                item_[k] = item_[c];
                k = c;
            }
            key_[k] = p;
            item_[k] = moving;
        }
        return top;
    }

    const Item& root() const { return item_[0]; }
    double rootPriority() const { return key_[0]; }
    int len() const noexcept { return len_; }
    bool empty() const noexcept { return len_ == 0; }
    // The tree in array order, for inspection.
    const Item& at(int k) const { return item_[k]; }
    double priorityAt(int k) const { return key_[k]; }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    double* key_;
    Item* item_;
    std::size_t cap_ = 0;
    int len_ = 0;
};

// The heap of search nodes, owning its storage.
class heapObject {
public:
    explicit heapObject(std::size_t capacity)
        : keys_(keyedHeap<node>::keyStorageFor(capacity)),
          items_(capacity),
          heap_(keys_, items_) {}
    heapObject(const heapObject&) = delete;
    heapObject& operator=(const heapObject&) = delete;

    // Misuse throws rather than writing or reading past the fixed storage.
    void push(const node& n) {
        if (static_cast<std::size_t>(heap_.len()) >= heap_.capacity()) throw std::length_error("heapObject is full");
        heap_.push(n.priority, n);
    }
    node pop() {
        if (heap_.empty()) throw std::out_of_range("heapObject is empty");
        return heap_.pop();
    }
    const node& root() const {
        if (heap_.empty()) throw std::out_of_range("heapObject is empty");
        return heap_.root();
    }
    int len() const noexcept { return heap_.len(); }
    bool empty() const noexcept { return heap_.empty(); }
    std::size_t capacity() const noexcept { return heap_.capacity(); }
    const node& at(int k) const { return heap_.at(k); }

private:
    std::vector<double> keys_;
    std::vector<node> items_;
    keyedHeap<node> heap_;
};

// A shortest route from (startX, startY) to (targetX, targetY), start-first,
// start excluded and target included; empty when start == target; nullopt when
// the target cannot be reached. The start cell's own value is not looked at.
// A start or target outside width x height gives nullopt; cells that a grid
// smaller than width x height does not hold count as blocked. Grids of more
// than 2^24 cells, or wider or higher than 65535, are refused (nullopt).
std::optional<Route> pathFind(const Grid& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY);
std::optional<Route> pathFind(const std::vector<std::vector<int>>& grid, int width, int height,
                              int startX, int startY, int targetX, int targetY);

// Core form: `open` holds width*height bytes, column by column, nonzero = walkable.
std::optional<Route> pathFind(const std::uint8_t* open, int width, int height,
                              int startX, int startY, int targetX, int targetY);

}  // namespace pathfinder
