#pragma once

#include "Support/Concurrency/TaskHandle.h"

#include <optional>

namespace kelvane {

/// Cancels the task held in `task`, if any, blocks until it has returned and empties the slot.
inline void stopAndWait(std::optional<TaskHandle<>>& task) {
    if (!task)
        return;
    task->cancel();
    task->wait();
    task.reset();
}

} // namespace kelvane
