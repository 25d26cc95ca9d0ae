#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kelvane::duplicateindex {

/// One object of a compact array, in place in a padded text: simdjson may read `capacity` bytes
/// from `data`.
struct CompactArrayObject {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

/// Hands each object of the JSON array in the file at `path` to `take` when the file has the form
/// the store writes: "[" then objects separated by single commas then "]", nothing else, and no
/// array of objects inside an object. A large file's objects are cut into parts (runs of whole
/// objects) that several threads take at once: `take(part, object)` is called on the part's
/// thread, in order within the part, and the parts are numbered from 0 below `partCount`. The
/// file is mapped and each part read front to back, its pages let go once read, so that a check
/// of a large file holds only a few megabytes. Answers false, at once or after some objects, when
/// the file is in any other form or a `take` answers false for an object (the other parts then
/// stop early): its caller then decides with a reader that takes any JSON. Throws
/// FileSystemError when the file cannot be read, or what a `take` threw.
bool forEachObjectOfCompactArrayFileInParts(
    const std::string& path, std::size_t partCount,
    const std::function<bool(std::size_t part, const CompactArrayObject&)>& take);

} // namespace kelvane::duplicateindex
