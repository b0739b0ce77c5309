// Stands in for the program in the tests of the test scripts: it writes the
// expected output (the file POINTEE_IMPOSTOR_OUTPUT names) as the program
// writes its lines, and ends as the program does when memory or a write
// fails, but for the one fault POINTEE_IMPOSTOR names, so that a script whose
// check lets that fault pass is caught itself:
//   status      exits with status 1 after the whole output
//   stderr      writes a line to standard error as well
//   short       leaves out the last line
//   quiet       says nothing when a write fails
//   quiet_first says nothing when the first write fails
//   quiet_last  says nothing when the last write fails
//   quiet_closed says nothing when a write fails on a closed standard output
//   torn        writes its error line in two writes
//   retrying    writes a line again after its write failed
//   banner      writes a line to standard error before its output
//   leaky       leaves a block allocated when memory runs out
//   allocating  allocates on its way out when memory runs out
//   absorbing   goes on as if nothing happened when memory runs out
//   evading     allocates nothing when an allocation is to fail, so none does
//   reallocating asks again for an allocation that was refused, which a
//               shortage of one allocation lets through
//   oom_only    says only that memory ran out when a write had failed too
//   piecemeal   writes standard output unbuffered, each piece of a line on
//               its own, when a C library allocation is to fail
//   aborting    lets the runtime terminate where memory has run out so far
//               that not even its std::bad_alloc can be made
//   wrong_status ends with status 2 when memory runs out
//   garbled     writes part of a line when memory runs out
//   warning     warns on standard error at the end of a run that completed
//               with one C library allocation failed alone
//   quitting    stops quietly, with status 0, when memory runs out with one
//               C library allocation failed alone
//   kept        keeps a block allocated to the end of the run
//   loader_status ends with status 127 after the whole output, the status
//               of a loader that could not start a program, which writes
//               nothing
//   echo_status writes its arguments, one a line, as echo_arguments does,
//               and ends with status 1

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
bool is(const char* fault) {
    const char* named = std::getenv("POINTEE_IMPOSTOR");
    return named != nullptr && std::strcmp(named, fault) == 0;
}

const char* expectedPath() {
    const char* path = std::getenv("POINTEE_IMPOSTOR_OUTPUT");
    return path == nullptr ? "" : path;
}

// Whether one C library allocation is to fail alone, as a passing shortage.
bool aloneFailing() {
    return std::getenv("POINTEE_FAIL_MALLOC") != nullptr && std::getenv("POINTEE_FAIL_MALLOCS_FROM") == nullptr;
}

// As the program's (app/main.cpp): noted, for onTerminate, before it throws.
bool allocationRefused = false;
void onAllocationRefused() {
    allocationRefused = true;
    throw std::bad_alloc();
}

