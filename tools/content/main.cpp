// The content tool: turns the text sources under content/ into the game's
// pictures, sounds and music, and shows them to a person.
//
//   quenholt_content build <content-dir> <game-dir> [-v] [--images-only]
//   quenholt_content sheet <game-dir> <out.png>
//   quenholt_content mock  <game-dir> <out-dir>
//   quenholt_content floors <content-dir> <game-dir> <out.png>
//   quenholt_content world <zone-source-dir> <out-dir>
//   quenholt_content check <zone-dir>
//   quenholt_content ids
#include <cstdio>
#include <cstring>
#include <string>

#include "build.h"
#include "check.h"
#include "procs.h"
#include "views.h"
#include "sprites/SpawnIds.h"
#include "world.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: quenholt_content build <content-dir> <game-dir> [-v] [--images-only]\n"
                 "       quenholt_content sheet <game-dir> <out.png>\n"
                 "       quenholt_content mock  <game-dir> <out-dir>\n"
                 "       quenholt_content floors <content-dir> <game-dir> <out.png>\n"
                 "       quenholt_content world <zone-source-dir> <out-dir>\n"
                 "       quenholt_content check <zone-dir>\n"
                 "       quenholt_content ids\n");
    return 2;
}

// The spawn ids no kind has taken, for a new one (docs/adding-an-enemy.md).
int FreeIds() {
    std::printf("free spawn ids:");
    for (int id : FreeSpawnIds()) std::printf(" %d", id);
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "ids") == 0) return FreeIds();
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return content::CheckWorld(argv[2]);
    if (argc < 4) return Usage();
    const std::string mode = argv[1];
    content::RegisterGeneralProcs();
    content::RegisterWorldProcs();
    content::RegisterMonsterProcs();
    if (mode == "build") {
        content::BuildOptions options;
        for (int i = 4; i < argc; ++i) {
            if (std::strcmp(argv[i], "-v") == 0)
                options.verbose = true;
            else if (std::strcmp(argv[i], "--images-only") == 0)
                options.imagesOnly = true;
            else
                return Usage();
        }
        return content::Build(argv[2], argv[3], options);
    }
    if (mode == "floors" && argc == 5) return content::FloorSheet(argv[2], argv[3], argv[4]);
    if (argc != 4) return Usage();
    if (mode == "sheet") return content::ContactSheet(argv[2], argv[3]);
    if (mode == "mock") return content::MockScreens(argv[2], argv[3]);
    if (mode == "world") return content::BuildWorld(argv[2], argv[3]);
    return Usage();
}
