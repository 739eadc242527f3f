// The floor of the whole-process scan: a process that makes the loader's six queries, then lists
// the music folders once, one after the other and nothing else, and links nothing but SQLite.
#include "common/LoadFloor.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: scan-floor LOCATIONS LIBRARY DYNAMIC MOUNT\n");
        return 2;
    }
    const std::vector<std::string> paths{argv[1], argv[2], argv[3]};
    const size_t items = sorrel::bench::LoadFloor::run(paths);
    const size_t files = sorrel::bench::LoadFloor::listMusicFolders(argv[4]);
    return items > 0 && files > 0 ? 0 : 1;
}
