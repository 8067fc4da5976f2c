/*
 * Checks PlaceReportOnPrinter against printers that are described only by the four device
 * capabilities it queries. The report's corner stands 1.6 cm from the paper edge, less the
 * printable area's physical offset in centimetres, and goes no lower than zero. Its right and
 * bottom edges lie 17 cm and 22.4 cm beyond that corner.
 */
#include "module/document/ReportPlacement.h"

#include "platform/gfx/DeviceContext.h"

#include <gtest/gtest.h>

namespace brisance {
namespace {

TEST(ReportPlacement, TheReportStands1Point6CentimetresFromThePaperEdgeOrAtThePrintableEdge)
{
    struct Case {
        const char* printer;
        int offsetX, dpiX, offsetY, dpiY;
        float X, Y;
    };
    // Offsets are in device pixels: 150 at 600 dpi is 0.25 inch, or 0.635 cm. 377 at 600 dpi is
    // 1.59597 cm, just inside the limit, while 378 gives 1.6002 cm and puts the report at the
    // printable edge. A resolution of 0 leaves the offset out.
    const Case cases[] = {
        {"no margins", 0, 600, 0, 600, 1.6f, 1.6f},
        {"a quarter inch each way", 150, 600, 150, 600, 1.6f - 0.635f, 1.6f - 0.635f},
        {"margins of their own per axis", 30, 300, 60, 300, 1.6f - 0.254f, 1.6f - 0.508f},
        {"different resolutions", 100, 600, 100, 300, 1.6f - 0.42333f, 1.6f - 0.84667f},
        {"a left margin just inside 1.6 cm", 377, 600, 0, 600, 1.6f - 1.59597f, 1.6f},
        {"a left margin just beyond 1.6 cm", 378, 600, 0, 600, 0.0f, 1.6f},
        {"a top margin wider than 1.6 cm", 0, 600, 1200, 600, 1.6f, 0.0f},
        {"a device without a resolution", 50, 0, 50, 0, 1.6f, 1.6f},
    };
    for (const Case& c : cases) {
        const ReportPlacement placement = PlaceReportOnPrinter([&c](int index) {
            namespace gfx = platform::gfx;
            switch (index) {
            case gfx::PHYSICALOFFSETX: return c.offsetX;
            case gfx::LOGPIXELSX: return c.dpiX;
            case gfx::PHYSICALOFFSETY: return c.offsetY;
            case gfx::LOGPIXELSY: return c.dpiY;
            default: return 0;
            }
        });
        EXPECT_NEAR(placement.X, c.X, 1e-4) << c.printer;
        EXPECT_NEAR(placement.Y, c.Y, 1e-4) << c.printer;
        EXPECT_FLOAT_EQ(placement.W, placement.X + 17.0f) << c.printer;
        EXPECT_FLOAT_EQ(placement.H, placement.Y + 22.4f) << c.printer;
    }
}

}  // namespace
}  // namespace brisance
