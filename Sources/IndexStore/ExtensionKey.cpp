/*
 * Turns a path into the key its node is counted under in the extension list. pathExtension cuts
 * the extension out as a view, and assignExtensionKey folds its case.
 */
#include "IndexStore/ExtensionKey.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {
std::string_view pathExtension(std::string_view path) {
    const std::string_view component = lastPathComponent(path);
    const std::size_t dot = component.rfind('.');
    // "archive.tar.gz" gives "gz"; "name." passes this test, but substr at its very end gives the
    // same empty result.
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return component.substr(dot + 1);
}

void assignExtensionKey(std::string& key, std::string_view path, FileNodeKind kind) {
    if (kind == FileNodeKind::directory) {
        key.assign("(dir)");
        return;
    }
    // Declared out here because path, and then extension, point into it after the empty case.
    std::string currentDirectory;
    if (path.empty()) {
        currentDirectory = standardizedFilePath(path);
        path = currentDirectory;
    }
    const std::string_view extension = pathExtension(path);
    if (extension.empty()) {
        key.assign("(none)");
        return;
    }
    key.clear();
    key.push_back('.');
    if (unicode::isASCII(extension)) {
        for (const char c : extension) {
            key.push_back(unicode::asciiLowercased(c));
        }
    } else {
        key.append(unicode::nfc(unicode::lowercased(extension)));
    }
}

std::string extensionKey(std::string_view path, FileNodeKind kind) {
    std::string key;
    assignExtensionKey(key, path, kind);
    return key;
}

} // namespace kelvane
