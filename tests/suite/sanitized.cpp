// Makes the fault its argument names, one that a sanitizer of a sanitized
// build must stop with its report: "address", a read past the end of a heap
// block (AddressSanitizer); "undefined", a signed overflow (UndefinedBehavior
// Sanitizer, which must stop there rather than go on); "leak", a block that
// nothing frees or points to at exit (LeakSanitizer).

#include <climits>
#include <cstring>

namespace {
// volatile, so that the compiler cannot see the faults coming and fold them.
volatile int one = 1;
volatile int largest = INT_MAX;
int* volatile kept = nullptr;
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    if (std::strcmp(argv[1], "address") == 0) {
        int* block = new int[1]();
        const int past = block[one];
        delete[] block;
        return past;
    }
    if (std::strcmp(argv[1], "undefined") == 0) {
        return largest + one;
    }
    if (std::strcmp(argv[1], "leak") == 0) {
        kept = new int(one);
        kept = nullptr;
        return 0;
    }
    return 2;
}
