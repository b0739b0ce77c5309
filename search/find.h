#pragma once

#include <iostream>
#include <list>
#include <type_traits>
#include <utility>

// First element of `list` that equals `value`, in list order; the list's end
// when there is none. Nothing is allocated and the list is left as it is.
//
// Pointer elements are compared by what they point to, never by address: the
// element's record is on the left of ==, the probe's on the right.
template <typename T>
typename std::list<T>::iterator findImpl(std::list<T>& list, T value, std::integral_constant<bool, true> /*pointees*/) {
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
// iterator and decides what a miss means.
template <typename T> typename std::list<T>::iterator find(std::list<T>& list, T value) {
    const auto found = findImpl(list, std::move(value), std::integral_constant<bool, std::is_pointer<T>::value>());
    if (found == list.end()) {
        std::cout << "can`t find item" << std::endl;
    }
    return found;
}
