/*
 * Checks the grid route search and the priority heap behind it. Small fields drawn as text pin
 * exact routes, ties included, while seeded random fields are judged by two independent
 * references: a breadth-first search for reachability and length, and a slow node-by-node search
 * for the exact runs. That slow search stands on a plain heap, which is itself compared slot by
 * slot with the real one. A change in tie handling can therefore leave the length checks green and
 * still fail the pinned and literal ones.
 */
#include "battle/pathfinder.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

using pathfinder::Grid;
using pathfinder::PathRun;
using pathfinder::Route;
using pathfinder::pathFind;

namespace {

// Rows of text, top row first: '.' open (1), '#' blocked (0), '2' the value 2.
Grid gridFrom(const std::vector<std::string>& rows) {
    // Needs at least one row, and all rows as long as the first, since the width is read from it
    // and rows[y][x] is not bounds-checked.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    Grid g(w, h, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[y][x];
            // The text is indexed row first and the grid column first, hence the swapped
            // subscripts. Any character other than '.' and '2' becomes a blocked cell.
            g[x][y] = c == '.' ? 1 : c == '2' ? 2 : 0;
        }
    return g;
}

// Turns a route into text so that a failed comparison prints readable runs: {{1, 0, 4}} gives
// "4x(1,0) ", trailing space included. An empty route gives "", which stays distinct from "false",
// so being at the target already is not confused with having no way there.
std::string describe(const std::optional<Route>& r) {
    if (!r) return "false";
    std::string s;
    for (const PathRun& p : *r)
        s += std::to_string(p.count) + "x(" + std::to_string(p.dx) + "," + std::to_string(p.dy) + ") ";
    return s;
}

// Plain breadth-first distance in steps, -1 when unreachable.
int bfsDistance(const Grid& g, int sx, int sy, int tx, int ty) {
    // Answered before any cell is read, so a blocked cell is at distance 0 from itself, as the
    // StartIsTargetOnBlockedCell case expects of the real search.
    if (sx == tx && sy == ty) return 0;
    // One entry per cell at x * height + y; -1 doubles as the "not visited" mark.
    std::vector<int> dist(static_cast<std::size_t>(g.width() * g.height()), -1);
    std::deque<std::pair<int, int>> q;
    dist[sx * g.height() + sy] = 0;
    q.emplace_back(sx, sy);
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop_front();
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            // Only the value 1 is walkable, so 2 blocks just like 0. A cell gets its distance when
            // it is queued, not when it is taken out, so it enters the queue at most once.
            if (!g.inside(nx, ny) || g[nx][ny] != 1 || dist[nx * g.height() + ny] >= 0) continue;
            dist[nx * g.height() + ny] = dist[x * g.height() + y] + 1;
            // The queue hands out cells in order of distance, so the first time the target is
            // touched its distance is already the shortest.
            if (nx == tx && ny == ty) return dist[nx * g.height() + ny];
            q.emplace_back(nx, ny);
        }
    }
    return -1;
}

// One search on a drawn field. Coordinates are zero-based, column then row, with row 0 at the top.
// In expected, nullopt means no route exists and an empty Route means the start is the target.
struct Case {
    const char* name;
    std::vector<std::string> rows;
    int sx, sy, tx, ty;
    std::optional<Route> expected;
};

// Keeps ctest's listing readable: the case's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PathFindCases : public ::testing::TestWithParam<Case> {};

TEST_P(PathFindCases, ReturnsExactRoute) {
    const Case& c = GetParam();
    const Grid g = gridFrom(c.rows);
    const auto r = pathFind(g, g.width(), g.height(), c.sx, c.sy, c.tx, c.ty);
    EXPECT_EQ(describe(r), describe(c.expected));
}

// Column 2 is closed except in the bottom row. From (0,0) to (4,0) the way is therefore 1 right, 4
// down, 2 right, 4 up and 1 right: 12 steps instead of 4.
const std::vector<std::string> kWall5 = {"..#..", "..#..", "..#..", "..#..", "....."};

