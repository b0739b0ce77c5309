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
    std::list<double> measures{0.5}; // a comparison of floating-point values, as the caller asks
    const std::list<Reading*>& constant = readings;
    const Reading& constantProbe = probe;
    const bool found = find(readings, &probe) != readings.end() && find(constant, &constantProbe) != constant.end() &&
                       find(owned, &probe) == owned.end() &&
                       find(owned, std::make_unique<Reading>(probe)) == owned.end() &&
                       find(words, "a") != words.end() && find(measures, 0.5) != measures.end();
    return found ? 0 : 1;
}
