// Built when the battle library is not part of the build: no creature or tower art.
#include <cstdio>

#include "manifest.h"

namespace assetgen {
namespace {
void registerBattleAssets(Manifest&) {
    std::fprintf(stderr, "assetgen: battle catalogues not built, no creature or tower sheets\n");
}
}  // namespace

const Registration kRegistered{30, "battle", registerBattleAssets};

}  // namespace assetgen
