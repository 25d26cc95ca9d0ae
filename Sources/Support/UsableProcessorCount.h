#pragma once

#include <cstddef>

namespace kelvane {

/// The processors this process may run on (its affinity, as `taskset` or a container sets it),
/// at least 1: the machine's count overstates them wherever the process is confined to a few.
std::size_t usableProcessorCount();

} // namespace kelvane
