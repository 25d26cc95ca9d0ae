import QtQuick
import Kelvane

// The line of the last export, in the tone of its outcome; nothing before the first export.
KLStatusBanner {
    required property ReportsWorkspacePresenter presenter

    objectName: "exportStatusBanner"
    visible: presenter.showsExportStatus
    tone: presenter.exportStatusTone
    title: presenter.exportStatusTitle
    message: presenter.exportStatusMessage
}
