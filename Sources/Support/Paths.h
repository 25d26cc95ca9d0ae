#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Two lexical path standardisations. Both work on bytes: they split at "/" only, so a name that
// is not valid UTF-8 passes through unchanged. Neither touches the file system nor resolves
// symbolic links.

/// The text form the scanner keys its roots with: a leading "~" or "~/" is replaced by
/// `homeDirectory` (left as is when `homeDirectory` is empty; "~user" is never expanded), empty
/// and "." components are dropped, ".." is resolved in absolute paths (".." at the root stays at
/// the root) and kept in relative ones, the trailing "/" goes, and the empty path becomes "/".
/// A relative path whose components all vanish becomes ".".
std::string standardizedPathString(std::string_view path, std::string_view homeDirectory);

/// The path of the standardised file URL made from `path`: a relative path (the empty one
/// included) is taken against `workingDirectory`, empty and "." components are dropped, ".." is
/// resolved (never above "/"), and no "/" trails except for the root itself. No tilde is
/// expanded. The result is always absolute and the same whether the URL is made as a directory
/// or not.
std::string standardizedFilePath(std::string_view path, std::string_view workingDirectory);

/// As above, with the process's current directory, which is read only for a relative path ("/"
/// when it cannot be read).
std::string standardizedFilePath(std::string_view path);

/// True when `path` is absolute and already in standard form (no empty, "." or ".." component,
/// no trailing "/" but the root itself), so that both standardisations give it back unchanged.
/// Most scanned paths are, and spotting them spares a copy.
bool isStandardizedAbsolutePath(std::string_view path);

// Lexical helpers on single paths. Trailing "/" are ignored, other repeated "/" are not
// collapsed: give them standardised paths when that matters. The views point into `path`.

/// The folder holding `path`: "/" for the root and for a single component below it, "." for a
/// name without "/".
std::string_view parentPath(std::string_view path);

/// The closest folder above `path` (its parent, that one's parent, up to the root) for which
/// `found` holds; none when none does.
template <typename Predicate>
std::optional<std::string_view> nearestFolderAbove(std::string_view path, Predicate found) {
    for (std::string_view folder = parentPath(path); folder != path;
         path = folder, folder = parentPath(path))
        if (found(folder))
            return folder;
    return std::nullopt;
}

/// The name `path` ends with: "/" for the root, the whole path when it holds no "/".
std::string_view lastPathComponent(std::string_view path);

/// True when `path` is `folder` or lies below it, compared component by component: "/a/b/c" is
/// inside "/a/b" but "/a/bc" is not, and every absolute path is inside "/".
bool isPathInside(std::string_view folder, std::string_view path);

/// True when `path` starts at the root.
inline bool isAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

/// `folder` and `name` with one "/" between them ("/x" for the folder "/" and the name "x").
std::string joinedPath(std::string_view folder, std::string_view name);

/// The standardised absolute `paths` that lie inside none of the others, in ascending byte
/// order, each once; the first `limit` of them.
std::vector<std::string> outermostPaths(std::vector<std::string> paths, std::size_t limit);

} // namespace kelvane
