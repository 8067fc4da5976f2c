/*
 * The chart control's implementation. Each property put stores its value in the properties, grid
 * records, font slots or picture, then either asks for a repaint or only sets the shared stale
 * mark. A screen paint goes through render, which draws every layer of the current scene into a
 * kept offscreen bitmap. copyPicture then copies all or part of that bitmap to the target, and
 * drawHighlight draws the cross-hair over it. Persistence reads and writes the picture and then
 * the four fonts. Printing draws a fresh scene through PrintChart rather than the kept bitmap.
 */
#include "CChart.h"

#include "ChartPrinting.h"
#include "ChartRenderer.h"
#include "ChartWidget.h"
#include "DibSection.h"
#include "GdiScope.h"
#include "Give.h"
#include "PelmTolvaneChart/ClassIds.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Objects.h"
#include "platform/runtime/RuntimeError.h"

#include <QRegion>

#include <cstdlib>

namespace lumenplot {

namespace com = platform::com;
namespace gfx = platform::gfx;
using com::ComPtr;
using com::E_FAIL;
using com::E_POINTER;
using com::S_FALSE;
using com::S_OK;

namespace {

HRESULT giveLines(ILines** out, const ComPtr<CLines>& lines)
{
    // The out pointer is cleared before the lines are checked, so a caller that gets E_FAIL also
    // finds null there.
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!lines) return E_FAIL;
    *out = ComPtr<ILines>(lines).detach();
    return S_OK;
}

// Unlike giveLines, an empty object is no failure: the caller gets null and S_OK.
template <class I>
HRESULT giveObject(I** out, const ComPtr<I>& object)
{
    if (!out) return E_POINTER;
    *out = ComPtr<I>(object).detach();
    return S_OK;
}

std::optional<com::FontDescription> descriptionOf(const ComPtr<IFont>& font)
{
    // An empty font slot reaches the scene as no description rather than as a default font.
    if (!font) return std::nullopt;
    return font->description();
}

// Whether the exposed rectangles, which do not overlap (a window's paint
// gives them so), hold all of the region.
bool covers(std::span<const gfx::Rect> exposed, QRegion region)
{
    // Each rectangle is cut out of the region, and whatever remains was not exposed. For example,
    // a 100x100 region with one exposed 100x50 rectangle at its top leaves 100x50, so the result
    // is false.
    for (const gfx::Rect& rect : exposed) region -= QRect(rect.left, rect.top, rect.width(), rect.height());
    return region.isEmpty();
}

}  // namespace

// Both line collections share m_stale, so a change to a line marks the picture stale without any
// call back to the chart.
CChart::CChart() : m_lines(com::make<CLines>(m_stale)), m_backLines(com::make<CLines>(m_stale))
{
    // The point through which sinks of the chart's events connect.
    addConnectionPoint(_IChartEvents::iid);
}

CChart::~CChart()
{
    // QPointer gives null once Qt has destroyed the widget itself, and deleting null does nothing.
    delete m_widget.data();
    // The kept bitmap belongs to the chart; only render creates or replaces it.
    if (m_offscreen) gfx::deleteObject(m_offscreen);
}

void CChart::repaint()
{
    // The mark is set first, so whichever paint follows draws the picture anew. With neither a
    // site nor a widget, only the mark is set.
    markStale(m_stale);
    // A container that sites the chart decides when to paint; without a site, the widget's update
    // schedules a Qt paint.
    if (m_site)
        m_site->RequestRepaint();
    else if (m_widget)
        m_widget->update();
}

ChartScene CChart::scene() const
{
    // Both the screen render and printing draw from this snapshot, so a printout shows what the
    // screen would show. A missing picture gives a null image.
    return {m_properties,
            m_grid,
            descriptionOf(m_fonts[SymbolSlot]),
            descriptionOf(m_fonts[SymbolDescriptionSlot]),
            descriptionOf(m_fonts[GridlineSlot]),
            descriptionOf(m_fonts[LabelSlot]),
            m_picture ? m_picture->image() : QImage(),
            m_imageList.get(),
            m_backLines->data(),
            m_lines->data()};
}

void CChart::paint(gfx::DcHandle target, int width, int height)
{
    // Unlike paintExposed, this paint always draws the picture anew. When that fails, nothing is
    // copied and no cross-hair is drawn.
    if (!render(target, width, height)) return;
    copyPicture(target, {0, 0, width, std::abs(height)});
    drawHighlight(target);
}

