import QtQuick
import QtQuick.Controls
import Kelvane

// One row of the "File Groups" panel: a section's header with its count, a candidate card, or
// the note standing for hidden review rows. Each row draws its slice of the panel and of its
// section's tinted card. The check box shows the stored selection; a toggle goes to the
// presenter by row number and the box follows what the presenter then holds.
Item {
    id: row

    required property int index
    required property var model
    required property AppUninstallPlanColumnPresenter presenter
    property color panelFill
    property color panelStroke

    readonly property bool isHeader: model.kind === "sectionHeader"
    readonly property bool isCandidate: model.kind === "candidate"
    readonly property color sectionColor: tintColor(model.sectionTint)
    readonly property color ownColor: tintColor(model.tint)
    readonly property real panelInset: 12
    readonly property real sectionPadding: 12
    readonly property real topPadding: (index === 0 ? panelInset : 0)
                                       + (isHeader ? sectionPadding : 0)
    readonly property real bottomPadding: model.endsSection
                                          ? sectionPadding + (model.endsPanel ? panelInset : 12)
                                          : 8

    function tintColor(tint) {
        switch (tint) {
        case "blue": return Theme.blue;
        case "green": return Theme.green;
        case "orange": return Theme.orange;
        case "red": return Theme.red;
        }
        return Theme.secondaryLabel;
    }

    objectName: "planRow_" + index
    implicitHeight: topPadding + content.height + bottomPadding

    AppUninstallCardSlice {
        anchors.fill: parent
        fillColor: row.panelFill
        strokeColor: row.panelStroke
        roundsTop: row.index === 0
        roundsBottom: row.model.endsPanel
    }
    AppUninstallCardSlice {
        x: row.panelInset
        y: row.index === 0 ? row.panelInset : 0
        width: row.width - 2 * row.panelInset
        height: row.height - y - (row.model.endsSection ? (row.model.endsPanel ? row.panelInset : 12)
                                                        : 0)
        fillColor: Qt.rgba(row.sectionColor.r, row.sectionColor.g, row.sectionColor.b, 0.05)
        strokeColor: Qt.rgba(row.sectionColor.r, row.sectionColor.g, row.sectionColor.b, 0.14)
        roundsTop: row.isHeader
        roundsBottom: row.model.endsSection
    }

    Item {
        id: content
        x: row.panelInset + row.sectionPadding
        y: row.topPadding
        width: row.width - 2 * (row.panelInset + row.sectionPadding)
        height: row.isHeader ? header.implicitHeight
                             : row.isCandidate ? card.implicitHeight : note.implicitHeight

        Item {
            id: header
            visible: row.isHeader
            width: parent.width
            implicitHeight: Math.max(sectionTitle.implicitHeight, countBadge.implicitHeight)

            Text {
                id: sectionTitle
                objectName: "sectionTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - countBadge.width - 8
                text: row.isHeader ? row.model.title : ""
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideRight
            }
            KLPill {
                id: countBadge
                objectName: "sectionCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                topPadding: 3
                bottomPadding: 3
                text: row.model.countText
                textColor: row.sectionColor
                fillColor: Qt.rgba(row.sectionColor.r, row.sectionColor.g, row.sectionColor.b, 0.16)
            }
        }

        Text {
            id: note
            objectName: "hiddenNote"
            visible: row.model.kind === "hiddenNote"
            width: parent.width
            topPadding: 6
            bottomPadding: 6
            text: row.model.noteText
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }

        Rectangle {
            id: card
            objectName: "candidateCard"
            visible: row.isCandidate
            y: 2
            width: parent.width
            implicitHeight: cardRow.implicitHeight + 20 + 4
            height: implicitHeight - 4
            radius: 10
            color: Qt.rgba(row.ownColor.r, row.ownColor.g, row.ownColor.b, 0.08)
            border.width: 1
            border.color: Qt.rgba(row.ownColor.r, row.ownColor.g, row.ownColor.b, 0.14)

            Row {
                id: cardRow
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 10

                KLCheckBox {
                    id: include
                    objectName: "includeToggle"
                    padding: 0
                    checked: row.model.isSelected
                    enabled: row.model.isToggleEnabled
                    Accessible.name: row.model.title + ": " + row.model.pathText
                    onToggled: {
                        row.presenter.setCandidateSelected(row.index, checked);
                        checked = Qt.binding(() => row.model.isSelected);
                    }

                    KLFocusFrame {}
                }
                Column {
                    width: cardRow.width - include.width - trailing.width - 2 * cardRow.spacing
                    spacing: 6

                    // The category, its status beside it or, where both do not fit, below it.
                    KLFitsHorizontally {
                        width: parent.width
                        spacing: 8

                        Text {
                            objectName: "candidateTitle"
                            text: row.isCandidate ? row.model.title : ""
                            font: Theme.captionSemiboldFont
                            color: Theme.primaryLabel
                            wrapMode: Text.Wrap
                        }
                        KLPill {
                            id: status
                            objectName: "candidateStatus"
                            topPadding: 3
                            bottomPadding: 3
                            text: row.model.statusText
                            textColor: row.ownColor
                            fillColor: Qt.rgba(row.ownColor.r, row.ownColor.g, row.ownColor.b, 0.16)
                        }
                    }
                    // Selectable, at most two lines.
                    TextEdit {
                        objectName: "candidatePath"
                        width: parent.width
                        height: Math.min(implicitHeight, 2 * fontMetrics.lineSpacing)
                        clip: true
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnTab: false
                        text: row.model.pathText
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                        selectionColor: Theme.highlightFill
                        wrapMode: TextEdit.WrapAnywhere

                        FontMetrics {
                            id: fontMetrics
                            font: Theme.caption2Font
                        }
                    }
                    Text {
                        objectName: "candidateExplanation"
                        visible: text !== ""
                        width: parent.width
                        text: row.model.explanation
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "candidateAccessHint"
                        visible: text !== ""
                        width: parent.width
                        text: row.model.appManagementHint
                        font: Theme.caption2Font
                        color: Theme.orange
                        wrapMode: Text.Wrap
                    }
                }
                Column {
                    id: trailing
                    spacing: 4

                    Text {
                        objectName: "candidateSize"
                        anchors.right: parent.right
                        text: row.model.sizeText
                        font: Theme.captionSemiboldFont
                        color: Theme.primaryLabel
                    }
                    Button {
                        id: reveal
                        objectName: "candidateReveal"
                        anchors.right: parent.right
                        flat: true
                        padding: 2
                        enabled: row.model.canReveal
                        text: row.model.revealTitle
                        Accessible.name: text
                        onClicked: row.presenter.revealCandidate(row.index)
                        contentItem: Text {
                            text: reveal.text
                            font: Theme.caption2Font
                            color: Theme.accent
                            opacity: reveal.enabled ? 1 : 0.45
                        }
                        background: Item {}

                        KLFocusFrame {}
                    }
                }
            }
        }
    }
}
