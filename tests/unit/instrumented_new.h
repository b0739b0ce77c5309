#pragma once

#include <cstddef>

// How many times the global operator new has run in this test program so far.
std::size_t allocationCount();