void CChart::paintExposed(gfx::DcHandle target, int width, int height, std::span<const gfx::Rect> exposed)
{
    // The absolute height matches what render stores in m_offscreenSize, so a negative height
    // still compares equal.
    const gfx::Size size{width, std::abs(height)};
    const gfx::Size dpi{gfx::getDeviceCaps(target, gfx::LOGPIXELSX), gfx::getDeviceCaps(target, gfx::LOGPIXELSY)};
    // A kept picture serves only for the same pixel size and the same resolution. Moving to a
    // screen with another DPI therefore forces a new drawing.
    const bool kept = m_offscreen && size == m_offscreenSize && dpi == m_offscreenDpi;
    // Qt leaves out of a paint what cannot be seen (under an opaque sibling,
    // outside a scroll area), which shows the picture when it comes to view.
    const QRegion seen = m_widget ? m_widget->visibleRegion() : QRegion(0, 0, size.cx, size.cy);
    // Example: a 20x20 rectangle is uncovered after a line changed. The picture is kept and stale,
    // no whole paint has been asked for yet, and the rectangle covers less than the visible
    // region. The old picture is copied there and one update is asked for. That next paint finds
    // m_wholePaintAsked set and renders.
    if (kept && m_stale->stale && !m_wholePaintAsked && !covers(exposed, seen)) {
        // The rest of the window shows the kept picture, so this part shows
        // it too, and the whole window is drawn anew at its next paint: a
        // window never shows two states of the chart at once.
        m_wholePaintAsked = true;
        if (m_widget) m_widget->update();
    } else if ((!kept || m_stale->stale) && !render(target, width, height)) {
        return;
    }
    // The picture was drawn at the target's origin, so each rectangle has the same coordinates in
    // the source and the target.
    for (const gfx::Rect& rect : exposed) copyPicture(target, rect);
    drawHighlight(target);
}

bool CChart::render(gfx::DcHandle target, int width, int height)
{
    // render keeps and compares the size in this positive form.
    height = std::abs(height);
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.scale = DeviceScale::of(target);
    const int dpiX = gfx::getDeviceCaps(target, gfx::LOGPIXELSX);
    const int dpiY = gfx::getDeviceCaps(target, gfx::LOGPIXELSY);
    // The margins are converted to pixels with each axis's own resolution. The resulting rectangle
    // is kept in m_plot below for the mouse and the cross-hair.
    const PlotRect plot = plotRectFromMargins(width, height, m_properties.margins, dpiX, dpiY);
    canvas.mapping = m_properties.mapping(plot);

    // Drawing happens in a memory context compatible with the target, so the result can be copied
    // to it directly.
    const MemoryContext memory(target);
    canvas.dc = memory.get();
    canvas.symbols = &m_symbols;
    // The background layer covers the whole picture, so a kept picture of the
    // same size is drawn over.
    if (!m_offscreen || m_offscreenSize != gfx::Size{width, height}) {
        // A bitmap of the wrong size is freed before it is replaced. If creation fails, the handle
        // is zero, and the selection below fails.
        if (m_offscreen) gfx::deleteObject(m_offscreen);
        m_offscreen = gfx::createCompatibleBitmap(target, width, height);
    }
    // Borrowed selection: the chart keeps ownership of the bitmap, which only this class deletes.
    const SelectedObject bitmap(canvas.dc, m_offscreen, SelectedObject::Borrowed);
    // On failure the stale mark and the kept size, DPI and plot stay as they were, so the next
    // paint tries again.
    if (!bitmap) return false;
    DrawChartLayers(canvas, scene());
    // Done after drawing, so the cache keeps exactly the symbols this picture used, ready for the
    // next one.
    m_symbols.dropUnused();
    // The bookkeeping below is updated only after a successful drawing, so a kept picture always
    // matches the recorded size and DPI.
    m_plot = plot;
    m_offscreenSize = {width, height};
    m_offscreenDpi = {dpiX, dpiY};
    m_stale->stale = false;
    // Any whole paint that was asked for has now happened, so later partial paints may ask again.
    m_wholePaintAsked = false;
    return true;
}

void CChart::copyPicture(gfx::DcHandle target, const gfx::Rect& rect) const
{
    const MemoryContext memory(target);
    // With no kept bitmap, the selection fails and nothing is copied.
    const SelectedObject bitmap(memory.get(), m_offscreen, SelectedObject::Borrowed);
    if (!bitmap) return;
    // A raster printer takes the picture as a device-independent section.
    if (gfx::getDeviceCaps(target, gfx::TECHNOLOGY) == gfx::DT_RASPRINTER)
        SendSurfaceAsDib(target, memory.get(), rect);
    else
        gfx::bitBlt(target, rect.left, rect.top, rect.width(), rect.height(), memory.get(), rect.left, rect.top, gfx::SRCCOPY);
}

