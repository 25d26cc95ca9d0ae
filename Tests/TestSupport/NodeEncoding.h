#pragma once

#include "DomainModels/FileNode.h"
#include "Support/JsonWriter.h"

#include <string>

namespace kelvane::testing {

/// A node as the general encoder writes it into a node-stream file: sorted keys, compact,
/// escaped slashes and ISO 8601 dates.
inline std::string generalNodeEncoding(const FileNode& node) {
    return encodeJson(node, {.keyOrder = JsonKeyOrder::sorted,
                             .prettyPrinted = false,
                             .escapeSlashes = true,
                             .dateForm = JsonDateForm::iso8601});
}

} // namespace kelvane::testing
