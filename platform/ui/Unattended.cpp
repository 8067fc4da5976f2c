#include "platform/ui/Unattended.h"

#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ui {

namespace {

// A display server that does not answer within this time is taken as gone.
constexpr timeval kConnectTimeout{.tv_sec = 3, .tv_usec = 0};

// True when a connection to the address is accepted.
bool accepts(int family, int type, int protocol, const sockaddr* address, socklen_t length)
{
    const int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) return false;
    // A blocking connect on Linux gives up after the send time-out.
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kConnectTimeout, sizeof kConnectTimeout);
    const bool connected = ::connect(fd, address, length) == 0;
    ::close(fd);
    return connected;
}

// A local socket; a name starting with '@' is in Linux's abstract namespace.
bool localSocketAccepts(std::string_view name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.empty() || name.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.data(), name.size());
    if (name.front() == '@') address.sun_path[0] = '\0';
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    return accepts(AF_UNIX, SOCK_STREAM, 0, reinterpret_cast<const sockaddr*>(&address), length);
}

bool tcpAccepts(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    for (const addrinfo* at = found; at && !connected; at = at->ai_next)
        connected = accepts(at->ai_family, at->ai_socktype, at->ai_protocol, at->ai_addr, at->ai_addrlen);
    ::freeaddrinfo(found);
    return connected;
}

// Whether an X server answers at the display named as DISPLAY names it,
// "[protocol/][host]:number[.screen]", where X clients look for it: ":n" and
// "unix:n" at the local socket of display n (abstract or in /tmp/.X11-unix),
// ":n" then also at TCP port 6000 + n of this machine, any other host at that
// port of the host. A name not of that form is left to the platform to judge.
bool xDisplayAnswers(std::string_view display)
{
    if (display.starts_with('/')) return true;
    std::string_view protocol;
    if (const auto slash = display.find('/'); slash != std::string_view::npos) {
        protocol = display.substr(0, slash);
        display.remove_prefix(slash + 1);
    }
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return true;
    std::string host(display.substr(0, colon));
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    int displayNumber = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), displayNumber);
    if (error != std::errc() || end != number.data() + number.size() || displayNumber < 0) return true;

    const int tcpPort = 6000 + displayNumber;
    if (protocol == "unix" || host == "unix" || (host.empty() && protocol != "tcp")) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(displayNumber);
        if (localSocketAccepts("@" + socket) || localSocketAccepts(socket)) return true;
        return host.empty() && protocol.empty() && tcpAccepts("localhost", tcpPort);
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return tcpAccepts(host.empty() ? "localhost" : host, tcpPort);
}

// Whether a Wayland compositor answers at the socket WAYLAND_DISPLAY names:
// a path, or a name in XDG_RUNTIME_DIR.
bool waylandDisplayAnswers(const std::string& display)
{
    if (display.starts_with('/')) return localSocketAccepts(display);
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    return !runtimeFolder.isEmpty() && localSocketAccepts(runtimeFolder.toStdString() + "/" + display);
}

}  // namespace

bool offscreen()
{
    return qGuiApp && QGuiApplication::platformName() == QLatin1String("offscreen");
}

void chooseOffscreenWithoutDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    const std::string x = qEnvironmentVariable("DISPLAY").toStdString();
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    const bool reachable = (!x.empty() && xDisplayAnswers(x)) || (!wayland.empty() && waylandDisplayAnswers(wayland));
    if (!reachable) qputenv("QT_QPA_PLATFORM", "offscreen");
}

UnattendedAnswers::UnattendedAnswers(std::ostream& told) : m_told(told) {}

UnattendedAnswers::~UnattendedAnswers()
{
    for (const ShownDialog& shown : m_responder.shown())
        if (shown.kind == DialogKind::MessageBox) m_told << shown.title << ": " << shown.text << '\n';
}

int UnattendedAnswers::messages() const
{
    return static_cast<int>(std::ranges::count(m_responder.shown(), DialogKind::MessageBox, &ShownDialog::kind));
}

}  // namespace platform::ui