// The lambda at the end names each test after its case, so names must be unique and hold only
// characters gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Routes, PathFindCases,
    ::testing::Values(
        Case{"StartIsTarget", {"...", "...", "..."}, 1, 1, 1, 1, Route{}},
        Case{"StartIsTargetOnBlockedCell", {"#"}, 0, 0, 0, 0, Route{}},
        Case{"Open3x3CornerToCorner", {"...", "...", "..."}, 0, 0, 2, 2, Route{{1, 0, 1}, {0, 1, 2}, {1, 0, 1}}},
        Case{"Open5x1", {"....."}, 0, 0, 4, 0, Route{{1, 0, 4}}},
        Case{"AroundAWall", kWall5, 0, 0, 4, 0,
             Route{{1, 0, 1}, {0, 1, 4}, {1, 0, 2}, {0, -1, 4}, {1, 0, 1}}},
        Case{"WallClosed", {"..#..", "..#..", "..#..", "..#..", "..#.."}, 0, 0, 4, 0, std::nullopt},
        // A creature standing on a cell that is being closed still searches from it.
        Case{"BlockedStartIsSearched", {"#...."}, 0, 0, 4, 0, Route{{1, 0, 4}}},
        Case{"ValueTwoBlocks", {".2."}, 0, 0, 2, 0, std::nullopt},
        Case{"ValueTwoBlocksDetour", {".2.", "..."}, 0, 0, 2, 0, Route{{0, 1, 1}, {1, 0, 2}, {0, -1, 1}}},
        Case{"BlockedTarget", {"..#"}, 0, 0, 2, 0, std::nullopt},
        Case{"Leftwards", {"....."}, 4, 0, 0, 0, Route{{-1, 0, 4}}},
        Case{"Upwards", {".", ".", "."}, 0, 2, 0, 0, Route{{0, -1, 2}}},
        // Ties between equally short routes, settled by the neighbour order and
        // the heap rules; these pin the routes the battle has always taken.
        Case{"TieOpen3x4", {"...", "...", "...", "..."}, 0, 0, 2, 3, Route{{0, 1, 2}, {1, 0, 1}, {0, 1, 1}, {1, 0, 1}}},
        // Here a waiting cell is found again more cheaply and its node replaced.
        Case{"ReplacedNode3x4", {"...", ".#.", "...", ".#."}, 0, 0, 2, 3, Route{{0, 1, 2}, {1, 0, 2}, {0, 1, 1}}},
        // Here the replacement decides which of the shortest routes comes back.
        Case{"ReplacementDecides4x5", {"....", "..#.", "....", "..#.", "...."}, 1, 0, 3, 4,
             Route{{0, 1, 4}, {1, 0, 2}}},
        Case{"ReplacementDecides5x4", {".....", ".#.#.", ".....", ".#..."}, 0, 3, 4, 0,
             Route{{0, -1, 1}, {1, 0, 4}, {0, -1, 2}}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(PathFind, OpenBattlefieldRoutesArePinned) {
    // The largest battlefield, open.
    Grid g(21, 14, 1);
    // On an open field many routes share the shortest length; these expectations fix which one
    // comes back. One row of difference already shows it: the step down comes at column 19, not at
    // the start or in the last column.
    EXPECT_EQ(describe(pathFind(g, 21, 14, 0, 6, 20, 6)), describe(Route{{1, 0, 20}}));
    EXPECT_EQ(describe(pathFind(g, 21, 14, 0, 6, 20, 7)), describe(Route{{1, 0, 19}, {0, 1, 1}, {1, 0, 1}}));
    // Corner to corner: a staircase, not an L.
    EXPECT_EQ(describe(pathFind(g, 21, 14, 0, 0, 20, 13)),
              describe(Route{{1, 0, 7}, {0, 1, 1}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2},
                             {0, 1, 1}, {1, 0, 1}, {0, 1, 2}, {1, 0, 1}, {0, 1, 1}, {1, 0, 2}, {0, 1, 1},
                             {1, 0, 1}, {0, 1, 1}, {1, 0, 1}, {0, 1, 2}, {1, 0, 1}}));
    // The way back is the mirror image here.
    EXPECT_EQ(describe(pathFind(g, 21, 14, 20, 13, 0, 0)),
              describe(Route{{-1, 0, 7}, {0, -1, 1}, {-1, 0, 2}, {0, -1, 2}, {-1, 0, 2}, {0, -1, 2}, {-1, 0, 2},
                             {0, -1, 1}, {-1, 0, 1}, {0, -1, 2}, {-1, 0, 1}, {0, -1, 1}, {-1, 0, 2}, {0, -1, 1},
                             {-1, 0, 1}, {0, -1, 1}, {-1, 0, 1}, {0, -1, 2}, {-1, 0, 1}}));
}

TEST(PathFind, OutOfGridEndpointsGiveFalse) {
    Grid g(4, 4, 1);
    EXPECT_FALSE(pathFind(g, 4, 4, -1, 0, 3, 3));
    EXPECT_FALSE(pathFind(g, 4, 4, 0, 0, 4, 3));
    EXPECT_FALSE(pathFind(g, 4, 4, 0, 0, 3, -1));
    // Start and target coincide here, yet the answer is no route rather than an empty one: in a
    // field of size zero, cell (0,0) is itself outside.
    EXPECT_FALSE(pathFind(g, 0, 0, 0, 0, 0, 0));
}

TEST(PathFind, OversizedFieldsAreRefusedUpFront) {
    // Each side fits, the area does not: refused without copying 3.6e9 cells.
    Grid g(3, 1, 1);
    // The product 60000 * 60000 is beyond a 32-bit int. Both endpoints are open neighbours inside
    // the real grid, so it is the claimed size that makes this fail, not the cells.
    EXPECT_FALSE(pathFind(g, 60000, 60000, 0, 0, 1, 0));
    const std::vector<std::vector<int>> v(3, std::vector<int>(1, 1));
    EXPECT_FALSE(pathFind(v, 60000, 60000, 0, 0, 1, 0));
}

TEST(PathFind, CellsBeyondASmallerGridCountAsBlocked) {
    Grid g(3, 1, 1);
    // Asked for 5 columns over a grid that holds 3: columns 3 and 4 are closed.
    EXPECT_FALSE(pathFind(g, 5, 1, 0, 0, 4, 0));
    // Asking for more columns than the grid holds closes only the extra ones; a target in a real
    // column is still reached.
    EXPECT_EQ(describe(pathFind(g, 5, 1, 0, 0, 2, 0)), "2x(1,0) ");
}

TEST(PathFind, NestedVectorGridMatchesGrid) {
    // The fixed seed gives the same fields on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int it = 0; it < 200; ++it) {
        const int w = 2 + static_cast<int>(rng() % 20), h = 2 + static_cast<int>(rng() % 13);
        Grid g(w, h, 1);
        // The nested vector is also column first, v[x][y], so both overloads see the same field.
        std::vector<std::vector<int>> v(w, std::vector<int>(h, 1));
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (rng() % 4 == 0) g[x][y] = v[x][y] = 0;
        const int sx = rng() % w, sy = rng() % h, tx = rng() % w, ty = rng() % h;
        // Start and target may be blocked or coincide; both overloads must agree on those cases
        // too.
        EXPECT_EQ(pathFind(g, w, h, sx, sy, tx, ty), pathFind(v, w, h, sx, sy, tx, ty));
    }
}

