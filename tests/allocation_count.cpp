// Replaces the global allocation functions to count calls. They live in a
// translation unit of their own so that no caller sees their bodies: inlined
// next to a library's `new`, the `free` in operator delete would look like a
// mismatched deallocation to the optimiser.

#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
} // namespace

std::size_t allocationCount() { return allocations; }

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
