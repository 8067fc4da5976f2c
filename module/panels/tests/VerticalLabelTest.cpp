/*
 * Checks VerticalLabel by placing it in a 200×300 window with a white back colour, black fore
 * colour and a 10-point font, then reading back its defaults, the pixels it draws, the turned font
 * it describes, its Autosize sizing, which property changes repaint it, transparency, and its
 * cursor. inkBox turns a captured image into the bounding rectangle of the text, and most drawing
 * checks compare edges of that rectangle. Tests that read pixels call show() first, because the
 * captures need an exposed window.
 */
#include "module/panels/VerticalLabel.h"

#include "module/panels/tests/ControlImage.h"
#include "platform/gfx/Types.h"
#include "platform/testing/ScreenPixels.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace brisance {
namespace {

namespace gfx = platform::gfx;
using testing::grabControl;
using testing::pixelAt;

const gfx::ColorRef kWhite = gfx::rgb(255, 255, 255);
const gfx::ColorRef kBlack = gfx::rgb(0, 0, 0);

// The rectangle of every pixel that differs from the background.
std::optional<QRect> inkBox(const QImage& image, gfx::ColorRef background, int fromY = 0, int toY = -1)
{
    // A negative toY means "to the last row". Rows run from fromY up to but not including toY, so
    // a caller that wants row b included passes b + 1.
    if (toY < 0) toY = image.height();
    std::optional<QRect> box;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelAt(image, x, y) != background) box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    return box;
}

// The label is created with the window as its parent, so Qt deletes it along with the window and
// the raw pointer needs no delete.
class VerticalLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 300);
        label = new VerticalLabel(&window);
        // A 40-pixel-wide, 240-pixel-high area leaves room for upward text. Later checks such as
        // "right edge below 20" are measured against this width.
        label->setGeometry(10, 10, 40, 240);
        label->BackColor(kWhite);
        label->ForeColor(kBlack);
        QFont font("Liberation Sans");
        font.setPointSizeF(10);
        label->Font(font);
    }

    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QImage grab() { return grabControl(*label); }

    QWidget window;
    VerticalLabel* label = nullptr;
};

TEST_F(VerticalLabelTest, ANewLabelHasItsDefaults)
{
    // A label with no parent shows the bare defaults. The two colour values are compared as the
    // exact numbers the control reports.
    VerticalLabel fresh;
    EXPECT_EQ(fresh.Caption(), "Vertical Label");
    EXPECT_EQ(fresh.Alignment(), 0);
    EXPECT_FALSE(fresh.Autosize());
    EXPECT_EQ(fresh.Appearance(), 1);
    EXPECT_EQ(fresh.BackColor(), 0x8000000Fu);
    EXPECT_EQ(fresh.BackStyle(), 1);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_EQ(fresh.ForeColor(), 0x80000012u);
    EXPECT_FALSE(fresh.MouseIcon());
    EXPECT_EQ(fresh.MousePointer(), 0);

    QWidget container;
    QFont ambient("DejaVu Serif");
    ambient.setPointSize(13);
    container.setFont(ambient);
    // Built inside a container whose font is 13-point DejaVu Serif, the label must report that
    // font as its own.
    VerticalLabel inside(&container);
    EXPECT_EQ(inside.Font(), ambient) << "a new label takes its container's font";
}

