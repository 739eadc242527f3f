// JSON output with escaping of quotes, backslashes and control characters.
#include "cli/JsonWriter.h"

#include "util/Utf8.h"

#include <QString>

namespace sorrel {

JsonWriter::JsonWriter(std::FILE* output)
    : sink(output)
{
    // The size is looked at between values, so the text can run past a full piece by the last
    // value; the extra room takes most such overruns without growing the buffer.
    out.reserve(pieceSize + 4096);
}

bool JsonWriter::flush()
{
    // Without a sink the text must stay, because text() and append() still read it.
    if (!sink)
        return true;
    const bool written = out.empty() || std::fwrite(out.data(), 1, out.size(), sink) == out.size();
    out.clear();
    return written;
}

void JsonWriter::spill()
{
    if (sink && out.size() >= pieceSize)
        flush();
}

JsonWriter JsonWriter::continuation(bool afterValues) const
{
    JsonWriter part;
    // Copying the open levels gives the part the right indentation. A pending key is not carried
    // over, so a part cannot supply the value of a key written here.
    part.levels = levels;
    if (!part.levels.empty())
        part.levels.back().empty = !afterValues;
    return part;
}

void JsonWriter::append(const JsonWriter& part)
{
    if (part.out.empty())
        return;
    out += part.out;
    // Marks the level as filled, so the next value gets a comma and the closing bracket its own
    // line. The part must have closed whatever it opened, or its last level is not the one shared
    // with this writer.
    if (!levels.empty() && !part.levels.empty() && !part.levels.back().empty)
        levels.back().empty = false;
    spill();
}

void JsonWriter::beginObject()
{
    beforeValue();
    out.push_back('{');
    levels.push_back({});
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    out.push_back('[');
    levels.push_back({});
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(std::string_view name)
{
    beforeValue();
    appendQuoted(out, name);
    out += ": ";
    afterKey = true;
}

void JsonWriter::value(std::string_view text)
{
    beforeValue();
    appendQuoted(out, text);
}

void JsonWriter::value(int64_t number)
{
    beforeValue();
    out += std::to_string(number);
}

void JsonWriter::value(bool flag)
{
    beforeValue();
    out += flag ? "true" : "false";
}

void JsonWriter::null()
{
    beforeValue();
    out += "null";
}

void JsonWriter::beforeValue()
{
    spill();
    // A value after its key stays on the key's line; key() has already written the comma and the
    // indentation.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (levels.empty())
        return;
    if (!levels.back().empty)
        out.push_back(',');
    levels.back().empty = false;
    newline();
}

void JsonWriter::close(char bracket)
{
    if (levels.empty())
        return;
    const bool wasEmpty = levels.back().empty;
    // Popped before the line break, so the bracket lines up with the line that opened the value.
    // An array of 1 and 2 becomes "[", "  1,", "  2", "]" on four lines; an empty one stays "[]".
    levels.pop_back();
    if (!wasEmpty)
        newline();
    out.push_back(bracket);
    if (levels.empty())
        out.push_back('\n');
}

void JsonWriter::newline()
{
    out.push_back('\n');
    out.append(levels.size() * 2, ' ');
}

std::string JsonWriter::quoted(std::string_view text)
{
    std::string literal;
    appendQuoted(literal, text);
    return literal;
}

void JsonWriter::appendQuoted(std::string& literal, std::string_view text)
{
    std::string repaired;
    // The round trip through QString replaces malformed bytes, and is skipped for valid text. The
    // repaired string is declared outside this block because text views it until the end.
    if (!isValidUtf8(text)) {
        const QByteArray bytes =
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
        repaired.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
        text = repaired;
    }
    static constexpr char hex[] = "0123456789abcdef";
    literal.reserve(literal.size() + text.size() + 2);
    literal.push_back('"');
    // Runs of bytes that need no escape go in whole; most texts are one run.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        literal.append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (byte) {
        case '"':
            literal += "\\\"";
            break;
        case '\\':
            literal += "\\\\";
            break;
        case '\n':
            literal += "\\n";
            break;
        case '\r':
            literal += "\\r";
            break;
        case '\t':
            literal += "\\t";
            break;
        default:
            literal += "\\u00";
            literal.push_back(hex[byte >> 4]);
            literal.push_back(hex[byte & 0xf]);
        }
    }
    // Adds the run after the last escape, which is empty when the text ends with one.
    literal.append(text.substr(plain));
    literal.push_back('"');
}

} // namespace sorrel
