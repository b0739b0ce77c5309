// A search must not allocate. This binary replaces the global allocation
// functions to count calls, so it stays apart from the other tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <new>
#include <vector>

#include "find.h"
#include "records.h"

namespace {
// Only ever goes up, so a test measures by the difference between two readings.
std::size_t allocations = 0;
} // namespace

// malloc may return null for size 0, which would look like exhaustion, so one byte is asked for
// instead. The default array form calls this one and is counted too.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }

namespace {

TEST(FindAllocation, HitsAndMissesAllocateNothing) {
    std::vector<Point> points{{1, 1}, {2, 2}, {3, 3}};
    std::list<Point*> list;
    for (Point& point : points) {
        list.push_back(&point);
    }
    std::vector<data> records;
    // Long words, so that copying a record during the search would have to allocate and be
    // counted.
    records.emplace_back("a longer word than fits inline", 1);
    records.emplace_back("another longer word than fits", 2);
    std::list<data*> words{&records.front(), &records.back()};

    Point present(3, 3);
    Point absent(4, 4);
    data word("another longer word than fits", 2);

    const std::size_t before = allocations;
    const auto pointHit = find(list, &present);
    const auto pointMiss = find(list, &absent);
    const auto wordHit = find(words, &word);
    // Read before the first EXPECT, so that whatever the test framework allocates stays out of the
    // count.
    const std::size_t during = allocations - before;

    EXPECT_EQ(during, 0U);
    EXPECT_NE(pointHit, list.end());
    EXPECT_EQ(pointMiss, list.end());
    EXPECT_NE(wordHit, words.end());
}

} // namespace
