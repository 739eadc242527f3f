// Test entry point for widget-free tests: a core application gives them an event loop.
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    sorrel::test::isolateUserSettings();
    return RUN_ALL_TESTS();
}
