// What a pointee search costs: the project's find against what a user would
// write instead (std::find_if with a lambda comparing pointees) and against the
// bare walk of the list's nodes, the floor any search over the list pays.
//
// Every search scans the whole list: the probe equals only the last element,
// so each search hits at the end and writes nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <pointee_search/find.h>

#include "records.h"

namespace {

enum class Layout {
    inOrder,   // points allocated in list order, so neighbours sit close in memory
    scattered, // list order shuffled against allocation order
};

class PointList {
public:
    PointList(std::size_t size, Layout layout) : probe(0, 0) {
        owners.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            owners.push_back(std::make_unique<Point>(static_cast<int>(i), 1));
        }
        std::vector<Point*> order;
        order.reserve(size);
        for (const auto& owner : owners) {
            order.push_back(owner.get());
        }
        if (layout == Layout::scattered) {
            std::shuffle(order.begin(), order.end(), std::mt19937(20261222U));
        }
        list.assign(order.begin(), order.end());
        probe = *list.back();
    }

    std::list<Point*> list;
    Point probe; // equal to the last element only, and not in the list

private:
    std::vector<std::unique_ptr<Point>> owners;
};

// One list per size and layout, built on first use and kept, so that the three
// ways of walking it meet the very same nodes and points in memory.
PointList& listFor(const benchmark::State& state, Layout layout) {
    static std::map<std::pair<std::int64_t, Layout>, std::unique_ptr<PointList>> lists;
    auto& list = lists[{state.range(0), layout}];
    if (!list) {
        list = std::make_unique<PointList>(static_cast<std::size_t>(state.range(0)), layout);
    }
    return *list;
}

void countItems(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void searchWithFind(benchmark::State& state, Layout layout) {
    PointList& points = listFor(state, layout);
    for (auto _ : state) {
        auto found = find(points.list, &points.probe);
        benchmark::DoNotOptimize(found);
    }
    countItems(state);
}

void searchWithFindIf(benchmark::State& state, Layout layout) {
    PointList& points = listFor(state, layout);
    Point* const probe = &points.probe;
    for (auto _ : state) {
        // The probe as const, as find passes it (see records_test.cpp).
        auto found = std::find_if(points.list.begin(), points.list.end(),
                                  [probe](Point* element) { return *element == std::as_const(*probe); });
        benchmark::DoNotOptimize(found);
    }
    countItems(state);
}

void walkNodes(benchmark::State& state, Layout layout) {
    PointList& points = listFor(state, layout);
    for (auto _ : state) {
        for (Point* element : points.list) {
            benchmark::DoNotOptimize(element);
        }
    }
    countItems(state);
}

void BM_find(benchmark::State& state) { searchWithFind(state, Layout::inOrder); }
void BM_std_find_if(benchmark::State& state) { searchWithFindIf(state, Layout::inOrder); }
void BM_traversal(benchmark::State& state) { walkNodes(state, Layout::inOrder); }
void BM_find_scattered(benchmark::State& state) { searchWithFind(state, Layout::scattered); }
void BM_std_find_if_scattered(benchmark::State& state) { searchWithFindIf(state, Layout::scattered); }
void BM_traversal_scattered(benchmark::State& state) { walkNodes(state, Layout::scattered); }

void listSizes(benchmark::internal::Benchmark* benchmark) {
    for (const int shift : {10, 12, 14, 17, 20}) {
        benchmark->Arg(std::int64_t{1} << shift);
    }
}

} // namespace

BENCHMARK(BM_find)->Apply(listSizes);
BENCHMARK(BM_std_find_if)->Apply(listSizes);
BENCHMARK(BM_traversal)->Apply(listSizes);
BENCHMARK(BM_find_scattered)->Apply(listSizes);
BENCHMARK(BM_std_find_if_scattered)->Apply(listSizes);
BENCHMARK(BM_traversal_scattered)->Apply(listSizes);

BENCHMARK_MAIN();
