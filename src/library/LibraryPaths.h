// Where a player's three library databases lie, and the path pieces that loading puts together.
#pragma once

#include <string>
#include <string_view>

namespace sorrel {

class iMobileDevice;

// The full paths of Library.itdb, Dynamic.itdb and Locations.itdb on the device's volume.
struct LibraryPaths {
    std::string library;
    std::string dynamic;
    std::string locations;

    static LibraryPaths of(const iMobileDevice& device);
};

// Writes base and component into out with one slash between them; an empty side gives the other.
void joinPath(std::string& out, std::string_view base, std::string_view component);

// The extension of the last path component, lower-cased; "" when the component has none.
void lowerExtension(std::string& out, std::string_view path);

} // namespace sorrel
