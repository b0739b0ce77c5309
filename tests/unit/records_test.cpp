#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records.h"

namespace {

// A record as a failure message shows it. (Each assertion names its case:
// SCOPED_TRACE would start GoogleTest's thread-local bookkeeping, whose
// Windows watcher thread can crash wine as the test program exits.)
std::string describe(const Point& point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}
std::string describe(const data& record) { return "(\"" + record.word + "\", " + std::to_string(record.number) + ")"; }

struct PointCase {
    Point left;
    Point right;
    bool equal;
};

TEST(PointEquality, ComparesBothCoordinates) {
    const std::vector<PointCase> cases{
        {{130, 80}, {130, 80}, true}, {{130, 80}, {130, 81}, false}, {{130, 80}, {131, 80}, false},
        {{-5, 0}, {-5, 0}, true},     {{0, -5}, {-5, 0}, false},
    };
    for (PointCase c : cases) {
        const std::string pair = describe(c.left) + " and " + describe(c.right);
        // The right-hand record const, as find's probe is: between two
        // non-constant records, C++20 also weighs the reversed form of the
        // non-constant member ==, and clang calls the two ambiguous.
        EXPECT_EQ(c.left == std::as_const(c.right), c.equal) << pair;
        EXPECT_EQ(c.right == std::as_const(c.left), c.equal) << pair << ", the other way round";
    }
}

struct DataCase {
    std::string leftWord;
    int leftNumber;
    std::string rightWord;
    int rightNumber;
    bool equal;
};

TEST(DataEquality, ComparesWordBytesAndNumber) {
    const std::vector<DataCase> cases{
        {"b", 2, "b", 2, true},
        {"b", 2, "b", 3, false},  // same word, other number
        {"b", 2, "B", 2, false},  // no case folding
        {"b", 2, "bb", 2, false}, // lengths differ
        {"", 7, "", 7, true},     // empty words
        {"", 7, "", -7, false},
        {"\xC3\xA3", 1, "\xC3\xA3", 1, true}, // a Korean syllable as code page 949 bytes, compared as bytes
        {std::string("a\0b", 3), 1, std::string("a\0c", 3), 1, false}, // bytes past an embedded NUL count
    };
    for (const DataCase& c : cases) {
        data left(c.leftWord, c.leftNumber);
        data right(c.rightWord, c.rightNumber);
        const std::string pair = describe(left) + " and " + describe(right);
        // The right-hand record const, as in PointEquality.
        EXPECT_EQ(left == std::as_const(right), c.equal) << pair;
        EXPECT_EQ(right == std::as_const(left), c.equal) << pair << ", the other way round";
    }
}

TEST(DataRecord, KeepsItsOwnCopyOfTheWord) {
    std::string word = "a";
    const data record(word, 1);
    word = "changed";
    EXPECT_EQ(record.word, "a");
    EXPECT_EQ(record.number, 1);
}

} // namespace
