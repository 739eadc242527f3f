// The placement of sheets and dialogs over the main window.
#include "progress/SheetPlacement.h"

#include <cmath>

namespace sorrel {

QPoint placeOver(const QRectF& parentFrame, const QSizeF& sheetSize)
{
    // std::trunc, not a floor: a sheet half a point left of the screen edge goes to -10, not -11.
    const double x = (parentFrame.width() - sheetSize.width()) * 0.5 + parentFrame.x();
    const double y = parentFrame.y() + sheetTopOffset;
    return QPoint(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
}

} // namespace sorrel
