// Writes each of its arguments on a line of its own: started as the program
// is, it shows the arguments the program is given.

#include <cstdio>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    return 0;
}