void CChart::drawHighlight(gfx::DcHandle target) const
{
    // A pen is created for each call and deleted once the cross-hair is drawn, so no GDI object
    // outlives the paint.
    const gfx::ObjectHandle pen = createHighlightPen(plainRgb(m_properties.HighlightColor));
    DrawCrossHair(target, mapping(), m_highlight, pen);
    gfx::deleteObject(pen);
}

// IControl

HRESULT CChart::SetSite(com::IControlSite* site)
{
    // The site is replaced even by null. Without a site, repaint falls back to the widget.
    m_site = ComPtr<com::IControlSite>(site);
    if (!site) return S_OK;
    for (ComPtr<IFont>& font : m_fonts) {
        com::Variant ambient;
        // The old font is dropped first, so a slot never keeps a previous site's font.
        font.reset();
        if (site->GetAmbientProperty(com::DISPID_AMBIENT_FONT, &ambient) == S_OK)
            if (const auto* object = ambient.get<com::Variant::Object>()) font = object->as<IFont>();
        // When the container offers no ambient font, the slot gets a newly created font.
        if (!font) font = com::createFont();
    }
    takeAmbientBackground();
    // The new fonts and background show at the next paint.
    markStale(m_stale);
    return S_OK;
}

void CChart::takeAmbientBackground()
{
    com::Variant ambient;
    // With no site, or when the property cannot be read, the background colour stays as it was.
    if (!m_site || m_site->GetAmbientProperty(com::DISPID_AMBIENT_BACKCOLOR, &ambient) != S_OK) return;
    try {
        m_properties.BackgroundColor = ambient.toLong();
    } catch (const platform::runtime::RuntimeError&) {
        // An ambient value that is no colour leaves the colour as it was.
    }
}

HRESULT CChart::OnAmbientPropertyChange(DISPID dispid)
{
    // DISPID_UNKNOWN reports that several ambient properties may have changed at once, so the
    // background is read again then too.
    if (dispid == com::DISPID_AMBIENT_BACKCOLOR || dispid == com::DISPID_UNKNOWN) {
        takeAmbientBackground();
        repaint();
    }
    return S_OK;
}

QWidget* CChart::widget()
{
    // The widget is made on the first request and deleted by the destructor. If Qt has destroyed
    // it, QPointer is null and a new one is made.
    if (!m_widget) m_widget = new ChartWidget(*this);
    return m_widget;
}

// IPersistStream

HRESULT CChart::GetClassID(com::CLSID* clsid) { return give(clsid, kChartClsid); }

// By the IPersistStream rule, S_OK means there are unsaved changes and S_FALSE means there are
// none.
HRESULT CChart::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

HRESULT CChart::Load(com::IStream* stream)
{
    if (!stream) return E_POINTER;
    ComPtr<IPicture> picture;
    std::array<ComPtr<IFont>, FontSlots> fonts;
    // Everything is read into locals first, so a read that fails partway leaves the current
    // picture and fonts untouched. The order must match Save: the picture, then the fonts in slot
    // order.
    if (const HRESULT hr = com::readPicture(stream, &picture); com::failed(hr)) return hr;
    for (ComPtr<IFont>& font : fonts)
        if (const HRESULT hr = com::readFont(stream, &font); com::failed(hr)) return hr;
    m_picture = std::move(picture);
    m_fonts = std::move(fonts);
    // The loaded state counts as saved.
    m_dirty = false;
    repaint();
    return S_OK;
}

HRESULT CChart::Save(com::IStream* stream, bool clearDirty)
{
    if (!stream) return E_POINTER;
    // An empty picture or font slot is written from a null pointer; what that writes is up to the
    // platform's writers.
    if (const HRESULT hr = com::writePicture(stream, m_picture.get()); com::failed(hr)) return hr;
    for (const ComPtr<IFont>& font : m_fonts)
        if (const HRESULT hr = com::writeFont(stream, font.get()); com::failed(hr)) return hr;
    // A failed write returns before this point, so the dirty flag stays as it was.
    if (clearDirty) m_dirty = false;
    return S_OK;
}

// Ranges and margins

