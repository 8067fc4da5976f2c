#include "host/window/UnattendedPrint.h"

#include "host/CombinedReport.h"

#include "platform/ui/TestResponder.h"

#include <algorithm>
#include <ostream>

namespace host {

namespace {

// Answers every box with its default, as in tests, and tells what was shown
// when it goes.
class Answers {
public:
    explicit Answers(std::ostream& told) : m_told(told) {}
    ~Answers()
    {
        for (const platform::ui::ShownDialog& shown : m_responder.shown())
            if (shown.kind == platform::ui::DialogKind::MessageBox) m_told << shown.title << ": " << shown.text << '\n';
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    int messages() const
    {
        return static_cast<int>(std::ranges::count(m_responder.shown(), platform::ui::DialogKind::MessageBox,
                                                   &platform::ui::ShownDialog::kind));
    }

private:
    std::ostream& m_told;
    platform::ui::TestResponder m_responder;
};

}  // namespace

UnattendedPrint printUnattended(RowId action, const std::string& printerName, const std::string& outputFile,
                                std::ostream& told)
{
    const Answers answers(told);
    UnattendedPrint result;
    result.file = printCombinedReport(action, printerName, outputFile);
    result.messages = answers.messages();
    return result;
}

}  // namespace host
