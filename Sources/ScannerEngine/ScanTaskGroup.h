#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kelvane {

/// The scan tasks an engine has started. Each task refers to its engine until it returns, so
/// an engine keeps a group as its last member: destroying the group waits for every task, and a
/// task whose reader has left stops at its next cancellation check.
class ScanTaskGroup {
public:
    /// Held by one task from its submission until it has returned or been dropped.
    class Membership {
    public:
        explicit Membership(ScanTaskGroup& group);
        Membership(Membership&& other) noexcept = default;
        Membership& operator=(Membership&&) = delete;
        ~Membership();

    private:
        struct State;
        friend class ScanTaskGroup;
        std::shared_ptr<State> state_;
    };

    ScanTaskGroup();
    ScanTaskGroup(const ScanTaskGroup&) = delete;
    ScanTaskGroup& operator=(const ScanTaskGroup&) = delete;
    /// Waits for every task of the group.
    ~ScanTaskGroup();

    void waitForAll() const;

private:
    std::shared_ptr<Membership::State> state_;
};

} // namespace kelvane
