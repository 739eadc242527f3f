// The entry point through which the programs load the comparison of sound at run time.
#include "sound/PlayerSoundSource.h"

#include <string>

extern "C" __attribute__((visibility("default"))) sorrel::SoundSource*
sorrelNewSoundSource(const std::string& mountPath, const std::string& player,
                     const std::string& cachePath)
{
    return new sorrel::PlayerSoundSource(mountPath, player, cachePath);
}
