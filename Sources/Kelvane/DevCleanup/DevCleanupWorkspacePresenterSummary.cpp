// The Dev Cleanup summary card: its title, risk chips and the safe batch it applies.

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <QPointer>
#include <array>
#include <memory>

namespace kelvane {

namespace {

// The one order of the risk chips. Texts, symbols and tints are separate lists matched by index,
// and the counts arrays in riskChipTexts() and riskChipTints() are written out in this order by
// hand, so a change here has to be made there too.
constexpr std::array riskOrder{RiskLevel::safe, RiskLevel::caution, RiskLevel::dangerous};

} // namespace

// ---- Summary

QString DevCleanupWorkspacePresenter::summaryTitle() const {
    // An empty list and missing inputs share one title.
    if (!hasInputs() || visible_.visibleDetections.empty())
        return qText(text("dev_cleanup.summary.empty.title", "No profiles in the current filter"));
    const InterfaceLocale locale = lookup().interfaceLocale();
    // The text is filled in two passes: the plural rule first settles the count and leaves %@
    // alone, then formatString() puts the size there. With three profiles the pattern becomes "3
    // visible profiles · %@ reclaimable now".
    const std::string pattern =
        pluralText(lookup(), "dev_cleanup.summary.visible_profiles_and_size",
                   "{count, plural, =1 {# visible profile} other {# visible profiles}} · "
                   "%@ reclaimable now",
                   static_cast<std::int64_t>(visible_.visibleDetections.size()));
    return qText(formatString(pattern, locale,
                              fileByteCountFormatter(visible_.reclaimableNowBytes, locale)));
}

QString DevCleanupWorkspacePresenter::summaryMessage() const {
    if (!hasInputs())
        return {};
    const auto safeReady = static_cast<std::int64_t>(visible_.safeReadyDetections.size());
    const int reviewFirst = visible_.reviewFirstCount();
    // Comes before the count checks, because an empty list would otherwise fall into the "ready
    // none" text. The wording depends on the filter: only a narrowed one can be blamed for the
    // empty list.
    if (visible_.visibleDetections.empty())
        return filter_ == DevCleanupEcosystemFilter::all
                   ? qText(text("dev_cleanup.summary.empty.message_all",
                                "Refresh known developer locations or narrow the ecosystem filter "
                                "once profiles appear."))
                   : qText(text("dev_cleanup.summary.empty.message_filtered",
                                "No profiles match this ecosystem yet. Keep the filter or switch "
                                "back to All."));
    // Nothing is ready for the batch. Whether review-first profiles remain decides between
    // suggesting a refresh and pointing to the cards below.
    if (safeReady == 0)
        return reviewFirst < 1
                   ? qText(text("dev_cleanup.summary.message.ready_none",
                                "Use Refresh if you want to re-check known developer paths."))
                   : qText(
                         text("dev_cleanup.summary.message.review_only",
                              "No safe batch apply is ready in this filter. Review-first profiles "
                              "remain visible below."));
    // Reached only with at least one ready safe profile, so the plural text never has to speak of
    // zero.
    if (reviewFirst < 1)
        return qText(pluralText(lookup(), "dev_cleanup.summary.message.safe_ready_only",
                                "{count, plural, =1 {# safe profile is ready now} other {# safe "
                                "profiles are ready now}}. Batch apply covers only the safe set.",
                                safeReady));
    // Both counts are at least 1 here, and each has its own plural. With 2 ready and 1 to review
    // it reads "2 safe profiles can be applied now. 1 profile still stays review-first."
    return qText(pluralText(lookup(), "dev_cleanup.summary.message.safe_and_risky",
                            "{safe, plural, =1 {# safe profile} other {# safe profiles}} can be "
                            "applied now. {review, plural, =1 {# profile still stays} other {# "
                            "profiles still stay}} review-first.",
                            {{"safe", safeReady}, {"review", reviewFirst}}));
}

QColor DevCleanupWorkspacePresenter::summaryTint() const {
    // One visible dangerous profile is enough for orange, even when safe ones are ready. Caution
    // profiles have no say in the tint.
    if (visible_.dangerousCount >= 1)
        return systemColor(SystemColor::orange, scheme());
    if (!visible_.safeReadyDetections.empty())
        return systemColor(SystemColor::green, scheme());
    return systemColor(SystemColor::blue, scheme());
}

QString DevCleanupWorkspacePresenter::summaryState() const {
    return visible_.visibleDetections.empty() ? QStringLiteral("disabled")
                                              : QStringLiteral("focused");
}

QStringList DevCleanupWorkspacePresenter::riskChipTexts() const {
    if (localization_ == nullptr)
        return {};
    // Has to keep the order of riskOrder, since the loop takes label and count by the same index.
    const std::array counts{visible_.safeCount, visible_.cautionCount, visible_.dangerousCount};
    QStringList texts;
    for (std::size_t index = 0; index < riskOrder.size(); ++index)
        texts.push_back(qText(riskLabel(riskOrder[index], lookup()) + " " +
                              groupedIntegerText(counts[index], lookup().interfaceLocale())));
    return texts;
}

QStringList DevCleanupWorkspacePresenter::riskChipSymbols() const {
    QStringList symbols;
    for (const RiskLevel risk : riskOrder)
        symbols.push_back(qText(riskSymbol(risk)));
    return symbols;
}

QVariantList DevCleanupWorkspacePresenter::riskChipTints() const {
    const std::array counts{visible_.safeCount, visible_.cautionCount, visible_.dangerousCount};
    // The neutral label color for dark and light appearance, at an alpha of 153 out of 255, which
    // is 60 percent.
    const QColor secondary = dark_ ? QColor(235, 235, 245, 153) : QColor(60, 60, 67, 153);
    QVariantList tints;
    // A chip with a count of zero is gray instead of colored, so that only risks present in the
    // list stand out. The chip itself stays, which keeps the three lists equally long.
    for (std::size_t index = 0; index < riskOrder.size(); ++index)
        tints.push_back(counts[index] == 0 ? secondary
                                           : riskTint(riskOrder[index], scheme(), contrast()));
    return tints;
}

QString DevCleanupWorkspacePresenter::applySafeButtonTitle() const {
    const auto count = static_cast<std::int64_t>(visible_.safeReadyDetections.size());
    // Zero and one share the plain title; the number appears from two on, as in "Apply 2 Safe
    // Profiles". The count is formatted first and handed over as text because the pattern takes it
    // through %@.
    if (count < 2)
        return qText(text("dev_cleanup.summary.action.apply_safe_now", "Apply Safe Now"));
    return qText(formatString(
        text("dev_cleanup.summary.action.apply_safe_batch", "Apply %@ Safe Profiles"),
        lookup().interfaceLocale(), groupedIntegerText(count, lookup().interfaceLocale())));
}

QString DevCleanupWorkspacePresenter::idleActionText() const {
    // Must be tested before the review count, so that an empty list reads as waiting and not as a
    // finished one. idleActionSymbol() makes the same choice in the same order, which keeps text
    // and symbol in step.
    if (visible_.visibleDetections.empty())
        return qText(text("dev_cleanup.summary.idle.waiting", "Waiting for profiles"));
    if (visible_.reviewFirstCount() < 1)
        return qText(text("dev_cleanup.summary.idle.refresh", "Refresh when ready"));
    return qText(text("dev_cleanup.summary.idle.review", "Review profiles below"));
}

QString DevCleanupWorkspacePresenter::idleActionSymbol() const {
    if (visible_.visibleDetections.empty())
        return QStringLiteral("hourglass");
    return visible_.reviewFirstCount() < 1 ? QStringLiteral("arrow.clockwise")
                                           : QStringLiteral("checklist");
}

QColor DevCleanupWorkspacePresenter::idleActionTint() const {
    // Uses the threshold of the idle text: a review count of 0 gives blue, 1 or more gives orange.
    return systemColor(visible_.reviewFirstCount() < 1 ? SystemColor::blue : SystemColor::orange,
                       scheme());
}

void DevCleanupWorkspacePresenter::applySafeBatch() {
    // The IDs are copied out up front, since visible_ may be rebuilt while the batch runs.
    std::vector<DevProfileID> ids;
    for (const DevProfileDetection& detection : visible_.safeReadyDetections)
        ids.push_back(detection.profile.id);
    // A second press during a running batch is dropped here, so two batches never interleave.
    if (ids.empty() || isBatchApplyingSafeProfiles_)
        return;
    // Must precede the run: if no profile can be applied any more, runNextInBatch() reaches its
    // end within this very call and clears the flag. Setting it afterwards would leave it on for
    // good.
    setBatching(true);
    runSafeBatch(std::move(ids));
}

void DevCleanupWorkspacePresenter::runSafeBatch(std::vector<DevProfileID> ids) {
    // Opens one undo offer for the whole batch. runNextInBatch() closes it when the list is used
    // up, so the two calls have to stay paired.
    if (devCleanup_ != nullptr)
        devCleanup_->beginJoinedUndoOffer();
    runNextInBatch(std::make_shared<std::vector<DevProfileID>>(std::move(ids)), 0);
}

void DevCleanupWorkspacePresenter::runNextInBatch(std::shared_ptr<std::vector<DevProfileID>> ids,
                                                  std::size_t next) {
    // Applies one profile per call and lets its completion start the next. With A, B and C, where
    // B can no longer be applied: the first call starts A and passes on next = 1; the second skips
    // B, starts C and passes on 3; the third finds 3 < 3 false and finishes the batch.
    while (devCleanup_ != nullptr && next < ids->size()) {
        const DevProfileID id = (*ids)[next++];
        // Asked again for each profile just before its turn, because an earlier apply may have
        // changed the state since the batch was collected.
        if (!devCleanup_->canApplySafe(id))
            continue;
        // The slice may outlive this presenter: a waiter of a screen that went away does nothing.
        applyDevProfileAsync(id, false, [self = QPointer(this), ids, next] {
            if (self)
                self->runNextInBatch(ids, next);
        });
        // Leaves with the batch still open; the loop goes on only from the completion above.
        // Without this return all profiles would be started at once.
        return;
    }
    // Reached when the list is used up or devCleanup_ is gone. The flag is cleared in both cases,
    // the undo offer only closed where there is still an object to close it on.
    if (devCleanup_ != nullptr)
        devCleanup_->endJoinedUndoOffer();
    setBatching(false);
}

void DevCleanupWorkspacePresenter::applyDevProfileAsync(DevProfileID id, bool allowRisky,
                                                        std::function<void()> done) {
    // devCleanup_ must not be null here; the batch loop checks it beforehand. A profile already
    // being applied is not started again: the callback just joins the waiters of that run, and
    // allowRisky then has no effect. Exactly one branch takes over the callback.
    if (devCleanup_->devProfileApplyInProgress().contains(id))
        devCleanup_->addDevProfileApplyCompletionWaiter(std::move(done), id);
    else
        devCleanup_->applyDevProfileWithCompletionWaiter(std::move(done), id, allowRisky);
}

void DevCleanupWorkspacePresenter::setBatching(bool batching) {
    // Only a real change is passed on, so setting the same value twice causes no extra update.
    if (isBatchApplyingSafeProfiles_ == batching)
        return;
    isBatchApplyingSafeProfiles_ = batching;
    slicesChanged();
}

} // namespace kelvane