HRESULT CChart::get_XMin(double* value) { return give(value, m_properties.XMin); }
// The range and tick values are stored as given, and the next render maps them into the plot
// rectangle.
HRESULT CChart::put_XMin(double value) { return change(m_properties.XMin, value); }
HRESULT CChart::get_XMax(double* value) { return give(value, m_properties.XMax); }
HRESULT CChart::put_XMax(double value) { return change(m_properties.XMax, value); }
HRESULT CChart::get_XTickFreq(double* value) { return give(value, m_properties.XTickFreq); }
HRESULT CChart::put_XTickFreq(double value) { return change(m_properties.XTickFreq, value); }
HRESULT CChart::get_YMin(double* value) { return give(value, m_properties.YMin); }
HRESULT CChart::put_YMin(double value) { return change(m_properties.YMin, value); }
HRESULT CChart::get_YMax(double* value) { return give(value, m_properties.YMax); }
HRESULT CChart::put_YMax(double value) { return change(m_properties.YMax, value); }
HRESULT CChart::get_YTickFreq(double* value) { return give(value, m_properties.YTickFreq); }
HRESULT CChart::put_YTickFreq(double value) { return change(m_properties.YTickFreq, value); }
// The margins are stored in twips; render converts them to pixels with the target's resolution.
HRESULT CChart::get_LeftMargin(double* twips) { return give(twips, m_properties.margins.left); }
HRESULT CChart::put_LeftMargin(double twips) { return change(m_properties.margins.left, twips); }
HRESULT CChart::get_BottomMargin(double* twips) { return give(twips, m_properties.margins.bottom); }
HRESULT CChart::put_BottomMargin(double twips) { return change(m_properties.margins.bottom, twips); }
HRESULT CChart::get_TopMargin(double* twips) { return give(twips, m_properties.margins.top); }
HRESULT CChart::put_TopMargin(double twips) { return change(m_properties.margins.top, twips); }
HRESULT CChart::get_RightMargin(double* twips) { return give(twips, m_properties.margins.right); }
HRESULT CChart::put_RightMargin(double twips) { return change(m_properties.margins.right, twips); }

// Colours, modes and flags

HRESULT CChart::get_GridLineColor(OLE_COLOR* colour) { return give(colour, m_properties.GridLineColor); }
HRESULT CChart::put_GridLineColor(OLE_COLOR colour) { return change(m_properties.GridLineColor, colour); }
HRESULT CChart::get_HighlightColor(OLE_COLOR* colour) { return give(colour, m_properties.HighlightColor); }
HRESULT CChart::put_HighlightColor(OLE_COLOR colour) { return change(m_properties.HighlightColor, colour); }
HRESULT CChart::get_BackgroundColor(OLE_COLOR* colour) { return give(colour, m_properties.BackgroundColor); }
HRESULT CChart::put_BackgroundColor(OLE_COLOR colour) { return change(m_properties.BackgroundColor, colour); }
HRESULT CChart::get_GridBackgroundColor(OLE_COLOR* colour) { return give(colour, m_properties.GridBackgroundColor); }
HRESULT CChart::put_GridBackgroundColor(OLE_COLOR colour) { return change(m_properties.GridBackgroundColor, colour); }
HRESULT CChart::get_LabelFontSize(double* size) { return give(size, m_properties.LabelFontSize); }
HRESULT CChart::put_LabelFontSize(double size) { return change(m_properties.LabelFontSize, size); }
HRESULT CChart::get_AutoRedraw(VARIANT_BOOL* value) { return give(value, m_properties.AutoRedraw); }
HRESULT CChart::put_AutoRedraw(VARIANT_BOOL value)
{
    // Unlike the other puts, this one neither marks the picture stale nor asks for a repaint.
    m_properties.AutoRedraw = value;
    return S_OK;
}
HRESULT CChart::get_XGridLineMode(TGridLineMode* mode) { return give(mode, m_properties.XGridLineMode); }
HRESULT CChart::put_XGridLineMode(TGridLineMode mode) { return change(m_properties.XGridLineMode, mode); }
HRESULT CChart::get_YGridLineMode(TGridLineMode* mode) { return give(mode, m_properties.YGridLineMode); }
HRESULT CChart::put_YGridLineMode(TGridLineMode mode) { return change(m_properties.YGridLineMode, mode); }
HRESULT CChart::get_XLabelPosition(TXLabelPosition* position) { return give(position, m_properties.XLabelPosition); }
HRESULT CChart::put_XLabelPosition(TXLabelPosition position) { return change(m_properties.XLabelPosition, position); }
HRESULT CChart::get_YLabelPosition(TYLabelPosition* position) { return give(position, m_properties.YLabelPosition); }
HRESULT CChart::put_YLabelPosition(TYLabelPosition position)
{
    // Unlike its X counterpart, asks for no repaint.
    return store(m_properties.YLabelPosition, position);
}
HRESULT CChart::get_SymbolToLineBufferLength(std::int32_t* pixels)
{
    return give(pixels, m_properties.SymbolToLineBufferLength);
}
HRESULT CChart::put_SymbolToLineBufferLength(std::int32_t pixels)
{
    return change(m_properties.SymbolToLineBufferLength, pixels);
}
HRESULT CChart::get_MetaFilename(std::string* path) { return give(path, m_properties.MetaFilename); }
HRESULT CChart::put_MetaFilename(const std::string& path)
{
    // Read from disk whenever the picture is drawn; naming the file again
    // after rewriting it shows the new drawing at the next paint.
    return store(m_properties.MetaFilename, path);
}
HRESULT CChart::get_UseSymbolToLineBuffer(VARIANT_BOOL* value) { return give(value, m_properties.UseSymbolToLineBuffer); }
HRESULT CChart::put_UseSymbolToLineBuffer(VARIANT_BOOL value) { return change(m_properties.UseSymbolToLineBuffer, value); }
HRESULT CChart::get_InteractiveMode(VARIANT_BOOL* value) { return give(value, m_properties.InteractiveMode); }
HRESULT CChart::put_InteractiveMode(VARIANT_BOOL value) { return change(m_properties.InteractiveMode, value); }
HRESULT CChart::get_DrawMetafileOverGrid(VARIANT_BOOL* value) { return give(value, m_properties.DrawMetafileOverGrid); }
// Only marks the picture stale, like put_YLabelPosition, so the change shows at the next paint.
HRESULT CChart::put_DrawMetafileOverGrid(VARIANT_BOOL value) { return store(m_properties.DrawMetafileOverGrid, value); }
HRESULT CChart::get_Underlay(TAudiologicalUnderlays* underlay) { return give(underlay, m_properties.Underlay); }
HRESULT CChart::put_Underlay(TAudiologicalUnderlays underlay) { return change(m_properties.Underlay, underlay); }

