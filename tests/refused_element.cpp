// Must not compile: a search over ELEMENT, through find or, with CALL_FIND_IMPL,
// through findImpl with the tag find would choose. The build's output must
// carry the search's own refusal, and no other error (see CMakeLists.txt).

#include <list>
#include <memory>
#include <optional>
#include <type_traits>

#include "find.h"
#include "records.h"

// A record without ==.
struct NoEquality {};

// Records whose == gives a scoped enum, which no condition can test.
enum class Verdict : bool { differ, equal };
struct ScopedVerdict {
    Verdict operator==(const ScopedVerdict& other) const;
};
struct NonConstantScopedVerdict {
    Verdict operator==(const NonConstantScopedVerdict& other);
};

using Element = ELEMENT;

int main() {
    std::list<Element> list;
#ifdef CALL_FIND_IMPL
    ::findImpl(list, Element(), std::integral_constant<bool, comparesPointee<Element>::value>());
#else
    find(list, Element());
#endif
}
