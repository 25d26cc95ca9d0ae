#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// The text values of a bundle's information property list, by key. Values of any other type
/// (numbers, dates, arrays, …) are left out, since a bundle's identity is read only from text.
using BundlePropertyList = std::map<std::string, std::string>;

/// Parses an XML or binary property list whose top level is a dictionary. None when the bytes
/// are no property list, the top level is something else, or they are larger than the caps below
/// (libplist parses and frees binary lists recursively, so a deeply nested list must stay small
/// enough not to exhaust a worker's stack). Never throws.
std::optional<BundlePropertyList> parseBundlePropertyList(std::string_view bytes);

/// Reads and parses the regular file at `path`; none when it cannot be read. A FIFO or device
/// named like a property list is never opened for reading, so it cannot stall discovery.
std::optional<BundlePropertyList> readBundlePropertyList(const std::string& path);

/// Real information property lists stay far below these.
constexpr std::size_t maximumXMLPropertyListBytes = 1024 * 1024;
constexpr std::size_t maximumBinaryPropertyListBytes = 256 * 1024;

} // namespace kelvane
