/*
 * Walks a JSON array with simdjson's on-demand parser, handing over each object's raw text before
 * reading the next, so a fault late in the array surfaces after earlier elements were taken.
 */
#include "DuplicateIndex/JsonObjectArray.h"

#include <simdjson.h>

namespace kelvane::duplicateindex {

namespace {

void check(simdjson::error_code error) {
    if (error != simdjson::SUCCESS)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "array",
                                simdjson::error_message(error));
}

} // namespace

void forEachObjectOfArray(std::string& text, const std::function<void(std::string_view)>& take) {
    // Reserved before iterate() sees the buffer: the raw views point into it, so it must not be
    // reallocated during the walk.
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    check(parser.iterate(text.data(), text.size(), text.capacity()).get(document));
    simdjson::ondemand::array array;
    check(document.get_array().get(array));
    for (auto element : array) {
        simdjson::ondemand::object object;
        check(element.get_object().get(object));
        std::string_view raw;
        check(object.raw_json().get(raw));
        take(raw);
    }
    // A location is still available only while text remains, so success here is the failure: `[{}]
    // 1` throws.
    const char* after = nullptr;
    if (document.current_location().get(after) == simdjson::SUCCESS)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "array",
                                "content after the array");
}

} // namespace kelvane::duplicateindex
