/*
 * Resolves the print dialog's outcome: with PD_RETURNDEFAULT the machine's default printer is
 * taken without asking; otherwise the printer names are offered either to the current test
 * responder or to a modal PrintDialogWindow. A cancelled choice gives Cancelled, and no printers
 * or an empty chosen name gives NoPrinter. Only a chosen printer gets its blocks allocated, plus a
 * device context when PD_RETURNDC is set.
 */
#include "platform/print/PrintDialog.h"

#include "platform/print/PrintDialogWindow.h"
#include "platform/print/Printers.h"
#include "platform/ui/TestResponder.h"

#include <algorithm>

namespace platform::print {
namespace {

// Names joined by "|", e.g. {"A", "B"} gives "A|B"; no names give an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : "|") + name;
    return text;
}

// The printer chosen by the test responder, or nothing when it cancels.
std::optional<std::string> chosenByResponder(ui::TestResponder& responder, const ui::ShownDialog& shown,
                                             const std::vector<std::string>& names)
{
    const auto reply = responder.respond(shown);
    // A reply that holds no Reply counts as cancelling, as a Cancel does.
    if (std::holds_alternative<std::monostate>(reply)
        || std::holds_alternative<ui::reply::Cancel>(std::get<ui::Reply>(reply)))
        return std::nullopt;
    const auto* printer = std::get_if<ui::reply::Printer>(&std::get<ui::Reply>(reply));
    // Any other reply, or a printer name outside the list, goes to misfit with what was expected.
    if (!printer || std::find(names.begin(), names.end(), printer->name) == names.end())
        ui::TestResponder::misfit(shown, "one of the machine's printers or Cancel");
    return printer->name;
}

std::optional<PrintDialogResult> showDialog(const std::vector<std::string>& names, std::uint32_t flags,
                                            QWidget* owner)
{
    // The collate box starts as PD_COLLATE asks.
    detail::PrintDialogWindow dialog(names, (flags & PD_COLLATE) != 0, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PrintDialogResult{PrintDialogOutcome::Printer, dialog.printerName(), dialog.copies(), dialog.collate()};
}

PrintDialogResult outcome(PrintDialogOutcome kind)
{
    PrintDialogResult result;
    result.outcome = kind;
    return result;
}

}  // namespace

PrintDialogResult printDialog(std::uint32_t flags, QWidget* owner)
{
    PrintDialogResult result;
    if (flags & PD_RETURNDEFAULT) {
        result.printerName = defaultPrinterName();
        result.collate = (flags & PD_COLLATE) != 0;
    } else {
        const std::vector<std::string> names = printerNames();
        if (names.empty())
            return outcome(PrintDialogOutcome::NoPrinter);
        const ui::ShownDialog shown{ui::DialogKind::Print, joined(names), "Print", flags};
        std::optional<PrintDialogResult> chosen;
        if (ui::TestResponder* responder = ui::TestResponder::current()) {
            if (std::optional<std::string> name = chosenByResponder(*responder, shown, names))
                chosen = PrintDialogResult{PrintDialogOutcome::Printer, *name, 1, (flags & PD_COLLATE) != 0};
        } else {
            // A modal window is refused when it cannot be shown; the real dialog runs only past
            // this check.
            ui::refuseOffscreenModal(shown);
            chosen = showDialog(names, flags, owner);
        }
        if (!chosen)
            return outcome(PrintDialogOutcome::Cancelled);
        result = *chosen;
    }
    // The default printer's name may be empty when the machine has none.
    if (result.printerName.empty())
        return outcome(PrintDialogOutcome::NoPrinter);
    result.outcome = PrintDialogOutcome::Printer;
    result.blocks = allocPrinterBlocks(result.printerName, result.copies, result.collate);
    if (flags & PD_RETURNDC)
        result.dc = createPrinterDc(result.printerName, {result.copies, result.collate});
    return result;
}

}  // namespace platform::print
