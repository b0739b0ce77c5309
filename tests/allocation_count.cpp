// Replaces the global allocation functions to count calls and, for the fault
// tests, to fail one of them. They live in a translation unit of their own so
// that no caller sees their bodies: inlined next to a library's `new`, the
// `free` in operator delete would look like a mismatched deallocation to the
// optimiser.
//
// Environment, read by the program this is linked into:
//   POINTEE_FAIL_ALLOCATION=K     the K-th allocation (from 1) throws
//                                 std::bad_alloc, as an exhausted heap would
//   POINTEE_REPORT_ALLOCATIONS=1  at exit, "allocations: N" on standard error

#include "allocation_count.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;

bool isFailingAllocation(std::size_t number) {
    const char* failing = std::getenv("POINTEE_FAIL_ALLOCATION");
    return failing != nullptr && std::strtoull(failing, nullptr, 10) == number;
}

// Static, so it reports after main has returned and its locals are gone.
struct ReportAtExit {
    ReportAtExit() = default;
    ReportAtExit(const ReportAtExit&) = delete;
    ReportAtExit& operator=(const ReportAtExit&) = delete;
    ~ReportAtExit() {
        if (std::getenv("POINTEE_REPORT_ALLOCATIONS") != nullptr) {
            std::fprintf(stderr, "allocations: %lu\n", static_cast<unsigned long>(allocations));
        }
    }
} reportAtExit;
} // namespace

std::size_t allocationCount() { return allocations; }

void* operator new(std::size_t size) {
    if (!isFailingAllocation(++allocations)) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            return block;
        }
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { std::free(block); }
