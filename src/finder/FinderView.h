// What the finder needs of the window that shows its results: the status line and the table.
#pragma once

#include <string>

namespace sorrel {

class FinderView {
public:
    virtual ~FinderView() = default;
    // Main thread only.
    virtual void setStatus(const std::string& text) = 0;
    virtual void reloadTable() = 0;
};

} // namespace sorrel
