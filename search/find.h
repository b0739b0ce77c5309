#pragma once

#include <iostream>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

// Whether find compares what an element points to (true) or the element itself
// (false). Raw pointers and the owning smart pointers are searched by pointee;
// every other element type (values, std::optional, iterators, std::weak_ptr,
// ...) is compared as it is.
template <typename T> struct comparesPointee : std::is_pointer<T> {};
template <typename U, typename D> struct comparesPointee<std::unique_ptr<U, D>> : std::true_type {};
template <typename U> struct comparesPointee<std::shared_ptr<U>> : std::true_type {};

// Character pointees would be compared one character at a time, which is never
// what a caller holding text means.
template <typename T> struct isCharacter : std::false_type {};
template <> struct isCharacter<char> : std::true_type {};
template <> struct isCharacter<signed char> : std::true_type {};
template <> struct isCharacter<unsigned char> : std::true_type {};
template <> struct isCharacter<wchar_t> : std::true_type {};
template <> struct isCharacter<char16_t> : std::true_type {};
template <> struct isCharacter<char32_t> : std::true_type {};

// First element of `list` whose pointee equals the probe's, in list order; the
// list's end when there is none. Nothing is allocated and the list is left as
// it is. The element's object is on the left of ==, the probe's on the right;
// addresses play no part.
template <typename T>
typename std::list<T>::iterator findImpl(std::list<T>& list, T value, std::integral_constant<bool, true> /*pointees*/) {
    using Pointee = std::remove_cv_t<typename std::pointer_traits<T>::element_type>;
    static_assert(!isCharacter<Pointee>::value, "store std::string or std::string_view elements to compare text");
    static_assert(!std::is_void<Pointee>::value,
                  "a void pointer has no object to compare: store pointers to the object's own type");
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (**it == *value) {
            return it;
        }
    }
    return list.end();
}

// Any other element type is compared by value, element on the left.
template <typename T>
typename std::list<T>::iterator findImpl(std::list<T>& list, T value, std::integral_constant<bool, false> /*values*/) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == value) {
            return it;
        }
    }
    return list.end();
}

// The one-call search: picks the comparison from the element type and says so
// on standard output when nothing matches. The caller still gets the end
// iterator and decides what a miss means. The call is qualified so that a
// findImpl in the namespace of a caller's element type is never chosen.
template <typename T> typename std::list<T>::iterator find(std::list<T>& list, T value) {
    const auto found = ::findImpl(list, std::move(value), std::integral_constant<bool, comparesPointee<T>::value>());
    if (found == list.end()) {
        std::cout << "can`t find item" << std::endl;
    }
    return found;
}
