#pragma once

#include "Support/Date.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::duplicateindex {

/// Recognises a group of exact duplicates across scans: "exact-file-v1:" and the SHA-256, in
/// lower-case hex, of
///   "exact-file-review-state-v1" RS "size=<size, negative as 0>" RS "algorithm=<lower-cased>"
///   RS "digest=<lower-cased>" RS "members=<standardised paths, sorted, joined by US>"
/// (RS U+001E, US U+001F). Independent of member order, "." and ".." segments and the case of
/// the algorithm and digest.
struct DuplicateReviewGroupStateKey {
    std::string rawValue;

    static DuplicateReviewGroupStateKey make(std::int64_t sizeInBytes, std::string_view algorithm,
                                             std::string_view digest,
                                             const std::vector<std::string>& memberPaths);

    friend bool operator==(const DuplicateReviewGroupStateKey&,
                           const DuplicateReviewGroupStateKey&) = default;
};

enum class DuplicateReviewQueueState : std::uint8_t { unreviewed, reviewed, ignored, blocked };

/// What the user decided about one group.
struct DuplicateReviewGroupUserState {
    DuplicateReviewGroupStateKey groupKey;
    DuplicateReviewQueueState queueState = DuplicateReviewQueueState::unreviewed;
    std::optional<std::string> pinnedKeeperPath;
    Date createdAt;
    Date updatedAt;
    std::optional<std::string> lastReasonID;

    /// Standardises a present keeper path; decoding keeps it as stored.
    static DuplicateReviewGroupUserState make(DuplicateReviewGroupStateKey groupKey,
                                              DuplicateReviewQueueState queueState,
                                              std::optional<std::string> pinnedKeeperPath,
                                              Date createdAt, Date updatedAt,
                                              std::optional<std::string> lastReasonID);

    /// True when `candidate` wins over `incumbent` for one key: later update, later creation,
    /// then the greater queue state, keeper path and reason text; a full tie keeps `incumbent`.
    static bool isPreferred(const DuplicateReviewGroupUserState& candidate,
                            const DuplicateReviewGroupUserState& incumbent);

    friend bool operator==(const DuplicateReviewGroupUserState&,
                           const DuplicateReviewGroupUserState&) = default;
};

} // namespace kelvane::duplicateindex

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateReviewQueueState> {
    using E = kelvane::duplicateindex::DuplicateReviewQueueState;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases{{
        {E::unreviewed, "unreviewed"},
        {E::reviewed, "reviewed"},
        {E::ignored, "ignored"},
        {E::blocked, "blocked"},
    }};
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateReviewGroupUserState> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateReviewGroupUserState& state);
    static kelvane::duplicateindex::DuplicateReviewGroupUserState decode(const JsonValue& value);
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicateReviewGroupStateKey> {
    std::size_t operator()(const kelvane::duplicateindex::DuplicateReviewGroupStateKey& key) const {
        return std::hash<std::string>{}(key.rawValue);
    }
};
