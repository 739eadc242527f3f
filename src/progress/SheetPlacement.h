// Where a sheet or dialog goes over the main window: centred across it, its top edge 78 below
// the top edge of the main window's frame.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace sorrel {

// The distance from the top of the parent's frame (title bar included) to the sheet's top.
inline constexpr int sheetTopOffset = 78;

// The top-left corner for a sheet of sheetSize over parentFrame, in Qt's screen coordinates
// (y grows downwards); fractions are truncated toward zero.
QPoint placeOver(const QRectF& parentFrame, const QSizeF& sheetSize);

} // namespace sorrel
