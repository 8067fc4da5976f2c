/*
 * Places the fixed-size report on the printer page in centimetres. Its origin is the margin from
 * the paper edge minus the printer's unprintable offset, never below zero. W and H are the far
 * edges, origin plus size, not sizes.
 */
#include "module/document/ReportPlacement.h"

#include "platform/gfx/DeviceContext.h"

namespace brisance {
namespace {

constexpr double kMarginFromPaperEdge = 1.6;
constexpr double kCentimetresPerInch = 2.54;
constexpr float kReportWidth = 17.0f;
constexpr float kReportHeight = 22.4f;

// The report's edge from the printable area's edge, never outside it.
float edgeInPrintableArea(int physicalOffset, int dotsPerInch)
{
    // A zero or negative resolution would divide by zero, so the full margin is used.
    if (dotsPerInch <= 0)
        return static_cast<float>(kMarginFromPaperEdge);
    // For example, an offset of 100 dots at 600 dpi is about 0.423 cm, which gives an edge of
    // about 1.177 cm.
    const double edge =
        kMarginFromPaperEdge - static_cast<double>(physicalOffset) / dotsPerInch * kCentimetresPerInch;
    return edge < 0 ? 0.0f : static_cast<float>(edge);
}

}  // namespace

ReportPlacement PlaceReportOnPrinter(const PrinterCaps& deviceCaps)
{
    namespace gfx = platform::gfx;
    ReportPlacement placement;
    placement.X = edgeInPrintableArea(deviceCaps(gfx::PHYSICALOFFSETX), deviceCaps(gfx::LOGPIXELSX));
    placement.Y = edgeInPrintableArea(deviceCaps(gfx::PHYSICALOFFSETY), deviceCaps(gfx::LOGPIXELSY));
    placement.W = placement.X + kReportWidth;
    placement.H = placement.Y + kReportHeight;
    return placement;
}

}  // namespace brisance
