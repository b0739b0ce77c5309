// Must not compile: a search over ELEMENT, through find or, with CALL_FIND_IMPL,
// through findImpl with the tag find would choose (with OTHER_TAG, the other
// one); of the list as it is, or as const (CONST_LIST) or as a temporary
// (TEMPORARY_LIST); by a probe of the element type, or by a pointer to the
// probe's object (POINTER_PROBE). The build's output must carry the search's
// own refusal, and no other error (see CMakeLists.txt).

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "element_types.h"
#include "records.h"
#include <pointee_search/find.h>

using Element = ELEMENT;

#if defined(CALL_FIND_IMPL) && defined(OTHER_TAG)
constexpr bool byPointee = !pointee_search::detail::comparesPointee<Element>::value;
#elif defined(CALL_FIND_IMPL)
constexpr bool byPointee = pointee_search::detail::comparesPointee<Element>::value;
#endif

// A probe made in the call needs no move, so immovable elements reach the
// search; an array cannot be made so, nor a reference_wrapper or a
// unique_ptr with a function pointer for its deleter, and these are moved
// from the first element. A pointer to the probe's object points to a const
// one.
template <typename E> decltype(auto) probeFor(std::list<E>& list) {
#if defined(POINTER_PROBE)
    static_cast<void>(list);
    return static_cast<const typename pointee_search::detail::pointeeOf<E>::type*>(nullptr);
#else
    if constexpr (std::is_default_constructible_v<E> && !std::is_array_v<E>) {
        return E();
    } else {
        return std::move(list.front());
    }
#endif
}

// The list searched: the list itself, a const view of it, or a temporary.
#if defined(CONST_LIST)
const std::list<Element>& searched(std::list<Element>& list) { return list; }
#elif defined(TEMPORARY_LIST)
std::list<Element> searched(std::list<Element>& /*list*/) { return {}; }
#else
std::list<Element>& searched(std::list<Element>& list) { return list; }
#endif

int main() {
    std::list<Element> list;
#ifdef CALL_FIND_IMPL
    ::findImpl(searched(list), probeFor(list), std::integral_constant<bool, byPointee>());
#else
    find(searched(list), probeFor(list));
#endif
}
