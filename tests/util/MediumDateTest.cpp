// Tests of the medium date pattern and text derived from a locale's long date format.
#include "util/MediumDate.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace sorrel {
namespace {

TEST(MediumDate, PatternDropsTheWeekdayAndAbbreviatesTheMonth)
{
    const struct {
        const char16_t* longFormat;
        const char16_t* medium;
    } cases[] = {
        {u"dddd, MMMM d, yyyy", u"MMM d, yyyy"},         // en_US
        {u"dddd, d. MMMM yyyy", u"d. MMM yyyy"},         // de_DE
        {u"dddd d MMMM yyyy", u"d MMM yyyy"},            // fr_FR
        {u"dddd, d MMMM yyyy 'г'.", u"d MMM yyyy 'г'."}, // ru_RU: the quoted text stays
        {u"yyyy年M月d日dddd", u"yyyy年M月d日"},          // ja_JP: "日" is no separator
        {u"yyyy년 M월 d일 dddd", u"yyyy년 M월 d일"},     // ko_KR
        {u"yyyy. MMMM d., dddd", u"yyyy. MMM d."},       // hu_HU: weekday last
        {u"dddd، d MMMM yyyy", u"d MMM yyyy"},           // ar_EG: Arabic comma
        {u"d MMMM yyyy", u"d MMM yyyy"},                 // no weekday
        {u"'dddd MMMM' d MMMM", u"'dddd MMMM' d MMM"},   // quoted fields are text
        {u"dd.MM.yyyy", u"dd.MM.yyyy"},                  // numeric days and months stay
        {u"ddd d MMM yyyy", u"d MMM yyyy"},              // short weekday
    };
    for (const auto& c : cases) {
        const QString longFormat = QString::fromUtf16(c.longFormat);
        EXPECT_EQ(mediumDateFormat(longFormat).toStdString(),
                  QString::fromUtf16(c.medium).toStdString());
    }
}

TEST(MediumDate, ShortTimePatternNeverShowsSeconds)
{
    const struct {
        const char16_t* shortFormat;
        const char16_t* withoutSeconds;
    } cases[] = {
        {u"HH:mm:ss", u"HH:mm"},     // the C locale
        {u"h:mm:ss AP", u"h:mm AP"}, // seconds before the day period
        {u"HH.mm.ss", u"HH.mm"},     // another separator
        {u"HH:mm:ss.zzz", u"HH:mm"}, // fractions go with the seconds
        {u"h:mm AP", u"h:mm AP"},    // en_US: nothing to drop
        {u"AP h:mm:ss", u"AP h:mm"}, // day period first
        {u"HH'h'mm", u"HH'h'mm"},    // quoted text stays
        {u"H:mm:ss t", u"H:mm t"},   // time zone after the seconds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortTimeFormat(QString::fromUtf16(c.shortFormat)).toStdString(),
                  QString::fromUtf16(c.withoutSeconds).toStdString());
    }
}

TEST(MediumDate, CLocaleTextHasNoSeconds)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(978307200, QTimeZone(0));
    EXPECT_EQ(mediumDateTimeText(moment, QLocale::c()).toStdString(), "1 Jan 2001 00:00");
}

TEST(MediumDate, TextUsesTheLocaleAndTheMomentsZone)
{
    // 2001-09-15 23:30 UTC: a Saturday, and already Sunday the 16th in UTC+2.
    const qint64 unixSeconds = 1000596600;
    const struct {
        const char* locale;
        int offsetSeconds;
        int day;
        QTime time;
    } cases[] = {
        {"en_US", 0, 15, QTime(23, 30)}, {"en_US", 7200, 16, QTime(1, 30)},
        {"de_DE", 0, 15, QTime(23, 30)}, {"ru_RU", 7200, 16, QTime(1, 30)},
        {"ja_JP", 0, 15, QTime(23, 30)}, {"fr_FR", -3600, 15, QTime(22, 30)},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        const QDateTime moment =
            QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone(c.offsetSeconds));
        const QString text = mediumDateTimeText(moment, locale);
        SCOPED_TRACE(text.toStdString());
        const int weekday = QDate(2001, 9, c.day).dayOfWeek();
        EXPECT_TRUE(text.contains(locale.monthName(9, QLocale::ShortFormat)));
        if (locale.monthName(9, QLocale::LongFormat) != locale.monthName(9, QLocale::ShortFormat)) {
            EXPECT_FALSE(text.contains(locale.monthName(9, QLocale::LongFormat)));
        }
        EXPECT_FALSE(text.contains(locale.dayName(weekday, QLocale::LongFormat)));
        EXPECT_TRUE(text.contains(QString::number(c.day)));
        EXPECT_TRUE(text.contains(QStringLiteral("2001")));
        EXPECT_TRUE(text.endsWith(
            locale.toString(c.time, shortTimeFormat(locale.timeFormat(QLocale::ShortFormat)))));
        EXPECT_FALSE(text.endsWith(QStringLiteral(":00")) && text.count(u':') > 1);
    }
}

} // namespace
} // namespace sorrel
