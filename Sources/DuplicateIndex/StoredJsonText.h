#pragma once

#include "Support/Date.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvane::duplicateindex {

/// One value's JSON appended to `out` as the store's encoding writes it: written first into room
/// made for it at once in the thread's scratch text, which `out` then takes in one copy, instead
/// of growing `out` piece by piece or filling its room before writing it: a scan's save writes a
/// hundred thousand records and groups. The room must hold what is written; a text that needs
/// escapes other than "\/" may take more, and gets it. One writer at a time on a thread.
class StoredJsonText {
public:
    /// Room for `room` bytes after what `out` holds.
    StoredJsonText(std::string& out, std::size_t room);
    StoredJsonText(const StoredJsonText&) = delete;
    StoredJsonText& operator=(const StoredJsonText&) = delete;
    ~StoredJsonText();

    /// The room a quoted text of `size` bytes takes with every byte a slash escaped; a text
    /// that needs other escapes is given more as it is written.
    static constexpr std::size_t quotedRoom(std::size_t size) { return 2 * size + 2; }
    /// The room of an integer or a quoted date.
    static constexpr std::size_t numberRoom = 20;
    static constexpr std::size_t dateRoom = 32;

    void raw(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    void raw(char character) { *at_++ = character; }
    template <typename Integer>
    void integer(Integer value) {
        at_ = std::to_chars(at_, at_ + numberRoom, value).ptr;
    }
    /// `text` quoted and escaped as appendStoreText writes it.
    void quoted(std::string_view text);
    /// A hash record's id, quoted as `quoted` writes it: as it is when the id is `escaped`
    /// already (IDTextForm::storeEscaped).
    void hashRecordID(std::string_view id, bool escaped);
    /// `date` as appendStoreDate writes it.
    void date(Date date);

private:
    /// What is written so far, handed to `out_`.
    void flush();

    std::string& out_;
    char* begin_ = nullptr;
    char* at_ = nullptr;
};

} // namespace kelvane::duplicateindex
