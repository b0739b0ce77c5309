#pragma once

#include <iostream>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

// The search's own helpers, out of the global namespace, where only find and
// findImpl are.
namespace pointee_search::detail {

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

// The expression checks are overloaded functions, whose substitution failures
// both compilers take as no match: met in a partial specialization that
// derives from further checks, an inaccessible operator== is an error of its
// own to clang 14.

// Whether `l == r` compiles, whatever its result and whichever operator==
// (the built-in one included) it calls.
template <typename L, typename R>
auto comparesCheck(int) -> decltype(void(std::declval<L>() == std::declval<R>()), std::true_type());
template <typename L, typename R> std::false_type comparesCheck(...);
template <typename L, typename R> constexpr bool compares = decltype(comparesCheck<L, R>(0))::value;

// Whether `l == r` also gives what an `if` can test: a bool, or a class with an
// explicit operator bool, but not a scoped enum. The first operand of ?: is
// converted as an `if` converts its condition.
template <typename L, typename R>
auto comparesAsConditionCheck(int) -> decltype(std::declval<L>() == std::declval<R>() ? 1 : 0, std::true_type());
template <typename L, typename R> std::false_type comparesAsConditionCheck(...);
template <typename L, typename R>
constexpr bool comparesAsCondition = decltype(comparesAsConditionCheck<L, R>(0))::value;

// Stands for a V& or const V& (Reference) that converts to nothing else, so
// that a member operator== that takes it takes the type itself, and not
// something the argument converts to (an int from its operator bool, say).
template <typename Reference> struct Exactly {
    operator Reference() const; // never called: the checks are unevaluated
};

// Whether an operator== of the type's own takes an L on the left and an R on
// the right: a member that takes R as it is, or a function (a hidden friend
// included) that takes the two. Unlike `l == r`, these calls never reach the
// built-in == and are never answered by C++20's reversed form `r == l`. (A
// function is called with L and R themselves, so that a template over the
// type can deduce it.)
template <typename L, typename R>
auto memberEqualityTakesCheck(int)
    -> decltype(void(std::declval<L>().operator==(std::declval<Exactly<R>>())), std::true_type());
template <typename L, typename R> std::false_type memberEqualityTakesCheck(...);
template <typename L, typename R>
constexpr bool memberEqualityTakes = decltype(memberEqualityTakesCheck<L, R>(0))::value;

template <typename L, typename R>
auto functionEqualityTakesCheck(int)
    -> decltype(void(operator==(std::declval<L>(), std::declval<R>())), std::true_type());
template <typename L, typename R> std::false_type functionEqualityTakesCheck(...);
template <typename L, typename R>
constexpr bool functionEqualityTakes = decltype(functionEqualityTakesCheck<L, R>(0))::value;

template <typename L, typename R>
constexpr bool ownEqualityTakes = memberEqualityTakes<L, R> || functionEqualityTakes<L, R>;

// What the built-in == compares when `a == b` takes it through a class's
// conversions: overload resolution tells, as it picks the built-in ==. The type
// converted to matches its own overload exactly; an object pointer (or
// nullptr) prefers const volatile void* to bool; a function or member pointer
// converts to bool alone; a type not listed here (a scoped enum, say) falls to
// the ellipsis; and several conversions, none better, make the call ambiguous.
struct Number {};
struct TruthOrAddress {};
struct Unlisted {};
Number convertedTo(char);
Number convertedTo(signed char);
Number convertedTo(unsigned char);
Number convertedTo(wchar_t);
Number convertedTo(char16_t);
Number convertedTo(char32_t);
#if defined(__cpp_char8_t)
Number convertedTo(char8_t);
#endif
Number convertedTo(short);
Number convertedTo(unsigned short);
Number convertedTo(int);
Number convertedTo(unsigned);
Number convertedTo(long);
Number convertedTo(unsigned long);
Number convertedTo(long long);
Number convertedTo(unsigned long long);
Number convertedTo(float);
Number convertedTo(double);
Number convertedTo(long double);
TruthOrAddress convertedTo(bool);
TruthOrAddress convertedTo(const volatile void*);
Unlisted convertedTo(...);
template <typename R> auto conversionCheck(int) -> decltype(::pointee_search::detail::convertedTo(std::declval<R>()));
template <typename R> void conversionCheck(...); // ambiguous
template <typename R>
constexpr bool convertsToValue = std::is_same_v<decltype(conversionCheck<R>(0)), Number> ||
                                 std::is_same_v<decltype(conversionCheck<R>(0)), Unlisted>;

template <typename V> constexpr bool isClassOrUnion = std::is_class_v<V> || std::is_union_v<V>;

// The element's object as the left side of ==: const where an operator== of
// the type's own takes two const objects, so that C++20's reversed form, the
// probe on the left, never binds the element better and so never wins; else
// as it is, for an == that needs a non-const left side (the records').
template <typename V>
using LeftSide = std::conditional_t<isClassOrUnion<V> && ownEqualityTakes<const V&, const V&>, const V&, V&>;
template <typename V> LeftSide<V> asLeftSide(V& object) { return object; }

// What the search decides for an element type: accepted, or the first reason
// that refuses it. Each refusal has one message, in `accepted` below.
enum class Verdict {
    accepted,
    valuesByPointee,  // the true tag on elements that are no pointers
    pointersByValue,  // the false tag on pointers: their addresses
    indirect,         // pointees that are pointers or arrays: their addresses
    text,             // character pointees: the first character only
    untyped,          // void pointees: no object
    handle,           // a std::unique_ptr whose deleter's pointer has no *
    array,            // C array elements: their addresses
    untestable,       // an == whose result no condition can test
    volatilePointees, // an == that takes no volatile object
    constantMember,   // a non-constant member == on const pointees
    constantFunction, // an == function taking a non-const left side, on const pointees
    uncallable,       // an == that takes them, but `a == b` cannot call it
    converted,        // no == of their own: the built-in one, on a bool or an address
    noPointeeEquality,
    noElementEquality,
    immovable,        // find moves its probe on
    immovableDeleter, // ... and a std::unique_ptr moves only with its deleter
};

// How the search would compare an element's object of type V, on the left (see
// LeftSide), with the probe's, on the right and const: a const probe keeps
// C++20's reversed form of a non-constant member == out of the running, which
// clang would otherwise call ambiguous. `none` is the verdict for no == at all.
template <typename V, Verdict none> constexpr Verdict comparisonVerdict() {
    using Object = std::remove_cv_t<V>;
    using Left = LeftSide<V>;
    if constexpr (!isClassOrUnion<Object>) {
        // Numbers, enums, pointers to functions or members: the built-in ==.
        return compares<Left, const V&> ? Verdict::accepted : none;
    } else if constexpr (ownEqualityTakes<Left, const V&>) {
        if constexpr (!compares<Left, const V&>) {
            return Verdict::uncallable;
        } else if constexpr (!comparesAsCondition<Left, const V&>) {
            return Verdict::untestable;
        } else {
            return Verdict::accepted;
        }
    } else if constexpr (!std::is_same_v<V, Object> && ownEqualityTakes<LeftSide<Object>, const Object&>) {
        // The type's own == takes objects that are neither const nor volatile.
        if constexpr (!comparesAsCondition<LeftSide<Object>, const Object&>) {
            return Verdict::untestable;
        } else if constexpr (std::is_volatile_v<V>) {
            return Verdict::volatilePointees;
        } else if constexpr (memberEqualityTakes<Object&, const Object&>) {
            return Verdict::constantMember;
        } else {
            return Verdict::constantFunction;
        }
    } else if constexpr (ownEqualityTakes<Object&, Object&> || !compares<Left, const V&>) {
        // No == at all, or one of its own that takes the other side as
        // non-const, so that only the probe's object could be its left side:
        // none for the search, under C++17 and C++20 alike, whatever the type
        // converts to.
        return none;
    } else if constexpr (!comparesAsCondition<Left, const V&>) {
        return Verdict::untestable;
    } else if constexpr (!convertsToValue<Left> || !convertsToValue<const V&>) {
        return Verdict::converted;
    } else {
        // A standard type's == template, or a conversion to a number.
        return Verdict::accepted;
    }
}

template <typename P> auto dereferencesCheck(int) -> decltype(void(*std::declval<P&>()), std::true_type());
template <typename P> std::false_type dereferencesCheck(...);

// Whether T is a std::unique_ptr whose deleter names a pointer type that *
// cannot dereference: a handle (a file descriptor, say) rather than a pointer
// to an object.
template <typename T> constexpr bool isHandle() {
    if constexpr (isUniquePointer<T>::value) {
        return !decltype(dereferencesCheck<typename T::pointer>(0))::value;
    } else {
        return false;
    }
}

template <typename T> constexpr Verdict pointeeVerdict() {
    using Pointee = typename pointeeOf<T>::type;
    using Object = std::remove_cv_t<Pointee>;
    if constexpr (!comparesPointee<T>::value) {
        return Verdict::valuesByPointee;
    } else if constexpr (::pointee_search::detail::isHandle<T>()) {
        return Verdict::handle;
    } else if constexpr (comparesPointee<Object>::value || std::is_array_v<Object>) {
        return Verdict::indirect;
    } else if constexpr (isCharacter<Object>::value) {
        return Verdict::text;
    } else if constexpr (std::is_void_v<Object>) {
        return Verdict::untyped;
    } else {
        return ::pointee_search::detail::comparisonVerdict<Pointee, Verdict::noPointeeEquality>();
    }
}

template <typename T> constexpr Verdict valueVerdict() {
    if constexpr (comparesPointee<T>::value) {
        return Verdict::pointersByValue;
    } else if constexpr (std::is_array_v<T>) {
        // Not even looked at further: comparing arrays draws a warning of its own.
        return Verdict::array;
    } else {
        return ::pointee_search::detail::comparisonVerdict<T, Verdict::noElementEquality>();
    }
}

// find's verdict: the search's, once the probe can be moved on to findImpl.
// An array probe arrives as a pointer, which moves.
template <typename T> constexpr Verdict findVerdict() {
    if constexpr (!std::is_move_constructible_v<T> && !std::is_array_v<T>) {
        return isUniquePointer<T>::value ? Verdict::immovableDeleter : Verdict::immovable;
    } else if constexpr (comparesPointee<T>::value) {
        return ::pointee_search::detail::pointeeVerdict<T>();
    } else {
        return ::pointee_search::detail::valueVerdict<T>();
    }
}

// Every refusal, with what to do instead. A refused verdict stops the build
// here, with its message as the only error: the caller compiles its loop only
// when this is true.
template <Verdict verdict> constexpr bool accepted() {
    static_assert(verdict != Verdict::valuesByPointee,
                  "findImpl with std::integral_constant<bool, true> compares what elements point to, and these "
                  "elements are no pointers: call find, or findImpl with std::integral_constant<bool, false>");
    static_assert(verdict != Verdict::pointersByValue,
                  "findImpl with std::integral_constant<bool, false> compares the elements themselves, and these are "
                  "pointers, whose == compares addresses: call find, or findImpl with "
                  "std::integral_constant<bool, true>");
    static_assert(verdict != Verdict::indirect,
                  "the elements point to pointers (raw or smart) or arrays, whose == compares addresses: store "
                  "pointers to the objects themselves, or the arrays as std::array or std::vector");
    static_assert(verdict != Verdict::text,
                  "the elements point to characters, of which only the first would be compared: store std::string or "
                  "std::string_view elements to compare text, pointers to std::byte to compare single bytes, or "
                  "std::vector<std::byte> elements to compare byte buffers");
    static_assert(verdict != Verdict::untyped,
                  "a void pointer has no object to compare: store pointers to the object's own type");
    static_assert(verdict != Verdict::handle,
                  "these std::unique_ptr elements hold their deleter's pointer type, which * cannot dereference, so "
                  "there is no pointee to compare: store pointers to the objects themselves");
    static_assert(verdict != Verdict::array,
                  "the elements are arrays, whose == compares addresses: store them as std::array or std::vector");
    static_assert(
        verdict != Verdict::untestable,
        "there is an operator==, but its result cannot be tested as a condition (a scoped enum, say): make it "
        "return bool");
    static_assert(verdict != Verdict::volatilePointees,
                  "the pointees are volatile, and their operator== takes no volatile object: store pointers to "
                  "non-volatile objects, or give the type an operator== for volatile ones");
    static_assert(verdict != Verdict::constantMember,
                  "a non-constant member operator== needs non-constant pointees: store pointers to non-const "
                  "objects, or make operator== a const member");
    static_assert(verdict != Verdict::constantFunction,
                  "an operator== function whose left parameter is a non-const reference needs non-constant "
                  "pointees: store pointers to non-const objects, or make that parameter a const reference");
    static_assert(verdict != Verdict::uncallable,
                  "an operator== takes two of them, but a == b does not call it: a == b is ambiguous (two such "
                  "operators, say), or picks one that is deleted or inaccessible, or under C++20 its reversed form "
                  "b == a: give the type one public operator== that takes const objects of the type itself");
    static_assert(verdict != Verdict::converted,
                  "there is no operator== for two of them, and a == b would compare what they convert to (a bool, "
                  "an address, or one of several conversions): give the type an operator== of its own");
    static_assert(verdict != Verdict::noPointeeEquality,
                  "the pointees have no operator== for two of them: store pointers to a type that has one");
    static_assert(verdict != Verdict::noElementEquality,
                  "the elements have no operator== for two of them: store a type that has one (a std::shared_ptr "
                  "for a std::weak_ptr; a std::optional needs a const == on its value)");
    static_assert(verdict != Verdict::immovable,
                  "find moves its probe on, and the elements cannot be moved: store std::unique_ptr or "
                  "std::shared_ptr elements to the objects, which are searched by pointee");
    static_assert(verdict != Verdict::immovableDeleter,
                  "find moves its probe on, and these std::unique_ptr elements cannot be moved, as their deleter "
                  "cannot: give the deleter a move constructor");
    return verdict == Verdict::accepted;
}

} // namespace pointee_search::detail

