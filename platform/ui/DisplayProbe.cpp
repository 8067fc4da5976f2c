#include "platform/ui/DisplayProbe.h"

#include "platform/system/Descriptor.h"
#include "platform/ui/QtPlatforms.h"
#include "platform/ui/XAuthority.h"
#include "platform/ui/XConnectionSetup.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ui {

namespace {

using Clock = std::chrono::steady_clock;

// A display server that has not answered within this time is taken as gone.
constexpr std::chrono::seconds kAnswerTime{3};

// A stream socket, closed when the object goes.
using Socket = platform::system::Descriptor;

// Sets the time that a blocking connect, send (option SO_SNDTIMEO) or receive
// (SO_RCVTIMEO) may take, up to the deadline; false when it has passed.
bool limitTo(const Socket& socket, int option, Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    // A time of zero would mean no limit at all.
    if (left.count() <= 0) return false;
    const timeval limit{.tv_sec = static_cast<time_t>(left.count() / 1000000),
                        .tv_usec = static_cast<suseconds_t>(left.count() % 1000000)};
    return ::setsockopt(socket.get(), SOL_SOCKET, option, &limit, sizeof limit) == 0;
}

// A socket connected to the address, or none when nothing took the
// connection before the deadline. A blocking connect on Linux gives up after
// the send time-out.
Socket connected(int family, int type, int protocol, const sockaddr* address, socklen_t length,
                 Clock::time_point deadline)
{
    Socket socket(::socket(family, type | SOCK_CLOEXEC, protocol));
    if (!socket || !limitTo(socket, SO_SNDTIMEO, deadline) || ::connect(socket.get(), address, length) != 0) return {};
    return socket;
}

// A local socket; a name starting with '@' is in Linux's abstract namespace.
Socket connectedLocally(std::string_view name, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.empty() || name.size() >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path, name.data(), name.size());
    if (name.front() == '@') address.sun_path[0] = '\0';
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    return connected(AF_UNIX, SOCK_STREAM, 0, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

Socket connectedOverTcp(const std::string& host, int port, Clock::time_point deadline)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return {};
    Socket socket;
    for (const addrinfo* at = found; at && !socket; at = at->ai_next)
        socket = connected(at->ai_family, at->ai_socktype, at->ai_protocol, at->ai_addr, at->ai_addrlen, deadline);
    ::freeaddrinfo(found);
    return socket;
}

// The highest display number that has a TCP port, 6000 + number.
constexpr int kHighestTcpDisplay = 65535 - 6000;

// An X display as DISPLAY names it: "[protocol/][host]:number[.screen]".
struct XDisplayName {
    std::string protocol;
    std::string host;
    int number = 0;
    int screen = 0;
};

// Whether the text is a number of digits alone that an int holds.
bool wholeNumber(std::string_view text, int& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && text.front() != '-' && error == std::errc() && end == text.data() + text.size();
}

// None where X clients would not take DISPLAY as a display's name.
std::optional<XDisplayName> parsedXDisplay(std::string_view display)
{
    XDisplayName name;
    if (const auto slash = display.find('/'); slash != std::string_view::npos) {
        name.protocol = display.substr(0, slash);
        display.remove_prefix(slash + 1);
    }
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    name.host = display.substr(0, colon);
    if (name.host.size() > 2 && name.host.front() == '[' && name.host.back() == ']')
        name.host = name.host.substr(1, name.host.size() - 2);
    std::string_view number = display.substr(colon + 1);
    if (const auto dot = number.find('.'); dot != std::string_view::npos) {
        if (!wholeNumber(number.substr(dot + 1), name.screen)) return std::nullopt;
        number = number.substr(0, dot);
    }
    if (!wholeNumber(number, name.number)) return std::nullopt;
    return name;
}

// A connection to the X display where X clients look for it: ":n" and
// "unix:n" at the local socket of display n (abstract or in /tmp/.X11-unix),
// ":n" then also at TCP port 6000 + n of this machine, any other host at that
// port of the host (where n has a port). The first place that takes the
// connection is the one.
Socket connectedToXServer(const XDisplayName& name, Clock::time_point deadline)
{
    if (name.protocol == "unix" || name.host == "unix" || (name.host.empty() && name.protocol != "tcp")) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(name.number);
        if (Socket local = connectedLocally("@" + path, deadline)) return local;
        if (Socket local = connectedLocally(path, deadline)) return local;
        if (!name.host.empty() || !name.protocol.empty()) return {};
    }
    if (name.number > kHighestTcpDisplay) return {};
    return connectedOverTcp(name.host.empty() ? "localhost" : name.host, 6000 + name.number, deadline);
}

