/*
 * Judges one member of a duplicate group from its path and file record, and words the result for
 * the review screen. memberFlags comes first and collects the facts; locationCategory uses them to
 * choose a place, and classify turns flags and category into a risk, a reason and a selection
 * eligibility. sourceHint words the place, and groupRecommendation reads the finished members to
 * choose one advice for the group. In each of these steps the tests run in a fixed order and the
 * first match decides, so reordering them changes results.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"

#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "IndexStore/ExtensionKey.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Platform/ExternalVolumes.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>

namespace kelvane {

namespace {

using Eligibility = DuplicateReviewMemberSelectionEligibility;

/// The components as the system splits a path: an absolute path starts with "/", empty
/// components (doubled or trailing "/") are not components.
std::vector<std::string_view> pathComponents(std::string_view path) {
    // The components are views into `path` and must not outlive its text. "/a//b/" gives "/", "a"
    // and "b".
    std::vector<std::string_view> components;
    if (path.starts_with('/'))
        components.emplace_back("/");
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, end - start));
        // After the last component this steps past the end of the path, which ends the loop.
        start = end + 1;
    }
    return components;
}

// Compares whole components with case: "Downloads" matches, "downloads" and "Old Downloads" do
// not.
bool hasComponent(const std::vector<std::string_view>& components, std::string_view name) {
    return std::find(components.begin(), components.end(), name) != components.end();
}

// The fallback is needed for members known as cloud files by a path fragment alone, since no
// provider name is recorded for them.
std::string cloudProviderName(const DuplicateReviewMemberFlags& flags, LocalizationLookup& lookup) {
    if (flags.providerDisplayName)
        return *flags.providerDisplayName;
    return title(DuplicateReviewLocationCategory::cloud, lookup);
}

DuplicateReviewPathClassifier::Classification
classification(DuplicateReviewRisk risk, std::string reason, Eligibility eligibility) {
    // Copied before `eligibility` is moved into the result; the recommendation repeats its
    // explanation.
    std::string recommendation = eligibility.explanation;
    return {risk, std::move(reason), std::move(eligibility), std::move(recommendation)};
}

} // namespace

// The slashes on both sides make a fragment match a whole folder name with something below it.
// "/Users/me/Dropbox/a.txt" matches, "/Users/me/Dropbox" does not, and "/data/inbox/a.txt" is not
// taken for "/box/".
bool isCloudSyncedPath(std::string_view path) {
    static constexpr std::array<std::string_view, 8> fragments = {"/library/mobile documents/",
                                                                  "/icloud drive/",
                                                                  "/dropbox/",
                                                                  "/google drive/",
                                                                  "/googledrive/",
                                                                  "/onedrive/",
                                                                  "/box/",
                                                                  "/creative cloud files/"};
    // The fragments are written in lower case, so the path must be lowered before the search.
    const std::string lowered = unicode::lowercased(path);
    return std::any_of(fragments.begin(), fragments.end(), [&](std::string_view fragment) {
        return lowered.find(fragment) != std::string::npos;
    });
}

namespace DuplicateReviewPathClassifier {

// Wider than the three extensions that DuplicateReviewOptions::scanPolicy gives the engine. It
// also holds "pkg", which the archives preset scans for, so such an installer is treated as a
// package here.
const std::set<std::string, std::less<>>& packageExtensions() {
    static const std::set<std::string, std::less<>> extensions = {
        "app",           "appex",        "bundle", "framework", "kext",
        "photoslibrary", "musiclibrary", "pkg",    "rtfd"};
    return extensions;
}

DuplicateReviewMemberFlags memberFlags(const std::string& standardizedPath,
                                       const DuplicateFileRecord& record,
                                       std::int64_t sameFileIdentityAliasCount,
                                       LocalizationLookup& lookup) {
    // A state stored in the record takes precedence; the path is used to guess one only when the
    // record has none.
    const std::optional<DuplicateCloudProviderState> state =
        record.cloudProviderState ? record.cloudProviderState.optional()
                                  : pathHeuristicProviderState(standardizedPath, lookup);
    DuplicateReviewMemberFlags flags;
    flags.isPackagePath = isPackagePath(standardizedPath);
    // Either source is enough. A recorded state that is not provider-managed does not clear the
    // flag when the path itself holds a known cloud folder.
    flags.isCloudLocation =
        (state && state->isProviderManaged) || isCloudSyncedPath(standardizedPath);
    flags.isSymlink = false;
    // A count of 1 is the file's own name, so anything above it means another name leads to the
    // same data.
    flags.hasHardLinks = record.hardLinkCount > 1;
    flags.hasSameFileIdentityAliases = sameFileIdentityAliasCount > 0;
    // With no state the provider fields keep their defaults, and the texts below fall back to
    // general wording.
    if (state) {
        flags.providerKind = state->providerKind;
        flags.providerDisplayName = state->providerDisplayName;
        flags.cloudLocality = state->locality;
        flags.providerDetectionConfidence = state->detectionConfidence;
        flags.providerRecoveryHint = state->recoveryHint;
    }
    return flags;
}

// The naming object is built once and lives until the program ends, so the reference can be kept.
// The volume name itself is not cached: each use asks the platform again.
const ExternalVolumeNaming& currentExternalVolumeNaming() {
    static const ExternalVolumeNaming naming = [](std::string_view path) {
        return currentExternalVolumeName(path);
    };
    return naming;
}

// Flags outrank the path, so a file in "/Users/me/Dropbox/Pictures" is cloud, not Pictures. The
// volume test comes before the folder names, so a Downloads folder on an external volume counts as
// the volume.
DuplicateReviewLocationCategory locationCategory(std::string_view path,
                                                 const DuplicateReviewMemberFlags& flags,
                                                 const ExternalVolumeNaming& volumes) {
    using C = DuplicateReviewLocationCategory;
    if (flags.isPackagePath)
        return C::package;
    if (flags.isCloudLocation)
        return C::cloud;
    if (path.empty())
        return C::unknown;
    // Tests whether a volume is reported at all; one with an empty name still counts as external,
    // and sourceHint deals with the missing name.
    if (volumes(path))
        return C::externalVolume;
    const auto components = pathComponents(path);
    // Depth in the path plays no part: "/Users/me/Pictures/Downloads/a.png" is Downloads because
    // that name is tested first.
    if (hasComponent(components, "Downloads"))
        return C::downloads;
    if (hasComponent(components, "Pictures"))
        return C::pictures;
    if (hasComponent(components, "Documents"))
        return C::documents;
    return C::local;
}

// Runs from the strictest finding to the mildest, and a member gets one result even if several
// apply. A hard-linked file inside an app bundle is therefore blocked for uncertain savings, not
// merely marked for package review.
Classification classify(const DuplicateReviewMemberFlags& flags,
                        DuplicateReviewLocationCategory category, LocalizationLookup& lookup) {
    using R = DuplicateReviewRisk;
    using K = Eligibility::Kind;
    if (flags.isSymlink)
        return classification(R::blocked,
                              lookup.localizedString("duplicate_review.risk_reason.symlink",
                                                     "Symlink or non-regular file indicator."),
                              Eligibility::ofRule(K::blocked, "symlink", lookup));
    // Removing one name of shared data may free no space, so selection is blocked although the
    // risk is called uncertain savings.
    if (flags.hasHardLinks || flags.hasSameFileIdentityAliases)
        return classification(
            R::uncertainSavings,
            lookup.localizedString(
                "duplicate_review.risk_reason.hardlink",
                "Hard-link or same file identity aliases may point to the same physical file."),
            Eligibility::ofRule(K::blocked, "uncertain_physical_savings", lookup));
    if (flags.isPackagePath)
        return classification(
            R::caution,
            lookup.localizedString("duplicate_review.risk_reason.package",
                                   "Path is inside or under a package-like bundle."),
            Eligibility::ofRule(K::reviewRequired, "package_review", lookup));
    // Flag and category are both asked because they are separate arguments; if either says cloud,
    // the member goes on to the manual review below. This is the one branch that leaves a member
    // selectable, and it builds its recommendation with explanationText instead of copying the
    // explanation.
    if (!flags.isCloudLocation && category != DuplicateReviewLocationCategory::cloud)
        return {R::review,
                lookup.localizedString(
                    "duplicate_review.risk_reason.review",
                    "Ordinary exact-copy candidate; user still decides what to keep."),
                Eligibility::selectable(lookup),
                Eligibility::selectable(lookup).explanationText(lookup)};
    return classification(R::caution, cloudRiskReason(flags, lookup),
                          Eligibility::ofRule(K::reviewRequired, "cloud_review", lookup));
}

// The wording depends on what is known of the file's locality. Any value other than local or
// cloud-only, including the one set by pathHeuristicProviderState, gets the cautious last text.
// The provider name fills the "%@" of the chosen format.
std::string cloudRiskReason(const DuplicateReviewMemberFlags& flags, LocalizationLookup& lookup) {
    const std::string provider = cloudProviderName(flags, lookup);
    std::string format;
    if (flags.cloudLocality == DuplicateCloudLocality::localMaterialized)
        format = lookup.localizedString("duplicate_review.risk_reason.cloud_local",
                                        "%@ managed file is locally available, but physical "
                                        "savings are provider-dependent.");
    else if (flags.cloudLocality == DuplicateCloudLocality::cloudOnly)
        format = lookup.localizedString("duplicate_review.risk_reason.cloud_only",
                                        "%@ cloud-only file was included by explicit opt-in; "
                                        "download/storage impact may have occurred.");
    else
        format = lookup.localizedString("duplicate_review.risk_reason.cloud_unknown",
                                        "%@ managed location; local availability or physical "
                                        "savings cannot be inferred.");
    return formatString(format, lookup.interfaceLocale(), provider);
}

std::string sourceHint(std::string_view path, DuplicateReviewLocationCategory category,
                       const DuplicateReviewMemberFlags& flags, LocalizationLookup& lookup,
                       const ExternalVolumeNaming& volumes) {
    using C = DuplicateReviewLocationCategory;
    switch (category) {
    case C::externalVolume: {
        // The name is asked for again and not handed over by locationCategory, so it can be absent
        // or empty here; the general title then stands in.
        const std::optional<std::string> volume = volumes(path);
        if (!volume || volume->empty())
            return title(C::externalVolume, lookup);
        return formatString(
            lookup.localizedString("duplicate_review.source.external_named", "External: %@"),
            lookup.interfaceLocale(), *volume);
    }
    case C::cloud:
        return cloudProviderName(flags, lookup);
    default:
        return title(category, lookup);
    }
}

// Guesses the provider from the path alone. Locality is set to unknown because a path does not
// show whether the content is on disk, and the confidence records that this was a guess. No
// recognised provider means no state, not an unmanaged one.
std::optional<DuplicateCloudProviderState> pathHeuristicProviderState(std::string_view path,
                                                                      LocalizationLookup& lookup) {
    const auto kind = DefaultDuplicateCloudProviderStateResolver::inferredProviderKind(path);
    if (!kind)
        return std::nullopt;
    // Worded in the language of this lookup and then stored as plain text, so a later change of
    // language does not alter it.
    std::string recoveryHint = formatString(
        lookup.localizedString("duplicate_review.cloud.recovery.make_available",
                               "Make the file available offline in %@, then scan again."),
        lookup.interfaceLocale(), displayName(*kind));
    return DuplicateCloudProviderState::providerManaged(
        *kind, DuplicateCloudLocality::unknown, DuplicateCloudDetectionConfidence::pathHeuristic,
        "review_path_heuristic_provider_state", std::move(recoveryHint));
}

// Looks at each component, not just the last, so "/Applications/X.app/Contents/a.txt" is a package
// path because of "X.app". The extension is lowered first, so "X.APP" counts as well.
bool isPackagePath(std::string_view path) {
    const auto& extensions = packageExtensions();
    for (const auto component : pathComponents(path)) {
        const std::string_view extension = pathExtension(component);
        if (!extension.empty() && extensions.contains(unicode::lowercased(extension)))
            return true;
    }
    return false;
}

// One member is enough to set the advice for the whole group. With one package member and one
// cloud member the cloud text is given, as it is tested first. An empty list matches no test and
// gets the default text.
std::string groupRecommendation(const std::vector<DuplicateReviewGroupMemberPreview>& members,
                                LocalizationLookup& lookup) {
    const auto any = [&](auto predicate) {
        return std::any_of(members.begin(), members.end(), predicate);
    };
    if (any([](const auto& member) {
            return member.risk == DuplicateReviewRisk::uncertainSavings;
        }))
        return lookup.localizedString("duplicate_review.recommendation.uncertain_savings",
                                      "Review hard-link or same-file-identity rows manually; they "
                                      "are not counted as normal duplicate savings.");
    if (any([](const auto& member) { return member.flags.hasCloudContext(); }))
        return lookup.localizedString("duplicate_review.recommendation.cloud",
                                      "Recommendation is advisory: provider-managed copies are "
                                      "manual review only and physical savings are uncertain.");
    if (any([](const auto& member) { return member.flags.isPackagePath; }))
        return lookup.localizedString("duplicate_review.recommendation.package",
                                      "Package-contained files need manual context review before "
                                      "removal selection.");
    return lookup.localizedString("duplicate_review.recommendation.default",
                                  "Recommendation is advisory; proof only verifies equal size and "
                                  "equal SHA-256 content.");
}

} // namespace DuplicateReviewPathClassifier

} // namespace kelvane
