// A strict JSON reader over a file read in blocks with pread, so that it can seek.
#include "backup/JsonPullReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

namespace sorrel {

namespace {

// Callers walk a JSON text one token at a time, and nothing is kept of it but the current block
// and a stack of open containers. Bytes come through look() and get(), values through peek() and
// the read functions, and containers through beginObject() or beginArray() followed by nextKey()
// or nextElement() until these return false. The first failure is recorded by fail() and stays, so
// that later calls give up early. A false result can therefore mean a plain end or an error, and
// ok() tells which.
constexpr size_t blockSize = 64 * 1024;
// As deep as Qt's own parser goes.
constexpr size_t nestingLimit = 1024;
// Far beyond any number a manifest writes; bounds what a number holds while it is read.
constexpr size_t numberLimit = 512;

// Takes a code point already checked by string(): surrogates are joined or refused there. For
// example 0x20AC falls in the three-byte range and becomes E2 82 AC.
void appendUtf8(std::string& text, uint32_t code)
{
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (code >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The end of the text, -1 from get(), also gives -1 here, so a cut-off escape counts as a broken
// one.
int hexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

JsonPullReader::JsonPullReader(int fd, uint64_t sizeLimit)
    : file(fd)
    , limit(sizeLimit)
    , buffer(blockSize)
    , block(buffer.data())
{
}

// The text is not copied, so it must outlive the reader. With the whole text counted as filled and
// atEnd set, look() never reaches pread with the descriptor -1.
JsonPullReader::JsonPullReader(std::string_view text)
    : file(-1)
    , limit(text.size())
    , block(text.data())
    , inMemory(true)
    , filled(text.size())
    , atEnd(true)
{
}

// Keeps the first problem, since later ones are mostly its consequences. Returning false lets
// callers report and leave in one statement. The byte named is where reading stood, which is just
// after the offending byte when get() took it.
bool JsonPullReader::fail(const std::string& what)
{
    if (problem.empty())
        problem = what + " at byte " + std::to_string(bufferStart + position);
    return false;
}

int JsonPullReader::look()
{
    // The cast keeps bytes from 0x80 up positive, so that none can be mistaken for the -1 that
    // marks the end.
    if (position < filled)
        return static_cast<unsigned char>(block[position]);
    if (atEnd || !ok())
        return -1;
    // The spent block is added to bufferStart and emptied before the read, so bufferStart +
    // position stays the true offset even when the read fails or finds the end.
    bufferStart += filled;
    position = 0;
    filled = 0;
    ssize_t got = -1;
    do {
        got = ::pread(file, buffer.data(), buffer.size(), static_cast<off_t>(bufferStart));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        fail(std::string("cannot read the file: ") + std::strerror(errno));
        return -1;
    }
    if (got == 0) {
        atEnd = true;
        return -1;
    }
    // The limit is checked as blocks arrive, not up front. With a limit of 100000 and a file of
    // 100001 bytes, a full first block of 65536 is handed out, and the next, ending at 100001,
    // fails. A file of exactly the limit passes.
    if (bufferStart + static_cast<uint64_t>(got) > limit) {
        fail("the file is larger than " + std::to_string(limit) + " bytes");
        return -1;
    }
    filled = static_cast<size_t>(got);
    return static_cast<unsigned char>(block[position]);
}

int JsonPullReader::get()
{
    const int c = look();
    if (c >= 0)
        ++position;
    return c;
}

void JsonPullReader::skipSpace()
{
    // A byte order mark is no part of JSON, but some editors put one at the start.
    if (bufferStart + position == 0 && look() == 0xEF) {
        get();
        if (get() != 0xBB || get() != 0xBF) {
            fail("a broken byte order mark");
            return;
        }
    }
    for (int c = look(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = look())
        ++position;
}

// Skips white space first, and leaves an unexpected character unread.
bool JsonPullReader::expect(char c)
{
    skipSpace();
    if (look() != static_cast<unsigned char>(c))
        return fail(std::string("expected '") + c + "'");
    ++position;
    return true;
}

// White space is passed first so that the offset is that of the next token. Taken after
// nextElement() or nextKey() has returned true, it is the start of the value, ready for a later
// seek().
uint64_t JsonPullReader::offset()
{
    skipSpace();
    return bufferStart + position;
}

bool JsonPullReader::seek(uint64_t to)
{
    if (!ok())
        return false;
    // The containers around the target are unknown, so the stack starts empty. After a seek the
    // caller reads a whole value there; going on with the old container's nextElement() or
    // nextKey() fails as read out of order.
    closers.clear();
    started.clear();
    // A file may have been read to its end before, and look() must be allowed to read again. Text
    // in memory has nothing more to load.
    atEnd = inMemory;
    if (inMemory) {
        position = static_cast<size_t>(std::min<uint64_t>(to, filled));
    } else if (to >= bufferStart && to <= bufferStart + filled) {
        position = static_cast<size_t>(to - bufferStart);
    } else {
        bufferStart = to;
        position = 0;
        filled = 0;
    }
    return true;
}

// Judges by the first character alone and consumes nothing but white space, so a misspelt literal
// is found when it is read.
std::optional<JsonPullReader::Type> JsonPullReader::peek()
{
    if (!ok())
        return std::nullopt;
    skipSpace();
    const int c = look();
    switch (c) {
    case '{':
        return Type::Object;
    case '[':
        return Type::Array;
    case '"':
        return Type::String;
    case 't':
    case 'f':
        return Type::Bool;
    case 'n':
        return Type::Null;
    default:
        if (c == '-' || (c >= '0' && c <= '9'))
            return Type::Number;
    }
    fail(c < 0 ? "the text ends before a value" : "not a value");
    return std::nullopt;
}

bool JsonPullReader::beginObject()
{
    if (!ok() || !expect('{'))
        return false;
    // With 1024 containers open, one more is refused.
    if (closers.size() >= nestingLimit)
        return fail("nested too deeply");
    closers.push_back('}');
    started.push_back(false);
    return true;
}

bool JsonPullReader::beginArray()
{
    if (!ok() || !expect('['))
        return false;
    if (closers.size() >= nestingLimit)
        return fail("nested too deeply");
    closers.push_back(']');
    started.push_back(false);
    return true;
}

// Steps to the next item of the innermost container, whose closing character must be the one
// given. False means the container has ended and been popped, or that reading failed.
bool JsonPullReader::next(char close)
{
    if (!ok())
        return false;
    if (closers.empty() || closers.back() != close)
        return fail("read out of order");
    skipSpace();
    const int c = look();
    if (c == static_cast<unsigned char>(close)) {
        ++position;
        closers.pop_back();
        started.pop_back();
        return false;
    }
    // The first item has no comma before it, so started stays false until then. Whatever stands
    // here is left for the caller to judge: in "[,1]" the comma is refused by peek().
    if (!started.back()) {
        started.back() = true;
        return c >= 0 || fail("the text ends inside an object or array");
    }
    if (c != ',')
        return fail(c < 0 ? "the text ends inside an object or array"
                          : std::string("expected ',' or '") + close + "'");
    // A closing character after this comma is not looked for, so "[1,]" fails when the caller
    // reads the missing value.
    ++position;
    return true;
}

bool JsonPullReader::nextElement()
{
    return next(']');
}

bool JsonPullReader::nextKey(std::string& key)
{
    key.clear();
    if (!next('}'))
        return false;
    skipSpace();
    if (look() != '"')
        return fail("expected a key");
    return string(&key) && expect(':');
}

bool JsonPullReader::readString(std::string& text)
{
    text.clear();
    return peek() == Type::String && string(&text);
}

// Expects the opening quote to be next, as callers have checked. A null text checks the string
// just as strictly but stores nothing, which serves skip(). After a failure the text may hold the
// part read so far.
bool JsonPullReader::string(std::string* text)
{
    get(); // the opening quote
    for (;;) {
        const int c = get();
        if (c < 0)
            return fail("the text ends inside a string");
        if (c == '"')
            return true;
        if (c < 0x20)
            return fail("a control character inside a string");
        if (c == '\\') {
            const int e = get();
            char plain = 0;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                plain = static_cast<char>(e);
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u':
                break;
            default:
                return fail("an unknown escape in a string");
            }
            if (plain != 0) {
                if (text)
                    text->push_back(plain);
                continue;
            }
            const auto unit = [this]() -> int32_t {
                int32_t value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexDigit(get());
                    if (digit < 0)
                        return -1;
                    value = value * 16 + digit;
                }
                return value;
            };
            int32_t code = unit();
            if (code < 0)
                return fail("a broken \\u escape");
            if (code >= 0xDC00 && code <= 0xDFFF)
                return fail("a lone surrogate in a string");
            if (code >= 0xD800 && code <= 0xDBFF) {
                const int32_t low = get() == '\\' && get() == 'u' ? unit() : -1;
                if (low < 0xDC00 || low > 0xDFFF)
                    return fail("a lone surrogate in a string");
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            if (text)
                appendUtf8(*text, static_cast<uint32_t>(code));
            continue;
        }
        if (text)
            text->push_back(static_cast<char>(c));
        if (c < 0x80)
            continue;
        // UTF-8 as Qt reads it: no overlong forms, no surrogates, nothing beyond U+10FFFF.
        int more = 0;
        // The narrower bounds apply to the second byte alone, where overlong forms, surrogates and
        // too large values show. After E0, for example, it must be at least A0. The loop then
        // widens them to 80 to BF.
        int low = 0x80;
        int high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return fail("a string that is not UTF-8");
        }
        for (int i = 0; i < more; ++i) {
            const int next = get();
            if (next < low || next > high)
                return fail("a string that is not UTF-8");
            low = 0x80;
            high = 0xBF;
            if (text)
                text->push_back(static_cast<char>(next));
        }
    }
}

bool JsonPullReader::readNumber(double& value)
{
    if (peek() != Type::Number)
        return false;
    std::string digits;
    const auto take = [this, &digits]() {
        digits.push_back(static_cast<char>(get()));
        return digits.size() <= numberLimit;
    };
    const auto isDigit = [](int c) { return c >= '0' && c <= '9'; };
    const auto takeDigits = [&]() {
        if (!isDigit(look()))
            return false;
        while (isDigit(look()))
            if (!take())
                return false;
        return true;
    };
    if (look() == '-')
        take();
    // A leading zero stands alone. From "01" this reads 0 and leaves the 1, which next() or
    // finish() then refuses.
    if (look() == '0') {
        take();
    } else if (!takeDigits()) {
        return fail("an illegal number");
    }
    if (look() == '.' && (!take() || !takeDigits()))
        return fail("an illegal number");
    if (look() == 'e' || look() == 'E') {
        take();
        if ((look() == '+' || look() == '-') && !take())
            return fail("an illegal number");
        if (!takeDigits())
            return fail("an illegal number");
    }
    if (digits.size() > numberLimit)
        return fail("a number too long");
    // from_chars ignores the locale, so the decimal point is always a dot. A number such as 1e999
    // does not fit a double and fails. Whole numbers beyond 2^53 may be rounded.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return fail("a number out of range");
    return true;
}

bool JsonPullReader::literal(const char* word)
{
    for (const char* c = word; *c; ++c) {
        if (get() != static_cast<unsigned char>(*c))
            return fail("not a value");
    }
    return true;
}

bool JsonPullReader::readBool(bool& value)
{
    if (peek() != Type::Bool)
        return false;
    value = look() == 't';
    return literal(value ? "true" : "false");
}

bool JsonPullReader::readNull()
{
    return peek() == Type::Null && literal("null");
}

// Steps over one whole value of any kind, checking its syntax on the way. It loops instead of
// recursing, so deep nesting costs no call stack; the value is done when the container depth is
// back at base.
bool JsonPullReader::skip()
{
    const size_t base = closers.size();
    for (;;) {
        const std::optional<Type> type = peek();
        if (!type)
            return false;
        double number = 0;
        bool truth = false;
        switch (*type) {
        case Type::Object:
            // The results of these calls are not looked at, because the ok() check in the loop
            // below catches a failure of any of them.
            beginObject();
            break;
        case Type::Array:
            beginArray();
            break;
        case Type::String:
            string(nullptr);
            break;
        case Type::Number:
            readNumber(number);
            break;
        case Type::Bool:
            readBool(truth);
            break;
        case Type::Null:
            readNull();
            break;
        }
        // Up through the containers that have ended, to the next value to step over.
        for (;;) {
            if (!ok())
                return false;
            // A plain value ends here at once. For [1,{"a":2}] the depth goes to base + 1 and base
            // + 2, and after the 2 both containers close in this loop before it returns.
            if (closers.size() == base)
                return true;
            bool more = false;
            if (closers.back() == '}') {
                more = next('}');
                if (more) {
                    skipSpace();
                    if (look() != '"')
                        return fail("expected a key");
                    if (!string(nullptr) || !expect(':'))
                        return false;
                }
            } else {
                more = next(']');
            }
            if (more)
                break;
        }
    }
}

bool JsonPullReader::finish()
{
    if (!ok())
        return false;
    skipSpace();
    if (look() >= 0)
        return fail("more text after the end");
    // look() also gives -1 when a read fails or the limit is passed, so the end counts as reached
    // only if no problem was recorded.
    return ok();
}

} // namespace sorrel
