#pragma once

#include "DomainModels/GrantedRootAccess.h"
#include "DomainModels/GrantedRootAccessSource.h"
#include "Kelvane/Core/ByteTotals.h"
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "QueryEngine/DiskMapNode.h"
#include "ReportsEngine/SnapshotSession.h"
#include "Support/Unicode.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The fixed orders of the view model's lists. Each is a predicate "a stands before b" for a
/// stable sort of the whole list (std::ranges::stable_sort): elements that neither precedes keep
/// their previous order, so several orders below rely on the order the list already had. Byte
/// counts and dates order the larger (newer) first. Text keys use one of these comparisons:
///
/// - plain order: `unicode::compareCanonical`, the NFC forms' scalar values, case-sensitive and
///   the same in every locale ("B" before "a"; canonically equivalent texts tie);
/// - case-insensitive order: `unicode::caseInsensitiveCompare`, the same in every locale;
/// - localized case-insensitive order: `unicode::localizedCaseInsensitiveCompare` in the system
///   locale (`unicode::systemLocaleIdentifier`, not the interface language);
/// - Finder order: `unicode::localizedStandardCompare` in the system locale, digit runs by value.
///
/// The orders over lists whose element types other features bring are templates over the
/// fields they read. A granted-root URL or a listed folder is its path. Main thread or any
/// thread: none keeps state.
namespace kelvane {

/// Plain order, for lists of plain strings (mostly paths).
bool plainOrder(std::string_view a, std::string_view b);

/// The granted roots covering some paths: `path` in plain order.
bool grantedRootURLPathOrder(std::string_view a, std::string_view b);
/// The most specific covering root first: more user-perceived characters first. Applied to a
/// list already in `grantedRootURLPathOrder`, so roots of equal length stay in path order.
bool grantedRootURLLengthOrder(std::string_view a, std::string_view b);
/// Listed folders of a guided preflight: the last path component in localized
/// case-insensitive order.
bool guidedReviewFolderNameOrder(std::string_view a, std::string_view b);

/// The raw values in plain order: "appUninstaller", "devCleanup", "permissions", "scan".
bool grantedRootSourceOrder(GrantedRootAccessSource a, GrantedRootAccessSource b);
/// `rootPath` in plain order.
bool grantedRootAccessOrder(const GrantedRootAccess& a, const GrantedRootAccess& b);

/// `sizeInBytes` larger first, then `name` in case-insensitive order.
bool diskMapChildOrder(const DiskMapNode& a, const DiskMapNode& b);

/// Device bundles before every other kind, then `bytes` larger first, then `title` in
/// localized case-insensitive order.
bool deviceReviewItemOrder(const DevProfileGuidedReviewItem& a,
                           const DevProfileGuidedReviewItem& b);
/// `bytes` larger first, then `title` in localized case-insensitive order.
bool guidedReviewItemOrder(const DevProfileGuidedReviewItem& a,
                           const DevProfileGuidedReviewItem& b);
/// `bytes` larger first.
bool guidedReviewItemSizeOrder(const DevProfileGuidedReviewItem& a,
                               const DevProfileGuidedReviewItem& b);

/// `capturedAt` newest first, then the id's canonical text, the greater first: never a tie for
/// distinct snapshots.
bool reportSnapshotOrder(const SnapshotSession& a, const SnapshotSession& b);

/// A duplicate-review group: `logicalReclaimableBytes`, `fileSizeBytes` and `memberCount`
/// larger first; then the path of the first of `members` (`displayName` when there is none) in
/// plain order; then `id` in plain order.
inline constexpr struct DuplicateReviewGroupOrder {
    template <typename Group>
    bool operator()(const Group& a, const Group& b) const {
        if (a.logicalReclaimableBytes != b.logicalReclaimableBytes)
            return a.logicalReclaimableBytes > b.logicalReclaimableBytes;
        if (a.fileSizeBytes != b.fileSizeBytes)
            return a.fileSizeBytes > b.fileSizeBytes;
        if (a.memberCount != b.memberCount)
            return a.memberCount > b.memberCount;
        if (const auto order = unicode::compareCanonical(pathKey(a), pathKey(b)); order != 0)
            return order < 0;
        return plainOrder(a.id, b.id);
    }

private:
    template <typename Group>
    static std::string_view pathKey(const Group& group) {
        return group.members.empty() ? std::string_view(group.displayName)
                                     : std::string_view(group.members.front().path);
    }
} duplicateReviewGroupOrder{};

/// An entry (name, count) of a bucket-count dictionary: the name in plain order.
inline constexpr struct BucketCountEntryOrder {
    template <typename Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        return plainOrder(a.first, b.first);
    }
} bucketCountEntryOrder{};

/// A removed-app plan: its total estimated bytes larger first (the candidates'
/// `estimatedBytes`, negatives as 0, held at the largest std::int64_t), then the `displayName`
/// of its `app` in localized case-insensitive order.
inline constexpr struct RemovedAppPlanOrder {
    template <typename Plan>
    bool operator()(const Plan& a, const Plan& b) const {
        const auto totalOf = [](const Plan& plan) {
            return nonNegativeByteTotal(plan.candidates, [](const auto& candidate) -> std::int64_t {
                return candidate.estimatedBytes;
            });
        };
        const std::int64_t totalA = totalOf(a);
        const std::int64_t totalB = totalOf(b);
        if (totalA != totalB)
            return totalA > totalB;
        return unicode::localizedCaseInsensitiveCompare(a.app.displayName, b.app.displayName,
                                                        unicode::systemLocaleIdentifier()) < 0;
    }
} removedAppPlanOrder{};

/// An external volume: `displayName` in Finder order.
inline constexpr struct ExternalVolumeOrder {
    template <typename Volume>
    bool operator()(const Volume& a, const Volume& b) const {
        return unicode::localizedStandardCompare(a.displayName, b.displayName,
                                                 unicode::systemLocaleIdentifier()) < 0;
    }
} externalVolumeOrder{};

/// Access diagnostics in the order of the paths an access refresh asked for: a diagnostic's
/// position is that of the first requested path its `path` equals in plain order; one whose
/// path was not requested follows every requested one.
class AccessDiagnosticOrder {
public:
    explicit AccessDiagnosticOrder(std::vector<std::string> requestedPaths)
        : requestedPaths_(std::move(requestedPaths)) {}

    template <typename Diagnostic>
    bool operator()(const Diagnostic& a, const Diagnostic& b) const {
        return position(a.path) < position(b.path);
    }

private:
    std::size_t position(std::string_view path) const;

    std::vector<std::string> requestedPaths_;
};

AccessDiagnosticOrder devCleanupAccessDiagnosticOrder(std::vector<std::string> requestedPaths);
AccessDiagnosticOrder appUninstallAccessDiagnosticOrder(std::vector<std::string> requestedPaths);

} // namespace kelvane
