#pragma once
// Running where nobody can answer a window: without a display, with one that
// cannot be reached or refuses this client (an ssh session, a CI runner, a
// user without the display's cookie after sudo), or on Qt's offscreen
// platform (a server, a script). A message box shown there is not
// shown but takes its default answer, and its title and text go to a stream
// that someone reads (the error output), so that a program tells what it
// would have asked and goes on, rather than ending at the box.

#include "platform/ui/TestResponder.h"

#include <iosfwd>

namespace platform::ui {

// True when the application runs on Qt's offscreen platform.
bool offscreen();

// Chooses Qt's offscreen platform for the application that is still to be
// made, in place of any that QT_QPA_PLATFORM names, when the platform that
// Qt would take cannot open (see platformOpens in DisplayProbe.h): no display
// is named, the one named refuses this client, does not answer or lacks the
// screen named, or the platform named is not there. Qt would end the program
// at a platform that cannot open.
void chooseOffscreenWithoutDisplay();

// While the object lives, every message box takes its default answer
// instead of being shown; at its end each box is written to `told` as a line
// "title: text", in the order they came.
class UnattendedAnswers {
public:
    explicit UnattendedAnswers(std::ostream& told);
    ~UnattendedAnswers();
    UnattendedAnswers(const UnattendedAnswers&) = delete;
    UnattendedAnswers& operator=(const UnattendedAnswers&) = delete;

    // The message boxes answered so far.
    int messages() const;

private:
    std::ostream& m_told;
    TestResponder m_responder;
};

}  // namespace platform::ui