std::string hostName()
{
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

// The cookie for the X server at the other end of the socket, from the
// authority file: this machine's (by its host name) for a local socket and
// for the loopback address, else the one for the server's address.
std::string cookieFor(const Socket& socket, int displayNumber)
{
    const std::string authority = xAuthority();
    if (authority.empty()) return {};

    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket.get(), reinterpret_cast<sockaddr*>(&peer), &length) != 0) return {};
    auto family = XAddressFamily::Local;
    std::string address;
    if (peer.ss_family == AF_INET) {
        const in_addr& ip = reinterpret_cast<const sockaddr_in&>(peer).sin_addr;
        if (ip.s_addr != htonl(INADDR_LOOPBACK)) {
            family = XAddressFamily::Internet;
            address.assign(reinterpret_cast<const char*>(&ip), sizeof ip);
        }
    } else if (peer.ss_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&ip)) {
            family = XAddressFamily::Internet;
            address.assign(reinterpret_cast<const char*>(&ip) + 12, 4);
        } else if (!IN6_IS_ADDR_LOOPBACK(&ip)) {
            family = XAddressFamily::Internet6;
            address.assign(reinterpret_cast<const char*>(&ip), sizeof ip);
        }
    }
    if (family == XAddressFamily::Local) address = hostName();
    return xMagicCookie(authority, family, address, std::to_string(displayNumber));
}

// Whether the X server at the other end of the socket accepts this client on
// the display's screen: it answers the connection setup with a whole success,
// which holds together (XConnectionSetup.h) and lists the screen, before the
// deadline. A server that sends less, or nothing, gets the time that is left
// and no more.
bool xServerAccepts(const Socket& socket, const XDisplayName& name, Clock::time_point deadline)
{
    const std::string request = xConnectionSetup(cookieFor(socket, name.number));
    // A server that has closed the connection must not end this program by
    // the signal that a write to it would raise.
    if (!limitTo(socket, SO_SNDTIMEO, deadline) ||
        ::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return false;
    std::string received;
    for (XSetupAnswer answer = xSetupAnswer(received); answer.kind == XSetupAnswer::Kind::Incomplete;
         answer = xSetupAnswer(received)) {
        const std::size_t had = received.size();
        received.resize(answer.size);
        if (!limitTo(socket, SO_RCVTIMEO, deadline)) return false;
        ssize_t got = 0;
        do got = ::recv(socket.get(), received.data() + had, answer.size - had, 0);
        while (got < 0 && errno == EINTR);
        if (got <= 0) return false;
        received.resize(had + static_cast<std::size_t>(got));
    }
    const XSetupAnswer answer = xSetupAnswer(received);
    return answer.kind == XSetupAnswer::Kind::Accepted && static_cast<std::size_t>(name.screen) < answer.screens;
}

// Whether the X server that DISPLAY names accepts this client on the screen
// that it names (0 where none); a name that X clients would not take (a path,
// no number, a number past an int) names none.
bool xDisplayAnswers(Clock::time_point deadline)
{
    const auto name = parsedXDisplay(qEnvironmentVariable("DISPLAY").toStdString());
    if (!name) return false;
    const Socket socket = connectedToXServer(*name, deadline);
    return socket && xServerAccepts(socket, *name, deadline);
}

// Whether a Wayland compositor takes a connection at the socket that
// WAYLAND_DISPLAY names, "wayland-0" when it is unset: a path, or a name in
// XDG_RUNTIME_DIR.
bool waylandDisplayAnswers(Clock::time_point deadline)
{
    const std::string display = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                                    ? qEnvironmentVariable("WAYLAND_DISPLAY").toStdString()
                                    : "wayland-0";
    if (display.starts_with('/')) return bool(connectedLocally(display, deadline));
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    return !display.empty() && !runtimeFolder.isEmpty() &&
           connectedLocally(runtimeFolder.toStdString() + "/" + display, deadline);
}

}  // namespace

bool platformOpens()
{
    const auto deadline = Clock::now() + kAnswerTime;
    // Qt takes the first platform it has that opens; one that fails to open
    // its display, or the screen that the display names, hands over to the next.
    for (const std::string& platform : platformsQtTries()) {
        if (!qtHasPlatform(platform)) continue;
        if (platform == "xcb") {
            if (xDisplayAnswers(deadline)) return true;
        } else if (platform.starts_with("wayland")) {
            if (waylandDisplayAnswers(deadline)) return true;
        } else {
            // Qt's others draw where no display server is asked (offscreen,
            // minimal, a frame buffer, a remote viewer): they open as they are.
            return true;
        }
    }
    return false;
}

}  // namespace platform::ui
