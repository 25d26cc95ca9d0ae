#pragma once

#include "Support/Date.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One thing the guided apply of a profile lets the user keep or remove: an Xcode archive, a
/// simulator device, a device-support version, an Android virtual device, a tool's folder.
struct DevProfileGuidedReviewItem {
    enum class Kind { deviceBundle, archiveBundle, metadata, support, folderArtifact };

    /// What the tools record about the item; every field may be missing.
    struct Metadata {
        std::optional<std::string> bundleIdentifier;
        std::optional<std::string> schemeName;
        std::optional<Date> creationDate;
        std::optional<std::string> sourceGroupName;
        std::optional<std::string> runtimeName;
        std::optional<int> stateCode;
        std::optional<std::string> identifier;
        std::optional<std::string> buildVersion;
        std::optional<std::string> modelIdentifier;

        friend bool operator==(const Metadata&, const Metadata&) = default;
    };

    /// Stable across preflights of the same item.
    std::string id;
    std::string title;
    std::string primaryPath;
    /// Related paths shown with it.
    std::vector<std::string> secondaryPaths;
    std::int64_t bytes = 0;
    Kind kind = Kind::folderArtifact;
    /// Removed when the item is selected.
    std::vector<std::string> removalPaths;
    std::optional<Metadata> metadata;

    friend bool operator==(const DevProfileGuidedReviewItem&,
                           const DevProfileGuidedReviewItem&) = default;
};

template <>
struct RawEnumTraits<DevProfileGuidedReviewItem::Kind> {
    using Kind = DevProfileGuidedReviewItem::Kind;
    static constexpr std::array<std::pair<Kind, std::string_view>, 5> cases{{
        {Kind::deviceBundle, "deviceBundle"},
        {Kind::archiveBundle, "archiveBundle"},
        {Kind::metadata, "metadata"},
        {Kind::support, "support"},
        {Kind::folderArtifact, "folderArtifact"},
    }};
};

} // namespace kelvane
