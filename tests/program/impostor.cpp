// Stands in for the program in the tests of the test scripts: it writes the
// expected output (the file POINTEE_IMPOSTOR_OUTPUT names) as the program
// writes its lines, but for the one fault POINTEE_IMPOSTOR names, so that a
// script whose check lets that fault pass is caught itself:
//   status  exits with status 1 after the whole output
//   stderr  writes a line to standard error as well
//   short   leaves out the last line
//   quiet   says nothing when a write fails
//   torn    writes its error line in two writes

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
bool is(const char* fault) {
    const char* named = std::getenv("POINTEE_IMPOSTOR");
    return named != nullptr && std::strcmp(named, fault) == 0;
}
} // namespace

int main() {
    const char* path = std::getenv("POINTEE_IMPOSTOR_OUTPUT");
    std::ifstream expected(path == nullptr ? "" : path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(expected, line);) {
        lines.push_back(line);
    }
    if (is("short") && !lines.empty()) {
        lines.pop_back();
    }
    for (const std::string& line : lines) {
        std::cout << line << std::endl;
    }
    if (is("stderr")) {
        std::fprintf(stderr, "pointee-search-demo: a word on standard error\n");
    }
    if (!std::cout) {
        if (is("torn")) {
            std::fputs("pointee-search-demo: error: could not write ", stderr);
            std::fflush(stderr);
            std::fputs("to standard output\n", stderr);
        } else if (!is("quiet")) {
            std::fprintf(stderr, "pointee-search-demo: error: could not write to standard output\n");
        }
        return 1;
    }
    return is("status") ? 1 : 0;
}
