import QtQuick
import QtQuick.Layouts
import Kelvane

// The heading line of a section: title with an optional status pill, an optional message under
// it, and the caller's actions at the trailing edge, or on a line of their own below when the
// title would have to break inside a word beside them.
KLHeadingActionsLayout {
    id: row

    property string title
    property string message
    // 0: no limit.
    property int messageLineLimit: 0
    property string status
    default property alias actions: actionsHolder.data

    implicitWidth: presenter.naturalWidth
    Layout.minimumWidth: presenter.leastWidth
    spacing: presenter.actionsSpacing
    rowSpacing: 8
    actionsBelow: presenter.showsActionsBelow

    KLSectionHeaderRowPresenter {
        id: presenter
        dark: Theme.isDark
        message: row.message
        messageLineLimit: row.messageLineLimit
        status: row.status
        availableWidth: row.width
        titleWordWidth: titleText.widestWordWidth
        titleLineWidth: titleText.oneLineWidth
        statusWidth: pill.implicitWidth
        actionsWidth: actionsHolder.implicitWidth
        hasActions: actionsHolder.children.length > 0
    }

    // A plain column: its width comes from the row above, and the title's wrap at that width
    // changes its height within the same polish, which a column layout took for a polish loop.
    Column {
        spacing: 4

        // The title keeps the pill beside it and wraps when both do not fit the row, rather than
        // pushing the pill past the section's edge (long titles in German or Japanese). The
        // layout rounds widths down to whole pixels: the rounded-up width keeps a title that
        // fits from wrapping its last letter.
        RowLayout {
            width: parent.width
            // The pill's margin spaces it from the title, so that the spacer after it adds none.
            spacing: 0

            KLWordWrapText {
                id: titleText
                objectName: "sectionTitle"
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                Layout.maximumWidth: oneLineWidth
                text: row.title
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
            }
            KLPill {
                id: pill
                objectName: "sectionStatus"
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: presenter.statusSpacing
                visible: presenter.showsStatus
                text: row.status
                textColor: Theme.secondaryLabel
                fillColor: presenter.statusFillColor
            }
            // Takes the room a short title leaves, so that the pill stays beside the title
            // rather than at the end of a longer message's width.
            Item {
                Layout.fillWidth: true
            }
        }
        Text {
            objectName: "sectionMessage"
            width: parent.width
            visible: presenter.showsMessage
            text: row.message
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: presenter.messageMaximumLineCount
            elide: Text.ElideRight
        }
    }
    Row {
        id: actionsHolder
        // An empty actions slot takes no room and no spacing.
        visible: children.length > 0
        objectName: "sectionActions"
    }
}
