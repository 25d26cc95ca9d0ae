// What a person would see as broken in the laid-out tree under `root`, one line per fault:
// - a visible item that reaches outside `root` (the window);
// - two visible siblings placed by one layout or positioner whose rectangles overlap;
// - a visible child that a layout or positioner lets run past its left or right edge (a row
//   whose fixed parts need more than its width);
// - a text whose content does not fit the box it was given.
// Content scrolled inside a Flickable is bounded by the Flickable and not followed further;
// siblings stacked on purpose (a control's background under its content, a layer over a map)
// are not the children of a layout and so are not compared. Popups live in the window's overlay,
// not under `root`.
const tolerance = 0.5;

function describe(item) {
    const name = item.objectName ? item.objectName : String(item).replace(/\(0x[0-9a-f]+.*$/, "");
    return item.text !== undefined && typeof item.text === "string" && item.text.length > 0
           ? name + " \"" + item.text.slice(0, 40) + "\"" : name;
}

function isShown(item) {
    return item.visible && item.opacity > 0 && item.width > tolerance && item.height > tolerance;
}

function isFlickable(item) {
    return item.contentItem !== undefined && item.contentY !== undefined;
}

// Layouts and positioners space their children; a control has a spacing too, but stacks its
// background and content.
function arrangesItsChildren(item) {
    const spaces = item.spacing !== undefined || item.rowSpacing !== undefined;
    return spaces && item.contentItem === undefined && item.background === undefined;
}

function rectOf(item, root) {
    const origin = item.mapToItem(root, 0, 0);
    return {x: origin.x, y: origin.y, width: item.width, height: item.height};
}

function overlaps(a, b) {
    const width = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
    const height = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
    return width > tolerance && height > tolerance;
}

function leaves(rect, bounds) {
    return rect.x < bounds.x - tolerance || rect.y < bounds.y - tolerance
           || rect.x + rect.width > bounds.x + bounds.width + tolerance
           || rect.y + rect.height > bounds.y + bounds.height + tolerance;
}

function spillsAcross(rect, bounds) {
    return rect.x < bounds.x - 1 || rect.x + rect.width > bounds.x + bounds.width + 1;
}

function textOverflows(item) {
    if (item.contentWidth === undefined || item.elide === undefined || item.text === undefined)
        return false;
    return item.contentWidth > item.width + 1 || item.contentHeight > item.height + 1;
}

function childrenOf(item) {
    const found = [];
    if (item.children !== undefined) {
        for (let index = 0; index < item.children.length; ++index)
            found.push(item.children[index]);
    }
    return found;
}

function collect(item, root, bounds, faults) {
    const rect = rectOf(item, root);
    if (leaves(rect, bounds))
        faults.push(describe(item) + " leaves the window: " + JSON.stringify(rect));
    if (textOverflows(item))
        faults.push(describe(item) + " does not fit its box: " + item.contentWidth + "×"
                    + item.contentHeight + " in " + item.width + "×" + item.height);
    const shown = childrenOf(item).filter(isShown);
    if (arrangesItsChildren(item)) {
        const rects = shown.map(child => rectOf(child, root));
        for (let index = 0; index < shown.length; ++index)
            if (spillsAcross(rects[index], rect))
                faults.push(describe(shown[index]) + " runs past the side of " + describe(item)
                            + ": " + JSON.stringify(rects[index]) + " in " + JSON.stringify(rect));
        for (let first = 0; first < shown.length; ++first)
            for (let second = first + 1; second < shown.length; ++second)
                if (overlaps(rects[first], rects[second]))
                    faults.push(describe(shown[first]) + " overlaps " + describe(shown[second])
                                + " in " + describe(item));
    }
    if (isFlickable(item)) {
        collectScrolled(item.contentItem, root, rect, faults);
        return;
    }
    for (const child of shown)
        collect(child, root, bounds, faults);
}

// Scrolled content may reach past its Flickable; what is in view is checked for overlaps and
// texts all the same.
function collectScrolled(item, root, bounds, faults) {
    const unbounded = {x: -1e9, y: -1e9, width: 2e9, height: 2e9};
    for (const child of childrenOf(item).filter(isShown)) {
        if (overlaps(rectOf(child, root), bounds))
            collect(child, root, unbounded, faults);
    }
}

function layoutFaults(root) {
    const faults = [];
    collect(root, root, {x: 0, y: 0, width: root.width, height: root.height}, faults);
    return faults;
}

function intersection(a, b) {
    const x = Math.max(a.x, b.x);
    const y = Math.max(a.y, b.y);
    return {x: x, y: y, width: Math.max(0, Math.min(a.x + a.width, b.x + b.width) - x),
            height: Math.max(0, Math.min(a.y + a.height, b.y + b.height) - y)};
}

function isWithin(item, ancestor) {
    for (let next = item; next !== null; next = next.parent) {
        if (next === ancestor)
            return true;
    }
    return false;
}

// The shown part of every item under `root` for which `matches` holds, outside `except`, whose
// rectangle (as far as its clipping views show it) meets `rect`.
function coveredItems(root, rect, except, matches) {
    const covered = [];
    function visit(item, clipRect) {
        const own = rectOf(item, root);
        const visible = item.clip ? intersection(clipRect, own) : clipRect;
        if (item === except)
            return;
        if (matches(item) && overlaps(intersection(own, visible), rect))
            covered.push(describe(item));
        for (const child of childrenOf(item).filter(isShown))
            visit(child, visible);
    }
    visit(root, {x: 0, y: 0, width: root.width, height: root.height});
    return covered;
}

// Every control that Tab reaches that `rect` meets: what a popup there covers.
function coveredControls(root, rect, except) {
    return coveredItems(root, rect, except, item => item.activeFocusOnTab);
}

// Every text with content that `rect` meets.
function coveredTexts(root, rect, except) {
    return coveredItems(root, rect, except,
                        item => typeof item.text === "string" && item.text.length > 0
                                && item.contentWidth !== undefined);
}

// Text.ElideLeft and Text.ElideMiddle: a path or a file name that is shortened on purpose where
// its row has no room, its whole text a hover or a screen reader away.
const elidesAPath = [0, 2];

function isText(item) {
    return typeof item.text === "string" && item.text.length > 0 && item.truncated !== undefined
           && item.contentWidth !== undefined;
}

// Every text under `root` that a person sees cut, one line per text: elided or stopped at its
// line limit (paths elided on purpose aside), larger than its box, or reaching past a view that
// clips it (other than a scrolling view, whose content is meant to pass its edges). Only what is
// in view is judged: a text scrolled out of sight is not seen cut.
function cutTexts(root) {
    const cut = [];
    function visit(item, clipRect, insideScroller) {
        const own = rectOf(item, root);
        if (!overlaps(own, clipRect))
            return;
        if (isText(item)) {
            const label = "\"" + item.text.replace(/\s+/g, " ").slice(0, 70) + "\""
                          + (item.objectName ? " (" + item.objectName + ")" : "");
            if (item.truncated && !elidesAPath.includes(item.elide))
                cut.push(label + " is elided");
            else if (item.contentWidth > item.width + 1 || item.contentHeight > item.height + 1)
                cut.push(label + " is larger than its box: " + Math.round(item.contentWidth) + "×"
                         + Math.round(item.contentHeight) + " in " + Math.round(item.width) + "×"
                         + Math.round(item.height));
            else if (!insideScroller && leaves(own, clipRect))
                cut.push(label + " is clipped: " + JSON.stringify(own) + " in "
                         + JSON.stringify(clipRect));
        }
        const scrolls = isFlickable(item);
        const visible = item.clip || scrolls ? intersection(clipRect, own) : clipRect;
        const children = scrolls ? childrenOf(item.contentItem) : childrenOf(item);
        for (const child of children.filter(isShown))
            visit(child, visible, insideScroller || scrolls);
    }
    visit(root, {x: 0, y: 0, width: root.width, height: root.height}, false);
    return cut;
}

// Every view under `root` that scrolls its content up and down and holds more than it shows,
// outermost first: a text below the fold is only judged once it is scrolled into view.
function verticalScrollers(root) {
    const found = [];
    function visit(item) {
        if (isFlickable(item) && item.interactive !== false
            && item.contentHeight > item.height + tolerance)
            found.push(item);
        const children = isFlickable(item) ? childrenOf(item.contentItem) : childrenOf(item);
        for (const child of children.filter(isShown))
            visit(child);
    }
    visit(root);
    return found;
}
