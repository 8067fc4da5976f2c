#include "platform/ui/DisplayProbe.h"

#include "platform/machine/MachineRoot.h"
#include "platform/testing/StandInXServer.h"
#include "platform/ui/XAuthority.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

namespace platform::ui {
namespace {

using platform::testing::StandInXServer;

constexpr const char* kCookie = "0123456789abcdef";

std::string hostName()
{
    std::array<char, 256> name{};
    ::gethostname(name.data(), name.size() - 1);
    return name.data();
}

void appendCounted(std::string& bytes, const std::string& text)
{
    bytes += static_cast<char>(text.size() >> 8);
    bytes += static_cast<char>(text.size() & 0xff);
    bytes += text;
}

// An entry of an X authority file.
std::string entry(XAddressFamily family, const std::string& address, const std::string& number,
                  const std::string& cookie, const std::string& name = "MIT-MAGIC-COOKIE-1")
{
    const auto code = static_cast<std::uint16_t>(family);
    std::string bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
    for (const std::string& field : {address, number, name, cookie})
        appendCounted(bytes, field);
    return bytes;
}

void write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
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
    qunsetenv("WAYLAND_DISPLAY");

    for (const StandInXServer* server : {&local, &tcp}) {
        const std::string number = std::to_string(server->number());
        const std::string other = std::to_string(server->number() + 1);
        const std::string forThisDisplay = entry(XAddressFamily::Local, host, number, kCookie);
        const std::string amongOthers =
            entry(XAddressFamily::Local, "elsewhere", number, "not this one") +
            entry(XAddressFamily::Local, host, other, "nor this one") +
            entry(XAddressFamily::Internet, loopback, number, "nor this one") +
            entry(XAddressFamily::Local, host, number, "a key of another kind", "XDM-AUTHORIZATION-1") + forThisDisplay;
        write(home / ".Xauthority", forThisDisplay);
        const struct {
            const char* what;
            std::string authority;  // the file's bytes
            bool named;             // by XAUTHORITY, else ~/.Xauthority
            bool accepted;
        } cases[] = {
            {"the display's after others", amongOthers, true, true},
            {"the file in the home folder", forThisDisplay, false, true},
            {"one for every display", entry(XAddressFamily::Local, host, "", kCookie), true, true},
            {"one for every address", entry(XAddressFamily::Wild, "", number, kCookie), true, true},
            {"another display's only", entry(XAddressFamily::Local, host, other, kCookie), true, false},
            {"another machine's only", entry(XAddressFamily::Local, "elsewhere", number, kCookie), true, false},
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
            qputenv("DISPLAY", QByteArray::fromStdString(server->display()));
            EXPECT_EQ(displayReachable(), c.accepted);
        }
    }
}

// An X server that takes the connection and never answers (a hung server, a
// forwarding that waits for one) must not hold the program.
TEST(DisplayProbe, GivesUpOnAnXServerThatNeverAnswers)
{
    qunsetenv("WAYLAND_DISPLAY");
    std::future<bool> reachable;
    for (const auto where : {StandInXServer::Where::Local, StandInXServer::Where::Tcp}) {
        SCOPED_TRACE(where == StandInXServer::Where::Local ? "local" : "over TCP");
        {
            const StandInXServer silent(StandInXServer::Answer::Silence, where);
            qputenv("DISPLAY", QByteArray::fromStdString(silent.display()));
            reachable = std::async(std::launch::async, displayReachable);
            EXPECT_EQ(reachable.wait_for(std::chrono::seconds(30)), std::future_status::ready)
                << "still waiting for a display that never answers";
        }  // a server that goes resets the connection it never took
        EXPECT_FALSE(reachable.get());
    }
}

}  // namespace
}  // namespace platform::ui
