/*
 * Builds device contexts on a Surface and turns their drawing state into Qt terms. A context
 * counts a selection on each pen, brush and font it holds: the constructor selects stock objects,
 * and select and replaceState move counts from the old handles to the new ones, until the
 * destructor releases them. Logical coordinates reach device pixels through scales(), the
 * viewport-to-window extent ratio, together with both origins. pen(), brush() and font() read the
 * selected objects at the current scale, and PaintScope prepares the surface's painter for one
 * drawing call and puts it back afterwards.
 */
#include "platform/gfx/Context.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform::gfx::detail {
namespace {

// Logical units per inch of the fixed mapping modes.
double unitsPerInch(int mode)
{
    // Modes not listed here (text, isotropic, anisotropic) give 0, which setMapMode takes as "no
    // fixed scale".
    switch (mode) {
    case MM_LOMETRIC: return 254.0;
    case MM_HIMETRIC: return 2540.0;
    case MM_LOENGLISH: return 100.0;
    case MM_HIENGLISH: return 1000.0;
    case MM_TWIPS: return 1440.0;
    default: return 0.0;
    }
}

// A font's pixel size from a height in device pixels: at least 1, and no
// more than the font engine measures without its sizes wrapping round.
int pixelSize(double pixels)
{
    // Example: 0.4 or a NaN height gives 1, 12.5 rounds to 13, and 20000 is cut to 16384.
    constexpr double kLargest = 1 << 14;
    return pixels >= 1.0 ? static_cast<int>(std::lround(std::min(pixels, kLargest))) : 1;
}

void changeSelections(Handle object, int delta)
{
    // A handle that lookup does not find changes nothing, so an empty or stale slot can be passed
    // without checks.
    if (GdiObject* found = lookup(object))
        found->selections += delta;
}

const QVector<qreal>& dashPattern(std::uint32_t style)
{
    // Lengths are in pen widths, and callers use these only on one-pixel pens, so they are pixels;
    // any kind not listed falls to dash-dot-dot.
    static const QVector<qreal> dash{18, 6};
    static const QVector<qreal> dot{3, 3};
    static const QVector<qreal> dashDot{9, 6, 3, 6};
    static const QVector<qreal> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    default: return dashDotDot;
    }
}

Qt::PenCapStyle capStyle(std::uint32_t style)
{
    // The round cap is the default for the round end-cap flag and for any unknown value.
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_FLAT: return Qt::FlatCap;
    case PS_ENDCAP_SQUARE: return Qt::SquareCap;
    default: return Qt::RoundCap;
    }
}

Qt::BrushStyle hatchPattern(int hatch)
{
    // The cross-diagonal hatch and any unknown value both get the diagonal cross.
    switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

std::pair<double, double> scales(const DcState& state)
{
    // A zero window extent counts as scale 1, so the division never has a zero divisor.
    const auto ratio = [](int viewport, int window) {
        return window == 0 ? 1.0 : static_cast<double>(viewport) / window;
    };
    const double sx = ratio(state.viewportExt.width(), state.windowExt.width());
    const double sy = ratio(state.viewportExt.height(), state.windowExt.height());
    // Example: an isotropic window of 100x100 on a viewport of 200x-50 gives sx 2 and sy -0.5,
    // which the next lines make 0.5 and -0.5.
    if (state.mapMode != MM_ISOTROPIC)
        return {sx, sy};
    // Equal scales: the smaller magnitude wins, each axis keeping its direction.
    const double magnitude = std::min(std::abs(sx), std::abs(sy));
    return {std::copysign(magnitude, sx), std::copysign(magnitude, sy)};
}

}  // namespace

int screenDpiX()
{
    // Without a QGuiApplication there is no screen to ask, so the 96 dpi fallback applies.
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

int screenDpiY()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

int displayCaps(int index, int width, int height, int dpiX, int dpiY, int bitsPerPixel)
{
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres from pixels: 1920 pixels at 96 dpi give 1920*25.4/96 = 508.
    case HORZSIZE: return qRound(width * 25.4 / dpiX);
    case VERTSIZE: return qRound(height * 25.4 / dpiY);
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return bitsPerPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB | RC_DIBTODEV;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    default: return 0;
    }
}

