/*
 * Prints the combined report while message boxes are answered unseen and written to the caller's
 * stream, then returns the file together with the box count.
 */
#include "host/window/UnattendedPrint.h"

#include "host/CombinedReport.h"

#include "platform/ui/Unattended.h"

namespace host {

UnattendedPrint printUnattended(RowId action, const std::string& printerName, const std::string& outputFile,
                                std::ostream& told)
{
    // Made before printing so that every box shown during the print is caught. If the print
    // raises, no count is returned.
    const platform::ui::UnattendedAnswers answers(told);
    UnattendedPrint result;
    result.file = printCombinedReport(action, printerName, outputFile);
    result.messages = answers.messages();
    return result;
}

}  // namespace host
