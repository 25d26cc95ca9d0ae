/*
 * Decodes JSON string text by alternating two steps: a run of plain characters is skipped in
 * blocks and appended whole, then one escape is translated. A single template does this for all
 * three entry points: the output type decides whether the result is kept, and a flag whether raw
 * control characters fail. Decoding ends at the first unescaped quote or the first fault.
 */
#include "DuplicateIndex/JsonStringUnescape.h"

#include "Support/HexDigit.h"

#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvane::duplicateindex {

namespace {

// Shifts in four hex digits, highest first, so "0041" gives 0x41. It stops at the first character
// that is no digit, so a string ending early is not read past its closing quote.
std::optional<unsigned> codeUnitAt(const char* text) {
    unsigned value = 0;
    for (int index = 0; index < 4; ++index) {
        const int digit = hexDigitValue(text[index]);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return value;
}

/// Where decodeString puts what it decodes: a text, or nowhere when only checking.
class TextOut {
public:
    explicit TextOut(std::string& text) : text_(text) {}
    void append(const char* run, std::size_t size) { text_.append(run, size); }
    void push(char character) { text_ += character; }
    void pushCodePoint(unsigned codePoint);

private:
    std::string& text_;
};

// Takes the same calls as TextOut and drops them, so checking and decoding share one set of rules.
class NoOut {
public:
    void append(const char*, std::size_t) {}
    void push(char) {}
    void pushCodePoint(unsigned) {}
};

void appendUTF8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // For example 0x20AC becomes E2 82 AC: its top four bits, then six, then six.
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void TextOut::pushCodePoint(unsigned codePoint) {
    appendUTF8(text_, codePoint);
}

/// Skips the bytes before the first that may need a look: a quote, a backslash or (with
/// `refusesControls`) a control character. The closing quote is known to exist and the document
/// is padded, so a block read past it stays inside the buffer. A block is let through only when
/// none of its bytes is one of those; the caller looks at the rest byte by byte.
#if defined(__SSE2__)
template <bool refusesControls>
const char* skipPlainWords(const char* text) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (;; text += sizeof(__m128i)) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        __m128i marked =
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash));
        // The unsigned minimum with 0x1F leaves a byte unchanged only when it is at most 0x1F:
        // 0x1F is marked, while 0x20 and the UTF-8 bytes from 0x80 up are not.
        if constexpr (refusesControls)
            marked = _mm_or_si128(marked, _mm_cmpeq_epi8(_mm_min_epu8(block, lastControl), block));
        // Bit n of the mask stands for byte n, so the lowest set bit is the first marked byte: a
        // mask of binary 1000 moves on by 3.
        if (const int mask = _mm_movemask_epi8(marked); mask != 0)
            return text + __builtin_ctz(static_cast<unsigned>(mask));
    }
}
#else
template <bool refusesControls>
const char* skipPlainWords(const char* text) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    // A byte below the limit borrows into its high bit, and `~word` drops bytes that had that bit
    // already. A borrow can also mark the neighbouring byte, such as a 0x20 above a 0x1F, so the
    // result tells that a match exists, not where.
    const auto bytesBelow = [](std::uint64_t word, std::uint64_t limit) {
        return (word - ones * limit) & ~word & highBits;
    };
    for (;; text += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text, sizeof word);
        // The XOR turns the sought character into zero, the only value below 1.
        std::uint64_t marked = bytesBelow(word ^ (ones * '"'), 1) |
                               bytesBelow(word ^ (ones * static_cast<unsigned char>('\\')), 1);
        if constexpr (refusesControls)
            marked |= bytesBelow(word, 0x20);
        if (marked != 0)
            return text;
    }
}
#endif

/// Decodes the string whose text starts at `text` into `out`; with `refusesControls`, a control
/// character (which simdjson lets through in a raw string) fails it too.
template <bool refusesControls, typename Out>
bool decodeString(const char* text, Out& out) {
    for (;;) {
        const char* run = text;
        text = skipPlainWords<refusesControls>(text);
        // The word scan stops at the start of a marked word, so the bytes before the actual match
        // are walked here. Without `refusesControls`, control characters stay in the run and are
        // copied as they are.
        while (*text != '"' && *text != '\\') {
            if (refusesControls && static_cast<unsigned char>(*text) < 0x20)
                return false;
            ++text;
        }
        out.append(run, static_cast<std::size_t>(text - run));
        if (*text == '"')
            return true;
        const char escape = text[1];
        text += 2;
        switch (escape) {
        case '"':
            out.push('"');
            break;
        case '\\':
            out.push('\\');
            break;
        case '/':
            out.push('/');
            break;
        case 'b':
            out.push('\b');
            break;
        case 'f':
            out.push('\f');
            break;
        case 'n':
            out.push('\n');
            break;
        case 'r':
            out.push('\r');
            break;
        case 't':
            out.push('\t');
            break;
        case 'u': {
            const auto unit = codeUnitAt(text);
            if (!unit)
                return false;
            text += 4;
            if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                // `text[1]` is read only after a backslash was seen, so a high surrogate right
                // before the closing quote does not lead past it.
                const auto low =
                    text[0] == '\\' && text[1] == 'u' ? codeUnitAt(text + 2) : std::nullopt;
                if (!low || *low < 0xDC00 || *low > 0xDFFF)
                    return false;
                out.pushCodePoint(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
                text += 6;
            } else if (*unit >= 0xDC80 && *unit <= 0xDCFF) {
                out.push(static_cast<char>(*unit & 0xFF));
            } else if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
                return false;
            } else {
                out.pushCodePoint(*unit);
            }
            break;
        }
        default:
            return false;
        }
    }
}

} // namespace

// On failure `out` keeps what was decoded before the fault, so its content counts only when this
// returns true.
bool unescapeJsonString(const char* text, std::string& out) {
    out.clear();
    TextOut textOut(out);
    return decodeString<false>(text, textOut);
}

bool unescapeCleanJsonString(const char* text, std::string& out) {
    out.clear();
    TextOut textOut(out);
    return decodeString<true>(text, textOut);
}

bool isCleanJsonString(const char* text) {
    NoOut nowhere;
    return decodeString<true>(text, nowhere);
}

} // namespace kelvane::duplicateindex
