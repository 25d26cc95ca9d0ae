// What the reports slice's source files share: its task runners and the upper-casing of labels.

#pragma once

#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/ScanPipeline/AnalyticsErrorCategory.h"
#include "Support/Concurrency/TaskPool.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

// Finished handles are dropped before the new one is added, which keeps tasks_ from growing with
// every run.
template <typename Function>
void ReportsSlice::runTask(Function&& function) {
    std::erase_if(tasks_, [](const TaskHandle<>& task) { return task.isFinished(); });
    tasks_.push_back(dependencies_.taskPool.submit(std::forward<Function>(function)));
}

// Runs write on the pool and turns whatever it throws into an ExportFailure. finish then runs on
// the main thread, with an empty optional if write succeeded.
template <typename Write, typename Finish>
void ReportsSlice::runExportWrite(Write write, Finish finish) {
    runTask([this, write = std::move(write), finish = std::move(finish)](std::stop_token) {
        std::optional<ExportFailure> failure;
        try {
            write();
        } catch (...) {
            // The exception pointer keeps the exception alive after this handler ends, until
            // finish has read it.
            failure = ExportFailure{std::current_exception(),
                                    analyticsErrorCategory(std::current_exception())};
        }
        postToMain(this, [finish, failure] { finish(failure); });
    });
}

// Works byte by byte, as in csv to CSV. The unsigned char parameter matters because std::toupper
// is undefined for negative values other than EOF.
inline std::string upperCased(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace kelvane
