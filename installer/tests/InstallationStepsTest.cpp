// The whole program run in-process against a host double: the calls it makes,
// and what each failing step shows and leaves behind.

#include "installer/BrisanceSetup.h"
#include "installer/tests/HostDouble.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/TestResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace installer::testing {
namespace {

// The help path is quoted because it holds a space; the expected calls show it arriving whole as
// "/tmp/my help/help.html".
constexpr const char* kCommandLine = R"(brisance-setup /L /tmp/logo.png /H "/tmp/my help/help.html")";

// Each message box shown, as "[title] text" (all have just an OK button).
std::vector<std::string> shownBoxes(const platform::ui::TestResponder& responder)
{
    std::vector<std::string> boxes;
    // Every box is checked to be a message box with only an OK button, then reduced to its title
    // and text, e.g. "[Error] Unable to initialize COM.".
    for (const platform::ui::ShownDialog& shown : responder.shown()) {
        EXPECT_EQ(shown.kind, platform::ui::DialogKind::MessageBox);
        EXPECT_EQ(shown.style, platform::ui::MB_OK);
        boxes.push_back("[" + shown.title + "] " + shown.text);
    }
    return boxes;
}

// Checks the complete call order of a successful run, including that both data types are described
// before the replaceable module and that the category is set just before InstallModule.
TEST(InstallationStepsTest, InstallsConvertersThenDescribesAndInstallsTheModuleSilently)
{
    HostDouble host;
    platform::ui::TestResponder responder;

    // host.access() puts the double in place of the real component layer, so no host has to be
    // registered.
    EXPECT_EQ(runSetup(kCommandLine, host.access()), 0);

    // A successful run shows no box at all.
    EXPECT_TRUE(responder.shown().empty());
    const std::vector<std::string> expected = {
        "initialise",
        "create ActionConverterInstallationServer",
        "Converters.Initialize",
        "Converters.InstallConverter(1, 200, 100, 0, {CBB05A66-A657-11D3-B797-006097943A64})",
        "Converters.InstallConverter(1, 100, 200, 0, {CBB05A66-A657-11D3-B797-006097943A64})",
        "create ModuleInstallationServer",
        "Server.Initialize",
        "create DataType",
        "create DataTypeCollection",
        "create Module",
        "DataType.put_Code(1)",
        "DataType.put_Format(100)",
        "DataTypes.Add(DataType)",
        "create DataType",
        "DataType.put_Code(1)",
        "DataType.put_Format(200)",
        "DataTypes.Add(DataType)",
        "create ReplaceableModule",
        "ReplaceableModule.put_ModuleID(65637)",
        "Module.get_ReplaceableModules",
        "ReplaceableModules.Add(ReplaceableModule)",
        "Module.put_CanMake(DataTypes)",
        "Module.put_CanShow(DataTypes)",
        "Module.put_CLSID({95875CF3-8638-4654-9A00-158E803957F3})",
        "Module.put_PrintHandler({2BCA38E7-CD67-4D41-9BCD-249677DC3E70})",
        "Module.put_LocalID(1)",
        "Module.put_ManufacturerID(32)",
        "Module.put_Name(Pelm Corvane 1.1)",
        "Module.put_Show(1)",
        "Module.put_LogoPath(/tmp/logo.png)",
        "Module.put_HelpFilePath(/tmp/my help/help.html)",
        "Server.get_ModuleCategories",
        "Categories.Item(2)",
        "Module.put_Category(category 2)",
        "Server.InstallModule(Pelm, Module)",
    };
    // The list must match exactly: an extra, missing or reordered call fails the test.
    EXPECT_EQ(host.calls(), expected);
    // Every object the double made has been released, and the component layer was uninitialised
    // exactly once.
    EXPECT_EQ(host.liveObjects(), 0);
    EXPECT_EQ(host.uninitialisations(), 1);
}

TEST(InstallationStepsTest, UsageBoxesComeFirstAndTheRunGoesOnWithTheLogo)
{
    HostDouble host;
    platform::ui::TestResponder responder;

    // /? shows the usage box but does not end the run; the logo still arrives, the run reaches
    // InstallModule and exits with 0.
    EXPECT_EQ(runSetup("brisance-setup /? /L logo.png", host.access()), 0);

    EXPECT_EQ(shownBoxes(responder),
              std::vector<std::string>{"[Command line usage] Usage: /L Logo filename /H Help filename"});
    const auto& calls = host.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Module.put_LogoPath(logo.png)"), calls.end());
    // Without /H the help path setter is never called, not even with an empty text.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
                  return call.starts_with("Module.put_HelpFilePath");
              }),
              0);
    EXPECT_EQ(calls.back(), "Server.InstallModule(Pelm, Module)");
}

// The step number only labels the case in the trace; rows that share a number fail the same step
// through different calls or kinds of failure.
struct FailingStep {
    int step;
    FailAt failAt;
    const char* message;
};

