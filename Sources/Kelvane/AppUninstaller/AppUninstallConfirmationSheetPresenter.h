#pragma once

#include "Kelvane/AppUninstaller/AppUninstallRunningCopyListModel.h"
#include "Kelvane/AppUninstaller/AppUninstallSkippedItemListModel.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace kelvane {

/// The sheet that confirms a removal: the application, what goes and how, the caution and
/// running-copy cards, what is skipped, the notes and the two buttons. While it is open the
/// slice reads the running copies again off the main thread; confirming hands the copies the
/// sheet named to the removal, which quits only those.
class AppUninstallConfirmationSheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    /// "moveToTrash" or "deletePermanently".
    KELVANE_PROPERTY(QString, action, setAction, actionDidSet) = QStringLiteral("moveToTrash");
    /// The sheet is shown: the running copies of the plan's application are read meanwhile.
    KELVANE_PROPERTY(bool, isOpen, setIsOpen, openDidSet) = false;

    Q_PROPERTY(QString appName READ appName NOTIFY outputsChanged)
    Q_PROPERTY(QString bundleIdentifier READ bundleIdentifier NOTIFY outputsChanged)
    /// Empty without a plan: the placeholder tile.
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY outputsChanged)
    Q_PROPERTY(bool showsStoreBadge READ showsStoreBadge NOTIFY outputsChanged)
    Q_PROPERTY(QString storeBadgeText READ storeBadgeText CONSTANT)
    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY outputsChanged)
    Q_PROPERTY(QString bytesText READ bytesText NOTIFY outputsChanged)
    Q_PROPERTY(QString actionSubtitle READ actionSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCaution READ showsCaution NOTIFY outputsChanged)
    Q_PROPERTY(QString cautionTitle READ cautionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString cautionMessage READ cautionMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool showsRunning READ showsRunning NOTIFY outputsChanged)
    Q_PROPERTY(QString runningTitle READ runningTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString runningMessage READ runningMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString processIDTemplate READ processIDTemplate NOTIFY outputsChanged)
    /// The running copies the card lists: name, process id, bundle path.
    Q_PROPERTY(AppUninstallRunningCopyListModel* runningCopies READ runningCopies NOTIFY
                   runningCopiesChanged)
    Q_PROPERTY(QString skippedHeader READ skippedHeader NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallSkippedItemListModel* skippedRows READ skippedRows CONSTANT)
    Q_PROPERTY(QString storeNote READ storeNote NOTIFY outputsChanged)
    Q_PROPERTY(QString actionNoteSymbol READ actionNoteSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QString actionNote READ actionNote NOTIFY outputsChanged)
    Q_PROPERTY(bool isDestructive READ isDestructive NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString confirmSymbol READ confirmSymbol NOTIFY outputsChanged)
    Q_PROPERTY(bool confirmsOnReturn READ confirmsOnReturn NOTIFY outputsChanged)

public:
    explicit AppUninstallConfirmationSheetPresenter(QObject* parent = nullptr);
    ~AppUninstallConfirmationSheetPresenter() override;

    QString appName() const { return text(texts_.appName); }
    QString bundleIdentifier() const { return text(texts_.bundleIdentifier); }
    QString iconSource() const;
    bool showsStoreBadge() const { return texts_.showsStoreBadge; }
    static QString storeBadgeText() { return QStringLiteral("App Store"); }
    QString itemCountText() const { return text(texts_.itemCountText); }
    QString bytesText() const { return text(texts_.bytesText); }
    QString actionSubtitle() const { return text(texts_.actionSubtitle); }
    bool showsCaution() const { return texts_.showsCaution; }
    QString cautionTitle() const { return text(texts_.cautionTitle); }
    QString cautionMessage() const { return text(texts_.cautionMessage); }
    bool showsRunning() const { return texts_.showsRunning; }
    QString runningTitle() const { return text(texts_.runningTitle); }
    QString runningMessage() const { return text(texts_.runningMessage); }
    /// "Process %1", for each copy's process id.
    QString processIDTemplate() const;
    AppUninstallRunningCopyListModel* runningCopies() const;
    /// In capitals, as the section headers of the sheet are.
    QString skippedHeader() const { return text(texts_.skippedHeader).toUpper(); }
    AppUninstallSkippedItemListModel* skippedRows() { return &skippedRows_; }
    QString storeNote() const { return text(texts_.storeNote); }
    QString actionNoteSymbol() const { return text(texts_.actionNoteSymbol); }
    QString actionNote() const { return text(texts_.actionNote); }
    bool isDestructive() const { return texts_.isDestructive; }
    QString cancelTitle() const { return text(texts_.cancelTitle); }
    QString confirmTitle() const { return text(texts_.confirmTitle); }
    QString confirmSymbol() const { return text(texts_.confirmSymbol); }
    bool confirmsOnReturn() const { return texts_.confirmsOnReturn; }

    /// The reading of the slice the sheet is built from.
    AppUninstallConfirmationSheetInputs inputs() const;
    /// Starts the removal of the chosen action with the running copies the sheet names.
    Q_INVOKABLE void confirm();

Q_SIGNALS:
    void outputsChanged();
    void runningCopiesChanged();

private:
    void sliceDidSet(const UninstallerSlice*);
    void localizationDidSet(const Localizer*) { refresh(); }
    void actionDidSet(const QString&) { refresh(); }
    void openDidSet(bool) { followRunningCopies(); }
    void followRunningCopies();
    CleanupActionKind actionKind() const;
    void refresh();
    static QString text(const std::string& value) { return QString::fromStdString(value); }

    AppUninstallConfirmationSheetTexts texts_;
    AppUninstallSkippedItemListModel skippedRows_{this};
    FollowedConnections connections_;
    QPointer<UninstallerSlice> followedSlice_;
};

} // namespace kelvane
