/*
 * Renders the sited chart into an off-screen bitmap and checks single pixels against the geometry
 * the ChartPicture fixture sets up. The checks cover the background, standard and custom grid
 * lines, a stretched picture, label placement, line segments, symbols from an image list and text
 * points. ChartLines builds on that fixture with a one-symbol image list, a yellow grid background
 * and custom grid modes with no lines, so drawn lines stand alone on the plot. A last test places
 * the chart in a real widget container and reads the pixels shown on screen.
 */
#include "CChart.h"
#include "GdiScope.h"
#include "TestSite.h"
#include "platform/com/ControlSite.h"
#include "platform/gfx/Bitmap.h"
#include "platform/testing/ScreenPixels.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

namespace lumenplot {
namespace {

namespace com = platform::com;
namespace gfx = platform::gfx;
using com::ComPtr;
using com::S_OK;
using com::Variant;

// OLE colours are 0x00BBGGRR.
constexpr OLE_COLOR kGreen = 0x00FF00;
constexpr OLE_COLOR kRed = 0x0000FF;
constexpr OLE_COLOR kBlue = 0xFF0000;
constexpr OLE_COLOR kYellow = 0x80FFFF;

// Reorders an OLE colour into a Qt pixel: kRed, 0x0000FF, has its red in the low byte and becomes
// qRgb(255, 0, 0).
QRgb rgbOf(OLE_COLOR colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// A chart 692 x 492 pixels at 96 dots per inch with one-inch margins: the
// plot rectangle runs from (96, 96) to (596, 396), so that with the default
// ranges of 0 to 10 one unit is 50 pixels across and 30 pixels down.
struct ChartPicture : ::testing::Test {
    static constexpr int kWidth = 692;
    static constexpr int kHeight = 492;

    ComPtr<test::TestSite> site = com::make<test::TestSite>();
    ComPtr<CChart> chart = com::make<CChart>();

    void SetUp() override
    {
        // The ambient green is what every margin pixel is expected to show.
        site->ambient[com::DISPID_AMBIENT_BACKCOLOR] = Variant(kGreen);
        ASSERT_EQ(chart->SetSite(site.get()), S_OK);
        // Each margin is set to 1440, which the comment above takes as one inch, that is 96
        // pixels.
        for (auto put : {&IChart::put_LeftMargin, &IChart::put_TopMargin, &IChart::put_RightMargin, &IChart::put_BottomMargin})
            (chart.get()->*put)(1440);
    }

    // Paints into a memory context with a kWidth x kHeight compatible bitmap selected, then reads
    // that context back; an empty image is returned when the read-back gives none.
    QImage render()
    {
        const MemoryContext target(0);
        const SelectedObject bitmap(target.get(), gfx::createCompatibleBitmap(target.get(), kWidth, kHeight));
        chart->paint(target.get(), kWidth, kHeight);
        return gfx::contextImage(target.get()).value_or(QImage());
    }

    // Adds a line with the given id and colour to whichever collection the getter picks, Lines or
    // BackLines.
    ComPtr<ILine> addLine(HRESULT (IChart::*collection)(ILines**), std::int32_t id, OLE_COLOR colour)
    {
        ComPtr<ILines> lines;
        (chart.get()->*collection)(lines.put());
        ComPtr<ILine> line;
        EXPECT_EQ(lines->Add(id, line.put()), S_OK);
        line->put_LineColor(colour);
        return line;
    }
};

// Whether any pixel of the rectangle is near black: where text stands.
bool hasInk(const QImage& image, int left, int top, int right, int bottom)
{
    // Bounds are inclusive on both axes; a pixel counts as ink when its red, green and blue are
    // all below 96.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96) return true;
        }
    return false;
}

TEST_F(ChartPicture, BackgroundStandardGridAndBorder)
{
    // X 1, 5 and 9 fall at 96 + 50 x = 146, 346 and 546, and Y 1, 5 and 9 at 96 + 30 y = 126, 246
    // and 366, so Y grows downward from the plot's top; a white pixel at 147 shows the lines are
    // one pixel wide.
    const QImage image = render();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(10, 10), rgbOf(kGreen)) << "the background takes the container's colour";
    EXPECT_EQ(image.pixel(120, 110), qRgb(255, 255, 255)) << "the grid background";
    for (const int x : {146, 346, 546}) EXPECT_EQ(image.pixel(x, 110), qRgb(0, 0, 0)) << "standard X grid at " << x;
    for (const int y : {126, 246, 366}) EXPECT_EQ(image.pixel(120, y), qRgb(0, 0, 0)) << "standard Y grid at " << y;
    EXPECT_EQ(image.pixel(147, 110), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(96, 200), qRgb(0, 0, 0)) << "the border";
    EXPECT_EQ(image.pixel(300, 96), qRgb(0, 0, 0)) << "the border";
}

TEST_F(ChartPicture, APictureIsStretchedOverThePlotRectangleInsteadOfItsColour)
{
    // A single-colour picture makes every point inside the plot red once stretched; points just
    // inside the corners (98 and 593) and just outside each edge are checked.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    chart->putref_Picture(com::createPicture(picture).get());
    const QImage image = render();
    for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{98, 98}, {300, 200}, {593, 393}})
        EXPECT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << "the picture at " << x << ", " << y;
    for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{90, 200}, {300, 90}, {602, 200}, {300, 402}})
        EXPECT_EQ(image.pixel(x, y), rgbOf(kGreen)) << "the background beside the plot at " << x << ", " << y;
}

