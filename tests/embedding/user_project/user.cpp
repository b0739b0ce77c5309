// A user's own record, searched by pointee through the embedded header, in a
// program with global names of its own that the header's helpers must not
// meet: declared before the header, a global helper of the same name would
// not compile.

#include <iterator>
#include <list>

// The user's names, some of them those of the header's own helpers.
enum class Verdict { accepted, refused };
constexpr Verdict accepted = Verdict::accepted;
template <typename T> struct hasEquality {};
template <typename T> struct comparesPointee {};
int compares = 0;
namespace detail {
int pointeeOf = 0;
}
// A class named as the header's namespace, which the using-directive makes a
// candidate wherever the header named that namespace unqualified.
namespace tools {
struct pointee_search {};
} // namespace tools
using namespace tools;

#include <pointee_search/find.h>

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
    const bool found = find(readings, &probe) == std::next(readings.begin());
    return found && accepted == Verdict::accepted && compares == 0 && detail::pointeeOf == 0 ? 0 : 1;
}
