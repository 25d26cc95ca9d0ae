import QtQuick
import QtQuick.Layouts
import Kelvane

// The hero's identity block: the application's icon (a package for a removed application's
// leftovers), its name with the status badge, the bundle identifier, the bundle path or source
// badge, and the version when there is one.
RowLayout {
    id: identity

    required property AppUninstallPlanOverviewPresenter presenter

    objectName: "planIdentity"
    spacing: 10

    Item {
        Layout.alignment: Qt.AlignTop
        implicitWidth: identity.presenter.iconSide
        implicitHeight: identity.presenter.iconSide

        Image {
            objectName: "planAppIcon"
            anchors.fill: parent
            visible: !identity.presenter.isRemovedMode
            source: identity.presenter.iconSource
            sourceSize: Qt.size(parent.width * Screen.devicePixelRatio,
                                parent.height * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
        }
        Rectangle {
            anchors.fill: parent
            visible: identity.presenter.isRemovedMode
            radius: 8
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.1)

            SymbolIcon {
                anchors.centerIn: parent
                symbol: "shippingbox.fill"
                size: 18
                color: Theme.accent
            }
        }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: 4

        RowLayout {
            spacing: 8

            Text {
                objectName: "planAppName"
                Layout.fillWidth: true
                text: identity.presenter.heroTitle
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            DevCleanupTag {
                objectName: "planBadge"
                title: identity.presenter.heroBadge
                tint: identity.presenter.heroTint
                verticalInset: 3
            }
        }
        Text {
            objectName: "planBundleID"
            Layout.fillWidth: true
            text: identity.presenter.bundleIDLine
            font: Theme.captionFont
            color: Theme.secondaryLabel
            // An identifier is one word; it breaks where the column is narrower.
            wrapMode: Text.WrapAnywhere
        }
        Text {
            objectName: "planPathLine"
            Layout.fillWidth: true
            text: identity.presenter.pathLine
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
        Text {
            objectName: "planVersion"
            Layout.fillWidth: true
            visible: text.length > 0
            text: identity.presenter.versionLine
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}
