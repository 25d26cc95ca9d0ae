#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/DiskMapTextListModels.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

struct DiskMapNode;

/// The card's share text: the node's size as a percentage of the reference's ("38%", "<1%"); "0%"
/// when the reference is empty.
std::string hoverCardShareText(const DiskMapNode& reference, const DiskMapNode& node);

/// The items a grouped node stands for, in stored order; none for any other node.
std::vector<const DiskMapNode*> hoverCardHiddenItems(const DiskMapNode& node);

/// Where the hover card stands on the canvas, and how tall its hidden-items list may grow.
struct HoverCardPlacement {
    double centreX = 0;
    double centreY = 0;
    double halfHeight = 0;
    double listHeight = 0;

    friend bool operator==(const HoverCardPlacement&, const HoverCardPlacement&) = default;
};

/// The card beside the pointer, kept inside the canvas; `hiddenItemCount` is the number of items
/// a grouped node lists (0 for any other node).
HoverCardPlacement hoverCardPlacement(double pointX, double pointY, double canvasWidth,
                                      double canvasHeight, std::int64_t hiddenItemCount);

/// The floating card over the map while the pointer rests on a tile or slice: its place, its
/// texts and, for a grouped node, the items it stands for.
class DiskMapHoverCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(DiskMapWorkspaceView*, workspace, setWorkspace, workspaceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(double, canvasWidth, setCanvasWidth) = 0;
    KELVANE_PROPERTY(double, canvasHeight, setCanvasHeight) = 0;

    /// A node is hovered and the pointer's place is known.
    Q_PROPERTY(bool shown READ shown NOTIFY contentChanged)
    Q_PROPERTY(double centreX READ centreX NOTIFY contentChanged)
    Q_PROPERTY(double centreY READ centreY NOTIFY contentChanged)
    Q_PROPERTY(double width MEMBER cardWidth CONSTANT)
    Q_PROPERTY(double halfHeight READ halfHeight NOTIFY contentChanged)
    Q_PROPERTY(QString name READ name NOTIFY contentChanged)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY contentChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY contentChanged)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY contentChanged)
    Q_PROPERTY(QString shareText READ shareText NOTIFY contentChanged)
    /// Only a folder holds items: a file's card has no Items metric.
    Q_PROPERTY(bool showsItems READ showsItems NOTIFY contentChanged)
    Q_PROPERTY(QString itemsLabel READ itemsLabel NOTIFY contentChanged)
    Q_PROPERTY(QString itemsText READ itemsText NOTIFY contentChanged)
    Q_PROPERTY(QString path READ path NOTIFY contentChanged)
    /// A grouped node with hidden items: divider, heading and list.
    Q_PROPERTY(bool showsHiddenItems READ showsHiddenItems NOTIFY contentChanged)
    Q_PROPERTY(QString hiddenItemsHeading READ hiddenItemsHeading NOTIFY contentChanged)
    Q_PROPERTY(DiskMapHiddenItemListModel* hiddenItems READ hiddenItems CONSTANT)
    /// The greatest height of the hidden-items list.
    Q_PROPERTY(double listHeight READ listHeight NOTIFY contentChanged)

public:
    static constexpr double cardWidth = 286;

    explicit DiskMapHoverCardPresenter(QObject* parent = nullptr);

    bool shown() const { return shown_; }
    double centreX() const { return placement_.centreX; }
    double centreY() const { return placement_.centreY; }
    double halfHeight() const { return placement_.halfHeight; }
    double listHeight() const { return placement_.listHeight; }
    const QString& name() const { return name_; }
    QString sizeLabel() const;
    const QString& sizeText() const { return sizeText_; }
    QString shareLabel() const;
    const QString& shareText() const { return shareText_; }
    bool showsItems() const { return showsItems_; }
    QString itemsLabel() const;
    const QString& itemsText() const { return itemsText_; }
    const QString& path() const { return path_; }
    bool showsHiddenItems() const { return showsHiddenItems_; }
    QString hiddenItemsHeading() const;
    DiskMapHiddenItemListModel* hiddenItems() { return &hiddenItems_; }

Q_SIGNALS:
    void contentChanged();

private:
    void workspaceDidSet(DiskMapWorkspaceView* workspace);
    void refresh();

    QMetaObject::Connection hoverConnection_;
    QMetaObject::Connection layoutConnection_;
    bool shown_ = false;
    HoverCardPlacement placement_;
    QString name_;
    QString sizeText_;
    QString shareText_;
    bool showsItems_ = false;
    QString itemsText_;
    QString path_;
    bool showsHiddenItems_ = false;
    DiskMapHiddenItemListModel hiddenItems_;
};

} // namespace kelvane
