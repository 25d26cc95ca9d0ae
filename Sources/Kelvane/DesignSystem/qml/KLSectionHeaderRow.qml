import QtQuick
import QtQuick.Layouts
import Kelvane

// The heading line of a section: title with an optional status pill, an optional message under
// it, and the caller's actions at the trailing edge.
RowLayout {
    id: row

    property string title
    property string message
    // 0: no limit.
    property int messageLineLimit: 0
    property string status
    default property alias actions: actionsHolder.data

    spacing: 12

    KLSectionHeaderRowPresenter {
        id: presenter
        dark: Theme.isDark
        message: row.message
        messageLineLimit: row.messageLineLimit
        status: row.status
    }

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: 4

        // The title keeps the pill beside it and wraps when both do not fit the row, rather than
        // pushing the pill past the section's edge (long titles in German or Japanese). The
        // layout rounds widths down to whole pixels: the rounded-up width keeps a title that
        // fits from wrapping its last letter.
        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "sectionTitle"
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: row.title
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            KLPill {
                id: pill
                objectName: "sectionStatus"
                Layout.alignment: Qt.AlignVCenter
                visible: presenter.showsStatus
                text: row.status
                textColor: Theme.secondaryLabel
                fillColor: presenter.statusFillColor
            }
        }
        Text {
            objectName: "sectionMessage"
            Layout.fillWidth: true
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
        Layout.alignment: Qt.AlignTop
    }
}