// Over many random fields: a route exists exactly when breadth-first search
// finds one, it is a shortest one, and walking it stays on open cells.
TEST(PathFind, RandomFieldsGiveValidShortestRoutes) {
    std::mt19937 rng(12345);
    for (int it = 0; it < 3000; ++it) {
        // Mostly battlefield sizes; every tenth field is bigger than any level.
        const bool big = it % 10 == 0;
        const int w = 1 + static_cast<int>(rng() % (big ? 45 : 21));
        const int h = 1 + static_cast<int>(rng() % (big ? 35 : 14));
        Grid g(w, h, 1);
        // Between 0 and 44 percent of the cells are blocked, as 0 or 2 with equal chance, so the
        // fields range from fully open to badly cut up.
        const int density = static_cast<int>(rng() % 45);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (static_cast<int>(rng() % 100) < density) g[x][y] = (rng() % 2) ? 0 : 2;
        const int sx = rng() % w, sy = rng() % h, tx = rng() % w, ty = rng() % h;
        const auto r = pathFind(g, w, h, sx, sy, tx, ty);
        // The search never looks at the start cell's own value.
        Grid gs = g;
        gs[sx][sy] = 1;
        const int expect = bfsDistance(gs, sx, sy, tx, ty);
        // Must be an ASSERT: the code below dereferences r, and a disagreement about reachability
        // makes the rest of the check meaningless.
        ASSERT_EQ(r.has_value(), expect >= 0) << "field " << it;
        if (!r) continue;
        int x = sx, y = sy, steps = 0;
        const PathRun* prev = nullptr;
        for (const PathRun& p : *r) {
            ASSERT_GE(p.count, 1);
            ASSERT_EQ(std::abs(p.dx) + std::abs(p.dy), 1);
            if (prev) {
                // Two neighbouring runs in the same direction should have been one longer run.
                ASSERT_FALSE(prev->dx == p.dx && prev->dy == p.dy) << "runs not merged";
            }
            prev = &p;
            for (int k = 0; k < p.count; ++k) {
                x += p.dx;
                y += p.dy;
                ASSERT_TRUE(g.inside(x, y));
                // Checked after each step, so the start cell, which may be blocked, is left out
                // while the target is included.
                ASSERT_EQ(g[x][y], 1);
                ++steps;
            }
        }
        EXPECT_EQ(x, tx);
        EXPECT_EQ(y, ty);
        // The walk has been shown to be legal, so having as many steps as the breadth-first
        // distance proves it is a shortest one.
        EXPECT_EQ(steps, expect) << "field " << it;
    }
}

