// The Dev Cleanup explanation popover: what a profile cleans and why.

#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/Core/DevProfileGuidance.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"
#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"

namespace kelvane {

namespace {

// Built on the first call and then shared, so the returned reference stays valid for the rest of
// the program.
const DevProfileLocalizedCopy& noteTitleCopy() {
    static const DevProfileLocalizedCopy copy{"dev_cleanup.explanation.note_title",
                                              "Guided cleanup note"};
    return copy;
}

} // namespace

// ---- Explanation popover

QString DevCleanupWorkspacePresenter::popoverTitle() const {
    // The chosen profile can stay set after its detection has gone, so the lookup may give null
    // even while a profile is chosen; the title is then empty.
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    return detection ? qText(devCleanup_->localizedTitle(detection->profile)) : QString();
}

QString DevCleanupWorkspacePresenter::popoverSummary() const {
    // Unlike the title, badge and tint, the summary needs no detection: a chosen profile and a
    // localization are enough. The localization test must come before lookup() is used.
    if (!explanationProfile_ || localization_ == nullptr)
        return {};
    return qText(localizedCopy(lookup(), explanation(*explanationProfile_).summary));
}

QString DevCleanupWorkspacePresenter::popoverBadgeTitle() const {
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    if (detection == nullptr)
        return {};
    // For Docker data the badge names the mode of the current cleanup preset instead of the
    // profile's own risk, because what gets removed depends on that preset.
    if (detection->profile.id == DevProfileID::dockerData)
        return qText(dockerModeBadgeTitle(devCleanup_->dockerCleanupPreset(), lookup()));
    return qText(riskLabel(detection->profile.risk, lookup()));
}

QColor DevCleanupWorkspacePresenter::popoverTint() const {
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    // A default QColor is invalid, which is how the caller can tell that there is no tint.
    if (detection == nullptr)
        return {};
    return devProfileRiskTint(detection->profile, devCleanup_->dockerCleanupPreset(), scheme(),
                              contrast());
}

QStringList DevCleanupWorkspacePresenter::popoverHeadings() const {
    // The same guard as in popoverBodies, so that headings and bodies are empty under the same
    // conditions.
    if (!explanationProfile_ || localization_ == nullptr)
        return {};
    QStringList headings;
    for (const DevProfileLocalizedCopy& heading : explanationHeadingCopies())
        headings.push_back(qText(localizedCopy(lookup(), heading)));
    return headings;
}

QStringList DevCleanupWorkspacePresenter::popoverBodies() const {
    if (!explanationProfile_ || localization_ == nullptr)
        return {};
    // Held in a local because the loop below takes pointers to its members; it has to live until
    // the last body is read.
    const DevProfileExplanation texts = explanation(*explanationProfile_);
    const std::string language = lookup().interfaceLanguageIdentifier();
    QStringList bodies;
    // The order is the contract: bodies carry no key of their own, so each one can be matched to a
    // heading only by its position. A reordering here needs the same one in
    // explanationHeadingCopies.
    for (const DevProfileLocalizedCopy* body :
         {&texts.whatIsIt, &texts.whyFlagged, &texts.ifRemoved, &texts.recreatedLater,
          &texts.recommendation})
        bodies.push_back(qText(localizedCopy(lookup(), *body)));
    return bodies;
}

QString DevCleanupWorkspacePresenter::popoverNoteTitle() const {
    if (localization_ == nullptr)
        return {};
    return qText(localizedCopy(lookup(), noteTitleCopy()));
}

// The profile's own guidance is the English one the MCP tools send; the popover speaks the
// interface language.
QString DevCleanupWorkspacePresenter::popoverNote() const {
    // Stricter than the summary: the profile must also still be detected, otherwise the note is
    // empty.
    if (localization_ == nullptr || !explanationProfile_ ||
        detectionOf(*explanationProfile_) == nullptr)
        return {};
    // A profile without guidance gives an empty note rather than a missing value.
    return qText(localizedDevProfileGuidance(lookup(), *explanationProfile_).value_or(""));
}

void DevCleanupWorkspacePresenter::openExplanation(const QString& profileID) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    // Nothing changes and no signal goes out for an ID that names no profile, for a profile that
    // is not detected, or for the one already open. Opening a second profile while a first is
    // shown simply replaces it, with no close in between.
    if (!id || detectionOf(*id) == nullptr || explanationProfile_ == id)
        return;
    explanationProfile_ = id;
    Q_EMIT outputsChanged();
}

void DevCleanupWorkspacePresenter::closeExplanation() {
    // A repeated close stops here, so outputsChanged() is emitted once per actual closing.
    if (!explanationProfile_)
        return;
    explanationProfile_.reset();
    Q_EMIT outputsChanged();
}

} // namespace kelvane