// The expected lines, each with its line feed, read with the C library,
// whose buffers are no operator new's. A file that cannot be opened is
// memory that ran out: the file is there in every test.
std::vector<std::string> readLines() {
    std::vector<std::string> lines;
    std::FILE* expected = std::fopen(expectedPath(), "rb");
    if (expected == nullptr) {
        onAllocationRefused();
    }
    std::string line;
    for (int c = std::fgetc(expected); c != EOF; c = std::fgetc(expected)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fclose(expected);
    return lines;
}

// Copies the expected output with the C library alone: no operator new.
int copyWithoutAllocating() {
    if (std::FILE* expected = std::fopen(expectedPath(), "rb")) {
        for (int c = std::fgetc(expected); c != EOF; c = std::fgetc(expected)) {
            std::putchar(c);
        }
        std::fclose(expected);
    }
    return 0;
}

// Whether it says that a write failed, after `written` of `lines` lines, the
// failed write's error being `failure`.
bool saysWriteFailed(std::size_t written, std::size_t lines, int failure) {
    return !is("quiet") && !(is("quiet_first") && written == 0) && !(is("quiet_last") && written + 1 == lines) &&
           !(is("quiet_closed") && failure == EBADF);
}

// Says that a write failed, as its fault has it, and gives the status.
int reportWriteFailure(std::size_t written, std::size_t lines, int failure) {
    if (is("torn")) {
        std::fputs("pointee-search-demo: error: could not write ", stderr);
        std::fflush(stderr);
        std::fputs("to standard output\n", stderr);
    } else if (saysWriteFailed(written, lines, failure)) {
        std::fprintf(stderr, "pointee-search-demo: error: could not write to standard output\n");
    }
    return 1;
}

// volatile, so that the optimiser keeps the store that keeps it reachable.
int* volatile keptBlock = nullptr;

int writeOutput() {
    std::vector<std::string> lines = readLines();
    if (is("short") && !lines.empty()) {
        lines.pop_back();
    }
    if (is("banner")) {
        std::fprintf(stderr, "pointee-search-demo: starting\n");
    }
    // After a failed write it goes on to the end, writing nothing more, and
    // allocates after each line, as the program does: so its last
    // allocation comes after its first write.
    std::size_t written = 0;
    int failure = 0; // errno of the write that failed
    std::vector<std::unique_ptr<std::size_t>> sizes;
    for (const std::string& line : lines) {
        const bool failedBefore = !std::cout;
        errno = 0;
        std::cout << line << std::endl;
        if (!failedBefore && !std::cout) {
            failure = errno;
            if (is("retrying")) {
                std::cout.clear();
                std::cout << line << std::endl;
            }
        }
        if (std::cout) {
            ++written;
        }
        try {
            sizes.push_back(std::make_unique<std::size_t>(line.size()));
        } catch (const std::bad_alloc&) {
            if (!is("reallocating")) {
                throw;
            }
            sizes.push_back(std::make_unique<std::size_t>(line.size()));
        }
    }
    if (is("stderr") || (is("warning") && aloneFailing())) {
        std::fprintf(stderr, "pointee-search-demo: a word on standard error\n");
    }
    if (is("kept")) {
        keptBlock = new int(1);
    }
    if (!std::cout) {
        return reportWriteFailure(written, lines.size(), failure);
    }
    if (is("loader_status")) {
        return 127;
    }
    return is("status") ? 1 : 0;
}

int reportOutOfMemory() {
    if (is("quitting") && aloneFailing()) {
        return 0;
    }
    if (is("garbled")) {
        std::cout << "x : " << std::flush;
    }
    if (is("allocating")) {
        const std::string line = "pointee-search-demo: error: out of memory\n";
        std::fputs(line.c_str(), stderr);
    } else {
        std::fputs("pointee-search-demo: error: out of memory\n", stderr);
    }
    if (!std::cout && !is("oom_only")) {
        std::fputs("pointee-search-demo: error: could not write to standard output\n", stderr);
    }
    return is("wrong_status") ? 2 : 1;
}

[[noreturn]] void onTerminate() {
    if (allocationRefused) {
        std::_Exit(reportOutOfMemory());
    }
    std::abort();
}
} // namespace

int main(int argc, char** argv) {
    if (is("echo_status")) {
        for (int i = 1; i < argc; ++i) {
            std::printf("%s\n", argv[i]);
        }
        return 1;
    }
    if (!is("aborting")) {
        std::set_terminate(onTerminate);
    }
    std::set_new_handler(onAllocationRefused);
    if (is("piecemeal") && std::getenv("POINTEE_FAIL_MALLOC") != nullptr) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    }
    if (is("evading") && (std::getenv("POINTEE_FAIL_ALLOCATION") != nullptr ||
                          std::getenv("POINTEE_FAIL_ALLOCATIONS_FROM") != nullptr)) {
        return copyWithoutAllocating();
    }
    int* held = nullptr;
    try {
        if (is("leaky")) {
            held = new int(0); // freed only after a run in which no allocation failed
        }
        const int status = writeOutput();
        delete held;
        return status;
    } catch (const std::bad_alloc&) {
        if (is("absorbing")) {
            return copyWithoutAllocating();
        }
        return reportOutOfMemory();
    }
}
