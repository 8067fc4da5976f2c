/*
 * Picks the offscreen platform before the application is made when no display opens.
 * UnattendedAnswers writes each recorded message box's title and text to its stream when it ends.
 */
#include "platform/ui/Unattended.h"

#include "platform/ui/DisplayProbe.h"

#include <QGuiApplication>

#include <algorithm>
#include <ostream>

namespace platform::ui {

bool offscreen()
{
    return qGuiApp && QGuiApplication::platformName() == QLatin1String("offscreen");
}

void chooseOffscreenWithoutDisplay()
{
    // Qt reads QT_QPA_PLATFORM only when the application is created, so this must run before that.
    if (!platformOpens())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

UnattendedAnswers::UnattendedAnswers(std::ostream& told) : m_told(told) {}

UnattendedAnswers::~UnattendedAnswers()
{
    for (const ShownDialog& shown : m_responder.shown())
        if (shown.kind == DialogKind::MessageBox) m_told << shown.title << ": " << shown.text << '\n';
}

int UnattendedAnswers::messages() const
{
    return static_cast<int>(std::ranges::count(m_responder.shown(), DialogKind::MessageBox, &ShownDialog::kind));
}

}  // namespace platform::ui
