// Quoting for the manifest's writer.
#include "backup/JsonText.h"

#include "util/Utf8.h"

#include <QByteArray>
#include <QString>

namespace sorrel {

// Tests the text first and writes nothing until it is known to be valid. Invalid text is decoded
// by Qt and encoded again, which yields valid UTF-8, so the call to itself happens at most once.
void appendQuoted(std::string& out, std::string_view text)
{
    if (!isValidUtf8(text)) {
        const QByteArray readable =
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
        appendQuoted(out, std::string_view(readable.constData(), readable.size()));
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out.push_back(hex[(c >> 4) & 0xF]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

} // namespace sorrel
