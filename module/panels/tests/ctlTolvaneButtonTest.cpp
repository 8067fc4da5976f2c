/*
 * Checks ctlTolvaneButton by wiring each of its signals to a lambda that appends a text entry to
 * `raised`, so every test can compare the full sequence of events with an expected list. The tests
 * cover the button's defaults, mouse events reported in twips, the button state left to the host,
 * and drawing raised or sunken with a centred caption.
 */
#include "module/panels/ctlTolvaneButton.h"
#include "module/panels/tests/ControlImage.h"
#include "platform/testing/ScreenPixels.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisance {
namespace {

namespace gfx = platform::gfx;
using testing::grabControl;
using testing::pixelAt;

// Everything the button raises, in order, as "Click", "DblClick" or
// "MouseDown 1 0 150 60".
class ctlTolvaneButtonTest : public ::testing::Test {
protected:
    // The window member is declared before the button, so it is already constructed when it is
    // passed here as the parent. Swapping the two declarations would hand the button an
    // unconstructed parent.
    ctlTolvaneButtonTest() : button(new ctlTolvaneButton(&window))
    {
        button->setGeometry(0, 0, 90, 24);
        window.resize(100, 30);
        QObject::connect(button, &ctlTolvaneButton::Click, [this] { raised.push_back("Click"); });
        QObject::connect(button, &ctlTolvaneButton::DblClick, [this] { raised.push_back("DblClick"); });
        const auto record = [this](const char* name) {
            // X and Y arrive as floats and are cut to whole numbers, so the entries compare as
            // integers.
            return [this, name](std::int16_t Button, std::int16_t Shift, float X, float Y) {
                raised.push_back(std::string(name) + " " + std::to_string(Button) + " " + std::to_string(Shift) + " "
                                 + std::to_string(static_cast<int>(X)) + " " + std::to_string(static_cast<int>(Y)));
            };
        };
        QObject::connect(button, &ctlTolvaneButton::MouseDown, record("MouseDown"));
        QObject::connect(button, &ctlTolvaneButton::MouseMove, record("MouseMove"));
        QObject::connect(button, &ctlTolvaneButton::MouseUp, record("MouseUp"));
    }

    QWidget window;
    ctlTolvaneButton* button;
    std::vector<std::string> raised;
};

using Events = std::vector<std::string>;

TEST_F(ctlTolvaneButtonTest, NewButtonIsUpAndEmptyInTheSystemColours)
{
    EXPECT_EQ(button->ButtonState(), Tolvane_ButtonUp);
    EXPECT_EQ(button->Caption(), "");
    EXPECT_EQ(button->BackColor(), 0x8000000Fu);
    EXPECT_EQ(button->ForeColor(), 0x80000012u);
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(button->Font(), window.font());
}

TEST_F(ctlTolvaneButtonTest, PassesMouseActivityOnInTwipsAndLeavesItsStateToTheHost)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
    // The press at pixel (10, 4) is reported as 150, 60 twips, at 15 twips per pixel. Button 1 is
    // the left button and Shift 1 means the Shift key was held.
    EXPECT_EQ(raised, (Events{"MouseDown 1 1 150 60", "MouseUp 1 1 150 60", "Click"}));
    // The click raised its events, but the button state stays Up; the host sets ButtonState.
    EXPECT_EQ(button->ButtonState(), Tolvane_ButtonUp) << "a click pressed the button by itself";

    raised.clear();
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(20, 8));
    // (20, 8) pixels becomes 300, 120 twips, and button 2 is the right button.
    EXPECT_EQ(raised, (Events{"MouseDown 2 0 300 120", "MouseUp 2 0 300 120"})) << "a right click is no Click";

    raised.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 4));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 4));
    // Releasing at x = 200, outside the 90-pixel-wide button, gives 3000 twips and no Click.
    EXPECT_EQ(raised, (Events{"MouseDown 1 0 150 60", "MouseUp 1 0 3000 60"})) << "a press dragged off is no Click";

    // A double click as Qt delivers it: the second press comes with the double-click event.
    raised.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 4));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 4));
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 4));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 4));
    // The first click raises Click. The second press raises MouseDown and then DblClick, and its
    // release raises only MouseUp, with no second Click.
    EXPECT_EQ(raised, (Events{"MouseDown 1 0 150 60", "MouseUp 1 0 150 60", "Click", "MouseDown 1 0 150 60",
                              "DblClick", "MouseUp 1 0 150 60"}));

    // The move check comes only after the window is shown and exposed.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    raised.clear();
    QTest::mouseMove(button, QPoint(30, 10));
    // No button is down during the move, so Button is 0. (30, 10) pixels becomes 450, 150 twips.
    EXPECT_EQ(raised, (Events{"MouseMove 0 0 450 150"}));
}

TEST_F(ctlTolvaneButtonTest, DrawsRaisedOrSunkenByButtonStateWithTheCaptionCentred)
{
    button->Caption("Masked");
    EXPECT_TRUE(testing::repaintsAfter(*button, [&] { button->ButtonState(Tolvane_ButtonDown); }));
    QImage image = grabControl(*button);
    EXPECT_EQ(pixelAt(image, 0, 0), gfx::sysColor(gfx::COLOR_BTNSHADOW));
    // Sunken: shadow in the top-left pixel and highlight in the bottom-right pixel (89, 23) of the
    // 90×24 button.
    EXPECT_EQ(pixelAt(image, 89, 23), gfx::sysColor(gfx::COLOR_BTNHIGHLIGHT));

    EXPECT_TRUE(testing::repaintsAfter(*button, [&] { button->ButtonState(Tolvane_ButtonUp); }));
    image = grabControl(*button);
    // Raised uses the 3D light and dark-shadow colours in the same two corners.
    EXPECT_EQ(pixelAt(image, 0, 0), gfx::sysColor(gfx::COLOR_3DLIGHT));
    EXPECT_EQ(pixelAt(image, 89, 23), gfx::sysColor(gfx::COLOR_3DDKSHADOW));

    // Searching inside (2, 2, 86, 20) skips the two-pixel border. The ink's centre must be within
    // 2 pixels of the button's centre at (45, 12).
    const QRect ink = testing::inkBounds(image, QRect(2, 2, 86, 20));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 45, 2);
    EXPECT_NEAR(ink.center().y(), 12, 2);
    EXPECT_TRUE(testing::repaintsAfter(*button, [&] { button->Caption("Binaural"); }));
    // "Binaural" has more letters than "Masked", so its ink must be wider.
    EXPECT_GT(testing::inkBounds(grabControl(*button), QRect(2, 2, 86, 20)).width(), ink.width());
    button->ForeColor(gfx::rgb(255, 0, 0));
    EXPECT_TRUE(testing::anyPixelIn(platform::testing::shownOnScreen(*button), ink, [](QRgb pixel) { return qRed(pixel) - qGreen(pixel) > 100; }))
        << "the caption is drawn in the fore colour";
}

}  // namespace
}  // namespace brisance
