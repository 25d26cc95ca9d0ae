#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QString>

namespace kelvane {

/// Which parts of a section heading show, the look of its status pill, and whether the caller's
/// actions stay beside the title or take a line of their own below it. An empty message or status
/// shows exactly as an absent one.
class KLSectionHeaderRowPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, message, setMessage);
    /// 0: no limit.
    KELVANE_PROPERTY(int, messageLineLimit, setMessageLineLimit) = 0;
    KELVANE_PROPERTY(QString, status, setStatus);
    /// The widths the heading lays out, 0 while unknown or absent: its row, the widest word of
    /// its title, the title on one line, and the natural widths of its status pill and of the
    /// caller's actions.
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth) = 0;
    KELVANE_PROPERTY(qreal, titleWordWidth, setTitleWordWidth) = 0;
    KELVANE_PROPERTY(qreal, titleLineWidth, setTitleLineWidth) = 0;
    KELVANE_PROPERTY(qreal, statusWidth, setStatusWidth) = 0;
    KELVANE_PROPERTY(qreal, actionsWidth, setActionsWidth) = 0;
    /// Whether the caller's actions slot holds any item, even one of no width.
    KELVANE_PROPERTY(bool, hasActions, setHasActions) = false;

    Q_PROPERTY(qreal statusSpacing READ statusSpacing CONSTANT)
    Q_PROPERTY(qreal actionsSpacing READ actionsSpacing CONSTANT)

    Q_PROPERTY(bool showsMessage READ showsMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool showsStatus READ showsStatus NOTIFY outputsChanged)
    Q_PROPERTY(int messageMaximumLineCount READ messageMaximumLineCount NOTIFY outputsChanged)
    Q_PROPERTY(QColor statusFillColor READ statusFillColor NOTIFY outputsChanged)
    Q_PROPERTY(bool showsActionsBelow READ showsActionsBelow NOTIFY arrangementChanged)
    Q_PROPERTY(qreal naturalWidth READ naturalWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal leastWidth READ leastWidth NOTIFY outputsChanged)

public:
    /// Between the title and its pill, and between the title and the actions beside it.
    static constexpr qreal statusSpacing() { return 4; }
    static constexpr qreal actionsSpacing() { return 12; }

    explicit KLSectionHeaderRowPresenter(QObject* parent = nullptr);

    bool showsMessage() const { return isShown(message()); }
    bool showsStatus() const { return isShown(status()); }
    int messageMaximumLineCount() const { return maximumLineCount(messageLineLimit()); }
    QColor statusFillColor() const {
        return withOpacity(systemColor(SystemColor::secondaryLabel, colorScheme()), 0.1);
    }
    /// Whether the actions go below the title because beside them the title's widest word and
    /// its pill would not fit on one line: a title breaks inside a word only where even the
    /// whole row is narrower than the word.
    bool showsActionsBelow() const;
    /// The width the heading asks for (the title on one line with its pill and the actions
    /// beside it; the message wraps) and the least it takes: the same whichever way the actions
    /// stand, so that moving them below never changes the width the heading is given, which
    /// would move them back.
    qreal naturalWidth() const { return titleLineWidth() + statusRoom() + actionsRoom(); }
    qreal leastWidth() const { return statusRoom() + actionsRoom(); }

private:
    qreal statusRoom() const { return showsStatus() ? statusSpacing() + statusWidth() : 0; }
    qreal actionsRoom() const { return hasActions() ? actionsSpacing() + actionsWidth() : 0; }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
    /// Where the actions stand may have changed: on any change, the row's width included. No
    /// other output follows the width, so that the width the heading asks for never changes
    /// with the width it is given.
    void arrangementChanged();
};

} // namespace kelvane
