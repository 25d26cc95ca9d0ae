/*
 * Carries a coach mark's texts and buttons between plain value types and the QObject properties
 * that QML binds to. Values come in through setContent, setActions and setDescriptor. The derived
 * texts go the other way: the value type is rebuilt from the current properties and asked, so
 * nothing is cached here. Changes of the properties behind those texts are funnelled into one
 * outputsChanged signal per object, which tells QML to read them again.
 */
#include "Kelvane/Onboarding/OnboardingCoachMarkTip.h"

#include <array>

namespace kelvane {

// descriptor() and setDescriptor() cast between the two enums by number. An enumerator added
// before close on one side only shifts its number and stops the build here.
static_assert(static_cast<int>(OnboardingCoachMarkAction::Role::close) ==
              static_cast<int>(OnboardingCoachMarkActionRole::close));

namespace {

QString qmlText(const std::string& text) {
    return QString::fromStdString(text);
}

QString qmlText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// The empty string stands for an absent text, so an optional that holds an empty string comes back
// as nullopt after a round trip through the properties.
std::optional<std::string> optionalText(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

} // namespace

OnboardingCoachMarkAction::OnboardingCoachMarkAction(QObject* parent) : QObject(parent) {
    for (auto changed :
         {&OnboardingCoachMarkAction::roleChanged, &OnboardingCoachMarkAction::titleChanged,
          &OnboardingCoachMarkAction::accessibilityLabelChanged,
          &OnboardingCoachMarkAction::accessibilityHintChanged})
        connect(this, changed, this, &OnboardingCoachMarkAction::outputsChanged);
}

OnboardingCoachMarkActionDescriptor OnboardingCoachMarkAction::descriptor() const {
    return {static_cast<OnboardingCoachMarkActionRole>(role()),
            title().toStdString(),
            isEnabled(),
            isDefault(),
            optionalText(accessibilityLabel()),
            optionalText(accessibilityHint())};
}

void OnboardingCoachMarkAction::setDescriptor(const OnboardingCoachMarkActionDescriptor& value) {
    setRole(static_cast<Role>(value.role));
    setTitle(qmlText(value.title));
    setIsEnabled(value.isEnabled);
    setIsDefault(value.isDefault);
    setAccessibilityLabel(qmlText(value.accessibilityLabel));
    setAccessibilityHint(qmlText(value.accessibilityHint));
}

QString OnboardingCoachMarkAction::effectiveAccessibilityLabel() const {
    return qmlText(descriptor().effectiveAccessibilityLabel());
}

QString OnboardingCoachMarkAction::effectiveAccessibilityHint() const {
    return qmlText(descriptor().effectiveAccessibilityHint());
}

OnboardingCoachMarkTip::OnboardingCoachMarkTip(QObject* parent) : QObject(parent) {
    // The list matches the properties that content() reads; progressAccessibilityLabel is left out
    // because no derived text uses it.
    for (auto changed : {
             &OnboardingCoachMarkTip::coachMarkIDChanged,
             &OnboardingCoachMarkTip::anchorIDChanged,
             &OnboardingCoachMarkTip::titleChanged,
             &OnboardingCoachMarkTip::bodyChanged,
             &OnboardingCoachMarkTip::progressTextChanged,
             &OnboardingCoachMarkTip::accessibilityLabelChanged,
             &OnboardingCoachMarkTip::accessibilityHintChanged,
         })
        connect(this, changed, this, &OnboardingCoachMarkTip::outputsChanged);
    // A new close button goes through watchClose, since its own later changes must be connected as
    // well.
    connect(this, &OnboardingCoachMarkTip::closeChanged, this, &OnboardingCoachMarkTip::watchClose);
}

OnboardingCoachMarkContent OnboardingCoachMarkTip::content() const {
    OnboardingCoachMarkContent value;
    value.id = fromRawValue<GuidedOnboardingCoachMarkID>(coachMarkID().toStdString());
    if (const auto anchor = optionalText(anchorID()))
        value.anchorID = OnboardingCoachMarkAnchorID(*anchor);
    value.title = title().toStdString();
    value.body = body().toStdString();
    value.progressText = optionalText(progressText());
    value.accessibilityLabel = optionalText(accessibilityLabel());
    value.accessibilityHint = optionalText(accessibilityHint());
    return value;
}

void OnboardingCoachMarkTip::setContent(const OnboardingCoachMarkContent& value) {
    setCoachMarkID(value.id ? qmlText(std::string(rawValue(*value.id))) : QString());
    setAnchorID(value.anchorID ? qmlText(value.anchorID->rawValue) : QString());
    setTitle(qmlText(value.title));
    setBody(qmlText(value.body));
    setProgressText(qmlText(value.progressText));
    setAccessibilityLabel(qmlText(value.accessibilityLabel));
    setAccessibilityHint(qmlText(value.accessibilityHint));
}

void OnboardingCoachMarkTip::setActions(const OnboardingCoachMarkActionSet& actions) {
    // The old buttons are noted before the setters overwrite the pointers, and deleted only once
    // the new ones are in place, so the properties do not point at deleted buttons.
    const std::array previous{skip(), next(), done(), close()};
    setSkip(makeAction(actions.skip));
    setNext(makeAction(actions.next));
    setDone(makeAction(actions.done));
    setClose(makeAction(actions.close));
    setProgressAccessibilityLabel(QString::fromStdString(actions.progressAccessibilityLabel));
    for (OnboardingCoachMarkAction* action : previous) {
        // A button with another parent, assigned from outside, stays with its owner. deleteLater
        // waits for the event loop, so a handler still running on an old button can finish.
        if (action && action->parent() == this)
            action->deleteLater();
    }
}

OnboardingCoachMarkAction* OnboardingCoachMarkTip::makeAction(
    const std::optional<OnboardingCoachMarkActionDescriptor>& descriptor) {
    if (!descriptor)
        return nullptr;
    auto* action = new OnboardingCoachMarkAction(this);
    action->setDescriptor(*descriptor);
    return action;
}

QString OnboardingCoachMarkTip::animationKey() const {
    return qmlText(content().animationKey());
}

QString OnboardingCoachMarkTip::cardAccessibilityLabel() const {
    return qmlText(content().cardAccessibilityLabel());
}

QString OnboardingCoachMarkTip::cardAccessibilityValue() const {
    return qmlText(content().cardAccessibilityValue());
}

QString OnboardingCoachMarkTip::cardAccessibilityHint() const {
    return qmlText(content().cardAccessibilityHint());
}

QString OnboardingCoachMarkTip::closeAccessibilityLabel() const {
    return close() ? close()->effectiveAccessibilityLabel() : QString();
}

// Without a close button the hint is the default for the close role, whereas closeTitle and
// closeAccessibilityLabel are then empty.
QString OnboardingCoachMarkTip::closeAccessibilityHint() const {
    return close() ? close()->effectiveAccessibilityHint()
                   : qmlText(std::string(
                         defaultAccessibilityHint(OnboardingCoachMarkActionRole::close)));
}

// UniqueConnection keeps one connection per button: setting A, then B, then A again does not make
// A's changes arrive twice. The signal goes out for a null button too, because the close texts
// change with it.
void OnboardingCoachMarkTip::watchClose() {
    if (close())
        connect(close(), &OnboardingCoachMarkAction::outputsChanged, this,
                &OnboardingCoachMarkTip::outputsChanged, Qt::UniqueConnection);
    Q_EMIT outputsChanged();
}

} // namespace kelvane
