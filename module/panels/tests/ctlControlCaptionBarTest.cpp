/*
 * Checks ctlControlCaptionBar inside a 400×300 window. The bar pins itself to the window's
 * top-left corner at a fixed 20-pixel height, keeps its "X" close label a fixed distance from its
 * right edge, shows its caption in Tahoma and draws an etched frame. A ResizeCounter installed as
 * an event filter counts how many resize events each geometry change causes.
 */
#include "module/panels/ctlControlCaptionBar.h"

#include "module/panels/tests/ControlImage.h"
#include "platform/gfx/Colour.h"
#include "platform/testing/ScreenPixels.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace brisance {
namespace {

namespace gfx = platform::gfx;
using testing::pixelAt;

// 300 and 240 twips at 96 dots per inch.
constexpr int kBarHeight = 20;
// At 96 dots per inch one pixel is 1440 / 96 = 15 twips, so 300 twips is 20 pixels and 240 twips
// is 16.
constexpr int kCloseOffset = 16;

struct ResizeCounter : QObject {
    int count = 0;
    // Returning false lets the resize reach the bar; the filter only counts it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) ++count;
        return false;
    }
};

class CaptionBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        bar = new ctlControlCaptionBar(&window);
        bar->setGeometry(30, 40, 200, 90);
        bar->installEventFilter(&resizes);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QLabel* close() { return bar->findChild<QLabel*>("lblClose"); }

    // Members are destroyed in reverse order, so the window and its bar go first and the counter
    // still exists for as long as the bar can send it events.
    ResizeCounter resizes;
    QWidget window;
    ctlControlCaptionBar* bar = nullptr;
};

TEST_F(CaptionBar, KeepsToTheTopLeftCornerAt300Twips)
{
    // SetUp asked for a 90-pixel height at (30, 40). The bar keeps the 200-pixel width but moves
    // to (0, 0) and forces its height to 20.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 200, kBarHeight));

    resizes.count = 0;
    bar->setGeometry(50, 60, 240, 5);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 240, kBarHeight));
    // If setting the height from inside the resize led to a chain of further resizes, the count
    // would go past two.
    EXPECT_LE(resizes.count, 2) << "setting the height from the resize settles at once";

    bar->move(70, 80);
    window.resize(500, 320);
    // This is checked right after the container's resize, with no event processing in between.
    EXPECT_EQ(bar->pos(), QPoint(0, 0)) << "the container's resize brings the bar back";

    bar->move(70, 80);
    bar->update();
    // update only schedules a paint, so the test polls for up to 2000 ms until the paint has moved
    // the bar back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->pos() == QPoint(0, 0); }, 2000))
        << "the bar's paint brings it back";
}

TEST_F(CaptionBar, TheCloseMarkStays240TwipsFromTheRightEdge)
{
    ASSERT_TRUE(close());
    EXPECT_EQ(close()->text(), "X");
    EXPECT_TRUE(close()->font().bold());
    // 200 − 16 = 184. After the resize to 380 wide, the label moves to 364.
    EXPECT_EQ(close()->x(), 200 - kCloseOffset);
    bar->resize(380, kBarHeight);
    EXPECT_EQ(close()->x(), 380 - kCloseOffset);
}

TEST_F(CaptionBar, ShowsItsCaptionInTahoma)
{
    EXPECT_EQ(bar->Caption(), "Caption");
    bar->Caption("Notes");
    EXPECT_EQ(bar->Caption(), "Notes");
    auto* caption = bar->findChild<QLabel*>("lblCaption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "Notes");
    EXPECT_EQ(caption->font().family(), "Tahoma");
}

TEST_F(CaptionBar, DrawsAnEtchedFrame)
{
    // On the left and top edges the shadow line is outermost with the highlight inside it. On the
    // right and bottom edges the highlight is outermost, one pixel outside the shadow. Column 2 is
    // the first face-coloured pixel inside.
    const QImage image = platform::testing::shownOnScreen(*bar);
    const gfx::ColorRef shadow = gfx::sysColor(gfx::COLOR_BTNSHADOW);
    const gfx::ColorRef highlight = gfx::sysColor(gfx::COLOR_BTNHIGHLIGHT);
    const gfx::ColorRef face = gfx::sysColor(gfx::COLOR_BTNFACE);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // The etched line: a shadow line with a highlight line inside it, the
    // bottom one (shadow above highlight) drawn one pixel in from the sides.
    EXPECT_EQ(pixelAt(image, 0, 10), shadow);
    EXPECT_EQ(pixelAt(image, 1, 10), highlight);
    EXPECT_EQ(pixelAt(image, 100, 0), shadow);
    EXPECT_EQ(pixelAt(image, 100, 1), highlight);
    EXPECT_EQ(pixelAt(image, right - 1, 10), shadow);
    EXPECT_EQ(pixelAt(image, right, 10), highlight);
    EXPECT_EQ(pixelAt(image, 100, bottom - 1), shadow);
    EXPECT_EQ(pixelAt(image, 100, bottom), highlight);
    EXPECT_EQ(pixelAt(image, 2, 10), face);
    // In the bottom-left corner the left edge's shadow line wins over the bottom edge's highlight
    // line.
    EXPECT_EQ(pixelAt(image, 0, bottom), shadow) << "the side line, not the bottom one, ends the corner";
}

}  // namespace
}  // namespace brisance
