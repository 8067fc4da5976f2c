// A chart keeps its picture surface and its recoloured symbols from one paint
// to the next: what it paints after a change must be what a new chart with
// the same content paints, with nothing of the earlier picture left over. Its
// window copies the kept picture until something it shows changes, also
// through a change that asks for no repaint.

#include "CChart.h"
#include "GdiScope.h"
#include "SamePixels.h"
#include "TestSite.h"
#include "platform/com/DispatchIds.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Draw.h"
#include "platform/gfx/Metafile.h"
#include "platform/machine/MachineRoot.h"
#include "platform/testing/ScreenPixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace lumenplot {
namespace {

namespace com = platform::com;
namespace gfx = platform::gfx;
using com::ComPtr;

// OLE colours are 0x00BBGGRR.
constexpr OLE_COLOR kRed = 0x0000FF;
constexpr OLE_COLOR kBlue = 0xFF0000;
constexpr OLE_COLOR kGreen = 0x00FF00;

QRgb rgbOf(OLE_COLOR colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// A 24 x 24 symbol: a black square of 8 pixels, or a black ring, on white.
QImage symbol(bool ring)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (ring)
        painter.drawEllipse(4, 4, 16, 16);
    else
        painter.fillRect(8, 8, 8, 8, Qt::black);
    return image;
}

ComPtr<gfx::ImageList> imageListOf(const QImage& image)
{
    auto images = gfx::ImageList::create(24, 24);
    images->add(image);
    return images;
}

// A chart 692 x 492 pixels with one-inch margins and the default ranges of 0
// to 10: x = 2 lies at pixel 196, y = 5 at 246 and y = 8 at 336. It is not
// interactive, so that the focus of its window shows no cross-hair.
struct Audiogram {
    ComPtr<test::TestSite> site = com::make<test::TestSite>();
    ComPtr<CChart> chart = com::make<CChart>();
    ComPtr<gfx::ImageList> images = imageListOf(symbol(false));

    Audiogram()
    {
        chart->SetSite(site.get());
        chart->put_InteractiveMode(VARIANT_FALSE);
        for (auto put : {&IChart::put_LeftMargin, &IChart::put_TopMargin, &IChart::put_RightMargin, &IChart::put_BottomMargin})
            (chart.get()->*put)(1440);
        chart->putref_ImageList(images.get());
        addLine(1, kRed, 5);
        addLine(2, kBlue, 8);
    }

    ComPtr<ILine> addLine(std::int32_t id, OLE_COLOR colour, double y)
    {
        ComPtr<ILines> lines;
        chart->get_Lines(lines.put());
        ComPtr<ILine> line;
        lines->Add(id, line.put());
        line->put_LineColor(colour);
        line->AddPoint(2, y, 0, VARIANT_TRUE, "");
        line->AddPoint(8, y, 0, VARIANT_TRUE, "");
        return line;
    }

    ComPtr<ILine> line(std::int32_t id)
    {
        ComPtr<ILines> lines;
        chart->get_Lines(lines.put());
        ComPtr<ILine> found;
        lines->Item(id, found.put());
        return found;
    }

    QImage paint(int width = 692, int height = 492)
    {
        const MemoryContext target(0);
        const SelectedObject bitmap(target.get(), gfx::createCompatibleBitmap(target.get(), width, height));
        chart->paint(target.get(), width, height);
        return gfx::contextImage(target.get()).value_or(QImage());
    }

