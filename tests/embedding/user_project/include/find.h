// The user's own find.h, named as the search's header is, which the search's
// folders must not shadow.

#pragma once

template <typename Iterator, typename Container> bool foundIn(Iterator position, const Container& container) {
    return position != container.end();
}
