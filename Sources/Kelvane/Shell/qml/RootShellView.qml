import QtQuick
import Kelvane

// The root of the window's content. Showing it starts the view model; only the first start in
// a process does any work.
Item {
    id: root

    required property ShellViewModel viewModel

    Component.onCompleted: root.viewModel.bootstrap()
}
