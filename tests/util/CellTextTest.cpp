// The texts of the review window's cells, in a locale that reads the same everywhere.
#include "util/CellText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace sorrel::test {
namespace {

// 27 Aug 2015 at noon UTC, so that the day is the same in every time zone people live in.
constexpr int64_t august27of2015 = 1440676800 - TrackDate::unixEpochOffset;

TEST(CellText, SizesStarsPlaysAndDaysReadAsPeopleSayThem)
{
    // Numbers and month names that read the same everywhere.
    QLocale::setDefault(QLocale::c());
    // A value that would round up to 1024 moves to the next unit: 1048524 bytes are 1023.95 KB and
    // read 1.0 MB. One decimal is shown below 100 and none from there on, so 99.95 MB reads 100
    // MB.
    const struct {
        uint64_t bytes;
        const char* text;
    } sizes[] = {{0, "0 bytes"},      {1, "1 byte"},         {1023, "1023 bytes"},
                 {1024, "1.0 KB"},    {7785504, "7.4 MB"},   {641728512, "612 MB"},
                 {1048524, "1.0 MB"}, {104805376, "100 MB"}, {1288490188, "1.2 GB"}};
    for (const auto& size : sizes)
        EXPECT_EQ(CellText::size(size.bytes), size.text) << size.bytes;

    // Twenty points make one star, so 60 fills three of five. Values outside 0 to 100 are held at
    // the ends: 250 gives five stars and -20 gives none.
    const struct {
        int32_t rating;
        const char* text;
    } ratings[] = {
        {0, "\u2606\u2606\u2606\u2606\u2606"},   {20, "\u2605\u2606\u2606\u2606\u2606"},
        {60, "\u2605\u2605\u2605\u2606\u2606"},  {100, "\u2605\u2605\u2605\u2605\u2605"},
        {250, "\u2605\u2605\u2605\u2605\u2605"}, {-20, "\u2606\u2606\u2606\u2606\u2606"}};
    for (const auto& rating : ratings)
        EXPECT_EQ(CellText::stars(rating.rating), rating.text) << rating.rating;

    // An unknown count reads as a dash, which keeps it apart from a known count of 0.
    EXPECT_EQ(CellText::playCount(std::nullopt), "\u2013");
    EXPECT_EQ(CellText::playCount(0), "0");
    EXPECT_EQ(CellText::playCount(42), "42");
    EXPECT_EQ(CellText::day(TrackDate{august27of2015}), "27 Aug 2015");
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST(CellText, CountsAndSizesTakeTheLocalesSeparators)
{
    const struct {
        QLocale locale;
        uint64_t number;
        const char* count;
        const char* size;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 15158, "15,158 tracks", "1.5 KB"},
        {QLocale(QLocale::German, QLocale::Germany), 15158, "15.158 tracks", "1,5 KB"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1, "1 track", "1 byte"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1536, "1,536 tracks", "1.5 KB"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(CellText::counted(c.number, "track", "tracks"), c.count) << c.number;
        // 15158 shows the thousands separator in the count; for the size it is swapped for 1536,
        // which is 1.5 KB and so shows the decimal mark.
        EXPECT_EQ(CellText::size(c.number == 15158 ? 1536 : c.number), c.size) << c.number;
    }
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace sorrel::test