TEST_F(ChartPicture, DegenerateRangesAndColoursStillPaint)
{
    chart->put_XMax(0);       // zero span
    chart->put_YTickFreq(0);  // no step
    chart->put_BackgroundColor(static_cast<OLE_COLOR>(0x800000FF));  // no such system colour
    const QImage image = render();
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0)) << "an untranslatable colour paints black, without a message";
    // With a zero X span and a zero Y step neither standard grid is drawn, so the grid columns and
    // rows stay white.
    for (const int x : {146, 346, 546}) EXPECT_EQ(image.pixel(x, 110), qRgb(255, 255, 255)) << "no X grid at " << x;
    for (const int y : {126, 246, 366}) EXPECT_EQ(image.pixel(120, y), qRgb(255, 255, 255)) << "no Y grid at " << y;
}

TEST_F(ChartPicture, CustomGridLinesInTheirColourDashedOrInvisible)
{
    // X 5, 2, 8 and 11 map to pixels 346, 196, 496 and 646; 646 lies in the right margin, beyond
    // the plot's edge at 596.
    chart->put_XGridLineMode(grid_UseCustom);
    chart->put_YGridLineMode(grid_UseCustom);  // with no lines: none across the columns below
    chart->AddXGridLine(5, "1k", VARIANT_TRUE, VARIANT_FALSE);
    chart->AddXGridLine(2, "", VARIANT_TRUE, VARIANT_TRUE);
    chart->AddXGridLine(8, "8k", VARIANT_FALSE, VARIANT_FALSE);
    chart->AddXGridLine(11, "", VARIANT_TRUE, VARIANT_FALSE);  // beyond XMax
    const QImage image = render();

    const QRgb grid = rgbOf(0xDBDBDB);
    const QRgb white = qRgb(255, 255, 255);
    // Rows 97 to 394 keep clear of the border at 96 and 396, so every pixel there is line colour
    // only for a solid line.
    for (int y = 97; y < 395; ++y) ASSERT_EQ(image.pixel(346, y), grid) << "the solid line at row " << y;
    // The dashed line at 196 must show both colours more than 50 times in the same 298 rows.
    int dotted = 0, gaps = 0;
    for (int y = 97; y < 395; ++y) {
        const QRgb pixel = image.pixel(196, y);
        if (pixel == grid) ++dotted;
        if (pixel == white) ++gaps;
    }
    EXPECT_GT(dotted, 50);
    EXPECT_GT(gaps, 50) << "the dashed line has gaps";
    EXPECT_EQ(image.pixel(496, 200), white) << "an invisible line is not drawn";
    EXPECT_TRUE(hasInk(image, 480, 397, 512, 420)) << "but its label is";
    EXPECT_EQ(image.pixel(646, 200), rgbOf(kGreen)) << "a line beyond the range stays out of the margin";
}

