// The canvases drawn for a printer: a chart's picture is drawn on one at the
// printer's resolution and deleted once it is on the page, and the next
// canvas is made in the memory it leaves.

#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Draw.h"
#include "platform/gfx/Objects.h"
#include "platform/machine/MachineRoot.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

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

// The pages of memory that this thread has touched for the first time.
long pagesTouched()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// A page's charts take canvases of nearby sizes, a larger one often after a
// smaller one: each is made in the memory the one before it left, and touches
// for the first time only the memory it needs beyond that.
TEST_F(PrinterCanvas, IsMadeInTheMemoryOfTheOneBeforeAndStartsBlack)
{
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // What else making a canvas touches: its object, the handle table.
    constexpr long kElsewhere = 256;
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
        gfx::deleteObject(drawnCanvas(kWidth, kHeight));

        const long before = pagesTouched();
        const gfx::ObjectHandle next = gfx::createCompatibleBitmap(printer, c.width, c.height);
        const long touched = pagesTouched() - before;
        const long beyond = std::max(0L, (long{c.width} * c.height - long{kWidth} * kHeight) * 4 / pageSize);
        EXPECT_LE(touched, beyond + kElsewhere) << "the next canvas took new memory";
        EXPECT_TRUE(gfx::bitmapImage(next) == filled(c.width, c.height, Qt::black))
            << "the last canvas's picture shows through";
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

// A chart whose canvas cannot be had is left off its page: a job that writes a
// file then fails for want of memory, rather than put a report without the
// chart in place of the file that was there.
TEST_F(PrinterCanvas, ThatCannotBeHadFailsTheJobAndLeavesTheFileAsItWas)
{
    const std::filesystem::path folder = machine::root() / "Reports";
    std::filesystem::create_directories(folder);
    const std::filesystem::path report = folder / "report.pdf";
    std::ofstream(report) << "the earlier report";

    const gfx::DcHandle dc = createPrinterDc(builtInPrinterSettings().name);
    ASSERT_GT(startDoc(dc, "Report", report.string()), 0);
    ASSERT_GT(startPage(dc), 0);
    EXPECT_EQ(gfx::createCompatibleBitmap(dc, 20000, 20000), 0u) << "a canvas of 1.6 GB was made";
    ASSERT_GT(endPage(dc), 0);
    EXPECT_LE(endDoc(dc), 0);

    const std::optional<JobFailure> failure = jobFailure(dc);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, report.string());
    EXPECT_EQ(failure->cause, std::errc::not_enough_memory);
    gfx::deleteDc(dc);
    std::ifstream in(report);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier report");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a temporary file is left";
}

}  // namespace
}  // namespace platform::print
