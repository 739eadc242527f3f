// Tests of the settings store: defaults, key names, write-through and reads of stored values.
#include "settings/Settings.h"

#include "main/TestEnvironment.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

#include <string>

namespace sorrel {
namespace {

// Pairs a stored key with its accessors, as member pointers, so one loop can put every setting
// through the same checks.
struct StoredSetting {
    const char* key;
    // What the getter answers while the key is not in the store.
    bool whenAbsent;
    bool (Settings::*get)() const;
    void (Settings::*set)(bool);
};

// A new on/off setting needs a row here to be covered by the loops below. The key can differ from
// the accessor's name, as AutoCheckForUpdates does. The title and the keeper rule behave
// differently and have tests of their own.
const StoredSetting storedSettings[] = {
    {"useArtist", true, &Settings::useArtist, &Settings::setUseArtist},
    {"useAlbum", true, &Settings::useAlbum, &Settings::setUseAlbum},
    {"useExtension", false, &Settings::useExtension, &Settings::setUseExtension},
    {"looseMatch", false, &Settings::looseMatch, &Settings::setLooseMatch},
    {"useLength", false, &Settings::useLength, &Settings::setUseLength},
    {"showWelcome", true, &Settings::showWelcome, &Settings::setShowWelcome},
    {"AutoCheckForUpdates", true, &Settings::autoupdate, &Settings::setAutoupdate},
    {"keepRemovedFiles", true, &Settings::keepRemovedFiles, &Settings::setKeepRemovedFiles},
};

// The store as another part of the program (or a later run) sees it.
QSettings preferences()
{
    // Each call makes a new object, but QSettings objects for the same file share their values
    // within a process. Seeing a value here does not prove that it reached the disk.
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Sorrel"),
                     QStringLiteral("Sorrel"));
}

// The preferences file as it is on disk, past any copy held in memory.
std::string fileOnDisk()
{
    QFile file(preferences().fileName());
    // A file that is missing or cannot be opened reads as empty text, so a search in it finds
    // nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The tests share one stored file, so it is emptied before and after each of them, and no value
// passes from one to the next.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        QSettings settings = preferences();
        settings.clear();
        // Writes the cleared state out at once instead of waiting for the event loop or the
        // destructor.
        settings.sync();
    }
};

TEST_F(SettingsTest, EmptyStoreAnswersTheDefaultsAndStaysEmpty)
{
    const Settings& settings = Settings::settings();
    for (const StoredSetting& s : storedSettings)
        EXPECT_EQ((settings.*s.get)(), s.whenAbsent) << s.key;
    EXPECT_TRUE(settings.useTitle());
    // Checked after all the getters have run. A default written on reading would count as the
    // user's choice from then on.
    EXPECT_TRUE(preferences().allKeys().isEmpty()) << "reads must not write defaults";
}

TEST_F(SettingsTest, EachSetterWritesItsKeyThroughToDisk)
{
    Settings& settings = Settings::settings();
    for (const StoredSetting& s : storedSettings) {
        SCOPED_TRACE(s.key);
        // The opposite of the default, so a setter that does nothing cannot pass.
        const bool changed = !s.whenAbsent;
        (settings.*s.set)(changed);
        EXPECT_EQ((settings.*s.get)(), changed);
        EXPECT_EQ(preferences().value(QString::fromLatin1(s.key)).toBool(), changed);
        // The line as it appears in the file, such as useArtist=false for a setting that is on by
        // default.
        const std::string line = std::string(s.key) + "=" + (changed ? "true" : "false");
        EXPECT_NE(fileOnDisk().find(line), std::string::npos) << "not written through";

        (settings.*s.set)(s.whenAbsent);
        EXPECT_EQ((settings.*s.get)(), s.whenAbsent);
        EXPECT_TRUE(preferences().contains(QString::fromLatin1(s.key)))
            << "a value equal to the default is stored all the same";
    }
    // Setting one key leaves the others alone.
    settings.setUseExtension(true);
    EXPECT_TRUE(settings.useArtist());
    EXPECT_TRUE(settings.useAlbum());
}

// What an earlier run (or another process) stored is what the getters answer.
TEST_F(SettingsTest, GettersReadWhatTheStoreHolds)
{
    // Booleans, their words and numbers must all read alike, because a value can come back from
    // the file as text.
    const struct {
        QVariant stored;
        bool read;
    } values[] = {
        {QVariant(false), false},
        {QVariant(true), true},
        {QVariant(QStringLiteral("false")), false},
        {QVariant(QStringLiteral("true")), true},
        {QVariant(0), false},
        {QVariant(1), true},
    };
    const Settings& settings = Settings::settings();
    for (const StoredSetting& s : storedSettings) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(s.key) + " = " + v.stored.toString().toStdString());
            // Writes past the Settings object, which already exists by now. The getter has to look
            // in the store on each call; a value remembered from the last round would fail.
            QSettings other = preferences();
            other.setValue(QString::fromLatin1(s.key), v.stored);
            other.sync();
            EXPECT_EQ((settings.*s.get)(), v.read);
        }
    }
}

TEST_F(SettingsTest, ValuesOutliveTheStoreObject)
{
    Settings::settings().setUseArtist(false);
    Settings::settings().setUseExtension(true);
    // A store made afresh, as in a new run, reads from the same preferences.
    const Settings fresh;
    EXPECT_FALSE(fresh.useArtist());
    EXPECT_TRUE(fresh.useExtension());
    // Not set in this test, so this is the default and not a stored value.
    EXPECT_TRUE(fresh.useAlbum());
    // And the file itself holds them, as a later run reads it.
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("useArtist")), QVariant(false));
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("useExtension")), QVariant(true));
    // An invalid value means the key is absent: setting two keys did not write the others.
    EXPECT_FALSE(test::storedOnDisk(QStringLiteral("useAlbum")).isValid());
}

TEST_F(SettingsTest, TitleAlwaysTakesPart)
{
    Settings& settings = Settings::settings();
    // The call is accepted but changes nothing and leaves no key behind.
    settings.setUseTitle(false);
    EXPECT_TRUE(settings.useTitle());
    EXPECT_TRUE(preferences().allKeys().isEmpty());
}

TEST_F(SettingsTest, TheKeeperRuleIsAWordWithPlaysAsItsDefault)
{
    Settings& settings = Settings::settings();
    EXPECT_EQ(settings.keepBy(), "plays");
    // Asking for the rule must not store its default.
    EXPECT_FALSE(preferences().contains(QStringLiteral("keepBy")));
    settings.setKeepBy("rating");
    // A separate object reads the new word, so it came from the store and not from a field of the
    // first.
    EXPECT_EQ(Settings().keepBy(), "rating");
    EXPECT_NE(fileOnDisk().find("keepBy=rating"), std::string::npos) << fileOnDisk();
}

TEST(SettingsInstance, IsSharedByTheWholeProcess)
{
    // The same address each time, so callers do not have to pass the object around.
    EXPECT_EQ(&Settings::settings(), &Settings::settings());
}

} // namespace
} // namespace sorrel