TEST_F(ChartPicture, LabelsStandOnTheirSides)
{
    chart->put_XGridLineMode(grid_UseCustom);
    chart->put_YGridLineMode(grid_UseCustom);
    // The X 5 and Y 5 grid labels sit near 346 across and 246 down; the free labels at X 2 and Y 8
    // sit near 196 across and 336 down.
    chart->AddXGridLine(5, "1k", VARIANT_TRUE, VARIANT_FALSE);
    chart->AddYGridLine(5, "50", VARIANT_TRUE, VARIANT_FALSE);
    chart->AddXLabel(2, "Hz");
    chart->AddYLabel(8, "dB");

    // Grid labels below the plot and left of it; free labels on the other sides.
    QImage image = render();
    EXPECT_TRUE(hasInk(image, 330, 397, 362, 420)) << "X grid label below";
    EXPECT_FALSE(hasInk(image, 330, 70, 362, 94));
    EXPECT_TRUE(hasInk(image, 180, 70, 212, 94)) << "free X label above";
    EXPECT_TRUE(hasInk(image, 60, 236, 92, 256)) << "Y grid label left, ending 3 pixels short";
    EXPECT_FALSE(hasInk(image, 94, 236, 94, 256));
    EXPECT_TRUE(hasInk(image, 598, 326, 640, 346)) << "free Y label right";

    chart->put_XLabelPosition(grid_OnTop);
    chart->put_YLabelPosition(grid_OnRight);
    image = render();
    EXPECT_TRUE(hasInk(image, 330, 70, 362, 94)) << "X grid label above";
    EXPECT_TRUE(hasInk(image, 180, 397, 212, 420)) << "free X label below";
    EXPECT_TRUE(hasInk(image, 598, 236, 640, 256)) << "Y grid label right";
    EXPECT_TRUE(hasInk(image, 50, 326, 95, 346)) << "free Y label left";

    // A 24-point grid-line font makes the X label taller, so with grid_OnTop still set its ink is
    // sought higher, in rows 55 to 75 rather than 70 to 94.
    chart->put_GridlineFont(com::createFont({"DejaVu Sans", 24.0}).get());
    EXPECT_TRUE(hasInk(render(), 330, 55, 362, 75)) << "X grid label in the grid-line font, a row of it above the plot";
}

// Adds a 24 x 24 image list and turns off the standard grids, so every plot pixel is either the
// yellow grid background or something a line drew.
struct ChartLines : ChartPicture {
    ComPtr<gfx::ImageList> images = gfx::ImageList::create(24, 24);

    void SetUp() override
    {
        ChartPicture::SetUp();
        // One symbol: a black square of 8 pixels in the middle of white.
        QImage symbol(24, 24, QImage::Format_RGB32);
        symbol.fill(Qt::white);
        QPainter(&symbol).fillRect(8, 8, 8, 8, Qt::black);
        images->add(symbol);
        chart->putref_ImageList(images.get());
        chart->put_GridBackgroundColor(kYellow);
        chart->put_XGridLineMode(grid_UseCustom);  // no grid lines in the way
        chart->put_YGridLineMode(grid_UseCustom);
    }
};

TEST_F(ChartLines, SymbolsInTheLineColourAndSegmentsThatStopShortOfThem)
{
    // Points at X 8, 2 and 9 map to pixels 496, 196 and 546 on row 246; the third asks for symbol
    // 99, beyond the single image in the list.
    const ComPtr<ILine> line = addLine(&IChart::get_Lines, 1, kRed);
    line->AddPoint(8, 5, 0, VARIANT_TRUE, "");
    line->AddPoint(2, 5, 0, VARIANT_TRUE, "");
    line->AddPoint(9, 5, 99, VARIANT_TRUE, "");  // beyond the image list
    QImage image = render();

    // With the default buffer of 12, the segment leaving the symbol at 196 starts after 208, so
    // 204 is a gap and 210 is line; before the symbol at 496 it ends by 484, so 483 is line and
    // 488 a gap.
    const int row = 246;
    EXPECT_EQ(image.pixel(196, row), rgbOf(kRed)) << "the symbol's black turns the line colour";
    EXPECT_EQ(image.pixel(187, row - 10), rgbOf(kYellow)) << "the symbol's white is transparent";
    EXPECT_EQ(image.pixel(204, row), rgbOf(kYellow)) << "the gap after the symbol";
    EXPECT_EQ(image.pixel(210, row), rgbOf(kRed)) << "the segment";
    EXPECT_EQ(image.pixel(483, row), rgbOf(kRed));
    EXPECT_EQ(image.pixel(488, row), rgbOf(kYellow)) << "the gap before the next symbol";
    EXPECT_EQ(image.pixel(546, row), rgbOf(kYellow)) << "no symbol beyond the image list";
    EXPECT_EQ(image.pixel(520, row), rgbOf(kRed)) << "but the point still joins the line";

    chart->put_UseSymbolToLineBuffer(VARIANT_FALSE);
    image = render();
    EXPECT_EQ(image.pixel(204, row), rgbOf(kRed)) << "without gaps the segment meets the symbol";

    // Without an image list the point's own pixel is still red, but 3 rows up, inside where the
    // black square would be, stays yellow.
    chart->putref_ImageList(nullptr);
    image = render();
    EXPECT_EQ(image.pixel(196, row), rgbOf(kRed)) << "without an image list the points are drawn without symbols";
    EXPECT_EQ(image.pixel(196, row - 3), rgbOf(kYellow));
}

