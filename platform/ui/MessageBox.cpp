/*
 * Turns a style number into a QMessageBox and returns an answer code. kButtons gives each type's
 * buttons, and kQtButtons maps answer codes to Qt standard buttons both ways. messageBox records
 * the box as a ShownDialog. With a responder and no box user, the reply queue answers it. With a
 * box user, the box is recorded and then shown for real. Otherwise, offscreen boxes are refused
 * and the box is shown. showBox loops so that Help never counts as an answer.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/Help.h"
#include "platform/ui/TestResponder.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform::ui {
namespace {

// The buttons of each button type, in the order they are shown.
const std::array<std::vector<int>, 6> kButtons = {{
    {IDOK},
    {IDOK, IDCANCEL},
    {IDABORT, IDRETRY, IDIGNORE},
    {IDYES, IDNO, IDCANCEL},
    {IDYES, IDNO},
    {IDRETRY, IDCANCEL},
}};

constexpr std::array<std::pair<int, QMessageBox::StandardButton>, 7> kQtButtons = {{
    {IDOK, QMessageBox::Ok},
    {IDCANCEL, QMessageBox::Cancel},
    {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry},
    {IDIGNORE, QMessageBox::Ignore},
    {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
}};

// Style types 6 to 15 fall back to OK alone. MB_YESNO | MB_ICONQUESTION (0x24) has type 4 and
// gives Yes, No.
const std::vector<int>& buttonsOf(std::uint32_t style)
{
    const std::uint32_t type = style & MB_TYPEMASK;
    return kButtons[type < kButtons.size() ? type : MB_OK];
}

int defaultAnswer(std::uint32_t style)
{
    const std::vector<int>& buttons = buttonsOf(style);
    // MB_DEFBUTTON2 (0x100) gives index 1, so MB_YESNO | MB_DEFBUTTON2 defaults to IDNO.
    // MB_DEFBUTTON3 on a two-button box is out of range and falls back to the first button.
    const std::size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

// Closing the box without a button: Cancel when there is one, else the default.
int closeAnswer(std::uint32_t style)
{
    const std::vector<int>& buttons = buttonsOf(style);
    // MB_OK gives IDOK, and MB_YESNO gives its default button.
    return std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end() ? IDCANCEL : defaultAnswer(style);
}

QMessageBox::Icon iconOf(std::uint32_t style)
{
    // Icon values are compared whole, not as bits, so 0x50 to 0xF0 show no icon.
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int answerOf(QMessageBox::StandardButton button)
{
    for (const auto& [answer, qtButton] : kQtButtons)
        if (qtButton == button)
            return answer;
    // 0 stands for any button outside the table, such as NoButton when the box closed without a
    // click.
    return 0;
}

QMessageBox::StandardButton qtButtonOf(int answer)
{
    for (const auto& [code, qtButton] : kQtButtons)
        if (code == answer)
            return qtButton;
    return QMessageBox::NoButton;
}

// A box with more than one button and no Cancel is answered only by one of
// its buttons: Escape and the window's close leave the question up, as they
// do on the platform's own Yes/No boxes. Left to Qt, they would take the box's
// No button and throw away what the question was about.
class AnswerBox final : public QMessageBox {
public:
    // When the box is not closable, the title-bar close button is removed, and Escape and close
    // are swallowed below.
    AnswerBox(Icon icon, const QString& title, const QString& text, QWidget* owner, bool closable)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, owner), m_closable(closable)
    {
        if (!closable)
            setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~Qt::WindowCloseButtonHint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_closable && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!m_closable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_closable;
};

// An empty queue gives the default button. A reply that is not a Button, or names a button the box
// lacks, aborts through misfit.
int answerByResponder(TestResponder& responder, const ShownDialog& shown)
{
    const auto reply = responder.respond(shown);
    if (std::holds_alternative<std::monostate>(reply))
        return defaultAnswer(shown.style);
    const auto* button = std::get_if<reply::Button>(&std::get<Reply>(reply));
    const std::vector<int>& buttons = buttonsOf(shown.style);
    if (!button || std::find(buttons.begin(), buttons.end(), button->answer) == buttons.end())
        TestResponder::misfit(shown, "one of its own buttons");
    return button->answer;
}

int showBox(QWidget* owner, const ShownDialog& shown, const MessageBoxHelp& help, const BoxUser& user)
{
    // MB_OK is closable, and Escape answers OK. MB_YESNO has no Cancel and two buttons, so it is
    // not closable.
    const bool closable = closeAnswer(shown.style) == IDCANCEL || buttonsOf(shown.style).size() == 1;
    AnswerBox box(iconOf(shown.style), QString::fromStdString(shown.title), QString::fromStdString(shown.text), owner,
                  closable);
    for (int answer : buttonsOf(shown.style))
        box.addButton(qtButtonOf(answer));
    box.setDefaultButton(qtButtonOf(defaultAnswer(shown.style)));
    if (closable)
        box.setEscapeButton(qtButtonOf(closeAnswer(shown.style)));
    QPushButton* helpButton = (shown.style & MB_HELP) ? box.addButton(QMessageBox::Help) : nullptr;
    if (shown.style & (MB_SYSTEMMODAL | MB_SETFOREGROUND))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    for (;;) {
        // The user action is armed again on each pass, with a zero timer so it runs once exec's
        // loop has the box up. A Help click re-enters exec.
        if (user)
            QTimer::singleShot(0, &box, [&box, &user] { user(box); });
        box.exec();
        // The Help button opens the help and leaves the question open.
        if (helpButton && box.clickedButton() == helpButton) {
            // Under a responder this only records the help request.
            htmlHelp(owner, help.helpPath, HH_HELP_CONTEXT, help.contextId);
            continue;
        }
        const int answer = answerOf(box.standardButton(box.clickedButton()));
        // Closing without a mapped button gives the close answer.
        return answer != 0 ? answer : closeAnswer(shown.style);
    }
}

std::string& defaultTitleStorage()
{
    static std::string title = "Brisance";
    return title;
}

}  // namespace

void setDefaultTitle(const std::string& title)
{
    defaultTitleStorage() = title;
}

const std::string& defaultTitle()
{
    return defaultTitleStorage();
}

int messageBox(QWidget* owner, const std::string& text, const std::string& title, std::uint32_t style,
               const MessageBoxHelp& help)
{
    // An empty title is replaced here, so records carry the title actually shown.
    const ShownDialog shown{DialogKind::MessageBox, text, title.empty() ? defaultTitle() : title, style};
    if (TestResponder* responder = TestResponder::current()) {
        if (!responder->boxUser())
            return answerByResponder(*responder, shown);
        // The box is recorded and whileShown runs, but any reply this takes from the queue is
        // dropped. The user action decides the answer.
        responder->respond(shown);
        return showBox(owner, shown, help, responder->boxUser());
    }
    refuseOffscreenModal(shown);
    return showBox(owner, shown, help, {});
}

}  // namespace platform::ui
