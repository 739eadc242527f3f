// Every menu, menu item, button and check box of the main window and the criteria dialog has a
// mnemonic, and no two of one menu or one window share it.
#include "AppHarness.h"

#include "mainwindow/MainWindow.h"
#include "settingswindow/FilterController.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

// The letter after the single '&' of the text, else "".
QString mnemonicOf(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : key.toString().toLower();
}

// Names every text without a mnemonic and every mnemonic used twice in one scope.
std::vector<std::string> problemsOf(const std::string& scope, const QStringList& texts)
{
    std::vector<std::string> problems;
    std::map<QString, QString> seen;
    for (const QString& text : texts) {
        const QString letter = mnemonicOf(text);
        if (letter.isEmpty()) {
            problems.push_back(scope + ": \"" + text.toStdString() + "\" has no mnemonic");
            continue;
        }
        if (const auto found = seen.find(letter); found != seen.end())
            problems.push_back(scope + ": \"" + text.toStdString() + "\" and \"" +
                               found->second.toStdString() + "\" share " + letter.toStdString());
        seen.emplace(letter, text);
    }
    return problems;
}

// The buttons, check boxes and labels with a buddy that the window shows itself.
QStringList controlTexts(const QWidget& window)
{
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button))
            texts << button->text();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy())
            texts << label->text();
    }
    return texts;
}

TEST(Mnemonics, EveryMenuItemButtonAndCheckBoxHasOneOfItsOwn)
{
    AppHarness harness;
    harness.start();
    MainWindow& window = harness.window();
    std::vector<std::string> problems;

    QStringList windowTexts = controlTexts(window);
    for (QAction* menu : window.menuBar()->actions()) {
        windowTexts << menu->text();
        QStringList items;
        for (const QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator())
                items << item->text();
        }
        const auto inMenu = problemsOf(menu->text().toStdString(), items);
        problems.insert(problems.end(), inMenu.begin(), inMenu.end());
    }
    const auto inWindow = problemsOf("main window", windowTexts);
    problems.insert(problems.end(), inWindow.begin(), inWindow.end());

    FilterController criteria;
    const auto inDialog = problemsOf("criteria dialog", controlTexts(*criteria.window()));
    problems.insert(problems.end(), inDialog.begin(), inDialog.end());

    EXPECT_EQ(problems, std::vector<std::string>{});
}

} // namespace
} // namespace sorrel::test
