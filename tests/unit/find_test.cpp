#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <iostream>
#include <iterator>
#include <list>
#include <memory>
#include <memory_resource>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <pointee_search/find.h>
#include "records.h"

// What the elements of a typed test hold. CTest shows a typed test's type as
// its name ("...<Shared>"): outside the unnamed namespace, these names stay
// short.
struct RawPointer {};
struct Shared {};
struct Unique {};
struct OwnDeleter {};
struct Value {};

namespace {

const char* const missLine = "can`t find item\n";

// Keeps what is written to it and counts the flushes.
class SyncCounter : public std::stringbuf {
public:
    int syncs = 0;

protected:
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
    FindTest() : previous(std::cout.rdbuf(&captured)) {}
    ~FindTest() override { std::cout.rdbuf(previous); }

    [[nodiscard]] std::string written() const { return captured.str(); }
    [[nodiscard]] int flushes() const { return captured.syncs; }
    void forgetWritten() { captured.str(""); }

private:
    SyncCounter captured;
    std::streambuf* previous;
};

template <typename T> std::list<T*> pointersTo(std::vector<T>& records) {
    std::list<T*> list;
    for (T& record : records) {
        list.push_back(&record);
    }
    return list;
}

// Where a search ended, so that a failure says "element 3" or "end" and not
// an iterator's bytes or a count.
struct Place {
    static constexpr std::ptrdiff_t endIndex = -1;
    static constexpr std::ptrdiff_t elsewhereIndex = -2; // an iterator of no element of the list

