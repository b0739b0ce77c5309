#pragma once

// The search needs C++17. Below it, the header stops at once with the one
// error that names C++17: GCC and clang go on past an #error, into every
// use of find that follows, while a missing header is fatal to both (and to
// clang-cl); MSVC's #error is fatal. MSVC states its standard in _MSVC_LANG,
// as __cplusplus stays 199711L there unless /Zc:__cplusplus is given.
#if (defined(_MSVC_LANG) && _MSVC_LANG < 201703L) || (!defined(_MSVC_LANG) && __cplusplus < 201703L)
#if defined(_MSC_VER) && !defined(__clang__)
#error "pointee_search/find.h needs C++17 or later: compile with /std:c++17"
#else
#include "pointee_search/find.h needs C++17 or later: compile with -std=c++17"
#endif
#endif

#include <iostream>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

// Comparing elements with == is what a caller asks of find, as of std::find,
// floating-point ones too: the search and its checks of that comparison do
// not warn of it, as the standard library's own headers do not.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wfloat-equal"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#endif

// find(list, probe): the first element of a std::list equal to the probe, or
// the list's end, and then the line "can`t find item" on standard output.
// Raw pointers, std::unique_ptr and std::shared_ptr are searched by what they
// point to, never by address: find answers what
//     std::find_if(list.begin(), list.end(), [&](T& e) { return *e == std::as_const(*probe); })
// answers, and for any other element type what
//     std::find_if(list.begin(), list.end(), [&](T& e) { return e == std::as_const(probe); })
// answers. The element's object goes to == as it is in the list, the probe's as
// const, and the language picks the ==, as it does for any a == b.
// findImpl(list, probe, tag) is the same search without the line; its tag is
// the one find chooses: std::integral_constant<bool, true> for the pointer
// kinds, false for the rest.
// The list may be const, and then its const_iterator is returned (its values
// are const elements); for the pointer kinds the probe may also be a pointer
// to the probe's object, const U* or U*, which owns nothing. A temporary
// list is refused.
// A search that would compare addresses, single characters or truth values,
// or that cannot compile, or would call something other than the type's own
// == (a base's, or a conversion's, for const or volatile objects), is refused
// at compile time with one message, the build's only error, that says what to
// do instead (the messages are at the end of this file).
// Both searches take one forward pass, so the earliest equal element wins,
// allocate nothing and leave the list as it is. find moves its probe on to
// findImpl: a probe type that can only be copied (one with a user-declared
// destructor, say, or a deleted move constructor) is copied there, once;
// nothing else is copied.

// The machinery below the searches: declared here, defined at the end.
namespace pointee_search::detail {
enum class Verdict : int;
template <typename T> struct comparesPointee;
template <typename T> constexpr Verdict pointeeVerdict();
template <typename T, bool constantList = false> constexpr Verdict valueVerdict();
template <typename T, bool constantList = false> constexpr Verdict findVerdict();
template <typename T, bool pointees> constexpr Verdict pointerProbeVerdict();
template <typename T> constexpr Verdict rvalueListVerdict();
template <typename T, typename U> constexpr bool takesPointerProbe();
template <typename T> struct pointeeOf;
template <Verdict verdict> constexpr bool accepted();
} // namespace pointee_search::detail

namespace pointee_search::detail {
// The search itself: the first position from `first` on whose element's
// object (its pointee, for `pointees`) equals the probe's object, as const;
// `last` when there is none. The probe is dereferenced only to be compared,
// as the comparison written out does it. Positions are compared as const
// lvalues, so that an unconstrained == template of the element type's (a
// hidden friend taking any two forwarding references), which
// argument-dependent lookup finds through the iterator's template argument,
// only ties with the iterator's own ==, and loses to it as a template.
template <bool pointees, typename Position, typename Probe>
Position firstEqual(Position first, const Position last, const Probe& probe) {
    for (; std::as_const(first) != last; ++first) {
        if constexpr (pointees) {
            if (**first == std::as_const(*probe)) {
                return first;
            }
        } else if (*first == std::as_const(probe)) {
            return first;
        }
    }
    return last;
}

// find's answer, `found`, after the line that reports a miss.
template <typename Position> Position reportingMiss(Position found, const Position end) {
    if (std::as_const(found) == end) {
        std::cout << "can`t find item" << std::endl;
    }
    return found;
}
} // namespace pointee_search::detail

// First element of `list` whose object equals the probe's; the list's end
// when there is none.
template <typename T, typename A>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, typename std::list<T, A>::value_type value,
                                            std::integral_constant<bool, true> /*pointees*/) {
    constexpr auto verdict = ::pointee_search::detail::pointeeVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        return ::pointee_search::detail::firstEqual<true>(list.begin(), list.end(), value);
    } else {
        return list.end();
    }
}

