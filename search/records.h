#pragma once

#include <string>
#include <utility>

// The two record types the demonstration searches for. Each brings its own
// equality; the search relies on nothing else about them.
//
// operator== is a non-constant member on purpose: the search calls it on the
// element's record with the probe's record as the argument.

class Point {
public:
    Point(int xValue, int yValue) : x(xValue), y(yValue) {}

    // x first; y only matters once the x values agree.
    bool operator==(const Point& other) { return x == other.x && y == other.y; }

    int x;
    int y;
};

// Owns its word; the implicit destructor releases it.
class data {
public:
    // The word starts out empty and takes the argument's contents in the body;
    // the caller's string stays the caller's to destroy.
    data(std::string wordValue, int numberValue) {
        word = std::move(wordValue);
        number = numberValue;
    }

    // Words compare as bytes (same length, same bytes, no case folding, no
    // locale); the number only matters once the words agree.
    bool operator==(const data& other) { return word == other.word && number == other.number; }

    std::string word;
    int number;
};