    std::ptrdiff_t index;
    bool operator==(const Place& other) const { return index == other.index; }
};
const Place atEnd{Place::endIndex};
Place element(std::ptrdiff_t index) { return Place{index}; }

std::ostream& operator<<(std::ostream& out, const Place& place) {
    if (place.index == Place::endIndex) {
        return out << "end";
    }
    if (place.index == Place::elsewhereIndex) {
        return out << "not in the list";
    }
    return out << "element " << place.index;
}

template <typename T, typename A> Place placeOf(std::list<T, A>& list, typename std::list<T, A>::iterator it) {
    std::ptrdiff_t index = 0;
    for (auto at = list.begin(); at != list.end(); ++at, ++index) {
        if (at == it) {
            return element(index);
        }
    }
    return Place{it == list.end() ? Place::endIndex : Place::elsewhereIndex};
}

struct PointSearch {
    const char* what;
    std::vector<Point> points;
    Point probe;
    Place expected;
    const char* findWrites;
};

// Searches a row's points through findImpl and then through find: both must
// end at the row's place, only find writes, and neither changes the list.
class PointSearchTest : public FindTest {
protected:
    void expectSearch(PointSearch c) {
        auto list = pointersTo(c.points);
        const auto before = list;

        EXPECT_EQ(placeOf(list, findImpl(list, &c.probe, std::integral_constant<bool, true>())), c.expected) << c.what;
        EXPECT_EQ(written(), "") << c.what;
        EXPECT_EQ(placeOf(list, find(list, &c.probe)), c.expected) << c.what;
        EXPECT_EQ(written(), c.findWrites) << c.what;
        EXPECT_EQ(list, before) << c.what;
        forgetWritten();
    }
};

TEST_F(PointSearchTest, AnswersTheFirstEqualPointOrTheEndAndOnlyFindWritesAMiss) {
    const std::vector<PointSearch> cases{
        {"a probe outside the list, equal to the fourth of five",
         {{50, 200}, {20, 80}, {75, 10}, {130, 80}, {180, 150}},
         {130, 80},
         element(3),
         ""},
        {"the second and the fourth equal to the probe",
         {{1, 1}, {7, 7}, {2, 2}, {7, 7}, {3, 3}},
         {7, 7},
         element(1),
         ""},
        {"each element differs in x or in y", {{130, 81}, {131, 80}}, {130, 80}, atEnd, missLine},
        {"an empty list", {}, {130, 80}, atEnd, missLine},
    };
    for (const PointSearch& c : cases) {
        expectSearch(c);
    }
}

TEST_F(FindTest, AWordRecordMatchesOnlyWhenWordAndNumberBothAgree) {
    std::vector<data> records;
    records.emplace_back("b", 3);
    records.emplace_back("B", 2);
    records.emplace_back("b", 2);
    auto list = pointersTo(records);

    data probe("b", 2);
    EXPECT_EQ(placeOf(list, find(list, &probe)), element(2));
    EXPECT_EQ(written(), "");

    data otherNumber("b", 4);
    EXPECT_EQ(placeOf(list, find(list, &otherNumber)), atEnd);
    EXPECT_EQ(written(), missLine);
}

TEST_F(FindTest, IntAndStringListsAreSearchedByValue) {
    std::list<int> numbers{3, 1, 4, 1, 5};
    EXPECT_EQ(placeOf(numbers, find(numbers, 1)), element(1));

    std::list<std::string> words{"a", "b", "c"};
    EXPECT_EQ(placeOf(words, find(words, std::string("c"))), element(2));
    EXPECT_EQ(written(), "");

    EXPECT_EQ(placeOf(numbers, find(numbers, 9)), atEnd);
    EXPECT_EQ(placeOf(words, find(words, std::string("B"))), atEnd);
    EXPECT_EQ(written(), std::string(missLine) + missLine);
}

TEST_F(FindTest, MissLineIsFlushedAndAHitAtTheFirstElementWritesNothing) {
    std::vector<Point> points{{1, 1}, {2, 2}};
    auto list = pointersTo(points);
    Point first(1, 1);
    Point absent(3, 3);

    const auto hit = find(list, &first);
    const std::string afterHit = written();
    const int flushesAfterHit = flushes();
    const auto miss = find(list, &absent);

    EXPECT_EQ(placeOf(list, hit), element(0));
    EXPECT_EQ(afterHit, "");
    EXPECT_EQ(flushesAfterHit, 0);
    EXPECT_EQ(placeOf(list, miss), atEnd);
    EXPECT_EQ(written(), missLine);
    EXPECT_EQ(flushes(), 1);
}

// A record that logs each comparison as (left id, right id); the key alone
// decides equality, so records with other ids can be equal.
class Tracked {
public:
    using Log = std::vector<std::pair<int, int>>;
    Tracked(int keyValue, int idValue, Log& logTo) : key(keyValue), id(idValue), log(&logTo) {}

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
// by value, one Holder for each holding. Each makes a fresh, distinct object
// from the record it is given.
template <typename Holding> struct Holder;
template <> struct Holder<RawPointer> {
    using Element = Tracked*;
    std::list<Tracked> storage; // keeps the addresses stable
    Tracked* hold(const Tracked& record) { return &storage.emplace_back(record); }
};
template <> struct Holder<Shared> {
    using Element = std::shared_ptr<Tracked>;
    static Element hold(const Tracked& record) { return std::make_shared<Tracked>(record); }
};
template <> struct Holder<Unique> {
    using Element = std::unique_ptr<Tracked>;
    static Element hold(const Tracked& record) { return std::make_unique<Tracked>(record); }
};
// A deleter of the caller's own: such a unique_ptr is searched by pointee too.
struct TrackedDeleter {
    void operator()(Tracked* record) const { std::default_delete<Tracked>()(record); }
};
template <> struct Holder<OwnDeleter> {
    using Element = std::unique_ptr<Tracked, TrackedDeleter>;
    static Element hold(const Tracked& record) { return Element(new Tracked(record)); }
};
template <> struct Holder<Value> {
    using Element = Tracked;
    static Element hold(const Tracked& record) { return record; }
};

// Elements with ids 1, 2, ... holding the given keys; the probe has id 0.
template <typename Holding> class FindThroughHolder : public FindTest {
protected:
    using Element = typename Holder<Holding>::Element;

    std::list<Element> listOf(const std::vector<int>& keys) {
        std::list<Element> list;
        int id = 0;
        for (const int key : keys) {
            list.push_back(holder.hold(Tracked(key, ++id, log)));
        }
        return list;
    }
    Element probe(int key) { return holder.hold(Tracked(key, 0, log)); }

    Tracked::Log log;
    Holder<Holding> holder;
};

using Holdings = testing::Types<RawPointer, Shared, Unique, OwnDeleter, Value>;
TYPED_TEST_SUITE(FindThroughHolder, Holdings, ); // the empty name generator keeps clang -Wpedantic quiet

struct HolderSearch {
    const char* what;
    std::vector<int> keys;
    int probe;
    Place expected;
    Tracked::Log comparisons; // (element id, probe id), in the order made
};

TYPED_TEST(FindThroughHolder, ComparesElementsOnTheLeftInOrderUpToTheFirstMatch) {
    const std::vector<HolderSearch> cases{
        {"the earlier of two equal elements", {1, 2, 3, 3, 4}, 3, element(2), {{1, 0}, {2, 0}, {3, 0}}},
        {"no equal element: every one compared", {1, 2}, 9, atEnd, {{1, 0}, {2, 0}}},
    };
    for (const HolderSearch& c : cases) {
        auto list = this->listOf(c.keys);
        this->log.clear();

        const auto found = find(list, this->probe(c.probe));

        EXPECT_EQ(placeOf(list, found), c.expected) << c.what;
        EXPECT_EQ(this->log, c.comparisons) << c.what;
        EXPECT_EQ(this->written(), c.expected == atEnd ? missLine : "") << c.what;
        this->forgetWritten();
    }
}

// Patterns whose key 0 on the left of == matches anything, so that a wildcard
// element matches every probe. Their == C++20 could reverse, binding the
// element better as the reversed form's argument: a const member template for
// any right side, and a const member beside one for a non-const right side.
struct WildcardTemplate {
    int key;
    template <typename Other> bool operator==(Other&& other) const { return key == 0 || key == other.key; }
};
struct WildcardOverloads {
    int key;
    bool operator==(const WildcardOverloads& other) const { return key == 0 || key == other.key; }
    bool operator==(WildcardOverloads& other) const { return key == 0 || key == other.key; }
};

// A non-constant member == kept private, beside a public == function, which is
// what code outside the class calls.
class PrivateMemberEquality {
public:
    explicit PrivateMemberEquality(int keyValue) : key(keyValue) {}
    friend bool operator==(const PrivateMemberEquality& left, const PrivateMemberEquality& right) {
        return left.key == right.key;
    }

private:
    bool operator==(PrivateMemberEquality& other);
    int key;
};

// Keys 5, 0 (the wildcard) and 7, searched for a 7: the wildcard is found,
// through pointers and as values, under C++17 and C++20.
template <typename Wildcard> Place placeOfSeven(std::vector<Wildcard> records) {
    auto pointers = pointersTo(records);
    Wildcard probe{7};
    const Place throughPointers = placeOf(pointers, find(pointers, &probe));
    std::list<Wildcard> values(records.begin(), records.end());
    const Place asValues = placeOf(values, find(values, probe));
    return throughPointers == asValues ? asValues : Place{Place::elsewhereIndex};
}

TEST_F(FindTest, TheElementStaysOnTheLeftOfAnyEqualityTheSearchCanCall) {
    EXPECT_EQ(placeOfSeven<WildcardTemplate>({{5}, {0}, {7}}), element(1)) << "a member template";
    EXPECT_EQ(placeOfSeven<WildcardOverloads>({{5}, {0}, {7}}), element(1)) << "two overloads";

    std::vector<PrivateMemberEquality> records{PrivateMemberEquality(1), PrivateMemberEquality(2)};
    auto pointers = pointersTo(records);
    PrivateMemberEquality probe(2);
    EXPECT_EQ(placeOf(pointers, find(pointers, &probe)), element(1)) << "a private member beside a function";
    EXPECT_EQ(written(), "");
}

TEST_F(FindTest, SmartPointersToDistinctEqualPointsMatch) {
    std::list<std::shared_ptr<Point>> shared{std::make_shared<Point>(1, 1), std::make_shared<Point>(130, 80)};
    EXPECT_EQ(placeOf(shared, find(shared, std::make_shared<Point>(130, 80))), element(1));

    std::list<std::unique_ptr<Point>> owned;
    owned.push_back(std::make_unique<Point>(130, 80));
    EXPECT_EQ(placeOf(owned, find(owned, std::make_unique<Point>(130, 80))), element(0));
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
template <typename T>
typename std::list<T>::iterator findImpl(std::list<T>& list, T /*value*/, std::integral_constant<bool, true> /*tag*/) {
    return list.end();
}
} // namespace user

TEST_F(FindTest, AFindImplInTheElementsNamespaceIsNotCalled) {
    std::vector<user::Rec> records{{1}, {2}, {3}};
    auto list = pointersTo(records);
    user::Rec probe{2};

    EXPECT_EQ(placeOf(list, find(list, &probe)), element(1));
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
    Verdict operator==(const ExplicitVerdict& other) const { return Verdict(key == other.key); }
};

TEST_F(FindTest, NeighboursOfRefusedElementTypesAreSearched) {
    // int is no character type, a const int has a const ==, and so has Rec;
    // an explicit operator bool is enough for a condition; an atomic cannot
    // be moved, but a unique_ptr to one can.
    int one = 1;
    int two = 2;
    int otherTwo = 2;
    std::list<int*> numbers{&one, &two};
    EXPECT_EQ(placeOf(numbers, find(numbers, &otherTwo)), element(1));

    std::list<std::shared_ptr<const int>> shared{std::make_shared<const int>(1), std::make_shared<const int>(2)};
    EXPECT_EQ(placeOf(shared, find(shared, std::make_shared<const int>(2))), element(1));

    const std::vector<user::Rec> records{{1}, {2}};
    std::list<const user::Rec*> constant{&records.front(), &records.back()};
    const user::Rec probe{2};
    EXPECT_EQ(placeOf(constant, find(constant, &probe)), element(1));

    std::vector<ExplicitVerdict> verdicts{{1}, {2}};
    auto verdictPointers = pointersTo(verdicts);
    ExplicitVerdict verdictProbe{2};
    EXPECT_EQ(placeOf(verdictPointers, find(verdictPointers, &verdictProbe)), element(1));
    std::list<ExplicitVerdict> verdictValues{{1}, {2}};
    EXPECT_EQ(placeOf(verdictValues, find(verdictValues, verdictProbe)), element(1));

    // What the refusal of elements that cannot be moved advises.
    std::list<std::unique_ptr<std::atomic<int>>> counters;
    counters.push_back(std::make_unique<std::atomic<int>>(1));
    counters.push_back(std::make_unique<std::atomic<int>>(2));
    EXPECT_EQ(placeOf(counters, find(counters, std::make_unique<std::atomic<int>>(2))), element(1));
    EXPECT_EQ(written(), "");
}

// Beside the refusals of text, volatile pointees, const pointees of an ==
// function and an ambiguous ==: what is searched.
struct FunctionEquality {
    int key;
};
bool operator==(FunctionEquality& left, const FunctionEquality& right) { return left.key == right.key; }
struct ConstFunctionEquality {
    int key;
};
bool operator==(const ConstFunctionEquality& left, const ConstFunctionEquality& right) { return left.key == right.key; }

// An == that overrides a virtual one: C++20 finds it ambiguous with its
// reversed form, which GCC resolves to the overrider and clang refuses.
class Base {
public:
    explicit Base(int keyValue) : key(keyValue) {}
    Base(const Base&) = default;
    Base(Base&&) = default;
    Base& operator=(const Base&) = default;
    Base& operator=(Base&&) = default;
    virtual ~Base() = default;
    virtual bool operator==(const Base& other) const { return key == other.key; }

protected:
    int key;
};
class Overriding : public Base {
public:
    using Base::Base;
    bool operator==(const Base& other) const override { return Base::operator==(other); }
};

TEST_F(FindTest, NeighboursOfTheTextVolatileAndConstantRefusalsAreSearched) {
    // A byte is no character, so its pointee is compared.
    std::byte oneByte{1};
    std::byte twoByte{2};
    const std::byte otherTwoByte{2};
    std::list<const std::byte*> bytes{&oneByte, &twoByte};
    EXPECT_EQ(placeOf(bytes, find(bytes, &otherTwoByte)), element(1));

    // Volatile numbers have the built-in ==.
    volatile int one = 1;
    volatile int two = 2;
    volatile int otherTwo = 2;
    std::list<volatile int*> numbers{&one, &two};
    EXPECT_EQ(placeOf(numbers, find(numbers, &otherTwo)), element(1));

    // An == function with a non-const left side, on non-const pointees; one
    // with const sides, on const pointees.
    std::vector<FunctionEquality> records{{1}, {2}};
    auto recordPointers = pointersTo(records);
    FunctionEquality probe{2};
    EXPECT_EQ(placeOf(recordPointers, find(recordPointers, &probe)), element(1));
    const std::vector<ConstFunctionEquality> constRecords{{1}, {2}};
    std::list<const ConstFunctionEquality*> constPointers{&constRecords.front(), &constRecords.back()};
    const ConstFunctionEquality constProbe{2};
    EXPECT_EQ(placeOf(constPointers, find(constPointers, &constProbe)), element(1));

#if !(defined(__clang__) && defined(__cpp_impl_three_way_comparison))
    std::vector<Overriding> overriding{Overriding(1), Overriding(2)};
    auto overridingPointers = pointersTo(overriding);
    Overriding overridingProbe(2);
    EXPECT_EQ(placeOf(overridingPointers, find(overridingPointers, &overridingProbe)), element(1));
#endif
    EXPECT_EQ(written(), "");
}

// Converts to bool and has an == of its own, which decides: every element
// converts to true.
struct TruthWithEquality {
    int key;
    operator bool() const { return key != 0; }
    bool operator==(const TruthWithEquality& other) const { return key == other.key; }
};

TEST_F(FindTest, ConversionsToNumbersCompareTheNumbersAndAnEqualityOfTheTypesOwnDecides) {
    int one = 1;
    int two = 2;
    int otherTwo = 2;
    std::list<std::reference_wrapper<int>> references{std::ref(one), std::ref(two)};
    EXPECT_EQ(placeOf(references, find(references, std::ref(otherTwo))), element(1));

    std::atomic<int> firstCounter{1};
    std::atomic<int> secondCounter{2};
    std::atomic<int> otherSecond{2};
    std::list<std::atomic<int>*> counters{&firstCounter, &secondCounter};
    EXPECT_EQ(placeOf(counters, find(counters, &otherSecond)), element(1));

    std::list<TruthWithEquality> truths{{1}, {2}};
    EXPECT_EQ(placeOf(truths, find(truths, TruthWithEquality{2})), element(1));
    std::vector<TruthWithEquality> truthRecords{{1}, {2}};
    auto truthPointers = pointersTo(truthRecords);
    TruthWithEquality truthProbe{2};
    EXPECT_EQ(placeOf(truthPointers, find(truthPointers, &truthProbe)), element(1));
    EXPECT_EQ(written(), "");
}

// Elements whose copy and move constructors are explicit, which find's move of
// its probe to findImpl must not need to be implicit.
struct ExplicitlyMoved {
    explicit ExplicitlyMoved(int keyValue) : key(keyValue) {}
    explicit ExplicitlyMoved(const ExplicitlyMoved&) = default;
    explicit ExplicitlyMoved(ExplicitlyMoved&&) = default;
    ExplicitlyMoved& operator=(const ExplicitlyMoved&) = default;
    ExplicitlyMoved& operator=(ExplicitlyMoved&&) = default;
    ~ExplicitlyMoved() = default;
    bool operator==(const ExplicitlyMoved& other) const { return key == other.key; }
    int key;
};

TEST_F(FindTest, TheProbeConvertsToTheElementTypeAndAnyAllocatorWorks) {
    std::list<std::string> words{"a", "b"};
    EXPECT_EQ(placeOf(words, find(words, "b")), element(1));

    std::list<ExplicitlyMoved> explicitlyMoved;
    explicitlyMoved.emplace_back(1);
    explicitlyMoved.emplace_back(2);
    EXPECT_EQ(placeOf(explicitlyMoved, find(explicitlyMoved, ExplicitlyMoved(2))), element(1));

    std::vector<user::Rec> records{{1}, {2}};
    std::list<const user::Rec*> constant{&records.front(), &records.back()};
    user::Rec* mutableProbe = &records[1];
    EXPECT_EQ(placeOf(constant, find(constant, mutableProbe)), element(1));

    std::pmr::monotonic_buffer_resource arena;
    std::vector<Point> points{{1, 1}, {130, 80}};
    std::pmr::list<Point*> inArena(&arena);
    for (Point& point : points) {
        inArena.push_back(&point);
    }
    Point probe(130, 80);
    EXPECT_EQ(placeOf(inArena, find(inArena, &probe)), element(1));
    EXPECT_EQ(placeOf(inArena, findImpl(inArena, &probe, std::integral_constant<bool, true>())), element(1));
    EXPECT_EQ(written(), "");
}

// Equal when the keys agree, but one marked equal to nothing is not even
// equal to itself.
struct Keyed {
    int key;
    bool equalToNothing;
    bool operator==(const Keyed& other) const { return !equalToNothing && !other.equalToNothing && key == other.key; }
};

struct OwnAddress {
    const char* what;
    std::vector<Keyed> records;
    std::size_t probeAt; // the element that is the probe itself
    Place expected;
};

// The probe is one of the elements, through a raw and a shared pointer: only
// the objects decide, so an address that matches is neither needed nor enough.
TEST_F(FindTest, AnElementThatIsTheProbeMatchesOnlyIfItsObjectEqualsItself) {
    const std::vector<OwnAddress> cases{
        {"a record equal to itself, found where it stands", {{1, false}, {2, false}, {3, false}}, 2, element(2)},
        {"a record equal to nothing, no match at its own address", {{1, false}, {2, true}}, 1, atEnd},
    };
    for (OwnAddress c : cases) {
        auto raw = pointersTo(c.records);
        EXPECT_EQ(placeOf(raw, find(raw, &c.records[c.probeAt])), c.expected) << c.what << ", through raw pointers";

        std::list<std::shared_ptr<Keyed>> shared;
        for (const Keyed& record : c.records) {
            shared.push_back(std::make_shared<Keyed>(record));
        }
        const auto probe = *std::next(shared.begin(), static_cast<std::ptrdiff_t>(c.probeAt));
        EXPECT_EQ(placeOf(shared, find(shared, probe)), c.expected) << c.what << ", through shared pointers";
    }
}

// Iterators are elements like any other: a class is compared as itself, its
// position, and a raw pointer by what it points to. Positions 1 and 2 hold
// equal numbers, and the probe is position 2.
TEST_F(FindTest, IteratorsThatAreClassesCompareAsPositionsAndPointersByPointee) {
    std::vector<int> vector{1, 2, 2};
    std::list<std::vector<int>::iterator> classes{std::next(vector.begin()), std::next(vector.begin(), 2)};
    EXPECT_EQ(placeOf(classes, find(classes, std::next(vector.begin(), 2))), element(1));

    std::array<int, 3> array{1, 2, 2};
    using ArrayIterator = std::array<int, 3>::iterator;
    std::list<ArrayIterator> iterators{std::next(array.begin()), std::next(array.begin(), 2)};
    const Place expected = std::is_pointer_v<ArrayIterator> ? element(0) : element(1);
    EXPECT_EQ(placeOf(iterators, find(iterators, std::next(array.begin(), 2))), expected);
    EXPECT_EQ(written(), "");
}

void first() {}
void second() {}

TEST_F(FindTest, FunctionPointersCompareByIdentity) {
    std::list<void (*)()> functions{&first, &second};
    EXPECT_EQ(placeOf(functions, find(functions, &second)), element(1));
}

} // namespace
