// Tests of the text helpers: durations, sizes, identifiers, dates and free file names.
#include "util/TextFormat.h"
#include "util/MediumDate.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

TEST(TextFormat, StringOfTimeDropsTheRemainder)
{
    // Milliseconds are cut to whole seconds, so 59999 gives 59. Hours appear from 3600000 on, and
    // the leading field is not padded. The largest value is 2147483 seconds: 596 hours leave 1883
    // seconds, which are 31 minutes and 23 seconds.
    const struct {
        int32_t milliseconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {999, "0:00"},
        {1000, "0:01"},
        {59999, "0:59"},
        {60000, "1:00"},
        {185000, "3:05"},
        {3599999, "59:59"},
        {3600000, "1:00:00"},
        {3723000, "1:02:03"},
        {36000000, "10:00:00"},
        {std::numeric_limits<int32_t>::max(), "596:31:23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringOfTime(c.milliseconds), c.text) << c.milliseconds;
}

TEST(TextFormat, StringOfTimeOfANegativeLengthIsSigned)
{
    EXPECT_EQ(stringOfTime(-5000), "-0:05");
    EXPECT_EQ(stringOfTime(-3723000), "-1:02:03");
    // The smallest int32 has no positive counterpart in 32 bits, so the sign cannot be split off
    // by negating the value in that type.
    EXPECT_EQ(stringOfTime(std::numeric_limits<int32_t>::min()), "-596:31:23");
}

TEST(TextFormat, StringWithSecondsRoundsToTheNearestSecond)
{
    // Rounding comes before the split into fields, so it carries: 59.5 becomes 60 seconds and
    // reads 01:00, and 3599.5 becomes a full hour. The leading field has at least two digits here,
    // unlike in stringOfTime.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "00:00"},       {0.49, "00:00"},         {0.5, "00:01"},    {59.4, "00:59"},
        {59.5, "01:00"},      {125.4, "02:05"},        {3599.4, "59:59"}, {3599.5, "01:00:00"},
        {3725.5, "01:02:06"}, {360000.0, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringWithSeconds(c.seconds), c.text) << c.seconds;
}

// Values a 32-bit count cannot hold must not reach an undefined conversion.
TEST(TextFormat, StringWithSecondsHoldsOutOfRangeValuesAtTheLimits)
{
    EXPECT_EQ(stringWithSeconds(1e300), stringWithSeconds(2147483647.0));
    EXPECT_EQ(stringWithSeconds(std::numeric_limits<double>::infinity()),
              stringWithSeconds(2147483647.0));
    // The lower limit is -2147483648 seconds: 596523 hours leave 848 seconds, or 14:08. NaN has no
    // nearest limit and reads as zero.
    EXPECT_EQ(stringWithSeconds(-1e300), "-596523:14:08");
    EXPECT_EQ(stringWithSeconds(std::nan("")), "00:00");
    EXPECT_EQ(stringWithSeconds(-3.7), "-00:03");
}

TEST(TextFormat, CapacityStringUsesBinaryUnits)
{
    // The unit is chosen before rounding, so 1048575 bytes stay in KB and read 1024.00 KB. GB is
    // the largest unit, so bigger values just grow in number: 2 to the 64th over 2 to the 30th
    // gives 17179869184.
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1 Bytes"},
        {512, "512 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1572864, "1.50 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {1099511627776, "1024.00 GB"},
        {std::numeric_limits<uint64_t>::max(), "17179869184.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapacityString(c.bytes), c.text) << c.bytes;
}

// Qt sets the C library's locale from the environment; sizes must not turn into "1,50 KB".
TEST(TextFormat, CapacityStringIgnoresTheNumericLocale)
{
    // A null name queries without changing anything. The text is copied because a later setlocale
    // call may overwrite it.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    // The first name that is installed stays in force, as the short circuit skips the rest; a
    // failed call leaves the locale unchanged.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        switched = switched || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = CapacityString(1536);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "1.50 KB");
}

TEST(TextFormat, GuidIsAFreshUpperCaseUuid)
{
    // The anchored pattern has to cover the whole text, and 32 hex digits with 4 hyphens make the
    // 36 characters tested below.
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = guid();
        ASSERT_EQ(id.size(), 36u) << id;
        ASSERT_TRUE(form.match(QString::fromStdString(id)).hasMatch()) << id;
        ASSERT_FALSE(QUuid::fromString(QString::fromStdString(id)).isNull()) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so 1000 entries mean that no two of the texts were equal.
    EXPECT_EQ(seen.size(), 1000u);
}

// The date in the system locale: the same instant as the record holds, shown with an
// abbreviated month and without a weekday.
// The locale's short time, which never shows seconds.
QString shortTime(const QLocale& locale)
{
    return shortTimeFormat(locale.timeFormat(QLocale::ShortFormat));
}

TEST(TextFormat, StringWithDateShowsTheDateAndTime)
{
    const QLocale locale = QLocale::system();
    // The third value falls on 14 July 2009 at 14:45 UTC, so unlike the other two it is far from
    // the epoch and not at midnight UTC.
    for (const int64_t secondsSince2001 : {int64_t{0}, int64_t{86400}, int64_t{269'275'500}}) {
        const QDateTime local =
            QDateTime::fromSecsSinceEpoch(TrackDate{secondsSince2001}.toUnixSeconds());
        const QString text = QString::fromStdString(stringWithDate(TrackDate{secondsSince2001}));
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QString::number(local.date().year())));
        EXPECT_TRUE(text.contains(locale.monthName(local.date().month(), QLocale::ShortFormat)));
        EXPECT_TRUE(text.contains(locale.toString(local.time(), shortTime(locale))));
        EXPECT_FALSE(text.contains(locale.dayName(local.date().dayOfWeek(), QLocale::LongFormat)));
    }
    // One minute more must give another text, so the minutes have to be shown.
    EXPECT_NE(stringWithDate(TrackDate{0}), stringWithDate(TrackDate{60}));
}

// Sets the process's time zone for one test and puts the old one back.
class LocalTimeZone {
public:
    // An unset variable and an empty one both read as empty, so hadZone records which it was and
    // lets the destructor unset the variable again. Both members are filled before the constructor
    // body changes TZ.
    explicit LocalTimeZone(const char* posixZone)
        : saved(qgetenv("TZ"))
        , hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", posixZone);
        // The C library takes up the new TZ when tzset is called.
        tzset();
    }
    ~LocalTimeZone()
    {
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved;
    bool hadZone;
};

TEST(TextFormat, StringWithDateIsInLocalTime)
{
    const QLocale locale = QLocale::system();
    // 2001-01-01 00:00 UTC is still the last day of 2000, at noon, twelve hours west.
    const LocalTimeZone west("XYZ+12");
    // POSIX zone texts count the offset westwards, so +12 puts local time 12 hours behind UTC.
    // west stays in force until the test ends.
    const QString text = QString::fromStdString(stringWithDate(TrackDate{0}));
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("2000")));
    EXPECT_TRUE(text.contains(QStringLiteral("31")));
    EXPECT_TRUE(text.contains(locale.monthName(12, QLocale::ShortFormat)));
    EXPECT_TRUE(text.contains(locale.toString(QTime(12, 0), shortTime(locale))));
}

