// The comparison of sound, loaded from its own library only when a search asks for it.
#pragma once

#include "finder/SoundSource.h"

#include <memory>
#include <string>

namespace sorrel {

// A source for the player's files; when the library cannot be loaded, one that gives every
// copy that reason, so that the reports say why nothing was compared.
std::shared_ptr<SoundSource> loadSoundSource(const std::string& mountPath,
                                             const std::string& player,
                                             const std::string& cachePath);

// Where the library is looked for: beside the program, in ../lib/sorrel.
std::string soundModulePath();

} // namespace sorrel
