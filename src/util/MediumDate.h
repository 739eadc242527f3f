// The locale's medium date-and-time text: an abbreviated-month date followed by the short time.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace sorrel {

// A locale's long date pattern without its weekday and with the month name abbreviated:
// "dddd, MMMM d, yyyy" becomes "MMM d, yyyy", "yyyy年M月d日dddd" becomes "yyyy年M月d日".
QString mediumDateFormat(const QString& longDateFormat);

// A locale's short time pattern without seconds (or fractions of them), which some locales'
// short patterns carry: "HH:mm:ss" becomes "HH:mm", "h:mm:ss AP" becomes "h:mm AP".
QString shortTimeFormat(const QString& localeShortTimeFormat);

// The moment in its own time zone: the locale's medium date, a space, the locale's short time.
QString mediumDateTimeText(const QDateTime& moment, const QLocale& locale);

} // namespace sorrel
