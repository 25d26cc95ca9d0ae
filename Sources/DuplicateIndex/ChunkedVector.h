#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kelvane::duplicateindex {

/// A growing array of elements held in fixed chunks: growing never moves or copies what is held,
/// so there is neither a vector's spare half nor the moment when old and new storage coexist.
template <typename T, std::size_t chunkSize = 4096>
class ChunkedVector {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) { return chunks_[index / chunkSize][index % chunkSize]; }
    const T& operator[](std::size_t index) const {
        return chunks_[index / chunkSize][index % chunkSize];
    }

    void push_back(T value) {
        if (size_ == chunks_.size() * chunkSize)
            chunks_.push_back(std::make_unique<T[]>(chunkSize));
        (*this)[size_++] = std::move(value);
    }

    /// Lets every chunk go.
    void clear() {
        chunks_.clear();
        chunks_.shrink_to_fit();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace kelvane::duplicateindex
