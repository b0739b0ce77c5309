// A user's own record, searched by pointee through the search's header, in a
// program with global names of its own that the header's helpers must not
// meet (declared before the header, a global helper of the same name would
// not compile), and with a find.h and a records.h of its own, named as this
// project's headers are.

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

#include "find.h"
#include "records.h"

int main() {
    Reading first{1};
    Reading second{2};
    std::list<Reading*> readings{&first, &second};
    Reading probe{2};
    const auto found = find(readings, &probe);
    if (!foundIn(found, readings) || found != std::next(readings.begin())) {
        return 1;
    }
    return accepted == Verdict::accepted && compares == 0 && detail::pointeeOf == 0 ? 0 : 1;
}
