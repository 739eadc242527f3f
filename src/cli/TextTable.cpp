// Column layout by code points; the player's texts are UTF-8, mostly Latin, Cyrillic and CJK.
#include "cli/TextTable.h"

#include <algorithm>
#include <utility>

namespace sorrel {

TextTable::TextTable(std::vector<Column> tableColumns)
    : columns(std::move(tableColumns))
{
}

void TextTable::addRow(std::vector<std::string> cells)
{
    cells.resize(columns.size());
    for (std::string& cell : cells)
        cell = printable(cell);
    rows.push_back(std::move(cells));
}

void TextTable::addSeparator()
{
    rows.emplace_back();
}

size_t TextTable::displayWidth(const std::string& text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string TextTable::printable(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return shown;
}

std::string TextTable::render() const
{
    std::vector<size_t> widths(columns.size(), 0);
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
            const size_t padding = widths[i] - displayWidth(cells[i]);
            if (i > 0)
                line += "  ";
            if (columns[i].align == Align::Right)
                line.append(padding, ' ');
            line += cells[i];
            if (columns[i].align == Align::Left)
                line.append(padding, ' ');
        }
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
        if (row.empty())
            out.push_back('\n');
        else
            appendLine(row);
    }
    return out;
}

} // namespace sorrel
