#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// A scan root that cannot be scanned; the description is fixed English text.
class DuplicateScanError : public KelvaneError {
public:
    enum class Kind { rootDoesNotExist, rootIsNotDirectory, unableToEnumerateRoot };

    static DuplicateScanError rootDoesNotExist(std::string path);
    static DuplicateScanError rootIsNotDirectory(std::string path);
    /// `reason` is the system's text for the error number of the failed status query.
    static DuplicateScanError unableToEnumerateRoot(std::string path, std::string reason);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    std::string errorDescription() const { return what(); }
    std::string typeName() const override { return "DuplicateScanError"; }

private:
    DuplicateScanError(Kind kind, std::string path, std::string reason,
                       const std::string& description);

    Kind kind_;
    std::string path_;
    std::string reason_;
};

} // namespace kelvane
