// Loose folding of names: bracketed version labels, then Unicode decomposition, marks, case
// and separators.
#include "finder/LooseText.h"

#include <QChar>
#include <QList>
#include <QString>

#include <array>
#include <string_view>
#include <vector>

namespace sorrel {

namespace {

enum class CharClass { Keep, Gap, Drop, Mark };

CharClass classify(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return CharClass::Mark;
    case QChar::Other_Format:
        return CharClass::Drop;
    case QChar::Other_Control:
        return CharClass::Gap;
    default:
        break;
    }
    return QChar::isSpace(c) || QChar::isPunct(c) ? CharClass::Gap : CharClass::Keep;
}

// Most names are plain ASCII: this table folds them without decoding, built from the same rule
// as the general path so that both agree. 0 stands for a gap (ASCII has nothing to drop).
// It pays: with loose names, bench/finder at 100,000 records takes about 2x its floor with it
// and 11-13x through the general path alone.
const std::array<char, 128>& asciiFolding()
{
    static const std::array<char, 128> table = [] {
        std::array<char, 128> folding{};
        for (char32_t c = 0; c < 128; ++c) {
            const char32_t folded = QChar::toCaseFolded(c);
            folding[c] =
                classify(c) == CharClass::Keep && folded < 128 ? static_cast<char>(folded) : '\0';
        }
        return folding;
    }();
    return table;
}

bool isAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Appends the fold of the text, labels left as they are; answers whether it appended anything.
bool appendFolded(std::string& out, std::string_view text)
{
    if (isAscii(text)) {
        const std::array<char, 128>& folding = asciiFolding();
        const size_t start = out.size();
        bool gap = false;
        for (const char c : text) {
            const char folded = folding[static_cast<unsigned char>(c)];
            if (folded == '\0') {
                gap = true;
                continue;
            }
            if (gap && out.size() > start)
                out.push_back(' ');
            gap = false;
            out.push_back(folded);
        }
        return out.size() > start;
    }

    // Qt folds one character to one. Of the foldings to several characters, the decomposition
    // gives the ones that matter here (ligatures, letters with marks) but not the sharp s.
    // Folding can compose again what decomposition took apart, so decompose once more.
    const QString decomposed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                   .normalized(QString::NormalizationForm_KD)
                                   .toCaseFolded()
                                   .replace(QChar(0x00DF), QLatin1String("ss"))
                                   .normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool gap = false;
    // Marks are accents only on the letters of these scripts; elsewhere (kana voicing marks,
    // the vowel signs of Indic and Thai writing) they tell words apart and stay.
    bool takesAccents = false;
    for (const char32_t c : decomposed.toUcs4()) {
        const CharClass kind = classify(c);
        switch (kind) {
        case CharClass::Drop:
            break;
        case CharClass::Gap:
            gap = true;
            takesAccents = false;
            break;
        case CharClass::Mark:
            if (takesAccents)
                break;
            [[fallthrough]];
        case CharClass::Keep:
            if (gap && !folded.isEmpty())
                folded.append(QLatin1Char(' '));
            gap = false;
            folded.append(QString::fromUcs4(&c, 1));
            if (kind == CharClass::Keep) {
                const QChar::Script script = QChar::script(c);
                takesAccents = script == QChar::Script_Latin || script == QChar::Script_Greek ||
                               script == QChar::Script_Cyrillic;
            }
            break;
        }
    }
    if (folded.isEmpty())
        return false;
    // What the decomposition took apart and folding kept (marks that stayed, Hangul syllables)
    // is put together again, as most texts hold it.
    folded = folded.normalized(QString::NormalizationForm_C);
    out.append(folded.toStdString());
    return true;
}

// Words that name another recording than the plain one: a label with one of them stays.
bool namesAnotherRecording(std::string_view word)
{
    static constexpr std::string_view words[] = {
        "live",      "mix",      "acoustic",   "demo",       "demos",       "instrumental",
        "unplugged", "edit",     "mono",       "stereo",     "karaoke",     "reprise",
        "session",   "sessions", "rehearsal",  "extended",   "radio",       "cover",
        "dub",       "rework",   "bootleg",    "orchestral", "acapella",    "cappella",
        "vip",       "club",     "unreleased", "alternate",  "alternative", "take",
    };
    if (word.starts_with("remix"))
        return true;
    for (const std::string_view other : words) {
        if (word == other)
            return true;
    }
    return false;
}

// Whether a label in brackets names only a version of the same recording.
bool isVersionLabel(std::string_view content)
{
    std::string folded;
    appendFolded(folded, content);
    std::vector<std::string_view> words;
    for (size_t start = 0; start < folded.size();) {
        size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        words.emplace_back(std::string_view(folded).substr(start, end - start));
        start = end + 1;
    }
    bool version = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (namesAnotherRecording(word))
            return false;
        if (word.starts_with("remaster") || word == "explicit" || word == "feat" || word == "ft" ||
            word == "featuring" ||
            (word == "album" && i + 1 < words.size() && words[i + 1] == "version"))
            version = true;
    }
    return version;
}

} // namespace

bool appendLooseText(std::string& out, std::string_view text)
{
    if (text.find_first_of("([") == std::string_view::npos)
        return appendFolded(out, text);
    std::string kept;
    kept.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find_first_of("([", at);
        const size_t close =
            open == std::string_view::npos ? open : text.find(text[open] == '(' ? ')' : ']', open);
        if (close == std::string_view::npos) {
            kept.append(text.substr(at));
            break;
        }
        kept.append(text.substr(at, open - at));
        if (isVersionLabel(text.substr(open + 1, close - open - 1)))
            kept.push_back(' '); // what stood on either side stays apart
        else
            kept.append(text.substr(open, close + 1 - open));
        at = close + 1;
    }
    return appendFolded(out, kept);
}

std::string looseText(std::string_view text)
{
    std::string folded;
    appendLooseText(folded, text);
    return folded;
}

} // namespace sorrel
