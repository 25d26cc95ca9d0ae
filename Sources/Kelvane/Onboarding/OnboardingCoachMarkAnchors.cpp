#include "Kelvane/Onboarding/OnboardingCoachMarkAnchors.h"

#include <QtQml/qqml.h>

#include <QQuickWindow>
#include <algorithm>

namespace kelvane {

OnboardingCoachMarkAnchorScope::OnboardingCoachMarkAnchorScope(QQuickItem* parent)
    : QQuickItem(parent) {}

OnboardingCoachMarkAnchorScope::~OnboardingCoachMarkAnchorScope() {
    for (const QMetaObject::Connection& connection : followConnections_)
        disconnect(connection);
    for (const Registration& entry : registrations_) {
        if (!entry.item)
            continue;
        disconnect(entry.item, nullptr, this, nullptr);
        if (auto* mark = qobject_cast<OnboardingCoachMark*>(
                qmlAttachedPropertiesObject<OnboardingCoachMark>(entry.item, false)))
            mark->forgetScope();
    }
}

void OnboardingCoachMarkAnchorScope::setAnchorID(const QString& anchorID) {
    if (anchorID_ == anchorID)
        return;
    anchorID_ = anchorID;
    Q_EMIT anchorIDChanged();
    followAnchor();
}

void OnboardingCoachMarkAnchorScope::registerAnchor(const QString& id, QQuickItem* item) {
    registrations_.removeIf([item](const Registration& entry) { return entry.item == item; });
    registrations_.append({id, item});
    connect(item, &QObject::destroyed, this, &OnboardingCoachMarkAnchorScope::followAnchor,
            Qt::UniqueConnection);
    followAnchor();
}

void OnboardingCoachMarkAnchorScope::unregisterAnchor(QQuickItem* item) {
    if (registrations_.removeIf([item](const Registration& entry) { return entry.item == item; }))
        followAnchor();
}

bool OnboardingCoachMarkAnchorScope::publishes(const QQuickItem* item, const QString& id) const {
    return std::ranges::any_of(registrations_, [&](const Registration& entry) {
        return entry.item == item && entry.id == id;
    });
}

QQuickItem* OnboardingCoachMarkAnchorScope::anchorItem(const QString& id) const {
    for (auto entry = registrations_.crbegin(); entry != registrations_.crend(); ++entry) {
        if (entry->id == id && entry->item)
            return entry->item;
    }
    return nullptr;
}

OnboardingCoachMarkAnchorScope* OnboardingCoachMarkAnchorScope::enclosing(const QQuickItem* item) {
    for (QQuickItem* ancestor = item ? item->parentItem() : nullptr; ancestor;
         ancestor = ancestor->parentItem()) {
        if (auto* scope = qobject_cast<OnboardingCoachMarkAnchorScope*>(ancestor))
            return scope;
    }
    return nullptr;
}

// The frame moves when the anchor or any item between it and the scope moves or resizes
// (scrolling moves a flickable's content item), so all of them are watched.
void OnboardingCoachMarkAnchorScope::followAnchor() {
    for (const QMetaObject::Connection& connection : followConnections_)
        disconnect(connection);
    followConnections_.clear();
    followedItem_ = anchorID_.isEmpty() ? nullptr : anchorItem(anchorID_);
    for (QQuickItem* item = followedItem_; item && item != this; item = item->parentItem()) {
        const auto update = &OnboardingCoachMarkAnchorScope::updateAnchorFrame;
        followConnections_ << connect(item, &QQuickItem::xChanged, this, update)
                           << connect(item, &QQuickItem::yChanged, this, update)
                           << connect(item, &QQuickItem::widthChanged, this, update)
                           << connect(item, &QQuickItem::heightChanged, this, update)
                           << connect(item, &QQuickItem::parentChanged, this,
                                      &OnboardingCoachMarkAnchorScope::followAnchor);
    }
    updateAnchorFrame();
}

bool OnboardingCoachMarkAnchorScope::clipsAnyOf(const QQuickItem* item) const {
    for (const QQuickItem* ancestor = item->parentItem(); ancestor && ancestor != this;
         ancestor = ancestor->parentItem())
        if (ancestor->clip())
            return true;
    return false;
}

// Only the part a clipping ancestor lets through counts, so that the highlight of an anchor in a
// scrolled or cut-off panel stays within what the panel shows.
QRectF OnboardingCoachMarkAnchorScope::visibleFrameOf(const QQuickItem* item) const {
    QRectF frame = item->mapRectToItem(this, QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem* ancestor = item->parentItem(); ancestor && ancestor != this;
         ancestor = ancestor->parentItem())
        if (ancestor->clip())
            frame &=
                ancestor->mapRectToItem(this, QRectF(0, 0, ancestor->width(), ancestor->height()));
    return frame;
}

void OnboardingCoachMarkAnchorScope::updateAnchorFrame() {
    const bool registered = followedItem_ && enclosing(followedItem_) == this;
    const QRectF frame = registered ? visibleFrameOf(followedItem_) : QRectF();
    // An anchor scrolled wholly out of its panel is missing: the tip is then centred.
    const bool found = registered && (frame.isValid() || !clipsAnyOf(followedItem_));
    if (found == hasAnchorFrame_ && frame == anchorFrame_)
        return;
    hasAnchorFrame_ = found;
    anchorFrame_ = frame;
    Q_EMIT anchorFrameChanged();
}

OnboardingCoachMark::OnboardingCoachMark(QObject* attachee)
    : QObject(attachee), item_(qobject_cast<QQuickItem*>(attachee)) {
    if (item_) {
        connect(item_, &QQuickItem::parentChanged, this, &OnboardingCoachMark::registerWithScope);
        // An item built by an asynchronous loader may be complete before its ancestors are joined
        // to the scope; it enters the window with them.
        connect(item_, &QQuickItem::windowChanged, this, &OnboardingCoachMark::registerWithScope);
    }
}

OnboardingCoachMark::~OnboardingCoachMark() {
    if (scope_ && item_)
        scope_->unregisterAnchor(item_);
}

OnboardingCoachMark* OnboardingCoachMark::qmlAttachedProperties(QObject* attachee) {
    return new OnboardingCoachMark(attachee);
}

void OnboardingCoachMark::setAnchor(const QString& anchor) {
    if (anchor_ == anchor)
        return;
    anchor_ = anchor;
    registerWithScope();
    // QML sets the property before the item's ancestors are joined into the tree; once the
    // component is complete the scope above can be found.
    QMetaObject::invokeMethod(this, &OnboardingCoachMark::registerWithScope, Qt::QueuedConnection);
    Q_EMIT anchorChanged();
}

void OnboardingCoachMark::registerWithScope() {
    OnboardingCoachMarkAnchorScope* scope = OnboardingCoachMarkAnchorScope::enclosing(item_);
    if (scope_ && scope_ != scope && item_)
        scope_->unregisterAnchor(item_);
    scope_ = scope;
    if (!scope_ || !item_)
        return;
    if (anchor_.isEmpty())
        scope_->unregisterAnchor(item_);
    else if (!scope_->publishes(item_, anchor_))
        scope_->registerAnchor(anchor_, item_);
}

} // namespace kelvane
