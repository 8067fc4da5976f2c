// brisance-host as a user starts it where no window can be shown.

#include "platform/testing/StandInXServer.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::testing::StandInXServer;

// Without a display, or with one that does not accept the program (a user
// without the display's cookie after sudo, an ssh forwarding with no X server
// behind it, a server that never answers or answers in part or garbage), the
// window cannot open: the program says so and how to print without one, and
// ends with status 1 instead of aborting or hanging in Qt.
TEST(HostProgram, WhereNoDisplayCanBeOpenedSaysSoAndHowToPrintWithoutOne)
{
    const struct {
        const char* what;
        std::optional<StandInXServer::Answer> server;  // at DISPLAY, or no DISPLAY
    } cases[] = {{"no display", std::nullopt},
                 {"an X server that refuses the program", StandInXServer::Answer::Refuse},
                 {"a display that closes the connection at once", StandInXServer::Answer::Close},
                 {"a display that never answers", StandInXServer::Answer::Silence},
                 {"a display that answers the first byte of a success only", StandInXServer::Answer::SuccessByteOnly},
                 {"a display whose success is garbage", StandInXServer::Answer::SuccessGarbled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StandInXServer> server;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(variable);
        if (c.server) {
            server.emplace(*c.server);
            environment.insert("DISPLAY", QString::fromStdString(server->display()));
        }
        QProcess host;
        host.setProcessEnvironment(environment);
        host.start(BRISANCE_HOST_PROGRAM, {"--client", "1001"});
        ASSERT_TRUE(host.waitForFinished(30000)) << "brisance-host is still waiting for the display";
        const std::string told = host.readAllStandardError().toStdString();
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << "aborted: " << told;
        EXPECT_EQ(host.exitCode(), 1) << told;
        EXPECT_THAT(told, ::testing::HasSubstr("brisance-host: no display could be opened"));
        EXPECT_THAT(told, ::testing::HasSubstr("--print-action <session>,<action> --pdf <file>"));
    }
}

}  // namespace
