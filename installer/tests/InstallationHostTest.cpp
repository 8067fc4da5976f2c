// The installer against the host stand-in, in this test's machine root: in
// process through creation by class id, and as the built program.

#include "installer/BrisanceSetup.h"

#include "host/ModuleCatalog.h"
#include "host/testing/HostFixture.h"

#include "platform/machine/MachineRoot.h"
#include "platform/registry/Key.h"
#include "platform/sqlite/Connection.h"
#include "platform/testing/ReadOnlyFolder.h"
#include "platform/testing/StandInXServer.h"
#include "platform/testing/TemporaryFolder.h"
#include "platform/ui/TestResponder.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace installer {
namespace {

using host::ConverterRecord;
using host::DataTypeRecord;

constexpr const char* kConverter = "{CBB05A66-A657-11D3-B797-006097943A64}";
constexpr std::int32_t kModuleIdentity = 0x200001;

std::vector<std::string> shownTexts(const platform::ui::TestResponder& responder)
{
    std::vector<std::string> texts;
    for (const auto& shown : responder.shown())
        texts.push_back(shown.text);
    return texts;
}

TEST(InstallationHostTest, RegistersTheModuleAndBothConvertersOnceHoweverOftenItRuns)
{
    host::testing::HostFixture host;
    platform::ui::TestResponder responder;

    EXPECT_EQ(runSetup(R"(brisance-setup /L /tmp/logo.png /H "/tmp/my help/help.html")"), 0);
    EXPECT_EQ(runSetup(R"(brisance-setup /L /tmp/logo.png /H "/tmp/my help/help.html")"), 0);

    EXPECT_TRUE(responder.shown().empty());
    host::ModuleCatalog catalog(host.database());
    ASSERT_EQ(catalog.modules().size(), 1u);
    const auto module = catalog.module(kModuleIdentity);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->maker, "Pelm");
    EXPECT_EQ(module->name, "Pelm Corvane 1.1");
    EXPECT_EQ(module->clsid, "{95875CF3-8638-4654-9A00-158E803957F3}");
    EXPECT_EQ(module->printHandler, "{2BCA38E7-CD67-4D41-9BCD-249677DC3E70}");
    EXPECT_EQ(module->show, 1);
    const std::vector<DataTypeRecord> audiogramFormats = {{1, 100}, {1, 200}};
    EXPECT_EQ(module->canMake, audiogramFormats);
    EXPECT_EQ(module->canShow, audiogramFormats);
    EXPECT_EQ(module->replaces, std::vector<std::int32_t>{65637});
    EXPECT_EQ(module->category, 2);
    EXPECT_EQ(module->logoPath, "/tmp/logo.png");
    EXPECT_EQ(module->helpFilePath, "/tmp/my help/help.html");
    const std::vector<ConverterRecord> converters = {{1, 200, 100, 0, kConverter}, {1, 100, 200, 0, kConverter}};
    EXPECT_THAT(catalog.converters(), ::testing::UnorderedElementsAreArray(converters));
}

TEST(InstallationHostTest, AnUnregisteredInstallationServerFailsItsCreation)
{
    host::testing::HostFixture host;
    ASSERT_EQ(platform::registry::deleteKey(platform::registry::Root::ClassesRoot,
                                            "CLSID\\{DB58AAF5-5511-11D1-A4BD-00C04FC2A4C0}"),
              platform::registry::Result::Success);
    platform::ui::TestResponder responder;

    EXPECT_EQ(runSetup("brisance-setup"), 1);

    EXPECT_EQ(shownTexts(responder), std::vector<std::string>{"Creating the Module Installation Server object Failed"});
    EXPECT_TRUE(host::ModuleCatalog(host.database()).modules().empty());
}

TEST(InstallationHostTest, ADamagedRegistryFailsTheStartOfTheComponentLayer)
{
    std::ofstream(platform::machine::root() / "registry.db") << "this is not a registry";
    platform::ui::TestResponder responder;

    EXPECT_EQ(runSetup("brisance-setup"), 1);

    const std::string registry = (platform::machine::root() / "registry.db").string();
    EXPECT_THAT(shownTexts(responder),
                ::testing::ElementsAre(::testing::AllOf(::testing::StartsWith("Unable to initialize COM.\n\n"),
                                                        ::testing::HasSubstr("\"" + registry + "\": cannot be"))));
}

