#pragma once

#include <iostream>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

// Whether find compares what an element points to (true) or the element itself
// (false). Raw pointers and the owning smart pointers are searched by pointee;
// every other element type (values, std::optional, iterators, ...) is compared
// as it is.
template <typename T> struct comparesPointee : std::is_pointer<T> {};
template <typename U, typename D> struct comparesPointee<std::unique_ptr<U, D>> : std::true_type {};
template <typename U> struct comparesPointee<std::shared_ptr<U>> : std::true_type {};

// What an element points to, as its type is written: the U of U*,
// std::unique_ptr<U, D> and std::shared_ptr<U>, so U[] stays an array.
template <typename T> struct pointeeOf { using type = std::remove_pointer_t<T>; };
template <typename U, typename D> struct pointeeOf<std::unique_ptr<U, D>> { using type = U; };
template <typename U> struct pointeeOf<std::shared_ptr<U>> { using type = U; };

// Character pointees would be compared one character at a time, which is never
// what a caller holding text means.
template <typename T> struct isCharacter : std::false_type {};
template <> struct isCharacter<char> : std::true_type {};
template <> struct isCharacter<signed char> : std::true_type {};
template <> struct isCharacter<unsigned char> : std::true_type {};
template <> struct isCharacter<wchar_t> : std::true_type {};
template <> struct isCharacter<char16_t> : std::true_type {};
template <> struct isCharacter<char32_t> : std::true_type {};
#if defined(__cpp_char8_t)
template <> struct isCharacter<char8_t> : std::true_type {};
#endif

// Whether an operator== member or function takes an L on the left and an R
// on the right, as written: unlike `l == r`, these calls are never answered by
// C++20's reversed form `r == l`.
template <typename L, typename R, typename = void> struct takesMemberEquality : std::false_type {};
template <typename L, typename R>
struct takesMemberEquality<L, R, std::void_t<decltype(std::declval<L>().operator==(std::declval<R>()))>>
    : std::true_type {};
template <typename L, typename R, typename = void> struct takesFreeEquality : std::false_type {};
template <typename L, typename R>
struct takesFreeEquality<L, R, std::void_t<decltype(operator==(std::declval<L>(), std::declval<R>()))>>
    : std::true_type {};

// Whether, for an element's object of type V and the probe's, `a == b` would
// call an operator== with the probe's object on the left: under C++20, when
// the only == that takes them is reversed (one whose other side is
// non-const). Under C++17 such a type has no == for the search.
template <typename V>
struct comparesReversed : std::bool_constant<
#if defined(__cpp_impl_three_way_comparison)
                              !takesMemberEquality<V&, const V&>::value && !takesFreeEquality<V&, const V&>::value &&
                              (takesMemberEquality<const V&, V&>::value || takesFreeEquality<const V&, V&>::value)
#else
                              false
#endif
                              > {
};

// Whether `a == b` compiles as the search writes it: an element's object of
// type V on the left, the probe's on the right and const. A const probe keeps
// C++20's reversed form of a non-constant member == (the probe's object on the
// left) out of the running, which clang would otherwise call ambiguous.
template <typename V, typename = void> struct hasEquality : std::false_type {};
template <typename V>
struct hasEquality<V, std::void_t<decltype(std::declval<V&>() == std::declval<const V&>())>>
    : std::negation<comparesReversed<V>> {};

// Whether that `a == b` is also what the loop's `if` needs: a result that a
// condition can test, such as a bool or a class with an explicit operator bool,
// and not a scoped enum. The first operand of ?: is converted as an `if`
// converts its condition.
template <typename V, typename = void> struct isEqualityComparable : std::false_type {};
template <typename V>
struct isEqualityComparable<V, std::void_t<decltype(std::declval<V&>() == std::declval<const V&>() ? 1 : 0)>>
    : std::negation<comparesReversed<V>> {};

