// Reads one INI file once with the reader named and exits: the program whose peak memory
// bench.sh measures with /usr/bin/time.
//
//   aerostat-ini-peak aerostat|inih|simpleini FILE

#include "config/IniReader.h"

#define SI_NO_CONVERSION // as in IniBench.cpp
#include <INIReader.h>
#include <SimpleIni.h>

#include <cstdio>
#include <cstring>

namespace {

bool readWith(const char* reader, const char* file) {
    if (std::strcmp(reader, "aerostat") == 0) {
        IniDocument document;
        return readIniFile(file, document);
    }
    if (std::strcmp(reader, "inih") == 0) {
        return INIReader(file).ParseError() == 0;
    }
    if (std::strcmp(reader, "simpleini") == 0) {
        CSimpleIniA ini;
        return ini.LoadFile(file) == SI_OK;
    }
    std::fprintf(stderr, "unknown reader %s\n", reader);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: aerostat-ini-peak aerostat|inih|simpleini FILE\n");
        return 2;
    }
    return readWith(argv[1], argv[2]) ? 0 : 1;
}