TEST(PathFind, GridIndexesColumnThenRow) {
    Grid g(3, 2, 0);
    g[2][1] = 7;
    EXPECT_EQ(g.at(2, 1), 7);
    // Cells are stored column after column in one block: with height 2, cell (2,1) sits at 2 * 2 +
    // 1 = 5, the last of six.
    EXPECT_EQ(g.data()[2 * 2 + 1], 7);
    // Reading outside the grid gives 0, which the search treats as blocked.
    EXPECT_EQ(g.at(5, 5), 0);
    g.set(9, 9, 1);  // outside: ignored
    g.fill(1);
    EXPECT_EQ(g.at(0, 0), 1);
}

// Heap order among equal priorities.
TEST(HeapObject, EqualPrioritiesFollowTheSiftRules) {
    pathfinder::heapObject h(8);
    // All four stay in push order: 0 1 2 3. Popping 0 moves the last entry, 3, to the root, where
    // no child is strictly smaller, so it comes out next; then 2, then 1.
    for (int id = 0; id < 4; ++id) h.push({id, 0, 0, 1.0});
    std::vector<int> order;
    while (!h.empty()) order.push_back(h.pop().posX);
    // Push lifts only past strictly greater parents, pop sinks only below
    // strictly smaller children: not first-in first-out.
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1}));
}

TEST(HeapObject, SinkingPrefersTheRightChildOnEqualChildren) {
    pathfinder::heapObject h(8);
    h.push({1, 0, 0, 1.0});
    h.push({2, 0, 0, 2.0});
    h.push({3, 0, 0, 2.0});
    // Popping 1 puts 4 at the root above 2 and 3, which tie at priority 2.0. The right child, 3,
    // rises, so it leaves before 2.
    h.push({4, 0, 0, 9.0});
    std::vector<int> order;
    while (!h.empty()) order.push_back(h.pop().posX);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));
}

TEST(HeapObject, PopsInPriorityOrder) {
    pathfinder::heapObject h(64);
    std::mt19937 rng(3);
    // Fills the heap exactly to its capacity, with ten possible priorities so that many repeat.
    for (int k = 0; k < 64; ++k) h.push({k, 0, 0, static_cast<double>(rng() % 10)});
    EXPECT_EQ(h.len(), 64);
    double last = -1;
    while (!h.empty()) {
        EXPECT_LE(last, h.root().priority);
        last = h.pop().priority;
    }
}

TEST(HeapObject, FullAndEmptyAreRefusedNotOverrun) {
    pathfinder::heapObject h(2);
    EXPECT_THROW(h.pop(), std::out_of_range);
    EXPECT_THROW(h.root(), std::out_of_range);
    h.push({0, 0, 0, 1});
    h.push({1, 0, 0, 2});
    EXPECT_THROW(h.push({2, 0, 0, 3}), std::length_error);
    // The refused push must leave the heap as it was: still two entries, smallest first.
    EXPECT_EQ(h.len(), 2);
    EXPECT_EQ(h.pop().priority, 1);
}

