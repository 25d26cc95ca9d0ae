#include "DuplicateIndex/StoredJsonText.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "Support/JsonWriter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

namespace kelvane::duplicateindex {

namespace {

static_assert(std::endian::native == std::endian::little,
              "a word's first byte in memory is its lowest");

/// Writes the first `count` bytes of `word` at `at`, each "/" escaped when `escapeSlashes`;
/// eight bytes are stored at a time, some past the end.
char* copiedWord(char* at, std::uint64_t word, std::size_t count, bool escapeSlashes) {
    while (true) {
        const std::uint64_t slashes = escapeSlashes ? jsonWordBytesEqualTo(word, '/') : 0;
        const std::size_t before =
            slashes == 0 ? count : std::min<std::size_t>(count, std::countr_zero(slashes) / 8);
        std::memcpy(at, &word, sizeof word);
        at += before;
        if (before == count)
            return at;
        *at++ = '\\';
        *at++ = '/';
        count -= before + 1;
        if (count == 0)
            return at;
        word >>= 8 * (before + 1);
    }
}

/// `text` quoted as appendStoreText writes it, at `at`, when it needs no escape but its slashes,
/// as nearly every path and name: eight bytes are checked and copied at a time, up to eight
/// stored past the end. Null for a text that needs another escape.
char* quotedWhenPlainButSlashes(char* at, std::string_view text) {
    const bool escapeSlashes = storeEncoding.escapeSlashes;
    *at++ = '"';
    std::size_t index = 0;
    for (; index + sizeof(std::uint64_t) <= text.size(); index += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + index, sizeof word);
        if (mayNeedJsonEscape(word, false))
            return nullptr;
        at = copiedWord(at, word, sizeof word, escapeSlashes);
    }
    // The tail is padded with letters, which need no escape.
    std::uint64_t word = 0x6161616161616161;
    const std::size_t tail = text.size() - index;
    std::memcpy(&word, text.data() + index, tail);
    if (mayNeedJsonEscape(word, false))
        return nullptr;
    at = copiedWord(at, word, tail, escapeSlashes);
    *at++ = '"';
    return at;
}

/// A thread's scratch text: never filled before it is written, and it stays in the cache from
/// one value to the next. Its bytes run `pastEnd` beyond its size, for the words stored whole.
constexpr std::size_t pastEnd = sizeof(std::uint64_t);
struct Scratch {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

thread_local Scratch scratch;

} // namespace

StoredJsonText::StoredJsonText(std::string& out, std::size_t room) : out_(out) {
    if (scratch.size < room) {
        const std::size_t size = std::max(room, 2 * scratch.size);
        scratch = {std::make_unique_for_overwrite<char[]>(size + pastEnd), size};
    }
    begin_ = scratch.bytes.get();
    at_ = begin_;
}

void StoredJsonText::quoted(std::string_view text) {
    if (char* const end = quotedWhenPlainButSlashes(at_, text)) {
        at_ = end;
        return;
    }
    flush();
    appendStoreText(out_, text);
}

void StoredJsonText::hashRecordID(std::string_view id, bool escaped) {
    if (!escaped) {
        quoted(id);
        return;
    }
    raw('"');
    raw(id);
    raw('"');
}

void StoredJsonText::date(Date date) {
    thread_local std::string text;
    text.clear();
    appendStoreDate(text, date);
    raw(text);
}

StoredJsonText::~StoredJsonText() {
    flush();
}

void StoredJsonText::flush() {
    out_.append(begin_, at_);
    at_ = begin_;
}

} // namespace kelvane::duplicateindex
