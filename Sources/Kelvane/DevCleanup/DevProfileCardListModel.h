#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DevCleanup/DevCleanupCardRecords.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DevCleanup/DevProfileCardSignature.h"
#endif

namespace kelvane {

/// One row of the Dev Cleanup list: a risk section's header, or a profile card drawn from its
/// signature. A card row is equal to another exactly when their signatures and the appearance
/// they were drawn in are, so a change redraws only the cards whose signature changed.
struct DevCleanupListRow {
    /// "section:<risk>" or the profile's raw id.
    std::string key;
    bool isHeader = false;
    /// Counts up when the language or the colour scheme changes, which every text and tint
    /// follows.
    int appearance = 0;

    // ---- A section header
    QString sectionTitle;
    QString sectionMessage;
    QString sectionCountLine;

    // ---- Shared by the header's badge and the card's risk badge
    QString badgeTitle;
    QString badgeSymbol;
    QColor badgeTint;

    // ---- A card
    DevProfileCardSignature signature;
    QString profileID;
    QString title;
    QString summary;
    QString iconSymbol;
    QColor tint;
    QColor backgroundColor;
    QColor borderColor;
    QString whyTitle;
    QString whyAccessibleName;
    QString pathCountText;
    QString firstPath;
    QString ecosystemTag;
    QString runtimeTag;
    QColor runtimeTagTint;
    QString readinessTitle;
    QColor readinessTint;
    QString sizeText;
    QString sizeCaption;
    /// Empty unless the card is reviewed item by item and its preflight lists items.
    QString selectionPreview;
    bool showsNotice = false;
    QString noticeSymbol;
    QString noticeTitle;
    QString noticeMessage;
    QColor noticeTint;
    /// DevCleanupMetricTile values.
    QVariantList dryRunTiles;
    QVariantList preflightTiles;
    bool showsDockerStop = false;
    QString dockerStopTitle;
    bool dockerStopEnabled = false;
    QString dockerStopCaption;
    QString primaryAction;
    QString primaryTitle;
    bool primaryEnabled = false;
    QString moreTitle;
    /// DevCleanupMenuEntry values.
    QVariantList moreEntries;
    bool showsSpinner = false;
    QString statusCaption;
    QStringList errorLines;
    bool isExpanded = false;
    QString dockerRootsLine;
    /// The detected paths as shown; a name that is not UTF-8 shows replacement characters.
    QStringList expandedPaths;
    QString openTitle;

    friend bool operator==(const DevCleanupListRow& a, const DevCleanupListRow& b);
};

/// The section headers and profile cards of the Dev Cleanup list, keyed by section and profile.
class DevProfileCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Dev Cleanup presenter")

public:
    enum class Role {
        key = Qt::UserRole + 1,
        isHeader,
        sectionTitle,
        sectionMessage,
        sectionCountLine,
        badgeTitle,
        badgeSymbol,
        badgeTint,
        profileID,
        title,
        summary,
        iconSymbol,
        tint,
        backgroundColor,
        borderColor,
        whyTitle,
        whyAccessibleName,
        pathCountText,
        firstPath,
        ecosystemTag,
        runtimeTag,
        runtimeTagTint,
        readinessTitle,
        readinessTint,
        sizeText,
        sizeCaption,
        selectionPreview,
        showsNotice,
        noticeSymbol,
        noticeTitle,
        noticeMessage,
        noticeTint,
        dryRunTiles,
        preflightTiles,
        showsDockerStop,
        dockerStopTitle,
        dockerStopEnabled,
        dockerStopCaption,
        primaryAction,
        primaryTitle,
        primaryEnabled,
        moreTitle,
        moreEntries,
        showsSpinner,
        statusCaption,
        errorLines,
        isExpanded,
        dockerRootsLine,
        expandedPaths,
        openTitle,
    };
    Q_ENUM(Role)

    explicit DevProfileCardListModel(QObject* parent = nullptr);

    const std::vector<DevCleanupListRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<DevCleanupListRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<DevCleanupListRow, std::string DevCleanupListRow::*> rows_;
};

} // namespace kelvane