// A plain swap-by-swap heap written straight from the rules, to check the
// hole-moving, sentinel-padded one against.
struct PlainHeap {
    std::vector<pathfinder::node> a;
    // Appends at the end and swaps upwards while strictly smaller than the parent, so an entry
    // equal to its parent stays below it.
    void push(pathfinder::node n) {
        a.push_back(n);
        std::size_t k = a.size() - 1;
        while (k > 0 && a[k].priority < a[(k - 1) / 2].priority) {
            std::swap(a[k], a[(k - 1) / 2]);
            k = (k - 1) / 2;
        }
    }
    // Needs a non-empty heap. The last entry takes the root's place and sinks while some child is
    // strictly smaller.
    pathfinder::node pop() {
        pathfinder::node top = a[0];
        a[0] = a.back();
        a.pop_back();
        std::size_t k = 0;
        for (;;) {
            const std::size_t l = 2 * k + 1, r = l + 1;
            const bool hasL = l < a.size(), hasR = r < a.size();
            const bool smaller = (hasL && a[l].priority < a[k].priority) || (hasR && a[r].priority < a[k].priority);
            if (!smaller) break;
            // The left child is taken only when it is strictly smaller or there is no right one; a
            // tie goes right.
            const std::size_t c = (!hasR || a[l].priority < a[r].priority) ? l : r;
            std::swap(a[k], a[c]);
            k = c;
        }
        return top;
    }
};

TEST(HeapObject, MatchesThePlainRulesOnRandomSequences) {
    std::mt19937 rng(99);
    for (int round = 0; round < 200; ++round) {
        const std::size_t cap = 1 + rng() % 40;
        pathfinder::heapObject h(cap);
        EXPECT_EQ(h.capacity(), cap);
        PlainHeap ref;
        int id = 0;
        for (int op = 0; op < 300; ++op) {
            // Pushes when the reference is empty and pops when it is full, so neither heap is
            // driven into its refusals; in between about two in three operations are pushes.
            const bool doPush = ref.a.empty() || (ref.a.size() < cap && rng() % 3 != 0);
            if (doPush) {
                // Few distinct priorities, so ties are everywhere.
                const pathfinder::node n(id++, 0, 0, static_cast<double>(rng() % 4));
                h.push(n);
                ref.push(n);
            } else {
                ASSERT_EQ(h.root().posX, ref.a[0].posX);
                ASSERT_EQ(h.pop().posX, ref.pop().posX);
            }
            ASSERT_EQ(h.len(), static_cast<int>(ref.a.size()));
            // Comparing the whole layout, not just the popped entries, catches a misplaced tie at
            // the operation that caused it instead of many pops later.
            for (std::size_t k = 0; k < ref.a.size(); ++k) ASSERT_EQ(h.at(static_cast<int>(k)).posX, ref.a[k].posX);
        }
    }
}

