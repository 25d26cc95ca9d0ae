/*
 * Holds one reviewable item as plain values, with optional metadata nested in it. Each fields()
 * pairs names with member pointers, so generic code can walk a record without knowing its members,
 * and the table at the end ties each kind to its text. Equality is memberwise and reaches into the
 * metadata.
 */
#pragma once

#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One item a guided dev-cleanup preflight offers for review.
struct DevProfileGuidedReviewItem {
    // A new case also needs a pair in the RawEnumTraits table below.
    enum class Kind { deviceBundle, archiveBundle, metadata, support, folderArtifact };

    /// What is known of the item beyond its paths; every field may be absent.
    struct Metadata {
        std::optional<std::string> bundleIdentifier;
        std::optional<std::string> schemeName;
        std::optional<Date> creationDate;
        std::optional<std::string> sourceGroupName;
        std::optional<std::string> runtimeName;
        // Absent and 0 stay distinct: an empty optional does not equal one that holds 0.
        std::optional<std::int64_t> stateCode;
        std::optional<std::string> identifier;
        std::optional<std::string> buildVersion;
        std::optional<std::string> modelIdentifier;

        friend bool operator==(const Metadata&, const Metadata&) = default;

        // A new member must be added here by hand; the defaulted operator== picks it up by itself,
        // this list does not.
        static constexpr auto fields() {
            return std::tuple{
                Field{"bundleIdentifier", &Metadata::bundleIdentifier},
                Field{"schemeName", &Metadata::schemeName},
                Field{"creationDate", &Metadata::creationDate},
                Field{"sourceGroupName", &Metadata::sourceGroupName},
                Field{"runtimeName", &Metadata::runtimeName},
                Field{"stateCode", &Metadata::stateCode},
                Field{"identifier", &Metadata::identifier},
                Field{"buildVersion", &Metadata::buildVersion},
                Field{"modelIdentifier", &Metadata::modelIdentifier},
            };
        }
    };

    std::string id;
    std::string title;
    std::string primaryPath;
    // Order counts in equality: the same paths in another order make the items differ.
    std::vector<std::string> secondaryPaths;
    std::int64_t bytes = 0;
    Kind kind = Kind::folderArtifact;
    std::vector<std::string> removalPaths;
    // Absent metadata does not equal a present Metadata whose fields are all empty.
    std::optional<Metadata> metadata;

    friend bool operator==(const DevProfileGuidedReviewItem&,
                           const DevProfileGuidedReviewItem&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &DevProfileGuidedReviewItem::id},
            Field{"title", &DevProfileGuidedReviewItem::title},
            Field{"primaryPath", &DevProfileGuidedReviewItem::primaryPath},
            Field{"secondaryPaths", &DevProfileGuidedReviewItem::secondaryPaths},
            Field{"bytes", &DevProfileGuidedReviewItem::bytes},
            Field{"kind", &DevProfileGuidedReviewItem::kind},
            Field{"removalPaths", &DevProfileGuidedReviewItem::removalPaths},
            Field{"metadata", &DevProfileGuidedReviewItem::metadata},
        };
    }
};

template <>
struct RawEnumTraits<DevProfileGuidedReviewItem::Kind> {
    using Kind = DevProfileGuidedReviewItem::Kind;
    // The size must match the pairs: a sixth pair with the 5 kept does not compile, while a 6 with
    // five pairs would add an entry of deviceBundle with an empty text.
    static constexpr std::array<std::pair<Kind, std::string_view>, 5> cases{{
        {Kind::deviceBundle, "deviceBundle"},
        {Kind::archiveBundle, "archiveBundle"},
        {Kind::metadata, "metadata"},
        {Kind::support, "support"},
        {Kind::folderArtifact, "folderArtifact"},
    }};
};

} // namespace kelvane
