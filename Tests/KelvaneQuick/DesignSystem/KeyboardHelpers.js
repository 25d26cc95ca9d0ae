// Walking a screen with the keyboard as a user does, for the keyboard tests.

// The focus frame a focused item shows, or null: every focusable control declares one as a
// direct child, and a list that rings its current row finds it there.
function focusFrameOf(item) {
    const own = childFrameOf(item);
    // A list rings its current row rather than itself.
    if (item.currentItem && (own === null || !own.visible))
        return childFrameOf(item.currentItem) || own;
    return own;
}

function childFrameOf(item) {
    for (let index = 0; index < item.children.length; ++index) {
        if (item.children[index].objectName === "focusFrame")
            return item.children[index];
    }
    return null;
}

// The name an item goes by in test messages.
function describe(item) {
    if (item === null)
        return "nothing";
    return item.objectName.length > 0 ? item.objectName : String(item);
}

function isInside(item, root) {
    for (let ancestor = item; ancestor !== null; ancestor = ancestor.parent) {
        if (ancestor === root)
            return true;
    }
    return false;
}

// Presses Tab (or Shift+Tab) up to `limit` times from wherever the focus is and returns each
// item that took it, in order, until the focus leaves `root`, comes back to the first stop or
// stops moving. `onStop`, if given, sees each stop while it holds the focus: a long list may
// release a row once the walk has scrolled past it.
function tabChain(testCase, probe, root, limit, backwards, onStop) {
    const stops = [];
    for (let step = 0; step < limit; ++step) {
        testCase.keyClick(Qt.Key_Tab, backwards ? Qt.ShiftModifier : Qt.NoModifier);
        const focused = probe.focusedItem(root);
        if (focused === null || !isInside(focused, root) || stops.indexOf(focused) === 0)
            break;
        if (stops.length > 0 && stops[stops.length - 1] === focused)
            break;
        stops.push(focused);
        if (onStop)
            onStop(focused);
    }
    return stops;
}

// Focuses the first stop of `root`'s Tab chain as Tab would and walks the chain from there.
function walk(testCase, probe, root, limit, onStop) {
    const first = root.nextItemInFocusChain(true);
    testCase.verify(first !== null && isInside(first, root), "a stop in " + describe(root));
    first.forceActiveFocus(Qt.TabFocusReason);
    const firstStop = probe.focusedItem(root);
    if (onStop)
        onStop(firstStop);
    return [firstStop].concat(tabChain(testCase, probe, root, limit, false, onStop));
}

// The object names of `stops`, in order.
function names(stops) {
    return stops.map(describe);
}

// Fails unless `expected` appear in `stops` in this order (other stops may come between).
function verifyReadingOrder(testCase, stops, expected) {
    verifyNameOrder(testCase, names(stops), expected);
}

// Fails unless `expected` appear in the names `seen` in this order.
function verifyNameOrder(testCase, seen, expected) {
    let position = -1;
    for (const name of expected) {
        const found = seen.indexOf(name, position + 1);
        testCase.verify(found > position,
                        name + " comes after the stops before it in " + seen.join(", "));
        position = found;
    }
}

// Fails unless each stop has an accessible name and a role, and shows its focus frame, drawn in
// the accent colour on the window's frame just outside the stop's edge.
function verifyStops(testCase, probe, accent, stops) {
    for (const stop of stops)
        verifyStop(testCase, probe, accent, stop);
}

function verifyStop(testCase, probe, accent, stop) {
    stop.forceActiveFocus(Qt.TabFocusReason);
    testCase.verify(probe.name(stop).length > 0, describe(stop) + " has an accessible name");
    testCase.verify(probe.role(stop) !== 0, describe(stop) + " has an accessible role");
    const frame = focusFrameOf(stop);
    testCase.verify(frame !== null, describe(stop) + " has a focus frame");
    testCase.verify(frame.visible, describe(stop) + " shows its focus frame");
    verifyFrameDrawn(testCase, frame, accent, describe(stop));
}

// Fails unless the middle of the frame's top edge is on screen in the accent colour (the test
// case fills the window), or near it where the control is dimmed. The two-pixel line may
// straddle pixel rows, so one of the three rows it can touch must show it.
function verifyFrameDrawn(testCase, frame, accent, label) {
    const image = testCase.grabImage(testCase);
    const point = frame.mapToItem(testCase, frame.width / 2, 0);
    const close = (a, b) => Math.abs(a - b) < 0.25;
    const shows = pixel => close(pixel.r, accent.r) && close(pixel.g, accent.g)
                           && close(pixel.b, accent.b);
    const x = Math.round(point.x);
    const top = Math.floor(point.y);
    testCase.verify(x >= 0 && top >= 0 && x < image.width && top + 2 < image.height,
                    label + "'s focus frame is in the window at " + x + "," + top);
    const rows = [top, top + 1, top + 2].map(y => image.pixel(x, y));
    testCase.verify(rows.some(shows), label + "'s focus frame is drawn at " + x + "," + top + " ("
                    + rows.join(" ") + " are not " + accent + ")");
}