// Without a display (a server, a script), with one that cannot be reached
// (an ssh session, a CI runner) or does not accept the program (a user
// without the display's cookie after sudo, an ssh forwarding with no X server
// behind it, a server that never answers or answers in part or garbage, a
// DISPLAY that names none or a screen that the server lacks), where the
// platform named cannot open or is not there, or on Qt's offscreen platform,
// nobody can answer a box: each goes to the error output and takes its OK,
// and the run ends as it does after a box that was answered.
TEST(InstallationHostTest, RunWithoutADisplayTheProgramWritesItsBoxesToTheErrorOutput)
{
    using platform::testing::StandInXServer;
    std::ofstream(platform::machine::root() / "registry.db") << "this is not a registry";
    const StandInXServer refusing(StandInXServer::Answer::Refuse);
    const StandInXServer closing(StandInXServer::Answer::Close);
    const StandInXServer silent(StandInXServer::Answer::Silence);
    const StandInXServer byteOnly(StandInXServer::Answer::SuccessByteOnly);
    const StandInXServer garbled(StandInXServer::Answer::SuccessGarbled);
    const StandInXServer accepting(StandInXServer::Answer::Accept);
    const struct {
        const char* what;
        const char* platform;  // QT_QPA_PLATFORM, or none
        std::string display;   // DISPLAY, or none
    } cases[] = {{"no display", nullptr, ""},
                 // A display number that no X server of a test machine takes.
                 {"a display that cannot be reached", nullptr, ":7391"},
                 {"an X server that refuses the program", nullptr, refusing.display()},
                 {"a display that closes the connection at once", nullptr, closing.display()},
                 {"a display that never answers", nullptr, silent.display()},
                 {"a display that answers the first byte of a success only", nullptr, byteOnly.display()},
                 {"a display whose success is garbage", nullptr, garbled.display()},
                 {"a DISPLAY that names no display", nullptr, ":abc"},
                 {"a screen that the display lacks", nullptr, accepting.display() + ".5"},
                 {"X's named, at an X server that refuses the program", "xcb", refusing.display()},
                 {"X's named with an option, at a display that closes the connection", "xcb:nograb",
                  closing.display()},
                 {"X's named, at a screen that the display lacks", "xcb", accepting.display() + ".5"},
                 {"Wayland's named, where Qt has none or no compositor is found", "wayland", ""},
                 {"the offscreen platform", "offscreen", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            environment.remove(variable);
        if (c.platform)
            environment.insert("QT_QPA_PLATFORM", c.platform);
        if (!c.display.empty())
            environment.insert("DISPLAY", QString::fromStdString(c.display));
        QProcess setup;
        setup.setProcessEnvironment(environment);
        setup.start(BRISANCE_SETUP_PROGRAM, {"/?"});
        ASSERT_TRUE(setup.waitForFinished(60000)) << "brisance-setup did not end";
        const std::string told = setup.readAllStandardError().toStdString();
        EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit) << "ended at its first box: " << told;
        EXPECT_EQ(setup.exitCode(), 1);
        EXPECT_THAT(told, ::testing::HasSubstr("Command line usage: Usage: /L Logo filename /H Help filename\n"
                                               "Error: Unable to initialize COM.\n"));
    }
}

// A machine root that the installer may only read (a share mounted
// read-only, say): the run fails, and its message names the file that could
// not be written or made and why, as the host's does.
TEST(InstallationHostTest, OnAReadOnlyRootTheProgramsFailureNamesTheFileAndTheCause)
{
    {
        host::testing::HostFixture host;  // the host's classes registered, its database made
    }
    const auto throwFailure = [](const platform::sqlite::Failure& f) { throw std::runtime_error(f.message); };
    for (const char* database : {"registry.db", "Host.sqlite"})
        platform::sqlite::Connection(platform::machine::root() / database, throwFailure)
            .execute("PRAGMA wal_checkpoint(TRUNCATE)");
    // The system's word for a folder that may not be written: a read-only
    // share would say "Read-only file system".
    const struct {
        const char* what;
        bool setUp;
        const char* named;  // the file or folder named
        const char* cause;
    } cases[] = {{"as the host leaves it", true, "Host.sqlite", "the file or its folder is read-only"},
                 {"never set up", false, "Common Files", "cannot be made: Permission denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::testing::TemporaryFolder root;
        if (c.setUp) {
            std::filesystem::copy(platform::machine::root(), root.path(), std::filesystem::copy_options::recursive);
            for (const auto& entry : std::filesystem::directory_iterator(root.path()))
                if (entry.path().string().ends_with("-shm") || entry.path().string().ends_with("-wal"))
                    std::filesystem::remove(entry.path());
        }
        const platform::testing::ReadOnlyFolder readOnly(root.path());

        QProcess setup;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(platform::machine::kRootVariable, QString::fromStdString(root.path().string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        setup.setProcessEnvironment(environment);
        setup.setChildProcessModifier(platform::testing::dropWriteOverrideForPrograms);
        setup.start(BRISANCE_SETUP_PROGRAM, {});
        ASSERT_TRUE(setup.waitForFinished(60000)) << "brisance-setup did not end";
        const std::string told = setup.readAllStandardError().toStdString();
        EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit) << told;
        EXPECT_EQ(setup.exitCode(), 1) << told;
        EXPECT_THAT(told, ::testing::HasSubstr((root.path() / c.named).string()));
        EXPECT_THAT(told, ::testing::HasSubstr(c.cause));
    }
}

TEST(InstallationHostTest, OneRunOfTheProgramLeavesTheModuleRegistered)
{
    host::testing::HostFixture host;
    QProcess setup;
    setup.start(BRISANCE_SETUP_PROGRAM, {"/L", "/tmp/Pelm logos/logo.png"});
    ASSERT_TRUE(setup.waitForFinished(60000)) << "brisance-setup did not end";
    EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();

    const auto module = host::ModuleCatalog(host.database()).module(kModuleIdentity);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->logoPath, "/tmp/Pelm logos/logo.png");
    EXPECT_EQ(module->helpFilePath, "");
}

}  // namespace
}  // namespace installer
