// The manual pages against the programs' --help: every command, option and exit status that a
// help lists is described in its page, and a page describes no option that the help lacks.
#include "CliProcess.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace sorrel::test {
namespace {

const QString pagePath = QStringLiteral(SORREL_SOURCE_DIR "/docs/sorrel-cli.1");

// The page's text with the roff escapes for fonts, hyphens and zero-width breaks taken out.
QString pageText(const QString& path = pagePath)
{
    // A page that cannot be opened gives an empty text, which the callers check for before they
    // compare anything.
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(page.readAll());
    // Fonts go first, then hyphens: "\fB\-\-help\fR" becomes "\-\-help" and then "--help". Without
    // these steps neither the option pattern nor the searches for ".B sorrel-cli" would match the
    // page.
    text.remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")));
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QStringLiteral("\\&"));
    return text;
}

// Options as a reader sees them: a dash or two at the start of a word.
QSet<QString> optionsIn(const QString& text)
{
    // The lookbehind refuses a dash that follows a word character or another dash. So "sorrel-cli"
    // gives no option, and "--yes" gives "--yes" without a second match "-yes". The match ends at
    // the first character that is neither a letter nor a dash: "--name=X" would give "--name".
    static const QRegularExpression option(QStringLiteral(R"((?<![\w-])(--?[A-Za-z][A-Za-z-]*))"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

QString section(const QString& page, const QString& name)
{
    // The name must fill the whole heading line. The result runs from that heading up to the next
    // one, or to the end of the page for the last section; a section that is not there gives an
    // empty text.
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH ") + name + QLatin1Char('\n'));
    if (start < 0)
        return {};
    // Starts one character later, or the search would find the same heading again.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    return page.mid(start, end < 0 ? -1 : end - start);
}

class ManPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        const CliRun run = CliProcess().run({QStringLiteral("--help")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        help = QString::fromStdString(run.out);
        page = pageText();
        ASSERT_FALSE(page.isEmpty()) << "cannot read " << pagePath.toStdString();
    }

    QString help;
    QString page;
};

void expectSameOptions(const QString& help, const QString& page, const std::string& program)
{
    const QSet<QString> inHelp = optionsIn(help);
    // Guards the loops below: with an empty help the first one would have nothing to check and
    // would pass. The ASSERT leaves this function alone, not the test that called it.
    ASSERT_TRUE(inHelp.contains(QStringLiteral("--help"))) << help.toStdString();
    const QSet<QString> inPage = optionsIn(page);
    // The two directions differ on purpose: an option of the help must stand in the OPTIONS
    // section, while an option mentioned anywhere on the page must be in the help.
    const QSet<QString> inOptions = optionsIn(section(page, QStringLiteral("OPTIONS")));
    for (const QString& option : inHelp) {
        EXPECT_TRUE(inOptions.contains(option))
            << option.toStdString() << " is listed by " << program << " --help but not "
            << "described in the OPTIONS of docs/" << program << ".1";
    }
    for (const QString& option : inPage) {
        EXPECT_TRUE(inHelp.contains(option)) << option.toStdString() << " is in docs/" << program
                                             << ".1 but " << program << " --help does not list it";
    }
}

TEST_F(ManPageTest, DescribesEveryOptionOfTheHelpAndNoOther)
{
    expectSameOptions(help, page, "sorrel-cli");
}

TEST(DesktopManPage, DescribesEveryOptionOfTheHelpAndNoOther)
{
    QProcess sorrel;
    sorrel.start(QStringLiteral(SORREL_BINARY_DIR "/src/sorrel"), {QStringLiteral("--help")});
    // False when the program cannot be started as well as when it runs for more than 30 seconds.
    ASSERT_TRUE(sorrel.waitForFinished(30'000)) << sorrel.errorString().toStdString();
    ASSERT_EQ(sorrel.exitCode(), 0);
    const QString page = pageText(QStringLiteral(SORREL_SOURCE_DIR "/docs/sorrel.1"));
    ASSERT_FALSE(page.isEmpty()) << "cannot read docs/sorrel.1";
    expectSameOptions(QString::fromUtf8(sorrel.readAllStandardOutput()), page, "sorrel");
}

TEST_F(ManPageTest, DescribesEveryCommandAndExitStatusOfTheHelp)
{
    // A usage line such as "sorrel-cli scan FOLDER" gives "scan". A command is found here if
    // FOLDER comes straight after its name.
    static const QRegularExpression usage(QStringLiteral(R"(sorrel-cli ([a-z]+) FOLDER)"));
    QStringList commands;
    for (const QRegularExpressionMatch& match : usage.globalMatch(help))
        commands.push_back(match.captured(1));
    ASSERT_FALSE(commands.isEmpty()) << help.toStdString();
    const QString described = section(page, QStringLiteral("COMMANDS"));
    for (const QString& command : commands) {
        // The newline on either side makes the command fill its line, so a longer name that begins
        // the same way does not count.
        EXPECT_TRUE(page.contains(QStringLiteral("\n.B sorrel-cli ") + command + QLatin1Char('\n')))
            << "the SYNOPSIS of docs/sorrel-cli.1 lacks the command " << command.toStdString();
        EXPECT_TRUE(described.contains(QStringLiteral(".TP\n.B ") + command + QLatin1Char('\n')))
            << "the COMMANDS of docs/sorrel-cli.1 do not describe " << command.toStdString();
    }

    const qsizetype exitStatus = help.indexOf(QStringLiteral("Exit status:"));
    ASSERT_GE(exitStatus, 0) << help.toStdString();
    // Takes a number at the start of the text or of a line, or after a comma or colon and a space,
    // when a space follows. "Exit status: 0 done, 1 failed" gives 0 and 1; a number in the middle
    // of a phrase, as in "after 30 seconds", is passed over.
    static const QRegularExpression status(QStringLiteral(R"((?:^|[,:] |\n)(\d+) )"));
    const QString statuses = section(page, QStringLiteral("EXIT STATUS"));
    int count = 0;
    for (const QRegularExpressionMatch& match : status.globalMatch(help.mid(exitStatus))) {
        ++count;
        EXPECT_TRUE(
            statuses.contains(QStringLiteral(".TP\n.B ") + match.captured(1) + QLatin1Char('\n')))
            << "the EXIT STATUS of docs/sorrel-cli.1 lacks " << match.captured(1).toStdString();
    }
    // Keeps the loop from passing on no matches, should the wording of the help change so that the
    // pattern finds nothing.
    EXPECT_GE(count, 4) << help.mid(exitStatus).toStdString();
}

} // namespace
} // namespace sorrel::test