class FreeFileName : public testing::Test {
protected:
    std::string at(const std::string& name) const
    {
        return (fs::path(folder.path().toStdString()) / name).string();
    }
    void make(const std::string& name) const { std::ofstream(at(name)) << "x"; }

    QTemporaryDir folder;
};

TEST_F(FreeFileName, TakesTheFirstFreeNumber)
{
    // The lowest free number is taken, so a gap is filled: with song (2) present, song (1) is
    // chosen. The number goes before the last extension, hence archive.tar (1).gz, and a leading
    // dot does not start an extension, so .hidden gets its number at the end.
    const struct {
        std::vector<std::string> existing;
        std::string asked;
        std::string expected;
    } cases[] = {
        {{}, "song.mp3", "song.mp3"},
        {{"song.mp3"}, "song.mp3", "song (1).mp3"},
        {{"song.mp3", "song (1).mp3"}, "song.mp3", "song (2).mp3"},
        {{"song.mp3", "song (2).mp3"}, "song.mp3", "song (1).mp3"},
        {{"song.mp3", "song (1).mp3", "song (1) (1).mp3"}, "song.mp3", "song (2).mp3"},
        {{"notes"}, "notes", "notes (1)"},
        {{".hidden"}, ".hidden", ".hidden (1)"},
        {{"archive.tar.gz"}, "archive.tar.gz", "archive.tar (1).gz"},
        {{"Song.MP3"}, "Song.MP3", "Song (1).MP3"},
    };
    int round = 0;
    for (const auto& c : cases) {
        // Each case in a folder of its own.
        const std::string sub = "case" + std::to_string(round++);
        // The folder must exist first, as opening an output stream does not create folders.
        fs::create_directory(at(sub));
        for (const std::string& name : c.existing)
            make(sub + "/" + name);
        EXPECT_EQ(incramentFilePathIfExists(at(sub + "/" + c.asked)), at(sub + "/" + c.expected))
            << c.asked;
    }
}

TEST_F(FreeFileName, CountsFoldersAndDanglingLinksAsTaken)
{
    fs::create_directory(at("album.d"));
    EXPECT_EQ(incramentFilePathIfExists(at("album.d")), at("album (1).d"));
    fs::create_directory(at("plain"));
    // The trailing slash is dropped, so the number joins the folder's own name.
    EXPECT_EQ(incramentFilePathIfExists(at("plain/")), at("plain (1)"));
    std::error_code error;
    // The link's target does not exist, so a check that follows links would call the name free;
    // the link itself has to count.
    fs::create_symlink(at("nowhere"), at("link.mp3"), error);
    ASSERT_FALSE(error);
    EXPECT_EQ(incramentFilePathIfExists(at("link.mp3")), at("link (1).mp3"));
    // A dot in a folder name is not the file's extension.
    fs::create_directory(at("v1.2"));
    make("v1.2/readme");
    EXPECT_EQ(incramentFilePathIfExists(at("v1.2/readme")), at("v1.2/readme (1)"));
}

TEST_F(FreeFileName, AbsentPathGivesAbsent)
{
    // An absent path passes through instead of being taken for an empty file name.
    EXPECT_EQ(incramentFilePathIfExists(std::nullopt), std::nullopt);
}

} // namespace
} // namespace sorrel
