.import "LayoutChecks.js" as LayoutChecks

// A screen shown in the longer and the wider scripts, for every screen's test.

// Shows `item` (a screen over `viewModel`, laid out by the test at 1120×720) in German and in
// Japanese: each is saved beside the English screenshots as <name>-de.png and <name>-ja.png, and
// the test fails on any fault LayoutChecks finds, such as a text that does not fit its box.
// English is shown again afterwards. `fixture`, `frames` and `folders` are the test's
// RootShellFixture, TestFrames and TestFolders.
function verifyInLanguages(testCase, item, viewModel, name, fixture, frames, folders) {
    try {
        for (const code of ["de", "ja"]) {
            fixture.showInLanguage(viewModel, code);
            // A text that grows re-lays its row on a later frame, once its fallback font is in.
            let faults = [];
            for (let frame = 0; frame < 10; ++frame) {
                testCase.wait(50);
                testCase.verify(frames.render(item), name + " draws in " + code);
                faults = LayoutChecks.layoutFaults(item);
                if (faults.length === 0)
                    break;
            }
            frames.saveWindow(item, folders.screenshotFolder + "/" + name + "-" + code + ".png");
            testCase.compare(faults.join("\n"), "", name + " in " + code);
        }
    } finally {
        fixture.showInLanguage(viewModel, "en");
    }
}
