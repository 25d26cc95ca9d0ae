#pragma once

#include "Support/JsonCoding.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kelvane {

class JsonWriter;
class JsonValue;

/// An error's additional information rendered as text. Kept sorted by key, so two tables with
/// the same pairs are equal and hash alike whatever order they were filled in.
using DiagnosticUserInfo = std::map<std::string, std::string>;

/// The platform error behind one failed item, and the step that met it.
///
/// JSON: "domain", "code", "localizedDescription", "userInfo" and "underlyingUserInfo" are
/// always written (the last one empty when there is no underlying error); "operation",
/// "removalStrategy", "underlyingDomain", "underlyingCode" and "underlyingLocalizedDescription"
/// only when present, and read as absent when missing or null.
struct CleanupErrorDiagnostics {
    std::string domain;
    std::int64_t code = 0;
    std::string localizedDescription;
    DiagnosticUserInfo userInfo;
    /// "moveToTrash", "deletePermanently" or "undoMoveToTrash".
    std::optional<std::string> operation;
    /// The raw value of the CleanupRemovalStrategy in use.
    std::optional<std::string> removalStrategy;
    std::optional<std::string> underlyingDomain;
    std::optional<std::int64_t> underlyingCode;
    std::optional<std::string> underlyingLocalizedDescription;
    DiagnosticUserInfo underlyingUserInfo;

    friend bool operator==(const CleanupErrorDiagnostics&,
                           const CleanupErrorDiagnostics&) = default;
};

template <>
struct JsonCoding<CleanupErrorDiagnostics> {
    static void encode(JsonWriter& writer, const CleanupErrorDiagnostics& diagnostics);
    static CleanupErrorDiagnostics decode(const JsonValue& value);
};

std::size_t hashValue(const CleanupErrorDiagnostics& diagnostics);

} // namespace kelvane

template <>
struct std::hash<kelvane::CleanupErrorDiagnostics> {
    std::size_t operator()(const kelvane::CleanupErrorDiagnostics& diagnostics) const noexcept {
        return kelvane::hashValue(diagnostics);
    }
};
