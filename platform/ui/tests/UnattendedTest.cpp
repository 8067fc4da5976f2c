#include "platform/ui/Unattended.h"

#include "platform/machine/MachineRoot.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ui {
namespace {

// A socket that takes connections while it lives, as a display server's does.
class Listener {
public:
    // At TCP port 6000 + n of this machine, where X display "127.0.0.1:n" is.
    static std::optional<Listener> tcpDisplay(int n)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return listening(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    // At a local socket; a name starting with '@' is in the abstract namespace.
    static std::optional<Listener> local(const std::string& name)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.data(), name.size());
        if (name.front() == '@') address.sun_path[0] = '\0';
        return listening(AF_UNIX, reinterpret_cast<const sockaddr*>(&address),
                         static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size()));
    }

    Listener(Listener&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Listener& operator=(Listener&&) = delete;
    ~Listener()
    {
        if (m_fd >= 0) ::close(m_fd);
    }

private:
    explicit Listener(int fd) : m_fd(fd) {}

    static std::optional<Listener> listening(int family, const sockaddr* address, socklen_t length)
    {
        Listener listener(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (listener.m_fd < 0 || ::bind(listener.m_fd, address, length) != 0 || ::listen(listener.m_fd, 4) != 0)
            return std::nullopt;
        return listener;
    }

    int m_fd;
};

std::string localXSocket(int n)
{
    return "@/tmp/.X11-unix/X" + std::to_string(n);
}

// The first display number from `from` on that nothing on this machine
// serves, neither at its local socket nor at its TCP port.
int freeDisplayNumber(int from)
{
    for (int n = from;; ++n)
        if (Listener::tcpDisplay(n) && Listener::local(localXSocket(n))) return n;
}

void setOrRemove(const char* variable, const std::string& value)
{
    if (value.empty())
        qunsetenv(variable);
    else
        qputenv(variable, QByteArray::fromStdString(value));
}

// Qt ends a program whose display cannot be opened; where none takes a
// connection the program runs offscreen, as where none is named.
TEST(Unattended, ChoosesOffscreenUnlessADisplayTakesAConnection)
{
    const int localNumber = freeDisplayNumber(4000);
    const auto localX = Listener::local(localXSocket(localNumber));
    const int tcpNumber = freeDisplayNumber(localNumber + 1);
    const auto tcpX = Listener::tcpDisplay(tcpNumber);
    const std::string waylandSocket = (platform::machine::root() / "wayland-0").string();
    const auto wayland = Listener::local(waylandSocket);
    ASSERT_TRUE(localX && tcpX && wayland);
    const std::string gone = std::to_string(freeDisplayNumber(tcpNumber + 1));

    const struct {
        const char* what;
        std::string platform;  // QT_QPA_PLATFORM, or none
        std::string x;         // DISPLAY, or none
        std::string wayland;   // WAYLAND_DISPLAY, or none
        const char* chosen;    // QT_QPA_PLATFORM afterwards, or none
    } cases[] = {
        {"no display", "", "", "", "offscreen"},
        {"an X display of this machine", "", ":" + std::to_string(localNumber), "", nullptr},
        {"the same with its screen", "", "unix:" + std::to_string(localNumber) + ".0", "", nullptr},
        {"an X display over TCP", "", "127.0.0.1:" + std::to_string(tcpNumber), "", nullptr},
        {"an X display that nothing serves", "", ":" + gone, "", "offscreen"},
        {"an X display over TCP that nothing serves", "", "127.0.0.1:" + gone, "", "offscreen"},
        {"a Wayland display", "", "", waylandSocket, nullptr},
        {"a Wayland display beside an X display that nothing serves", "", ":" + gone, waylandSocket, nullptr},
        {"a Wayland display that nothing serves", "", "", waylandSocket + "-gone", "offscreen"},
        {"a platform chosen", "xcb", ":" + gone, "", "xcb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setOrRemove("QT_QPA_PLATFORM", c.platform);
        setOrRemove("DISPLAY", c.x);
        setOrRemove("WAYLAND_DISPLAY", c.wayland);
        chooseOffscreenWithoutDisplay();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM").toStdString(), c.chosen ? c.chosen : "");
    }
}

}  // namespace
}  // namespace platform::ui
