// Component-wise path containment shared by the volume monitor and the device's safety checks.
#include "platform/PathComponents.h"

namespace sorrel {

// Matches the folder's components against the start of the path, then requires one more real
// component, so "/media/IPOD" is below "/media" but not below itself; takeComponent() instead cuts
// slash-separated text one part per call.
bool isStrictlyBelow(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto inner = path.begin();
    for (const std::filesystem::path& component : folder) {
        if (component.empty())
            continue;
        while (inner != path.end() && inner->empty())
            ++inner;
        if (inner == path.end() || *inner != component)
            return false;
        ++inner;
    }
    for (; inner != path.end(); ++inner) {
        if (!inner->empty() && *inner != ".")
            return true;
    }
    return false;
}

// Repeated calls on "a//b" give "a", an empty part and "b".
std::string_view takeComponent(std::string_view& rest)
{
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    return part;
}

} // namespace sorrel
