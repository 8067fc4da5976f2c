/*
 * Tests the printer list and the built-in printer, which writes each print job as a PDF file under
 * the machine root. A job runs createPrinterDc, startDoc, startPage/endPage pairs, then endDoc or
 * abortDoc, and finally deleteDc; outputFile and jobFailure report where the file went or why the
 * job failed. Registry values under the printing key set the built-in printer's name and folder.
 * Other cases force failures through a file size limit, a read-only root, a FIFO, a folder of
 * another user and a memory resource that refuses every allocation. In each, they check which file
 * the failure names, that no partial or temporary file is left, and that an earlier file keeps its
 * content and mode.
 */
#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Draw.h"
#include "platform/gfx/Objects.h"
#include "platform/gfx/Text.h"
#include "platform/machine/MachineRoot.h"
#include "platform/registry/Key.h"
#include "platform/system/FileRefusal.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PdfPages.h"
#include "platform/testing/ReadOnlyFolder.h"
#include "platform/testing/Umask.h"
#include "platform/testing/WithoutCapability.h"

#include <QImage>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory_resource>
#include <new>
#include <optional>
#include <system_error>

#include <linux/capability.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::print {
namespace {

namespace fs = std::filesystem;

const std::string kBuiltIn = "Brisance PDF Printer";

TEST(Printers, BuiltInPrinterIsListedAndIsTheDefaultOfAMachineWithoutPrinters)
{
    const std::vector<std::string> names = printerNames();
    // The built-in printer comes last, after any system printers.
    EXPECT_EQ(names.back(), kBuiltIn);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(defaultPrinterName(), kBuiltIn);
    }
    EXPECT_EQ(builtInPrinterSettings().folder, machine::root() / "Printed");
    // An unknown name and an empty name both give no context, which is 0.
    EXPECT_EQ(createPrinterDc("No Such Printer"), 0);
    EXPECT_EQ(createPrinterDc(""), 0);
}

TEST(Printers, BuiltInPrinterHasTheCapabilitiesOfAnA4PageAt600DotsPerInch)
{
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::TECHNOLOGY), gfx::DT_RASPRINTER);
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::LOGPIXELSX), 600);
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::LOGPIXELSY), 600);
    // 210 mm at 600 dpi is 210 / 25.4 × 600 ≈ 4960.6, so about 4961 device pixels; the tolerance
    // of 5 allows for rounding.
    EXPECT_NEAR(gfx::getDeviceCaps(dc, gfx::PHYSICALWIDTH), 4961, 5);  // 210 mm, as whole points
    // 297 / 25.4 × 600 ≈ 7015.7, so about 7016 device pixels.
    EXPECT_NEAR(gfx::getDeviceCaps(dc, gfx::PHYSICALHEIGHT), 7016, 5);
    // Zero offsets mean the printable area starts at the page's corner.
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::PHYSICALOFFSETX), 0);
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::PHYSICALOFFSETY), 0);
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::HORZSIZE), 210);
    EXPECT_EQ(gfx::getDeviceCaps(dc, gfx::VERTSIZE), 297);
    // Callers that stretch pictures onto the page, as the tests below do, need RC_STRETCHBLT set.
    EXPECT_TRUE(gfx::getDeviceCaps(dc, gfx::RASTERCAPS) & gfx::RC_STRETCHBLT);
    gfx::deleteDc(dc);
}

TEST(Printers, BuiltInPrinterTakesItsNameAndFolderFromTheRegistry)
{
    registry::Key key;
    ASSERT_EQ(registry::createKey(registry::Root::LocalMachine, "SOFTWARE\\Brisance\\Printing",
                                  registry::Access::Write, key),
              registry::Result::Success);
    // The name and the folder are both read from this key.
    key.setString("BuiltInPrinterName", "Clinic PDF");
    key.setString("BuiltInPrinterFolder", "Reports");
    EXPECT_EQ(printerNames().back(), "Clinic PDF");
    // Once the printer is renamed, the old name no longer opens it.
    EXPECT_EQ(createPrinterDc(kBuiltIn), 0);
    const gfx::DcHandle dc = createPrinterDc("Clinic PDF");
    ASSERT_GT(startDoc(dc, "Audiogram"), 0);
    endDoc(dc);
    gfx::deleteDc(dc);
    // The file takes the document's name plus ".pdf", inside the configured folder under the
    // machine root.
    EXPECT_TRUE(fs::exists(machine::root() / "Reports" / "Audiogram.pdf"));

    // A value of the wrong type is not taken as a folder, so the default "Printed" folder comes
    // back.
    key.setDword("BuiltInPrinterFolder", 7);  // not a folder: the default one
    EXPECT_EQ(builtInPrinterSettings().folder, machine::root() / "Printed");
    key.setString("BuiltInPrinterName", "");
    EXPECT_EQ(createPrinterDc(""), 0);
    // With no system printers and an empty built-in name, both the list and the default are empty.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_TRUE(printerNames().empty());
        EXPECT_EQ(defaultPrinterName(), "");
    }
}

