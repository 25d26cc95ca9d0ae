#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What the groups sections of both modes show alike: the compact card while a scan has
/// confirmed groups, the empty text of the scan state while no snapshot has groups, else the
/// group list with the note for the groups the preview leaves out.
struct DuplicateReviewGroupsSection {
    /// "compact", "list" or "empty".
    std::string content;
    std::string compactText;
    /// The compact card's second line, else the note under the list; empty without hidden groups.
    std::string hiddenText;
    /// "Show 20 More" under the list while groups are hidden, else empty.
    std::string showMoreText;
    std::string emptyText;
    /// id the group's id, title its name.
    std::vector<DuplicateReviewLabel> groups;

    /// Sets the content for the scan's figures; true for the list, whose groups the caller adds.
    bool chooseContent(bool isScanning, std::int64_t confirmedGroups, std::int64_t hiddenGroups,
                       bool snapshotHasGroups, const std::function<std::string()>& stateEmptyText,
                       LocalizationLookup& lookup);
    void addGroup(const std::string& id, const std::string& name);
};

} // namespace kelvane
