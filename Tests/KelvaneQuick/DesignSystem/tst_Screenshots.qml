import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Kelvane
import KelvaneTesting

// Every design-system component on the workspace background, drawn in the light and the dark
// scheme and saved as design-system-light.png and design-system-dark.png in the build's
// screenshots folder, for a person to look at.
TestCase {
    id: testCase
    name: "DesignSystemScreenshots"
    when: windowShown
    visible: true
    width: 1160
    height: 860

    Component {
        id: gallery

        Item {
            width: 1160
            height: 860

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            ColumnLayout {
                x: 24
                y: 24
                width: 1112
                spacing: 16

                WorkspaceTitleBlock {
                    Layout.fillWidth: true
                    title: "Design system"
                    subtitle: "Every component in one place, in the colour scheme of the theme."
                }
                RowLayout {
                    spacing: 16

                    SystemDiskSpaceHeroCard {
                        Layout.preferredWidth: 540
                        localization: TestLocalization
                        totalBytes: 1e12
                        freeBytes: 250e9
                        freeRatio: 0.25
                        tone: "warning"
                    }
                    KLMetricCard {
                        Layout.preferredWidth: 260
                        title: "Potential savings"
                        value: "1.23\u00a0GB"
                        tint: Theme.green
                        visualState: "focused"
                    }
                    KLMetricCard {
                        Layout.preferredWidth: 260
                        title: "Scanned items"
                        value: "12,345"
                        tint: Theme.blue
                        visualState: "loading"
                    }
                }
                RowLayout {
                    spacing: 16

                    KLStatusBanner {
                        Layout.preferredWidth: 540
                        tone: "success"
                        title: "Moved to Trash"
                        message: "3 items, 1.5\u00a0GB."
                    }
                    KLStatusBanner {
                        Layout.preferredWidth: 540
                        tone: "error"
                        title: "Could not move to Trash"
                        message: "The folder is not writable."
                    }
                }
                RowLayout {
                    spacing: 16

                    KLSeveritySummaryCard {
                        Layout.preferredWidth: 540
                        tone: "warning"
                        title: "Disk almost full"
                        message: "Only 5\u00a0GB left on the system volume."
                        highlights: ["12\u00a0GB caches", "4\u00a0GB logs", "3 apps"]
                    }
                    KLInlineExplanationCard {
                        Layout.preferredWidth: 540
                        systemImage: "lock.shield"
                        title: "Why access is needed"
                        message: "Kelvane reads folder sizes only; it never opens your files."
                        tint: Theme.blue
                    }
                }
                KLHeroActionPanel {
                    Layout.fillWidth: true
                    eyebrow: "New"
                    title: "Free up space"
                    message: "Three caches can go without losing anything you made."
                    tint: Theme.accent
                }
                WorkspaceSectionSurface {
                    Layout.fillWidth: true
                    title: "Storage"
                    message: "The largest folders of your home."
                    status: "Ready"

                    ColumnLayout {
                        width: 400

                        WorkspaceKeyValueRow {
                            Layout.fillWidth: true
                            title: "Port"
                            value: "8765"
                            systemImage: "gearshape.fill"
                        }
                        WorkspaceKeyValueRow {
                            Layout.fillWidth: true
                            title: "Transport"
                            value: "streamable-http"
                            systemImage: "puzzlepiece.extension.fill"
                        }
                    }
                }
                KLContentStateCard {
                    Layout.fillWidth: true
                    systemImage: "info.circle.fill"
                    title: "No analysis yet"
                    message: "Run a scan to see findings."
                }
            }
        }
    }

    function test_drawsEveryComponentInBothSchemes_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}];
    }

    function test_drawsEveryComponentInBothSchemes(row) {
        const before = Theme.systemPrefersDark;
        Theme.systemPrefersDark = row.dark;
        const page = createTemporaryObject(gallery, testCase);
        TestFrames.render(page);
        const image = grabImage(page);
        compare(image.width, page.width);
        image.save(TestFolders.screenshotFolder + "/design-system-" + row.tag + ".png");
        Theme.systemPrefersDark = before;
    }
}
