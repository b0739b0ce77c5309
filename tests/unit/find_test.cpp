#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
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

#include "element_types.h"
#include "records.h"
#include <pointee_search/find.h>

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

// Of an iterator or a const_iterator. Positions are compared as const
// const_iterators, which no == template of an element type's can capture.
template <typename T, typename A, typename Iterator> Place placeOf(const std::list<T, A>& list, Iterator it) {
    const auto position = typename std::list<T, A>::const_iterator(it);
    const auto end = list.end();
    std::ptrdiff_t index = 0;
    for (auto at = list.begin(); std::as_const(at) != end; ++at, ++index) {
        if (std::as_const(at) == position) {
            return element(index);
        }
    }
    return Place{position == end ? Place::endIndex : Place::elsewhereIndex};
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

    // The same of the list as const, by a pointer to a const probe too.
    const Point* const constantAbsent = &absent;
    EXPECT_EQ(placeOf(list, find(std::as_const(list), &absent)), atEnd);
    EXPECT_EQ(flushes(), 2);
    EXPECT_EQ(placeOf(list, find(list, constantAbsent)), atEnd);
    EXPECT_EQ(flushes(), 3);
    EXPECT_EQ(placeOf(list, find(std::as_const(list), constantAbsent)), atEnd);
    EXPECT_EQ(flushes(), 4);
    EXPECT_EQ(written(), std::string(missLine) + missLine + missLine + missLine);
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

// --- what the comparison itself answers -----------------------------------
// find must answer what std::find_if answers with the comparison written out,
// `*e == std::as_const(*probe)` for the pointer kinds and
// `e == std::as_const(probe)` for the rest, at the same standard: the
// language picks the ==.

// One object made in place from a key, so that objects that cannot be moved
// (std::atomic) are made too.
template <typename Object> struct Slot {
    template <typename Make> Slot(const Make& make, int key) : object(make(key)) {}
    Object object;
};

// Makes list elements of type Element from keys: a raw pointer points into
// storage that outlives the search, a smart pointer owns its object, and any
// other element is the object. `byPointee` is the comparison written out.
template <typename Element> struct Elements {
    static constexpr bool byPointee = false;
    template <typename Make> Element operator()(const Make& make, int key) { return make(key); }
};
template <typename Pointee> struct Elements<Pointee*> {
    static constexpr bool byPointee = true;
    std::deque<Slot<std::remove_cv_t<Pointee>>> storage;
    template <typename Make> Pointee* operator()(const Make& make, int key) {
        return &storage.emplace_back(make, key).object;
    }
};
template <typename Pointee> struct Elements<std::shared_ptr<Pointee>> {
    static constexpr bool byPointee = true;
    template <typename Make> std::shared_ptr<Pointee> operator()(const Make& make, int key) {
        auto slot = std::make_shared<Slot<std::remove_cv_t<Pointee>>>(make, key);
        return std::shared_ptr<Pointee>(slot, &slot->object);
    }
};
template <typename Pointee> struct Elements<std::unique_ptr<Pointee>> {
    static constexpr bool byPointee = true;
    template <typename Make> std::unique_ptr<Pointee> operator()(const Make& make, int key) {
        return std::unique_ptr<Pointee>(new std::remove_cv_t<Pointee>(make(key)));
    }
};

struct Answers {
    Place found;  // find's
    Place oracle; // std::find_if's
};

// Searches a list of Element made from `keys` for the element made from
// `probeKey`, with find and with the comparison written out.
template <typename Element, typename Make>
Answers searchBoth(const Make& make, const std::vector<int>& keys, int probeKey) {
    Elements<Element> elements;
    std::list<Element> list;
    for (const int key : keys) {
        list.push_back(elements(make, key));
    }
    Element probe = elements(make, probeKey);
    Place oracle{};
    if constexpr (Elements<Element>::byPointee) {
        oracle = placeOf(
            list, std::find_if(list.begin(), list.end(), [&](Element& e) { return *e == std::as_const(*probe); }));
    } else {
        oracle = placeOf(list,
                         std::find_if(list.begin(), list.end(), [&](Element& e) { return e == std::as_const(probe); }));
    }
    return Answers{placeOf(list, find(list, std::move(probe))), oracle};
}

// Every probe of a row, position for position.
template <typename Element, typename Make>
void expectTheOraclesAnswers(const char* what, const Make& make, const std::vector<int>& keys,
                             const std::vector<int>& probes) {
    for (const int probeKey : probes) {
        const Answers answers = searchBoth<Element>(make, keys, probeKey);
        EXPECT_EQ(answers.found, answers.oracle) << what << ", probe " << probeKey;
    }
}

// The same of the list as const, whose elements go to == as const: searched
// with the probe, and, for the pointer kinds, with a pointer to the probe's
// object, as const, through find and findImpl; the oracle compares const
// elements. Where each search ended, the oracle's place last.
template <typename Element, typename Make>
std::vector<Place> searchConst(const Make& make, const std::vector<int>& keys, int probeKey) {
    Elements<Element> elements;
    std::list<Element> mutableList;
    for (const int key : keys) {
        mutableList.push_back(elements(make, key));
    }
    const std::list<Element>& list = mutableList;
    Element probe = elements(make, probeKey);
    if constexpr (Elements<Element>::byPointee) {
        const Place oracle = placeOf(list, std::find_if(list.begin(), list.end(),
                                                        [&](const Element& e) { return *e == std::as_const(*probe); }));
        const auto* const object = &std::as_const(*probe);
        return {placeOf(list, find(list, object)),
                placeOf(list, findImpl(list, object, std::integral_constant<bool, true>())),
                placeOf(list, find(list, std::move(probe))), oracle};
    } else {
        const Place oracle = placeOf(
            list, std::find_if(list.begin(), list.end(), [&](const Element& e) { return e == std::as_const(probe); }));
        return {placeOf(list, find(list, std::move(probe))), oracle};
    }
}

template <typename Element, typename Make>
void expectTheConstOraclesAnswers(const char* what, const Make& make, const std::vector<int>& keys,
                                  const std::vector<int>& probes) {
    for (const int probeKey : probes) {
        const std::vector<Place> places = searchConst<Element>(make, keys, probeKey);
        for (std::size_t search = 0; search + 1 < places.size(); ++search) {
            EXPECT_EQ(places[search], places.back()) << what << ", probe " << probeKey << ", search " << search;
        }
    }
}

template <typename T> T keyed(int key) { return T{key}; }

// Keys tens and units: an id and what a record adds to it.
template <typename T> T idAndExtra(int key) { return T(key / 10, key % 10); }

// The core case: a record whose own == is a non-constant member, deriving from
// a type whose == takes const objects and compares the id alone. The record's
// own == decides, so (1, 2) is found where it stands, not at (1, 1).
TEST_F(FindTest, ARecordsOwnEqualityDecidesOverItsBasesAndItsConversions) {
    const std::vector<int> keys{11, 12};
    const auto word = [](int key) { return Word(key / 10 == 1 ? "b" : "c", key % 10); };
    const auto coordinates = [](int key) { return Coordinates(key / 10, 0, key % 10); };
    const auto keyedRecord = [](int key) { return KeyedRecord{key / 10, key % 10}; };
    const std::vector<std::pair<const char*, Answers>> rows{
        {"Derived*", searchBoth<Derived*>(idAndExtra<Derived>, keys, 12)},
        {"Derived", searchBoth<Derived>(idAndExtra<Derived>, keys, 12)},
        {"std::shared_ptr<FriendDerived>",
         searchBoth<std::shared_ptr<FriendDerived>>(idAndExtra<FriendDerived>, keys, 12)},
        {"std::unique_ptr<Derived>", searchBoth<std::unique_ptr<Derived>>(idAndExtra<Derived>, keys, 12)},
        {"Word*, from std::string", searchBoth<Word*>(word, keys, 12)},
        {"Coordinates*, from std::pair", searchBoth<Coordinates*>(coordinates, keys, 12)},
        {"KeyedRecord*, converting to a Key", searchBoth<KeyedRecord*>(keyedRecord, keys, 12)},
        {"KeyedRecord", searchBoth<KeyedRecord>(keyedRecord, keys, 12)},
    };
    for (const auto& [what, answers] : rows) {
        EXPECT_EQ(answers.found, element(1)) << what;
        EXPECT_EQ(answers.oracle, element(1)) << what;
    }
}

TEST_F(FindTest, AnswersAsTheComparisonForRecordsAndWhatDerivesFromThem) {
    const std::vector<int> keys{11, 12, 21, 12};
    const std::vector<int> probes{12, 21, 11, 13};
    const auto point = [](int key) { return Point(key / 10, key % 10); };
    const auto record = [](int key) { return data(std::string(static_cast<std::size_t>(key / 10), 'b'), key % 10); };
    expectTheOraclesAnswers<Point*>("Point*", point, keys, probes);
    expectTheOraclesAnswers<std::unique_ptr<Point>>("std::unique_ptr<Point>", point, keys, probes);
    expectTheOraclesAnswers<data*>("data*", record, keys, probes);
    expectTheOraclesAnswers<std::shared_ptr<data>>("std::shared_ptr<data>", record, keys, probes);
    expectTheOraclesAnswers<Derived*>("Derived*", idAndExtra<Derived>, keys, probes);
    expectTheOraclesAnswers<BaseTakingDerived*>("BaseTakingDerived*, its own == taking the base",
                                                idAndExtra<BaseTakingDerived>, keys, probes);
    expectTheOraclesAnswers<std::shared_ptr<FriendDerived>>("std::shared_ptr<FriendDerived>", idAndExtra<FriendDerived>,
                                                            keys, probes);
    expectTheOraclesAnswers<Inheriting*>("Inheriting*, an inherited ==", keyed<Inheriting>, keys, probes);
    expectTheOraclesAnswers<const Inheriting*>("const Inheriting*", keyed<Inheriting>, keys, probes);
    expectTheOraclesAnswers<const ConstEquality*>("const ConstEquality*", keyed<ConstEquality>, keys, probes);
    expectTheOraclesAnswers<FunctionEquality*>("FunctionEquality*", keyed<FunctionEquality>, keys, probes);
    expectTheOraclesAnswers<const ConstFunctionEquality*>("const ConstFunctionEquality*", keyed<ConstFunctionEquality>,
                                                          keys, probes);
    expectTheOraclesAnswers<PrivateMemberEquality*>("PrivateMemberEquality*, a public function beside it",
                                                    keyed<PrivateMemberEquality>, keys, probes);
    expectTheOraclesAnswers<volatile VolatileEquality*>("volatile VolatileEquality*", keyed<VolatileEquality>, keys,
                                                        probes);
    expectTheOraclesAnswers<ConstEquality>("ConstEquality", keyed<ConstEquality>, keys, probes);
    expectTheOraclesAnswers<Derived>("Derived", idAndExtra<Derived>, keys, probes);
    expectTheOraclesAnswers<ByValueEquality>("ByValueEquality, an == by value", keyed<ByValueEquality>, keys, probes);
    expectTheOraclesAnswers<ByValueEquality*>("ByValueEquality*", keyed<ByValueEquality>, keys, probes);
    expectTheOraclesAnswers<DefinedLater*>("DefinedLater*, defined after its declaration", keyed<DefinedLater>, keys,
                                           probes);
    expectTheOraclesAnswers<DeletedConstEquality*>("DeletedConstEquality*, non-const pointees",
                                                   keyed<DeletedConstEquality>, keys, probes);
    expectTheOraclesAnswers<ConvertsToAnythingWithEquality>("ConvertsToAnythingWithEquality",
                                                            keyed<ConvertsToAnythingWithEquality>, keys, probes);
    expectTheOraclesAnswers<ConvertsToAnythingWithEquality*>("ConvertsToAnythingWithEquality*",
                                                             keyed<ConvertsToAnythingWithEquality>, keys, probes);
    // An == in the global namespace, or brought there, before the header.
    expectTheOraclesAnswers<elsewhere::Flagged>("elsewhere::Flagged", keyed<elsewhere::Flagged>, keys, probes);
    expectTheOraclesAnswers<elsewhere::Flagged*>("elsewhere::Flagged*", keyed<elsewhere::Flagged>, keys, probes);
    expectTheOraclesAnswers<std::shared_ptr<elsewhere::Used>>("std::shared_ptr<elsewhere::Used>",
                                                              keyed<elsewhere::Used>, keys, probes);
#if !(defined(__clang__) && defined(__cpp_impl_three_way_comparison))
    expectTheOraclesAnswers<Overriding*>("Overriding*", keyed<Overriding>, keys, probes);
#endif
}

// A const list: pointer elements point to what they point to; its values are
// const, and a const object's == decides (a const member beside a
// non-constant one, a function of two const references).
TEST_F(FindTest, AnswersAsTheComparisonForConstLists) {
    const std::vector<int> keys{11, 12, 21, 12};
    const std::vector<int> probes{12, 21, 11, 13};
    const auto point = [](int key) { return Point(key / 10, key % 10); };
    const auto record = [](int key) { return data(std::string(static_cast<std::size_t>(key / 10), 'b'), key % 10); };
    const auto number = [](int key) { return key; };
    expectTheConstOraclesAnswers<Point*>("Point*", point, keys, probes);
    expectTheConstOraclesAnswers<std::unique_ptr<Point>>("std::unique_ptr<Point>", point, keys, probes);
    expectTheConstOraclesAnswers<std::shared_ptr<data>>("std::shared_ptr<data>", record, keys, probes);
    expectTheConstOraclesAnswers<Derived*>("Derived*", idAndExtra<Derived>, keys, probes);
    expectTheConstOraclesAnswers<const ConstEquality*>("const ConstEquality*", keyed<ConstEquality>, keys, probes);
    expectTheConstOraclesAnswers<DeletedConstEquality*>("DeletedConstEquality*", keyed<DeletedConstEquality>, keys,
                                                        probes);
    expectTheConstOraclesAnswers<int>("int", number, keys, probes);
    expectTheConstOraclesAnswers<ConstEquality>("ConstEquality", keyed<ConstEquality>, keys, probes);
    expectTheConstOraclesAnswers<ConstFunctionEquality>("ConstFunctionEquality", keyed<ConstFunctionEquality>, keys,
                                                        probes);
    expectTheConstOraclesAnswers<Maybe<int>>("Maybe<int>", keyed<Maybe<int>>, keys, probes);
    expectTheConstOraclesAnswers<Inheriting>("Inheriting", keyed<Inheriting>, keys, probes);
    expectTheConstOraclesAnswers<elsewhere::Flagged>("elsewhere::Flagged", keyed<elsewhere::Flagged>, keys, probes);
}

// Keys 5, 0 (the wildcard) and 7: the const elements of a const list take
// the const == alone, which C++20 never reverses for them.
TEST_F(FindTest, AnswersAsTheComparisonForConstListsOfOverloadedEqualities) {
    const std::vector<int> keys{5, 0, 7};
    const std::vector<int> probes{7, 0, 5, 9};
    expectTheConstOraclesAnswers<WildcardOverloads>("WildcardOverloads", keyed<WildcardOverloads>, keys, probes);
    expectTheConstOraclesAnswers<WildcardTemplate>("WildcardTemplate", keyed<WildcardTemplate>, keys, probes);
}

TEST_F(FindTest, AnswersAsTheComparisonForTemplateEqualities) {
    const std::vector<int> keys{1, 2, 3, 2};
    const std::vector<int> probes{2, 3, 1, 4};
    expectTheOraclesAnswers<Maybe<int>>("Maybe<int>", keyed<Maybe<int>>, keys, probes);
    expectTheOraclesAnswers<Maybe<int>*>("Maybe<int>*", keyed<Maybe<int>>, keys, probes);
    expectTheOraclesAnswers<Convertible<int>>("Convertible<int>, enable_if", keyed<Convertible<int>>, keys, probes);
    expectTheOraclesAnswers<Optionals>("Optionals", keyed<Optionals>, keys, probes);
    expectTheOraclesAnswers<DeducedResult>("DeducedResult", keyed<DeducedResult>, keys, probes);
    expectTheOraclesAnswers<const DeducedResult*>("const DeducedResult*", keyed<DeducedResult>, keys, probes);
    expectTheOraclesAnswers<TruthWithTemplateEquality>("TruthWithTemplateEquality", keyed<TruthWithTemplateEquality>,
                                                       keys, probes);
#if defined(__cpp_concepts)
    expectTheOraclesAnswers<Constrained>("Constrained", keyed<Constrained>, keys, probes);
    expectTheOraclesAnswers<Abbreviated*>("Abbreviated*", keyed<Abbreviated>, keys, probes);
#endif
}

// Keys 5, 0 (the wildcard) and 7: where C++20 takes the reversed form, the
// probe's key is on the left, and the wildcard no longer matches everything.
TEST_F(FindTest, AnswersAsTheComparisonWhereCxx20MayReverseIt) {
    const std::vector<int> keys{5, 0, 7};
    const std::vector<int> probes{7, 0, 5, 9};
    expectTheOraclesAnswers<WildcardTemplate>("WildcardTemplate", keyed<WildcardTemplate>, keys, probes);
    expectTheOraclesAnswers<WildcardTemplate*>("WildcardTemplate*", keyed<WildcardTemplate>, keys, probes);
    expectTheOraclesAnswers<WildcardOverloads>("WildcardOverloads", keyed<WildcardOverloads>, keys, probes);
    expectTheOraclesAnswers<std::shared_ptr<WildcardOverloads>>("std::shared_ptr<WildcardOverloads>",
                                                                keyed<WildcardOverloads>, keys, probes);
#if defined(__cpp_impl_three_way_comparison)
    // Only the reversed form takes the const probe.
    expectTheOraclesAnswers<AsymmetricEquality>("AsymmetricEquality", keyed<AsymmetricEquality>, keys, probes);
    expectTheOraclesAnswers<AsymmetricFreeEquality*>("AsymmetricFreeEquality*", keyed<AsymmetricFreeEquality>, keys,
                                                     probes);
#endif
}

struct Pair {
    int first;
    int second;
};

TEST_F(FindTest, AnswersAsTheComparisonForNumbersConversionsAndResults) {
    const std::vector<int> keys{1, 2, 3, 2};
    const std::vector<int> probes{2, 3, 1, 0};
    const auto number = [](int key) { return key; };
    const auto byte = [](int key) { return static_cast<std::byte>(key); };
    const auto counter = [](int key) { return std::atomic<int>(key); };
    const auto digit = [](int key) { return static_cast<Digit>(key); };
    std::deque<int> referred;
    const auto reference = [&referred](int key) { return std::ref(referred.emplace_back(key)); };
    expectTheOraclesAnswers<int>("int", number, keys, probes);
    expectTheOraclesAnswers<int*>("int*", number, keys, probes);
    expectTheOraclesAnswers<volatile int*>("volatile int*", number, keys, probes);
    expectTheOraclesAnswers<std::shared_ptr<const int>>("std::shared_ptr<const int>", number, keys, probes);
    expectTheOraclesAnswers<const std::byte*>("const std::byte*", byte, keys, probes);
    expectTheOraclesAnswers<Digit>("Digit, an enum with an == of its own", digit, keys, probes);
    expectTheOraclesAnswers<Digit*>("Digit*", digit, keys, probes);
    expectTheOraclesAnswers<std::reference_wrapper<int>>("std::reference_wrapper<int>", reference, keys, probes);
    expectTheOraclesAnswers<std::atomic<int>*>("std::atomic<int>*", counter, keys, probes);
    expectTheOraclesAnswers<std::unique_ptr<std::atomic<int>>>("std::unique_ptr<std::atomic<int>>", counter, keys,
                                                               probes);
    expectTheOraclesAnswers<TruthWithEquality>("TruthWithEquality", keyed<TruthWithEquality>, keys, probes);
    expectTheOraclesAnswers<TruthWithEquality*>("TruthWithEquality*", keyed<TruthWithEquality>, keys, probes);
    expectTheOraclesAnswers<TruthResult>("TruthResult, an explicit operator bool", keyed<TruthResult>, keys, probes);
    expectTheOraclesAnswers<TruthResult*>("TruthResult*", keyed<TruthResult>, keys, probes);
#if defined(__SIZEOF_INT128__)
    expectTheOraclesAnswers<Int128Number>("Int128Number, converting to a 128-bit number", keyed<Int128Number>, keys,
                                          probes);
#endif
    // Member pointers name a member, and nullptrs are all equal.
    const auto member = [](int key) { return key % 2 == 0 ? &Pair::first : &Pair::second; };
    const auto none = [](int /*key*/) { return nullptr; };
    expectTheOraclesAnswers<int Pair::**>("int Pair::**", member, keys, probes);
    expectTheOraclesAnswers<std::nullptr_t*>("std::nullptr_t*", none, keys, probes);
}

// A probe type that counts how it is passed on: one that can be moved is
// moved and never copied; one that can only be copied (its destructor is
// user-declared, so it has no move constructor, or its move constructor is
// deleted) is copied once, into findImpl's parameter.
struct Passes {
    int copies = 0;
    int moves = 0;
};
Passes passes;
struct Movable {
    explicit Movable(int keyValue) : key(keyValue) {}
    Movable(const Movable& other) : key(other.key) { ++passes.copies; }
    Movable(Movable&& other) noexcept : key(other.key) { ++passes.moves; }
    Movable& operator=(const Movable&) = default;
    Movable& operator=(Movable&&) = default;
    ~Movable() = default;
    bool operator==(const Movable& other) const { return key == other.key; }
    int key;
};
struct DeletedMove {
    explicit DeletedMove(int keyValue) : key(keyValue) {}
    DeletedMove(const DeletedMove& other) : key(other.key) { ++passes.copies; }
    DeletedMove(DeletedMove&&) = delete;
    DeletedMove& operator=(const DeletedMove&) = default;
    DeletedMove& operator=(DeletedMove&&) = delete;
    ~DeletedMove() = default;
    bool operator==(const DeletedMove& other) const { return key == other.key; }
    int key;
};
struct CopyOnly {
    explicit CopyOnly(int keyValue) : key(keyValue) {}
    CopyOnly(const CopyOnly& other) : key(other.key) { ++passes.copies; }
    CopyOnly& operator=(const CopyOnly&) = default;
    ~CopyOnly() = default; // declared, so that there is no move constructor
    bool operator==(const CopyOnly& other) const { return key == other.key; }
    int key;
};

template <typename Record> Passes passesOfASearch() {
    std::list<Record> list;
    list.emplace_back(1);
    list.emplace_back(2);
    passes = Passes{};
    const auto found = find(list, Record(2));
    EXPECT_EQ(placeOf(list, found), element(1));
    return passes;
}

TEST_F(FindTest, TheProbeIsMovedOnAndCopiedOnlyWhereItCannotBeMoved) {
    const Passes movable = passesOfASearch<Movable>();
    EXPECT_EQ(movable.copies, 0);
    EXPECT_EQ(movable.moves, 1);
    const Passes copyOnly = passesOfASearch<CopyOnly>();
    EXPECT_EQ(copyOnly.copies, 1);
    EXPECT_EQ(copyOnly.moves, 0);
    EXPECT_EQ(passesOfASearch<DeletedMove>().copies, 1) << "a deleted move constructor";
}

TEST_F(FindTest, SmartPointersToDistinctEqualPointsMatch) {
    std::list<std::shared_ptr<Point>> shared{std::make_shared<Point>(1, 1), std::make_shared<Point>(130, 80)};
    EXPECT_EQ(placeOf(shared, find(shared, std::make_shared<Point>(130, 80))), element(1));

    std::list<std::unique_ptr<Point>> owned;
    owned.push_back(std::make_unique<Point>(130, 80));
    EXPECT_EQ(placeOf(owned, find(owned, std::make_unique<Point>(130, 80))), element(0));
    EXPECT_EQ(written(), "");
}

// A pointer to the probe's object searches the owning kinds and the raw
// pointers it does not convert to, with find and findImpl, in a list and in
// a const list: nothing is owned, nothing made. A derived object's pointer
// converts to its base's, as it does for raw pointer elements.
TEST_F(FindTest, APointerToTheProbesObjectSearchesEveryPointerKind) {
    std::list<std::unique_ptr<Point>> owned;
    owned.push_back(std::make_unique<Point>(1, 1));
    owned.push_back(std::make_unique<Point>(130, 80));
    std::list<std::shared_ptr<Point>> shared{std::make_shared<Point>(130, 80)};
    std::vector<Point> points{{7, 7}, {130, 80}};
    auto raw = pointersTo(points);
    Point probe(130, 80);
    const Point* const constantProbe = &probe;
    const auto yes = std::integral_constant<bool, true>();

    EXPECT_EQ(placeOf(owned, find(owned, &probe)), element(1));
    EXPECT_EQ(placeOf(owned, find(owned, constantProbe)), element(1));
    EXPECT_EQ(placeOf(owned, findImpl(owned, constantProbe, yes)), element(1));
    EXPECT_EQ(placeOf(owned, find(std::as_const(owned), &probe)), element(1));
    EXPECT_EQ(placeOf(owned, findImpl(std::as_const(owned), owned.front().get(), yes)), element(0));
    EXPECT_EQ(placeOf(shared, find(shared, constantProbe)), element(0));
    EXPECT_EQ(placeOf(shared, find(std::as_const(shared), &probe)), element(0));
    EXPECT_EQ(placeOf(raw, find(raw, constantProbe)), element(1));
    EXPECT_EQ(placeOf(raw, findImpl(std::as_const(raw), constantProbe, yes)), element(1));
    EXPECT_EQ(written(), "");

    // A deleter that cannot be moved: the probe is not a std::unique_ptr, so
    // nothing is moved.
    std::list<std::unique_ptr<int, ImmovableDeleter>> counted;
    counted.emplace_back(new int(3));
    const int three = 3;
    EXPECT_EQ(placeOf(counted, find(counted, &three)), element(0));

    std::list<std::unique_ptr<Base>> bases;
    bases.push_back(std::make_unique<Base>(Base{4}));
    const Derived derived(4, 9);
    EXPECT_EQ(placeOf(bases, find(bases, &derived)), element(0));

    Point absent(2, 2);
    EXPECT_EQ(placeOf(owned, find(owned, &absent)), atEnd);
    EXPECT_EQ(written(), missLine);
}

// What compiled before the searches of const lists and by pointers to the
// probe's object keeps its overload: a list's iterator, a const list's
// const_iterator, and a probe that converts to the element type is
// converted, nullptr too (it deduces no pointer), which on an empty list is
// never dereferenced.
TEST_F(FindTest, CallsThatCompiledBeforeKeepTheirOverloads) {
    std::list<Point*> points;
    std::list<const Point*> constantPoints;
    std::list<std::unique_ptr<Point>> owned;
    Point probe(1, 1);
    static_assert(std::is_same_v<decltype(find(points, &probe)), std::list<Point*>::iterator>);
    static_assert(std::is_same_v<decltype(find(constantPoints, &probe)), std::list<const Point*>::iterator>);
    static_assert(std::is_same_v<decltype(findImpl(points, &probe, std::integral_constant<bool, true>())),
                                 std::list<Point*>::iterator>);
    static_assert(std::is_same_v<decltype(find(owned, std::make_unique<Point>(1, 1))),
                                 std::list<std::unique_ptr<Point>>::iterator>);
    static_assert(std::is_same_v<decltype(find(std::as_const(points), &probe)), std::list<Point*>::const_iterator>);
    EXPECT_EQ(placeOf(points, find(points, nullptr)), atEnd);
    EXPECT_EQ(placeOf(owned, find(owned, nullptr)), atEnd);
    EXPECT_EQ(written(), std::string(missLine) + missLine);
}

// A type that is never defined, but has an == declared for it, which the
// comparison written out calls: searched (an empty list, as there are no
// objects to point to).
TEST_F(FindTest, PointersToAnUndefinedTypeWithADeclaredEqualityAreSearched) {
    std::list<DeclaredWithEquality*> opaque;
    EXPECT_EQ(placeOf(opaque, findImpl(opaque, nullptr, std::integral_constant<bool, true>())), atEnd);
}

// Positions are compared as the iterators' own == compares them: an ==
// template that takes anything, found through the iterators' template
// argument, is never called on them (it would not compile). The records
// come from arrays, which no == template can reach.
TEST_F(FindTest, AnEqualityTemplateThatTakesAnythingNeverComparesPositions) {
    ForwardingEquality records[] = {{1}, {2}, {3}}; // NOLINT(modernize-avoid-c-arrays)
    std::list<ForwardingEquality*> pointers{&records[0], &records[1], &records[2]};
    std::list<ForwardingEquality> values{{1}, {2}, {3}};
    ForwardingEquality probe{2};

    EXPECT_EQ(placeOf(pointers, find(pointers, &probe)), element(1));
    EXPECT_EQ(placeOf(pointers, find(std::as_const(pointers), &std::as_const(probe))), element(1));
    EXPECT_EQ(placeOf(values, find(values, probe)), element(1));
    EXPECT_EQ(placeOf(values, find(std::as_const(values), ForwardingEquality{4})), atEnd);
    EXPECT_EQ(written(), missLine);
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
