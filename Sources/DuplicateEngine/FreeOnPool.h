#pragma once

#include "Support/Concurrency/TaskPool.h"

#include <stop_token>
#include <utility>

namespace kelvane::duplicateengine {

/// Frees what `container` holds on a pool task while the caller goes on, `container` left empty,
/// and then runs `afterwards` on that task when given: a scan's stages hand on large batches of
/// records whose freeing would hold them up.
template <typename Container>
void freeOnPool(TaskPool& pool, Container& container, void (*afterwards)() = nullptr) {
    if (container.empty())
        return;
    pool.submit(
        [released = std::exchange(container, Container()), afterwards](std::stop_token) mutable {
            { const Container freed = std::move(released); }
            if (afterwards)
                afterwards();
        });
}

} // namespace kelvane::duplicateengine
