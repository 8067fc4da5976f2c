/*
 * Shows each box only after making sure a Qt application exists: one is made on first need,
 * offscreen when there is no display, and the unattended answers then take the box's OK.
 */
#include "installer/SetupMessages.h"

#include "platform/ui/MessageBox.h"

#include <iostream>

namespace installer {

namespace {

constexpr const char* kUsage = "Usage: /L Logo filename /H Help filename";
constexpr const char* kUsageCaption = "Command line usage";
// What the platform shows on a box given no caption.
constexpr const char* kDefaultCaption = "Error";

}  // namespace

void SetupMessages::ensureApplication()
{
    if (QApplication::instance())
        return;
    // The platform has to be chosen before the application is constructed, because Qt settles on
    // it then.
    platform::ui::chooseOffscreenWithoutDisplay();
    m_application.emplace(m_argc, m_argv);
    if (platform::ui::offscreen())
        m_unattended.emplace(std::cerr);
}

void SetupMessages::showUsage()
{
    ensureApplication();
    platform::ui::messageBox(nullptr, kUsage, kUsageCaption, platform::ui::MB_OK);
}

void SetupMessages::showFailure(const std::string& message)
{
    ensureApplication();
    platform::ui::messageBox(QApplication::activeWindow(), message, kDefaultCaption, platform::ui::MB_OK);
}

}  // namespace installer
