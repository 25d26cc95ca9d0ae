#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

/// Immutable text whose copies share one allocation, and so may a suffix of it (a file's name
/// within its path): a record copied from stage to stage, or a path that is also the record's URL,
/// costs no new text. Always followed by a NUL, so c_str() holds for every suffix. Copies may be
/// handed between threads.
class SharedText {
public:
    SharedText() noexcept = default;
    SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    // Inline: a scan copies, moves and drops its records' texts millions of times, and a call
    // for each costs more than its one reference count.
    SharedText(const SharedText& other) noexcept : block_(other.block_), offset_(other.offset_) {
        retain();
    }
    SharedText(SharedText&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)), offset_(std::exchange(other.offset_, 0)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        if (this != &other) {
            other.retain();
            release();
            block_ = other.block_;
            offset_ = other.offset_;
        }
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
            offset_ = std::exchange(other.offset_, 0);
        }
        return *this;
    }
    ~SharedText() { release(); }

    /// The text from `offset` on (the whole text when beyond its end gives an empty one),
    /// sharing this one's storage.
    SharedText suffix(std::size_t offset) const;

    std::string_view view() const noexcept {
        return block_ ? std::string_view(block_->characters() + offset_, block_->size - offset_)
                      : std::string_view();
    }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }

    const char* c_str() const noexcept { return block_ ? block_->characters() + offset_ : ""; }
    const char* data() const noexcept { return c_str(); }
    std::size_t size() const noexcept { return block_ ? block_->size - offset_ : 0; }
    bool empty() const noexcept { return size() == 0; }
    bool ends_with(std::string_view tail) const noexcept { return view().ends_with(tail); }
    /// Has the processor start fetching the text's start: a loop over many texts that asks for
    /// one a few ahead of its use does not wait for each.
    void prefetch() const noexcept { __builtin_prefetch(block_); }
    /// The same for a loop that copies the texts: a copy writes the shared count, so the
    /// processor is asked for the text's start to write, not only to read.
    void prefetchForCopy() const noexcept { __builtin_prefetch(block_, 1); }

    /// Whether the two texts are one allocation (a suffix shares its text's).
    bool sharesStorageWith(const SharedText& other) const noexcept {
        return block_ && block_ == other.block_;
    }

    friend bool operator==(const SharedText& lhs, const SharedText& rhs) noexcept {
        return lhs.view() == rhs.view();
    }
    friend bool operator==(const SharedText& lhs, std::string_view rhs) noexcept {
        return lhs.view() == rhs;
    }
    friend bool operator==(const SharedText& lhs, const std::string& rhs) noexcept {
        return lhs.view() == rhs;
    }
    friend bool operator==(const SharedText& lhs, const char* rhs) noexcept {
        return lhs.view() == rhs;
    }
    friend std::strong_ordering operator<=>(const SharedText& lhs, const SharedText& rhs) noexcept {
        return lhs.view() <=> rhs.view();
    }
    friend std::strong_ordering operator<=>(const SharedText& lhs, std::string_view rhs) noexcept {
        return lhs.view() <=> rhs;
    }
    friend std::strong_ordering operator<=>(const SharedText& lhs,
                                            const std::string& rhs) noexcept {
        return lhs.view() <=> std::string_view(rhs);
    }
    friend std::string operator+(const SharedText& lhs, std::string_view rhs) {
        std::string text(lhs.view());
        text += rhs;
        return text;
    }
    friend std::string operator+(std::string_view lhs, const SharedText& rhs) {
        std::string text(lhs);
        text += rhs.view();
        return text;
    }
    friend std::string operator+(const std::string& lhs, const SharedText& rhs) {
        return std::string_view(lhs) + rhs;
    }
    friend std::string operator+(const char* lhs, const SharedText& rhs) {
        return std::string_view(lhs) + rhs;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

private:
    struct Block {
        std::atomic<std::uint32_t> references;
        std::uint32_t size;
        char* characters() noexcept { return reinterpret_cast<char*>(this + 1); }
        const char* characters() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    void retain() const noexcept {
        if (block_)
            block_->references.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept {
        if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            freeBlock(block_);
        block_ = nullptr;
        offset_ = 0;
    }
    static void freeBlock(Block* block) noexcept;

    Block* block_ = nullptr;
    std::uint32_t offset_ = 0;
};

} // namespace kelvane

template <>
struct std::hash<kelvane::SharedText> {
    std::size_t operator()(const kelvane::SharedText& text) const noexcept {
        return std::hash<std::string_view>{}(text.view());
    }
};
