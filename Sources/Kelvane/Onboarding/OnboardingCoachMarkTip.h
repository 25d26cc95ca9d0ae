#pragma once

#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#ifndef Q_MOC_RUN
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#endif

namespace kelvane {

/// One button of a tip as QML shows it. An empty accessibility label or hint counts as none.
class OnboardingCoachMarkAction : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The roles of OnboardingCoachMarkActionRole, for QML.
    enum class Role { skip, next, done, close };
    Q_ENUM(Role)

private:
    KELVANE_PROPERTY(Role, role, setRole) = Role::close;
    KELVANE_PROPERTY(QString, title, setTitle);
    KELVANE_PROPERTY(bool, isEnabled, setIsEnabled) = true;
    KELVANE_PROPERTY(bool, isDefault, setIsDefault) = false;
    KELVANE_PROPERTY(QString, accessibilityLabel, setAccessibilityLabel);
    KELVANE_PROPERTY(QString, accessibilityHint, setAccessibilityHint);

    Q_PROPERTY(
        QString effectiveAccessibilityLabel READ effectiveAccessibilityLabel NOTIFY outputsChanged)
    Q_PROPERTY(
        QString effectiveAccessibilityHint READ effectiveAccessibilityHint NOTIFY outputsChanged)

public:
    explicit OnboardingCoachMarkAction(QObject* parent = nullptr);

    OnboardingCoachMarkActionDescriptor descriptor() const;
    void setDescriptor(const OnboardingCoachMarkActionDescriptor& descriptor);

    QString effectiveAccessibilityLabel() const;
    QString effectiveAccessibilityHint() const;

Q_SIGNALS:
    void outputsChanged();
};

/// The content and buttons of one coach mark as QML shows them: a screen's presenter fills it
/// from the value types (`setContent`, `setActions`), a test may write the properties. An empty
/// optional text counts as none; an unknown `coachMarkID` as no id.
class OnboardingCoachMarkTip : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, coachMarkID, setCoachMarkID);
    KELVANE_PROPERTY(QString, anchorID, setAnchorID);
    KELVANE_PROPERTY(QString, title, setTitle);
    KELVANE_PROPERTY(QString, body, setBody);
    KELVANE_PROPERTY(QString, progressText, setProgressText);
    KELVANE_PROPERTY(QString, progressAccessibilityLabel, setProgressAccessibilityLabel);
    KELVANE_PROPERTY(QString, accessibilityLabel, setAccessibilityLabel);
    KELVANE_PROPERTY(QString, accessibilityHint, setAccessibilityHint);
    // Absent buttons are null; the close button is always shown.
    KELVANE_PROPERTY(OnboardingCoachMarkAction*, skip, setSkip) = nullptr;
    KELVANE_PROPERTY(OnboardingCoachMarkAction*, next, setNext) = nullptr;
    KELVANE_PROPERTY(OnboardingCoachMarkAction*, done, setDone) = nullptr;
    KELVANE_PROPERTY(OnboardingCoachMarkAction*, close, setClose) = nullptr;

    Q_PROPERTY(QString animationKey READ animationKey NOTIFY outputsChanged)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY outputsChanged)
    Q_PROPERTY(QString cardAccessibilityLabel READ cardAccessibilityLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString cardAccessibilityValue READ cardAccessibilityValue NOTIFY outputsChanged)
    Q_PROPERTY(QString cardAccessibilityHint READ cardAccessibilityHint NOTIFY outputsChanged)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString closeAccessibilityLabel READ closeAccessibilityLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString closeAccessibilityHint READ closeAccessibilityHint NOTIFY outputsChanged)

public:
    explicit OnboardingCoachMarkTip(QObject* parent = nullptr);

    OnboardingCoachMarkContent content() const;
    void setContent(const OnboardingCoachMarkContent& content);
    /// Replaces the buttons with new ones owned by the tip.
    void setActions(const OnboardingCoachMarkActionSet& actions);

    QString animationKey() const;
    bool showsProgress() const { return content().showsProgress(); }
    QString cardAccessibilityLabel() const;
    QString cardAccessibilityValue() const;
    QString cardAccessibilityHint() const;
    QString closeTitle() const { return close() ? close()->title() : QString(); }
    QString closeAccessibilityLabel() const;
    QString closeAccessibilityHint() const;

Q_SIGNALS:
    void outputsChanged();

private:
    void watchClose();
    OnboardingCoachMarkAction*
    makeAction(const std::optional<OnboardingCoachMarkActionDescriptor>& descriptor);
};

} // namespace kelvane
