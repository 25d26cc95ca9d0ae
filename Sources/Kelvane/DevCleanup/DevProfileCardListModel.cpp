/*
 * Serves the rows of the Dev Cleanup list to QML, one role per displayed field. The rows arrive
 * complete through setRows, which hands them to rows_; rowCount and data then read from that store
 * without computing any text or colour. Rows are identified by their key, and operator== says
 * whether two rows count as the same content.
 */
#include "Kelvane/DevCleanup/DevProfileCardListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

// Compares what a row is built from rather than its many display fields. A card field that depends
// on something outside the signature and the appearance would therefore change without making the
// rows unequal, so a new input to a card belongs in one of the two.
bool operator==(const DevCleanupListRow& a, const DevCleanupListRow& b) {
    if (a.key != b.key || a.isHeader != b.isHeader || a.appearance != b.appearance)
        return false;
    // A header carries no meaningful signature, so its texts are compared directly. Its badge
    // symbol is left out because sectionHeaderRow derives it from the same risk as the key.
    if (a.isHeader)
        return a.sectionTitle == b.sectionTitle && a.sectionMessage == b.sectionMessage &&
               a.sectionCountLine == b.sectionCountLine && a.badgeTitle == b.badgeTitle;
    return a.signature == b.signature;
}

// The role enum's meta-object goes to the base class, and rows_ gets a pointer to the key member,
// which tells it how to identify a record.
DevProfileCardListModel::DevProfileCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &DevCleanupListRow::key) {}

// The list is flat: a valid parent is a row, and rows have no children, as Qt expects of a list
// model.
int DevProfileCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DevProfileCardListModel::data(const QModelIndex& index, int role) const {
    // A row number without a record gives a null pointer, and the answer is then an invalid
    // QVariant. An invalid index has row -1 and takes the same way out.
    const DevCleanupListRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    // A new role needs an entry in the enum and a case here; without the case it yields an invalid
    // QVariant. The signature and the appearance have no role, since they serve the comparison and
    // not the display.
    switch (static_cast<Role>(role)) {
    case Role::key:
        // The key is a std::string and needs converting, while the other fields returned here are
        // already Qt or plain types that QVariant takes as they are.
        return toQmlValue(row->key);
    case Role::isHeader:
        return row->isHeader;
    case Role::sectionTitle:
        return row->sectionTitle;
    case Role::sectionMessage:
        return row->sectionMessage;
    case Role::sectionCountLine:
        return row->sectionCountLine;
    case Role::badgeTitle:
        return row->badgeTitle;
    case Role::badgeSymbol:
        return row->badgeSymbol;
    case Role::badgeTint:
        return row->badgeTint;
    case Role::profileID:
        return row->profileID;
    case Role::title:
        return row->title;
    case Role::summary:
        return row->summary;
    case Role::iconSymbol:
        return row->iconSymbol;
    case Role::tint:
        return row->tint;
    case Role::backgroundColor:
        return row->backgroundColor;
    case Role::borderColor:
        return row->borderColor;
    case Role::whyTitle:
        return row->whyTitle;
    case Role::whyAccessibleName:
        return row->whyAccessibleName;
    case Role::pathCountText:
        return row->pathCountText;
    case Role::firstPath:
        return row->firstPath;
    case Role::ecosystemTag:
        return row->ecosystemTag;
    case Role::runtimeTag:
        return row->runtimeTag;
    case Role::runtimeTagTint:
        return row->runtimeTagTint;
    case Role::readinessTitle:
        return row->readinessTitle;
    case Role::readinessTint:
        return row->readinessTint;
    case Role::sizeText:
        return row->sizeText;
    case Role::sizeCaption:
        return row->sizeCaption;
    case Role::selectionPreview:
        return row->selectionPreview;
    case Role::showsNotice:
        return row->showsNotice;
    case Role::noticeSymbol:
        return row->noticeSymbol;
    case Role::noticeTitle:
        return row->noticeTitle;
    case Role::noticeMessage:
        return row->noticeMessage;
    case Role::noticeTint:
        return row->noticeTint;
    case Role::dryRunTiles:
        return row->dryRunTiles;
    case Role::preflightTiles:
        return row->preflightTiles;
    case Role::showsDockerStop:
        return row->showsDockerStop;
    case Role::dockerStopTitle:
        return row->dockerStopTitle;
    case Role::dockerStopEnabled:
        return row->dockerStopEnabled;
    case Role::dockerStopCaption:
        return row->dockerStopCaption;
    case Role::primaryAction:
        return row->primaryAction;
    case Role::primaryTitle:
        return row->primaryTitle;
    case Role::primaryEnabled:
        return row->primaryEnabled;
    case Role::moreTitle:
        return row->moreTitle;
    case Role::moreEntries:
        return row->moreEntries;
    case Role::showsSpinner:
        return row->showsSpinner;
    case Role::statusCaption:
        return row->statusCaption;
    case Role::errorLines:
        return row->errorLines;
    case Role::isExpanded:
        return row->isExpanded;
    case Role::dockerRootsLine:
        return row->dockerRootsLine;
    case Role::expandedPaths:
        return row->expandedPaths;
    case Role::openTitle:
        return row->openTitle;
    }
    return {};
}

} // namespace kelvane
