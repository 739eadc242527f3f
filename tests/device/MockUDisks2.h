// A private D-Bus with python-dbusmock standing in for the UDisks2 service, for one test.
#pragma once

#include "MockBusService.h"

namespace sorrel::test {

class MockUDisks2 : public MockBusService {
public:
    // The stand-in's parameters are described in udisks2_mock.py.
    explicit MockUDisks2(const QJsonObject& parameters, bool withService = true)
        : MockBusService(QStringLiteral("org.freedesktop.UDisks2"),
                         QStringLiteral(SORREL_SOURCE_DIR "/tests/device/udisks2_mock.py"),
                         parameters, withService)
    {
    }
};

} // namespace sorrel::test