// Draws one page holding a line of text and a rectangle. In MM_LOMETRIC a unit is 0.1 mm and y
// grows upward, hence the negative y values: the rectangle spans 20 to 190 mm across and 30 to 100
// mm down, so it is 170 × 70 mm. The font is swapped back out before it is deleted.
void printPage(gfx::DcHandle dc, const char* text)
{
    ASSERT_GT(startPage(dc), 0);
    gfx::setMapMode(dc, gfx::MM_LOMETRIC);
    const gfx::ObjectHandle font = gfx::createFont({.face = "Arial", .height = 50});
    const gfx::ObjectHandle old = gfx::selectObject(dc, font);
    EXPECT_TRUE(gfx::textOut(dc, 200, -200, text));
    EXPECT_TRUE(gfx::rectangle(dc, 200, -300, 1900, -1000));
    gfx::selectObject(dc, old);
    gfx::deleteObject(font);
    ASSERT_GT(endPage(dc), 0);
}

TEST(PrintJob, TwoPageDocumentIsWrittenAsAPdfThatReadsBack)
{
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    // The document name becomes the file name checked below.
    ASSERT_GT(startDoc(dc, "TAVO Audiogram"), 0);
    printPage(dc, "Right ear 250 Hz");
    printPage(dc, "Left ear 4000 Hz");
    ASSERT_GT(endDoc(dc), 0);
    const fs::path file = machine::root() / "Printed" / "TAVO Audiogram.pdf";
    // outputFile is still readable after endDoc, until the context is deleted.
    EXPECT_EQ(outputFile(dc), file.string());
    gfx::deleteDc(dc);

    ASSERT_TRUE(fs::exists(file));
    const std::string text = platform::testing::pdfText(file);
    const auto right = text.find("Right ear 250 Hz");
    // The test takes a form feed in the extracted text as the break between pages, so each text
    // must fall on its own side of it.
    const auto pageBreak = text.find('\f');
    const auto left = text.find("Left ear 4000 Hz");
    ASSERT_NE(right, std::string::npos) << text;
    ASSERT_NE(left, std::string::npos) << text;
    EXPECT_LT(right, pageBreak);
    EXPECT_LT(pageBreak, left);
}

// Each call made outside the order startDoc, startPage, drawing, endPage, endDoc must fail with a
// value of 0 or less.
TEST(PrintJob, CallsOutOfOrderFailAndDrawingNeedsAPage)
{
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    EXPECT_LE(startPage(dc), 0);
    EXPECT_LE(endDoc(dc), 0);
    EXPECT_FALSE(gfx::rectangle(dc, 0, 0, 10, 10));  // no job yet
    ASSERT_GT(startDoc(dc, "Report"), 0);
    // A second startDoc while a job is open fails, but the first job stays open and endDoc below
    // still succeeds.
    EXPECT_LE(startDoc(dc, "Report"), 0);
    EXPECT_LE(endPage(dc), 0);
    EXPECT_FALSE(gfx::rectangle(dc, 0, 0, 10, 10));  // between pages
    EXPECT_GT(endDoc(dc), 0);
    gfx::deleteDc(dc);

    // A memory context made from no device is not a printer, so no job can start on it.
    const gfx::DcHandle memory = gfx::createCompatibleDc(0);
    EXPECT_LE(startDoc(memory, "Report"), 0);
    gfx::deleteDc(memory);
}

