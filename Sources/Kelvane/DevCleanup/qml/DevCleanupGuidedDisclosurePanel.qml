import QtQuick
import QtQuick.Controls
import Kelvane

// A disclosure of the guided apply sheet on its own panel. `expanded` is the sheet's state;
// opening or closing it asks the sheet through `toggled`.
PanelSurface {
    id: panel

    required property Localizer localization
    property string title
    property bool expanded: false
    default property alias content: disclosure.content

    signal toggled(bool open)

    cornerRadius: 14
    padding: 12

    contentItem: KLDisclosure {
        id: disclosure
        localization: panel.localization
        title: panel.title
        font: Theme.sectionHeadlineFont
        onExpandedChanged: {
            if (expanded !== panel.expanded)
                panel.toggled(expanded);
        }
    }

    Binding {
        target: disclosure
        property: "expanded"
        value: panel.expanded
    }
}
