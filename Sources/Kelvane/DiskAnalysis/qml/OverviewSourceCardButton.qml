import QtQuick
import QtQuick.Controls
import Kelvane

// One source card as a plain button: a click selects its source and starts nothing. The roles
// of the Overview's source card model fill it.
AbstractButton {
    id: button

    required property ScanWorkspacePresenter presenter
    required property string source
    required property string title
    required property string subtitle
    required property string pathHint
    required property string systemImage
    required property color tint
    required property bool isSelected
    required property string badge
    required property string emphasis

    objectName: "sourceCard_" + source
    padding: 0
    hoverEnabled: true
    checkable: false
    checked: isSelected
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.description: subtitle

    onClicked: presenter.selectSource(source)

    contentItem: HomeFirstRunScanSourceCard {
        title: button.title
        subtitle: button.subtitle
        pathHint: button.pathHint
        systemImage: button.systemImage
        tint: button.tint
        isSelected: button.isSelected
        badge: button.badge
        emphasis: button.emphasis
    }

    KLFocusFrame {
        cornerRadius: 14
    }
}
