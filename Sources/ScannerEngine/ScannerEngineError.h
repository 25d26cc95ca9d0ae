/*
 * Carries a failure's kind and path beside a ready-made message; the private constructor leaves
 * the two factories as the way to build one from a path.
 */
#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// The scanner's own failures; anything else that stops a scan is passed on unchanged.
class ScannerEngineError : public KelvaneError {
public:
    enum class Kind { unableToEnumerateRoot, pathDoesNotExist };

    // For `/x` the message reads "Unable to enumerate root path: /x", while `path()` still returns
    // the bare `/x`.
    static ScannerEngineError unableToEnumerateRoot(const std::string& path) {
        return {Kind::unableToEnumerateRoot, path, "Unable to enumerate root path: " + path};
    }
    static ScannerEngineError pathDoesNotExist(const std::string& path) {
        return {Kind::pathDoesNotExist, path, "Path does not exist: " + path};
    }

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    std::string typeName() const override { return "ScannerEngineError"; }

private:
    ScannerEngineError(Kind kind, std::string path, const std::string& description)
        : KelvaneError(description), kind_(kind), path_(std::move(path)) {}

    Kind kind_;
    std::string path_;
};

} // namespace kelvane
