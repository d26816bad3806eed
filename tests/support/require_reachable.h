// The test-side accessors' one check: a state the program cannot reach is a fault of the test,
// which stops there with the accessor's name and what was asked.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fvoRequireReachable(bool holds, const char* accessor, const char* fault) {
    if (holds) return;
    std::fprintf(stderr, "%s: %s\n", accessor, fault);
    std::abort();
}
