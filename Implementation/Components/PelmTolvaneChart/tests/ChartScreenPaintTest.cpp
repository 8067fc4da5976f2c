// What the screen shows of a chart's window, whatever covers a part of it:
// after a change, every part of the window that can be seen shows the chart
// as it is now, and a chart left alone is not painted again. The window is
// read from the screen, as the platform holds it, never drawn anew for the
// test.

#include "CChart.h"
#include "GdiScope.h"
#include "SamePixels.h"
#include "platform/com/ControlSite.h"
#include "platform/com/DispatchIds.h"
#include "platform/gfx/Bitmap.h"
#include "platform/testing/ScreenPixels.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace lumenplot {
namespace {

namespace com = platform::com;
namespace gfx = platform::gfx;
using com::ComPtr;
using platform::testing::shownOnScreen;

// OLE colours are 0x00BBGGRR.
constexpr OLE_COLOR kRed = 0x0000FF;
constexpr OLE_COLOR kGreen = 0x00FF00;
constexpr QRect kChartRect(0, 0, 692, 492);

// A chart of kChartRect with one-inch margins and the default ranges of 0 to
// 10, and a red line from x = 2 to 8 at y = 5: pixel row 246 (y = 8 lies at
// row 336).
void drawChart(CChart& chart)
{
    for (auto put : {&IChart::put_LeftMargin, &IChart::put_TopMargin, &IChart::put_RightMargin, &IChart::put_BottomMargin})
        (chart.*put)(1440);
    ComPtr<ILines> lines;
    chart.get_Lines(lines.put());
    ComPtr<ILine> line;
    lines->Add(1, line.put());
    line->put_LineColor(kRed);
    for (const double x : {2, 8}) line->AddPoint(x, 5, -1, VARIANT_TRUE, "");
}

// Moves the line to y = 8 without asking for a repaint.
void moveLine(CChart& chart)
{
    ComPtr<ILines> lines;
    chart.get_Lines(lines.put());
    ComPtr<ILine> line;
    lines->Item(1, line.put());
    line->Clear();
    for (const double x : {2, 8}) line->AddPoint(x, 8, -1, VARIANT_TRUE, "");
}

// What covers a part of the chart's window.
enum class Covering { Nothing, PanelOverACorner, ScrolledPartlyOut, MaskedCorner };

// A chart's window shown in a window of its own, and the part of it that can
// be seen, in the chart's pixels.
struct ShownChart {
    QWidget window;
    QScrollArea* area = nullptr;
    ComPtr<com::ControlSite> site;
    ComPtr<CChart> chart = com::make<CChart>();
    QRegion seen{kChartRect};

    explicit ShownChart(Covering covering)
    {
        window.resize(800, 600);
        QWidget* container = &window;
        if (covering == Covering::MaskedCorner) {
            // A container whose mask cuts off the chart's lower right corner.
            container = new QWidget(&window);
            container->setGeometry(kChartRect);
            const QRegion shape = QRegion(kChartRect) - QRect(500, 350, 250, 200);
            container->setMask(shape);
            seen = shape;
        }
        if (covering == Covering::ScrolledPartlyOut) {
            area = new QScrollArea(&window);
            area->setGeometry(0, 0, 500, 400);
            container = new QWidget;
            container->resize(kChartRect.size());
            area->setWidget(container);
        }
        site = com::make<com::ControlSite>(container);
        site->attach(chart.get());
        drawChart(*chart);
        widget()->setGeometry(kChartRect);
        if (covering == Covering::PanelOverACorner) {
            // An opaque child of the window over the chart's lower right corner.
            auto* panel = new QWidget(&window);
            panel->setAutoFillBackground(true);
            panel->setGeometry(500, 350, 250, 200);
            seen -= panel->geometry();
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (area) {
            area->horizontalScrollBar()->setValue(100);
            seen &= QRect(widget()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
        }
    }

    ~ShownChart() { site->detach(); }

    QWidget* widget() { return chart->widget(); }
};

// The picture of a new chart, sited by a container of no ambient
// properties and made by the same calls, drawn whole.
QImage freshPicture(const std::function<void(CChart&)>& change)
{
    const ComPtr<com::ControlSite> site = com::make<com::ControlSite>(nullptr);
    const ComPtr<CChart> chart = com::make<CChart>();
    chart->SetSite(site.get());
    drawChart(*chart);
    change(*chart);
    const MemoryContext target(0);
    const SelectedObject bitmap(target.get(), gfx::createCompatibleBitmap(target.get(), kChartRect.width(), kChartRect.height()));
    chart->paint(target.get(), kChartRect.width(), kChartRect.height());
    return gfx::contextImage(target.get()).value_or(QImage()).convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the picture in every part that can be seen.
::testing::AssertionResult showsPicture(const QImage& screen, const QImage& picture, const QRegion& seen)
{
    return test::samePixels(screen, picture, seen, "the screen", "the chart");
}

struct ScreenChange {
    const char* what;
    // The change, made on the shown chart and on a new one.
    std::function<void(CChart&)> change;
    // What asks the window for its paint after the change.
    std::function<void(ShownChart&)> paint;
};

TEST(ChartScreenPaint, AfterAChangeEveryPartThatCanBeSeenShowsTheChartAsItIsNowAndAnIdleChartPaintsNoMore)
{
    const ComPtr<com::ControlSite> greenSite = com::make<com::ControlSite>(nullptr);
    greenSite->setAmbientProperty(com::DISPID_AMBIENT_BACKCOLOR, com::Variant(std::int32_t{kGreen}));
    const ScreenChange changes[] = {
        {"a line moved and the chart refreshed", moveLine, [](ShownChart& s) { s.chart->Refresh(); }},
        // The change itself asks for no repaint: the window's own paint shows it.
        {"sited again by a container of another background",
         [&greenSite](CChart& chart) { chart.SetSite(greenSite.get()); }, [](ShownChart& s) { s.widget()->update(); }},
    };
    const struct {
        const char* what;
        Covering covering;
    } coverings[] = {
        {"nothing over the chart", Covering::Nothing},
        {"an opaque panel over a corner", Covering::PanelOverACorner},
        {"partly scrolled out of a scroll area", Covering::ScrolledPartlyOut},
        {"a corner cut off by its container's mask", Covering::MaskedCorner},
    };
    for (const auto& covering : coverings)
        for (const ScreenChange& change : changes) {
            SCOPED_TRACE(std::string(covering.what) + ", " + change.what);
            ShownChart shown(covering.covering);
            ASSERT_TRUE(showsPicture(shownOnScreen(*shown.widget()), freshPicture([](CChart&) {}), shown.seen));

            change.change(*shown.chart);
            change.paint(shown);
            EXPECT_TRUE(showsPicture(shownOnScreen(*shown.widget()), freshPicture(change.change), shown.seen));

            const platform::testing::PaintCount idle(*shown.widget());
            QTest::qWait(1000);
            EXPECT_EQ(idle.paints, 0) << "paints in an idle second";
        }
}

}  // namespace
}  // namespace lumenplot
