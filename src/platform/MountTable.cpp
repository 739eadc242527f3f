// Parsing of mountinfo lines: id, parent, device, root, mount point, options, optional
// fields up to "-", then type, source and super options.
#include "platform/MountTable.h"

#include <charconv>

namespace sorrel {

namespace {

// Turns mount table text into entries: parse() cuts it into lines, splitFields() cuts a line at
// blanks, and only then does decodeField() undo the escapes, so that an escaped space in a mount
// point cannot split its field. The fields are views into the caller's text until an entry copies
// them into its own strings. A line that fails a check is skipped and reading goes on with the
// next.
std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t position = 0;
    while (position < line.size()) {
        const size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos)
            break;
        size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(line.substr(start, end - start));
        position = end;
    }
    return fields;
}

// Succeeds only when the whole text is a number that fits an int: "36" passes, while "36a" and an
// empty field fail.
bool parseInt(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

} // namespace

std::string MountTable::decodeField(std::string_view field)
{
    std::string decoded;
    decoded.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            // Three octal digits reach 511, so "\400" (256) does not fit a byte and stays as
            // written.
            if (value <= 0xff) {
                decoded += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        decoded += field[i];
    }
    return decoded;
}

std::vector<MountEntry> MountTable::parse(std::string_view text)
{
    std::vector<MountEntry> entries;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        const std::vector<std::string_view> fields =
            splitFields(text.substr(position, end - position));
        position = end + 1;

        // At least: id, parent, device, root, mount point, options, "-", type, source.
        if (fields.size() < 9)
            continue;
        // The search starts after the six fixed fields, since the number of optional fields before
        // the "-" varies and may be zero.
        size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-")
            ++separator;
        // Type and source must follow the "-": of nine fields, one at index 6 passes and one at 7
        // does not.
        if (separator + 2 >= fields.size())
            continue;
        MountEntry entry;
        if (!parseInt(fields[0], entry.mountId) || !parseInt(fields[1], entry.parentId))
            continue;
        entry.device = std::string(fields[2]);
        entry.root = decodeField(fields[3]);
        entry.mountPoint = decodeField(fields[4]);
        entry.fileSystemType = decodeField(fields[separator + 1]);
        entry.source = decodeField(fields[separator + 2]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace sorrel
