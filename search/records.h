#pragma once

#include <string>
#include <utility>

// The two record types the demonstration searches for. The search relies on
// nothing about them but their operator==, a non-constant member as a user's
// record may have it: the search calls it on the element's record, with the
// probe's record as the argument.

class Point {
public:
    Point(int xValue, int yValue) : x(xValue), y(yValue) {}

    bool operator==(const Point& other) { return x == other.x && y == other.y; }

    int x;
    int y;
};

class data {
public:
    // By value, so the record keeps a word of its own whatever the caller
    // does with its string.
    data(std::string wordValue, int numberValue) {
        word = std::move(wordValue);
        number = numberValue;
    }

    // Words compare as bytes: no case folding, no locale.
    bool operator==(const data& other) { return word == other.word && number == other.number; }

    std::string word;
    int number;
};
