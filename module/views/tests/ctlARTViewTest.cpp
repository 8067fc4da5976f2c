/*
 * Tests the acoustic reflex panel in a shown window. Thresholds and decays written through
 * PlotPoint and PlotPointDecay show in the grid of the ear's side, while typing, pasting and decay
 * clicks report PointPlot events, kept as "frequency intensity decay ear" strings. Masks of
 * recorded frequencies and decays decide which cells open an editor and which decay buttons show,
 * RightEarOnLeft swaps the sides, and the noise-band headers and the frame are read from drawn
 * pixels. The fixture's constructor builds the panel afresh for each test.
 */
#include "module/views/ctlARTView.h"

#include "module/panels/TolvEditGrid.h"
#include "module/panels/tests/ControlImage.h"
#include "platform/gfx/Colour.h"
#include "platform/testing/ScreenPixels.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisance {
namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;
using Events = std::vector<std::string>;

// Ear values as PlotPoint and PointPlot carry them.
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 2;
// Cells are 420 twips wide and 300 twips high, converted to pixels where the tests click or read.
constexpr int kColumnWidth = 420;  // twips
constexpr int kRowHeight = 300;
// The stimulus code of each of the nine columns, in column order.
constexpr std::int32_t kCodes[] = {250, 500, 1000, 2000, 4000, 6000, 32765, 32767, 32766};

