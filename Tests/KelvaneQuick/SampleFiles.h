#pragma once

#include <cstdint>

namespace kelvane::testing {

/// The unit of the sizes of the fixtures' sample files.
inline constexpr std::int64_t megabyte = 1'000'000;
/// The home folder the sample files lie in.
inline constexpr char homeRoot[] = "/home/user";

} // namespace kelvane::testing
