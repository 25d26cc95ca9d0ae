#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// A file-system call on a node-stream file failed: the call's name ("open", "write", "fsync",
/// "close", "fstat", "mmap", "read"), the path it acted on and the errno it reported.
class NodeStreamError : public KelvaneError {
public:
    NodeStreamError(std::string operation, std::string path, int errorNumber);

    const std::string& operation() const { return operation_; }
    const std::string& path() const { return path_; }
    int errorNumber() const { return errorNumber_; }

    std::string typeName() const override { return "NodeStreamError"; }

private:
    std::string operation_;
    std::string path_;
    int errorNumber_;
};

} // namespace kelvane
