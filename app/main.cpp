// The demonstration run: two lists of non-owning record pointers, each searched
// for a record that is equal to a local probe but is not the probe itself.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <pointee_search/find.h>

#include "records.h"

// The Korean labels of the last line, as code page 949 bytes written
// unchanged: "found word: " and ", found number: ".
constexpr const char* foundWordLabel = "\xC3\xA3\xC0\xBA \xB4\xDC\xBE\xEE: ";
constexpr const char* foundNumberLabel = ", \xC3\xA3\xC0\xBA \xBC\xFD\xC0\xDA: ";

// Makes a record on the free store, gives it to its owner and appends its
// address to the list.
template <typename Record, typename... Args>
static void append(std::vector<std::unique_ptr<Record>>& owner, std::list<Record*>& list, Args&&... args) {
    owner.push_back(std::make_unique<Record>(std::forward<Args>(args)...));
    list.push_back(owner.back().get());
}

// One line on standard error, in one write so that it is never torn apart on
// a shared stderr. It allocates nothing, so it works when memory has run out.
static void reportError(const char* what) { std::fprintf(stderr, "pointee-search-demo: error: %s\n", what); }

// Says why the run failed and gives its exit status: memory ran out (when
// `outOfMemory`), a write to standard output failed, or both, in that order.
// Every line was flushed as it was written, so a failed write has already
// left its mark on the stream.
static int finish(bool outOfMemory) {
    int status = 0;
    if (outOfMemory) {
        reportError("out of memory");
        status = 1;
    }
    if (!std::cout) {
        reportError("could not write to standard output");
        status = 1;
    }
    return status;
}

// Standard output's buffer. The C library would allocate one at the first
// write, and without memory for it would write each piece of a line on its
// own.
static std::array<char, BUFSIZ> outputBuffer;

// Set when operator new finds no memory, just before it throws.
static bool allocationRefused = false;
static std::terminate_handler runtimeTerminate = nullptr;

// What operator new calls when it finds no memory: it throws as operator new
// would by itself, but first notes why, for onTerminate.
static void onAllocationRefused() {
    allocationRefused = true;
    throw std::bad_alloc();
}

// Throwing std::bad_alloc takes memory of its own. Where none is left, not
// even the runtime's emergency reserve (made at start-up, when memory may
// already have run out), the runtime terminates instead of throwing: the run
// then cannot unwind, so it ends here, reported as every out-of-memory stop is.
[[noreturn]] static void onTerminate() {
    if (allocationRefused) {
        std::_Exit(finish(true));
    }
    if (runtimeTerminate != nullptr) {
        runtimeTerminate();
    }
    std::abort(); // a terminate handler must not return
}

static void runDemonstration() {
    // The lists only point at the records; these own them. Each owner is
    // declared before its list so the records outlive every pointer to them.
    std::vector<std::unique_ptr<Point>> pointRecords;
    std::list<Point*> points;
    append(pointRecords, points, 50, 200);
    append(pointRecords, points, 20, 80);
    append(pointRecords, points, 75, 10);
    append(pointRecords, points, 130, 80);
    append(pointRecords, points, 180, 150);

    for (const Point* point : points) {
        std::cout << "x : " << point->x << " y : " << point->y << std::endl;
    }

    Point pointProbe(130, 80);
    const auto foundPoint = find(points, &pointProbe);
    if (foundPoint != points.end()) {
        std::cout << "xx: " << (*foundPoint)->x << ", yy: " << (*foundPoint)->y << std::endl;
    }

    std::vector<std::unique_ptr<data>> wordRecords;
    std::list<data*> words;
    append(wordRecords, words, std::string("a"), 1);
    append(wordRecords, words, std::string("b"), 2);
    append(wordRecords, words, std::string("c"), 3);

    data wordProbe(std::string("b"), 2);
    const auto foundWord = find(words, &wordProbe);
    if (foundWord != words.end()) {
        std::cout << foundWordLabel << (*foundWord)->word << foundNumberLabel << (*foundWord)->number << std::endl;
    }
}

int main() {
    std::setvbuf(stdout, outputBuffer.data(), _IOFBF, outputBuffer.size());
    runtimeTerminate = std::set_terminate(onTerminate);
    std::set_new_handler(onAllocationRefused);
    // Only the runtime throws here (the search throws nothing): a record, a
    // list node or an owner's storage that cannot be allocated. The run stops
    // at once and says why; the records made so far are freed on the way out,
    // and the lines already written stay written.
    try {
        runDemonstration();
    } catch (const std::bad_alloc&) {
        return finish(true);
    }
    return finish(false);
}
