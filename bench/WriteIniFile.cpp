// Writes the benchmarks' generated INI file: aerostat-write-ini FILE BYTES

#include "bench/BenchFiles.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: aerostat-write-ini FILE BYTES\n");
        return 2;
    }
    writeGeneratedIniFile(argv[1], std::strtoull(argv[2], nullptr, 10));
    return 0;
}
