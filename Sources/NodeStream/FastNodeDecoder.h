#pragma once

#include "DomainModels/FileNode.h"
#include "Support/Json.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

/// Decodes a JSON array of FileNode objects with simdjson, several times faster than the general
/// decoder of Support/Json.h with `jsonOptions`. It takes only what it decodes exactly as that
/// decoder would; for anything else it answers none, and the caller decodes the same text the
/// general way, which then gives the nodes or the error with its key path. It gives up on text
/// that is not JSON, a missing, null or mistyped required field, a field given twice, a number
/// that is not a plain integer, a value that is no UUID, date or kind, an escaped key and any
/// surrogate escape "\uD800".."\uDFFF" (the general decoder turns lone low surrogates back into
/// the bytes that were not UTF-8). Unknown keys are checked and skipped.
///
/// Keeps its parser's buffers from one text to the next: one decoder per thread.
class FastNodeDecoder {
public:
    /// The decoding options this decoder agrees with: ISO 8601 dates in whole seconds.
    static constexpr JsonDecoderOptions jsonOptions{.dateForm = JsonDateForm::iso8601};
    /// Readable bytes that must follow the text in memory; their values do not matter.
    static constexpr std::size_t requiredPadding = 64;

    FastNodeDecoder();
    ~FastNodeDecoder();
    FastNodeDecoder(const FastNodeDecoder&) = delete;
    FastNodeDecoder& operator=(const FastNodeDecoder&) = delete;

    /// `text` must be followed in memory by `requiredPadding` readable bytes. Room for
    /// `expectedCount` nodes is reserved at once.
    std::optional<std::vector<FileNode>> decode(std::string_view text,
                                                std::size_t expectedCount = 0);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

} // namespace kelvane
