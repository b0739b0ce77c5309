#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <list>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "find.h"
#include "records.h"

namespace {

const char* const missLine = "can`t find item\n";

// Collects what the search writes to standard output during one test.
class FindTest : public testing::Test {
protected:
    FindTest() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~FindTest() override { std::cout.rdbuf(previous); }
    FindTest(const FindTest&) = delete;
    FindTest& operator=(const FindTest&) = delete;

    std::string written() const { return captured.str(); }
    void forgetWritten() { captured.str(""); }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

template <typename T> std::list<T*> pointersTo(std::vector<T>& records) {
    std::list<T*> list;
    for (T& record : records) {
        list.push_back(&record);
    }
    return list;
}

template <typename T> std::ptrdiff_t positionOf(std::list<T>& list, typename std::list<T>::iterator it) {
    return std::distance(list.begin(), it);
}

TEST_F(FindTest, FindsTheElementEqualToADistinctProbe) {
    std::vector<Point> points{{50, 200}, {20, 80}, {75, 10}, {130, 80}, {180, 150}};
    auto list = pointersTo(points);
    const auto before = list;
    Point probe(130, 80);

    const auto found = find(list, &probe);

    ASSERT_NE(found, list.end());
    EXPECT_EQ(positionOf(list, found), 3);
    EXPECT_EQ(*found, &points[3]); // the element's record, not the probe
    EXPECT_EQ(list, before);
    EXPECT_EQ(written(), "");
}

TEST_F(FindTest, EarliestOfSeveralEqualElementsWins) {
    std::vector<Point> points{{1, 1}, {7, 7}, {2, 2}, {7, 7}, {3, 3}};
    auto list = pointersTo(points);
    Point probe(7, 7);

    EXPECT_EQ(positionOf(list, find(list, &probe)), 1);
}

TEST_F(FindTest, ProbeTakenFromTheListIsFoundAtItsPosition) {
    std::vector<Point> points{{1, 1}, {2, 2}, {3, 3}};
    auto list = pointersTo(points);

    EXPECT_EQ(positionOf(list, find(list, &points[2])), 2);
    EXPECT_EQ(written(), "");
}

// Logs each comparison as (left operand, right operand).
class Tracked {
public:
    using Log = std::vector<std::pair<const Tracked*, const Tracked*>>;
    Tracked(int keyValue, Log& logTo) : key(keyValue), log(&logTo) {}

    bool operator==(const Tracked& other) {
        log->emplace_back(this, &other);
        return key == other.key;
    }

private:
    int key;
    Log* log;
};

TEST_F(FindTest, ComparesEachElementOnTheLeftWithTheProbeOnTheRightInOrderUntilAMatch) {
    Tracked::Log log;
    std::vector<Tracked> records{{1, log}, {2, log}, {3, log}, {3, log}, {4, log}};
    auto list = pointersTo(records);
    Tracked probe(3, log);

    find(list, &probe);

    const Tracked::Log expected{{&records[0], &probe}, {&records[1], &probe}, {&records[2], &probe}};
    EXPECT_EQ(log, expected);
}

TEST_F(FindTest, MissIsReportedOnceByFindAndNeverByFindImpl) {
    std::vector<Point> points{{130, 81}, {131, 80}};
    const std::vector<std::list<Point*>> lists{{}, pointersTo(points)};
    Point probe(130, 80);
    for (auto list : lists) {
        SCOPED_TRACE(testing::Message() << "list of " << list.size());
        EXPECT_EQ(findImpl(list, &probe, std::integral_constant<bool, true>()), list.end());
        EXPECT_EQ(written(), "");

        EXPECT_EQ(find(list, &probe), list.end());
        EXPECT_EQ(written(), missLine);
        forgetWritten();
    }
}

TEST_F(FindTest, WordRecordsMatchOnWordAndNumberTogether) {
    std::vector<data> records;
    records.emplace_back("b", 3);
    records.emplace_back("B", 2);
    records.emplace_back("b", 2);
    auto list = pointersTo(records);

    data probe("b", 2);
    EXPECT_EQ(positionOf(list, find(list, &probe)), 2);
    EXPECT_EQ(written(), "");

    data otherNumber("b", 4);
    EXPECT_EQ(find(list, &otherNumber), list.end());
    EXPECT_EQ(written(), missLine);
}

TEST_F(FindTest, ValueListsAreSearchedByValue) {
    std::list<int> numbers{3, 1, 4, 1, 5};
    EXPECT_EQ(positionOf(numbers, find(numbers, 1)), 1);

    std::list<std::string> words{"a", "b", "c"};
    EXPECT_EQ(positionOf(words, find(words, std::string("c"))), 2);
    EXPECT_EQ(written(), "");

    EXPECT_EQ(find(numbers, 9), numbers.end());
    EXPECT_EQ(find(words, std::string("B")), words.end());
    EXPECT_EQ(written(), std::string(missLine) + missLine);
}

} // namespace
