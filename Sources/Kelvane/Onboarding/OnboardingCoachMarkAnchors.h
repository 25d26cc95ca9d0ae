#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace kelvane {

/// The item that collects the coach-mark anchors of the items below it and reports the frame
/// of the one its tip points at, in its own coordinates. The overlay is built on it. An anchor
/// registers with the nearest scope among its ancestors only, so a screen sees its own anchors.
class OnboardingCoachMarkAnchorScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The anchor the tip points at; empty for none.
    Q_PROPERTY(QString anchorID READ anchorID WRITE setAnchorID NOTIFY anchorIDChanged)
    /// Whether an item below publishes `anchorID`.
    Q_PROPERTY(bool hasAnchorFrame READ hasAnchorFrame NOTIFY anchorFrameChanged)
    /// The part of the anchor that its clipping ancestors show.
    Q_PROPERTY(QRectF anchorFrame READ anchorFrame NOTIFY anchorFrameChanged)

public:
    explicit OnboardingCoachMarkAnchorScope(QQuickItem* parent = nullptr);
    /// Lets go of its anchors first: items below it still move and change parent while the
    /// item base class takes it apart.
    ~OnboardingCoachMarkAnchorScope() override;

    const QString& anchorID() const { return anchorID_; }
    void setAnchorID(const QString& anchorID);
    bool hasAnchorFrame() const { return hasAnchorFrame_; }
    const QRectF& anchorFrame() const { return anchorFrame_; }

    /// Publishes `item` under `id`; for an id published twice the later registration wins.
    /// An item publishes one id at a time: registering it again replaces its earlier id.
    void registerAnchor(const QString& id, QQuickItem* item);
    void unregisterAnchor(QQuickItem* item);
    bool publishes(const QQuickItem* item, const QString& id) const;
    /// The item that publishes `id` now, or null.
    Q_INVOKABLE QQuickItem* anchorItem(const QString& id) const;

    /// The nearest scope among the ancestors of `item`, or null.
    static OnboardingCoachMarkAnchorScope* enclosing(const QQuickItem* item);

Q_SIGNALS:
    void anchorIDChanged();
    void anchorFrameChanged();

private:
    struct Registration {
        QString id;
        QPointer<QQuickItem> item;
    };

    void followAnchor();
    void updateAnchorFrame();
    QRectF visibleFrameOf(const QQuickItem* item) const;
    bool clipsAnyOf(const QQuickItem* item) const;

    QString anchorID_;
    bool hasAnchorFrame_ = false;
    QRectF anchorFrame_;
    /// In registration order; the last live one of an id wins.
    QList<Registration> registrations_;
    QPointer<QQuickItem> followedItem_;
    QList<QMetaObject::Connection> followConnections_;
};

/// `OnboardingCoachMark.anchor: "scanStart"` on an item marks it as the element the tip of
/// that anchor id points at; the item's layout and look are unchanged.
class OnboardingCoachMark : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Set as an attached property: OnboardingCoachMark.anchor")
    QML_ATTACHED(OnboardingCoachMark)
    Q_PROPERTY(QString anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)

public:
    explicit OnboardingCoachMark(QObject* attachee);
    ~OnboardingCoachMark() override;

    static OnboardingCoachMark* qmlAttachedProperties(QObject* attachee);

    const QString& anchor() const { return anchor_; }
    void setAnchor(const QString& anchor);
    /// Called by a scope that is going away.
    void forgetScope() { scope_ = nullptr; }

Q_SIGNALS:
    void anchorChanged();

private:
    void registerWithScope();

    QPointer<QQuickItem> item_;
    QPointer<OnboardingCoachMarkAnchorScope> scope_;
    QString anchor_;
};

} // namespace kelvane