// First element of `list` equal to the probe; the list's end when there is
// none.
template <typename T, typename A>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, typename std::list<T, A>::value_type value,
                                            std::integral_constant<bool, false> /*values*/) {
    constexpr auto verdict = ::pointee_search::detail::valueVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        return ::pointee_search::detail::firstEqual<false>(list.begin(), list.end(), value);
    } else {
        return list.end();
    }
}

// The same searches of a const list. Its pointer elements point to what they
// point to, so they are searched as those of any list; its values are const.
template <typename T, typename A>
typename std::list<T, A>::const_iterator findImpl(const std::list<T, A>& list,
                                                  typename std::list<T, A>::value_type value,
                                                  std::integral_constant<bool, true> /*pointees*/) {
    constexpr auto verdict = ::pointee_search::detail::pointeeVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        return ::pointee_search::detail::firstEqual<true>(list.begin(), list.end(), value);
    } else {
        return list.end();
    }
}

template <typename T, typename A>
typename std::list<T, A>::const_iterator findImpl(const std::list<T, A>& list,
                                                  typename std::list<T, A>::value_type value,
                                                  std::integral_constant<bool, false> /*values*/) {
    constexpr auto verdict = ::pointee_search::detail::valueVerdict<T, true>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        return ::pointee_search::detail::firstEqual<false>(list.begin(), list.end(), value);
    } else {
        return list.end();
    }
}

// A pointer to the probe's object, for elements of the pointer kinds that it
// does not convert to (a const object for a list of non-const pointers, any
// object for the owning ones): nothing is owned or made. U* is deduced, so
// nullptr and 0 never reach these; and where the pointer converts to the
// element type, the searches above take it, as they always have. The probe
// converts to a pointer to the element's const pointee, as a raw pointer
// probe converts to its element type: a base's, a const one's, but no
// volatile object for non-volatile pointees.
template <typename T, typename A, typename U, bool pointees,
          std::enable_if_t<::pointee_search::detail::takesPointerProbe<T, U>(), int> = 0>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, U* probe,
                                            std::integral_constant<bool, pointees> /*tag*/) {
    constexpr auto verdict = ::pointee_search::detail::pointerProbeVerdict<T, pointees>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        const typename ::pointee_search::detail::pointeeOf<T>::type* const object = probe;
        return ::pointee_search::detail::firstEqual<true>(list.begin(), list.end(), object);
    } else {
        return list.end();
    }
}

template <typename T, typename A, typename U, bool pointees,
          std::enable_if_t<::pointee_search::detail::takesPointerProbe<T, U>(), int> = 0>
typename std::list<T, A>::const_iterator findImpl(const std::list<T, A>& list, U* probe,
                                                  std::integral_constant<bool, pointees> /*tag*/) {
    constexpr auto verdict = ::pointee_search::detail::pointerProbeVerdict<T, pointees>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        const typename ::pointee_search::detail::pointeeOf<T>::type* const object = probe;
        return ::pointee_search::detail::firstEqual<true>(list.begin(), list.end(), object);
    } else {
        return list.end();
    }
}

// A temporary list, or one moved from (either binds here before a const
// lvalue reference): the position would outlive it. Refused, whatever the
// probe and the tag.
template <typename T, typename A, typename Probe, bool pointees>
typename std::list<T, A>::const_iterator findImpl(const std::list<T, A>&& list, Probe&& /*probe*/,
                                                  std::integral_constant<bool, pointees> /*tag*/) {
    constexpr auto verdict = ::pointee_search::detail::rvalueListVerdict<T>();
    constexpr bool searched = ::pointee_search::detail::accepted<verdict>();
    static_cast<void>(searched);
    return list.end();
}

// The element type comes from the list alone, so the probe converts to it.
// The call is qualified so that a findImpl in the namespace of a caller's
// element type is never chosen. The probe is made anew in the call, with the
// element type's move constructor even where that is explicit, or its copy
// constructor where there is no move constructor to call, so it is moved or
// copied once.
template <typename T, typename A>
typename std::list<T, A>::iterator find(std::list<T, A>& list, typename std::list<T, A>::value_type value) {
    constexpr auto verdict = ::pointee_search::detail::findVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        using Passed = std::conditional_t<std::is_move_constructible_v<T>, T&&, const T&>;
        return ::pointee_search::detail::reportingMiss(
            ::findImpl(list, static_cast<T>(static_cast<Passed>(value)),
                       std::integral_constant<bool, ::pointee_search::detail::comparesPointee<T>::value>()),
            list.end());
    } else {
        return list.end();
    }
}

// The same of a const list: its const_iterator.
template <typename T, typename A>
typename std::list<T, A>::const_iterator find(const std::list<T, A>& list, typename std::list<T, A>::value_type value) {
    constexpr auto verdict = ::pointee_search::detail::findVerdict<T, true>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        using Passed = std::conditional_t<std::is_move_constructible_v<T>, T&&, const T&>;
        return ::pointee_search::detail::reportingMiss(
            ::findImpl(list, static_cast<T>(static_cast<Passed>(value)),
                       std::integral_constant<bool, ::pointee_search::detail::comparesPointee<T>::value>()),
            list.end());
    } else {
        return list.end();
    }
}

