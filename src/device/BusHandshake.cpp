// A non-blocking connect, "AUTH EXTERNAL" and a wait in short slices for the server's line.
#include "device/BusHandshake.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sorrel {

namespace {

using Clock = std::chrono::steady_clock;
// The longest single poll. While waiting, a cancel is therefore noticed after about 100 ms at the
// latest, however long the whole timeout is.
constexpr int sliceMs = 100;

// The value of key in the first unix: entry of a D-Bus address, %-escapes decoded.
std::string unixValue(const std::string& address, const std::string& key, bool& found)
{
    // Tells an absent key from an empty value: "unix:path=" sets found and still returns "".
    found = false;
    size_t start = 0;
    while (start < address.size()) {
        // std::min turns npos into the size, so a last entry without ';' runs to the end of the
        // text, and start then lands past it and ends the loop.
        const size_t end = std::min(address.find(';', start), address.size());
        const std::string entry = address.substr(start, end - start);
        start = end + 1;
        if (entry.rfind("unix:", 0) != 0)
            continue;
        size_t at = 5;
        while (at < entry.size()) {
            const size_t comma = std::min(entry.find(',', at), entry.size());
            const std::string pair = entry.substr(at, comma - at);
            at = comma + 1;
            if (pair.rfind(key + "=", 0) != 0)
                continue;
            std::string value;
            for (size_t i = key.size() + 1; i < pair.size(); ++i) {
                // An escape needs two more characters: "%2F" becomes '/', while a cut-off "%2" at
                // the end is copied as it stands.
                if (pair[i] == '%' && i + 2 < pair.size()) {
                    value.push_back(
                        static_cast<char>(std::strtol(pair.substr(i + 1, 2).c_str(), nullptr, 16)));
                    i += 2;
                } else {
                    value.push_back(pair[i]);
                }
            }
            found = true;
            return value;
        }
        // The first unix: entry decides. Later entries are not searched, even when this one lacks
        // the key.
        return {};
    }
    return {};
}

std::string seconds(int timeoutMs)
{
    // Rounds up, so that a short timeout is not reported as 0 seconds: 1000 gives "1 second", 1500
    // gives "2 seconds".
    const int whole = (timeoutMs + 999) / 1000;
    return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

} // namespace

std::string BusHandshake::systemBusAddress()
{
    // A variable that is set but empty counts as unset.
    const char* chosen = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    return chosen && *chosen ? std::string(chosen)
                             : std::string("unix:path=/var/run/dbus/system_bus_socket");
}

std::string BusHandshake::check(const std::string& address, int timeoutMs, const Canceled& canceled)
{
    bool isPath = false;
    bool isAbstract = false;
    const std::string path = unixValue(address, "path", isPath);
    const std::string abstract =
        isPath ? std::string() : unixValue(address, "abstract", isAbstract);
    // Neither key was found, so there is no socket to try, and the empty result lets the caller go
    // on.
    if (!isPath && !isAbstract)
        return {};
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const std::string& name = isPath ? path : abstract;
    const size_t offset = isPath ? 0 : 1; // an abstract name starts with a NUL byte
    // A path must leave room for its closing NUL and an abstract name for its leading one. With
    // the 108 bytes of sun_path on Linux that allows 107 and 106 characters.
    if (name.empty() || name.size() + offset >= sizeof(socketAddress.sun_path))
        return "the system bus address " + address + " is not usable";
    // The structure was zeroed above, which already supplies the NUL after a path and the NUL
    // before an abstract name.
    std::memcpy(socketAddress.sun_path + offset, name.data(), name.size());
    // An abstract name is delimited by this length alone, so a surplus byte would name a different
    // socket. "/run/bus" counts 9 bytes with its closing NUL, the abstract name "bus" counts 4
    // with its leading one.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               name.size() + (isPath ? 1 : 0));

    // Non-blocking, so connect, send and recv return at once and all waiting happens in waitFor,
    // where the deadline and the cancel are watched.
    FileDescriptor bus(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (bus.get() < 0)
        return std::string("cannot make a socket: ") + std::strerror(errno);
    // One deadline covers connecting, sending and reading together; the steps do not get timeoutMs
    // each.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Waits in slices for the socket to be ready, so that a cancel is seen soon.
    const auto waitFor = [&](short events, std::string& why) {
        for (;;) {
            if (canceled && canceled()) {
                why = "cancelled";
                return false;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) {
                why = "the system bus did not answer within " + seconds(timeoutMs);
                return false;
            }
            pollfd watched{bus.get(), events, 0};
            const int ready =
                ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, sliceMs)));
            // poll also reports errors and hang-ups as ready; the socket call that follows the
            // wait brings out the actual error.
            if (ready > 0)
                return true;
            // A slice that ran out (0) and an interrupted poll both go round again, where the
            // cancel and the time left are checked anew.
            if (ready < 0 && errno != EINTR) {
                why = std::string("cannot wait for the system bus: ") + std::strerror(errno);
                return false;
            }
        }
    };

    std::string why;
    if (::connect(bus.get(), reinterpret_cast<const sockaddr*>(&socketAddress), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return std::string("cannot connect to the system bus: ") + std::strerror(errno);
        if (!waitFor(POLLOUT, why))
            return why;
        // A writable socket only means that the attempt has ended. SO_ERROR holds its result, 0
        // for success.
        int problem = 0;
        socklen_t size = sizeof(problem);
        ::getsockopt(bus.get(), SOL_SOCKET, SO_ERROR, &problem, &size);
        if (problem != 0)
            return std::string("cannot connect to the system bus: ") + std::strerror(problem);
    }
    // EXTERNAL takes the user id as the hex codes of its decimal digits: uid 1000 is sent as
    // "31303030".
    std::string uid;
    for (const char digit : std::to_string(::getuid())) {
        static const char hexDigits[] = "0123456789abcdef";
        uid.push_back(hexDigits[static_cast<unsigned char>(digit) >> 4]);
        uid.push_back(hexDigits[static_cast<unsigned char>(digit) & 0xF]);
    }
    // The protocol wants one NUL byte before the first command. It is built on its own because a
    // literal starting with "\0" would convert to an empty string.
    const std::string request = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        // send may accept only part of the request, so sent marks where to go on. MSG_NOSIGNAL
        // turns a closed peer into an EPIPE error instead of a SIGPIPE that would end the process.
        const ssize_t n =
            ::send(bus.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(POLLOUT, why))
                return why;
            continue;
        }
        if (n < 0)
            return std::string("cannot talk to the system bus: ") + std::strerror(errno);
        sent += static_cast<size_t>(n);
    }
    std::string answer;
    // The line may arrive in pieces, so they are gathered until its end is seen.
    while (answer.find("\r\n") == std::string::npos) {
        if (!waitFor(POLLIN, why))
            return why;
        char buffer[256];
        const ssize_t got = ::recv(bus.get(), buffer, sizeof(buffer), 0);
        if (got == 0)
            return "the system bus closed the connection";
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            return std::string("cannot read from the system bus: ") + std::strerror(errno);
        if (got > 0)
            answer.append(buffer, static_cast<size_t>(got));
        // Bounds the memory used for a server that sends on without ending a line; what has
        // arrived is still judged below.
        if (answer.size() > 4096)
            break;
    }
    // Any reply of the protocol will do: OK, REJECTED or DATA all come from a live server.
    if (answer.rfind("OK", 0) == 0 || answer.rfind("REJECTED", 0) == 0 ||
        answer.rfind("DATA", 0) == 0)
        return {};
    return "the system bus answered in a way D-Bus does not";
}

} // namespace sorrel
