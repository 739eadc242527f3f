// Text colours that read on the background they are drawn on, whatever the palette.
#include "mainwindow/ReadableColours.h"

#include <algorithm>
#include <cmath>

namespace sorrel {

namespace {

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double ReadableColours::luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double ReadableColours::contrast(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableColours::readableOn(const QColor& wanted, const QColor& background)
{
    const bool darken = luminance(background) > 0.18;
    QColor colour = wanted.toHsl();
    // Lightness in steps of 2 of 255: at most about a hundred tries, and black or white
    // at the end of the way always reads on a background on its side.
    for (int step = 0; step < 130 && contrast(colour, background) < minimumContrast; ++step) {
        const int lightness = std::clamp(colour.lightness() + (darken ? -2 : 2), 0, 255);
        colour.setHsl(colour.hslHue(), colour.hslSaturation(), lightness);
    }
    return colour.toRgb();
}

QColor ReadableColours::over(const QColor& layer, const QColor& background)
{
    const double alpha = layer.alphaF();
    const auto mix = [alpha](double top, double bottom) {
        return top * alpha + bottom * (1 - alpha);
    };
    return QColor::fromRgbF(static_cast<float>(mix(layer.redF(), background.redF())),
                            static_cast<float>(mix(layer.greenF(), background.greenF())),
                            static_cast<float>(mix(layer.blueF(), background.blueF())));
}

} // namespace sorrel
