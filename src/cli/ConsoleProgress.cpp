// A progress line redrawn in place: a message, then the share done once the total is known.
#include "cli/ConsoleProgress.h"

#include "cli/InterruptFlag.h"
#include "util/Translate.h"

#include <unistd.h>

namespace sorrel {

ConsoleProgress::ConsoleProgress(std::FILE* output, bool draws)
    : stream(output)
    , enabled(draws && output != nullptr)
{
}

ConsoleProgress::~ConsoleProgress()
{
    finish();
}

bool ConsoleProgress::stderrIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

void ConsoleProgress::startTask(const std::string& text, bool noTotal)
{
    // The core's progress messages are the source texts of the "Progress" context.
    message = translate("Progress", text.c_str());
    indeterminate = noTotal;
    percent = noTotal ? -1 : 0;
    draw();
}

void ConsoleProgress::updateProgress(int32_t current, int32_t total)
{
    if (total <= 0)
        return;
    indeterminate = false;
    const int now = static_cast<int>(static_cast<int64_t>(current) * 100 / total);
    // Redrawing only when the share moves, and at most every 50 ms, keeps 100,000 reports
    // down to a few lines; a cancel is shown at once.
    const bool cancelNews = cancelShown != InterruptFlag::raised();
    if (now == percent && !cancelNews)
        return;
    percent = now;
    const auto time = std::chrono::steady_clock::now();
    if (!cancelNews && time - lastDraw < std::chrono::milliseconds(50))
        return;
    draw();
}

bool ConsoleProgress::isCanceled() const
{
    return InterruptFlag::raised();
}

void ConsoleProgress::finish()
{
    if (!enabled || !drawn)
        return;
    std::fputs("\r\033[K", stream);
    std::fflush(stream);
    drawn = false;
}

void ConsoleProgress::draw()
{
    if (!enabled)
        return;
    // As on the sheet, work that goes on after a cancel (a deletion) says so.
    cancelShown = InterruptFlag::raised();
    std::fputs("\r\033[K", stream);
    std::fputs(cancelShown ? translate("ConsoleProgress", "Canceling...").c_str() : message.c_str(),
               stream);
    if (!indeterminate && percent >= 0)
        std::fprintf(stream, " %3d%%", percent);
    std::fflush(stream);
    drawn = true;
    lastDraw = std::chrono::steady_clock::now();
}

} // namespace sorrel
