/*
 * Turns a scan into data a test can compare: one function drains an event stream into a ScanRun,
 * and the describe overloads turn its events into lines of text. A scan that fails midway still
 * yields the events that came before the error.
 */
#pragma once

#include "ScannerEngine/ScannerEngine.h"
#include "Support/FileSystemError.h"
#include "TestSupport/Streams.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <vector>

namespace kelvane::testing {

/// Every event of a scan in order, and how the stream ended.
struct ScanRun {
    std::vector<ScanEvent> events;
    // Null when the stream ended without throwing.
    std::exception_ptr error;
};

// The three-argument overload from Streams.h does the reading and catches what the stream throws.
inline ScanRun readWholeStream(ScanEventStream stream) {
    ScanRun run;
    readWholeStream(stream, run.events, run.error);
    return run;
}

/// One line per event without what changes from run to run (identifiers and times), so two
/// scans of one tree can be compared line by line.
inline std::string describe(const ScanEvent& event) {
    // std::visit picks the overload for the type the event currently holds.
    struct Describer {
        std::string operator()(const ScanStarted& started) const {
            return "started " + started.root;
        }
        // The parent shows only as present or absent, because its identifier differs between runs.
        std::string operator()(const FileNode& node) const {
            return fmt::format("node {} {} {} {}{}{}", rawValue(node.kind), node.path, node.name,
                               node.sizeInBytes, node.flags.isPackage ? " package" : "",
                               node.parentID ? " parent" : "");
        }
        // A missing estimate prints as -1: 3 items, no estimate and 120 bytes give "progress 3 -1
        // 120".
        std::string operator()(const ScanProgress& progress) const {
            return fmt::format("progress {} {} {}", progress.scannedItemsCount,
                               progress.estimatedItemsCount.value_or(-1), progress.discoveredBytes);
        }
        std::string operator()(const ScanInaccessible& inaccessible) const {
            return "inaccessible " + inaccessible.path + ": " +
                   systemMessage(inaccessible.errorNumber) +
                   (inaccessible.isFolder ? "" : " (item)");
        }
        std::string operator()(const ScanSession& session) const {
            return fmt::format("finished {} {} {} {}", session.rootPath,
                               session.stats.scannedItemsCount,
                               session.stats.inaccessibleItemsCount, session.stats.discoveredBytes);
        }
    };
    return std::visit(Describer{}, event);
}

// Line i describes event i, so a mismatch leads straight to its event.
inline std::vector<std::string> describe(const std::vector<ScanEvent>& events) {
    std::vector<std::string> lines;
    lines.reserve(events.size());
    for (const auto& event : events)
        lines.push_back(describe(event));
    return lines;
}

} // namespace kelvane::testing