TEST(PrintJob, AbortedOrAbandonedJobsLeaveNoFileAndNamesDoNotCollide)
{
    const fs::path folder = machine::root() / "Printed";
    const gfx::DcHandle aborted = createPrinterDc(kBuiltIn);
    ASSERT_GT(startDoc(aborted, "Report"), 0);
    startPage(aborted);
    // Aborting a job that was started removes its file, or never makes it.
    EXPECT_GT(abortDoc(aborted), 0);
    EXPECT_FALSE(fs::exists(folder / "Report.pdf"));
    gfx::deleteDc(aborted);

    const gfx::DcHandle abandoned = createPrinterDc(kBuiltIn);
    startDoc(abandoned, "Report");
    // Deleting the context with a job still open must leave no file either.
    gfx::deleteDc(abandoned);
    EXPECT_FALSE(fs::exists(folder / "Report.pdf"));

    // Two jobs with the same name print one after the other.
    for (int job = 0; job < 2; ++job) {
        const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
        startDoc(dc, "Report: right/left");
        startPage(dc);
        endPage(dc);
        endDoc(dc);
        gfx::deleteDc(dc);
    }
    // ':' and '/' each become '_', and the second job takes " (2)" before the extension.
    EXPECT_TRUE(fs::exists(folder / "Report_ right_left.pdf"));
    EXPECT_TRUE(fs::exists(folder / "Report_ right_left (2).pdf"));
}

// A link that names no file still takes its name: the report takes the next
// free one and the link stays as it was.
TEST(PrintJob, ALinkToNoFileKeepsItsNameAndTheReportTakesTheNextFreeOne)
{
    const fs::path folder = machine::root() / "Printed";
    fs::create_directories(folder);
    // A dangling link takes the plain name before any job runs.
    fs::create_symlink(folder / "gone.pdf", folder / "Report.pdf");

    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    ASSERT_GT(startDoc(dc, "Report"), 0);
    startPage(dc);
    endPage(dc);
    EXPECT_GT(endDoc(dc), 0);
    gfx::deleteDc(dc);

    // The job writes a new regular file under the next name rather than writing through the link,
    // so gone.pdf is never created.
    EXPECT_TRUE(fs::is_regular_file(folder / "Report (2).pdf"));
    EXPECT_TRUE(fs::is_symlink(folder / "Report.pdf"));
    EXPECT_FALSE(fs::exists(folder / "gone.pdf"));
}

// A page with a picture that no PDF writer can squeeze into a few bytes.
void printPageWithPicture(gfx::DcHandle dc)
{
    ASSERT_GT(startPage(dc), 0);
    // The seed steps as seed × 1103515245 + 12345 and wraps modulo 2^32, and seed >> 8 keeps its
    // upper 24 bits as each pixel's RGB value.
    QImage noise(256, 256, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            noise.setPixel(x, y, seed >> 8);
        }
    const gfx::ObjectHandle bitmap = gfx::bitmapFromImage(noise);
    const gfx::DcHandle memory = gfx::createCompatibleDc(0);
    const gfx::ObjectHandle previous = gfx::selectObject(memory, bitmap);
    // The 256 × 256 source is stretched to 1200 × 1200 device pixels at (600, 600), which is 2
    // inches square at 600 dpi.
    EXPECT_TRUE(gfx::stretchBlt(dc, 600, 600, 1200, 1200, memory, 0, 0, 256, 256, gfx::SRCCOPY));
    // The previous bitmap goes back into the memory context before the context and the bitmap are
    // deleted.
    gfx::selectObject(memory, previous);
    gfx::deleteDc(memory);
    gfx::deleteObject(bitmap);
    ASSERT_GT(endPage(dc), 0);
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Sorting makes the comparison with an expected list independent of directory order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrintJob, AFileThatCannotBeWrittenWholeFailsTheJobAndLeavesNothingUnderItsName)
{
    const fs::path folder = machine::root() / "Printed";
    fs::create_directories(folder);
    const fs::path named = folder / "named.pdf";
    // This content is compared after each failing case to show that the file was left untouched.
    std::ofstream(named) << "the earlier report";

    struct Case {
        const char* what;
        std::string outputFile;  // empty: a free name in the folder
        fs::path expected;
    };
    // With no output file the job picks a free name in the folder; with named.pdf given, the job
    // writes that file itself.
    for (const Case& job : {Case{"a free name", {}, folder / "Report.pdf"}, Case{"an output file", named.string(), named}}) {
        SCOPED_TRACE(job.what);
        const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
        ASSERT_GT(startDoc(dc, "Report", job.outputFile), 0);
        printPageWithPicture(dc);
        {
            // The limit holds only while endDoc writes. The noise picture cannot fit in 4096
            // bytes, so the write fails with file_too_large.
            const testing::FileSizeLimit fullDisk(4096);
            EXPECT_LE(endDoc(dc), 0);
        }
        const std::optional<JobFailure> failure = jobFailure(dc);
        ASSERT_TRUE(failure);
        // The failure names the intended file even when that file was never created.
        EXPECT_EQ(failure->file, job.expected.string());
        EXPECT_EQ(failure->cause, std::errc::file_too_large);
        gfx::deleteDc(dc);
        // No partial file, no temporary one; a file of that name is as it was.
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"named.pdf"});
        EXPECT_EQ(contentOf(named), "the earlier report");
    }

    // Written whole, the same job succeeds and reports nothing.
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    ASSERT_GT(startDoc(dc, "Report", named.string()), 0);
    printPageWithPicture(dc);
    EXPECT_GT(endDoc(dc), 0);
    EXPECT_FALSE(jobFailure(dc));
    gfx::deleteDc(dc);
    // A whole PDF begins with the "%PDF-" header.
    EXPECT_EQ(contentOf(named).substr(0, 5), "%PDF-");
}

