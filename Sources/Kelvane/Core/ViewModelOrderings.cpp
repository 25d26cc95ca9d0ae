/*
 * Comparison functions that decide which of two paths, items or snapshots comes first, plus a
 * lookup that ranks a path by its place in a requested list. Each comparison is strict: equal
 * elements give false both ways, as std::sort requires. Sizes and capture times run from high to
 * low, while names and paths ascend.
 */
#include "Kelvane/Core/ViewModelOrderings.h"

#include "Support/Paths.h"

#include <limits>

namespace kelvane {

namespace {

bool localizedCaseInsensitivePrecedes(std::string_view a, std::string_view b) {
    return unicode::localizedCaseInsensitiveCompare(a, b, unicode::systemLocaleIdentifier()) < 0;
}

} // namespace

bool plainOrder(std::string_view a, std::string_view b) {
    return unicode::compareCanonical(a, b) < 0;
}

bool grantedRootURLPathOrder(std::string_view a, std::string_view b) {
    return plainOrder(a, b);
}

// Longer text comes first, counted in graphemes rather than bytes: "/a/b" (4) precedes "/a" (2).
// Equal lengths tie, whatever the text.
bool grantedRootURLLengthOrder(std::string_view a, std::string_view b) {
    return unicode::graphemeCount(a) > unicode::graphemeCount(b);
}

// Parent folders play no part: "/z/Alpha" precedes "/a/beta", and equal last components tie.
bool guidedReviewFolderNameOrder(std::string_view a, std::string_view b) {
    return localizedCaseInsensitivePrecedes(lastPathComponent(a), lastPathComponent(b));
}

bool grantedRootSourceOrder(GrantedRootAccessSource a, GrantedRootAccessSource b) {
    return plainOrder(rawValue(a), rawValue(b));
}

bool grantedRootAccessOrder(const GrantedRootAccess& a, const GrantedRootAccess& b) {
    return plainOrder(a.rootPath, b.rootPath);
}

bool diskMapChildOrder(const DiskMapNode& a, const DiskMapNode& b) {
    if (a.sizeInBytes != b.sizeInBytes)
        return a.sizeInBytes > b.sizeInBytes;
    return unicode::caseInsensitiveCompare(a.name, b.name) < 0;
}

bool deviceReviewItemOrder(const DevProfileGuidedReviewItem& a,
                           const DevProfileGuidedReviewItem& b) {
    if (a.kind != b.kind)
        return a.kind == DevProfileGuidedReviewItem::Kind::deviceBundle;
    return guidedReviewItemOrder(a, b);
}

bool guidedReviewItemOrder(const DevProfileGuidedReviewItem& a,
                           const DevProfileGuidedReviewItem& b) {
    if (a.bytes != b.bytes)
        return a.bytes > b.bytes;
    return localizedCaseInsensitivePrecedes(a.title, b.title);
}

bool guidedReviewItemSizeOrder(const DevProfileGuidedReviewItem& a,
                               const DevProfileGuidedReviewItem& b) {
    return a.bytes > b.bytes;
}

bool reportSnapshotOrder(const SnapshotSession& a, const SnapshotSession& b) {
    if (a.capturedAt != b.capturedAt)
        return a.capturedAt > b.capturedAt;
    // The swapped arguments make ids descend, so at equal times an id starting with "B" precedes
    // one starting with "A".
    return plainOrder(b.id.uuidString(), a.id.uuidString());
}

std::size_t AccessDiagnosticOrder::position(std::string_view path) const {
    for (std::size_t index = 0; index < requestedPaths_.size(); ++index) {
        // The first match wins, so a path requested twice ranks at its earlier place.
        if (unicode::compareCanonical(requestedPaths_[index], path) == 0)
            return index;
    }
    // A path that was not requested ranks behind those that were, and several such paths share
    // this rank.
    return std::numeric_limits<std::size_t>::max();
}

AccessDiagnosticOrder devCleanupAccessDiagnosticOrder(std::vector<std::string> requestedPaths) {
    return AccessDiagnosticOrder(std::move(requestedPaths));
}

AccessDiagnosticOrder appUninstallAccessDiagnosticOrder(std::vector<std::string> requestedPaths) {
    return AccessDiagnosticOrder(std::move(requestedPaths));
}

} // namespace kelvane
