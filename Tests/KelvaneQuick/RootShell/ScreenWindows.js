// A shell in the window a screen of `width` × `height` layout units leaves (a 1120 × 720 screen
// at 150 % text leaves 744 × 478): at least the layout's minimum, under the window's menu bar
// (28). The shell reads its minimum from the screen size and is sized at once, before anything
// lays it out, as the window does; a second shell kept only to read the minimum would stay alive
// until the event loop deletes it, and lay out every change made meanwhile in a window of no
// width at all.
function makeShell(testCase, component, properties, width, height) {
    const initial = Object.assign({availableScreenSize: Qt.size(width, height)}, properties);
    const shell = testCase.createTemporaryObject(component, testCase, initial);
    shell.width = Math.max(width, shell.layoutMinimumWidth);
    shell.height = Math.max(height, shell.layoutMinimumHeight) - 28;
    return shell;
}
