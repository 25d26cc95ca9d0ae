#pragma once

#include "Support/Date.h"
#include "Support/Environment.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/LevelledLogger.h"
#include "Support/RawEnum.h"

#include <exception>
#include <map>
#include <string>

namespace kelvane::duplicateindex {

/// The store's log lines: "[DuplicateIndex] level message key=value ...".
using DuplicateIndexLogger = LevelledLogger;

inline constexpr std::string_view duplicateIndexLogLevelVariable =
    "KELVANE_DUPLICATE_INDEX_LOG_LEVEL";

/// The level comes from KELVANE_DUPLICATE_INDEX_LOG_LEVEL when it is set (an unknown word, the
/// empty one included, silences the logger), else from LOG_LEVEL; neither set: silent.
DuplicateIndexLogger duplicateIndexLoggerFromEnvironment(
    std::string category = "DuplicateIndex",
    const EnvironmentLookup& environment = processEnvironmentVariable,
    LogSink lineSink = standardOutputSink());

enum class DuplicateIndexDiagnosticLevel : std::uint8_t { debug, info, warn, error };

/// One entry of the store's in-memory diagnostics; never written to a file by the store.
struct DuplicateIndexDiagnostic {
    DuplicateIndexDiagnosticLevel level = DuplicateIndexDiagnosticLevel::info;
    std::string message;
    std::map<std::string, std::string> metadata;
    Date createdAt;

    friend bool operator==(const DuplicateIndexDiagnostic&,
                           const DuplicateIndexDiagnostic&) = default;
};

/// "zero" (0 or less), "one", "2_to_5", "6_to_10", "11_to_50", "51_to_100", "100_plus".
std::string_view duplicateIndexCountBucket(std::int64_t count);

/// The error's stable type name lower-cased letter by letter, every other run of characters one
/// "_", none at either end ("unknown" when empty): JsonDecodingError gives "jsondecodingerror".
std::string duplicateIndexErrorKind(const std::exception& error);
std::string duplicateIndexErrorKind(std::string_view typeName);

/// The name of the error's type without its namespaces, as logs name an error: `typeName()` for
/// the system's own errors.
std::string unqualifiedTypeName(const std::exception& error);

} // namespace kelvane::duplicateindex

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateIndexDiagnosticLevel> {
    using E = kelvane::duplicateindex::DuplicateIndexDiagnosticLevel;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases{{
        {E::debug, "debug"},
        {E::info, "info"},
        {E::warn, "warn"},
        {E::error, "error"},
    }};
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateIndexDiagnostic> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateIndexDiagnostic& diagnostic);
    static kelvane::duplicateindex::DuplicateIndexDiagnostic decode(const JsonValue& value);
};
