// Must not compile: a search over ELEMENT, through find or, with CALL_FIND_IMPL,
// through findImpl with the tag find would choose. The build's output must
// carry the search's own refusal, and no other error (see CMakeLists.txt).

#include <atomic>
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

// A record that can be compared but neither copied nor moved.
struct Immovable {
    Immovable() = default;
    Immovable(const Immovable&) = delete;
    Immovable(Immovable&&) = delete;
    Immovable& operator=(const Immovable&) = delete;
    Immovable& operator=(Immovable&&) = delete;
    ~Immovable() = default;
    bool operator==(const Immovable& other) const;
};

// Records whose == takes the other record as non-const, as a member or as a
// function: the search's const probe can only be its left side, which C++20
// would reverse into.
struct AsymmetricEquality {
    bool operator==(AsymmetricEquality& other) const;
};
struct AsymmetricFreeEquality {};
bool operator==(const AsymmetricFreeEquality& left, AsymmetricFreeEquality& right);

using Element = ELEMENT;

// The probe, made in the call: a value made so needs no move; an array
// cannot be made so, and arrives as a pointer.
template <typename E> std::decay_t<E> probeFor(std::list<E>& list) {
    if constexpr (std::is_array_v<E>) {
        return list.front();
    } else {
        return E();
    }
}

template <typename E> void search(std::list<E>& list) {
#ifdef CALL_FIND_IMPL
    ::findImpl(list, probeFor(list), std::integral_constant<bool, comparesPointee<E>::value>());
#else
    find(list, probeFor(list));
#endif
}

int main() {
    std::list<Element> list;
    search(list);
}
