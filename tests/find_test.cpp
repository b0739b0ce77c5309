/*
 * Checks find and findImpl over lists of raw pointers, smart pointers and plain values: which
 * position comes back, which comparisons are made, and what reaches standard output. The fixture
 * puts an in-memory buffer behind std::cout for the length of a test, so a miss can be checked by
 * its exact text and its flushes. The typed tests run the same two scenarios for five element
 * types, where a Holder builds the elements and the probe, and each Tracked comparison is appended
 * to a log the fixture owns. The other tests pin down single rules, such as conversions of the
 * probe, other allocators, and equality that refuses even the same object.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <iostream>
#include <iterator>
#include <list>
#include <memory>
#include <memory_resource>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "find.h"
#include "records.h"

namespace {

// Compared with the whole captured text, line feed included, so a second line or a stray character
// fails a test as surely as a missing one. Two misses in one test must give this text twice.
const char* const missLine = "can`t find item\n";

// Keeps what is written to it and counts the flushes.
class SyncCounter : public std::stringbuf {
public:
    int syncs = 0;

protected:
    // Flushing std::cout ends up here through the buffer's pubsync, so std::endl counts once while
    // a plain '\n' would not count. The base class has nothing to write out and reports success,
    // which keeps the stream in a good state.
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

// Collects what the search writes to standard output during one test.
class FindTest : public testing::Test {
public:
    FindTest(const FindTest&) = delete;
    FindTest& operator=(const FindTest&) = delete;

protected:
    // The stream's old buffer is returned by the same call that installs the new one, and is kept
    // for the destructor.
    FindTest() : previous(std::cout.rdbuf(&captured)) {}
    // Runs before captured is destroyed. Without it std::cout would keep a pointer to a dead
    // buffer, and the next write to it would be undefined behaviour.
    ~FindTest() override { std::cout.rdbuf(previous); }

    [[nodiscard]] std::string written() const { return captured.str(); }
    [[nodiscard]] int flushes() const { return captured.syncs; }
    // Empties the text only. The flush count goes on from where it was, so flushes() covers the
    // whole test.
    void forgetWritten() { captured.str(""); }

private:
    // Must stay declared before previous: members are initialised in declaration order, and the
    // initialiser of previous hands this buffer to std::cout.
    SyncCounter captured;
    std::streambuf* previous;
};

// The list borrows addresses inside the vector, so the vector must be filled first and outlive the
// list; a later push_back could reallocate it and leave the pointers dangling. The non-const
// reference also refuses a temporary vector.
template <typename T> std::list<T*> pointersTo(std::vector<T>& records) {
    std::list<T*> list;
    for (T& record : records) {
        list.push_back(&record);
    }
    return list;
}

// Counts from 0, and gives the list's size for end(), so a miss in a list of three shows up as 3
// and not as a valid index. Both template arguments are deduced from the list alone, and A lets
// lists with another allocator through.
template <typename T, typename A>
std::ptrdiff_t positionOf(std::list<T, A>& list, typename std::list<T, A>::iterator it) {
    return std::distance(list.begin(), it);
}

TEST_F(FindTest, FindsTheElementEqualToADistinctProbe) {
    std::vector<Point> points{{50, 200}, {20, 80}, {75, 10}, {130, 80}, {180, 150}};
    auto list = pointersTo(points);
    // A copy of the pointers, so that a search which reordered, removed or replaced elements would
    // be noticed.
    const auto before = list;
    Point probe(130, 80);

    const auto found = find(list, &probe);

    // ASSERT and not EXPECT, because the dereference below is undefined for end().
    ASSERT_NE(found, list.end());
    EXPECT_EQ(positionOf(list, found), 3);
    EXPECT_EQ(*found, &points[3]); // the element's record, not the probe
    EXPECT_EQ(list, before);
    EXPECT_EQ(written(), "");
}

// The key (7, 7) stands at positions 1 and 3. A search that ran backwards or kept the last match
// would give 3.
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

// The two lists are the empty one and one whose points each differ from the probe in a single
// coordinate, so an equality that looked at only x or only y would find a false match.
TEST_F(FindTest, MissIsReportedOnceByFindAndNeverByFindImpl) {
    std::vector<Point> points{{130, 81}, {131, 80}};
    const std::vector<std::list<Point*>> lists{{}, pointersTo(points)};
    Point probe(130, 80);
    for (auto list : lists) {
        SCOPED_TRACE(testing::Message() << "list of " << list.size());
        // The tag is passed by hand to reach the pointee search directly, below the layer that
        // reports. Its result is end() all the same, with nothing written.
        EXPECT_EQ(findImpl(list, &probe, std::integral_constant<bool, true>()), list.end());
        EXPECT_EQ(written(), "");

        EXPECT_EQ(find(list, &probe), list.end());
        EXPECT_EQ(written(), missLine);
        // Without this the second round would start with the first round's line still captured,
        // and its check for empty output would fail.
        forgetWritten();
    }
}

// The first two records each miss by one field: ("b", 3) by its number, ("B", 2) by the case of
// its word. Only position 2 agrees in both.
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

// In 3, 1, 4, 1, 5 the value 1 is first met at position 1. The later search for "B" must miss
// although "b" is present.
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

TEST_F(FindTest, MissLineIsFlushedAndAHitAtTheFirstElementWritesNothing) {
    std::vector<Point> points{{1, 1}, {2, 2}};
    auto list = pointersTo(points);
    Point first(1, 1);
    Point absent(3, 3);

    const auto hit = find(list, &first);
    // Text and flush count are saved before the second search, since both searches write to the
    // same buffer and the checks come after both.
    const std::string afterHit = written();
    const int flushesAfterHit = flushes();
    const auto miss = find(list, &absent);

    EXPECT_EQ(hit, list.begin());
    EXPECT_EQ(afterHit, "");
    EXPECT_EQ(flushesAfterHit, 0);
    EXPECT_EQ(miss, list.end());
    EXPECT_EQ(written(), missLine);
    EXPECT_EQ(flushes(), 1);
}

// A record that logs each comparison as (left id, right id); the key alone
// decides equality, so records with other ids can be equal.
class Tracked {
public:
    using Log = std::vector<std::pair<int, int>>;
    // The log is borrowed, not owned: it must outlive the record and every copy of it, as copies
    // append to the same log. Copying itself logs nothing.
    Tracked(int keyValue, int idValue, Log& logTo) : key(keyValue), id(idValue), log(&logTo) {}

    // Not const, so the search compiles only if it calls this on a record it may modify; the probe
    // is taken as const.
    bool operator==(const Tracked& other) {
        log->emplace_back(id, other.id);
        return key == other.key;
    }

private:
    int key;
    int id;
    Log* log;
};

// Every way a list element can hold a record: by address, by smart pointer and
// by value. Each makes a fresh, distinct object from the record it is given.
template <typename Element> struct Holder;
// The raw pointers own nothing. The records live in storage, so they last as long as the Holder,
// and growing a std::list does not move its elements.
template <> struct Holder<Tracked*> {
    std::list<Tracked> storage; // keeps the addresses stable
    Tracked* hold(const Tracked& record) { return &storage.emplace_back(record); }
};
template <> struct Holder<std::shared_ptr<Tracked>> {
    static std::shared_ptr<Tracked> hold(const Tracked& record) { return std::make_shared<Tracked>(record); }
};
template <> struct Holder<std::unique_ptr<Tracked>> {
    static std::unique_ptr<Tracked> hold(const Tracked& record) { return std::make_unique<Tracked>(record); }
};
// A deleter of the caller's own: such a unique_ptr is searched by pointee too.
struct OwnDeleter {
    void operator()(Tracked* record) const { std::default_delete<Tracked>()(record); }
};
// std::make_unique yields only the default deleter, so the record is created with new and handed
// over at once.
template <> struct Holder<std::unique_ptr<Tracked, OwnDeleter>> {
    static std::unique_ptr<Tracked, OwnDeleter> hold(const Tracked& record) {
        return std::unique_ptr<Tracked, OwnDeleter>(new Tracked(record));
    }
};
template <> struct Holder<Tracked> {
    static Tracked hold(const Tracked& record) { return record; }
};

// Elements with ids 1, 2, ... holding the given keys; the probe has id 0.
template <typename Element> class FindThroughHolder : public FindTest {
protected:
    // Ids follow the position, so keys {1, 2, 3, 3, 4} get ids 1 to 5 and the two equal keys stay
    // distinguishable in the log. Each held element is a temporary that is moved in, which the
    // unique_ptr types need.
    std::list<Element> listOf(std::initializer_list<int> keys) {
        std::list<Element> list;
        int id = 0;
        for (const int key : keys) {
            list.push_back(holder.hold(Tracked(key, ++id, log)));
        }
        return list;
    }
    Element probe(int key) { return holder.hold(Tracked(key, 0, log)); }

    Tracked::Log log;
    Holder<Element> holder;
};

using Elements = testing::Types<Tracked*, std::shared_ptr<Tracked>, std::unique_ptr<Tracked>,
                                std::unique_ptr<Tracked, OwnDeleter>, Tracked>;
TYPED_TEST_SUITE(FindThroughHolder, Elements, ); // the empty name generator keeps clang -Wpedantic quiet

// The probe has key 3, which ids 3 and 4 share. The log must end at (3, 0): an entry for id 4 or 5
// would mean the search went on after its match, and (0, 1) that the operands were swapped.
TYPED_TEST(FindThroughHolder, ComparesEachElementOnTheLeftWithTheProbeInOrderUntilTheEarliestMatch) {
    auto list = this->listOf({1, 2, 3, 3, 4});

    const auto found = find(list, this->probe(3));

    EXPECT_EQ(positionOf(list, found), 2);
    const Tracked::Log expected{{1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(this->log, expected);
    EXPECT_EQ(this->written(), "");
}

TYPED_TEST(FindThroughHolder, MissComparesEveryElementAndWritesTheLineOnce) {
    auto list = this->listOf({1, 2});

    // The probe is passed as a temporary, since a unique_ptr cannot be copied into the call.
    EXPECT_EQ(find(list, this->probe(9)), list.end());

    const Tracked::Log expected{{1, 0}, {2, 0}};
    EXPECT_EQ(this->log, expected);
    EXPECT_EQ(this->written(), missLine);
}

// The probes are separate allocations, so comparing the smart pointers themselves would miss. Each
// hit therefore comes from comparing the points.
TEST_F(FindTest, SmartPointersToDistinctEqualPointsMatch) {
    std::list<std::shared_ptr<Point>> shared{std::make_shared<Point>(1, 1), std::make_shared<Point>(130, 80)};
    EXPECT_EQ(positionOf(shared, find(shared, std::make_shared<Point>(130, 80))), 1);

    std::list<std::unique_ptr<Point>> owned;
    owned.push_back(std::make_unique<Point>(130, 80));
    EXPECT_EQ(find(owned, std::make_unique<Point>(130, 80)), owned.begin());
    EXPECT_EQ(written(), "");
}

// A caller's namespace with a findImpl of the same shape as the library's. If
// find's own call were open to argument-dependent lookup, it would be
// ambiguous, or this one would answer.
namespace user {
struct Rec {
    int key;
    bool operator==(const Rec& other) const { return key == other.key; }
};
// Gives end() whatever the list holds, so if it did answer, the test below would see position 3
// instead of 1.
template <typename T>
typename std::list<T>::iterator findImpl(std::list<T>& list, T /*value*/, std::integral_constant<bool, true> /*tag*/) {
    return list.end();
}
} // namespace user

