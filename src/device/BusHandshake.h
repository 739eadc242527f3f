// The first words of the D-Bus protocol, spoken with a deadline: whether a bus that accepts
// a connection also answers, before Qt D-Bus connects to it without one.
#pragma once

#include <functional>
#include <string>

namespace sorrel {

class BusHandshake {
public:
    // Polled while waiting; true gives up at once.
    using Canceled = std::function<bool()>;

    // "" when the server at the address answered the authentication request within timeoutMs;
    // otherwise why not, as a phrase. Addresses other than unix sockets are not checked.
    static std::string check(const std::string& address, int timeoutMs,
                             const Canceled& canceled = {});
    // DBUS_SYSTEM_BUS_ADDRESS, or the system bus's standard socket.
    static std::string systemBusAddress();
};

} // namespace sorrel
