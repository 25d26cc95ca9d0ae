#pragma once

#include "Support/Json.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::duplicateindex {

/// Hands the text of each element of the JSON array `text` to `take`, in order, checking only
/// that it is an array of objects. `text` gets simdjson's padding as spare capacity. Throws
/// JsonDecodingError.
void forEachObjectOfArray(std::string& text, const std::function<void(std::string_view)>& take);

/// decodeJson<std::vector<T>> of an array of objects, parsed one element at a time: an artifact
/// of tens of megabytes never stands in memory as one document tree, which takes ten times its
/// size. Any failure fails the whole array.
template <typename T>
std::vector<T> decodeObjectArray(std::string text, const JsonDecoderOptions& options) {
    std::vector<T> values;
    forEachObjectOfArray(
        text, [&](std::string_view element) { values.push_back(decodeJson<T>(element, options)); });
    return values;
}

/// Decodes the array as decodeObjectArray does, with the same failures, but keeps no value: it
/// tells whether the array is readable without holding it.
template <typename T>
void checkObjectArray(std::string text, const JsonDecoderOptions& options) {
    forEachObjectOfArray(text, [&](std::string_view element) { decodeJson<T>(element, options); });
}

} // namespace kelvane::duplicateindex