// A reflex panel as the impedance view sets it up, in a shown window,
// recording its PointPlot events. At creation the right ear stands on side 0.
class ReflexPanel : public ::testing::Test {
protected:
    // The panel gets the window as its parent, so the window owns it.
    ReflexPanel() : panel(new ctlARTView(&window))
    {
        panel->EarLabel(kLeft, "Stimulus Left");
        panel->EarLabel(kRight, "Stimulus Right");
        // The window is sized to the panel before it is shown.
        window.resize(panel->size());
        QObject::connect(panel, &ctlARTView::PointPlot,
                         [this](std::int32_t Frequency, std::int32_t Intensity, std::int32_t Decay, std::int32_t Ear) {
                             events.push_back(std::to_string(Frequency) + " " + std::to_string(Intensity) + " "
                                              + std::to_string(Decay) + " " + std::to_string(Ear));
                         });
        window.show();
        // Clicks and screen grabs below need the window painted, so construction waits for it to
        // be exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Side 0 and side 1 have their own grids, "grdEar0" and "grdEar1", each with its in-place
    // editor "txtEdit".
    TolvEditGrid& grid(int side) const { return *panel->findChild<TolvEditGrid*>(QStringLiteral("grdEar%1").arg(side)); }
    QLineEdit& editor(int side) const { return *grid(side).findChild<QLineEdit*>("txtEdit"); }
    QPushButton& decay(int side, int column) const
    {
        return *panel->findChild<QPushButton*>(QStringLiteral("cmdDecay%1_%2").arg(side).arg(column));
    }

    std::vector<std::string> row(int side) const
    {
        std::vector<std::string> cells;
        // Row 0 holds the thresholds, one cell per column.
        for (std::int32_t column = 0; column < 9; ++column)
            cells.push_back(grid(side).GetCellText(column, 0));
        return cells;
    }

    // A real click into a threshold cell; true when it opened the editor.
    bool clickCell(int side, int column) const
    {
        // The editor is hidden first, so its visibility afterwards tells whether this click opened
        // it.
        editor(side).hide();
        // The click goes to the middle of the column at one and a half row heights, inside the row
        // below the header row.
        const QPoint at(ui::twipsToPixelsX(column * kColumnWidth + kColumnWidth / 2),
                        ui::twipsToPixelsY(kRowHeight + kRowHeight / 2));
        QTest::mouseClick(grid(side).findChild<QWidget*>("picGrid"), Qt::LeftButton, {}, at);
        return editor(side).isVisible();
    }

    // Types into a cell as a user does; "paste:" puts the rest in from the clipboard.
    void typeInto(int side, int column, const std::string& text) const
    {
        ASSERT_TRUE(clickCell(side, column));
        // rfind at position 0 tests for the prefix; substr(6) drops the six characters of
        // "paste:".
        if (text.rfind("paste:", 0) == 0) {
            QApplication::clipboard()->setText(QString::fromStdString(text.substr(6)));
            QTest::keySequence(&editor(side), QKeySequence::Paste);
        } else {
            QTest::keyClicks(&editor(side), QString::fromStdString(text));
        }
    }

    // The list is emptied as it is returned, so each check sees only events since the one before.
    Events takeEvents() { return std::exchange(events, {}); }

    QWidget window;
    ctlARTView* panel;
    Events events;
};

TEST_F(ReflexPanel, ThresholdsShowAsTheirCodesOnTheirEarsSide)
{
    const struct {
        std::int32_t code;
        std::int32_t intensity;
        int column;
        const char* shown;
    } cases[] = {
        {250, 400, 0, " NA"},   {500, 401, 1, " NT"},  {1000, 402, 2, " NR"}, {2000, 403, 3, " YES"},
        {4000, 404, 4, " NR"},  {6000, 95, 5, "95"},   {32765, 0, 6, "0"},    {32767, -5, 7, "-5"},
        {32766, 110, 8, "110"},
    };
    // Intensities 400 to 404 show as result codes, 404 as " NR" like 402; other numbers show as
    // written.
    for (const auto& c : cases)
        panel->PlotPoint(kLeft, c.code, c.intensity);
    for (const auto& c : cases)
        EXPECT_EQ(grid(1).GetCellText(c.column, 0), c.shown) << c.code;
    // At creation the left ear is on side 1, so side 0 stays empty.
    EXPECT_EQ(row(0), std::vector<std::string>(9)) << "the right ear's side stays empty";

    // -32767 as the intensity empties the cell.
    panel->PlotPoint(kLeft, 6000, -32767);
    EXPECT_EQ(grid(1).GetCellText(5, 0), "");
    const std::vector<std::string> before = row(1);
    panel->PlotPoint(kLeft, 7000, 50);
    panel->PlotPointDecay(kLeft, 7000, 1);
    EXPECT_EQ(row(1), before) << "a stimulus of no column writes no cell";
    EXPECT_TRUE(decay(1, 0).icon().isNull());
    EXPECT_EQ(takeEvents(), Events{}) << "filling reports nothing";
}

TEST_F(ReflexPanel, TypedThresholdsAreReportedOnlyWhenTheirTenthsFitSixteenBits)
{
    // Typing reports one event per key, so "3276" reports 3, 32, 327 and 3276, each with no decay,
    // -32767, and the right ear's 2.
    typeInto(0, 2, "3276");
    EXPECT_EQ(takeEvents(), (Events{"1000 3 -32767 2", "1000 32 -32767 2", "1000 327 -32767 2", "1000 3276 -32767 2"}));

    // 3277 is 32770 in tenths, past 32767; pasted whole, such text leaves the cell empty and
    // reports nothing.
    for (const char* tooLarge : {"paste:3277", "paste:-3277", "paste:99999999999", "paste:1e999"}) {
        SCOPED_TRACE(tooLarge);
        typeInto(1, 0, tooLarge);
        EXPECT_EQ(grid(1).GetCellText(0, 0), "");
        EXPECT_EQ(takeEvents(), Events{});
    }
    typeInto(1, 0, "-3276");
    EXPECT_EQ(takeEvents().back(), "250 -3276 -32767 3");
    typeInto(1, 0, "");
    EXPECT_TRUE(clickCell(1, 3));
    // The 2000-Hz column must read "nr" as result code 402.
    QTest::keyClicks(&editor(1), "nr");
    EXPECT_EQ(takeEvents().back(), "2000 402 -32767 3") << "a result code reads back whatever its case";
}

TEST_F(ReflexPanel, DecayClicksStepThroughPresentAbsentAndNone)
{
    // Three clicks then step the decay through 1, 0 and -32767, and the icon is gone at the last.
    panel->PlotPoint(kRight, 500, 90);
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(&decay(0, 1), Qt::LeftButton);
    EXPECT_EQ(takeEvents(), (Events{"500 90 1 2", "500 90 0 2", "500 90 -32767 2"}));
    EXPECT_TRUE(decay(0, 1).icon().isNull());

    panel->PlotPoint(kLeft, 4000, 402);
    // The column holds result code 402 and keeps it when the decay is set.
    QTest::mouseClick(&decay(1, 4), Qt::LeftButton);
    EXPECT_EQ(takeEvents(), Events{"4000 402 1 3"}) << "a decay beside \" NR\" keeps the result code";
    EXPECT_FALSE(decay(1, 4).icon().isNull());

    panel->PlotPointDecay(kLeft, 4000, 0);
    // The decay set through PlotPointDecay is carried by the typed threshold.
    typeInto(1, 4, "85");
    EXPECT_EQ(takeEvents().back(), "4000 85 0 3") << "a typed threshold carries the column's decay";

    // Clear removes the decay icons as well as the cell texts.
    panel->Clear();
    EXPECT_TRUE(decay(1, 4).icon().isNull());
    EXPECT_EQ(row(1), std::vector<std::string>(9));
}

TEST_F(ReflexPanel, RecordedFrequenciesAndDecaysLimitWhatTheUserMayEnter)
{
    // With a mask of 0, no threshold cell on either side opens an editor.
    panel->FreqsToRecord(0);
    for (int column = 0; column < 9; ++column)
        EXPECT_FALSE(clickCell(0, column) || clickCell(1, column)) << column;

    // Bit 2 of the mask stands for column 2, the 1000-Hz column, and only it opens.
    panel->FreqsToRecord(0b000000100);
    panel->BBN_Text("Broad");
    EXPECT_TRUE(clickCell(1, 2)) << "the mask outlives a new noise-band text";
    EXPECT_FALSE(clickCell(1, 6));

    QLabel& decayCaption = *panel->findChild<QLabel*>("lblRowCaption1");
    // A decay mask of 0 hides every decay button on both sides and the decay row's caption.
    panel->DecaysToRecord(0);
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 9; ++column)
            EXPECT_FALSE(decay(side, column).isVisible());
    EXPECT_FALSE(decayCaption.isVisible()) << "no decay row, no row name";
    // Bit 8 shows only column 8's decay button, on both sides.
    panel->DecaysToRecord(0b100000000);
    EXPECT_TRUE(decay(0, 8).isVisible());
    EXPECT_TRUE(decay(1, 8).isVisible());
    EXPECT_FALSE(decay(1, 7).isVisible());
    EXPECT_TRUE(decayCaption.isVisible());
}

