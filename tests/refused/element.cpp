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

#include <pointee_search/find.h>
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

// Records that convert to a bool, to a member pointer (the safe-bool idiom) or
// to text, and have no == of their own: the built-in == would compare their
// truth or their addresses.
struct Handle {
    operator bool() const;
};
struct SafeBool {
    using Truth = void (SafeBool::*)() const;
    operator Truth() const;
};
struct Name {
    operator const char*() const;
};
// A non-const object converts to a number, a const one (the probe) to a bool.
struct MixedConversions {
    operator int();
    operator bool() const;
};
// An == for an int, which the probe reaches through its operator bool.
struct IntEquality {
    bool operator==(int number) const;
    operator bool() const;
};

// A record whose == is a non-constant member, beside a conversion to a number
// that const objects have.
struct ConvertingRecord {
    bool operator==(const ConvertingRecord& other);
    operator int() const;
};
// An == that takes the other side as non-const, beside a conversion to a
// number.
struct AsymmetricConverting {
    bool operator==(AsymmetricConverting& other) const;
    operator int() const;
};

// Records whose == is a const member, or a function that takes the left side
// as non-const.
struct ConstEquality {
    bool operator==(const ConstEquality& other) const;
};
struct FunctionEquality {};
bool operator==(FunctionEquality& left, const FunctionEquality& right);

// A record whose only == is deleted.
struct DeletedEquality {
    bool operator==(const DeletedEquality& other) const = delete;
};
// A deleted member ==, which a == b picks over the == template beside it.
namespace chosen {
struct DeletedOverTemplate {
    bool operator==(const DeletedOverTemplate& other) const = delete;
};
template <typename T> bool operator==(const T& left, const T& right);
} // namespace chosen

// Records that convert to two numbers, or to a number and a bool, and have
// no == of their own.
struct TwoNumbers {
    operator int() const;
    operator long() const;
};
struct NumberAndTruth {
    operator int() const;
    operator bool() const;
};

// A record with two equally good ==, a member and a function.
struct TwoEqualities {
    bool operator==(const TwoEqualities& other) const;
};
bool operator==(const TwoEqualities& left, const TwoEqualities& right);

// An == inherited and overridden: C++20 finds a == b between two Overriding
// ambiguous with its reversed form, which clang refuses.
struct Base {
    Base() = default;
    Base(const Base&) = default;
    Base(Base&&) = default;
    Base& operator=(const Base&) = default;
    Base& operator=(Base&&) = default;
    virtual ~Base() = default;
    virtual bool operator==(const Base& other) const;
};
struct Overriding : Base {
    bool operator==(const Base& other) const override;
};

// A deleter that can be neither copied nor moved, nor then its unique_ptr.
struct ImmovableDeleter {
    ImmovableDeleter() = default;
    ImmovableDeleter(const ImmovableDeleter&) = delete;
    ImmovableDeleter(ImmovableDeleter&&) = delete;
    ImmovableDeleter& operator=(const ImmovableDeleter&) = delete;
    ImmovableDeleter& operator=(ImmovableDeleter&&) = delete;
    ~ImmovableDeleter() = default;
    void operator()(int* number) const;
};

// A deleter whose pointer type is a descriptor, which * cannot dereference.
struct Descriptor {
    Descriptor() = default;
    Descriptor(std::nullptr_t /*none*/) {}
    friend bool operator==(Descriptor left, Descriptor right);
    friend bool operator!=(Descriptor left, Descriptor right);
};
struct CloseDescriptor {
    using pointer = Descriptor;
    void operator()(Descriptor descriptor) const;
};

using Element = ELEMENT;

#if defined(CALL_FIND_IMPL) && defined(OTHER_TAG)
constexpr bool byPointee = !pointee_search::detail::comparesPointee<Element>::value;
#elif defined(CALL_FIND_IMPL)
constexpr bool byPointee = pointee_search::detail::comparesPointee<Element>::value;
#endif

// A probe made in the call needs no move, so immovable elements reach the
// search; an array cannot be made so, nor a reference_wrapper, and both come
// from the first element.
template <typename E> decltype(auto) probeFor(std::list<E>& list) {
    if constexpr (std::is_default_constructible_v<E> && !std::is_array_v<E>) {
        return E();
    } else {
        return list.front();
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
