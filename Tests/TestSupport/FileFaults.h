#pragma once

#include "Support/FileOperationHook.h"

#include <cerrno>
#include <cstddef>
#include <functional>
#include <set>
#include <string>

namespace kelvane::testing {

/// Thrown from inside a file operation to stand for the process dying right after it; every
/// later operation is refused (EIO), so the files stay as they were at that instant (but for
/// empty temporary files a dead process would not create), and a new store instance plays the
/// restart.
struct SimulatedKill {};

/// Installs itself as the file-operation hook for its lifetime and counts the operations of the
/// kinds it watches. It can "kill" the writer right after the n-th of them, make every one from
/// the n-th on fail with an errno (a full disk), or run a callback after each.
class FileFaults : public FileOperationHook {
public:
    explicit FileFaults(std::set<FileOperation> watched = {FileOperation::write,
                                                           FileOperation::fsync,
                                                           FileOperation::rename,
                                                           FileOperation::unlink})
        : watched_(std::move(watched)) {
        setFileOperationHook(this);
    }
    ~FileFaults() override { setFileOperationHook(nullptr); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    void killAfter(std::size_t operation) { killAfter_ = operation; }
    void refuseFrom(std::size_t operation, int errorNumber) {
        refuseFrom_ = operation;
        refusal_ = errorNumber;
    }
    void afterEach(std::function<void(std::size_t, FileOperation)> callback) {
        afterEach_ = std::move(callback);
    }
    /// Watched operations seen so far (refused ones included).
    std::size_t count() const { return count_; }
    void reset() {
        count_ = 0;
        killAfter_ = 0;
        refuseFrom_ = 0;
        afterEach_ = nullptr;
        killed_ = false;
    }

    int before(FileOperation operation, const std::string&) override {
        if (killed_)
            return EIO;
        if (!watched_.contains(operation))
            return 0;
        ++count_;
        return refuseFrom_ != 0 && count_ >= refuseFrom_ ? refusal_ : 0;
    }
    void after(FileOperation operation, const std::string&) override {
        if (!watched_.contains(operation))
            return;
        if (afterEach_)
            afterEach_(count_, operation);
        if (killAfter_ != 0 && count_ == killAfter_) {
            killed_ = true;
            throw SimulatedKill{};
        }
    }

private:
    std::set<FileOperation> watched_;
    std::size_t count_ = 0;
    std::size_t killAfter_ = 0;
    std::size_t refuseFrom_ = 0;
    int refusal_ = 0;
    bool killed_ = false;
    std::function<void(std::size_t, FileOperation)> afterEach_;
};

} // namespace kelvane::testing
