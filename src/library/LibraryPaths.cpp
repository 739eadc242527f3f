// The databases' places under the device's iTunes control folder, and the path helpers.
#include "library/LibraryPaths.h"

#include "device/iMobileDevice.h"

#include <QByteArray>
#include <QString>

namespace sorrel {

namespace {

// Builds the three database paths from the device's control folder and holds the two string
// helpers that loading calls for each located track. Both helpers clear out and write into it, so
// a caller can reuse one string from row to row, but base, component and path must not view out
// itself.
constexpr std::string_view libraryFile = "iTunes/iTunes Library.itlp/Library.itdb";
constexpr std::string_view dynamicFile = "iTunes/iTunes Library.itlp/Dynamic.itdb";
constexpr std::string_view locationsFile = "iTunes/iTunes Library.itlp/Locations.itdb";

} // namespace

LibraryPaths LibraryPaths::of(const iMobileDevice& device)
{
    const std::string control = device.iTunesControlPath();
    LibraryPaths paths;
    std::string joined;
    joinPath(joined, control, libraryFile);
    paths.library = device.fullPath(joined);
    joinPath(joined, control, dynamicFile);
    paths.dynamic = device.fullPath(joined);
    joinPath(joined, control, locationsFile);
    paths.locations = device.fullPath(joined);
    return paths;
}

void joinPath(std::string& out, std::string_view base, std::string_view component)
{
    out.clear();
    if (base.empty()) {
        out.append(component);
        return;
    }
    out.append(base);
    if (component.empty())
        return;
    // Leading slashes go only when there is a base: "Music/" and "/F00" give "Music/F00", while an
    // empty base leaves "/F00" as it is.
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    if (out.back() != '/')
        out.push_back('/');
    out.append(component);
}

void lowerExtension(std::string& out, std::string_view path)
{
    out.clear();
    // The folders are cut off first, so that the dot in "a.b/c" is not taken for an extension.
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos)
        return;
    const std::string_view extension = last.substr(dot + 1);
    bool ascii = true;
    for (const char c : extension) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
    }
    // Bytes above 0x7F need Unicode lower-casing of the whole extension; assign() replaces the
    // ASCII part already written.
    if (!ascii) {
        const QString wide =
            QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
        const QByteArray lowered = wide.toLower().toUtf8();
        out.assign(lowered.constData(), static_cast<size_t>(lowered.size()));
    }
}

} // namespace sorrel