TEST_F(ChartLines, BackLinesLieBeneathAndInvisibleLinesAreLeftOut)
{
    // The front line runs from X 2 to 8 and the back line from 1 to 9, both on Y 5; at pixel 170,
    // X 1.48, only the back line reaches.
    const ComPtr<ILine> front = addLine(&IChart::get_Lines, 1, kRed);
    front->AddPoint(2, 5, -1, VARIANT_TRUE, "");
    front->AddPoint(8, 5, -1, VARIANT_TRUE, "");
    const ComPtr<ILine> back = addLine(&IChart::get_BackLines, 1, kBlue);
    back->AddPoint(1, 5, -1, VARIANT_TRUE, "");
    back->AddPoint(9, 5, -1, VARIANT_TRUE, "");
    // The hidden line lies on Y 7, row 306, which must stay the grid background.
    const ComPtr<ILine> hidden = addLine(&IChart::get_Lines, 2, kGreen);
    hidden->AddPoint(1, 7, -1, VARIANT_TRUE, "");
    hidden->AddPoint(9, 7, -1, VARIANT_TRUE, "");
    hidden->put_Visible(VARIANT_FALSE);
    const QImage image = render();

    EXPECT_EQ(image.pixel(300, 246), rgbOf(kRed)) << "the line over the back line";
    EXPECT_EQ(image.pixel(170, 246), rgbOf(kBlue)) << "the back line where the line does not reach";
    EXPECT_EQ(image.pixel(300, 306), rgbOf(kYellow)) << "the invisible line";
}

TEST_F(ChartLines, TextPointsAndWhatLiesOutsideThePlot)
{
    const ComPtr<ILine> line = addLine(&IChart::get_Lines, 1, kRed);
    // An unconnected text point at X 5, Y 8, so its text is sought around (346, 336).
    line->AddPoint(5, 8, -1, VARIANT_FALSE, "AB");
    const ComPtr<ILine> falling = addLine(&IChart::get_Lines, 2, kRed);
    falling->AddPoint(4, 9, 0, VARIANT_TRUE, "");
    // Y 12 maps to 456, below the plot's bottom at 396; the segment from Y 9 at 366 is checked red
    // at 380 and green at 420, below that edge.
    falling->AddPoint(4, 12, 0, VARIANT_TRUE, "");  // beyond YMax, below the plot's bottom
    const ComPtr<ILine> rising = addLine(&IChart::get_Lines, 3, kRed);
    rising->AddPoint(7, -1, 0, VARIANT_TRUE, "");  // above YMin: not mirrored onto the pixel of 1
    const QImage image = render();

    EXPECT_TRUE(hasInk(image, 330, 326, 362, 346)) << "the text centred on its point";
    EXPECT_EQ(image.pixel(296, 380), rgbOf(kRed)) << "the segment runs to the plot's edge";
    EXPECT_EQ(image.pixel(296, 420), rgbOf(kGreen)) << "and no further";
    EXPECT_EQ(image.pixel(296, 456), rgbOf(kGreen)) << "the point outside shows no symbol";
    // Y -1 maps to 66, above the plot's top at 96; mirroring about Y 0 would put it on 126, the
    // row of Y 1.
    EXPECT_EQ(image.pixel(446, 126), rgbOf(kYellow)) << "a value above YMin is not drawn at the mirrored pixel";
    EXPECT_EQ(image.pixel(446, 66), rgbOf(kGreen)) << "nor above the plot";
}

