// The canvases drawn for a printer: a chart's picture is drawn on one at the
// printer's resolution and deleted once it is on the page, and the next
// canvas is made in the memory it leaves.

#include "platform/print/Printers.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Draw.h"
#include "platform/gfx/Objects.h"

#include <QImage>

#include <gtest/gtest.h>

namespace platform::print {
namespace {

// Large enough to be a chart's canvas rather than one of its symbols.
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PrinterCanvas : public ::testing::Test {
protected:
    PrinterCanvas() : printer(createPrinterDc(builtInPrinterSettings().name)), memory(gfx::createCompatibleDc(printer)) {}
    ~PrinterCanvas() override
    {
        gfx::deleteDc(memory);
        gfx::deleteDc(printer);
    }

    // A canvas of the size drawn all white, as a chart draws its background.
    gfx::ObjectHandle drawnCanvas(int width, int height)
    {
        const gfx::ObjectHandle canvas = gfx::createCompatibleBitmap(printer, width, height);
        const gfx::ObjectHandle previous = gfx::selectObject(memory, canvas);
        gfx::fillRect(memory, {0, 0, width, height}, gfx::getStockObject(gfx::WHITE_BRUSH));
        gfx::selectObject(memory, previous);
        return canvas;
    }

    const gfx::DcHandle printer;
    const gfx::DcHandle memory;
};

// A page's charts take canvases of nearby sizes, a larger one often after a
// smaller one: each is made in the memory the one before it left.
TEST_F(PrinterCanvas, IsMadeInTheMemoryOfTheOneBeforeAndStartsBlack)
{
    const struct {
        const char* next;
        int width;
        int height;
    } cases[] = {
        {"narrower", kWidth - 200, kHeight},
        {"one line taller", kWidth, kHeight + 1},
        {"twice as large each way", 2 * kWidth, 2 * kHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        const gfx::ObjectHandle first = drawnCanvas(kWidth, kHeight);
        const uchar* memoryOfFirst = gfx::bitmapImage(first).constBits();
        gfx::deleteObject(first);

        const gfx::ObjectHandle next = gfx::createCompatibleBitmap(printer, c.width, c.height);
        const QImage pixels = gfx::bitmapImage(next);
        EXPECT_EQ(pixels.constBits(), memoryOfFirst) << "the next canvas took new memory";
        EXPECT_TRUE(pixels == filled(c.width, c.height, Qt::black)) << "the last canvas's picture shows through";
        gfx::deleteObject(next);
    }
}

// The memory of a deleted canvas is lent again only once no image shows its
// picture any more: a copy taken from the canvas keeps its pixels.
TEST_F(PrinterCanvas, MemoryThatAnImageStillShowsIsNotLentAgain)
{
    gfx::deleteObject(drawnCanvas(kWidth, kHeight));  // leaves memory to lend
    const gfx::ObjectHandle first = drawnCanvas(kWidth, kHeight);
    const QImage shown = gfx::bitmapImage(first);
    gfx::deleteObject(first);

    const gfx::ObjectHandle next = gfx::createCompatibleBitmap(printer, kWidth, kHeight);
    EXPECT_NE(gfx::bitmapImage(next).constBits(), shown.constBits());
    EXPECT_TRUE(shown == filled(kWidth, kHeight, Qt::white)) << "the next canvas drew over a picture still shown";
    gfx::deleteObject(next);
}

}  // namespace
}  // namespace platform::print
