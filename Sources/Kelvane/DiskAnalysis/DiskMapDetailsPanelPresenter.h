/*
 * Turns the state of a scan slice, a cleanup slice and a workspace view into plain text, colour
 * and flag properties that QML binds to. Every property declared with Q_PROPERTY here is either
 * CONSTANT or announced by the one contentChanged signal, so a single emission makes QML read all
 * the changing getters again. The three dependencies start out null and arrive through setters,
 * whose hooks lead to followSlices and workspaceDidSet. User actions come back as argument-free
 * invokables. The presenter stores no described node, only the contents model, the connections it
 * follows and one folder date read from disk.
 */
#pragma once

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/DiskMapContentsListModel.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/Date.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// This header uses the type only through pointers and references, so a declaration is enough.
struct DiskMapNode;

/// The inspector beside the map: the hover preview, the described node (the selected one, else
/// the folder shown) with its badges, rows, path and actions, the error line, and the contents
/// of the folder shown (`contents`).
class DiskMapDetailsPanelPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The disk map it describes and acts on, and the collector its add/remove button follows.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    // Has its own hook and its own connection set, apart from the two slices, so a change of
    // workspace can be handled without reconnecting them.
    KELVANE_PROPERTY(DiskMapWorkspaceView*, workspace, setWorkspace, workspaceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;

    // A new property whose value can change needs NOTIFY contentChanged as well. CONSTANT is right
    // only for a value that stays the same for the whole life of the object, because QML does not
    // watch such a property after reading it.
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)

    // ---- Hover preview
    Q_PROPERTY(bool showsHoverPreview READ showsHoverPreview NOTIFY contentChanged)
    Q_PROPERTY(QString hoverPreviewTitle READ hoverPreviewTitle NOTIFY contentChanged)
    /// "name · size".
    Q_PROPERTY(QString hoverPreviewText READ hoverPreviewText NOTIFY contentChanged)
    Q_PROPERTY(QString hoverPreviewSymbol READ hoverPreviewSymbol CONSTANT)
    Q_PROPERTY(QColor hoverPreviewTint READ hoverPreviewTint NOTIFY contentChanged)

    // ---- Placeholder when nothing is described
    Q_PROPERTY(bool hasDescribedNode READ hasDescribedNode NOTIFY contentChanged)
    Q_PROPERTY(QString placeholderTitle READ placeholderTitle NOTIFY contentChanged)
    Q_PROPERTY(QString placeholderMessage READ placeholderMessage NOTIFY contentChanged)
    Q_PROPERTY(QString placeholderSymbol READ placeholderSymbol CONSTANT)

    // ---- The described node
    Q_PROPERTY(QString name READ name NOTIFY contentChanged)
    Q_PROPERTY(QString kindBadgeText READ kindBadgeText NOTIFY contentChanged)
    Q_PROPERTY(QColor kindBadgeColor READ kindBadgeColor NOTIFY contentChanged)
    Q_PROPERTY(QString originBadgeText READ originBadgeText NOTIFY contentChanged)
    Q_PROPERTY(QColor originBadgeColor READ originBadgeColor NOTIFY contentChanged)
    Q_PROPERTY(QString contentsBadgeText READ contentsBadgeText NOTIFY contentChanged)
    Q_PROPERTY(QColor contentsBadgeColor READ contentsBadgeColor NOTIFY contentChanged)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY contentChanged)
    Q_PROPERTY(QString sizeValue READ sizeValue NOTIFY contentChanged)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY contentChanged)
    Q_PROPERTY(QString typeValue READ typeValue NOTIFY contentChanged)
    Q_PROPERTY(QString modifiedLabel READ modifiedLabel NOTIFY contentChanged)
    Q_PROPERTY(QString modifiedValue READ modifiedValue NOTIFY contentChanged)
    Q_PROPERTY(QString itemsLabel READ itemsLabel NOTIFY contentChanged)
    Q_PROPERTY(QString itemsValue READ itemsValue NOTIFY contentChanged)
    Q_PROPERTY(QString groupedLabel READ groupedLabel NOTIFY contentChanged)
    Q_PROPERTY(QString groupedValue READ groupedValue NOTIFY contentChanged)
    Q_PROPERTY(QString pathLabel READ pathLabel NOTIFY contentChanged)
    Q_PROPERTY(QString pathText READ pathText NOTIFY contentChanged)
    /// The white of the path box: 0.10 dark, 0.34 light.
    Q_PROPERTY(double pathBoxOpacity READ pathBoxOpacity NOTIFY contentChanged)

    // ---- Actions
    Q_PROPERTY(QString collectorButtonTitle READ collectorButtonTitle NOTIFY contentChanged)
    Q_PROPERTY(QString collectorButtonSymbol READ collectorButtonSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString collectorButtonHelp READ collectorButtonHelp NOTIFY contentChanged)
    Q_PROPERTY(bool collectorButtonEnabled READ collectorButtonEnabled NOTIFY contentChanged)
    Q_PROPERTY(QString finderButtonTitle READ finderButtonTitle NOTIFY contentChanged)
    Q_PROPERTY(QString finderButtonSymbol READ finderButtonSymbol CONSTANT)
    Q_PROPERTY(QString finderButtonHelp READ finderButtonHelp NOTIFY contentChanged)
    Q_PROPERTY(QString rootButtonTitle READ rootButtonTitle NOTIFY contentChanged)
    Q_PROPERTY(QString rootButtonSymbol READ rootButtonSymbol CONSTANT)
    Q_PROPERTY(bool showsOpenFolderButton READ showsOpenFolderButton NOTIFY contentChanged)
    Q_PROPERTY(QString openFolderButtonTitle READ openFolderButtonTitle NOTIFY contentChanged)
    Q_PROPERTY(QString openFolderButtonSymbol READ openFolderButtonSymbol CONSTANT)
    Q_PROPERTY(bool showsCannotCollectNote READ showsCannotCollectNote NOTIFY contentChanged)
    Q_PROPERTY(QString cannotCollectNote READ cannotCollectNote NOTIFY contentChanged)

    // ---- Error line and contents
    Q_PROPERTY(bool showsErrorText READ showsErrorText NOTIFY contentChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY contentChanged)
    /// A listed folder exists.
    Q_PROPERTY(bool showsContents READ showsContents NOTIFY contentChanged)
    Q_PROPERTY(DiskMapContentsListModel* contents READ contents CONSTANT)

