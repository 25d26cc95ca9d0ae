// The guided apply sheet's footer: its hint, risk acknowledgement, Cancel and Apply Cleanup.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/GuidedHints.h"

namespace kelvane {

// ---- Footer

QString DevCleanupGuidedApplySheetPresenter::footerHint() const {
    // The profile is optional and is dereferenced below, so it is tested along with the inputs.
    // heroMessage() returns this same text, so a change here shows in both places.
    if (!hasInputs() || !profile_)
        return {};
    return qText(sheetGuidedHint(*devCleanup_, localization_->lookup(), *profile_));
}

QString DevCleanupGuidedApplySheetPresenter::acknowledgementLabel() const {
    return qtext("dev_cleanup.guided_ack_toggle", "I understand the risk and want to continue.");
}

// The slice decides whether the risk can be confirmed. heroTint() asks it the same question for
// profiles that are neither Docker nor item lists.
bool DevCleanupGuidedApplySheetPresenter::canAcknowledge() const {
    return devCleanup_ != nullptr && profile_ && devCleanup_->canConfirmGuidedApply(*profile_);
}

QString DevCleanupGuidedApplySheetPresenter::conservativeApplyNote() const {
    return qtext("dev_cleanup.docker.conservative.apply_note",
                 "Conservative mode does not require separate risk acknowledgement.");
}

QString DevCleanupGuidedApplySheetPresenter::cancelTitle() const {
    return qtext("common.cancel", "Cancel");
}

QString DevCleanupGuidedApplySheetPresenter::applyTitle() const {
    return qtext("dev_cleanup.action.apply_cleanup", "Apply Cleanup");
}

// In Docker mode the button takes the active preset's colour, the same as the plan cards, and
// other profiles use the accent colour.
QColor DevCleanupGuidedApplySheetPresenter::applyTint() const {
    if (isDocker() && devCleanup_ != nullptr)
        return presetTint(devCleanup_->dockerCleanupPreset());
    return color(SystemColor::accent);
}

// canApply() is tested again at the moment of the call, so a request that is not allowed neither
// starts a cleanup nor closes the sheet.
void DevCleanupGuidedApplySheetPresenter::apply() {
    if (!canApply())
        return;
    // Must come before the signal: a directly connected slot runs inside the emit, and whatever it
    // does to the sheet's state would otherwise happen before the profile is read.
    devCleanup_->applyDevProfile(*profile_, true);
    Q_EMIT dismissRequested();
}

// Asks for the sheet to close and does nothing else: selections, Docker settings and running work
// are not touched here.
void DevCleanupGuidedApplySheetPresenter::cancel() {
    Q_EMIT dismissRequested();
}

} // namespace kelvane
