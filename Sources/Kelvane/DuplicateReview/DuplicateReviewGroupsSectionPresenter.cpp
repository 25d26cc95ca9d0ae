/*
 * Turns the section that a mode's subclass passes to showGroups() into the Qt strings the getters
 * return, and fills the label model with its groups. Show More goes the other way, to the slice,
 * through the subclass's showMoreGroups().
 */
#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSectionPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSection.h"

namespace kelvane {

DuplicateReviewGroupsSectionPresenter::DuplicateReviewGroupsSectionPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), groups_(this) {}

void DuplicateReviewGroupsSectionPresenter::showGroups(
    const DuplicateReviewGroupsSection& section) {
    content_ = qmlText(section.content);
    compactText_ = qmlText(section.compactText);
    hiddenText_ = qmlText(section.hiddenText);
    showMoreText_ = qmlText(section.showMoreText);
    emptyText_ = qmlText(section.emptyText);
    groups_.setLabels(section.groups, colorScheme());
}

void DuplicateReviewGroupsSectionPresenter::showMore() {
    // duplicates() is dereferenced only behind this check, so a call without inputs does nothing.
    if (hasInputs())
        showMoreGroups(*duplicates());
}

} // namespace kelvane