public:
    // QML creates a registered element without arguments, so the parent must keep its default
    // value.
    explicit DiskMapDetailsPanelPresenter(QObject* parent = nullptr);

    QString title() const;

    bool showsHoverPreview() const;
    QString hoverPreviewTitle() const;
    QString hoverPreviewText() const;
    // The static symbol getters depend on no state, which is why their properties are CONSTANT.
    // collectorButtonSymbol is an ordinary member with a notify signal, since its value may
    // change.
    static QString hoverPreviewSymbol() { return QStringLiteral("cursorarrow.motionlines"); }
    QColor hoverPreviewTint() const;

    // Asks describedNode afresh on each read, so the answer cannot lag behind a stored copy.
    bool hasDescribedNode() const { return describedNode() != nullptr; }
    QString placeholderTitle() const;
    QString placeholderMessage() const;
    static QString placeholderSymbol() { return QStringLiteral("cursorarrow.click"); }

    QString name() const;
    // Forwards to the type row's value, so the badge and the row cannot show different words for
    // the same node.
    QString kindBadgeText() const { return typeValue(); }
    QColor kindBadgeColor() const;
    QString originBadgeText() const;
    QColor originBadgeColor() const;
    QString contentsBadgeText() const;
    QColor contentsBadgeColor() const;
    QString sizeLabel() const;
    QString sizeValue() const;
    QString typeLabel() const;
    QString typeValue() const;
    QString modifiedLabel() const;
    QString modifiedValue() const;
    QString itemsLabel() const;
    QString itemsValue() const;
    QString groupedLabel() const;
    QString groupedValue() const;
    QString pathLabel() const;
    QString pathText() const;
    double pathBoxOpacity() const { return dark() ? 0.10 : 0.34; }

    QString collectorButtonTitle() const;
    QString collectorButtonSymbol() const;
    QString collectorButtonHelp() const;
    bool collectorButtonEnabled() const;
    QString finderButtonTitle() const;
    static QString finderButtonSymbol() { return QStringLiteral("folder"); }
    QString finderButtonHelp() const;
    QString rootButtonTitle() const;
    static QString rootButtonSymbol() { return QStringLiteral("house"); }
    bool showsOpenFolderButton() const;
    QString openFolderButtonTitle() const;
    static QString openFolderButtonSymbol() { return QStringLiteral("arrow.down.right.circle"); }
    bool showsCannotCollectNote() const;
    QString cannotCollectNote() const;

    bool showsErrorText() const;
    QString errorText() const;
    bool showsContents() const;
    // Hands out the address of a member, so the pointer is never null, stays the same for the
    // presenter's life and must not be deleted by the caller. Only the model behind it changes,
    // which is why the property can be CONSTANT.
    DiskMapContentsListModel* contents() { return &contents_; }

    // This and the next three invokables take no argument and return nothing: QML names the action
    // only, and what it applies to has to come from the presenter's own state.
    Q_INVOKABLE void toggleCollector();
    Q_INVOKABLE void revealInFinder();
    Q_INVOKABLE void focusRoot();
    Q_INVOKABLE void openFolder();

Q_SIGNALS:
    // Carries no detail about what changed. Since one emission causes many getters to run, slow
    // work such as a disk read should not be repeated inside them; readFolderDate_ exists for that
    // reason.
    void contentChanged();

private:
    // One hook serves both slice setters. It ignores which object was set, and followSlices works
    // from the members instead.
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    // QML assigns properties in no guaranteed order, so there can be a time when one slice is set
    // and the other is still null. Code that needs both has to check this first.
    bool hasSlices() const { return scan_ != nullptr && cleanup_ != nullptr; }
    void workspaceDidSet(DiskMapWorkspaceView* workspace);
    void refresh();
    // Null when nothing is described, so each caller has to test the result. The pointer is
    // borrowed and gives no right to change or delete the node.
    const DiskMapNode* describedNode() const;
    bool isDescribedNodeCollected() const;
    std::optional<Date> modificationDate(const DiskMapNode& node) const;

    FollowedConnections sliceConnections_;
    FollowedConnections workspaceConnections_;
    DiskMapContentsListModel contents_;
    // The map holds no date for folders it built from the paths of their files; the panel reads
    // the described one's from the disk once per change of what it shows.
    struct ReadFolderDate {
        // Tells which folder the date belongs to, so that it is not taken for the date of another
        // described node.
        std::string path;
        // Empty for a folder that was read without yielding a date.
        std::optional<Date> date;
    };
    // An empty outer optional means that no read is held, while a held entry with an empty date is
    // still a finished read that need not be repeated. It is mutable because modificationDate is
    // const.
    mutable std::optional<ReadFolderDate> readFolderDate_;
};

} // namespace kelvane