TEST_F(FindTest, AFindImplInTheElementsNamespaceIsNotCalled) {
    std::vector<user::Rec> records{{1}, {2}, {3}};
    auto list = pointersTo(records);
    user::Rec probe{2};

    EXPECT_EQ(positionOf(list, find(list, &probe)), 1);
    EXPECT_EQ(written(), "");
}

// An == whose result converts to bool only where a condition tests it.
class Verdict {
public:
    explicit Verdict(bool equalValue) : equal(equalValue) {}
    explicit operator bool() const { return equal; }

private:
    bool equal;
};
struct ExplicitVerdict {
    int key;
    // Returning this result from a function declared to return bool would not compile, while
    // testing it in an if does.
    Verdict operator==(const ExplicitVerdict& other) const { return Verdict(key == other.key); }
};

TEST_F(FindTest, NeighboursOfRefusedElementTypesAreSearchedByPointee) {
    // int is no character type, a const int has a const ==, and so has Rec;
    // an explicit operator bool is enough for a condition.
    int one = 1;
    int two = 2;
    // Equal to two but at another address, so a search by address would miss it.
    int otherTwo = 2;
    std::list<int*> numbers{&one, &two};
    EXPECT_EQ(positionOf(numbers, find(numbers, &otherTwo)), 1);

    std::list<std::shared_ptr<const int>> shared{std::make_shared<const int>(1), std::make_shared<const int>(2)};
    EXPECT_EQ(positionOf(shared, find(shared, std::make_shared<const int>(2))), 1);

    const std::vector<user::Rec> records{{1}, {2}};
    std::list<const user::Rec*> constant{&records.front(), &records.back()};
    const user::Rec probe{2};
    EXPECT_EQ(positionOf(constant, find(constant, &probe)), 1);

    std::vector<ExplicitVerdict> verdicts{{1}, {2}};
    auto verdictPointers = pointersTo(verdicts);
    ExplicitVerdict verdictProbe{2};
    EXPECT_EQ(positionOf(verdictPointers, find(verdictPointers, &verdictProbe)), 1);
    // The same record held by value, so the search by value must also do no more than test the
    // result in a condition.
    std::list<ExplicitVerdict> verdictValues{{1}, {2}};
    EXPECT_EQ(positionOf(verdictValues, find(verdictValues, verdictProbe)), 1);
    EXPECT_EQ(written(), "");
}

