/*
 * Checks == on two record types through tables of operand pairs with expected answers, then checks
 * what a data object holds after its source string changes. Each table row is compared in both
 * operand orders, under a trace that prints its values if an expectation fails. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records.h"

namespace {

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
    // Copied from the const table so that both points are non-const operands; a const reference
    // would pass const ones to ==.
    for (PointCase c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.left.x << ", " << c.left.y << ") == (" << c.right.x << ", "
                                        << c.right.y << ")");
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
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
        SCOPED_TRACE(testing::Message() << "case (" << c.leftWord << ", " << c.leftNumber << ") vs (" << c.rightWord
                                        << ", " << c.rightNumber << ")");
        data left(c.leftWord, c.leftNumber);
        data right(c.rightWord, c.rightNumber);
        EXPECT_EQ(left == right, c.equal);
        // An == that compared only the left word's length would accept "b" against "bb" in one
        // order.
        EXPECT_EQ(right == left, c.equal);
    }
}

TEST(DataRecord, KeepsItsOwnCopyOfTheWord) {
    std::string word = "a";
    const data record(word, 1);
    // A record that merely referred to word would now read "changed".
    word = "changed";
    EXPECT_EQ(record.word, "a");
    EXPECT_EQ(record.number, 1);
}

} // namespace