// The search written out step by step, node by node, over the plain heap:
// the fast search must return the very same runs, ties included.
std::optional<Route> literalSearch(const Grid& g, int sx, int sy, int tx, int ty) {
    const int w = g.width(), h = g.height();
    auto at = [h](int x, int y) { return static_cast<std::size_t>(x * h + y); };
    // dirMap holds, for each reached cell, the direction back to the cell it was reached from.
    std::vector<int> closed(static_cast<std::size_t>(w * h), 0), dirMap(static_cast<std::size_t>(w * h), 0);
    // Holds the priority of each waiting cell, with 0 meaning not waiting. That works because
    // every cell but the start has at least one step of cost behind it, so its priority is above
    // 0.
    std::vector<double> open(static_cast<std::size_t>(w * h), 0.0);
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    // Only heaps[cur] is in use between steps; the other is empty and serves as scratch room when
    // a waiting node is replaced.
    PlainHeap heaps[2];
    int cur = 0;
    pathfinder::node start(sx, sy, 0, 0);
    start.updatePriority(tx, ty);
    heaps[cur].push(start);
    open[at(sx, sy)] = start.priority;
    while (!heaps[cur].a.empty()) {
        const pathfinder::node n0 = heaps[cur].pop();
        const int x = n0.posX, y = n0.posY;
        open[at(x, y)] = 0;
        closed[at(x, y)] = 1;
        if (x == tx && y == ty) {
            Route runs;
            int cx = tx, cy = ty;
            while (!(cx == sx && cy == sy)) {
                const int d = dirMap[at(cx, cy)];
                int len = 0;
                // The start has no way back of its own and its dirMap entry is still 0, a valid
                // direction, so the walk has to stop on the coordinates.
                while (!(cx == sx && cy == sy) && dirMap[at(cx, cy)] == d) {
                    ++len;
                    cx += dx[d];
                    cy += dy[d];
                }
                const int f = (d + 2) % 4;
                // The walk goes from target to start, so each run is turned round and put in
                // front. For (0,0) to (4,0) on an open row, four cells point left (d = 2), f
                // becomes 0 and the run is {1, 0, 4}.
                runs.insert(runs.begin(), PathRun{dx[f], dy[f], len});
            }
            return runs;
        }
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (!g.inside(nx, ny) || g[nx][ny] != 1 || closed[at(nx, ny)] == 1) continue;
            // The new node starts from the parent's distance; nextMove adds the step, and
            // updatePriority then replaces the inherited priority.
            pathfinder::node m(nx, ny, n0.distance, n0.priority);
            m.nextMove();
            m.updatePriority(tx, ty);
            if (open[at(nx, ny)] == 0) {
                open[at(nx, ny)] = m.priority;
                heaps[cur].push(m);
                dirMap[at(nx, ny)] = (d + 2) % 4;
            } else if (open[at(nx, ny)] > m.priority) {
                // Reached only when strictly cheaper, so on a tie the cell keeps the parent that
                // found it first.
                open[at(nx, ny)] = m.priority;
                dirMap[at(nx, ny)] = (d + 2) % 4;
                // A heap can't drop an entry from its middle, so entries move to the other heap
                // until the old node is at the root and can be discarded. It is certain to be
                // there, since a non-zero open value means the cell is waiting.
                PlainHeap& a = heaps[cur];
                PlainHeap& b = heaps[1 - cur];
                while (!(a.a[0].posX == nx && a.a[0].posY == ny)) b.push(a.pop());
                a.pop();
                // The smaller heap is poured into the larger, or into b when they are equal. This
                // reshuffles equal priorities and so can change the route, which is why the steps
                // can't be simplified here without losing the match with pathFind.
                if (a.a.size() > b.a.size()) {
                    while (!b.a.empty()) a.push(b.pop());
                } else {
                    while (!a.a.empty()) b.push(a.pop());
                    cur = 1 - cur;
                }
                // Uses heaps[cur] rather than a, because cur may just have switched to the other
                // heap.
                heaps[cur].push(m);
            }
        }
    }
    return std::nullopt;
}

TEST(PathFind, SameRoutesAsTheLiteralSearch) {
    std::mt19937 rng(2024);
    for (int it = 0; it < 4000; ++it) {
        // Battlefield sizes, and now and then a field too big for the stack buffers.
        const bool big = it % 10 == 0;
        const int w = 1 + static_cast<int>(rng() % (big ? 45 : 21)), h = 1 + static_cast<int>(rng() % (big ? 35 : 14));
        Grid g(w, h, 1);
        const int density = static_cast<int>(rng() % 50);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (static_cast<int>(rng() % 100) < density) g[x][y] = (rng() % 2) ? 0 : 2;
        const int sx = rng() % w, sy = rng() % h, tx = rng() % w, ty = rng() % h;
        // On a mismatch the message gives size, start and target, enough to pick out the failing
        // field.
        ASSERT_EQ(describe(pathFind(g, w, h, sx, sy, tx, ty)), describe(literalSearch(g, sx, sy, tx, ty)))
            << "field " << it << " " << w << "x" << h << " from " << sx << "," << sy << " to " << tx << "," << ty;
    }
}

TEST(Node, PriorityIsDistancePlusTenTimesStraightLine) {
    pathfinder::node n(0, 0, 0, 0);
    n.nextMove();
    n.nextMove();
    n.updatePriority(3, 4);
    // Each move costs 10, so the priority is 20 + 10 * 5 = 70. The straight line (5) is never
    // longer than the walk in axis steps (7), so the estimate doesn't overstate the remaining
    // cost, which is what lets the search return shortest routes.
    EXPECT_EQ(n.distance, 20);
    EXPECT_DOUBLE_EQ(n.estimate(3, 4), 5.0);
    EXPECT_DOUBLE_EQ(n.priority, 70.0);
}

}  // namespace