TEST_F(ReflexPanel, RightEarOnLeftMovesTheEarLabelsAndTheEarsOfEachSide)
{
    QLabel& side0 = *panel->findChild<QLabel*>("lblEar0");
    QLabel& side1 = *panel->findChild<QLabel*>("lblEar1");
    EXPECT_EQ(side0.text(), "Stimulus Right");
    // false puts the left ear on side 0 and the right on side 1, and the labels move with them.
    panel->RightEarOnLeft(false);
    EXPECT_EQ(side0.text(), "Stimulus Left");
    EXPECT_EQ(side1.text(), "Stimulus Right");
    // After the swap, side 0 reports the left ear's 3 and side 1 the right ear's 2.
    typeInto(0, 0, "7");
    EXPECT_EQ(takeEvents(), Events{"250 7 -32767 3"});
    QTest::mouseClick(&decay(1, 8), Qt::LeftButton);
    // A decay click on an empty cell reports the column's code with no intensity.
    EXPECT_EQ(takeEvents(), Events{std::to_string(kCodes[8]) + " -32767 1 2"});
}

TEST_F(ReflexPanel, EachNoiseBandTextHeadsItsOwnColumn)
{
    QWidget& surface = *grid(0).findChild<QWidget*>("picGrid");
    // Whether the header cell of the column shows any text.
    const auto headed = [](const QImage& shown, int column) {
        // The header cell is read 2 pixels inside its borders, so the grid lines are not taken as
        // text.
        const int left = ui::twipsToPixelsX(column * kColumnWidth);
        const int width = ui::twipsToPixelsX(kColumnWidth);
        return !testing::inkBounds(shown, QRect(left + 2, 2, width - 4, ui::twipsToPixelsY(kRowHeight) - 4)).isEmpty();
    };
    const auto setBands = [this](const char* broad, const char* low, const char* high) {
        panel->BBN_Text(broad);
        panel->LBN_Text(low);
        panel->HBN_Text(high);
    };
    // Only one band text at a time is "W", and only column 6 plus that band's index may show ink.
    for (int band = 0; band < 3; ++band) {
        setBands(band == 0 ? "W" : "", band == 1 ? "W" : "", band == 2 ? "W" : "");
        const QImage shown = platform::testing::shownOnScreen(surface);
        for (int column = 6; column < 9; ++column)
            EXPECT_EQ(headed(shown, column), column == 6 + band) << "band " << band << ", column " << column;
    }
}

TEST_F(ReflexPanel, DrawsAnEtchedFrameFivePixelsBelowItsTop)
{
    panel->Caption("Ipsilateral Acoustic Reflexes");
    const QImage image = testing::grabControl(*panel);
    // The etched frame is a shadow line with a highlight line just inside or below it: the top at
    // rows 5 and 6, the left edge at columns 0 and 1, the right at right − 1 and right, the bottom
    // at bottom − 1 and bottom.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const auto face = gfx::sysColor(gfx::COLOR_BTNFACE);
    const auto shadow = gfx::sysColor(gfx::COLOR_BTNSHADOW);
    const auto highlight = gfx::sysColor(gfx::COLOR_BTNHIGHLIGHT);
    // Above the frame's top line, at row 2, the button face shows.
    EXPECT_EQ(testing::pixelAt(image, right - 20, 2), face);
    EXPECT_EQ(testing::pixelAt(image, right - 20, 5), shadow);
    EXPECT_EQ(testing::pixelAt(image, right - 20, 6), highlight);
    EXPECT_EQ(testing::pixelAt(image, 0, bottom / 2), shadow);
    EXPECT_EQ(testing::pixelAt(image, 1, bottom / 2), highlight);
    EXPECT_EQ(testing::pixelAt(image, right - 1, bottom / 2), shadow);
    EXPECT_EQ(testing::pixelAt(image, right, bottom / 2), highlight);
    EXPECT_EQ(testing::pixelAt(image, right / 2, bottom - 1), shadow);
    EXPECT_EQ(testing::pixelAt(image, right / 2, bottom), highlight);
}

}  // namespace
}  // namespace brisance
