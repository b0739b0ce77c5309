// A search must not allocate. This binary counts calls of the global operator
// new (instrumented_new.cpp), so it stays apart from the other tests.

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pointee_search/find.h>

#include "instrumented_new.h"
#include "records.h"

namespace {

TEST(FindAllocation, HitsAndMissesAllocateNothing) {
    std::vector<Point> points{{1, 1}, {2, 2}, {3, 3}};
    std::list<Point*> list;
    for (Point& point : points) {
        list.push_back(&point);
    }
    std::vector<data> records;
    records.emplace_back("a longer word than fits inline", 1);
    records.emplace_back("another longer word than fits", 2);
    std::list<data*> words{&records.front(), &records.back()};

    Point present(3, 3);
    Point absent(4, 4);
    data word("another longer word than fits", 2);

    const std::size_t before = allocationCount();
    const auto pointHit = find(list, &present);
    const auto pointMiss = find(list, &absent);
    const auto wordHit = find(words, &word);
    const std::size_t during = allocationCount() - before;

    EXPECT_EQ(during, 0U);
    const std::size_t beforeCopy = allocationCount();
    // At least a node each, in every standard library: shows that the count works.
    const std::list<Point*> copy = list;
    EXPECT_GE(allocationCount() - beforeCopy, copy.size());
    EXPECT_TRUE(pointHit != list.end()) << "the present point must be found";
    EXPECT_TRUE(pointMiss == list.end()) << "the absent point must end at the end";
    EXPECT_TRUE(wordHit != words.end()) << "the word record must be found";
}

// Long words, beyond any short-string buffer: a copy of an element, or of the
// probe, would allocate. Moving the probe in allocates nothing.
TEST(FindAllocation, ValueListsOfLongWordsAllocateNothing) {
    std::list<std::string> words{"a longer word than fits inline", "another longer word than fits"};
    std::string present("another longer word than fits");
    std::string absent("a word that is in none of the elements");

    const std::size_t before = allocationCount();
    const auto hit = find(words, std::move(present));
    const auto miss = find(words, std::move(absent));
    const std::size_t during = allocationCount() - before;

    EXPECT_EQ(during, 0U);
    EXPECT_TRUE(hit == std::next(words.begin())) << "the second word must be found";
    EXPECT_TRUE(miss == words.end()) << "the absent word must end at the end";
}

// A pointer to the probe's object searches a list of std::unique_ptr, as it
// is or const, where a std::unique_ptr probe would allocate its object.
TEST(FindAllocation, APointerProbeForOwningElementsAllocatesNothing) {
    std::list<std::unique_ptr<Point>> owned;
    owned.push_back(std::make_unique<Point>(1, 1));
    owned.push_back(std::make_unique<Point>(2, 2));
    Point present(2, 2);
    Point absent(3, 3);

    const std::size_t before = allocationCount();
    const auto hit = find(owned, &present);
    const auto constantMiss = find(std::as_const(owned), &std::as_const(absent));
    const std::size_t during = allocationCount() - before;

    EXPECT_EQ(during, 0U);
    EXPECT_TRUE(hit == std::next(owned.begin())) << "the second point must be found";
    EXPECT_TRUE(constantMiss == owned.cend()) << "the absent point must end at the end";
}

} // namespace
