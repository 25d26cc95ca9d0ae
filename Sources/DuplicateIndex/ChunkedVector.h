#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kelvane::duplicateindex {

/// A growing array of elements held in fixed chunks: growing never moves or copies what is held,
/// so there is neither a vector's spare half nor the moment when old and new storage coexist.
/// Its chunks can be held elsewhere as they are (`held`): a changed element's chunk is then
/// copied first, so that the holders go on reading the elements as they were.
template <typename T, std::size_t chunkSize = 4096>
class ChunkedVector {
public:
    /// Chunks as they were when held, whatever the vector did after.
    class Held {
    public:
        const T& operator[](std::size_t index) const {
            return chunks_[index / chunkSize][index % chunkSize];
        }

    private:
        friend class ChunkedVector;
        std::vector<std::shared_ptr<const T[]>> chunks_;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](std::size_t index) const {
        return chunks_[index / chunkSize][index % chunkSize];
    }
    /// The element for a change that holders see: only for members no holder reads.
    T& inPlace(std::size_t index) { return chunks_[index / chunkSize][index % chunkSize]; }
    /// The element for a change that holders must not see: a held chunk is copied first.
    T& changed(std::size_t index) {
        std::shared_ptr<T[]>& chunk = chunks_[index / chunkSize];
        // Holders are made only by the owner, so a chunk seen unshared stays so meanwhile.
        if (chunk.use_count() > 1) {
            std::shared_ptr<T[]> copy = std::make_shared<T[]>(chunkSize);
            std::copy(chunk.get(), chunk.get() + chunkSize, copy.get());
            chunk = std::move(copy);
        }
        return chunk[index % chunkSize];
    }

    /// Adds at the end: no holder reads past the size it was held at.
    void push_back(T value) {
        if (size_ == chunks_.size() * chunkSize)
            chunks_.push_back(std::make_shared<T[]>(chunkSize));
        inPlace(size_++) = std::move(value);
    }

    Held held() const {
        Held held;
        held.chunks_.assign(chunks_.begin(), chunks_.end());
        return held;
    }

    /// Lets every chunk go.
    void clear() {
        chunks_.clear();
        chunks_.shrink_to_fit();
        size_ = 0;
    }

private:
    std::vector<std::shared_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace kelvane::duplicateindex