TEST_F(ChartLines, ASegmentJoinsOnlyNeighboursThatAreBothConnectedByTrue)
{
    const struct {
        VARIANT_BOOL left, right;
        bool joined;
    } cases[] = {
        {VARIANT_TRUE, VARIANT_TRUE, true},
        {VARIANT_TRUE, VARIANT_FALSE, false},
        {VARIANT_FALSE, VARIANT_TRUE, false},
        {1, 1, false},  // true is -1; any other value is not
        {VARIANT_TRUE, 1, false},
    };
    // Case i lies on the row of Y = 2 i + 1, from X 2 to X 8.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Ids start at 1 and count up, because a repeated id would be refused.
        const ComPtr<ILine> line = addLine(&IChart::get_Lines, static_cast<std::int32_t>(i + 1), kRed);
        line->AddPoint(2, 2.0 * i + 1, -1, cases[i].left, "");
        line->AddPoint(8, 2.0 * i + 1, -1, cases[i].right, "");
    }
    const QImage image = render();
    // Y 2 i + 1 maps to 96 + 30 (2 i + 1) = 126 + 60 i; X 5, halfway along each line, is pixel
    // 346.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(image.pixel(346, 126 + 60 * static_cast<int>(i)), rgbOf(cases[i].joined ? kRed : kYellow))
            << "Connect " << cases[i].left << " and " << cases[i].right;
}

TEST_F(ChartLines, AnXCaptionIsTheValueTruncatedToAWholeNumber)
{
    chart->put_XMax(10000);  // 1000, 1000.7 and 1001 all fall on the pixel 146
    const ComPtr<ILine> line = addLine(&IChart::get_Lines, 1, kRed);
    line->put_ShowXValueBySymbol(VARIANT_TRUE);
    // What stands above the point's symbol, which is centred on (146, 246).
    const auto captionOf = [&](double x) {
        line->Clear();
        line->AddPoint(x, 5, 0, VARIANT_TRUE, "");
        // An 81 x 46 area centred across on 146 and ending in the row just above 246, where the
        // caption stands.
        return render().copy(106, 200, 81, 46);
    };
    const QImage whole = captionOf(1000);
    ASSERT_TRUE(hasInk(whole, 0, 0, whole.width() - 1, whole.height() - 1)) << "the caption of 1000";
    EXPECT_EQ(captionOf(1000.7), whole) << "1000.7 is captioned 1000";
    EXPECT_NE(captionOf(1001), whole) << "1001 is not";
}

TEST(ChartWidget, ASitedChartPaintsItsWidgetInTheContainer)
{
    QWidget container;
    // A ControlSite attaches the chart to a real QWidget container, so the chart's widget becomes
    // that container's child.
    const ComPtr<com::ControlSite> site = com::make<com::ControlSite>(&container);
    site->setAmbientProperty(com::DISPID_AMBIENT_BACKCOLOR, Variant(kGreen));
    const ComPtr<CChart> chart = com::make<CChart>();
    ASSERT_EQ(site->attach(chart.get()), S_OK);
    ASSERT_EQ(chart->widget()->parentWidget(), &container);
    chart->widget()->setGeometry(0, 0, 300, 200);
    container.resize(300, 200);
    container.show();

    const QImage image = platform::testing::shownOnScreenOnceShown(*chart->widget());
    // Default margins of 20, at 1440 per inch, come to about 1.3 pixels, so the plot ends near row
    // 198 and spans almost the whole width; row 199 is margin, and column 150 is the X 5 line.
    EXPECT_EQ(image.pixel(150, 199), rgbOf(kGreen)) << "the background below the plot";
    EXPECT_EQ(image.pixel(150, 100), qRgb(0, 0, 0)) << "the standard grid's middle line";
    // Detaches the chart from the container before both go out of scope.
    site->detach();
}

}  // namespace
}  // namespace lumenplot
