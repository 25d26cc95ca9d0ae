import QtQuick
import Kelvane

// The one titlebar pill the content asks for: the developer-cache estimate, or the system disk.
Item {
    id: accessory

    required property var localization
    required property WindowTitlebarStatusAccessoryPresenter content

    readonly property Item pill: content.showsDevCleanupPill ? devCleanupPill : systemDiskPill

    implicitWidth: pill.implicitWidth
    implicitHeight: pill.implicitHeight

    SystemDiskSpacePill {
        id: systemDiskPill
        visible: accessory.pill === systemDiskPill
        anchors.right: parent.right
        localization: accessory.localization
        freeBytes: accessory.content.freeBytes
        totalBytes: accessory.content.totalBytes
        freeRatio: accessory.content.freeRatio
        tone: accessory.content.tone
        availableWidth: accessory.content.pillAvailableWidth
    }
    DevCleanupReclaimablePill {
        id: devCleanupPill
        visible: accessory.pill === devCleanupPill
        anchors.right: parent.right
        localization: accessory.localization
        reclaimableBytes: accessory.content.reclaimableBytes
        safeProfileCount: accessory.content.safeProfileCount
        tint: accessory.content.devCleanupTint
        availableWidth: accessory.content.pillAvailableWidth
    }
}
