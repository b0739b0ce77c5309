// Must not compile: a search over ELEMENT, through find or, with CALL_FIND_IMPL,
// through findImpl with the tag find would choose (with OTHER_TAG, the other
// one). The build's output must carry the search's own refusal, and no other
// error (see CMakeLists.txt).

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
// from the first element.
template <typename E> decltype(auto) probeFor(std::list<E>& list) {
    if constexpr (std::is_default_constructible_v<E> && !std::is_array_v<E>) {
        return E();
    } else {
        return std::move(list.front());
    }
}

int main() {
    std::list<Element> list;
#ifdef CALL_FIND_IMPL
    ::findImpl(list, probeFor(list), std::integral_constant<bool, byPointee>());
#else
    find(list, probeFor(list));
#endif
}