Context::Context(std::unique_ptr<Surface> surface) : m_surface(std::move(surface))
{
    // Each stock handle is counted like a normal selection, so the destructor's decrements are
    // balanced.
    m_state.pen = getStockObject(BLACK_PEN);
    m_state.brush = getStockObject(WHITE_BRUSH);
    m_state.font = getStockObject(SYSTEM_FONT);
    changeSelections(m_state.pen, 1);
    changeSelections(m_state.brush, 1);
    changeSelections(m_state.font, 1);
}

Context::~Context()
{
    changeSelections(m_state.pen, -1);
    changeSelections(m_state.brush, -1);
    changeSelections(m_state.font, -1);
}

Handle Context::select(Handle DcState::*slot, Handle object)
{
    const Handle previous = m_state.*slot;
    // The new object is counted before the old one is released, so selecting the handle already in
    // the slot takes its count from 1 to 2 to 1 and never to 0.
    changeSelections(object, 1);
    changeSelections(previous, -1);
    m_state.*slot = object;
    return previous;
}

void Context::replaceState(const DcState& state)
{
    // The old state is copied first so that its handles can still be released once m_state holds
    // the new ones.
    const DcState old = m_state;
    m_state = state;
    for (Handle DcState::*slot : {&DcState::pen, &DcState::brush, &DcState::font}) {
        changeSelections(m_state.*slot, 1);
        changeSelections(old.*slot, -1);
    }
}

void Context::setMapMode(int mode)
{
    m_state.mapMode = mode;
    // Fixed modes map one logical inch to the device's dpi, with y negated so that y grows upward.
    // Example: MM_HIMETRIC at 96 dpi gives window 2540 and viewport (96,-96), so 2540 units make
    // 96 pixels.
    const double perInch = unitsPerInch(mode);
    if (perInch > 0) {
        m_state.windowExt = QSize(qRound(perInch), qRound(perInch));
        m_state.viewportExt = QSize(m_surface->deviceCaps(LOGPIXELSX), -m_surface->deviceCaps(LOGPIXELSY));
    } else if (mode == MM_TEXT) {
        m_state.windowExt = QSize(1, 1);
        m_state.viewportExt = QSize(1, 1);
    }
    // The two free modes keep the extents in force, as on the platform.
}

double Context::scaleX() const
{
    return scales(m_state).first;
}

double Context::scaleY() const
{
    return scales(m_state).second;
}

QPointF Context::toDevice(double x, double y) const
{
    const auto [sx, sy] = scales(m_state);
    // Example: window origin (10,0), viewport origin (5,5) and scale 2 take x = 12 to (12-10)*2+5
    // = 9.
    return QPointF((x - m_state.windowOrg.x()) * sx + m_state.viewportOrg.x(),
                   (y - m_state.windowOrg.y()) * sy + m_state.viewportOrg.y());
}

QPoint Context::toDevicePoint(int x, int y) const
{
    const QPointF device = toDevice(x, y);
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return QPoint(static_cast<int>(std::lround(device.x())), static_cast<int>(std::lround(device.y())));
}

QPoint Context::toLogicalPoint(const QPointF& device) const
{
    const auto [sx, sy] = scales(m_state);
    // This inverts toDevice and rounds to the nearest logical unit.
    return QPoint(static_cast<int>(std::lround((device.x() - m_state.viewportOrg.x()) / sx + m_state.windowOrg.x())),
                  static_cast<int>(std::lround((device.y() - m_state.viewportOrg.y()) / sy + m_state.windowOrg.y())));
}

