// The guided apply sheet's "What matters before removal" section of the item lists.

#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetRecords.h"
#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"

#include <QVariant>
#include <array>

namespace kelvane {

// ---- What matters before removal

QString DevCleanupGuidedApplySheetPresenter::whatMattersTitle() const {
    // The static holds only the key and the English text. The lookup runs on each call, so the
    // title is not tied to the language of the first one.
    static const KeyedText title{"dev_cleanup.guided_apply.what_matters_before_removal",
                                 "What matters before removal"};
    return qText(title.in(localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::whatMattersMessage() const {
    const DevProfileDetection* found = detection();
    // Without a detection there is no profile id to explain, so this test must stay ahead of the
    // use of found below. The text is the same recommendation that the last card shows.
    if (found == nullptr || !isItemListProfile() || !hasInputs())
        return {};
    return qText(
        localizedCopy(localization_->lookup(), explanation(found->profile.id).recommendation));
}

QVariantList DevCleanupGuidedApplySheetPresenter::whatMattersCards() const {
    const DevProfileDetection* found = detection();
    // The same conditions as for the message, so the cards and the message are present or empty
    // together.
    if (found == nullptr || !isItemListProfile() || !hasInputs())
        return {};
    const DevProfileExplanation about = explanation(found->profile.id);
    const std::array<DevProfileLocalizedCopy, 5>& headings = explanationHeadingCopies();
    // Each card is wrapped in a QVariant, so that QML can read the gadget's properties from the
    // list.
    const auto card = [&](const char* symbol, const DevProfileLocalizedCopy& heading,
                          const DevProfileLocalizedCopy& message, QColor tint) {
        return QVariant::fromValue(DevCleanupGuidedExplanationCard{
            QString::fromLatin1(symbol), qText(localizedCopy(localization_->lookup(), heading)),
            qText(localizedCopy(localization_->lookup(), message)), tint});
    };
    // Headings are picked by position and must match the message beside them: heading 0 goes with
    // whatIsIt, 2 with ifRemoved. Heading 1 has no card here. A change of order in
    // explanationHeadingCopies() would put titles over the wrong messages.
    return {
        card("info.circle.fill", headings[0], about.whatIsIt, color(SystemColor::secondaryLabel)),
        card("exclamationmark.triangle.fill", headings[2], about.ifRemoved,
             color(SystemColor::orange)),
        card("arrow.clockwise.circle.fill", headings[3], about.recreatedLater,
             color(SystemColor::blue)),
        card("checkmark.shield.fill", headings[4], about.recommendation, reviewTint()),
    };
}

} // namespace kelvane
