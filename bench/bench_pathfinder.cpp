// Route finder on the largest battlefield (21 x 14), against a plain
// breadth-first search over the same grids as the baseline.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/pathfinder.h"

using pathfinder::Grid;
using pathfinder::PathRun;
using pathfinder::Route;

namespace {

// Times two searches through one pair of templates, so that the finder is the only thing that
// differs within a pair of benchmarks. Each benchmark builds a grid, picks a trip and hands both,
// with a finder adapter, to runOne for a single route or runBurst for 200 routes. Grids and trip
// lists are made before the timed loop, so only the searches are measured. A cell holding 1 is
// open and 0 is a wall.
constexpr int W = 21;
constexpr int H = 14;

Grid openGrid() { return Grid(W, H, 1); }

// Walls down every odd column, the gap alternating bottom and top, so the
// only way through snakes across the whole field.
Grid serpentine() {
    Grid g(W, H, 1);
    int wall = 0;
    for (int x = 1; x < W - 1; x += 2, ++wall) {
        // Wall 0 at x = 1 opens at y = 13, wall 1 at x = 3 at y = 0. The tenth and last, at x =
        // 19, opens at y = 0, so the last column is entered at the top.
        const int gap = (wall % 2 == 0) ? H - 1 : 0;
        for (int y = 0; y < H; ++y)
            if (y != gap) g[x][y] = 0;
    }
    return g;
}

// Breadth-first search with the same result form: runs start-first.
std::optional<Route> bfs(const Grid& g, int sx, int sy, int tx, int ty) {
    if (sx == tx && sy == ty) return Route{};
    constexpr int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    const int w = g.width(), h = g.height();
    // Cells are indexed x * h + y, so w * h must stay within 512; this field needs 21 * 14 = 294.
    std::array<std::uint8_t, 512> seen{};
    // Left uninitialised: an entry is read only for cells the search has reached, which were
    // written first.
    std::array<std::uint8_t, 512> from;  // direction index of the step that reached the cell
    std::array<std::int16_t, 512> qx, qy;
    int head = 0, tail = 0;
    const int* cells = g.data();
    seen[sx * h + sy] = 1;
    qx[tail] = static_cast<std::int16_t>(sx);
    qy[tail++] = static_cast<std::int16_t>(sy);
    while (head < tail) {
        const int x = qx[head], y = qy[head];
        ++head;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const int n = nx * h + ny;
            if (seen[n] || cells[n] != 1) continue;
            // Marked when queued, not when taken out, so a cell enters the queue at most once and
            // the queue arrays cannot outgrow the grid.
            seen[n] = 1;
            from[n] = static_cast<std::uint8_t>(d);
            // Every step costs the same, so the first time the target is reached is by a shortest
            // route and the search can stop.
            if (nx == tx && ny == ty) {
                Route runs;
                int cx = tx, cy = ty, dir = -1, len = 0;
                while (cx != sx || cy != sy) {
                    const int fd = from[cx * h + cy];
                    // The len test also keeps the initial dir of -1 from being used as an index.
                    if (fd != dir && len > 0) {
                        runs.push_back({dx[dir], dy[dir], len});
                        len = 0;
                    }
                    dir = fd;
                    ++len;
                    cx -= dx[fd];
                    cy -= dy[fd];
                }
                // The run touching the start is still pending here; len is at least 1 because
                // equal endpoints returned early.
                runs.push_back({dx[dir], dy[dir], len});
                // Runs were collected from target to start, hence the reversal; their directions
                // already point forward.
                return Route(runs.rbegin(), runs.rend());
            }
            qx[tail] = static_cast<std::int16_t>(nx);
            qy[tail++] = static_cast<std::int16_t>(ny);
        }
    }
    return std::nullopt;
}

struct Trip {
    int sx, sy, tx, ty;
};

// Entry on the left edge, exit on the right edge, as most levels have them.
constexpr Trip kAcross{0, 6, W - 1, 7};
// 33 steps on the open grid, but 163 through the serpentine: 20 across plus 13 in each of 11
// columns.
constexpr Trip kCorner{0, 0, W - 1, H - 1};

// 200 creatures strung out over the field, all heading for the exit.
std::vector<Trip> burstStarts(const Grid& g, Trip exit) {
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            if (g[x][y] == 1) open.emplace_back(x, y);
    std::vector<Trip> trips;
    for (int k = 0; k < 200; ++k) {
        // The stride of 37 shares no factor with either open-cell count. The open grid's 294 cells
        // give 200 different starts; the serpentine's 164 are all used, then 36 repeat.
        const auto [x, y] = open[(static_cast<std::size_t>(k) * 37) % open.size()];
        trips.push_back({x, y, exit.tx, exit.ty});
    }
    return trips;
}

template <class Finder>
void runOne(benchmark::State& state, const Grid& g, Trip t, Finder find) {
    for (auto _ : state) {
        auto r = find(g, t);
        benchmark::DoNotOptimize(r);
    }
}

template <class Finder>
void runBurst(benchmark::State& state, const Grid& g, Trip exit, Finder find) {
    const std::vector<Trip> trips = burstStarts(g, exit);
    for (auto _ : state) {
        for (const Trip& t : trips) {
            auto r = find(g, t);
            benchmark::DoNotOptimize(r);
        }
    }
    // One iteration is the whole burst, so the item rate counts single routes.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(trips.size()));
}

auto astar = [](const Grid& g, Trip t) { return pathfinder::pathFind(g, W, H, t.sx, t.sy, t.tx, t.ty); };
auto breadth = [](const Grid& g, Trip t) { return bfs(g, t.sx, t.sy, t.tx, t.ty); };

// The temporary grid lives until runOne returns, so the reference stays valid throughout the loop.
void BM_AStar_Open_Across(benchmark::State& s) { runOne(s, openGrid(), kAcross, astar); }
void BM_BFS_Open_Across(benchmark::State& s) { runOne(s, openGrid(), kAcross, breadth); }
void BM_AStar_Open_Corner(benchmark::State& s) { runOne(s, openGrid(), kCorner, astar); }
void BM_BFS_Open_Corner(benchmark::State& s) { runOne(s, openGrid(), kCorner, breadth); }
void BM_AStar_Serpentine(benchmark::State& s) { runOne(s, serpentine(), kCorner, astar); }
void BM_BFS_Serpentine(benchmark::State& s) { runOne(s, serpentine(), kCorner, breadth); }
void BM_AStar_Burst200_Open(benchmark::State& s) { runBurst(s, openGrid(), kAcross, astar); }
void BM_BFS_Burst200_Open(benchmark::State& s) { runBurst(s, openGrid(), kAcross, breadth); }
void BM_AStar_Burst200_Serpentine(benchmark::State& s) { runBurst(s, serpentine(), kCorner, astar); }
void BM_BFS_Burst200_Serpentine(benchmark::State& s) { runBurst(s, serpentine(), kCorner, breadth); }

}  // namespace

BENCHMARK(BM_AStar_Open_Across);
BENCHMARK(BM_BFS_Open_Across);
BENCHMARK(BM_AStar_Open_Corner);
BENCHMARK(BM_BFS_Open_Corner);
BENCHMARK(BM_AStar_Serpentine);
BENCHMARK(BM_BFS_Serpentine);
BENCHMARK(BM_AStar_Burst200_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BFS_Burst200_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_Burst200_Serpentine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BFS_Burst200_Serpentine)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
