// Test entry point for widget-free tests: a core application gives them an event loop.
#include "TestEnvironment.h"

#include "util/Translate.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    sorrel::test::speakTestLanguage();
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    // As the programs do, once the application object exists.
    sorrel::installTranslations();
    sorrel::test::isolateUserSettings();
    return RUN_ALL_TESTS();
}
