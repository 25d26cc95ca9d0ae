// The first item named `name` in the tree under `item`, looking into controls' content and
// background too.
function findChild(item, name) {
    if (!item)
        return null;
    if (item.objectName === name)
        return item;
    const candidates = [];
    if (item.children !== undefined) {
        for (let index = 0; index < item.children.length; ++index)
            candidates.push(item.children[index]);
    }
    if (item.background)
        candidates.push(item.background);
    if (item.contentItem)
        candidates.push(item.contentItem);
    for (const candidate of candidates) {
        if (candidate === item)
            continue;
        const found = findChild(candidate, name);
        if (found)
            return found;
    }
    return null;
}
