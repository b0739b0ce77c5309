// The search in a user's program built with the strictest warnings, which
// the embedding tests make errors: the header must add none.

#include <pointee_search/find.h>

#include <list>
#include <memory>
#include <string>

namespace {
struct Reading {
    int sensor;
    bool operator==(const Reading& other) const { return sensor == other.sensor; }
};
} // namespace

int main() {
    Reading first{1};
    Reading probe{1};
    std::list<Reading*> readings{&first};
    std::list<std::unique_ptr<Reading>> owned;
    std::list<std::string> words{"a"};
    const bool found = find(readings, &probe) != readings.end() &&
                       find(owned, std::make_unique<Reading>(probe)) == owned.end() && find(words, "a") != words.end();
    return found ? 0 : 1;
}
