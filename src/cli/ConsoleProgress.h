// Progress of long work as one redrawn line on stderr, and Ctrl-C as its cancel request.
#pragma once

#include "progress/TaskProtocol.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sorrel {

class ConsoleProgress final : public ProgressSink {
public:
    // Draws on the stream only when enabled; cancellation works either way.
    ConsoleProgress(std::FILE* stream, bool enabled);
    ~ConsoleProgress() override;
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    // Whether stderr is a terminal, where a redrawn line makes sense.
    static bool stderrIsTerminal();

    void startTask(const std::string& message, bool indeterminate) override;
    void updateProgress(int32_t current, int32_t total) override;
    bool isCanceled() const override;

    // Clears the line, so that what follows starts on a clean one.
    void finish();

private:
    void draw();

    std::FILE* stream;
    bool enabled;
    std::string message;
    bool indeterminate = true;
    int percent = -1;
    bool drawn = false;
    bool cancelShown = false;
    std::chrono::steady_clock::time_point lastDraw;
};

} // namespace sorrel
