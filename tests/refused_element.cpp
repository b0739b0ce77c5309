// Must not compile: a search over ELEMENT, through find or, with CALL_FIND_IMPL,
// through findImpl with the pointee tag. The build's output must carry the
// search's own refusal (see CMakeLists.txt).

#include <list>
#include <memory>
#include <type_traits>

#include "find.h"

using Element = ELEMENT;

int main() {
    std::list<Element> list;
#ifdef CALL_FIND_IMPL
    ::findImpl(list, Element(), std::integral_constant<bool, true>());
#else
    find(list, Element());
#endif
}
