#pragma once

#include "DuplicateIndex/HexDigest.h"
#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// How much of a file a content hash covers. A type of its own, distinct from the duplicate
/// index's scope, with the same raw values.
enum class DuplicateHashScope { partial, full };

/// Which hashing pass is running, as told to a hash observer.
enum class DuplicateHashPhase { partial, full };

template <>
struct RawEnumTraits<DuplicateHashScope> {
    static constexpr std::array<std::pair<DuplicateHashScope, std::string_view>, 2> cases = {{
        {DuplicateHashScope::partial, "partial"},
        {DuplicateHashScope::full, "full"},
    }};
};

template <>
struct RawEnumTraits<DuplicateHashPhase> {
    static constexpr std::array<std::pair<DuplicateHashPhase, std::string_view>, 2> cases = {{
        {DuplicateHashPhase::partial, "partial"},
        {DuplicateHashPhase::full, "full"},
    }};
};

/// The content digest of one file (or of one folder fingerprint).
/// JSON: "algorithm", "scope", "hexDigest", "bytesHashed", all required.
struct DuplicateContentHash {
    std::string algorithm;
    DuplicateHashScope scope = DuplicateHashScope::full;
    /// Lower-case hexadecimal, two digits per digest byte.
    duplicateindex::HexDigest hexDigest;
    std::uint64_t bytesHashed = 0;

    friend bool operator==(const DuplicateContentHash&, const DuplicateContentHash&) = default;
};

template <>
struct JsonCoding<DuplicateContentHash> {
    static void encode(JsonWriter& writer, const DuplicateContentHash& hash);
    static DuplicateContentHash decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::DuplicateContentHash> {
    std::size_t operator()(const kelvane::DuplicateContentHash& contentHash) const noexcept {
        return kelvane::Hasher::of(contentHash.algorithm, kelvane::rawValue(contentHash.scope),
                                   contentHash.hexDigest, contentHash.bytesHashed);
    }
};