TEST_F(VerticalLabelTest, TheCaptionReadsUpwardAtItsAlignment)
{
    label->ForeColor(gfx::rgb(255, 0, 0));
    // A tall "l" followed by low dots gives the caption an uneven outline, so the test can tell
    // which end of the text is its start.
    label->Caption("l.......");
    show();
    struct Case {
        std::int32_t alignment;
        const char* where;
    };
    // Alignment 0 puts the text at the bottom, 1 at the top and 2 in the centre, as the switch
    // below checks.
    for (const Case& c : {Case{0, "from the bottom edge"}, Case{1, "to the top edge"}, Case{2, "centred"}}) {
        SCOPED_TRACE(c.where);
        label->Alignment(c.alignment);
        const QImage image = platform::testing::shownOnScreen(*label);
        const std::optional<QRect> box = inkBox(image, kWhite);
        ASSERT_TRUE(box);
        // Text turned on its side makes a box much taller than it is wide. Requiring more than
        // twice the width rules out horizontal drawing.
        EXPECT_GT(box->height(), 2 * box->width()) << "the text runs along the height";
        EXPECT_LT(box->right(), 20) << "the text stands at the left edge";
        // Anti-aliased edges blend red with white, so the check looks for any pixel whose red
        // exceeds its green by more than 100, not for an exact colour.
        EXPECT_TRUE(testing::anyPixelIn(image, *box, [](QRgb pixel) { return qRed(pixel) - qGreen(pixel) > 100; }))
            << "the caption is drawn in the fore colour";
        switch (c.alignment) {
        // Each edge check allows a few pixels of slack for the font's side bearings.
        case 0: EXPECT_GE(box->bottom(), image.height() - 3); break;
        case 1: EXPECT_LE(box->top(), 2); break;
        default: EXPECT_NEAR(box->center().y(), image.height() / 2.0, 3); break;
        }
        // The tall "l" comes first: at the lower end of the text, reading upward.
        const int quarter = box->height() / 4;
        // The box's top and bottom rows hold ink by construction, so both quarter slices hold some
        // ink. For a box 60 pixels high, quarter is 15 and the lower slice covers rows bottom−15
        // through bottom.
        const std::optional<QRect> lowerEnd = inkBox(image, kWhite, box->bottom() - quarter, box->bottom() + 1);
        const std::optional<QRect> upperEnd = inkBox(image, kWhite, box->top(), box->top() + quarter);
        ASSERT_TRUE(lowerEnd && upperEnd);
        // Reading upward, the tops of the letters point left. The tall "l" sits at the lower end
        // and reaches further left than the dots, which sit on the baseline at the right.
        EXPECT_LT(lowerEnd->left(), upperEnd->left()) << "the letter's top points left, at the bottom";
    }
}

TEST_F(VerticalLabelTest, TheTurnedFontHasACellOf175TimesThePointSize)
{
    struct Case {
        double points;
        bool bold;
        int cellHeight;
    };
    // Rounded half to even: 17.5 gives 18, 10.5 gives 10.
    for (const Case& c : {Case{10, true, 18}, Case{10, false, 18}, Case{6, false, 10}, Case{8, false, 14}}) {
        QFont font("DejaVu Serif");
        font.setPointSizeF(c.points);
        font.setBold(c.bold);
        font.setItalic(true);
        font.setUnderline(true);
        label->Font(font);
        const gfx::FontDescription turned = turnedCaptionFont(*label);
        EXPECT_EQ(turned.height, c.cellHeight) << c.points << " points" << (c.bold ? ", bold" : "");
        // The weight is 700 for bold and 400 otherwise. Face, italic and underline carry over
        // unchanged from the label's font.
        EXPECT_EQ(turned.weight, c.bold ? 700 : 400);
        EXPECT_EQ(turned.face, "DejaVu Serif");
        EXPECT_TRUE(turned.italic);
        EXPECT_TRUE(turned.underline);
        EXPECT_EQ(turned.escapement, 900) << "running upward";
    }
}

TEST_F(VerticalLabelTest, AutosizeFitsTheLabelToTheTurnedText)
{
    label->Caption("Hearing level");
    // Turning Autosize on must size the label at once, without a show or a paint.
    label->Autosize(true);  // before the label was ever shown
    const QSize fitted = label->size();
    EXPECT_GT(fitted.height(), 4 * fitted.width());

    show();
    const std::optional<QRect> box = inkBox(grab(), kWhite);
    ASSERT_TRUE(box);
    // "H" reaches to the top of the line and "g" to its bottom.
    EXPECT_LE(box->left(), 2) << "one text line wide";
    EXPECT_GE(box->right(), fitted.width() - 3) << "one text line wide";
    EXPECT_LE(box->top(), 2) << "as high as the caption is long";
    EXPECT_GE(box->bottom(), fitted.height() - 3) << "as high as the caption is long";

    // Checked with no event processing: the snap-back happens inside the resize itself.
    label->resize(100, 30);
    EXPECT_EQ(label->size(), fitted) << "a resize snaps back while Autosize is on";

    label->Caption("Hearing level (dB HL)");
    // The label is shown at this point, so processing events lets the pending paint run, and the
    // paint refits the label to the longer caption.
    QApplication::processEvents();
    EXPECT_GT(label->height(), fitted.height()) << "the paint fits a longer caption";
    const QSize longer = label->size();

    label->resize(100, 30);
    // The label is resized to 100×30 while Autosize is still on, so it snaps back to the longer
    // size. Turning Autosize off must keep that text size.
    label->Autosize(false);
    EXPECT_EQ(label->size(), longer) << "switching Autosize off takes the text size too";
    label->resize(100, 30);
    // Events are processed here so that a paint would have run. Without Autosize it must not refit
    // the label.
    QApplication::processEvents();
    EXPECT_EQ(label->size(), QSize(100, 30)) << "without Autosize the size stays";
}

