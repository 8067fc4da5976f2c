/*
 * Tests printDialog and its window through a TestResponder, which answers each dialog from a queue
 * of replies and records every dialog shown. The cases cover cancelling, choosing a printer,
 * taking the default printer without a dialog, a machine with no printer at all, and the window's
 * label that names the built-in printer's output folder. A result that carries a device context
 * and memory blocks is released by the test with deleteDc and freeBlock.
 */
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterBlocks.h"
#include "platform/print/PrintDialogWindow.h"
#include "platform/print/Printers.h"

#include "platform/gfx/DeviceContext.h"
#include "platform/machine/MachineRoot.h"
#include "platform/registry/Key.h"
#include "platform/ui/TestResponder.h"
#include "platform/testing/ScreenPixels.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace platform::print {
namespace {

constexpr std::uint32_t kDocumentFlags = 0x100114;  // return a context, collate, no selection, no print-to-file

TEST(PrintDialog, CancelIsReportedApartAndGivesNoContext)
{
    ui::TestResponder responder;
    // Only one reply is queued, yet both calls below must come back Cancelled.
    responder.queue(ui::reply::Cancel{});
    const PrintDialogResult cancelled = printDialog(kDocumentFlags);
    EXPECT_EQ(cancelled.outcome, PrintDialogOutcome::Cancelled);
    EXPECT_EQ(cancelled.dc, 0);
    EXPECT_EQ(printDialog(kDocumentFlags).outcome, PrintDialogOutcome::Cancelled);  // closed without a choice

    // Each of the two calls shows a dialog. The first dialog carries the style flags passed in,
    // and its text names the default printer.
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[0].kind, ui::DialogKind::Print);
    EXPECT_EQ(responder.shown()[0].style, kDocumentFlags);
    EXPECT_NE(responder.shown()[0].text.find(defaultPrinterName()), std::string::npos);
}

TEST(PrintDialog, ChosenPrinterComesWithAPrinterContext)
{
    ui::TestResponder responder;
    responder.queue(ui::reply::Printer{defaultPrinterName()});
    const PrintDialogResult chosen = printDialog(kDocumentFlags);
    EXPECT_EQ(chosen.outcome, PrintDialogOutcome::Printer);
    EXPECT_EQ(chosen.printerName, defaultPrinterName());
    EXPECT_TRUE(chosen.collate);
    // This is an ASSERT because the context is read and deleted below, which needs a real one.
    ASSERT_NE(chosen.dc, 0);
    EXPECT_EQ(gfx::getDeviceCaps(chosen.dc, gfx::TECHNOLOGY), gfx::DT_RASPRINTER);
    gfx::deleteDc(chosen.dc);
    freeBlock(chosen.blocks.names);  // the caller's to free, as every caller of the dialog does
    freeBlock(chosen.blocks.mode);
}

TEST(PrintDialog, ReturnDefaultTakesTheDefaultPrinterWithoutADialog)
{
    ui::TestResponder responder;
    // PD_RETURNDEFAULT takes the default printer without showing anything, so the recorded list
    // must stay empty.
    const PrintDialogResult result = printDialog(0x14000C | PD_RETURNDEFAULT | PD_RETURNDC);
    EXPECT_EQ(result.outcome, PrintDialogOutcome::Printer);
    EXPECT_EQ(result.printerName, defaultPrinterName());
    EXPECT_NE(result.dc, 0);
    EXPECT_TRUE(responder.shown().empty());
    gfx::deleteDc(result.dc);
    freeBlock(result.blocks.names);
    freeBlock(result.blocks.mode);
}

TEST(PrintDialog, MachineWithoutPrintersHasNoDialogAndNoDefault)
{
    // The case needs a machine with no system printers, so that removing the built-in printer
    // leaves none.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers of its own";
    registry::Key key;
    registry::createKey(registry::Root::LocalMachine, "SOFTWARE\\Brisance\\Printing", registry::Access::Write, key);
    // An empty built-in name takes the built-in printer off the list, as the Printers tests also
    // check.
    key.setString("BuiltInPrinterName", "");
    ui::TestResponder responder;
    // NoPrinter is reported before any dialog opens, since no dialog may be recorded.
    EXPECT_EQ(printDialog(kDocumentFlags).outcome, PrintDialogOutcome::NoPrinter);
    const PrintDialogResult byDefault = printDialog(0x14000C | PD_RETURNDEFAULT | PD_RETURNDC);
    EXPECT_EQ(byDefault.outcome, PrintDialogOutcome::NoPrinter);
    EXPECT_EQ(byDefault.dc, 0);
    EXPECT_TRUE(responder.shown().empty());
}

// The built-in printer writes files: its dialog says into which folder, as a
// dialog does for a printer that prints to a file, and follows the printer
// chosen.
TEST(PrintDialogWindow, SaysWhereTheBuiltInPrinterPutsItsFiles)
{
    registry::Key key;
    registry::createKey(registry::Root::LocalMachine, "SOFTWARE\\Brisance\\Printing", registry::Access::Write, key);
    // The relative folder name is expected back resolved under machine::root().
    key.setString("BuiltInPrinterFolder", "Reports");
    const std::string builtIn = builtInPrinterSettings().name;
    detail::PrintDialogWindow window({"Ward printer", builtIn}, false, nullptr);
    window.show();
    auto* printer = window.findChild<QComboBox*>("printer");
    auto* where = window.findChild<QLabel*>("where");
    ASSERT_TRUE(printer && where);

    // The ink of the label's text, in the window as it is drawn.
    const auto inkWhere = [&] {
        // Counts the pixels inside the label that differ from its top-left pixel, which stands for
        // the background; a label with no drawn text gives 0.
        const QImage drawn = platform::testing::shownOnScreenOnceShown(window);
        // Clipping to the image keeps every pixel read inside the captured picture.
        const QRect text = where->geometry().intersected(drawn.rect());
        const QRgb background = drawn.pixel(text.topLeft());
        int ink = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) ink += drawn.pixel(x, y) != background;
        return ink;
    };
    printer->setCurrentText(QString::fromStdString(builtIn));
    EXPECT_EQ(where->text().toStdString(), (machine::root() / "Reports").string());
    EXPECT_GT(inkWhere(), 0) << "the folder is not shown";
    // A width at least the size hint means the whole path fits and none of it is cut off.
    EXPECT_GE(where->width(), where->sizeHint().width()) << "the folder is cut off";

    printer->setCurrentText("Ward printer");  // no printer of this machine: it says nothing of itself
    EXPECT_EQ(where->text(), QString());
    EXPECT_EQ(inkWhere(), 0);
    // Switching back shows that the label follows the selection both ways.
    printer->setCurrentText(QString::fromStdString(builtIn));
    EXPECT_EQ(where->text().toStdString(), (machine::root() / "Reports").string());
}

}  // namespace
}  // namespace platform::print