// Both searches below take one forward pass in list order, so the earliest
// equal element wins, and allocate nothing: no element or probe is copied, and
// the list is left as it is. The element is on the left of == (see LeftSide),
// the probe on the right, as const (see comparisonVerdict).

// First element of `list` whose pointee equals the probe's; the list's end
// when there is none. Addresses play no part.
template <typename T, typename A>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, typename std::list<T, A>::value_type value,
                                            std::integral_constant<bool, true> /*pointees*/) {
    constexpr auto verdict = ::pointee_search::detail::pointeeVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (::pointee_search::detail::asLeftSide(**it) == std::as_const(*value)) {
                return it;
            }
        }
    }
    return list.end();
}

// First element of `list` equal to the probe; the list's end when there is
// none. Element types that are not searched by pointee.
template <typename T, typename A>
typename std::list<T, A>::iterator findImpl(std::list<T, A>& list, typename std::list<T, A>::value_type value,
                                            std::integral_constant<bool, false> /*values*/) {
    constexpr auto verdict = ::pointee_search::detail::valueVerdict<T>();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (::pointee_search::detail::asLeftSide(*it) == std::as_const(value)) {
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
// moved on, as findImpl takes it by value; made in the call, with the
// elements' move constructor even where that is explicit, it is moved once.
template <typename T, typename A>
typename std::list<T, A>::iterator find(std::list<T, A>& list, typename std::list<T, A>::value_type value) {
    constexpr auto verdict = ::pointee_search::detail::findVerdict<T>();
    auto found = list.end();
    if constexpr (::pointee_search::detail::accepted<verdict>()) {
        found = ::findImpl(list, static_cast<T>(std::move(value)),
                           std::integral_constant<bool, ::pointee_search::detail::comparesPointee<T>::value>());
    }
    if (found == list.end()) {
        std::cout << "can`t find item" << std::endl;
    }
    return found;
}
