#include "platform/ui/DisplayProbe.h"

#include "platform/machine/MachineRoot.h"
#include "platform/testing/StandInXServer.h"
#include "platform/testing/XAuthorityEntry.h"
#include "platform/ui/XAuthority.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::ui {
namespace {

using platform::testing::StandInXServer;
using platform::testing::xAuthorityEntry;

constexpr const char* kCookie = "0123456789abcdef";

std::string hostName()
{
    std::array<char, 256> name{};
    ::gethostname(name.data(), name.size() - 1);
    return name.data();
}

void write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Qt left to choose its platform with no Wayland compositor named: X's,
// where DISPLAY names the display.
void onlyX(const std::string& display)
{
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        qunsetenv(variable);
    qputenv("DISPLAY", QByteArray::fromStdString(display));
}

// Whether the platform opens, asked on a thread of its own: false, with
// a failure, where the answer does not come within 30 seconds.
bool opensInTime()
{
    std::future<bool> opens = std::async(std::launch::async, platformOpens);
    if (opens.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return opens.get();
    ADD_FAILURE() << "still waiting for the display";
    return false;
}

// An X server that checks cookies accepts the program that shows the one the
// user's authority file holds for the display: for this machine by its name,
// also over TCP to the loopback address, or for any address.
TEST(DisplayProbe, AnXServerThatChecksCookiesAcceptsTheOneForItsDisplayFromTheAuthorityFile)
{
    const StandInXServer local(StandInXServer::Answer::Accept, StandInXServer::Where::Local, kCookie);
    const StandInXServer tcp(StandInXServer::Answer::Accept, StandInXServer::Where::Tcp, kCookie);
    const std::string host = hostName();
    const std::string loopback = {'\x7f', '\0', '\0', '\1'};
    const std::filesystem::path file = platform::machine::root() / "authority";
    const std::filesystem::path home = platform::machine::root() / "home";
    std::filesystem::create_directory(home);

    for (const StandInXServer* server : {&local, &tcp}) {
        const std::string number = std::to_string(server->number());
        const std::string other = std::to_string(server->number() + 1);
        const std::string forThisDisplay = xAuthorityEntry(XAddressFamily::Local, host, number, kCookie);
        const std::string amongOthers =
            xAuthorityEntry(XAddressFamily::Local, "elsewhere", number, "not this one") +
            xAuthorityEntry(XAddressFamily::Local, host, other, "nor this one") +
            xAuthorityEntry(XAddressFamily::Internet, loopback, number, "nor this one") +
            xAuthorityEntry(XAddressFamily::Local, host, number, "a key of another kind", "XDM-AUTHORIZATION-1") +
            forThisDisplay;
        write(home / ".Xauthority", forThisDisplay);
        const struct {
            const char* what;
            std::string authority;  // the file's bytes
            bool named;             // by XAUTHORITY, else ~/.Xauthority
            bool accepted;
        } cases[] = {
            {"the display's after others", amongOthers, true, true},
            {"the file in the home folder", forThisDisplay, false, true},
            {"one for every display", xAuthorityEntry(XAddressFamily::Local, host, "", kCookie), true, true},
            {"one for every address", xAuthorityEntry(XAddressFamily::Wild, "", number, kCookie), true, true},
            {"another display's only", xAuthorityEntry(XAddressFamily::Local, host, other, kCookie), true, false},
            {"another machine's only", xAuthorityEntry(XAddressFamily::Local, "elsewhere", number, kCookie), true,
             false},
            {"none", "", true, false},
            {"the display's, cut short", forThisDisplay.substr(0, forThisDisplay.size() - 1), true, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + server->display());
            write(file, c.authority);
            if (c.named) {
                qputenv("XAUTHORITY", QByteArray::fromStdString(file.string()));
            } else {
                qunsetenv("XAUTHORITY");
                qputenv("HOME", QByteArray::fromStdString(home.string()));
            }
            onlyX(server->display());
            EXPECT_EQ(platformOpens(), c.accepted);
        }
    }
}

// The authority file is read only where it is a regular file: a device that
// never ends or a FIFO that nobody writes holds no cookie and keeps no one.
TEST(DisplayProbe, AnAuthorityFileThatIsNotARegularFileHoldsNoCookie)
{
    const StandInXServer server(StandInXServer::Answer::Accept, StandInXServer::Where::Local, kCookie);
    const std::filesystem::path fifo = platform::machine::root() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& file : {std::filesystem::path("/dev/zero"), fifo}) {
        SCOPED_TRACE(file.string());
        qputenv("XAUTHORITY", QByteArray::fromStdString(file.string()));
        onlyX(server.display());
        EXPECT_FALSE(opensInTime());
    }
}

// Qt ends a program at a DISPLAY that X clients cannot take as a display's
// name; such a name is no display at all.
TEST(DisplayProbe, ADisplayNameThatNamesNoDisplayIsNone)
{
    for (const char* display : {":abc", "localhost", ":", ":99999999999", ":2147483647", ":0.abc", ":0.",
                                "/tmp/.X11-unix/X0"}) {
        SCOPED_TRACE(display);
        onlyX(display);
        EXPECT_FALSE(opensInTime());
    }
}

// Only a whole success, one that holds together, is taken: an X server that
// never answers, or starts a success and stops (or keeps the connection and
// says no more), or sends garbage after its first byte, counts as none, and
// does not hold the program.
TEST(DisplayProbe, AnXServerCountsOnlyForAWholeSuccess)
{
    using Answer = StandInXServer::Answer;
    using Where = StandInXServer::Where;
    const struct {
        const char* what;
        Answer answer;
        Where where;
    } cases[] = {
        {"silence", Answer::Silence, Where::Local},
        {"silence over TCP", Answer::Silence, Where::Tcp},
        {"the first byte of a success", Answer::SuccessByteOnly, Where::Local},
        {"the first byte of a success over TCP", Answer::SuccessByteOnly, Where::Tcp},
        {"a success without its last byte", Answer::SuccessCutShort, Where::Local},
        {"a success whose description is garbage", Answer::SuccessGarbled, Where::Local},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StandInXServer server(c.answer, c.where);
        onlyX(server.display());
        EXPECT_FALSE(opensInTime());
    }
    // A whole success, its description in a piece of its own, is taken.
    const StandInXServer server(Answer::Accept);
    onlyX(server.display());
    EXPECT_TRUE(opensInTime());
}

// The server's answer lists its screens: a DISPLAY that names one that is not
// listed (":n.5" where there are two) opens none, as Qt cannot open it.
TEST(DisplayProbe, AnXDisplayOpensOnlyAtAScreenThatItsServerLists)
{
    const StandInXServer local(StandInXServer::Answer::Accept);
    const StandInXServer tcp(StandInXServer::Answer::Accept, StandInXServer::Where::Tcp);
    const struct {
        const StandInXServer& server;
        const char* screen;  // after the display's number
        bool opens;
    } cases[] = {
        {local, "", true},     {local, ".0", true},  {local, ".1", true}, {local, ".2", false},
        {local, ".99", false}, {tcp, ".1", true},    {tcp, ".2", false},
    };
    for (const auto& c : cases) {
        const std::string display = c.server.display() + c.screen;
        SCOPED_TRACE(display);
        onlyX(display);
        EXPECT_EQ(opensInTime(), c.opens);
    }
}

// QT_QPA_PLATFORM names the platforms that Qt tries, each with its options
// after a colon, the first that opens taken: X's is asked as where Qt chooses
// it, Qt's platforms that draw without a display server open as they are,
// and one that this Qt does not have opens none.
TEST(DisplayProbe, APlatformNamedOpensAsQtWouldOpenIt)
{
    const StandInXServer accepting(StandInXServer::Answer::Accept);
    const StandInXServer refusing(StandInXServer::Answer::Refuse);
    // No Wayland compositor answers, whether or not this Qt has its platform.
    const std::string noCompositor = (platform::machine::root() / "wayland-gone").string();
    const struct {
        const char* what;
        const char* platform;  // QT_QPA_PLATFORM
        std::string display;   // DISPLAY
        bool opens;
    } cases[] = {
        {"X's", "xcb", accepting.display(), true},
        {"X's with an option, in capitals", "XCB:nograb", accepting.display(), true},
        {"X's at a server that refuses the program", "xcb", refusing.display(), false},
        {"the same with an option", "xcb:nograb", refusing.display(), false},
        {"X's at a screen that the server lacks", "xcb", accepting.display() + ".5", false},
        {"offscreen after X's that cannot open", "xcb;offscreen", refusing.display(), true},
        {"offscreen", "offscreen", "", true},
        {"minimal", "minimal", "", true},
        {"Wayland's without a compositor", "wayland", accepting.display(), false},
        {"one that no Qt has", "nosuchplatform", accepting.display(), false},
        {"X's after one that no Qt has", "nosuchplatform;xcb", accepting.display(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        onlyX(c.display);
        qputenv("QT_QPA_PLATFORM", c.platform);
        qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(noCompositor));
        EXPECT_EQ(opensInTime(), c.opens);
    }
}

}  // namespace
}  // namespace platform::ui
