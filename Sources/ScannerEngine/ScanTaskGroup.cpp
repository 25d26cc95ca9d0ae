/*
 * Counts running tasks under one mutex: constructing a membership raises the count, destroying it
 * lowers it, and the group's destructor blocks until the count is zero.
 */
#include "ScannerEngine/ScanTaskGroup.h"

namespace kelvane {

struct ScanTaskGroup::Membership::State {
    std::mutex mutex;
    std::condition_variable allReturned;
    std::int64_t running = 0;
};

ScanTaskGroup::Membership::Membership(ScanTaskGroup& group) : state_(group.state_) {
    const std::lock_guard lock(state_->mutex);
    ++state_->running;
}

ScanTaskGroup::Membership::~Membership() {
    // A moved-from membership holds no state, so moving a task's closure never lowers the count
    // twice.
    if (!state_)
        return;
    const std::lock_guard lock(state_->mutex);
    if (--state_->running == 0)
        state_->allReturned.notify_all();
}

ScanTaskGroup::ScanTaskGroup() : state_(std::make_shared<Membership::State>()) {}

ScanTaskGroup::~ScanTaskGroup() {
    waitForAll();
}

void ScanTaskGroup::waitForAll() const {
    std::unique_lock lock(state_->mutex);
    state_->allReturned.wait(lock, [this] { return state_->running == 0; });
}

} // namespace kelvane
