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

/// Hands each object of the JSON array in the file at `path` to `take`, in order, when the file
/// has the form the store writes: "[" then objects separated by single commas then "]", nothing
/// else, and no array of objects inside an object. The file is mapped and read front to back,
/// its pages let go once read, so that a check of a large file holds only a few megabytes.
/// Answers false, at once or after some objects, when the file is in any other form or `take`
/// answers false for an object: its caller then decides with a reader that takes any JSON.
/// Throws FileSystemError when the file cannot be read.
bool forEachObjectOfCompactArrayFile(const std::string& path,
                                     const std::function<bool(const CompactArrayObject&)>& take);

/// As forEachObjectOfCompactArrayFile, with a large file's objects cut into parts (runs of whole
/// objects, as the one-pass reading would cut them) that several threads take at once:
/// `take(part, object)` is called on the part's thread, in order within the part, and the parts
/// are numbered from 0 below `partCount`. Once a `take` answers false the other parts stop
/// early. Throws FileSystemError when the file cannot be read, or what a `take` threw.
bool forEachObjectOfCompactArrayFileInParts(
    const std::string& path, std::size_t partCount,
    const std::function<bool(std::size_t part, const CompactArrayObject&)>& take);

} // namespace kelvane::duplicateindex
