#pragma once

#include "Support/HugePageAllocator.h"

#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kelvane {

/// A list that only grows at its end and never moves what it holds: elements live in segments of
/// doubling capacity (`firstSegmentCapacity`, then twice that, and so on), so growing writes each
/// element once instead of copying the whole list into a larger block, and a reference to an
/// element stays valid until the list is destroyed. Segments of 2 MiB and more are backed by
/// huge pages where the system allows it (HugePageAllocator).
template <typename T, std::size_t firstSegmentCapacity = 64>
class SegmentedVector {
    static_assert(std::has_single_bit(firstSegmentCapacity));

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;

    template <bool isConst>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<isConst, const T*, T*>;
        using reference = std::conditional_t<isConst, const T&, T&>;
        using Owner = std::conditional_t<isConst, const SegmentedVector, SegmentedVector>;

        Iterator() = default;
        Iterator(Owner* owner, std::size_t index) : owner_(owner), index_(index) {}
        reference operator*() const { return (*owner_)[index_]; }
        pointer operator->() const { return &(*owner_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator previous = *this;
            ++index_;
            return previous;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        Owner* owner_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    SegmentedVector() = default;
    SegmentedVector(const SegmentedVector& other) {
        reserve(other.size_);
        for (const T& element : other)
            push_back(element);
    }
    SegmentedVector(SegmentedVector&& other) noexcept
        : segments_(std::exchange(other.segments_, {})), size_(std::exchange(other.size_, 0)) {}
    SegmentedVector& operator=(SegmentedVector other) noexcept {
        std::swap(segments_, other.segments_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~SegmentedVector() {
        clear();
        for (std::size_t segment = 0; segment < segments_.size(); ++segment)
            if (segments_[segment] != nullptr)
                Allocator().deallocate(segments_[segment], capacityOf(segment));
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) { return *address(index); }
    const T& operator[](std::size_t index) const { return *address(index); }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    /// Allocates the segments that `count` elements need; touches none of their memory.
    void reserve(std::size_t count) {
        for (std::size_t segment = 0; count > 0 && segment <= segmentOf(count - 1); ++segment)
            allocateSegment(segment);
    }

    template <typename... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        const std::size_t segment = segmentOf(size_);
        allocateSegment(segment);
        T* slot = segments_[segment] + (size_ - startOf(segment));
        std::construct_at(slot, std::forward<Arguments>(arguments)...);
        ++size_;
        return *slot;
    }
    void push_back(const T& element) { emplace_back(element); }
    void push_back(T&& element) { emplace_back(std::move(element)); }

    /// Destroys every element and keeps the segments for reuse.
    void clear() {
        for (std::size_t index = 0; index < size_; ++index)
            std::destroy_at(address(index));
        size_ = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    using Allocator = HugePageAllocator<T>;
    // Segment s holds the elements from firstSegmentCapacity * (2^s - 1) on; 48 of them hold more
    // elements than any memory can.
    static constexpr std::size_t segmentLimit = 48;

    static std::size_t segmentOf(std::size_t index) {
        return static_cast<std::size_t>(std::bit_width(index / firstSegmentCapacity + 1)) - 1;
    }
    static std::size_t startOf(std::size_t segment) {
        return firstSegmentCapacity * ((std::size_t{1} << segment) - 1);
    }
    static std::size_t capacityOf(std::size_t segment) { return firstSegmentCapacity << segment; }

    T* address(std::size_t index) const {
        const std::size_t segment = segmentOf(index);
        return segments_[segment] + (index - startOf(segment));
    }

    void allocateSegment(std::size_t segment) {
        if (segment >= segmentLimit)
            throw std::bad_array_new_length();
        if (segments_[segment] == nullptr)
            segments_[segment] = Allocator().allocate(capacityOf(segment));
    }

    std::array<T*, segmentLimit> segments_{};
    std::size_t size_ = 0;
};

} // namespace kelvane
