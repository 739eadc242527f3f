// Long work on a worker thread while the task protocol shows its sheet: the one way the
// window's commands run loading, searching, deleting, undoing and ejecting.
#pragma once

#include "progress/TaskProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace sorrel {

// Who ends the sheet: the worker once the work has returned, or the work itself (a stage that
// hands over to a follow-up worker, which closes).
enum class SheetClose { AfterWork, ByWork };

// Starts work on a detached worker and shows the protocol's sheet until the worker closes it.
// The worker waits for the sheet, shows the message (none when empty), runs the work with the
// protocol as its sink, then closes (unless the work closes itself). When the system has no thread
// to give, the work runs here without the sheet, with a sink that is never cancelled. The worker
// owns the work, so what the work captures by value lives as long as the worker; what it captures
// by reference must outlive this call, which returns only after the worker is done with it.
void runBehindSheet(TaskProtocol& protocol, const std::string& message, bool indeterminate,
                    std::function<void(ProgressSink&)> work,
                    SheetClose closing = SheetClose::AfterWork);

// The same, handing the work's result back; a default result when the work never ran (the
// protocol refused to show, see TaskProtocol::show()).
template <typename Work>
requires(!std::is_void_v<std::invoke_result_t<Work&, ProgressSink&>>) auto runBehindSheetFor(
    TaskProtocol& protocol, const std::string& message, bool indeterminate, Work work)
    -> std::invoke_result_t<Work&, ProgressSink&>
{
    using Result = std::invoke_result_t<Work&, ProgressSink&>;
    // Shared with the worker, which may outlive this call by the moments after its close().
    const auto result = std::make_shared<std::optional<Result>>();
    runBehindSheet(protocol, message, indeterminate,
                   [result, work = std::move(work)](ProgressSink& progress) mutable {
                       result->emplace(work(progress));
                   });
    if (!result->has_value())
        return Result{};
    return std::move(**result);
}

// Starts work on a detached worker without showing anything, for a stage that runs under a
// sheet that is already up; false when the system has no thread to give (the work then has not
// run).
bool startWorker(std::function<void()> work);

} // namespace sorrel
