/*
 * Tests htmlHelp against a help folder written under the machine root, holding a default page and
 * a page for context 124. The first test records every call through a TestResponder and checks
 * each command's result; the second opens a real viewer and finds it among the top-level widgets.
 */
#include "platform/ui/Help.h"
#include "platform/ui/TestResponder.h"

#include "platform/machine/MachineRoot.h"

#include <QApplication>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <fstream>

namespace platform::ui {
namespace {

namespace fs = std::filesystem;

class HelpTest : public ::testing::Test {
protected:
    // Each test gets both pages written afresh before it runs.
    void SetUp() override
    {
        fs::create_directories(folder);
        // The page that HH_DISPLAY_TOPIC opens.
        std::ofstream(folder / "index.html") << "<html><title>Brisance Help</title><body>Contents</body></html>";
        std::ofstream(folder / "124.html") << "<html><body>Read-only mode</body></html>";
    }
    const fs::path folder = machine::root() / "Help" / "Brisance";
};

TEST_F(HelpTest, OpensTheDefaultTopicOrAContextPage)
{
    TestResponder responder;
    EXPECT_TRUE(htmlHelp(nullptr, folder.string(), HH_DISPLAY_TOPIC));
    EXPECT_TRUE(htmlHelp(nullptr, folder.string(), HH_HELP_CONTEXT, 124));
    // A Brisance.chm path next to the folder is accepted for context 124 as well.
    EXPECT_TRUE(htmlHelp(nullptr, (folder.parent_path() / "Brisance.chm").string(), HH_HELP_CONTEXT, 124));
    // There is no 999.html, so this fails, yet it is still recorded, with an empty title.
    EXPECT_FALSE(htmlHelp(nullptr, folder.string(), HH_HELP_CONTEXT, 999));
    // Command 7 is none that htmlHelp takes.
    EXPECT_FALSE(htmlHelp(nullptr, folder.string(), 7, 124));
    EXPECT_FALSE(htmlHelp(nullptr, (machine::root() / "Nowhere").string(), HH_DISPLAY_TOPIC));
    // All six calls are recorded, the failing ones included.
    ASSERT_EQ(responder.shown().size(), 6u);
    EXPECT_EQ(responder.shown()[1].kind, DialogKind::Help);
    EXPECT_EQ(responder.shown()[1].style, 124u);
    EXPECT_EQ(responder.shown()[0].title, "index.html");
    EXPECT_EQ(responder.shown()[1].title, "124.html");
    EXPECT_EQ(responder.shown()[3].title, "") << "no page for context 999";
}

TEST_F(HelpTest, ViewerShowsThePageWithoutBlocking)
{
    ASSERT_TRUE(htmlHelp(nullptr, folder.string(), HH_HELP_CONTEXT, 124));
    QTextBrowser* viewer = nullptr;
    // The viewer stays up after htmlHelp returns, so it is looked for among the visible top-level
    // browsers.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible())
            viewer = browser;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().contains("Read-only mode"));
    // Deleted so that the viewer does not stay around for later tests.
    delete viewer;
}

}  // namespace
}  // namespace platform::ui
