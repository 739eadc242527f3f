// Rows of text cells printed in columns as wide as their widest cell.
#pragma once

#include <string>
#include <vector>

namespace sorrel {

class TextTable {
public:
    enum class Align { Left, Right };

    struct Column {
        std::string heading;
        Align align = Align::Left;
    };

    explicit TextTable(std::vector<Column> columns);

    // A row with one cell per column; missing cells are blank, extra ones dropped.
    void addRow(std::vector<std::string> cells);
    // An empty line between rows, to set groups apart.
    void addSeparator();
    bool empty() const { return rows.empty(); }

    // The heading line and the rows, each line ending in a line break; no trailing blanks.
    std::string render() const;

    // Terminal columns of the UTF-8 text: most characters take one, wide ones two.
    static size_t displayWidth(const std::string& text);
    // The text with line breaks, tabs and other control characters shown as blanks, so that a
    // cell never breaks the table's lines.
    static std::string printable(const std::string& text);

private:
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows; // an empty row is a separator
};

} // namespace sorrel