QRect Context::toDeviceRect(int left, int top, int right, int bottom) const
{
    const QPoint a = toDevicePoint(left, top);
    const QPoint b = toDevicePoint(right, bottom);
    // The corners are sorted because a y-up mapping puts top below bottom. Example: (0,0,10,10)
    // under MM_TEXT gives corners (0,0) and (9,9), a width of 10.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

QPen Context::pen() const
{
    const auto* object = find<PenObject>(m_state.pen);
    // An unresolved pen handle draws nothing, the same as a null pen.
    if (!object || (object->style & PS_STYLE_MASK) == PS_NULL)
        return QPen(Qt::NoPen);
    const std::uint32_t kind = object->style & PS_STYLE_MASK;
    const bool geometric = (object->style & PS_GEOMETRIC) != 0;
    // The width scales with the x axis and is at least one pixel. Example: width 30 under
    // MM_LOMETRIC at 96 dpi gives 30*96/254 = 11.3, so 11.
    const double width = std::max(1.0, std::round(object->width * std::abs(scaleX())));
    QPen pen(toQColor(object->colour), width);
    pen.setJoinStyle(Qt::MiterJoin);
    if (geometric) {
        pen.setCapStyle(capStyle(object->style));
        // A geometric dotted pen gets dots and gaps one pen width long.
        if (kind == PS_DOT)
            pen.setDashPattern({1, 1});
        return pen;
    }
    // A cosmetic line leaves out its last pixel, as on the platform; styles
    // other than solid show only on one-pixel lines.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    if (width <= 1 && kind != PS_SOLID && kind != PS_INSIDEFRAME)
        pen.setDashPattern(dashPattern(kind));
    return pen;
}

QBrush Context::brush() const
{
    const auto* object = find<BrushObject>(m_state.brush);
    // A brush that is neither null nor hatched is drawn solid in its colour.
    if (!object || object->kind == BrushObject::Kind::Null)
        return QBrush(Qt::NoBrush);
    if (object->kind == BrushObject::Kind::Hatch)
        return QBrush(toQColor(object->colour), hatchPattern(object->hatch));
    return QBrush(toQColor(object->colour));
}

QFont Context::font() const
{
    FontDescription description;
    // A handle that is not a font leaves the default description in place.
    if (const auto* object = find<FontObject>(m_state.font))
        description = object->description;
    QFont font(QString::fromStdString(description.face));
    // A weight of 0 means normal, and the clamp keeps any other weight within 100 to 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight == 0 ? FW_NORMAL : description.weight, 100, 900)));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    font.setKerning(false);
    const double scale = std::abs(scaleY());
    const int height = pixelSize(std::abs(static_cast<double>(description.height)) * scale);
    if (description.height == 0) {
        // A zero height takes a fixed 12 pixels, whatever the mapping.
        font.setPixelSize(12);
    } else if (description.height < 0) {
        font.setPixelSize(height);  // the character (em) height
    } else {
        // The cell height: scale the em size so that ascent plus descent fit.
        font.setPixelSize(height);
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        // Example: height 20 with a measured ascent plus descent of 23 gives 20*20/23 = 17.4, so
        // 17.
        font.setPixelSize(pixelSize(height * (height / cell)));
    }
    return font;
}

bool Surface::drawPicture(QPainter& painter, const QImage& image, const QRect& block, const QRectF& target)
{
    // The default draws straight through the painter and always reports success.
    painter.drawImage(target, image, QRectF(block));
    return true;
}

Context* findContext(DcHandle dc)
{
    return find<Context>(dc);
}

DcHandle addContext(std::unique_ptr<Surface> surface)
{
    // The handle table takes ownership of the new context.
    return addObject(std::make_unique<Context>(std::move(surface)));
}

PaintScope::PaintScope(Context& context) : m_painter(context.surface().painter())
{
    if (!m_painter)
        return;
    // The painter is saved before the clip, background and render hint change, so that the
    // destructor's restore undoes all of them.
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    const DcState& state = context.state();
    // The clip is intersected with any clip the painter already has, not put in its place.
    if (state.clip)
        m_painter->setClipRect(*state.clip, Qt::IntersectClip);
    m_painter->setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(toQColor(state.bkColour));
}

PaintScope::~PaintScope()
{
    // A scope without a painter saved nothing, so it has nothing to restore.
    if (m_painter)
        m_painter->restore();
}

}  // namespace platform::gfx::detail