    // What the screen shows of the chart's window after a paint of all of
    // it. The test site asks the window for no paint of its own, so only this
    // one paints it.
    QImage shown()
    {
        QWidget* window = chart->widget();
        if (!window->isVisible()) window->resize(692, 492);
        window->update();
        return platform::testing::shownOnScreenOnceShown(*window);
    }
};

std::string underlayPath() { return (platform::machine::root() / "underlay.emf").string(); }

// Custom grid lines at 2, 5 and 8 on both axes, and a metafile at
// underlayPath() that fills the span between them with green.
void underlayGrid(Audiogram& a)
{
    a.chart->put_XGridLineMode(grid_UseCustom);
    a.chart->put_YGridLineMode(grid_UseCustom);
    for (const double position : {2.0, 5.0, 8.0}) {
        a.chart->AddXGridLine(position, "", VARIANT_TRUE, VARIANT_FALSE);
        a.chart->AddYGridLine(position, "", VARIANT_TRUE, VARIANT_FALSE);
    }
    const gfx::Rect frame{0, 0, 100, 100};
    const gfx::DcHandle recording = gfx::createEnhMetaFile(0, underlayPath(), &frame);
    const gfx::ObjectHandle brush = gfx::createSolidBrush(kGreen);
    gfx::fillRect(recording, frame, brush);
    gfx::deleteObject(brush);
    gfx::deleteEnhMetaFile(gfx::closeEnhMetaFile(recording));
}

TEST(ChartRepaint, LinesSharingASymbolShowItEachInItsOwnColour)
{
    Audiogram audiogram;
    const QImage image = audiogram.paint();
    EXPECT_EQ(image.pixel(196, 246), rgbOf(kRed));
    EXPECT_EQ(image.pixel(196, 336), rgbOf(kBlue));
}

// Whether the repainted picture is the new chart's, and else where it differs.
::testing::AssertionResult samePicture(const QImage& repainted, const QImage& fresh)
{
    if (repainted.size() != fresh.size()) return ::testing::AssertionFailure() << "the pictures differ in size";
    return test::samePixels(repainted, fresh, QRegion(fresh.rect()), "the repaint", "a new chart");
}

struct Change {
    const char* what;
    std::function<void(Audiogram&)> apply;
    int width = 692;
    int height = 492;
};

TEST(ChartRepaint, AfterAChangeShowsWhatANewChartShows)
{
    const Change changes[] = {
        {"a line recoloured", [](Audiogram& a) { a.line(1)->put_LineColor(kGreen); }},
        {"another image list", [](Audiogram& a) { a.chart->putref_ImageList(imageListOf(symbol(true)).get()); }},
        {"the image list's image replaced",
         [](Audiogram& a) {
             a.images->clear();
             a.images->add(symbol(true));
         }},
        {"the lines cleared", [](Audiogram& a) { a.chart->ClearLines(); }},
        {"a line moved",
         [](Audiogram& a) {
             a.line(2)->Clear();
             a.line(2)->AddPoint(4, 2, 0, VARIANT_TRUE, "");
         }},
        {"a smaller window", [](Audiogram&) {}, 500, 400},
    };
    for (const Change& change : changes) {
        Audiogram kept;
        kept.paint();
        change.apply(kept);
        Audiogram fresh;
        change.apply(fresh);
        const QImage repainted = kept.paint(change.width, change.height);
        EXPECT_TRUE(samePicture(repainted, fresh.paint(change.width, change.height))) << change.what;
    }
}

TEST(ChartRepaint, TheWindowShowsALineWhereItWasMovedWithoutARefresh)
{
    Audiogram audiogram;
    ASSERT_EQ(audiogram.shown().pixel(196, 246), rgbOf(kRed));
    const int repaints = audiogram.site->repaints;
    const ComPtr<ILine> line = audiogram.line(1);
    for (const double x : {2, 8}) line->RemovePoint(x);
    for (const double x : {2, 8}) line->AddPoint(x, 2, 0, VARIANT_TRUE, "");

    const QImage shown = audiogram.shown();
    EXPECT_EQ(shown.pixel(196, 156), rgbOf(kRed)) << "the line at its new y";
    EXPECT_NE(shown.pixel(196, 246), rgbOf(kRed)) << "nor at its old one";
    EXPECT_EQ(audiogram.site->repaints, repaints) << "the change itself asks for no repaint";
}

struct UnrefreshedChange {
    const char* what;
    std::function<void(Audiogram&)> apply;
    // Made on both charts before the window first shows.
    std::function<void(Audiogram&)> prepare = [](Audiogram&) {};
};

ComPtr<ILines> backLinesOf(Audiogram& a)
{
    ComPtr<ILines> lines;
    a.chart->get_BackLines(lines.put());
    return lines;
}

ComPtr<ILines> linesOf(Audiogram& a)
{
    ComPtr<ILines> lines;
    a.chart->get_Lines(lines.put());
    return lines;
}

TEST(ChartRepaint, TheWindowShowsEveryChangeThatAsksForNoRepaint)
{
    VARIANT_BOOL removed = VARIANT_FALSE;
    const UnrefreshedChange changes[] = {
        {"a point added", [](Audiogram& a) { a.line(1)->AddPoint(5, 1, 0, VARIANT_TRUE, ""); }},
        {"a point removed", [](Audiogram& a) { a.line(1)->RemovePoint(8); }},
        {"the points cleared", [](Audiogram& a) { a.line(2)->Clear(); }},
        {"a line added", [](Audiogram& a) { a.addLine(3, kGreen, 2); }},
        {"a line removed", [&removed](Audiogram& a) { linesOf(a)->Remove(2, &removed); }},
        {"the lines cleared through their collection", [](Audiogram& a) { linesOf(a)->Clear(); }},
        {"a back line added",
         [](Audiogram& a) {
             ComPtr<ILine> line;
             backLinesOf(a)->Add(1, line.put());
             line->AddPoint(1, 9, 0, VARIANT_TRUE, "");
         }},
        {"a line recoloured", [](Audiogram& a) { a.line(1)->put_LineColor(kGreen); }},
        {"a line dotted", [](Audiogram& a) { a.line(1)->put_LineStyle(2); }},
        {"a line widened", [](Audiogram& a) { a.line(1)->put_LineWidth(4); }},
        {"a line hidden", [](Audiogram& a) { a.line(2)->put_Visible(VARIANT_FALSE); }},
        {"x values shown by the symbols", [](Audiogram& a) { a.line(1)->put_ShowXValueBySymbol(VARIANT_TRUE); }},
        {"another image list", [](Audiogram& a) { a.chart->putref_ImageList(imageListOf(symbol(true)).get()); }},
        {"the Y labels moved to the right", [](Audiogram& a) { a.chart->put_YLabelPosition(grid_OnRight); },
         [](Audiogram& a) { a.chart->AddYLabel(5, "dB"); }},
        {"a metafile named", [](Audiogram& a) { a.chart->put_MetaFilename(underlayPath()); }, underlayGrid},
        {"sited again by a container of another background",
         [](Audiogram& a) {
             a.site->ambient[com::DISPID_AMBIENT_BACKCOLOR] = com::Variant(std::int32_t{kGreen});
             a.chart->SetSite(a.site.get());
         }},
        {"sited again by a container of another font",
         [](Audiogram& a) {
             a.site->ambient[com::DISPID_AMBIENT_FONT] = com::Variant(com::createFont({"DejaVu Sans", 20.0}));
             a.chart->SetSite(a.site.get());
         },
         [](Audiogram& a) { a.chart->AddYLabel(5, "dB"); }},
        {"the metafile drawn over the grid", [](Audiogram& a) { a.chart->put_DrawMetafileOverGrid(VARIANT_TRUE); },
         [](Audiogram& a) {
             underlayGrid(a);
             a.chart->put_MetaFilename(underlayPath());
         }},
    };
    for (const UnrefreshedChange& change : changes) {
        SCOPED_TRACE(change.what);
        Audiogram kept;
        change.prepare(kept);
        const QImage before = kept.shown();
        change.apply(kept);
        Audiogram fresh;
        change.prepare(fresh);
        change.apply(fresh);
        const QImage after = kept.shown();
        EXPECT_TRUE(after != before) << "the change shows";
        EXPECT_TRUE(samePicture(after, fresh.shown()));
    }
}

}  // namespace
}  // namespace lumenplot
