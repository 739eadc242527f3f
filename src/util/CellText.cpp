// The texts the review window shows for sizes, ratings, play counts and days.
#include "util/CellText.h"

#include "util/Translate.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace sorrel {

std::string CellText::size(uint64_t bytes)
{
    const QLocale locale;
    if (bytes < 1024)
        return translate("CellText", "%Ln bytes", nullptr, pluralCount(bytes));
    // French writes "Ko", "Mo": the unit is the translator's.
    static const char* const units[] = {
        QT_TRANSLATE_NOOP("CellText", "%1 KB"), QT_TRANSLATE_NOOP("CellText", "%1 MB"),
        QT_TRANSLATE_NOOP("CellText", "%1 GB"), QT_TRANSLATE_NOOP("CellText", "%1 TB")};
    double value = static_cast<double>(bytes) / 1024.0;
    size_t unit = 0;
    // 1023.96 KB would read "1,024 KB": such a value moves up to the next unit.
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    const int decimals = value < 99.95 ? 1 : 0;
    return fill(translate("CellText", units[unit]),
                {locale.toString(value, 'f', decimals).toStdString()});
}

std::string CellText::count(uint64_t number)
{
    return QLocale().toString(static_cast<qulonglong>(number)).toStdString();
}

std::string CellText::counted(uint64_t number, const char* one, const char* many)
{
    return count(number) + " " + (number == 1 ? one : many);
}

std::string CellText::stars(int32_t rating)
{
    const int earned = std::clamp((rating + 10) / 20, 0, 5);
    std::string text;
    for (int star = 0; star < 5; ++star)
        text += star < earned ? "\u2605" : "\u2606";
    return text;
}

std::string CellText::playCount(std::optional<int32_t> count)
{
    if (!count)
        return "\u2013";
    return QLocale().toString(*count).toStdString();
}

std::string CellText::day(TrackDate date)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(date.toUnixSeconds());
    return QLocale().toString(moment.date(), QStringLiteral("d MMM yyyy")).toStdString();
}

} // namespace sorrel