// The reasons a pointee search over elements of type T is refused, at most one
// of them true, so that a refused type gets exactly one message.
template <typename T> struct pointeeRefusal {
    using Pointee = typename pointeeOf<T>::type;
    using Object = std::remove_cv_t<Pointee>;
    // A pointee that is itself searched by pointee (a raw or smart pointer),
    // or an array, would have its address compared.
    static constexpr bool indirect = comparesPointee<Object>::value || std::is_array<Object>::value;
    static constexpr bool text = isCharacter<Object>::value;
    static constexpr bool untyped = std::is_void<Object>::value;
    // == is looked at only for the types that passed the checks above:
    // comparing arrays, even unevaluated, draws a warning of its own.
    using Typed = std::bool_constant<!indirect && !text && !untyped>;
    using Unusable = std::conjunction<Typed, std::negation<isEqualityComparable<Pointee>>>;
    // An == that gives no condition, on these pointees or, when they are
    // const, on non-constant ones.
    static constexpr bool untestable = std::conjunction_v<
        Unusable, std::disjunction<hasEquality<Pointee>,
                                   std::conjunction<hasEquality<Object>, std::negation<isEqualityComparable<Object>>>>>;
    static constexpr bool constant =
        std::conjunction_v<Unusable, std::negation<hasEquality<Pointee>>, isEqualityComparable<Object>>;
    static constexpr bool incomparable =
        std::conjunction_v<Unusable, std::negation<hasEquality<Pointee>>, std::negation<hasEquality<Object>>>;
    static constexpr bool none = Typed::value && !untestable && !constant && !incomparable;
};

// Both searches below take one forward pass in list order, so the earliest
// equal element wins, and allocate nothing: no element or probe is copied, and
// the list is left as it is. The element is on the left of ==, the probe on the
// right. Element types that would give a wrong answer, or cannot be compared,
// stop at their assertion; the loop is then left out, so the assertion is the
// only error.

// First element of `list` whose pointee equals the probe's; the list's end
// when there is none. Addresses play no part.
template <typename T, typename A>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, typename std::list<T, A>::value_type value,
                                            std::integral_constant<bool, true> /*pointees*/) {
    using Refusal = pointeeRefusal<T>;
    static_assert(!Refusal::indirect,
                  "the elements point to pointers (raw or smart) or arrays, whose == compares addresses: store "
                  "pointers to the objects themselves, or the arrays as std::array or std::vector");
    static_assert(!Refusal::text, "store std::string or std::string_view elements to compare text");
    static_assert(!Refusal::untyped,
                  "a void pointer has no object to compare: store pointers to the object's own type");
    static_assert(
        !Refusal::untestable,
        "there is an operator==, but its result cannot be tested as a condition (a scoped enum, say): make it "
        "return bool");
    static_assert(!Refusal::constant, "a non-constant member operator== needs non-constant pointees: store pointers "
                                      "to non-const objects, or make operator== a const member");
    static_assert(!Refusal::incomparable,
                  "the pointees have no operator== for two of them: store pointers to a type that has one");
    if constexpr (Refusal::none) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (**it == std::as_const(*value)) { // the probe as const: see hasEquality
                return it;
            }
        }
    }
    return list.end();
}

// Any other element type is compared by value.
template <typename T, typename A>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, typename std::list<T, A>::value_type value,
                                            std::integral_constant<bool, false> /*values*/) {
    // An array's == compares addresses; it is not even looked at, as
    // comparing arrays draws a warning of its own.
    constexpr bool array = std::is_array<T>::value;
    static_assert(!array, "the elements are arrays, whose == compares addresses: store them as std::array or "
                          "std::vector");
    constexpr bool declared = std::conjunction_v<std::bool_constant<!array>, hasEquality<T>>;
    constexpr bool comparable = std::conjunction_v<std::bool_constant<!array>, isEqualityComparable<T>>;
    static_assert(declared || array,
                  "the elements have no operator== for two of them: store a type that has one (a std::shared_ptr "
                  "for a std::weak_ptr; a std::optional needs a const == on its value)");
    static_assert(
        comparable || !declared,
        "there is an operator==, but its result cannot be tested as a condition (a scoped enum, say): make it "
        "return bool");
    if constexpr (comparable) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == std::as_const(value)) { // the probe as const: see hasEquality
                return it;
            }
        }
    }
    return list.end();
}

// The one-call search: picks the comparison from the element type and says so
// on standard output when nothing matches. The caller still gets the end
// iterator and decides what a miss means. The element type comes from the list
// alone, so the probe converts to it. The call is qualified so that a findImpl
// in the namespace of a caller's element type is never chosen. The probe is
// moved on, as findImpl takes it by value.
template <typename T, typename A>
typename std::list<T, A>::iterator find(std::list<T, A>& list, typename std::list<T, A>::value_type value) {
    // An array probe arrives as a pointer, which moves.
    constexpr bool movable = std::is_move_constructible<T>::value || std::is_array<T>::value;
    static_assert(movable, "find moves its probe on, and the elements cannot be moved: store std::unique_ptr or "
                           "std::shared_ptr elements to the objects, which are searched by pointee");
    auto found = list.end();
    if constexpr (movable) {
        found = ::findImpl(list, std::move(value), std::integral_constant<bool, comparesPointee<T>::value>());
    }
    if (found == list.end()) {
        std::cout << "can`t find item" << std::endl;
    }
    return found;
}