// Neither probe has the element's type: "b" is a character array and mutableProbe points to a
// non-const Rec. Both calls work only if the element type is taken from the list and the probe is
// then converted to it.
TEST_F(FindTest, TheProbeConvertsToTheElementTypeAndAnyAllocatorWorks) {
    std::list<std::string> words{"a", "b"};
    EXPECT_EQ(positionOf(words, find(words, "b")), 1);

    std::vector<user::Rec> records{{1}, {2}};
    std::list<const user::Rec*> constant{&records.front(), &records.back()};
    user::Rec* mutableProbe = &records[1];
    EXPECT_EQ(positionOf(constant, find(constant, mutableProbe)), 1);

    // Declared before the list that draws its nodes from it, so it is destroyed after the list.
    std::pmr::monotonic_buffer_resource arena;
    std::vector<Point> points{{1, 1}, {130, 80}};
    std::pmr::list<Point*> inArena(&arena);
    for (Point& point : points) {
        inArena.push_back(&point);
    }
    Point probe(130, 80);
    EXPECT_EQ(positionOf(inArena, find(inArena, &probe)), 1);
    EXPECT_EQ(findImpl(inArena, &probe, std::integral_constant<bool, true>()), std::next(inArena.begin()));
    EXPECT_EQ(written(), "");
}

// Equal to nothing, itself included.
struct NeverEqual {
    bool operator==(const NeverEqual& /*other*/) const { return false; }
};

// The list holds the very address that is searched for, so a shortcut on equal addresses would
// report a hit. The record's own == has to decide, and it says no, for the raw and the shared
// pointer alike.
TEST_F(FindTest, TheProbesOwnAddressInTheListIsNoMatch) {
    NeverEqual record;
    std::list<NeverEqual*> raw{&record};
    EXPECT_EQ(find(raw, &record), raw.end());

    const auto shared = std::make_shared<NeverEqual>();
    std::list<std::shared_ptr<NeverEqual>> sharedList{shared};
    EXPECT_EQ(find(sharedList, shared), sharedList.end());
    EXPECT_EQ(written(), std::string(missLine) + missLine);
}

void first() {}
void second() {}

// Functions have no == of their own to call, so the pointer value is what must match here, unlike
// for pointers to objects.
TEST_F(FindTest, FunctionPointersCompareByIdentity) {
    std::list<void (*)()> functions{&first, &second};
    EXPECT_EQ(positionOf(functions, find(functions, &second)), 1);
}

} // namespace
