#pragma once

// The soak programs run outside GoogleTest: each check is counted, and a failing one is printed
// and makes the program fail at the end.

#include <cstdio>

struct CheckTally {
    int checked = 0;
    int failed = 0;

    void expect(bool holds, const char* what) {
        ++checked;
        if (!holds) {
            std::printf("FAILED: %s\n", what);
            ++failed;
        }
    }
};
