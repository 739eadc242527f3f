// Text colours that read on the background they are drawn on, whatever the palette: the
// contrast of two colours as WCAG measures it, and a colour moved in lightness until it reads.
#pragma once

#include <QColor>

namespace sorrel {

class ReadableColours {
public:
    // The least contrast of text on its background.
    static constexpr double minimumContrast = 4.5;

    // WCAG's relative luminance, 0 for black to 1 for white.
    static double luminance(const QColor& colour);
    // From 1 (the same) to 21 (black on white).
    static double contrast(const QColor& first, const QColor& second);
    // The colour itself when it reads on the background; else the same hue darkened (on a
    // light background) or lightened (on a dark one) as little as it takes.
    static QColor readableOn(const QColor& wanted, const QColor& background);
    // The background with a translucent colour laid over it, as the view draws it.
    static QColor over(const QColor& layer, const QColor& background);
};

} // namespace sorrel
