import QtQuick
import Kelvane

// What the Large Files tab shows until its list arrives.
KLContentStateCard {
    required property StorageCleanupWorkspacePresenter presenter

    objectName: "largestPendingCard"
    systemImage: "doc.text.magnifyingglass"
    title: presenter.largestPendingTitle
    message: presenter.largestPendingMessage
}
