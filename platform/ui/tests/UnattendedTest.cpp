#include "platform/ui/Unattended.h"

#include "platform/machine/MachineRoot.h"
#include "platform/testing/StandInXServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>

#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ui {
namespace {

// A socket that takes connections while it lives, as a Wayland compositor's
// does. It accepts none: each stays in its queue, which has room for every
// connection of a test.
class Listener {
public:
    explicit Listener(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, SOMAXCONN) == 0;
    }
    ~Listener() { ::close(m_fd); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool listening() const { return m_listening; }

private:
    int m_fd;
    bool m_listening = false;
};

void setOrRemove(const char* variable, const std::string& value)
{
    if (value.empty())
        qunsetenv(variable);
    else
        qputenv(variable, QByteArray::fromStdString(value));
}

// Whether Qt's own plugins include a Wayland platform.
bool qtHasItsOwnWaylandPlatform()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*wayland*")}, QDir::Files).isEmpty();
}

// Qt ends a program whose display cannot be opened; where none accepts this
// client, or Qt has no platform for the one that does, the program runs
// offscreen, as where none is named. So it does in place of a platform named
// that cannot open; one that opens, or needs no display, stays.
TEST(Unattended, ChoosesOffscreenUnlessADisplayAcceptsTheProgram)
{
    using platform::testing::StandInXServer;
    const StandInXServer localX(StandInXServer::Answer::Accept);
    const StandInXServer tcpX(StandInXServer::Answer::Accept, StandInXServer::Where::Tcp);
    const StandInXServer refusing(StandInXServer::Answer::Refuse);
    const StandInXServer closing(StandInXServer::Answer::Close);
    const StandInXServer closingOverTcp(StandInXServer::Answer::Close, StandInXServer::Where::Tcp);
    const std::string waylandSocket = (platform::machine::root() / "wayland-0").string();
    const Listener wayland(waylandSocket);
    ASSERT_TRUE(wayland.listening());
    const std::string gone = std::to_string(platform::testing::unservedDisplayNumber());

    const struct {
        const char* what;
        std::string platform;  // QT_QPA_PLATFORM, or none
        std::string x;         // DISPLAY, or none
        std::string wayland;   // WAYLAND_DISPLAY, or none
        const char* chosen;    // QT_QPA_PLATFORM afterwards, or none
        bool waylandPlatform = true;  // Qt has a Wayland platform (a stand-in's), else only its own plugins
    } cases[] = {
        {"no display", "", "", "", "offscreen"},
        {"an X display of this machine", "", localX.display(), "", nullptr},
        {"the same with its screen", "", "unix" + localX.display() + ".0", "", nullptr},
        {"an X display over TCP", "", tcpX.display(), "", nullptr},
        {"an X display that nothing serves", "", ":" + gone, "", "offscreen"},
        {"an X display over TCP that nothing serves", "", "127.0.0.1:" + gone, "", "offscreen"},
        {"an X server that refuses the program", "", refusing.display(), "", "offscreen"},
        {"an X display that closes the connection at once", "", closing.display(), "", "offscreen"},
        {"the same over TCP", "", closingOverTcp.display(), "", "offscreen"},
        {"a Wayland display", "", "", waylandSocket, nullptr},
        {"a Wayland display beside an X server that refuses the program", "", refusing.display(), waylandSocket,
         nullptr},
        {"a Wayland display that nothing serves", "", "", waylandSocket + "-gone", "offscreen"},
        {"a Wayland display where Qt has no Wayland platform", "", "", waylandSocket, "offscreen", false},
        {"the same beside an X display", "", localX.display(), waylandSocket, nullptr, false},
        {"an X display at a screen that its server lacks", "", localX.display() + ".2", "", "offscreen"},
        {"X's named, at a display that accepts the program", "xcb:nograb", localX.display(), "", "xcb:nograb"},
        {"X's named, where nothing serves its display", "xcb", ":" + gone, "", "offscreen"},
        {"X's named, at a screen that its server lacks", "xcb", localX.display() + ".5", "", "offscreen"},
        {"Wayland's named, at a Wayland display", "wayland", "", waylandSocket, "wayland"},
        {"Wayland's named, where Qt has none", "wayland", localX.display(), waylandSocket, "offscreen", false},
        {"offscreen named", "offscreen", localX.display(), "", "offscreen"},
        {"minimal named", "minimal", "", "", "minimal"},
    };
    qunsetenv("XDG_SESSION_TYPE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Where Qt has a Wayland platform of its own, no row goes without one.
        if (!c.waylandPlatform && qtHasItsOwnWaylandPlatform()) continue;
        setOrRemove("QT_QPA_PLATFORM_PLUGIN_PATH", c.waylandPlatform ? BRISANCE_STAND_IN_PLATFORMS : "");
        setOrRemove("QT_QPA_PLATFORM", c.platform);
        setOrRemove("DISPLAY", c.x);
        setOrRemove("WAYLAND_DISPLAY", c.wayland);
        chooseOffscreenWithoutDisplay();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM").toStdString(), c.chosen ? c.chosen : "");
    }
    EXPECT_EQ(localX.accepted(), qtHasItsOwnWaylandPlatform() ? 5 : 6);
    EXPECT_EQ(tcpX.accepted(), 1);
}

}  // namespace
}  // namespace platform::ui
