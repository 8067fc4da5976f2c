/*
 * Tests a palette of test buttons sitting in a shown window. Each test fills the palette with
 * numbered buttons, then drives it by mouse clicks, direct calls or context-menu actions. It
 * checks the events raised, which button the palette holds as selected or right-clicked, and the
 * buttons' states, sizes, positions and painting. The fixture connects all six events to one
 * recorder that appends each event's name to a shared list. Tests therefore clear that list after
 * any setup step that may itself raise events. fill empties the palette before adding buttons, so
 * every test starts from the same set whatever a previous fill left.
 */
#include "module/panels/CurvePalette.h"
#include "module/panels/PaletteButton.h"
#include "module/panels/tests/ControlImage.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/TestResponder.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brisance {
namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;
using platform::runtime::Variant;
using Events = std::vector<std::string>;

// The point 20 pixels right and 12 down from a button's top-left corner, where every button click
// in these tests lands.
const QPoint kLeftHalf(20, 12);

// A palette in a shown window, recording its events by name.
class CurvePaletteTest : public ::testing::Test {
protected:
    // The palette is created as a child of window, so Qt's parent ownership deletes it with the
    // fixture; only the raw pointer is kept.
    CurvePaletteTest() : palette(new CurvePalette(&window))
    {
        window.resize(500, 120);
        palette->setGeometry(0, 0, 500, 120);
        // record builds one slot per event that pushes the event's name; each name is a string
        // literal, so the captured pointer stays valid for the fixture's whole life.
        const auto record = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        QObject::connect(palette, &CurvePalette::ButtonChange, record("ButtonChange"));
        QObject::connect(palette, &CurvePalette::HideCurve, record("HideCurve"));
        QObject::connect(palette, &CurvePalette::ShowCurve, record("ShowCurve"));
        QObject::connect(palette, &CurvePalette::RemoveButton, record("RemoveButton"));
        QObject::connect(palette, &CurvePalette::TestProperties, record("TestProperties"));
        QObject::connect(palette, &CurvePalette::AddTest, record("AddTest"));
        // %TESTNAME% is replaced by the right-clicked button's caption at every occurrence, as the
        // right-click test checks with a template that holds it twice.
        palette->ShowButtonBaseText("Show %TESTNAME%");
        palette->HideButtonBaseText("Hide %TESTNAME%");
        palette->RemoveTestCaption("Remove test");
        palette->EditTestCaption("Test properties");
        palette->AddButtonCaption("Add test");
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Fills the palette as the views do: tests 1 to count.
    std::vector<PaletteButton*> fill(int count)
    {
        // Emptying first keeps ids and captions predictable: test n always gets item data n as a
        // 32-bit integer and the caption "Test n". Refresh runs once, after all buttons are in.
        palette->ClearButtons();
        std::vector<PaletteButton*> buttons;
        for (int id = 1; id <= count; ++id) {
            PaletteButton* button = palette->AddButton();
            button->ItemData(Variant(std::int32_t(id)));
            button->Caption("Test " + std::to_string(id));
            buttons.push_back(button);
        }
        palette->Refresh();
        return buttons;
    }

    // The context menu is found by object name among the palette's children; callers assert it is
    // non-null after a right click before using it.
    QMenu* openMenu() const { return palette->findChild<QMenu*>("popupMenu"); }

    QWidget window;
    CurvePalette* palette;
    Events events;
};

TEST_F(CurvePaletteTest, ALeftClickSelectsItsButtonAndReleasesTheOthers)
{
    // Button 1 is selected by id and button 3 is forced down by hand, so the click on button 2
    // must release both a selected button and a merely pressed one.
    const auto buttons = fill(3);
    palette->PressButton(Variant(std::int32_t(1)));
    buttons[2]->ButtonState(Tolvane_ButtonDown);
    // Clearing here means only the click's events are compared.
    events.clear();

    QTest::mouseClick(buttons[1], Qt::LeftButton, {}, kLeftHalf);
    EXPECT_EQ(events, Events{"ButtonChange"});
    EXPECT_EQ(palette->SelectedButton(), buttons[1]->InternalObject());
    EXPECT_EQ(buttons[0]->ButtonState(), Tolvane_ButtonUp);
    EXPECT_EQ(buttons[1]->ButtonState(), Tolvane_ButtonDown);
    EXPECT_EQ(buttons[2]->ButtonState(), Tolvane_ButtonUp);
}

TEST_F(CurvePaletteTest, PressingSelectsByItemDataAndLeavesTheOtherButtons)
{
    const auto buttons = fill(3);
    buttons[0]->ButtonState(Tolvane_ButtonDown);
    // A double 3.0 finds the button whose item data is the 32-bit integer 3, so ids are compared
    // as numbers rather than by type.
    palette->PressButton(Variant(3.0));  // numerically equal to the 32-bit 3
    EXPECT_EQ(events, Events{"ButtonChange"});
    EXPECT_EQ(palette->SelectedButton(), buttons[2]->InternalObject());
    EXPECT_EQ(buttons[2]->ButtonState(), Tolvane_ButtonDown);
    // Unlike a click, PressButton leaves the other buttons' states alone: button 1 stays down.
    EXPECT_EQ(buttons[0]->ButtonState(), Tolvane_ButtonDown) << "the other buttons are not touched";

    // Ids that no button carries raise no event and leave the previous selection in place.
    palette->PressButton(Variant(std::int32_t(9)));
    palette->PressButton(Variant(std::int16_t(-1)));
    EXPECT_EQ(events, Events{"ButtonChange"}) << "no button carries 9 or -1";
    EXPECT_EQ(palette->SelectedButton(), buttons[2]->InternalObject());

    // Button 1 is released first so the argument-less press has something to change; the count of
    // 2 covers the press of 3 above plus this one.
    buttons[0]->ButtonState(Tolvane_ButtonUp);
    palette->PressButton();
    EXPECT_EQ(palette->SelectedButton(), buttons[0]->InternalObject()) << "without an argument: the first button";
    EXPECT_EQ(buttons[0]->ButtonState(), Tolvane_ButtonDown);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CurvePaletteTest, AnEmptiedPaletteHoldsNoStaleTest)
{
    // The first button is given a non-default hidden state, image index and one-button flag, and
    // is selected, so the checks after ClearButtons show each of these being reset.
    const auto buttons = fill(2);
    buttons[0]->HiddenState(true);
    buttons[0]->LeftImageIndex(2);
    buttons[0]->AlwaysActAsOneButton(true);
    palette->PressButton();
    events.clear();

    // The first button survives the clear, hidden and reset: item data becomes the 16-bit -1, with
    // empty caption, up state, image 0 and both flags off.
    palette->ClearButtons();
    EXPECT_EQ(palette->SelectedButton(), nullptr);
    EXPECT_EQ(palette->RightClickedButton(), nullptr);
    PaletteButton& first = *buttons[0];
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(first.InternalObject()->ItemDataEquals(Variant(std::int16_t(-1))));
    EXPECT_EQ(first.ButtonState(), Tolvane_ButtonUp);
    EXPECT_EQ(first.Caption(), "");
    EXPECT_EQ(first.LeftImageIndex(), 0);
    EXPECT_FALSE(first.HiddenState());
    EXPECT_FALSE(first.AlwaysActAsOneButton());

    // None of these presses finds anything, not even -1, which the reset first button now carries;
    // so no event is raised and nothing is selected.
    palette->PressButton();
    palette->PressButton(Variant(std::int32_t(1)));
    palette->PressButton(Variant(std::int16_t(-1)));
    EXPECT_EQ(events, Events{});
    EXPECT_EQ(palette->SelectedButton(), nullptr);
    EXPECT_EQ(palette->Button(-1), nullptr);
}

TEST_F(CurvePaletteTest, RefillingReusesTheFirstButtonAndLoadsTheRest)
{
    const auto before = fill(3);
    palette->ClearButtons();
    // After a clear, the first AddButton hands back the kept first button; later ones are newly
    // created.
    EXPECT_EQ(palette->AddButton(), before[0]);
    PaletteButton* second = palette->AddButton();
    EXPECT_NE(second, before[0]);
    // The old second and third buttons are removed by deferred deletion, so posted DeleteLater
    // events are flushed before counting: 1 reused plus 1 new gives 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(palette->findChildren<PaletteButton*>().size(), 2u) << "the buttons beyond the first were unloaded";
    EXPECT_TRUE(second->isVisible());
}

TEST_F(CurvePaletteTest, FindsButtonsByTheirIdAsANumber)
{
    const auto buttons = fill(3);
    // 70000 does not fit in 16 bits, so the two items cover both integer widths that Button must
    // match against its numeric argument.
    buttons[1]->ItemData(Variant(std::int16_t(7)));
    buttons[2]->ItemData(Variant(std::int32_t(70000)));
    EXPECT_EQ(palette->Button(7), buttons[1]->InternalObject());
    EXPECT_EQ(palette->Button(70000), buttons[2]->InternalObject());
    EXPECT_EQ(palette->Button(1), buttons[0]->InternalObject());
    EXPECT_EQ(palette->Button(4), nullptr);
}

TEST_F(CurvePaletteTest, ARightClickOffersHidingOrShowingTheTest)
{
    // Each case gives the button's hidden state and the two templates, the menu item that should
    // appear and the one that should not, its expected text, and the event that choosing it
    // raises.
    const struct {
        bool hidden;
        const char* showTemplate;
        const char* hideTemplate;
        const char* offered;
        const char* notOffered;
        const char* caption;
        const char* chosenEvent;
    } cases[] = {
        {false, "Show %TESTNAME%", "Hide %TESTNAME% (%TESTNAME%)", "mnuHideCurve", "mnuShowCurve", "Hide Test 2 (Test 2)",
         "HideCurve"},
        {true, "Show %TESTNAME%", "Hide %TESTNAME%", "mnuShowCurve", "mnuHideCurve", "Show Test 2", "ShowCurve"},
        {true, "Show the test", "Hide the test", "mnuShowCurve", "mnuHideCurve", "Show the test", "ShowCurve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Refilling per case resets the button to "Test 2", whose name the placeholder turns into;
        // the third case's templates lack the placeholder and are used as they stand.
        const auto buttons = fill(3);
        buttons[1]->HiddenState(c.hidden);
        palette->ShowButtonBaseText(c.showTemplate);
        palette->HideButtonBaseText(c.hideTemplate);
        events.clear();

        QTest::mouseClick(buttons[1], Qt::RightButton, {}, kLeftHalf);
        EXPECT_EQ(palette->RightClickedButton(), buttons[1]->InternalObject());
        EXPECT_EQ(palette->SelectedButton(), nullptr) << "a right click selects nothing";
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        auto* offered = menu->findChild<QAction*>(c.offered);
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(menu->findChild<QAction*>(c.notOffered), nullptr);
        EXPECT_EQ(offered->text().toStdString(), c.caption);
        EXPECT_EQ(menu->defaultAction(), offered) << "the offered item is drawn bold";
        EXPECT_NE(menu->findChild<QAction*>("mnuRemoveTest"), nullptr);
        EXPECT_NE(menu->findChild<QAction*>("mnuEditTestProperties"), nullptr);

        // The item is clicked at its geometry inside the menu, so the menu must be exposed on
        // screen before the click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(offered).center());
        EXPECT_EQ(events, Events{c.chosenEvent});
    }
}

TEST_F(CurvePaletteTest, TheMenuItemsRaiseTheirEventsOnlyWhileARightClickedButtonIsSet)
{
    const auto buttons = fill(2);
    QTest::mouseClick(buttons[0], Qt::RightButton, {}, kLeftHalf);
    ASSERT_NE(openMenu(), nullptr);
    // Triggering the actions directly raises their events without the menu being shown.
    openMenu()->findChild<QAction*>("mnuRemoveTest")->trigger();
    openMenu()->findChild<QAction*>("mnuEditTestProperties")->trigger();
    EXPECT_EQ(events, (Events{"RemoveButton", "TestProperties"}));

    // The palette is refilled while the menu is open: no test is right-clicked any more.
    fill(2);
    events.clear();
    for (const char* item : {"mnuHideCurve", "mnuRemoveTest", "mnuEditTestProperties"})
        openMenu()->findChild<QAction*>(item)->trigger();
    EXPECT_EQ(events, Events{});
}

TEST_F(CurvePaletteTest, TheAddTestButtonRaisesAddTestAndCanBeHidden)
{
    fill(1);
    auto* cmdAddTest = palette->findChild<QPushButton*>("cmdAddTest");
    EXPECT_EQ(cmdAddTest->text(), "Add test");
    QTest::mouseClick(cmdAddTest, Qt::LeftButton);
    EXPECT_EQ(events, Events{"AddTest"});
    palette->ShowAddTestButton(false);
    EXPECT_FALSE(palette->ShowAddTestButton());
    EXPECT_FALSE(cmdAddTest->isVisible());
}

TEST_F(CurvePaletteTest, NewButtonsTakeTheSidesModeAndTheImageList)
{
    // The image list and two-sided mode are set before fill, so the test checks that buttons
    // created afterwards take them up.
    auto images = gfx::ImageList::create(16, 16);
    palette->ImageList(images);
    palette->ShowSides(true);
    PaletteButton* button = fill(1)[0];
    EXPECT_TRUE(button->DualSideMode());
    EXPECT_EQ(button->ImageList().get(), images.get());
    palette->PressButton();
    EXPECT_TRUE(palette->SelectedButton()->LeftIsDown())
        << "a two-sided test pressed without a click takes its left half, whose ear a click plots into";
    // Turning the mode off after filling must reach buttons that already exist.
    palette->ShowSides(false);
    EXPECT_FALSE(button->DualSideMode()) << "every loaded button follows";
    palette->RightOnLeft(true);
    EXPECT_TRUE(palette->RightOnLeft());
}

TEST_F(CurvePaletteTest, ButtonsStayInsideThePaletteAtEveryWidth)
{
    const auto buttons = fill(7);
    auto* cmdAddTest = palette->findChild<QPushButton*>("cmdAddTest");
    for (const int width : {60, 150, 330, 500, 900}) {
        SCOPED_TRACE(width);
        // HeightNeeded takes a width in twips and returns a height in twips, hence the X
        // conversion going in and the Y conversion coming out.
        const int height = ui::twipsToPixelsY(palette->HeightNeeded(ui::pixelsToTwipsX(width)));
        palette->setGeometry(0, 0, width, height);
        // The 2-pixel inset keeps buttons off the etched edge that the drawing test checks at
        // pixels 0 and 1.
        const QRect client = palette->rect().adjusted(2, 2, -2, -2);  // inside the etched edge
        QRect last;
        int rowsEnd = 0;
        for (PaletteButton* button : buttons) {
            EXPECT_TRUE(client.contains(button->geometry())) << button->Caption();
            EXPECT_EQ(button->size(), buttons[0]->size()) << "one size for all";
            last = button->geometry();
            // rowsEnd tracks the rightmost edge of any button, so the slack checked below is the
            // gap left on the widest row.
            rowsEnd = std::max(rowsEnd, last.right());
        }
        EXPECT_TRUE(client.contains(cmdAddTest->geometry()));
        // The add-test button must lie either on a lower row than the last test, or on the same
        // row further right.
        EXPECT_TRUE(cmdAddTest->geometry().top() > last.top()
                    || (cmdAddTest->geometry().top() == last.top() && cmdAddTest->x() > last.x()))
            << "the add-test button follows the last test";
        rowsEnd = std::max(rowsEnd, cmdAddTest->geometry().right());
        EXPECT_LE(client.right() - rowsEnd, 10) << "the rows fill the width";
    }
    // A 150-pixel palette wraps the seven tests and the add button onto more rows than a 500-pixel
    // one, so it must ask for more height.
    EXPECT_GT(palette->HeightNeeded(ui::pixelsToTwipsX(150)), palette->HeightNeeded(ui::pixelsToTwipsX(500)));
}

TEST_F(CurvePaletteTest, DrawsAnEtchedEdgeRoundItsButtons)
{
    const auto buttons = fill(3);
    buttons[1]->ButtonState(Tolvane_ButtonDown);
    // The fixture's 500 by 120 palette puts x 250 and y 60 at the middle of the edges; the grab is
    // what the screen shows, so a stale picture would fail.
    const QImage image = testing::grabControl(*palette);
    // The etched edge: a dark line outside a light one, on every side.
    const int right = palette->width() - 1;
    const int bottom = palette->height() - 1;
    // Each outer pixel and the pixel inside the right and bottom edges must be darker than grey
    // 180. Inside the left and top edges it must be pure white.
    for (const QPoint at : {QPoint(0, 60), QPoint(250, 0), QPoint(right - 1, 60), QPoint(250, bottom - 1)})
        EXPECT_LT(qGray(image.pixel(at)), 180) << at.x() << ", " << at.y();
    for (const QPoint at : {QPoint(1, 60), QPoint(250, 1)})
        EXPECT_EQ(qGray(image.pixel(at)), 255) << at.x() << ", " << at.y();
}

}  // namespace
}  // namespace brisance