TEST_F(VerticalLabelTest, OnlyTheVisiblePropertiesRepaint)
{
    show();
    int paints = 0;
    // The filter counts paint events and returns false, so the label still paints normally.
    struct PaintCounter : QObject {
        int& paints;
        explicit PaintCounter(int& count) : paints(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter(paints);
    label->installEventFilter(&counter);

    struct Case {
        const char* property;
        std::function<void(VerticalLabel&)> let;
        bool repaints;
    };
    const Case cases[] = {
        {"Appearance", [](VerticalLabel& l) { l.Appearance(0); }, true},
        {"BackColor", [](VerticalLabel& l) { l.BackColor(gfx::rgb(200, 200, 255)); }, true},
        {"Font", [](VerticalLabel& l) { l.Font(QFont("DejaVu Sans", 12)); }, true},
        {"ForeColor", [](VerticalLabel& l) { l.ForeColor(gfx::rgb(255, 0, 0)); }, true},
        {"Caption", [](VerticalLabel& l) { l.Caption("Level"); }, true},
        {"Alignment", [](VerticalLabel& l) { l.Alignment(2); }, true},
        {"Autosize", [](VerticalLabel& l) { l.Autosize(false); }, true},
        {"BackStyle", [](VerticalLabel& l) { l.BackStyle(0); }, false},
        {"Enabled", [](VerticalLabel& l) { l.Enabled(false); }, false},
        {"MousePointer", [](VerticalLabel& l) { l.MousePointer(2); }, false},
        {"MouseIcon", [](VerticalLabel& l) { l.MouseIcon(nullptr); }, false},
    };
    for (const Case& c : cases) {
        // Flushing pending events before resetting the count keeps paints left over from the
        // previous case out of this one.
        QApplication::processEvents();
        paints = 0;
        c.let(*label);
        QApplication::processEvents();
        EXPECT_EQ(paints > 0, c.repaints) << c.property;
    }
}

TEST_F(VerticalLabelTest, BackStyleTransparentLeavesTheContainerShowing)
{
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(colours);
    // Setting BackStyle to 0 and clearing the caption leaves nothing drawn. The window point (20,
    // 100) lies inside the label's 10..50 × 10..250 area, so it must show the container's green.
    label->BackStyle(0);
    label->Caption("");
    show();
    const QImage image = window.grab().toImage();
    EXPECT_EQ(pixelAt(image.convertToFormat(QImage::Format_RGB32), 20, 100), gfx::rgb(0, 128, 0));
}

TEST_F(VerticalLabelTest, MousePointerBecomesTheCursor)
{
    label->MousePointer(2);
    EXPECT_EQ(label->cursor().shape(), Qt::CrossCursor);
    // These mappings come from the control itself: 2 gives a cross cursor and 11 a wait cursor.
    label->MousePointer(11);
    EXPECT_EQ(label->cursor().shape(), Qt::WaitCursor);

    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    label->MouseIcon(platform::com::createPicture(icon));
    // With a MouseIcon picture set, pointer 99 turns the icon into a bitmap cursor.
    label->MousePointer(99);
    EXPECT_EQ(label->cursor().shape(), Qt::BitmapCursor);

    label->MousePointer(0);
    // Pointer 0 must unset the widget's cursor altogether, so the label shows whatever cursor its
    // container has.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetCursor)) << "the default pointer is the container's";
}

}  // namespace
}  // namespace brisance
