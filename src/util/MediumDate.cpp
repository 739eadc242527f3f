// Derives a medium date pattern from the locale's long one, since Qt offers no medium format.
#include "util/MediumDate.h"

#include <vector>

namespace sorrel {

namespace {

struct Token {
    enum Kind { Field, Quoted, Literal } kind;
    QString text;
};

bool isFieldLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Splits a QLocale date pattern into runs of one field letter ("dddd", "MMM"), quoted
// literals ("'г'", kept with their quotes) and other literal text.
std::vector<Token> tokenize(const QString& pattern)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        qsizetype end = i + 1;
        Token::Kind kind = Token::Literal;
        if (c == u'\'') {
            kind = Token::Quoted;
            while (end < pattern.size() && pattern[end] != u'\'')
                ++end;
            end = qMin(end + 1, pattern.size()); // the closing quote, when there is one
        } else if (isFieldLetter(c)) {
            kind = Token::Field;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
        } else {
            while (end < pattern.size() && pattern[end] != u'\'' && !isFieldLetter(pattern[end]))
                ++end;
        }
        tokens.push_back({kind, pattern.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

bool isWeekday(const Token& token)
{
    return token.kind == Token::Field && token.text.startsWith(u'd') && token.text.size() >= 3;
}

// The characters that join a weekday to the rest of the date: spaces and commas. Other
// punctuation belongs to its neighbour ("d., dddd" keeps the full stop after the day).
bool isJoiner(QChar c)
{
    return c.isSpace() || c == u',' || c == u'\u060C' || c == u'\u3001' || c == u'\uFF0C';
}

// Removes the joiners at the end (or the start) of a literal token.
void trimJoiners(Token& token, bool atEnd)
{
    if (token.kind != Token::Literal)
        return;
    qsizetype count = 0;
    const qsizetype size = token.text.size();
    while (count < size && isJoiner(token.text[atEnd ? size - 1 - count : count]))
        ++count;
    token.text = atEnd ? token.text.left(size - count) : token.text.mid(count);
}

} // namespace

QString mediumDateFormat(const QString& longDateFormat)
{
    std::vector<Token> tokens = tokenize(longDateFormat);
    std::vector<Token> kept;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!isWeekday(tokens[i])) {
            kept.push_back(tokens[i]);
            continue;
        }
        // Take the weekday out with the spaces and commas that join it to the date.
        if (kept.empty()) {
            if (i + 1 < tokens.size())
                trimJoiners(tokens[i + 1], false);
        } else {
            trimJoiners(kept.back(), true);
        }
    }
    QString medium;
    for (const Token& token : kept) {
        if (token.kind == Token::Field && token.text.startsWith(u'M') && token.text.size() >= 4)
            medium += QStringLiteral("MMM");
        else
            medium += token.text;
    }
    return medium.trimmed();
}

QString shortTimeFormat(const QString& localeShortTimeFormat)
{
    std::vector<Token> kept;
    for (const Token& token : tokenize(localeShortTimeFormat)) {
        const bool seconds = token.kind == Token::Field &&
                             (token.text.startsWith(u's') || token.text.startsWith(u'z'));
        if (!seconds) {
            kept.push_back(token);
            continue;
        }
        // The separator before the seconds goes with them ("mm:ss", "mm.ss").
        if (!kept.empty() && kept.back().kind == Token::Literal) {
            Token& before = kept.back();
            while (!before.text.isEmpty() && !before.text.back().isSpace())
                before.text.chop(1);
            if (before.text.isEmpty())
                kept.pop_back();
        }
    }
    QString pattern;
    for (const Token& token : kept)
        pattern += token.text;
    return pattern.simplified();
}

QString mediumDateTimeText(const QDateTime& moment, const QLocale& locale)
{
    const QString date =
        locale.toString(moment.date(), mediumDateFormat(locale.dateFormat(QLocale::LongFormat)));
    const QString time =
        locale.toString(moment.time(), shortTimeFormat(locale.timeFormat(QLocale::ShortFormat)));
    return date + u' ' + time;
}

} // namespace sorrel
