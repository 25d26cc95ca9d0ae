#include "Support/HugePageAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace kelvane::hugepages {
namespace {

constexpr std::size_t hugePageSize = std::size_t{2} << 20;

thread_local int openOrdinaryPagesScopes = 0;

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + hugePageSize - 1) / hugePageSize * hugePageSize;
}

void unmap(void* start, std::size_t bytes) {
    if (bytes > 0)
        munmap(start, bytes);
}

} // namespace

void* allocate(std::size_t bytes) {
    const std::size_t length = roundedUp(bytes);
    // Mapped one huge page longer than needed, so that an aligned start can be cut out of it.
    void* mapping = mmap(nullptr, length + hugePageSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (address + hugePageSize - 1) / hugePageSize * hugePageSize;
    const std::size_t head = aligned - address;
    unmap(mapping, head);
    unmap(reinterpret_cast<void*>(aligned + length), hugePageSize - head);
    // Only advice: without transparent huge pages the block is ordinary memory.
    if (openOrdinaryPagesScopes == 0)
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void deallocate(void* block, std::size_t bytes) noexcept {
    munmap(block, roundedUp(bytes));
}

OrdinaryPagesScope::OrdinaryPagesScope() {
    ++openOrdinaryPagesScopes;
}

OrdinaryPagesScope::~OrdinaryPagesScope() {
    --openOrdinaryPagesScopes;
}

} // namespace kelvane::hugepages
