// Path containment by whole components, so that /media/IPOD2 never counts as inside /media/IPOD.
#pragma once

#include <filesystem>
#include <string_view>

namespace sorrel {

// True when path lies strictly below folder (not the folder itself), comparing component by
// component. Both paths should already be normalised or resolved; empty and "." components
// are passed over.
bool isStrictlyBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

// The text up to the next "/" of rest, which then starts after that slash (or is empty).
std::string_view takeComponent(std::string_view& rest);

} // namespace sorrel
