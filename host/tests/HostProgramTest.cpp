// brisance-host as a user starts it where no window can be shown.

#include "platform/testing/StandInXServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::testing::StandInXServer;

struct Ended {
    QProcess::ExitStatus status;
    int code;
    std::string told;  // the error output
};

// brisance-host run with the arguments where QT_QPA_PLATFORM names the
// platform (none where null), DISPLAY the display (none where empty) and no
// Wayland compositor is named or found.
Ended hostRun(const QStringList& arguments, const char* platform, const std::string& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(variable);
    if (platform) environment.insert("QT_QPA_PLATFORM", platform);
    if (!display.empty()) environment.insert("DISPLAY", QString::fromStdString(display));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(BRISANCE_HOST_PROGRAM, arguments);
    if (!host.waitForFinished(30000)) {
        ADD_FAILURE() << "brisance-host is still waiting for the display";
        host.kill();
        host.waitForFinished();
    }
    return {host.exitStatus(), host.exitCode(), host.readAllStandardError().toStdString()};
}

// Without a display, with one that does not accept the program (a user
// without the display's cookie after sudo, an ssh forwarding with no X server
// behind it, a server that never answers or answers in part or garbage) or
// lacks the screen named, or where the platform named cannot open or is not
// there, the window cannot open: the program says so and how to print without
// one, and ends with status 1 instead of aborting or hanging in Qt.
TEST(HostProgram, WhereNoDisplayCanBeOpenedSaysSoAndHowToPrintWithoutOne)
{
    using Answer = StandInXServer::Answer;
    const struct {
        const char* what;
        std::optional<Answer> server;    // at DISPLAY, or no DISPLAY
        const char* platform = nullptr;  // QT_QPA_PLATFORM, or none
        const char* screen = "";         // after the display's number
        const char* why = "nothing at DISPLAY=";
    } cases[] = {{"no display", std::nullopt, nullptr, "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                 {"an X server that refuses the program", Answer::Refuse},
                 {"a display that closes the connection at once", Answer::Close},
                 {"a display that never answers", Answer::Silence},
                 {"a display that answers the first byte of a success only", Answer::SuccessByteOnly},
                 {"a display whose success is garbage", Answer::SuccessGarbled},
                 {"a screen that the display lacks", Answer::Accept, nullptr, ".5"},
                 {"X's named, at an X server that refuses the program", Answer::Refuse, "xcb"},
                 {"X's named with an option, at a display that closes the connection", Answer::Close, "xcb:nograb"},
                 {"X's named, at a screen that the display lacks", Answer::Accept, "xcb", ".5"},
                 {"Wayland's named, where Qt has none or no compositor is found", Answer::Accept, "wayland", "", ""},
                 {"a platform that this Qt lacks", Answer::Accept, "nosuchplatform", "",
                  "this Qt has no platform that QT_QPA_PLATFORM=nosuchplatform names"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StandInXServer> server;
        if (c.server) server.emplace(*c.server);
        const Ended ended = hostRun({"--client", "1001"}, c.platform, server ? server->display() + c.screen : "");
        EXPECT_EQ(ended.status, QProcess::NormalExit) << "aborted: " << ended.told;
        EXPECT_EQ(ended.code, 1) << ended.told;
        EXPECT_THAT(ended.told, ::testing::HasSubstr(std::string("brisance-host: no display could be opened: ") + c.why));
        EXPECT_THAT(ended.told, ::testing::HasSubstr("--print-action <session>,<action> --pdf <file>"));
    }
}

// Printing needs no display: where the platform named cannot open, the print
// runs offscreen, as where none is named (here it finds no client to print).
TEST(HostProgram, PrintsOffscreenWhereThePlatformNamedCannotOpen)
{
    const StandInXServer refusing(StandInXServer::Answer::Refuse);
    for (const char* platform : {"xcb", "wayland"}) {
        SCOPED_TRACE(platform);
        const Ended ended =
            hostRun({"--client", "1001", "--print-action", "2,1", "--pdf", "report.pdf"}, platform, refusing.display());
        EXPECT_EQ(ended.status, QProcess::NormalExit) << "aborted: " << ended.told;
        EXPECT_EQ(ended.code, 1) << ended.told;
        EXPECT_THAT(ended.told, ::testing::HasSubstr("brisance-host: no client has the number 1001"));
    }
}

}  // namespace
