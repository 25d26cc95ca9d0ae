import QtQuick
import QtQuick.Controls
import Kelvane

// The scan's filters, then Start Scan and, while the active mode's scan runs, Cancel.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter presenter
    readonly property bool editable: !presenter.isActiveScanRunning

    objectName: "duplicateReviewOptionsSection"
    title: presenter.texts.optionsTitle
    subtitle: presenter.texts.optionsSubtitle
    sectionSpacing: 14

    // The label, then its picker beside it or, where the section is too narrow for both,
    // below it; in a picker longer than the section no segment takes more than an equal share
    // of its width, and a label longer than its share wraps.
    component Segments: Flow {
        id: segments
        property string label
        property var model
        property int currentIndex
        signal picked(int index)
        width: section.availableWidth
        spacing: 10

        Text {
            height: picker.height
            verticalAlignment: Text.AlignVCenter
            text: segments.label
            font: Theme.captionFont
            color: Theme.primaryLabel
        }
        KLSegmentedPicker {
            id: picker
            enabled: section.editable
            selectedIndex: segments.currentIndex
            Accessible.name: segments.label

            Repeater {
                model: segments.model

                KLSegmentButton {
                    required property var model
                    required property int index
                    text: model.title
                    width: Math.min(implicitWidth + 24, segments.width / Math.max(1, picker.count))
                    onClicked: segments.picked(index)
                }
            }
        }
    }

    Segments {
        objectName: "minimumSizePicker"
        label: section.presenter.texts.minimumSize
        model: section.presenter.minimumSizes
        currentIndex: section.presenter.minimumSizeIndex
        onPicked: index => section.presenter.pickMinimumSize(index)
    }
    KLPopUpPicker {
        objectName: "fileTypePicker"
        label: section.presenter.texts.fileTypes
        model: section.presenter.fileTypes
        textRole: "title"
        valueRole: "id"
        currentValue: section.presenter.fileType
        enabled: section.editable
        onPicked: value => section.presenter.pickFileType(value)
    }
    Segments {
        objectName: "packageHandlingPicker"
        label: section.presenter.texts.packageHandling
        model: section.presenter.packageHandlings
        currentIndex: section.presenter.packageHandlingIndex
        onPicked: index => section.presenter.pickPackageHandling(index)
    }
    Column {
        spacing: 8

        Text {
            text: section.presenter.texts.excludedLocations
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
        KLCheckBox {
            id: appContainers
            objectName: "appContainersToggle"
            text: section.presenter.texts.appContainers
            Accessible.name: text
            font: Theme.captionFont
            enabled: section.editable
            checked: section.presenter.excludesAppContainers
            onToggled: {
                section.presenter.setExcludesAppContainers(checked);
                checked = Qt.binding(() => section.presenter.excludesAppContainers);
            }

            KLFocusFrame {}
        }
    }
    Column {
        width: section.availableWidth
        spacing: 8

        Segments {
            objectName: "cloudHandlingPicker"
            label: section.presenter.texts.cloudHandling
            model: section.presenter.cloudHandlings
            currentIndex: section.presenter.cloudHandlingIndex
            onPicked: index => section.presenter.pickCloudHandling(index)
        }
        Text {
            width: parent.width
            text: section.presenter.cloudSummary
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "cloudWarning"
            visible: section.presenter.showsCloudWarning
            width: parent.width
            implicitHeight: warning.implicitHeight + 20
            radius: 8
            color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.1)
            border.width: 1
            border.color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.22)

            Column {
                id: warning
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 6

                Text {
                    width: parent.width
                    text: section.presenter.texts.cloudWarning
                    font: Theme.captionFont
                    color: Theme.orange
                    wrapMode: Text.Wrap
                }
                KLCheckBox {
                    id: acknowledge
                    objectName: "cloudAcknowledgeToggle"
                    text: section.presenter.texts.cloudAcknowledge
                    Accessible.name: text
                    font: Theme.captionFont
                    enabled: section.editable
                    checked: section.presenter.isCloudAcknowledged
                    onToggled: {
                        section.presenter.setCloudAcknowledged(checked);
                        checked = Qt.binding(() => section.presenter.isCloudAcknowledged);
                    }

                    KLFocusFrame {}
                }
            }
        }
    }
    Row {
        spacing: 10

        KLButton {
            objectName: "startScanButton"
            prominent: true
            text: section.presenter.texts.startScan
            enabled: section.presenter.isStartEnabled
            onClicked: section.presenter.startScan()
        }
        KLButton {
            objectName: "cancelScanButton"
            visible: section.presenter.isActiveScanRunning
            text: section.presenter.texts.cancelScan
            onClicked: section.presenter.cancelScan()
        }
    }
}
