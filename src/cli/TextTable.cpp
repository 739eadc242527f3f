// Column layout by code points; the player's texts are UTF-8, mostly Latin, Cyrillic and CJK.
#include "cli/TextTable.h"

#include <algorithm>
#include <utility>

namespace sorrel {

namespace {

// Terminals give East Asian wide and full-width characters two columns and combining marks
// none; the ranges are the common blocks, which is what a player's tags hold.
size_t columnsOf(char32_t point)
{
    // Tested before the wide ranges: an e followed by the combining accent U+0301 takes one column
    // in all.
    if ((point >= 0x0300 && point <= 0x036F) || (point >= 0x200B && point <= 0x200F))
        return 0;
    const bool wide =
        (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0x303E) ||
        (point >= 0x3041 && point <= 0x33FF) || (point >= 0x3400 && point <= 0x4DBF) ||
        (point >= 0x4E00 && point <= 0x9FFF) || (point >= 0xA000 && point <= 0xA4CF) ||
        (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
        (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
        (point >= 0xFFE0 && point <= 0xFFE6) || (point >= 0x1F300 && point <= 0x1F64F) ||
        (point >= 0x1F900 && point <= 0x1F9FF) || (point >= 0x20000 && point <= 0x3FFFD);
    return wide ? 2 : 1;
}

} // namespace

TextTable::TextTable(std::vector<Column> tableColumns)
    : columns(std::move(tableColumns))
{
}

void TextTable::addRow(std::vector<std::string> cells)
{
    // Gives the row one cell per column, so that render() can use a cell's index for widths and
    // columns alike.
    cells.resize(columns.size());
    for (std::string& cell : cells)
        cell = printable(cell);
    rows.push_back(std::move(cells));
}

void TextTable::addSeparator()
{
    // A row without cells stands for the separator; render() tells it apart by that alone.
    rows.emplace_back();
}

size_t TextTable::displayWidth(const std::string& text)
{
    size_t width = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the character. For é, bytes C3 A9, the length is 2; C3
        // leaves 3, and 3 * 64 + 0x29 gives 0xE9, one column wide.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        // The second condition stops at the end of a text that is cut off inside a character.
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        width += columnsOf(point);
    }
    return width;
}

std::string TextTable::printable(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters are 0x80 or more, so they pass unchanged.
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return shown;
}

std::string TextTable::render() const
{
    std::vector<size_t> widths(columns.size(), 0);
    // Starting from the headings keeps a column at least as wide as its heading, even without
    // rows.
    for (size_t i = 0; i < columns.size(); ++i)
        widths[i] = displayWidth(columns[i].heading);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(row[i]));
    }

    std::string out;
    const auto appendLine = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cannot go below zero, as widths holds the maximum over these same cells. A cell of 2
            // columns in a column of 5 gets 3 blanks.
            const size_t padding = widths[i] - displayWidth(cells[i]);
            if (i > 0)
                line += "  ";
            if (columns[i].align == Align::Right)
                line.append(padding, ' ');
            line += cells[i];
            if (columns[i].align == Align::Left)
                line.append(padding, ' ');
        }
        // Removes the padding of a left-aligned last column, and of blank cells before it.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        out.push_back('\n');
    };

    std::vector<std::string> headings;
    for (const Column& column : columns)
        headings.push_back(column.heading);
    appendLine(headings);
    for (const auto& row : rows) {
        // A separator is written as a bare line break.
        if (row.empty())
            out.push_back('\n');
        else
            appendLine(row);
    }
    return out;
}

} // namespace sorrel