// A client's report is health data: who else may read it is for the user's
// umask to say, as for any file the user makes.
TEST(PrintJob, AReportIsAsPrivateAsTheUmaskMakesNewFilesAndOnePrintedOverAnotherKeepsItsMode)
{
    const fs::path named = machine::root() / "named.pdf";
    std::ofstream(named) << "the earlier report";
    // The earlier file's mode is set apart from the umask, so the two checks below can tell them
    // apart.
    fs::permissions(named, fs::perms(0640));
    {
        // With a umask of 077, a new file keeps read and write for its owner only.
        const testing::Umask privateUser(077);
        // The empty string gives a free name in the Printed folder; the second job prints over
        // named.pdf.
        for (const std::string& file : {std::string(), named.string()}) {
            const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
            ASSERT_GT(startDoc(dc, "Report", file), 0);
            printPage(dc, "Right ear 250 Hz");
            ASSERT_GT(endDoc(dc), 0);
            gfx::deleteDc(dc);
        }
    }
    // A umask of 077 leaves 0600 of read and write for all.
    EXPECT_EQ(testing::permissionsOf(machine::root() / "Printed" / "Report.pdf"), 0600u);
    // A file printed over keeps its own mode of 0640, not one derived from the umask.
    EXPECT_EQ(testing::permissionsOf(named), 0640u);
}

// An output file that is a FIFO (or a device) stays what it is: it would
// otherwise give way to a regular file.
TEST(PrintJob, AnOutputFileThatCannotBeMadeFailsAtTheStart)
{
    const fs::path fifo = machine::root() / "report.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    struct Case {
        const char* what;
        fs::path file;
        std::error_code cause;
    };
    // The missing parent folder fails with the standard no_such_file_or_directory code; the FIFO
    // fails with the FileRefusal::Fifo code.
    const Case cases[] = {
        {"in a folder that is not there", machine::root() / "No such folder" / "report.pdf",
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"a FIFO", fifo, system::FileRefusal::Fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
        // Both failures come from startDoc itself, before any page is drawn.
        EXPECT_LE(startDoc(dc, "Report", c.file.string()), 0);
        const std::optional<JobFailure> failure = jobFailure(dc);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, c.file.string());
        EXPECT_EQ(failure->cause, c.cause) << failure->cause.message();
        // No output file is recorded for a job that never started.
        EXPECT_TRUE(outputFile(dc).empty());
        gfx::deleteDc(dc);
    }
    // The FIFO is not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A machine root that may only be read, with no folder for printed files yet.
TEST(PrintJob, APrintedFilesFolderThatCannotBeMadeFailsAtTheStartNamingIt)
{
    const fs::path folder = machine::root() / "Printed";
    // With no Printed folder, startDoc has to create it.
    fs::remove_all(folder);
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    {
        // The root is read-only only around startDoc.
        const testing::ReadOnlyFolder readOnly(machine::root());
        EXPECT_LE(startDoc(dc, "Report"), 0);
    }
    const std::optional<JobFailure> failure = jobFailure(dc);
    ASSERT_TRUE(failure);
    // The failure names the folder that could not be made, not a file within it.
    EXPECT_EQ(failure->file, folder.string());
    EXPECT_EQ(failure->cause, std::errc::permission_denied);
    gfx::deleteDc(dc);
}

