// Loaded before the C library (LD_PRELOAD), it stands in for the C library's
// allocation functions, to count them and to make them fail for good from one
// call on, as memory that runs out and stays exhausted does: for the runtime's
// own reserves, made at start-up, as for the program's allocations. Each call
// is passed on to the C library's own allocator until then.
//
// Environment, read by the program it is loaded into:
//   POINTEE_FAIL_MALLOCS_FROM=K  the K-th allocation (from 1, counting every
//                                malloc, calloc, realloc and aligned one) and
//                                every later one return null, with ENOMEM
//   POINTEE_FAIL_MALLOC=K        the K-th alone does (the first is the
//                                runtime's reserve for throwing, which a
//                                program then runs without)
//   POINTEE_ALLOCATION_REPORT=FILE "allocations: N, refused: R" in FILE at
//                                exit, and at each refusal, since a run
//                                that cannot unwind ends without exit's
//                                handlers; a file, so standard error stays
//                                the program's own
// Nothing here allocates: the report is written with the system calls alone.

#include <array>
#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
// The C library's own allocator, which its malloc and the others call: its
// names are the library's, reserved to it.
// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
// NOLINTEND(bugprone-reserved-identifier)
char* getenv(const char* name) noexcept;
}

namespace {
unsigned long allocations = 0;
unsigned long refused = 0;

unsigned long environmentNumber(const char* name) {
    const char* value = getenv(name);
    unsigned long number = 0;
    for (; value != nullptr && *value >= '0' && *value <= '9'; ++value) {
        number = number * 10 + static_cast<unsigned long>(*value - '0');
    }
    return number;
}

// Appends `number` in decimal at `at`, and returns the end.
char* appendNumber(char* at, unsigned long number) {
    std::array<char, 24> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count != 0) {
        *at++ = digits[--count];
    }
    return at;
}

char* appendText(char* at, const char* text) {
    while (*text != '\0') {
        *at++ = *text++;
    }
    return at;
}

void writeReport() {
    const char* path = getenv("POINTEE_ALLOCATION_REPORT");
    if (path == nullptr) {
        return;
    }
    std::array<char, 96> line{};
    char* end = appendText(line.data(), "allocations: ");
    end = appendNumber(end, allocations);
    end = appendText(end, ", refused: ");
    end = appendNumber(end, refused);
    end = appendText(end, "\n");
    const int report = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (report >= 0) {
        const auto size = static_cast<std::size_t>(end - line.data());
        if (write(report, line.data(), size) != static_cast<ssize_t>(size)) {
            errno = EIO; // nothing else to do: the test reads the file and says so
        }
        close(report);
    }
}

// Counts the call, and says whether it is to fail.
// The environment is read at each call: the loader's first calls come before
// the C library has it.
bool refuses() {
    const unsigned long failingFrom = environmentNumber("POINTEE_FAIL_MALLOCS_FROM");
    ++allocations;
    if ((failingFrom == 0 || allocations < failingFrom) && allocations != environmentNumber("POINTEE_FAIL_MALLOC")) {
        return false;
    }
    ++refused;
    writeReport();
    errno = ENOMEM;
    return true;
}

// Static, so it reports after main has returned and its locals are gone.
struct ReportAtExit {
    ReportAtExit() = default;
    ReportAtExit(const ReportAtExit&) = delete;
    ReportAtExit& operator=(const ReportAtExit&) = delete;
    ReportAtExit(ReportAtExit&&) = delete;
    ReportAtExit& operator=(ReportAtExit&&) = delete;
    ~ReportAtExit() { writeReport(); }
} reportAtExit;
} // namespace

extern "C" {
void* malloc(std::size_t size) noexcept { return refuses() ? nullptr : __libc_malloc(size); }
void* calloc(std::size_t count, std::size_t size) noexcept { return refuses() ? nullptr : __libc_calloc(count, size); }
void* realloc(void* block, std::size_t size) noexcept { return refuses() ? nullptr : __libc_realloc(block, size); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return refuses() ? nullptr : __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    void* aligned = memalign(alignment, size);
    if (aligned == nullptr) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}
}