// A pointer to the probe's object (findImpl's above says which), passed on
// as it is: nothing to move.
template <typename T, typename A, typename U,
          std::enable_if_t<::pointee_search::detail::takesPointerProbe<T, U>(), int> = 0>
typename std::list<T, A>::iterator find(std::list<T, A>& list, U* probe) {
    constexpr auto verdict = ::pointee_search::detail::pointeeVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        return ::pointee_search::detail::reportingMiss(::findImpl(list, probe, std::integral_constant<bool, true>()),
                                                       list.end());
    } else {
        return list.end();
    }
}

template <typename T, typename A, typename U,
          std::enable_if_t<::pointee_search::detail::takesPointerProbe<T, U>(), int> = 0>
typename std::list<T, A>::const_iterator find(const std::list<T, A>& list, U* probe) {
    constexpr auto verdict = ::pointee_search::detail::pointeeVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        return ::pointee_search::detail::reportingMiss(::findImpl(list, probe, std::integral_constant<bool, true>()),
                                                       list.end());
    } else {
        return list.end();
    }
}

// A temporary list, or one moved from: refused by findImpl's, whatever the
// probe.
template <typename T, typename A, typename Probe>
typename std::list<T, A>::const_iterator find(const std::list<T, A>&& list, Probe&& probe) {
    return ::findImpl(std::move(list), std::forward<Probe>(probe), std::integral_constant<bool, true>());
}

// The header's own candidates for the checks below, which must see every ==
// that the search's loop sees: those that argument-dependent lookup finds,
// and those declared in the global namespace before the header (or brought
// there by a using-directive), which ordinary lookup from the loop finds
// (pointee_search::detail and pointee_search declare no operator==, so it
// goes on to the global namespace). A candidate declared in the checks' own
// namespace would hide those; nominated from there by a using-directive,
// these appear to the checks as if declared in the global namespace, the
// nearest one that holds both, beside the caller's. Nothing outside the
// checks sees them.
namespace pointee_search_candidates {
namespace exactness {
struct Inexact {};
template <typename X> Inexact operator==(const volatile X& left, const volatile X& right);
} // namespace exactness
namespace functions {
struct Anything {
    template <typename T> Anything(const T& /*any*/) {} // never called: the check is unevaluated
};
struct None {};
None operator==(Anything left, Anything right);
} // namespace functions
} // namespace pointee_search_candidates

