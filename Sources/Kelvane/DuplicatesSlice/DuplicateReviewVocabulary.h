#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The words every member of a file duplicate group is labelled with before it may be selected
// for removal: where it lies, how risky removing it is, whether it may be selected and why, and
// the facts that led there. Raw values are the case names; building a value from a raw text
// compares the whole text exactly (`fromRawValue`).

namespace kelvane {

class LocalizationLookup;

enum class DuplicateReviewLocationCategory : std::uint8_t {
    downloads,
    documents,
    pictures,
    externalVolume,
    cloud,
    package,
    local,
    unknown,
};

/// Rising severity in declaration order, so the built-in comparisons order by severity and not
/// by raw text ("blocked" is the most severe although it sorts first alphabetically).
enum class DuplicateReviewRisk : std::uint8_t { review, caution, uncertainSavings, blocked };

template <>
struct RawEnumTraits<DuplicateReviewLocationCategory> {
    using E = DuplicateReviewLocationCategory;
    static constexpr std::array<std::pair<E, std::string_view>, 8> cases = {{
        {E::downloads, "downloads"},
        {E::documents, "documents"},
        {E::pictures, "pictures"},
        {E::externalVolume, "externalVolume"},
        {E::cloud, "cloud"},
        {E::package, "package"},
        {E::local, "local"},
        {E::unknown, "unknown"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewRisk> {
    using E = DuplicateReviewRisk;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::review, "review"},
        {E::caution, "caution"},
        {E::uncertainSavings, "uncertainSavings"},
        {E::blocked, "blocked"},
    }};
};

/// "Downloads", "This computer", …
std::string title(DuplicateReviewLocationCategory category, LocalizationLookup& lookup);
/// "Review", "Caution", "Uncertain savings", "Blocked".
std::string title(DuplicateReviewRisk risk, LocalizationLookup& lookup);

/// Whether and why a member may be selected for removal.
struct DuplicateReviewMemberSelectionEligibility {
    enum class Kind : std::uint8_t {
        /// May be selected; at least one copy of the group is still kept.
        selectable,
        /// May be selected only by the user's own choice after a manual review.
        reviewRequired,
        blocked,
    };

    Kind kind = Kind::selectable;
    std::string reasonID;
    /// The localised sentence shown to the user.
    std::string explanation;

    /// The one eligibility of an ordinary exact copy (reason "ordinary_exact_copy"). Made on
    /// the first call and reused afterwards, so its explanation keeps the language of that first
    /// call (`explanationText` words it again); safe to call from any thread.
    static const DuplicateReviewMemberSelectionEligibility& selectable(LocalizationLookup& lookup);

    /// The eligibility of the path classifier's rule `reasonID` ("symlink", "package_review", …),
    /// its explanation in the interface language of `lookup`.
    static DuplicateReviewMemberSelectionEligibility ofRule(Kind kind, std::string_view reasonID,
                                                            LocalizationLookup& lookup);

    /// The explanation in the interface language in force: a sentence of the path classifier is
    /// worded again by its reason id; any other (folder review's own) is shown as it was made.
    std::string explanationText(LocalizationLookup& lookup) const;

    friend bool operator==(const DuplicateReviewMemberSelectionEligibility&,
                           const DuplicateReviewMemberSelectionEligibility&) = default;
};

/// Why a rule of the path classifier ("symlink", "package_review", …) lets a copy be selected
/// or not, in the interface language of `lookup`; none for a reason id of no such rule.
std::optional<std::string> duplicateReviewEligibilityExplanation(std::string_view reasonID,
                                                                 LocalizationLookup& lookup);

template <>
struct RawEnumTraits<DuplicateReviewMemberSelectionEligibility::Kind> {
    using E = DuplicateReviewMemberSelectionEligibility::Kind;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases = {{
        {E::selectable, "selectable"},
        {E::reviewRequired, "reviewRequired"},
        {E::blocked, "blocked"},
    }};
};

/// The facts about one member that its classification rests on.
struct DuplicateReviewMemberFlags {
    /// Inside or under a package-like bundle.
    bool isPackagePath = false;
    /// In a location a cloud provider manages.
    bool isCloudLocation = false;
    bool isSymlink = false;
    /// The file has hard-link aliases, so removing this path may free nothing.
    bool hasHardLinks = false;
    /// Another path of the group is the same file.
    bool hasSameFileIdentityAliases = false;
    std::optional<DuplicateCloudProviderKind> providerKind;
    std::optional<std::string> providerDisplayName;
    std::optional<DuplicateCloudLocality> cloudLocality;
    std::optional<DuplicateCloudDetectionConfidence> providerDetectionConfidence;
    /// What the user can do to make the file available.
    std::optional<std::string> providerRecoveryHint;

    /// Names a provider kind or a cloud locality, or marks a cloud location: the test of every
    /// place that treats a member as a cloud copy.
    bool hasCloudContext() const {
        return providerKind.has_value() || cloudLocality.has_value() || isCloudLocation;
    }

    friend bool operator==(const DuplicateReviewMemberFlags&,
                           const DuplicateReviewMemberFlags&) = default;
};

/// One entry of a group's risk breakdown; a breakdown holds at most one entry per risk.
struct DuplicateReviewRiskSummary {
    DuplicateReviewRisk risk = DuplicateReviewRisk::review;
    std::int64_t count = 0;

    std::string_view id() const { return rawValue(risk); }

    friend bool operator==(const DuplicateReviewRiskSummary&,
                           const DuplicateReviewRiskSummary&) = default;
};

} // namespace kelvane
