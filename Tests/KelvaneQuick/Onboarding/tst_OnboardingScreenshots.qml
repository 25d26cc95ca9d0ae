import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The coach-mark card (narrow footer, scrolling), the overlay with its card below, above and
// centred, and the satisfaction question, in the light and the dark scheme, saved as
// onboarding-light.png and onboarding-dark.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "OnboardingScreenshots"
    when: windowShown
    visible: true
    width: 1640
    height: 660

    Component {
        id: gallery

        Item {
            width: 1640
            height: 660

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            OnboardingCoachMarkTip {
                id: narrowTip
                title: "Review before you clean"
                body: "Every item is checked again just before it moves to the Trash."
                progressText: "Tip 3 of 5"
                skip: OnboardingCoachMarkAction { role: "skip"; title: "Skip all remaining tips" }
                next: OnboardingCoachMarkAction { role: "next"; title: "Show the next tip"; isDefault: true }
                close: OnboardingCoachMarkAction { role: "close"; title: "Close" }
            }
            OnboardingCoachMarkTip {
                id: tallTip
                title: "Disk map"
                body: "Each ring is a folder level; the larger the arc, the more space. ".repeat(6)
                progressText: "Tip 2 of 5"
                skip: OnboardingCoachMarkAction { role: "skip"; title: "Skip" }
                done: OnboardingCoachMarkAction { role: "done"; title: "Done"; isDefault: true }
                close: OnboardingCoachMarkAction { role: "close"; title: "Close" }
            }
            OnboardingCoachMarkSurface {
                objectName: "narrowCard"
                x: 24
                y: 24
                tip: narrowTip
                minWidth: 250
                maxWidth: 340
            }
            OnboardingCoachMarkSurface {
                x: 24
                y: 300
                tip: tallTip
                minWidth: 250
                maxWidth: 340
                maxHeight: 180
            }
            SatisfactionPrePromptView {
                x: 24
                y: 540
                width: 560
                localization: TestLocalization
            }
            Repeater {
                model: [{anchor: "topTarget", x: 420}, {anchor: "bottomTarget", x: 820},
                         {anchor: "", x: 1220}]

                Rectangle {
                    id: frame
                    required property var modelData
                    x: modelData.x
                    y: 24
                    width: 380
                    height: 400
                    color: "transparent"
                    border.color: Theme.separator

                    OnboardingCoachMarkOverlay {
                        anchors.fill: parent
                        tip: OnboardingCoachMarkTip {
                            anchorID: frame.modelData.anchor
                            title: frame.modelData.anchor.length > 0 ? "Start a scan here" : "Welcome"
                            body: "Pick a source and Kelvane measures every folder in it."
                            progressText: "Tip 1 of 5"
                            skip: OnboardingCoachMarkAction { role: "skip"; title: "Skip" }
                            next: OnboardingCoachMarkAction { role: "next"; title: "Next"; isDefault: true }
                            close: OnboardingCoachMarkAction { role: "close"; title: "Close" }
                        }

                        Rectangle {
                            x: 40
                            y: 40
                            width: 120
                            height: 32
                            radius: 8
                            color: Theme.blue
                            OnboardingCoachMark.anchor: "topTarget"
                        }
                        Rectangle {
                            x: 200
                            y: 330
                            width: 120
                            height: 32
                            radius: 8
                            color: Theme.green
                            OnboardingCoachMark.anchor: "bottomTarget"
                        }
                    }
                }
            }
        }
    }

    function test_drawsTheOnboardingViewsInBothSchemes_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}];
    }

    function test_drawsTheOnboardingViewsInBothSchemes(row) {
        const before = Theme.systemPrefersDark;
        Theme.systemPrefersDark = row.dark;
        const page = createTemporaryObject(gallery, testCase);
        wait(500);
        TestFrames.render(page);
        const image = grabImage(page);
        compare(image.width, page.width);
        image.save(TestFolders.screenshotFolder + "/onboarding-" + row.tag + ".png");
        Theme.systemPrefersDark = before;
    }
}
