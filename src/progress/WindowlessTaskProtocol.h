// The task protocol without a window: the command-line companion, tests and any run before the
// progress sheet is installed use it. Reports are kept (display()) but drawn nowhere.
#pragma once

#include "progress/ModalTaskProtocol.h"

namespace sorrel {

class WindowlessTaskProtocol final : public ModalTaskProtocol {};

} // namespace sorrel
