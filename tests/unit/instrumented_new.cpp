// Replaces the global allocation functions to count calls and live blocks,
// to fail some of them for the fault tests, and to report the counts at exit.
// They live in a translation unit of their own so that no caller sees their
// bodies: inlined next to a library's `new`, the `free` in operator delete
// would look like a mismatched deallocation to the optimiser.
//
// Environment, read by the program this is linked into:
//   POINTEE_FAIL_ALLOCATION=K        the K-th allocation (from 1) throws
//                                    std::bad_alloc and later ones succeed, as
//                                    a passing shortage would
//   POINTEE_FAIL_ALLOCATIONS_FROM=K  the K-th and every later allocation
//                                    throw, as an exhausted heap does
//   POINTEE_ALLOCATION_REPORT=FILE   at exit, "allocations: N, live: L,
//                                    refused: R, returned null: Z" in FILE:
//                                    the calls, the blocks not yet freed (a
//                                    leak, unless the runtime keeps them),
//                                    the allocations failed on request, and
//                                    of those the ones that a nothrow new
//                                    gave back as a null pointer, which its
//                                    caller may absorb; a file, so standard
//                                    error stays the program's own

#include "instrumented_new.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
std::size_t liveBlocks = 0;
std::size_t refused = 0;
std::size_t returnedNull = 0;

std::size_t environmentNumber(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? 0 : static_cast<std::size_t>(std::strtoull(value, nullptr, 10));
}

bool isFailingAllocation(std::size_t number) {
    const std::size_t firstOfMany = environmentNumber("POINTEE_FAIL_ALLOCATIONS_FROM");
    return number == environmentNumber("POINTEE_FAIL_ALLOCATION") || (firstOfMany != 0 && number >= firstOfMany);
}

// Static, so it reports after main has returned and its locals are gone. It
// allocates nothing with operator new, so it reports on an exhausted heap.
struct ReportAtExit {
    ReportAtExit() = default;
    ReportAtExit(const ReportAtExit&) = delete;
    ReportAtExit& operator=(const ReportAtExit&) = delete;
    ~ReportAtExit() {
        const char* path = std::getenv("POINTEE_ALLOCATION_REPORT");
        if (path == nullptr) {
            return;
        }
        if (std::FILE* report = std::fopen(path, "w")) {
            std::fprintf(report, "allocations: %lu, live: %lu, refused: %lu, returned null: %lu\n",
                         static_cast<unsigned long>(allocations), static_cast<unsigned long>(liveBlocks),
                         static_cast<unsigned long>(refused), static_cast<unsigned long>(returnedNull));
            std::fclose(report);
        }
    }
} reportAtExit;
} // namespace

std::size_t allocationCount() { return allocations; }

void* operator new(std::size_t size) {
    if (isFailingAllocation(++allocations)) {
        ++refused;
        throw std::bad_alloc();
    }
    // Memory that has really run out: the new handler is called, as the
    // runtime's operator new calls it, until it frees some or throws.
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            ++liveBlocks;
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        ++returnedNull;
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        --liveBlocks;
        std::free(block);
    }
}
void operator delete(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }
void operator delete[](void* block) noexcept { ::operator delete(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }
