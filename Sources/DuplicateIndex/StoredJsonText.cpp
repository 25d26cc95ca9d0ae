#include "DuplicateIndex/StoredJsonText.h"

#include "DuplicateIndex/DuplicateIndexJson.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace kelvane::duplicateindex {

namespace {

/// Whether appendStoreText would write `text` as it is but for its slashes, as nearly every path
/// and name is: eight bytes are checked at a time.
bool needsNoEscapeButSlashes(std::string_view text) {
    std::size_t index = 0;
    for (; index + sizeof(std::uint64_t) <= text.size(); index += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + index, sizeof word);
        if (mayNeedJsonEscape(word, false))
            return false;
    }
    return isPlainJsonText(text.substr(index), false);
}

/// A path's components are copied whole, each "/" escaped before it.
char* copiedEscapingSlashes(char* at, std::string_view text) {
    const char* from = text.data();
    const char* const end = from + text.size();
    while (from != end) {
        const void* found = std::memchr(from, '/', static_cast<std::size_t>(end - from));
        const char* const slash = found ? static_cast<const char*>(found) : end;
        std::memcpy(at, from, static_cast<std::size_t>(slash - from));
        at += slash - from;
        if (slash == end)
            break;
        *at++ = '\\';
        *at++ = '/';
        from = slash + 1;
    }
    return at;
}

/// A thread's scratch text: never filled before it is written, and it stays in the cache from
/// one value to the next.
struct Scratch {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

thread_local Scratch scratch;

} // namespace

StoredJsonText::StoredJsonText(std::string& out, std::size_t room) : out_(out) {
    grow(room);
}

void StoredJsonText::quoted(std::string_view text) {
    if (needsNoEscapeButSlashes(text)) {
        *at_++ = '"';
        if (storeEncoding.escapeSlashes) {
            at_ = copiedEscapingSlashes(at_, text);
        } else {
            raw(text);
        }
        *at_++ = '"';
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

void StoredJsonText::grow(std::size_t room) {
    const std::size_t used = begin_ ? static_cast<std::size_t>(at_ - begin_) : 0;
    if (scratch.size < used + room) {
        const std::size_t size = std::max(used + room, 2 * scratch.size);
        auto bytes = std::make_unique_for_overwrite<char[]>(size);
        if (used > 0)
            std::memcpy(bytes.get(), begin_, used);
        scratch = {std::move(bytes), size};
    }
    begin_ = scratch.bytes.get();
    at_ = begin_ + used;
    end_ = begin_ + scratch.size;
}

void StoredJsonText::flush() {
    out_.append(begin_, at_);
    at_ = begin_;
}

} // namespace kelvane::duplicateindex
