// Test entry point for widget tests: they run under the offscreen platform.
#include "TestEnvironment.h"

#include "util/Translate.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    sorrel::test::speakTestLanguage();
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    // As the programs do, once the application object exists.
    sorrel::installTranslations();
    sorrel::test::isolateUserSettings();
    return RUN_ALL_TESTS();
}
