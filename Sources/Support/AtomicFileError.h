#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// A file-system call that failed while a file was written: the call's name ("open", "write",
/// "fsync", "rename", …), the path it acted on (bytes, as given) and the errno it reported.
class AtomicFileError : public KelvaneError {
public:
    AtomicFileError(std::string operation, std::string path, int errorNumber);

    const std::string& operation() const { return operation_; }
    const std::string& path() const { return path_; }
    int errorNumber() const { return errorNumber_; }

    std::string typeName() const override { return "AtomicFileError"; }

private:
    std::string operation_;
    std::string path_;
    int errorNumber_;
};

} // namespace kelvane