HRESULT CChart::Refresh()
{
    // This always returns S_OK, which the Add and Clear methods below pass on.
    repaint();
    return S_OK;
}

// Grid lines and labels

HRESULT CChart::AddXGridLine(double Position, const std::string& Label, VARIANT_BOOL Visible, VARIANT_BOOL Dashed)
{
    // The line is added to the X records; the whole picture is redrawn at the next paint.
    addGridLine(m_grid.xGridLines, {Position, Label, Visible, Dashed});
    return Refresh();
}

HRESULT CChart::AddYGridLine(double Position, const std::string& Label, VARIANT_BOOL Visible, VARIANT_BOOL Dashed)
{
    addGridLine(m_grid.yGridLines, {Position, Label, Visible, Dashed});
    return Refresh();
}

HRESULT CChart::AddXLabel(double Position, const std::string& Label)
{
    addLabel(m_grid.xLabels, {Position, Label});
    return Refresh();
}

HRESULT CChart::AddYLabel(double Position, const std::string& Label)
{
    addLabel(m_grid.yLabels, {Position, Label});
    return Refresh();
}

HRESULT CChart::ClearXGridLines()
{
    // Refresh marks the picture stale, so the next paint draws it without the cleared lines.
    m_grid.xGridLines.clear();
    return Refresh();
}

HRESULT CChart::ClearYGridLines()
{
    m_grid.yGridLines.clear();
    return Refresh();
}

HRESULT CChart::ClearXLabels()
{
    m_grid.xLabels.clear();
    return Refresh();
}

HRESULT CChart::ClearYLabels()
{
    m_grid.yLabels.clear();
    return Refresh();
}

// Lines

HRESULT CChart::get_Lines(ILines** lines) { return giveLines(lines, m_lines); }
HRESULT CChart::get_BackLines(ILines** lines) { return giveLines(lines, m_backLines); }

HRESULT CChart::ClearLines()
{
    // Refresh marks the picture stale and asks for a repaint, whatever Clear does with the shared
    // mark.
    m_lines->Clear();
    return Refresh();
}

HRESULT CChart::ClearBackLines()
{
    m_backLines->Clear();
    return Refresh();
}

