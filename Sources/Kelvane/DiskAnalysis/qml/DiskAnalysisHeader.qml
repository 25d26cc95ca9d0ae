import QtQuick
import QtQuick.Controls
import Kelvane

// The workspace title and the tab picker: side by side with the picker at most 340 wide, or the
// picker under the title at its full width, as the presenter decides from `wideImplicitWidth`.
// The segments share the picker's width equally. The coach mark of the frame points at it.
Item {
    id: header

    required property StorageCleanupWorkspacePresenter presenter

    // The picker's natural width: its widest segment, as many times as there are segments.
    readonly property real pickerImplicitWidth: segmentMeasure.widest * segmentMeasure.count
    readonly property real wideImplicitWidth:
        title.implicitWidth + 12 + Math.min(presenter.pickerMaximumWidth, pickerImplicitWidth)
    readonly property bool wide: presenter.usesWideHeader

    objectName: "diskAnalysisHeader"
    OnboardingCoachMark.anchor: "diskAnalysisTabs"
    implicitHeight: wide ? Math.max(title.implicitHeight, picker.implicitHeight)
                         : title.implicitHeight + 8 + picker.implicitHeight

    Row {
        id: segmentMeasure

        property real widest: 0
        readonly property int count: header.presenter.tabTitles.length

        visible: false

        Repeater {
            model: header.presenter.tabTitles

            KLSegmentButton {
                required property string modelData
                text: modelData
                onImplicitWidthChanged: segmentMeasure.widest =
                                        Math.max(segmentMeasure.widest, implicitWidth + 16)
                Component.onCompleted: segmentMeasure.widest =
                                       Math.max(segmentMeasure.widest, implicitWidth + 16)
            }
        }
    }

    Text {
        id: title
        objectName: "workspaceTitle"
        y: header.wide ? (header.height - height) / 2 : 0
        text: header.presenter.title
        font: header.presenter.titleFont
        color: Theme.primaryLabel
    }

    KLSegmentedPicker {
        id: picker
        objectName: "diskAnalysisTabPicker"
        width: header.wide ? Math.min(header.presenter.pickerMaximumWidth,
                                      header.pickerImplicitWidth)
                           : header.width
        x: header.wide ? header.width - width : 0
        y: header.wide ? (header.height - height) / 2 : title.height + 8
        selectedIndex: header.presenter.selectedTabIndex
        Accessible.name: header.presenter.pickerLabel

        Repeater {
            model: header.presenter.tabTitles

            KLSegmentButton {
                required property int index
                required property string modelData
                objectName: "diskAnalysisTab" + index
                text: modelData
                width: picker.width / Math.max(1, segmentMeasure.count)
                onClicked: header.presenter.selectTabIndex(index)
            }
        }
    }
}
