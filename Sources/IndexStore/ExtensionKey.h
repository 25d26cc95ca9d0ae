#pragma once

#include "DomainModels/FileNodeKind.h"

#include <string>
#include <string_view>

namespace kelvane {

/// The extension of the last component of `path`, as a file URL reports it: the text after the
/// last dot, trailing "/" ignored. Empty when the component has no dot, ends with one, or has
/// its only dot in front (hidden files such as ".zshrc" have no extension). Case is kept. The
/// empty path has no components here; callers that mean the current directory standardise first.
std::string_view pathExtension(std::string_view path);

/// The key a node counts under in the extension list: "(dir)" for a directory, otherwise "."
/// and the lower-cased extension of `path` as given (not standardised; the empty path stands for
/// the current directory), or "(none)" when there is no extension. Non-ASCII extensions are
/// lower-cased with the locale-free full mapping and composed (NFC).
std::string extensionKey(std::string_view path, FileNodeKind kind);

/// extensionKey written into `key`, replacing its contents; reuses its storage.
void assignExtensionKey(std::string& key, std::string_view path, FileNodeKind kind);

} // namespace kelvane
