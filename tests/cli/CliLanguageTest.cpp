// sorrel-cli in the user's language: its messages and counts translated, with the plural form
// the count takes, and its JSON the same in every language.
#include "CliProcess.h"
#include "DeviceBuilder.h"
#include "FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorrel::test {
namespace {

// Checks the messages of sorrel-cli in English, German and French by running it with LANG set for
// each case. For every test the fixture builds a small library holding several copies of one song,
// and the case says how many copies and which words to look for. The text tests search for a
// fragment in the output, while the JSON test compares the whole output with that of a run under
// the C locale.
struct LanguageCase {
    const char* name;
    const char* lang;
    int copies; // of one song, so copies - 1 are checked
    const char* wouldDelete;
    const char* unknownCommand;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LanguageCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliLanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(volume.isValid());
        fixtures::DeviceBuilder builder(volume.path().toStdString());
        ASSERT_TRUE(builder.ok());
        std::vector<fixtures::FixtureTrack> tracks;
        // Copies are numbered from 1 and differ in their file, not their title. With copies = 3
        // the files are F00/S1.mp3 to F00/S3.mp3; one copy is kept and the message counts 2.
        for (int i = 1; i <= GetParam().copies; ++i)
            tracks.push_back(fixtures::trackAt(i, "Song", "F00/S" + std::to_string(i) + ".mp3", i));
        ASSERT_EQ(builder.addTracks(tracks).size(), tracks.size());
    }

    // The companion under a locale given by LANG alone, as a desktop session sets it.
    static void speak(CliProcess& cli, const char* lang)
    {
        cli.setVariable(QStringLiteral("LANG"), QString::fromLatin1(lang));
        // These variables take precedence over LANG, so a value inherited from the shell would
        // decide the language instead. They are set to empty, which counts as unset, because
        // setVariable can only add or replace.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            cli.setVariable(QString::fromLatin1(name), QString());
    }

    QTemporaryDir volume;
};

TEST_P(CliLanguageTest, SaysWhatItWouldDeleteInTheLanguageWithThePluralOfTheCount)
{
    CliProcess cli;
    speak(cli, GetParam().lang);
    const CliRun run = cli.run({QStringLiteral("clean"), volume.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().wouldDelete), std::string::npos) << run.out;
}

TEST_P(CliLanguageTest, RefusesAnUnknownCommandInTheLanguage)
{
    CliProcess cli;
    speak(cli, GetParam().lang);
    const CliRun run = cli.run({QStringLiteral("bogus")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().unknownCommand), std::string::npos) << run.err;
}

TEST_P(CliLanguageTest, WritesTheSameJsonInEveryLanguage)
{
    CliProcess english;
    // For the two English cases both runs use C, so there the test shows only that two runs agree.
    speak(english, "C");
    CliProcess translated;
    speak(translated, GetParam().lang);
    const QStringList arguments{QStringLiteral("scan"), volume.path(), QStringLiteral("--json")};
    const CliRun expected = english.run(arguments);
    const CliRun actual = translated.run(arguments);
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_EQ(actual.exitCode, 0) << actual.err;
    EXPECT_EQ(actual.out, expected.out);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CliLanguageTest,
    testing::Values(
        LanguageCase{"EnglishOne", "C", 2, "Would delete 1 track:", "unknown command 'bogus'"},
        LanguageCase{"EnglishTwo", "C", 3, "Would delete 2 tracks:", "unknown command 'bogus'"},
        LanguageCase{"GermanOne", "de_DE.UTF-8", 2, "1 Titel würde gelöscht und",
                     "unbekannter Befehl „bogus“"},
        LanguageCase{"GermanTwo", "de_DE.UTF-8", 3, "2 Titel würden gelöscht und",
                     "unbekannter Befehl „bogus“"},
        LanguageCase{"FrenchOne", "fr_FR.UTF-8", 2,
                     "Supprimerait 1 morceau :", "commande inconnue « bogus »"},
        LanguageCase{"FrenchTwo", "fr_FR.UTF-8", 3,
                     "Supprimerait 2 morceaux :", "commande inconnue « bogus »"}),
    [](const testing::TestParamInfo<LanguageCase>& shown) {
        // The name becomes the end of the test's name and may hold only ASCII letters, digits and
        // underscores, so the translated texts cannot serve here.
        return std::string(shown.param.name);
    });

} // namespace
} // namespace sorrel::test