// A report in a folder where the user may make no file (a colleague's) is
// printed into the file itself, which keeps its mode; a full disk part-way
// fails the job and says that the file may be part-written. The user here is
// root without the power to write where the permissions say no.
TEST(PrintJob, AReportInAFolderTheUserMayNotWriteIsPrintedIntoTheFileItself)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making folders of other users needs root";
    constexpr uid_t kColleague = 65534;
    const fs::path folder = machine::root() / "Colleague";
    fs::create_directories(folder);
    const fs::path named = folder / "named.pdf";
    std::ofstream(named) << "the earlier report";
    // The file itself stays writable by anyone.
    fs::permissions(named, fs::perms(0666));
    // The folder goes to the other user while its group stays unchanged; with mode 0755, only that
    // user may create entries in it.
    ASSERT_EQ(::chown(folder.c_str(), kColleague, static_cast<gid_t>(-1)), 0);
    fs::permissions(folder, fs::perms(0755));
    // Dropping CAP_DAC_OVERRIDE makes root obey the folder's permissions, which is the
    // precondition of the case.
    const testing::WithoutCapability ordinaryUser(CAP_DAC_OVERRIDE);
    ASSERT_TRUE(ordinaryUser.dropped());

    // The full-disk pass runs first, so the pass with room enough must still write a whole PDF
    // over whatever the first pass left.
    for (const bool diskFull : {true, false}) {
        SCOPED_TRACE(diskFull ? "a full disk" : "room enough");
        const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
        ASSERT_GT(startDoc(dc, "Report", named.string()), 0);
        printPageWithPicture(dc);
        {
            std::optional<testing::FileSizeLimit> limit;
            if (diskFull) limit.emplace(4096);
            // endDoc succeeds only when no size limit is in force.
            EXPECT_EQ(endDoc(dc) > 0, !diskFull);
        }
        const std::optional<JobFailure> failure = jobFailure(dc);
        gfx::deleteDc(dc);
        ASSERT_EQ(failure.has_value(), diskFull);
        if (failure) {
            EXPECT_EQ(failure->file, named.string());
            EXPECT_EQ(failure->cause, std::errc::file_too_large);
            // Printing in place means a failed write may already have changed the file, and the
            // message must say so.
            EXPECT_NE(failure->cause.message().find("may now be part-written"), std::string::npos)
                << failure->cause.message();
        }
        // In both passes no temporary file is left in the folder, and the file keeps its 0666
        // mode.
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"named.pdf"});
        EXPECT_EQ(testing::permissionsOf(named), 0666u);
    }
    EXPECT_EQ(contentOf(named).substr(0, 5), "%PDF-");
}

TEST(PrintJob, PicturesAreStoredWithoutLoss)
{
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    ASSERT_GT(startDoc(dc, "Pictures"), 0);
    printPageWithPicture(dc);
    ASSERT_GT(endDoc(dc), 0);
    gfx::deleteDc(dc);
    const std::vector<testing::PdfImage> images = testing::pdfImages(machine::root() / "Printed" / "Pictures.pdf");
    ASSERT_FALSE(images.empty());
    for (const testing::PdfImage& image : images) EXPECT_EQ(image.encoding, "image");  // Flate, not "jpeg"
}

// A chart's canvas is stretched into its target by the page itself: the file
// holds the canvas's own pixels, and the page shows it where it was drawn.
QImage chartLikeCanvas(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245 + 12345;
            // Runs of white beside noise.
            image.setPixel(x, y, (x / 7 + y) % 3 ? qRgb(255, 255, 255) : (seed >> 8));
        }
    return image;
}

// drawn tells whether the canvas is to reach the page.
void printPageWithCanvas(gfx::DcHandle dc, const QImage& canvas, const QRect& target, bool drawn = true)
{
    ASSERT_GT(startPage(dc), 0);
    const gfx::ObjectHandle bitmap = gfx::bitmapFromImage(canvas);
    const gfx::DcHandle memory = gfx::createCompatibleDc(0);
    const gfx::ObjectHandle previous = gfx::selectObject(memory, bitmap);
    // stretchBlt's result must match drawn: true when the canvas is meant to reach the page, false
    // when it is not.
    EXPECT_EQ(gfx::stretchBlt(dc, target.x(), target.y(), target.width(), target.height(), memory, 0, 0,
                              canvas.width(), canvas.height(), gfx::SRCCOPY),
              drawn);
    gfx::selectObject(memory, previous);
    gfx::deleteDc(memory);
    gfx::deleteObject(bitmap);
    ASSERT_GT(endPage(dc), 0);
}

