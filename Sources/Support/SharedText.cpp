/*
 * Builds and frees the single block that copies of a text share: a header with the count and size,
 * then the characters and a NUL in one malloc. Copying and dropping only change the count; the
 * release that takes it to zero ends in freeBlock.
 */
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

SharedText SharedText::suffix(std::size_t offset) const {
    if (offset >= size())
        return {};
    SharedText tail(*this);
    // Added to the offset already there: suffix(2) of suffix(3) starts at 5 in the block.
    tail.offset_ += static_cast<std::uint32_t>(offset);
    return tail;
}

void SharedText::freeBlock(Block* block) noexcept {
    block->~Block();
    std::free(block);
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.view();
}

} // namespace kelvane