namespace pointee_search::detail {

// Raw pointers and the owning smart pointers are searched by pointee; every
// other element type (values, std::optional, iterators, ...) as it is.
template <typename T> struct comparesPointee : std::is_pointer<T> {};
template <typename U, typename D> struct comparesPointee<std::unique_ptr<U, D>> : std::true_type {};
template <typename U> struct comparesPointee<std::shared_ptr<U>> : std::true_type {};

// What an element points to, as its type is written: the U of U*,
// std::unique_ptr<U, D> and std::shared_ptr<U>, so U[] stays an array.
template <typename T> struct pointeeOf { using type = std::remove_pointer_t<T>; };
template <typename U, typename D> struct pointeeOf<std::unique_ptr<U, D>> { using type = U; };
template <typename U> struct pointeeOf<std::shared_ptr<U>> { using type = U; };

template <typename T> struct isUniquePointer : std::false_type {};
template <typename U, typename D> struct isUniquePointer<std::unique_ptr<U, D>> : std::true_type {};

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

// The checks below ask the compiler about expressions the search would
// write, with the operands the search would give them, and nothing else: a
// template == deduces from them as it does in the search, and a deduced
// return type is worked out for them only. Each check is a pair of overloaded
// functions, whose substitution failures both compilers take as no match
// (met in a partial specialization that derives from further checks, an
// inaccessible operator== is an error of its own to clang 14).
template <typename> using Yes = std::true_type;

// Whether `l == r` compiles, whatever its result and whichever operator==
// (the built-in one included) it calls.
template <typename L, typename R> auto comparesCheck(int) -> Yes<decltype(std::declval<L>() == std::declval<R>())>;
template <typename L, typename R> std::false_type comparesCheck(...);
template <typename L, typename R> constexpr bool compares = decltype(comparesCheck<L, R>(0))::value;

// Whether `l == r` gives what the search's `if` can test: a bool, or a class
// with an explicit operator bool, but not a scoped enum or void. The first
// operand of ?: is converted as an `if` converts its condition.
template <typename L, typename R>
auto testableCheck(int) -> Yes<decltype(std::declval<L>() == std::declval<R>() ? 1 : 0)>;
template <typename L, typename R> std::false_type testableCheck(...);
template <typename L, typename R> constexpr bool testable = decltype(testableCheck<L, R>(0))::value;

// Whether a member operator== of the left side takes the right side.
template <typename L, typename R>
auto memberTakesCheck(int) -> Yes<decltype(std::declval<L>().operator==(std::declval<R>()))>;
template <typename L, typename R> std::false_type memberTakesCheck(...);
template <typename L, typename R> constexpr bool memberTakes = decltype(memberTakesCheck<L, R>(0))::value;

// Whether `l == r` finds an operator== that takes both sides as they are:
// `l == r` asked again beside a candidate of the header's own, which takes
// any two objects of one type as const volatile references. Binding those is
// an exact match, so the candidate beats an == reached through a conversion
// (to a number, a bool or a pointer, the built-in one included) and one that
// takes a base class; but every == declared for the type itself (member,
// member template, inherited, free function or hidden friend, template or
// not) that takes the sides as they are binds them with less qualification,
// and beats it. `Inexact` is met where no == beats it; an ambiguity, where an
// == is better for one side and worse for the other (an == for an int,
// reached through a conversion of the right side), or where the better ==
// cannot be called (deleted, inaccessible, or one of several).
namespace exactness {
using namespace ::pointee_search_candidates::exactness;
struct Ambiguous {};
template <typename L, typename R> auto metCheck(int) -> decltype(std::declval<L>() == std::declval<R>());
template <typename L, typename R> Ambiguous metCheck(...);
template <typename L, typename R> using Met = decltype(metCheck<L, R>(0));
template <typename L, typename R>
constexpr bool takenAsTheyAre = !std::is_same_v<Met<L, R>, Inexact> && !std::is_same_v<Met<L, R>, Ambiguous>;
template <typename L, typename R> constexpr bool unresolved = std::is_same_v<Met<L, R>, Ambiguous>;
} // namespace exactness

// Whether an operator== function (no member) takes `l` and `r`, through
// conversions or not: `operator==(l, r)` asked beside a function of the
// header's own that both sides reach only through a conversion to its
// parameter, the worst match there is. `None` is met where no function of
// the type's takes them; `Several` where some do, none better than the rest,
// or where a side converts to anything (a conversion template), so that the
// header's own function cannot take it either: that is no function of the
// type's.
namespace functions {
using namespace ::pointee_search_candidates::functions;
struct Several {};
template <typename L, typename R> auto functionCheck(int) -> decltype(operator==(std::declval<L>(), std::declval<R>()));
template <typename L, typename R> Several functionCheck(...);
template <typename L, typename R> constexpr bool someFunctionTakesCheck() {
    using Met = decltype(functionCheck<L, R>(0));
    if constexpr (std::is_same_v<Met, None>) {
        return false;
    } else if constexpr (std::is_same_v<Met, Several>) {
        return std::is_convertible_v<L, Anything> && std::is_convertible_v<R, Anything>;
    } else {
        return true;
    }
}
template <typename L, typename R> constexpr bool someFunctionTakes = someFunctionTakesCheck<L, R>();
} // namespace functions

// What an implicit conversion gives a class that `l == r` takes to the
// built-in == (or to an == for another type): overload resolution tells, as it
// does there. The number converted to matches its own overload exactly; an
// object pointer (or nullptr) prefers const volatile void* to bool; a function
// or member pointer converts to bool alone; a class without any of these
// conversions falls to the ellipsis; and several conversions, none better,
// make the call ambiguous.
template <typename To> struct Conversion {};
struct NoConversion {};
Conversion<char> convertedTo(char);
Conversion<signed char> convertedTo(signed char);
Conversion<unsigned char> convertedTo(unsigned char);
Conversion<wchar_t> convertedTo(wchar_t);
Conversion<char16_t> convertedTo(char16_t);
Conversion<char32_t> convertedTo(char32_t);
#if defined(__cpp_char8_t)
Conversion<char8_t> convertedTo(char8_t);
#endif
Conversion<short> convertedTo(short);
Conversion<unsigned short> convertedTo(unsigned short);
Conversion<int> convertedTo(int);
Conversion<unsigned> convertedTo(unsigned);
Conversion<long> convertedTo(long);
Conversion<unsigned long> convertedTo(unsigned long);
Conversion<long long> convertedTo(long long);
Conversion<unsigned long long> convertedTo(unsigned long long);
Conversion<float> convertedTo(float);
Conversion<double> convertedTo(double);
Conversion<long double> convertedTo(long double);
#if defined(__SIZEOF_INT128__)
// The compilers' 128-bit integers are numbers too (__extension__: the bare
// keyword draws -Wpedantic's warning).
__extension__ using Int128 = __int128;
__extension__ using UnsignedInt128 = unsigned __int128;
Conversion<Int128> convertedTo(Int128);
Conversion<UnsignedInt128> convertedTo(UnsignedInt128);
#endif
Conversion<bool> convertedTo(bool);
Conversion<const volatile void*> convertedTo(const volatile void*);
NoConversion convertedTo(...);
struct SeveralConversions {};
template <typename R> auto conversionCheck(int) -> decltype(::pointee_search::detail::convertedTo(std::declval<R>()));
template <typename R> SeveralConversions conversionCheck(...);
template <typename R> using ConversionOf = decltype(conversionCheck<R>(0));

// Whether an `l == r` that takes no == as they are compares values: both sides
// convert to the same number, or neither converts to anything listed above
// (an inherited ==, one for a class they convert to). A bool would be their
// truth, a pointer an address, and two different conversions compare
// different things.
template <typename L, typename R>
constexpr bool comparesConvertedValues =
    std::is_same_v<ConversionOf<L>, ConversionOf<R>> && !std::is_same_v<ConversionOf<L>, Conversion<bool>> &&
    !std::is_same_v<ConversionOf<L>, Conversion<const volatile void*>> &&
    !std::is_same_v<ConversionOf<L>, SeveralConversions>;

template <typename V> constexpr bool isClassOrUnion = std::is_class_v<V> || std::is_union_v<V>;

// Whether V is defined here: an object type of a known size.
template <typename V, typename = void> struct isComplete : std::false_type {};
template <typename V> struct isComplete<V, std::void_t<decltype(sizeof(V))>> : std::true_type {};

// What the search decides for an element type: accepted, or the first reason
// that refuses it. Each refusal has one message, in `accepted` below.
enum class Verdict : int {
    accepted,
    valuesByPointee,       // the true tag on elements that are no pointers
    pointersByValue,       // the false tag on pointers: their addresses
    temporaryList,         // a list passed as an rvalue: the position outlives it
    indirect,              // pointees that are pointers or arrays: their addresses
    text,                  // character pointees: the first character only
    untyped,               // void pointees: no object
    handle,                // a std::unique_ptr whose deleter's pointer type does not point to its elements
    incomplete,            // pointees of a type only declared: nothing to compare can be seen
    array,                 // C array elements: their addresses
    untestable,            // an == whose result no condition can test
    volatilePointees,      // volatile pointees that the type's own == does not take
    constantMember,        // const pointees of a non-constant member ==
    constantParameter,     // const pointees of an == that takes them by non-const reference
    constantListMember,    // the const elements of a const list, and a non-constant member ==
    constantListParameter, // the const elements of a const list, and an == that takes them by non-const reference
    constantProbe,         // an == that takes its right side by non-const reference
    uncallable,            // an == that takes them, but `a == b` cannot call it
    rvalueEquality,        // an == that takes only rvalues, never the objects in the list
    converted,             // no == of their own: a truth, an address, or two conversions
    noPointeeEquality,     // no == at all
    noElementEquality,     // no == at all
    immovable,             // find passes its probe on, moved or copied
    immovableDeleter,      // ... and a std::unique_ptr moves only with its deleter
};

// The verdict on `l == r`, the element's object (L, as it is in the list) on
// the left and the probe's (R, const) on the right; `none` is the verdict for
// no == at all. NonConstantRight is R without its const: an == that takes only
// that cannot take the probe, and the search must not fall back to a
// conversion in its place. An == that takes the two only as rvalues cannot
// take objects that stay where they are.
template <typename L, typename R, Verdict none> constexpr Verdict comparisonVerdict() {
    using NonConstantRight = std::remove_const_t<std::remove_reference_t<R>>&;
    // The objects without their const, for an == that takes only rvalues.
    using LeftObject = std::remove_const_t<std::remove_reference_t<L>>;
    using RightObject = std::remove_const_t<std::remove_reference_t<R>>;
    constexpr bool isClass = isClassOrUnion<std::remove_cv_t<std::remove_reference_t<L>>>;
    // Numbers, enums and pointers are compared as the language compares them;
    // a class, by an == of its own, or else by what it converts to.
    constexpr bool byItsOwn = !isClass || exactness::takenAsTheyAre<L, R>;
    // Whether the type's own == takes only a non-const right side: a class's
    // that takes that as it is, an enum's function. Neither a conversion nor
    // the built-in == stands in for it.
    constexpr bool ownTakesOnlyNonConstant =
        isClass ? !exactness::takenAsTheyAre<L, R> && exactness::takenAsTheyAre<L, NonConstantRight>
                : !functions::someFunctionTakes<L, R> && functions::someFunctionTakes<L, NonConstantRight>;
    if constexpr (!compares<L, R>) {
        if constexpr (memberTakes<L, R> || functions::someFunctionTakes<L, R> || exactness::unresolved<L, R>) {
            return Verdict::uncallable;
        } else if constexpr (ownTakesOnlyNonConstant) {
            return Verdict::constantProbe;
        } else if constexpr (compares<std::remove_reference_t<L>&&, std::remove_reference_t<R>&&> ||
                             memberTakes<std::remove_reference_t<L>&&, std::remove_reference_t<R>&&> ||
                             functions::someFunctionTakes<std::remove_reference_t<L>&&, std::remove_reference_t<R>&&> ||
                             (compares<LeftObject&&, RightObject&&> && !compares<LeftObject&, RightObject&>)) {
            // As rvalues: as they are, called as a == b or, where C++20 finds
            // that ambiguous with its reversed form, as the member or the
            // function itself; or both non-const (where non-const lvalues do
            // not compare, through a conversion only they have).
            return Verdict::rvalueEquality;
        } else {
            return none;
        }
    } else if constexpr (!testable<L, R>) {
        return Verdict::untestable;
    } else if constexpr (ownTakesOnlyNonConstant) {
        return Verdict::constantProbe;
    } else if constexpr (!byItsOwn && !comparesConvertedValues<L, R>) {
        return Verdict::converted;
    } else {
        return Verdict::accepted;
    }
}

// The verdict on objects of type V, which may be const or volatile (the
// pointees of a list, or the const elements of a const one). Those are
// searched only where `a == b` takes them with the == that takes the same
// objects without const or volatile: one of the type's own that takes them
// as they are stays so, a member or a function that takes those takes these
// too, or else what they convert to decides, as for those. Never a base's ==
// or a conversion in place of the type's own; where `a == b` picks an == it
// cannot call, that is what refuses them. `none`, `member` and `parameter`
// are the verdicts for no == at all, and for a non-constant member or a
// non-const reference parameter that const objects cannot take.
template <typename V, Verdict none, Verdict member, Verdict parameter> constexpr Verdict qualifiedVerdict() {
    using Object = std::remove_cv_t<V>;
    using Left = V&;
    using Right = const V&;
    constexpr bool isClass = isClassOrUnion<Object>;
    constexpr bool memberStays = !memberTakes<Object&, const Object&> || memberTakes<Left, Right>;
    constexpr bool functionStays =
        !functions::someFunctionTakes<Object&, const Object&> || functions::someFunctionTakes<Left, Right>;
    constexpr bool plainTakenAsTheyAre = isClass && exactness::takenAsTheyAre<Object&, const Object&>;
    constexpr bool sameEquality = compares<Left, Right> && ((isClass && exactness::takenAsTheyAre<Left, Right>) ||
                                                            (!plainTakenAsTheyAre && memberStays && functionStays));
    constexpr Verdict plain = comparisonVerdict<Object&, const Object&, none>();
    if constexpr (std::is_same_v<V, Object> || plain != Verdict::accepted) {
        return plain;
    } else if constexpr (sameEquality) {
        return comparisonVerdict<Left, Right, none>();
    } else if constexpr (!compares<Left, Right> && exactness::unresolved<Left, Right>) {
        // An == for these objects themselves that cannot be called: deleted,
        // inaccessible, or one of several.
        return Verdict::uncallable;
    } else if constexpr (std::is_volatile_v<V>) {
        return Verdict::volatilePointees;
    } else if constexpr (!memberStays || (functionStays && memberTakes<Object&, const Object&>)) {
        // A non-constant member, or one that takes them only through a
        // conversion.
        return member;
    } else {
        // A function that takes them by non-const reference, or under C++20 the
        // reversed form of a member that takes its argument so.
        return parameter;
    }
}

struct NoDereference {};
template <typename P> auto dereferencedCheck(int) -> decltype(*std::declval<P&>());
template <typename P> NoDereference dereferencedCheck(...);

// Whether T is a std::unique_ptr whose deleter names a pointer type that *
// does not dereference to an element (a file descriptor, say, or a void*): a
// handle rather than a pointer to the element. A raw pointer type is not
// dereferenced even in the check, which clang warns of for void*.
template <typename T> constexpr bool isHandle() {
    if constexpr (!isUniquePointer<T>::value) {
        return false;
    } else if constexpr (std::is_pointer_v<typename T::pointer>) {
        return !std::is_convertible_v<typename T::pointer, typename T::element_type*>;
    } else {
        return !std::is_convertible_v<decltype(dereferencedCheck<typename T::pointer>(0)), typename T::element_type&>;
    }
}

template <typename T> constexpr Verdict pointeeVerdict() {
    using Pointee = typename pointeeOf<T>::type;
    using Object = std::remove_cv_t<Pointee>;
    if constexpr (!comparesPointee<T>::value) {
        return Verdict::valuesByPointee;
    } else if constexpr (std::is_void_v<Object>) {
        return Verdict::untyped;
    } else if constexpr (::pointee_search::detail::isHandle<T>()) {
        return Verdict::handle;
    } else if constexpr (comparesPointee<Object>::value || std::is_array_v<Object>) {
        return Verdict::indirect;
    } else if constexpr (isCharacter<Object>::value) {
        return Verdict::text;
    } else if constexpr (!std::is_function_v<Object> && !isComplete<Object>::value &&
                         !compares<Pointee&, const Pointee&>) {
        return Verdict::incomplete;
    } else if constexpr (!std::is_function_v<Object> && !isComplete<Object>::value) {
        // Only a function declared for the type itself can take it, neither a
        // conversion nor a base's ==: its result decides.
        return testable<Pointee&, const Pointee&> ? Verdict::accepted : Verdict::untestable;
    } else {
        return ::pointee_search::detail::qualifiedVerdict<Pointee, Verdict::noPointeeEquality, Verdict::constantMember,
                                                          Verdict::constantParameter>();
    }
}

// The verdict on elements compared as they are; a const list's are const.
template <typename T, bool constantList> constexpr Verdict valueVerdict() {
    if constexpr (comparesPointee<T>::value) {
        return Verdict::pointersByValue;
    } else if constexpr (std::is_array_v<T>) {
        // Not even looked at further: comparing arrays draws a warning of its own.
        return Verdict::array;
    } else if constexpr (constantList) {
        return ::pointee_search::detail::qualifiedVerdict<
            const T, Verdict::noElementEquality, Verdict::constantListMember, Verdict::constantListParameter>();
    } else {
        return ::pointee_search::detail::comparisonVerdict<T&, const T&, Verdict::noElementEquality>();
    }
}

// find's verdict: the search's, once the probe can be passed on to findImpl,
// moved or copied. An array probe arrives as a pointer, which moves.
template <typename T, bool constantList> constexpr Verdict findVerdict() {
    if constexpr (!std::is_move_constructible_v<T> && !std::is_copy_constructible_v<T> && !std::is_array_v<T>) {
        return isUniquePointer<T>::value ? Verdict::immovableDeleter : Verdict::immovable;
    } else if constexpr (comparesPointee<T>::value) {
        return ::pointee_search::detail::pointeeVerdict<T>();
    } else {
        return ::pointee_search::detail::valueVerdict<T, constantList>();
    }
}

// The verdict on a search by a pointer to the probe's object, with the tag
// given: the elements are pointers.
template <typename T, bool pointees> constexpr Verdict pointerProbeVerdict() {
    if constexpr (pointees) {
        return ::pointee_search::detail::pointeeVerdict<T>();
    } else {
        return Verdict::pointersByValue;
    }
}

// A list passed as an rvalue is refused whatever it holds.
template <typename T> constexpr Verdict rvalueListVerdict() { return Verdict::temporaryList; }

// Whether a U* probe is a pointer to the probe's object for a list of T that
// the probe does not convert to: T is a pointer kind, and U* converts to a
// pointer to its const pointee.
template <typename T, typename U> constexpr bool takesPointerProbe() {
    if constexpr (!comparesPointee<T>::value || std::is_convertible_v<U*, T>) {
        return false;
    } else {
        return std::is_convertible_v<U*, const typename pointeeOf<T>::type*>;
    }
}

// Every refusal, with what to do instead: one branch for each verdict, so
// that a refused one stops the build here with its message as the only
// error; the caller compiles its loop only when this is true. A verdict
// without a branch of its own falls to the last one, which stops the build
// all the same.
template <Verdict verdict> constexpr bool accepted() {
    if constexpr (verdict == Verdict::accepted) {
        return true;
    } else if constexpr (verdict == Verdict::valuesByPointee) {
        static_assert(verdict != Verdict::valuesByPointee,
                      "findImpl with std::integral_constant<bool, true> compares what elements point to, and these "
                      "elements are no pointers: call find, or findImpl with std::integral_constant<bool, false>");
    } else if constexpr (verdict == Verdict::pointersByValue) {
        static_assert(verdict != Verdict::pointersByValue,
                      "findImpl with std::integral_constant<bool, false> compares the elements themselves, and these "
                      "are pointers, whose == compares addresses: call find, or findImpl with "
                      "std::integral_constant<bool, true>");
    } else if constexpr (verdict == Verdict::temporaryList) {
        static_assert(verdict != Verdict::temporaryList,
                      "the list is an rvalue (a temporary, or std::move of a list), and the search returns a "
                      "position in it, which a temporary takes with it when it is destroyed at the end of the "
                      "call: search a list that outlives the position, passed as an lvalue");
    } else if constexpr (verdict == Verdict::indirect) {
        static_assert(verdict != Verdict::indirect,
                      "the elements point to pointers (raw or smart) or arrays, whose == compares addresses: store "
                      "pointers to the objects themselves, or the arrays as std::array or std::vector");
    } else if constexpr (verdict == Verdict::text) {
        static_assert(verdict != Verdict::text,
                      "the elements point to characters, of which only the first would be compared: store "
                      "std::string or std::string_view elements to compare text, pointers to std::byte to compare "
                      "single bytes, or std::vector<std::byte> elements to compare byte buffers");
    } else if constexpr (verdict == Verdict::untyped) {
        static_assert(verdict != Verdict::untyped,
                      "a void pointer has no object to compare: store pointers to the object's own type");
    } else if constexpr (verdict == Verdict::handle) {
        static_assert(verdict != Verdict::handle,
                      "these std::unique_ptr elements hold their deleter's pointer type, which * does not "
                      "dereference to their element type, so there is no pointee to compare: store pointers to the "
                      "objects themselves");
    } else if constexpr (verdict == Verdict::incomplete) {
        static_assert(verdict != Verdict::incomplete,
                      "the elements point to a type that is declared but not defined where the search is compiled, "
                      "and no operator== declared for it takes two of them: define the type (include its header) "
                      "before the search");
    } else if constexpr (verdict == Verdict::array) {
        static_assert(verdict != Verdict::array,
                      "the elements are arrays, whose == compares addresses: store them as std::array or "
                      "std::vector");
    } else if constexpr (verdict == Verdict::untestable) {
        static_assert(verdict != Verdict::untestable,
                      "there is an operator==, but its result cannot be tested as a condition (a scoped enum or "
                      "void, say): make it return bool");
    } else if constexpr (verdict == Verdict::volatilePointees) {
        static_assert(verdict != Verdict::volatilePointees,
                      "the pointees are volatile, and their operator== takes no volatile object: store pointers to "
                      "non-volatile objects, or give the type an operator== for volatile ones");
    } else if constexpr (verdict == Verdict::constantMember) {
        static_assert(verdict != Verdict::constantMember,
                      "a non-constant member operator== needs non-constant pointees: store pointers to non-const "
                      "objects, or make operator== a const member");
    } else if constexpr (verdict == Verdict::constantParameter) {
        static_assert(verdict != Verdict::constantParameter,
                      "an operator== that takes them by non-const reference needs non-constant pointees: store "
                      "pointers to non-const objects, or make that parameter a const reference");
    } else if constexpr (verdict == Verdict::constantListMember) {
        static_assert(verdict != Verdict::constantListMember,
                      "the list is const, and so are its elements, whose operator== is a non-constant member: "
                      "search a list that is not const, or make operator== a const member");
    } else if constexpr (verdict == Verdict::constantListParameter) {
        static_assert(verdict != Verdict::constantListParameter,
                      "the list is const, and so are its elements, which their operator== takes by non-const "
                      "reference: search a list that is not const, or make that parameter a const reference");
    } else if constexpr (verdict == Verdict::constantProbe) {
        static_assert(verdict != Verdict::constantProbe,
                      "an operator== that takes its right side by non-const reference cannot take find's probe, "
                      "which is const: make that parameter a const reference");
    } else if constexpr (verdict == Verdict::uncallable) {
        static_assert(verdict != Verdict::uncallable,
                      "an operator== takes two of them, but a == b does not call it: a == b is ambiguous (two such "
                      "operators, say), or picks one that is deleted or inaccessible, or under C++20 its reversed "
                      "form b == a: give the type one public operator== that takes const objects of the type "
                      "itself");
    } else if constexpr (verdict == Verdict::rvalueEquality) {
        static_assert(verdict != Verdict::rvalueEquality,
                      "their operator== takes only rvalues (an X&& or const X&& parameter, or a member qualified "
                      "&&), and the search compares objects that stay where they are: make it take const "
                      "references");
    } else if constexpr (verdict == Verdict::converted) {
        static_assert(verdict != Verdict::converted,
                      "there is no operator== for two of them that the search can see, and a == b would compare "
                      "what they convert to (a bool, an address, or one of several conversions): give the type an "
                      "operator== of its own, beside it");
    } else if constexpr (verdict == Verdict::noPointeeEquality) {
        static_assert(verdict != Verdict::noPointeeEquality,
                      "the pointees have no operator== for two of them that the search can see (a member, a function "
                      "that argument-dependent lookup finds, or one declared before find.h): store pointers to a "
                      "type that has one");
    } else if constexpr (verdict == Verdict::noElementEquality) {
        static_assert(verdict != Verdict::noElementEquality,
                      "the elements have no operator== for two of them that the search can see (a member, a "
                      "function that argument-dependent lookup finds, or one declared before find.h): store a type "
                      "that has one (a std::shared_ptr for a std::weak_ptr; a std::optional needs a const == on its "
                      "value)");
    } else if constexpr (verdict == Verdict::immovable) {
        static_assert(verdict != Verdict::immovable,
                      "find passes its probe on to findImpl, and the elements can be neither moved nor copied: "
                      "store std::unique_ptr or std::shared_ptr elements to the objects, which are searched by "
                      "pointee");
    } else if constexpr (verdict == Verdict::immovableDeleter) {
        static_assert(verdict != Verdict::immovableDeleter,
                      "find passes its probe on to findImpl, and these std::unique_ptr elements cannot be moved, as "
                      "their deleter cannot: give the deleter a move constructor");
    } else {
        static_assert(verdict == Verdict::accepted,
                      "find.h refuses this search with a verdict that has no branch here: give the verdict its "
                      "static_assert and message in accepted()");
    }
    return false;
}

} // namespace pointee_search::detail

#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