HRESULT CChart::get_ImageList(IUnknown** imageList)
{
    // With no image list, the caller gets null and S_OK.
    return giveObject(imageList, m_imageList ? ComPtr<IUnknown>(m_imageList) : ComPtr<IUnknown>());
}

HRESULT CChart::putref_ImageList(IUnknown* imageList)
{
    // The old list is dropped before the query. If the new object does not support the interface,
    // the chart is left with no image list and the failure is returned.
    m_imageList.reset();
    // The stale mark makes the next paint show the change, but no repaint is asked for.
    markStale(m_stale);
    if (!imageList) return S_OK;
    return imageList->QueryInterface(gfx::ImageList::iid, m_imageList.putVoid());
}

// Fonts and picture

HRESULT CChart::getFont(FontSlot slot, IFont** font) const { return giveObject(font, m_fonts[slot]); }

HRESULT CChart::putFont(FontSlot slot, IFont* font)
{
    ComPtr<IFont> copy;
    if (font)
        if (const HRESULT hr = font->Clone(copy.put()); com::failed(hr)) return hr;
    m_fonts[slot] = std::move(copy);
    repaint();
    return S_OK;
}

HRESULT CChart::putrefFont(FontSlot slot, IFont* font)
{
    // The chart shares the caller's object here, so later edits to that font show at the next
    // render.
    m_fonts[slot] = ComPtr<IFont>(font);
    repaint();
    return S_OK;
}

HRESULT CChart::get_SymbolFont(IFont** font) { return getFont(SymbolSlot, font); }
HRESULT CChart::put_SymbolFont(IFont* font) { return putFont(SymbolSlot, font); }
HRESULT CChart::putref_SymbolFont(IFont* font)
{
    // The symbol font stands for the control's stock font: its listeners may
    // refuse the change and hear of it when it happens, and the control is
    // then to be saved. The other font puts leave that to the container,
    // which sets every font at run time.
    if (!requestEdit(com::DISPID_FONT)) return S_FALSE;
    // The result is ignored because putrefFont always returns S_OK.
    putrefFont(SymbolSlot, font);
    m_dirty = true;
    changed(com::DISPID_FONT);
    return S_OK;
}
HRESULT CChart::get_SymbolDescriptionFont(IFont** font) { return getFont(SymbolDescriptionSlot, font); }
HRESULT CChart::put_SymbolDescriptionFont(IFont* font) { return putFont(SymbolDescriptionSlot, font); }
HRESULT CChart::putref_SymbolDescriptionFont(IFont* font) { return putrefFont(SymbolDescriptionSlot, font); }
HRESULT CChart::get_GridlineFont(IFont** font) { return getFont(GridlineSlot, font); }
HRESULT CChart::put_GridlineFont(IFont* font) { return putFont(GridlineSlot, font); }
HRESULT CChart::putref_GridlineFont(IFont* font) { return putrefFont(GridlineSlot, font); }
HRESULT CChart::get_LabelFont(IFont** font) { return getFont(LabelSlot, font); }
HRESULT CChart::put_LabelFont(IFont* font) { return putFont(LabelSlot, font); }
HRESULT CChart::putref_LabelFont(IFont* font) { return putrefFont(LabelSlot, font); }

HRESULT CChart::setPicture(IPicture* picture)
{
    // When a listener refuses, the picture, the dirty flag and the display all stay as they were.
    if (!requestEdit(chart_dispid::Picture)) return S_FALSE;
    m_picture = ComPtr<IPicture>(picture);
    m_dirty = true;
    // Listeners hear of the change only after the new picture is stored and the control is marked
    // dirty.
    changed(chart_dispid::Picture);
    repaint();
    return S_OK;
}

HRESULT CChart::putref_Picture(IPicture* picture) { return setPicture(picture); }
HRESULT CChart::put_Picture(IPicture* picture) { return setPicture(picture); }
HRESULT CChart::get_Picture(IPicture** picture) { return giveObject(picture, m_picture); }

// Printing

HRESULT CChart::RenderToDC(std::int32_t hdc, std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height)
{
    // A screen DC takes the same route as a printer DC.
    return RenderToPrinterDC(hdc, X, Y, Width, Height);
}

HRESULT CChart::RenderToPrinterDC(std::int32_t hdc, std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height)
{
    // Drawing is done from a new scene and the current cross-hair, not from the kept bitmap, so a
    // print works even before any screen paint.
    return PrintChart(hdc, X, Y, Width, Height, scene(), m_highlight);
}

}  // namespace lumenplot
