#pragma once

#include "DuplicateIndex/ParallelParts.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::duplicateindex {

/// The position of the next boundary between two objects of a compact array at or after `from`,
/// or `end`: "},{" and a member name that starts with a lower-case letter, which the compact
/// form holds nowhere else.
std::size_t nextObjectBoundary(std::string_view text, std::size_t from, std::size_t end);

/// One object of a compact array, in place in a padded text: simdjson may read `capacity` bytes
/// from `data`.
struct CompactArrayObject {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

/// Hands each object of the JSON array in the file at `path` to `take` when the file has the form
/// the store writes: "[" then objects separated by single commas then "]", nothing else, no
/// array of objects inside an object, and each object valid UTF-8. A large file's objects are cut
/// into parts (runs of whole objects) that several threads take at once: `take(part, object)` is
/// called on the part's thread, in order within the part, and the parts are numbered from 0 below
/// `partCount`. The file is mapped and each part read front to back, its pages let go once read, so
/// that a check of a large file holds only a few megabytes. Answers false, at once or after some
/// objects, when the file is in any other form or a `take` answers false for an object (the other
/// parts then stop early): its caller then decides with a reader that takes any JSON. Throws
/// FileSystemError when the file cannot be read, or what a `take` threw.
bool forEachObjectOfCompactArrayFileInParts(
    const std::string& path, std::size_t partCount,
    const std::function<bool(std::size_t part, const CompactArrayObject&)>& take);

/// forEachObjectOfCompactArrayFileInParts with a `Check` of its own for each part (several parts
/// per core, so that a core done early takes another), whose `check(object)` answers for each
/// object of the part. The checks, or none when the file is not in that form or a check answered
/// false.
template <typename Check>
std::optional<std::vector<Check>> checkEachObjectOfCompactArrayFile(const std::string& path) {
    std::vector<Check> parts(usableCores() * 4);
    if (!forEachObjectOfCompactArrayFileInParts(
            path, parts.size(), [&](std::size_t part, const CompactArrayObject& object) {
                return parts[part].check(object);
            }))
        return std::nullopt;
    return parts;
}

} // namespace kelvane::duplicateindex
