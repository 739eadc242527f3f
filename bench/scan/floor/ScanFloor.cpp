// The floor of the whole-process scan: a process that makes the loader's six queries and
// nothing else, and links nothing but SQLite.
#include "common/LoadFloor.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: scan-floor LOCATIONS LIBRARY DYNAMIC\n");
        return 2;
    }
    const std::vector<std::string> paths{argv[1], argv[2], argv[3]};
    return sorrel::bench::LoadFloor::run(paths) > 0 ? 0 : 1;
}
