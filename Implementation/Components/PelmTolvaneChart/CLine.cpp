/*
 * Implements one chart line whose state lives in a LineData. Every setter goes through change,
 * which stores the value and sets the shared stale mark. AddPoint, RemovePoint and Clear edit the
 * points and then set the same mark, so the chart draws the line anew at its next paint. Getters
 * copy a stored value out through give. The dispatch table lets late-bound callers reach each
 * typed method by name or dispid.
 */
#include "CLine.h"

#include "Give.h"

namespace lumenplot {

using platform::com::S_OK;

namespace {

using LineMember = platform::com::DispatchMember<ILine>;
// Each entry pairs a dispatch name and dispid with the typed method, or with a getter and setter
// pair; LineID lists only a getter, so it has no setter by dispatch either.
constexpr LineMember kLineMembers[] = {
    LineMember::property<&ILine::get_LineColor, &ILine::put_LineColor>("LineColor", line_dispid::LineColor),
    LineMember::method<&ILine::AddPoint>("AddPoint", line_dispid::AddPoint),
    LineMember::property<&ILine::get_LineID>("LineID", line_dispid::LineID),
    LineMember::method<&ILine::RemovePoint>("RemovePoint", line_dispid::RemovePoint),
    LineMember::property<&ILine::get_Visible, &ILine::put_Visible>("Visible", line_dispid::Visible),
    LineMember::property<&ILine::get_LineStyle, &ILine::put_LineStyle>("LineStyle", line_dispid::LineStyle),
    LineMember::property<&ILine::get_LineWidth, &ILine::put_LineWidth>("LineWidth", line_dispid::LineWidth),
    LineMember::method<&ILine::Clear>("Clear", line_dispid::Clear),
    LineMember::property<&ILine::get_ShowXValueBySymbol, &ILine::put_ShowXValueBySymbol>("ShowXValueBySymbol",
                                                                                         line_dispid::ShowXValueBySymbol),
};

}  // namespace

std::span<const LineMember> lineMembers() { return kLineMembers; }

HRESULT CLine::get_LineColor(OLE_COLOR* colour) { return give(colour, m_data.LineColor); }
HRESULT CLine::put_LineColor(OLE_COLOR colour) { return change(m_data.LineColor, colour); }

HRESULT CLine::AddPoint(double X, double Y, std::int32_t SymbolID, VARIANT_BOOL newVal, const std::string& SymbolString)
{
    // The point handling itself is in addPoint; this only packs the five arguments, in order, into
    // one point.
    addPoint(m_data, {X, Y, SymbolID, newVal, SymbolString});
    // Without a chart's mark, as for a line made with no mark, this does nothing.
    markStale(m_picture);
    return S_OK;
}

// The id is fixed when the line is built and no member changes it, so it stays the key its
// collection gave it.
HRESULT CLine::get_LineID(std::int32_t* id) { return give(id, m_id); }

HRESULT CLine::RemovePoint(double X)
{
    // How a point is found by X, and what happens when no point has that X, is left to
    // removePoint; the mark is set either way.
    removePoint(m_data, X);
    markStale(m_picture);
    return S_OK;
}

HRESULT CLine::get_Visible(VARIANT_BOOL* visible) { return give(visible, m_data.Visible); }
HRESULT CLine::put_Visible(VARIANT_BOOL visible) { return change(m_data.Visible, visible); }

HRESULT CLine::get_LineStyle(std::int32_t* style) { return give(style, m_data.LineStyle); }
HRESULT CLine::put_LineStyle(std::int32_t style) { return change(m_data.LineStyle, style); }

HRESULT CLine::get_LineWidth(std::int32_t* width) { return give(width, m_data.LineWidth); }
HRESULT CLine::put_LineWidth(std::int32_t width) { return change(m_data.LineWidth, width); }

HRESULT CLine::Clear()
{
    // Only the points go; colour, style, width, visibility and the symbol setting are kept.
    m_data.points.clear();
    markStale(m_picture);
    return S_OK;
}

HRESULT CLine::get_ShowXValueBySymbol(VARIANT_BOOL* show) { return give(show, m_data.ShowXValueBySymbol); }
HRESULT CLine::put_ShowXValueBySymbol(VARIANT_BOOL show) { return change(m_data.ShowXValueBySymbol, show); }

}  // namespace lumenplot
