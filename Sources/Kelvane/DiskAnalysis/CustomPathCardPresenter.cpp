/*
 * Turns the scan slice's stored custom folder into the texts, colours and banner of a card, and
 * carries the card's choose and clear actions back to that slice. Nothing derived is kept here:
 * the getters work their values out from the slice, the localizer and the dark flag when read. A
 * single signal, `outputsChanged`, stands for every output, so a change of one input makes QML
 * read them all again. The three banner getters rest on `pathState`, and the actions change the
 * folder only through the slice.
 */
#include "Kelvane/DiskAnalysis/CustomPathCardPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Support/StringFormat.h"

namespace kelvane {

CustomPathCardPresenter::CustomPathCardPresenter(QObject* parent) : QObject(parent) {
    // Only the localizer and the dark flag are wired here, as they belong to this object; the
    // slice's own signal is wired in `scanDidSet`, since the slice can be replaced.
    connect(this, &CustomPathCardPresenter::localizationChanged, this,
            &CustomPathCardPresenter::outputsChanged);
    connect(this, &CustomPathCardPresenter::darkChanged, this,
            &CustomPathCardPresenter::outputsChanged);
}

// Moves the subscription from the former slice to the new one. Without the disconnect, a replaced
// slice would go on refreshing this card.
void CustomPathCardPresenter::scanDidSet(ScanSlice* scan) {
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    if (scan != nullptr)
        connections_.push_back(connect(scan, &ScanSlice::homeCustomScanPathChanged, this,
                                       &CustomPathCardPresenter::outputsChanged));
    // Sent for a null slice too, because the outputs then fall back to their values for no folder.
    Q_EMIT outputsChanged();
}

std::optional<QString> CustomPathCardPresenter::storedPath() const {
    return scan_ == nullptr ? std::nullopt : scan_->homeCustomScanPath();
}

CustomScanPathState CustomPathCardPresenter::pathState() const {
    const std::optional<QString> stored = storedPath();
    return customScanPathState(stored ? std::optional(stored->toStdString()) : std::nullopt);
}

QString CustomPathCardPresenter::title() const {
    return localizedText(localization_, "home.custom_path.title", "Custom Path");
}

QString CustomPathCardPresenter::pathText() const {
    const std::optional<QString> stored = storedPath();
    // An empty stored string reads as not selected, while `showsClear` looks only at whether a
    // value is present.
    if (stored && !stored->isEmpty())
        return *stored;
    return localizedText(localization_, "home.custom_path.not_selected", "Not selected");
}

QColor CustomPathCardPresenter::fieldFillColor() const {
    QColor fill(Qt::white);
    // White at 12 % over a dark background, 40 % over a light one.
    fill.setAlphaF(dark_ ? 0.12f : 0.4f);
    return fill;
}

QString CustomPathCardPresenter::chooseTitle() const {
    return localizedText(localization_, "home.custom_path.choose_button", "Choose…");
}

bool CustomPathCardPresenter::showsClear() const {
    return storedPath().has_value();
}

QString CustomPathCardPresenter::clearTitle() const {
    return localizedText(localization_, "common.clear", "Clear");
}

KLFeedbackTone CustomPathCardPresenter::bannerTone() const {
    switch (pathState().kind) {
    case CustomScanPathState::Kind::notSelected:
        return KLFeedbackTone::warning;
    case CustomScanPathState::Kind::ready:
        return KLFeedbackTone::success;
    case CustomScanPathState::Kind::unavailable:
        return KLFeedbackTone::error;
    }
    // Reached only by a value outside the enumerators; it keeps the function from ending without a
    // result.
    return KLFeedbackTone::warning;
}

QString CustomPathCardPresenter::bannerTitle() const {
    switch (pathState().kind) {
    case CustomScanPathState::Kind::notSelected:
        return localizedText(localization_, "home.custom_path.required.title",
                             "Custom path is required");
    case CustomScanPathState::Kind::ready:
        return localizedText(localization_, "home.custom_path.ready.title", "Custom path is ready");
    case CustomScanPathState::Kind::unavailable:
        return localizedText(localization_, "home.custom_path.unavailable.title",
                             "Custom path is unavailable");
    }
    return {};
}

QString CustomPathCardPresenter::bannerMessage() const {
    // Read once, so that the case chosen and the path shown come from the same look at the disk.
    const CustomScanPathState state = pathState();
    switch (state.kind) {
    case CustomScanPathState::Kind::notSelected:
        return localizedText(localization_, "home.custom_path.required.message",
                             "Choose a folder in the file manager before starting custom scan.");
    case CustomScanPathState::Kind::ready:
        return QString::fromStdString(state.standardizedPath);
    case CustomScanPathState::Kind::unavailable: {
        // The sentence is formatted with the lookup's locale, so without a localizer the message
        // stays empty.
        if (localization_ == nullptr)
            return {};
        LocalizationLookup& lookup = localization_->lookup();
        // The path takes the place of "%@": "/data/old" gives "/data/old no longer exists or is
        // not a directory."
        return QString::fromStdString(
            formatString(lookup.localizedString("home.custom_path.unavailable.message",
                                                "%@ no longer exists or is not a directory."),
                         lookup.interfaceLocale(), state.standardizedPath));
    }
    }
    return {};
}

// No feedback can mean a folder was chosen or that there is no slice; `choose` answers both with
// `feedbackCleared`.
std::optional<HomeLauncherActionFeedback> CustomPathCardPresenter::chooseCustomPath() {
    if (scan_ == nullptr)
        return std::nullopt;
    if (scan_->chooseCustomScanFolder())
        return std::nullopt;
    LocalizationLookup* lookup = localization_ == nullptr ? nullptr : &localization_->lookup();
    // Falls back to the English text when there is no localizer, so the warning is never blank for
    // want of one.
    const auto text = [lookup](std::string_view key, std::string_view english) {
        return lookup == nullptr ? std::string(english) : lookup->localizedString(key, english);
    };
    return makeActionFeedback(
        KLFeedbackTone::warning,
        text("home.custom_path.selection_cancelled.title", "Folder selection cancelled"),
        text("home.custom_path.selection_cancelled.message",
             "Pick a folder to start a custom scan."));
}

void CustomPathCardPresenter::choose() {
    const std::optional<HomeLauncherActionFeedback> feedback = chooseCustomPath();
    if (!feedback) {
        Q_EMIT feedbackCleared();
        return;
    }
    Q_EMIT feedbackProduced(feedback->tone, QString::fromStdString(feedback->title),
                            QString::fromStdString(feedback->message));
}

void CustomPathCardPresenter::clearCustomPath() {
    if (scan_ == nullptr)
        return;
    ScanSlice* scan = scan_;
    // The order matters: the persist call takes no path, so the slice has to hold the empty value
    // first. The local pointer keeps both calls on one slice even if a handler of the change
    // replaces `scan_`.
    scan->setHomeCustomScanPath(std::nullopt);
    scan->persistHomeCustomScanPath();
}

} // namespace kelvane
