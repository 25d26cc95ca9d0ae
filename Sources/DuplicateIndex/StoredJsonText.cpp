#include "DuplicateIndex/StoredJsonText.h"

#include "DuplicateIndex/DuplicateIndexJson.h"

#include <cstdint>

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
    // The room counted for this text stays for what follows it.
    const auto room = static_cast<std::size_t>(end_ - at_);
    out_.resize(static_cast<std::size_t>(at_ - out_.data()));
    appendStoreText(out_, text);
    grow(room);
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
    out_.resize(static_cast<std::size_t>(at_ - out_.data()));
}

void StoredJsonText::grow(std::size_t room) {
    const std::size_t used = out_.size();
    out_.resize(used + room);
    at_ = out_.data() + used;
    end_ = at_ + room;
}

} // namespace kelvane::duplicateindex