TEST(InstallationStepsTest, AFailingStepShowsItsMessageOnceAndEndsTheRunWithEverythingReleased)
{
    // {"create DataType", 2} fails the second creation, after format 100 has been added, and
    // {"Converters.InstallConverter", 2, Failure::Fails} fails the 100->200 converter after
    // 200->100 went in.
    const FailingStep cases[] = {
        {1, {"initialise"}, "Unable to initialize COM."},
        {2, {"create ActionConverterInstallationServer"}, "Creating the Action Converter Installation Server object Failed"},
        {2, {"create ActionConverterInstallationServer", 1, Failure::NoObject},
         "Creating the Action Converter Installation Server object Failed"},
        {3, {"Converters.Initialize", 1, Failure::Fails}, "Initializing the Action Converter Installation Server object Failed"},
        {4, {"Converters.InstallConverter"}, "Failed to Install 200->100 Converter"},
        {5, {"Converters.InstallConverter", 2, Failure::Fails}, "Failed to Install 100->200 Converter"},
        {6, {"create ModuleInstallationServer"}, "Creating the Module Installation Server object Failed"},
        {7, {"Server.Initialize"}, "Initializing the Module Installation Server object Failed"},
        {8, {"create DataType"}, "Creating the DataType object Failed"},
        {9, {"create DataTypeCollection"}, "Creating the DataType Collection object Failed"},
        {10, {"create Module", 1, Failure::NoObject}, "Creating the Module object Failed"},
        {11, {"DataType.put_Format", 1, Failure::Fails}, "Failed to add data type 1, format 100."},
        {11, {"DataTypes.Add"}, "Failed to add data type 1, format 100."},
        {12, {"create DataType", 2}, "Creating the DataType object Failed"},
        {13, {"DataType.put_Code", 2}, "Failed to add data type 1, format 200."},
        {13, {"DataTypes.Add", 2, Failure::Fails}, "Failed to add data type 1, format 200."},
        {14, {"create ReplaceableModule"}, "Failed Installing module as a replacement for its TAVO 2 era equivalent."},
        {15, {"ReplaceableModule.put_ModuleID"}, "Unable to update the replaceable module id information."},
        {15, {"Module.get_ReplaceableModules", 1, Failure::NoObject},
         "Unable to update the replaceable module id information."},
        {15, {"ReplaceableModules.Add", 1, Failure::Fails}, "Unable to update the replaceable module id information."},
        {16, {"Module.put_CanMake"}, "CanMake property problem"},
        {17, {"Module.put_CanShow"}, "CanShow property problem"},
        {18, {"Module.put_CLSID", 1, Failure::Fails}, "CLSID property problem"},
        {19, {"Module.put_PrintHandler"}, "PrintHandler property problem"},
        {20, {"Module.put_LocalID"}, "LocalID property problem"},
        {21, {"Module.put_ManufacturerID"}, "ManufacturerID property problem"},
        {22, {"Module.put_Name"}, "Name property problem"},
        {23, {"Module.put_Show"}, "Show property problem"},
        {24, {"Module.put_LogoPath"}, "Failed to add the logo path of the module."},
        {25, {"Module.put_HelpFilePath", 1, Failure::Fails}, "Failed to add the help file path of the module."},
        {26, {"Server.get_ModuleCategories", 1, Failure::NoObject}, "ModuleCategories property problem"},
        {26, {"Server.get_ModuleCategories"}, "ModuleCategories property problem"},
        {27, {"Categories.Item", 1, Failure::Fails}, "Item property problem"},
        {28, {"Module.put_Category"}, "Category property failed"},
        {29, {"Server.InstallModule", 1, Failure::Fails}, "InstallModule failed"},
    };
    for (const FailingStep& each : cases) {
        // The trace names both the step and the failing call, since several rows share a step.
        SCOPED_TRACE("step " + std::to_string(each.step) + ", failing " + each.failAt.call);
        // A fresh double per row, so the occurrence count, the call list and the live-object count
        // start anew.
        HostDouble host(each.failAt);
        platform::ui::TestResponder responder;

        // Every failure ends the run with exit code 1.
        EXPECT_EQ(runSetup(kCommandLine, host.access()), 1);

        // A member of the double that fails raises an error that tells its
        // cause; the box shows it below the step's message.
        const bool raised = each.failAt.how == Failure::Fails && each.failAt.call.find('.') != std::string::npos;
        // For example, Converters.Initialize failing with Fails shows the initialising message, a
        // blank line and "Converters.Initialize refused"; a failed creation or initialise adds no
        // cause, because it returns a result code rather than raising.
        const std::string cause = raised ? "\n\n" + each.failAt.call + " refused" : "";
        EXPECT_EQ(shownBoxes(responder), std::vector<std::string>{std::string("[Error] ") + each.message + cause});
        ASSERT_FALSE(host.calls().empty());
        // The failing call must be the last one recorded, so no later step ran; releasing objects
        // and uninitialising add nothing to the list.
        EXPECT_TRUE(host.calls().back().starts_with(each.failAt.call)) << "the run went on after the failure";
        // Even on failure every object is released and the layer uninitialised once.
        EXPECT_EQ(host.liveObjects(), 0);
        EXPECT_EQ(host.uninitialisations(), 1);
    }
}

}  // namespace
}  // namespace installer::testing
