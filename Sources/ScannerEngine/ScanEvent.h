#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanProgress.h"
#include "DomainModels/ScanSession.h"
#include "Support/Date.h"

#include <string>
#include <variant>

namespace kelvane {

/// The scan began: `root` is the standardised root folder, `at` the moment the engine began.
struct ScanStarted {
    std::string root;
    Date at;

    friend bool operator==(const ScanStarted&, const ScanStarted&) = default;
};

/// An item could not be read; the scan goes on. `errorNumber` is the system's error number, which
/// the interface words in its own language.
struct ScanInaccessible {
    std::string path;
    int errorNumber = 0;
    /// The walk could not open or read the folder at `path`; false when it could not read the
    /// attributes of an item, whatever its kind.
    bool isFolder = false;

    friend bool operator==(const ScanInaccessible&, const ScanInaccessible&) = default;
};

/// One step of a scan: started, node, progress, inaccessible, finished (the session).
using ScanEvent = std::variant<ScanStarted, FileNode, ScanProgress, ScanInaccessible, ScanSession>;

} // namespace kelvane