TEST(PrintJob, CanvasesAreStoredAsTheyAreAndStandWhereTheyWereDrawn)
{
    struct Page {
        QImage canvas;
        QRect target;  // device pixels at 600 dots per inch
    };
    // The first canvas goes 300 × 200 into a target of the same size; the second, 350 × 260, is
    // scaled down into 240 × 180.
    const std::vector<Page> pages{{chartLikeCanvas(300, 200, 1), QRect(600, 600, 300, 200)},
                                  {chartLikeCanvas(350, 260, 2), QRect(1200, 900, 240, 180)}};
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    ASSERT_GT(startDoc(dc, "Canvases"), 0);
    for (const Page& page : pages) printPageWithCanvas(dc, page.canvas, page.target);
    ASSERT_GT(endDoc(dc), 0);
    gfx::deleteDc(dc);

    const fs::path file = machine::root() / "Printed" / "Canvases.pdf";
    const std::vector<testing::PdfImage> images = testing::pdfImages(file);
    const std::vector<QImage> stored = testing::pdfImagePixels(file);
    ASSERT_EQ(images.size(), pages.size());
    ASSERT_EQ(stored.size(), pages.size());
    for (std::size_t index = 0; index < pages.size(); ++index) {
        SCOPED_TRACE("page " + std::to_string(index + 1));
        const Page& page = pages[index];
        EXPECT_EQ(images[index].encoding, "image");  // Flate
        // Equal pixels show that the file holds the canvas unscaled and unaltered.
        EXPECT_TRUE(stored[index] == page.canvas) << "the file does not hold the canvas's pixels";
        // The canvas's ink fills the target on the page, to within a pixel.
        const QImage printed = testing::pdfPageImage(file, 600, static_cast<int>(index) + 1,
                                                     page.target.adjusted(-20, -20, 20, 20));
        QRect ink;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                if (printed.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
        const QRect expected(20, 20, page.target.width(), page.target.height());
        EXPECT_LE(std::abs(ink.left() - expected.left()), 1);
        EXPECT_LE(std::abs(ink.top() - expected.top()), 1);
        EXPECT_LE(std::abs(ink.right() - expected.right()), 1);
        EXPECT_LE(std::abs(ink.bottom() - expected.bottom()), 1);
    }
}

// Memory that has run out, for what takes it from the default memory
// resource, while the object lives.
class NoMemoryLeft final : public std::pmr::memory_resource {
public:
    // The constructor installs this object as the default resource and keeps the one it replaced,
    // which the destructor puts back. Copying is deleted so that the restore happens exactly once.
    NoMemoryLeft() : m_previous(std::pmr::set_default_resource(this)) {}
    ~NoMemoryLeft() override { std::pmr::set_default_resource(m_previous); }
    NoMemoryLeft(const NoMemoryLeft&) = delete;
    NoMemoryLeft& operator=(const NoMemoryLeft&) = delete;

private:
    // Every allocation throws bad_alloc.
    void* do_allocate(std::size_t, std::size_t) override { throw std::bad_alloc(); }
    // Nothing is ever handed out, so there is nothing to release.
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    // The resource is equal only to itself.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return &other == this; }

    std::pmr::memory_resource* m_previous;
};

// The picture's bands are encoded on several threads: memory that runs out on
// any of them fails the job, as a full disk does, and ends nothing else.
TEST(PrintJob, APictureThatFindsNoMemoryToBeEncodedFailsTheJobAndLeavesNoFile)
{
    const fs::path folder = machine::root() / "Printed";
    const QImage canvas = chartLikeCanvas(300, 200, 1);  // rows enough for several bands
    const QRect target(600, 600, 300, 200);
    const gfx::DcHandle dc = createPrinterDc(kBuiltIn);
    ASSERT_GT(startDoc(dc, "Report"), 0);
    {
        // Memory runs out only while the page is drawn, so the picture is expected not to reach
        // it.
        const NoMemoryLeft noMemory;
        printPageWithCanvas(dc, canvas, target, false);
    }
    // The failure from the page surfaces at endDoc, which names the file the job would have
    // written.
    EXPECT_LE(endDoc(dc), 0);
    const std::optional<JobFailure> failure = jobFailure(dc);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, (folder / "Report.pdf").string());
    EXPECT_EQ(failure->cause, std::errc::not_enough_memory);
    EXPECT_FALSE(fs::exists(folder / "Report.pdf"));

    // With memory, the printer's next job prints, and nothing of the failed
    // one is left.
    ASSERT_GT(startDoc(dc, "Report"), 0);
    printPageWithCanvas(dc, canvas, target);
    EXPECT_GT(endDoc(dc), 0);
    EXPECT_FALSE(jobFailure(dc));
    gfx::deleteDc(dc);
    // Only the file of the second job is in the folder.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"Report.pdf"});
}

}  // namespace
}  // namespace platform::print
