#include "Support/SharedText.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace kelvane {

SharedText::SharedText(std::string_view text) {
    if (text.empty())
        return;
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("text too long to share");
    void* memory = std::malloc(sizeof(Block) + text.size() + 1);
    if (!memory)
        throw std::bad_alloc();
    block_ = new (memory) Block{{1}, static_cast<std::uint32_t>(text.size())};
    std::memcpy(block_->characters(), text.data(), text.size());
    block_->characters()[text.size()] = '\0';
}

SharedText::SharedText(const SharedText& other) noexcept
    : block_(other.block_), offset_(other.offset_) {
    retain();
}

SharedText::SharedText(SharedText&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), offset_(std::exchange(other.offset_, 0)) {}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (this != &other) {
        other.retain();
        release();
        block_ = other.block_;
        offset_ = other.offset_;
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        release();
        block_ = std::exchange(other.block_, nullptr);
        offset_ = std::exchange(other.offset_, 0);
    }
    return *this;
}

SharedText::~SharedText() {
    release();
}

SharedText SharedText::suffix(std::size_t offset) const {
    if (offset >= size())
        return {};
    SharedText tail(*this);
    tail.offset_ += static_cast<std::uint32_t>(offset);
    return tail;
}

void SharedText::retain() const noexcept {
    if (block_)
        block_->references.fetch_add(1, std::memory_order_relaxed);
}

void SharedText::release() noexcept {
    if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        std::free(block_);
    }
    block_ = nullptr;
    offset_ = 0;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.view();
}

} // namespace kelvane
