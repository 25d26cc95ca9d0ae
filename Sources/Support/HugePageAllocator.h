#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace kelvane {

namespace hugepages {
/// Blocks from this size up come from their own mapping with transparent huge pages asked for.
inline constexpr std::size_t threshold = std::size_t{2} << 20;
/// Memory for `bytes` bytes (at least `threshold`), aligned to a huge page; throws
/// std::bad_alloc.
void* allocate(std::size_t bytes);
void deallocate(void* block, std::size_t bytes) noexcept;

/// While one lives on a thread, the blocks that thread maps are ordinary memory, not advised for
/// huge pages, for their whole life. With the kernel's usual setting the first touch of an
/// advised block may wait while the kernel compacts memory for a huge page: tens of milliseconds
/// on a loaded machine, which work that must keep pace with another cannot afford.
class OrdinaryPagesScope {
public:
    OrdinaryPagesScope();
    ~OrdinaryPagesScope();
    OrdinaryPagesScope(const OrdinaryPagesScope&) = delete;
    OrdinaryPagesScope& operator=(const OrdinaryPagesScope&) = delete;
};
} // namespace hugepages

/// An allocator for large flat arrays that are read at random (hash tables, node lists):
/// blocks of 2 MiB and more are mapped on their own and backed by transparent huge pages where
/// the system allows it, so a lookup costs a cache miss but rarely a page-table walk (unless a
/// hugepages::OrdinaryPagesScope is open on the allocating thread). Smaller blocks come from the
/// ordinary heap.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    explicit HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>{}))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < hugepages::threshold)
            return std::allocator<T>{}.allocate(count);
        return static_cast<T*>(hugepages::allocate(bytes));
    }

    void deallocate(T* block, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < hugepages::threshold)
            std::allocator<T>{}.deallocate(block, count);
        else
            hugepages::deallocate(block, bytes);
    }

    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

template <typename T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;
using HugePageString = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

} // namespace kelvane
