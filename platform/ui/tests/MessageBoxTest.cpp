/*
 * Tests messageBox through TestResponder. One group covers how the style bits pick the buttons and
 * the default answer, the default title, nested responders and the order of queued replies.
 * Another shows real boxes and checks how Escape and the window's close answer them. The last
 * covers the deaths at a reply that fits no button and at an offscreen box with no responder.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestResponder.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace platform::ui {
namespace {

// One box: its style, the button pressed if any, and the answer messageBox must return.
struct BoxCase {
    std::uint32_t style;
    std::optional<int> pressed;  // nothing: the box is closed with its default
    int answer;
};

TEST(MessageBox, StyleGivesTheButtonsAndTheirAnswers)
{
    // Styles given as plain numbers carry the meaning written beside them; the answer without a
    // press is the box's default button.
    const BoxCase cases[] = {
        {MB_OK, std::nullopt, IDOK},
        {65552, std::nullopt, IDOK},  // stop icon, set foreground
        {65572, IDYES, IDYES},        // Yes/No question, set foreground
        {65572, IDNO, IDNO},
        {65572, std::nullopt, IDYES},
        {MB_OKCANCEL, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, std::nullopt, IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_HELP | MB_ICONQUESTION, std::nullopt, IDNO},
        {MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY, IDRETRY},
        {MB_OK | MB_DEFBUTTON4, std::nullopt, IDOK},  // a default beyond the buttons falls to the first
    };
    for (const BoxCase& c : cases) {
        TestResponder responder;
        // A box with no queued reply takes its default.
        if (c.pressed)
            responder.queue(reply::Button{*c.pressed});
        EXPECT_EQ(messageBox(nullptr, "Save the audiogram?", "Tessmark", c.style), c.answer) << "style " << c.style;
        // Each case has a responder of its own, so exactly one box is recorded with the text,
        // title and style as passed.
        ASSERT_EQ(responder.shown().size(), 1u);
        EXPECT_EQ(responder.shown()[0].kind, DialogKind::MessageBox);
        EXPECT_EQ(responder.shown()[0].text, "Save the audiogram?");
        EXPECT_EQ(responder.shown()[0].title, "Tessmark");
        EXPECT_EQ(responder.shown()[0].style, c.style);
    }
}

TEST(MessageBox, EmptyTitleShowsTheDefaultTitle)
{
    TestResponder responder;
    // Before setDefaultTitle is called here, an empty title shows "Brisance", as shown[0] checks.
    messageBox(nullptr, "Failed", "", MB_OK);
    setDefaultTitle("Audiogram");
    messageBox(nullptr, "Failed", "", MB_OK);
    // Puts the earlier default back so that later tests see "Brisance" again.
    setDefaultTitle("Brisance");
    EXPECT_EQ(responder.shown()[0].title, "Brisance");
    EXPECT_EQ(responder.shown()[1].title, "Audiogram");
}

TEST(MessageBox, RespondersNestAndRepliesAreTakenInOrder)
{
    TestResponder outer;
    outer.queue(reply::Button{IDNO});
    {
        TestResponder inner;
        inner.queue(reply::Button{IDCANCEL});
        inner.queue(reply::Button{IDOK});
        // While the inner responder lives, it takes the boxes and its replies in the order they
        // were queued.
        EXPECT_EQ(messageBox(nullptr, "a", "t", MB_OKCANCEL), IDCANCEL);
        EXPECT_EQ(messageBox(nullptr, "b", "t", MB_OKCANCEL), IDOK);
        EXPECT_EQ(TestResponder::current(), &inner);
    }
    // Ending the inner responder makes the outer one current again.
    EXPECT_EQ(TestResponder::current(), &outer);
    EXPECT_EQ(messageBox(nullptr, "c", "t", MB_YESNO), IDNO);
    // The outer responder recorded only the box shown after the inner one ended.
    EXPECT_EQ(outer.shown().size(), 1u);
}

// The Qt button to click for each expected answer when a box stays up.
const std::map<int, QMessageBox::StandardButton> kPressed = {
    {IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDRETRY, QMessageBox::Retry}};

// A shown box given Escape or its window's close: a box with Cancel or with
// one button takes that answer; any other keeps its question up until one of
// its buttons is pressed (here the one of the expected answer).
TEST(MessageBox, EscapeAndTheBoxsCloseAnswerOnlyABoxWithCancelOrOneButton)
{
    const struct {
        std::uint32_t style;
        bool stays;
        int answer;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, true, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_HELP, true, IDNO},
        {MB_ABORTRETRYIGNORE, true, IDRETRY},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, false, IDCANCEL},
        {MB_OKCANCEL, false, IDCANCEL},
        {MB_RETRYCANCEL, false, IDCANCEL},
        {MB_OK, false, IDOK},
    };
    const struct {
        const char* name;
        void (*act)(QWidget& box);
    } gestures[] = {
        {"Escape", [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"the box's close", [](QWidget& box) { box.close(); }},
    };
    for (const auto& c : cases) {
        for (const auto& gesture : gestures) {
            TestResponder responder;
            bool stayed = false;
            // The callback gets the real box while it is shown, so the gesture acts on a live
            // widget.
            responder.showBoxes([&](QWidget& box) {
                gesture.act(box);
                // Lets the key press or the close take effect before visibility is checked.
                QCoreApplication::processEvents();
                stayed = box.isVisible();
                if (stayed)
                    QTest::mouseClick(static_cast<QMessageBox&>(box).button(kPressed.at(c.answer)), Qt::LeftButton);
            });
            const int answer = messageBox(nullptr, "Do you want to save the changes?", "Tessmark", c.style);
            const std::string what = std::string(gesture.name) + " on style " + std::to_string(c.style);
            EXPECT_EQ(stayed, c.stays) << what;
            EXPECT_EQ(answer, c.answer) << what;
            EXPECT_EQ(responder.shown().size(), 1u) << what;
        }
    }
}

using MessageBoxDeathTest = ::testing::Test;

TEST_F(MessageBoxDeathTest, AReplyThatIsNoButtonOfTheBoxEndsTheTest)
{
    // The threadsafe style runs the dying statement in a fresh run of the test binary rather than
    // a fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // MB_OK has no Yes button, so the queued reply fits nothing and the process ends with the
    // box's title and text.
    EXPECT_DEATH(
        {
            TestResponder responder;
            responder.queue(reply::Button{IDYES});
            messageBox(nullptr, "Printed", "Report", MB_OK);
        },
        "message box \"Report\" \\(Printed\\) got a reply that does not fit");
}

// With no responder current, an offscreen modal box ends the process at once instead of waiting
// for an answer.
TEST_F(MessageBoxDeathTest, WithoutAResponderAnOffscreenBoxEndsTheTestAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(messageBox(nullptr, "No printer", "Brisance", MB_OK | MB_ICONHAND),
                 "modal message box \"Brisance\" \\(No printer\\) was about to be shown");
}

}  // namespace
}  // namespace platform::ui
