// A user's own record, searched by pointee through the embedded header.

#include <iterator>
#include <list>

#include "find.h"

namespace {
struct Reading {
    int sensor;
    bool operator==(const Reading& other) const { return sensor == other.sensor; }
};
} // namespace

int main() {
    Reading first{1};
    Reading second{2};
    std::list<Reading*> readings{&first, &second};
    Reading probe{2};
    return find(readings, &probe) == std::next(readings.begin()) ? 0 : 1;
}
