#pragma once
// The combined report printed where nobody can answer a window (Qt's offscreen
// platform, a script): a message box that the module shows on the way is not
// shown but takes its default answer, and its text goes to the caller's
// stream, so that the program tells it and fails rather than stopping at the
// box.

#include "host/Records.h"

#include <iosfwd>
#include <string>

namespace host {

struct UnattendedPrint {
    std::string file;  // as printCombinedReport gives it
    int messages = 0;  // message boxes shown
};

// Prints as printCombinedReport does and raises as it does; each message box
// shown on the way is written to `told` as a line "title: text", also when
// the print raises.
UnattendedPrint printUnattended(RowId action, const std::string& printerName, const std::string& outputFile,
                                std::ostream& told);

}  // namespace host
