/*
 * A fixed-size dialog for typing the report's comments: an instructions label, a multi-line box,
 * and OK and Cancel below on the right. Captions and title come from the module's text loader.
 * Comments() reads and sets the box's plain text. OKPressed records how the dialog closed: true
 * only through the OK button, false through any reject. F1 opens context help instead of reaching
 * the dialog.
 */
#include "module/report/frmReportComments.h"

#include "module/core/ModuleGlobals.h"
#include "module/core/ModuleHelp.h"
#include "module/core/TextResources.h"
#include "module/panels/MultiLineTextBox.h"
#include "module/panels/TwipsGeometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace brisance {
namespace {

// The layout, in twips: the instructions above the text, the buttons below it
// on the right.
constexpr int kMargin = 120;
// All sizes are twips, turned into pixels by twipsRect.
constexpr int kWidth = 6000;
constexpr int kLabelHeight = 255;
constexpr int kTextHeight = 2400;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

}  // namespace

frmReportComments::frmReportComments(QWidget* parent) : QDialog(parent)
{
    const CLangLoader& texts = *ModuleGlobals::TextLoader(false);
    const auto text = [&](TextResources id) { return QString::fromStdString(texts.LoadResString(id)); };

    lblInstructions = new QLabel(text(TR_ENTER_COMMENTS), this);
    lblInstructions->setObjectName("lblInstructions");
    txtComments = new MultiLineTextBox(this);
    txtComments->setObjectName("txtComments");
    cmdOK = new QPushButton(text(TR_OK), this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton(text(TR_CANCEL), this);
    cmdCancel->setObjectName("cmdCancel");
    setWindowTitle(QString::fromStdString(texts.LoadResString2(TR_REPORT_COMMENTS)));

    // Worked through: the label stands at 120, the text at 120 + 255 + 60 = 435, and the buttons
    // at 435 + 2400 + 120 = 2955. Cancel's x is 4905, OK's is 3570, and the window is 6240 by 3450
    // twips.
    int top = kMargin;
    lblInstructions->setGeometry(twipsRect(kMargin, top, kWidth, kLabelHeight));
    top += kLabelHeight + kMargin / 2;
    txtComments->setGeometry(twipsRect(kMargin, top, kWidth, kTextHeight));
    top += kTextHeight + kMargin;
    const int right = kMargin + kWidth;
    cmdCancel->setGeometry(twipsRect(right - kButtonWidth, top, kButtonWidth, kButtonHeight));
    cmdOK->setGeometry(twipsRect(right - 2 * kButtonWidth - kMargin, top, kButtonWidth, kButtonHeight));
    setFixedSize(twipsRect(0, 0, right + kMargin, top + kButtonHeight + kMargin).size());

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel goes through the overridden reject, as do Escape and the close box in QDialog, so
    // every way out but OK leaves OKPressed false.
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportComments::reject);
}

std::string frmReportComments::Comments() const
{
    return txtComments->toPlainText().toStdString();
}

void frmReportComments::Comments(const std::string& text)
{
    txtComments->setPlainText(QString::fromStdString(text));
}

void frmReportComments::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void frmReportComments::keyPressEvent(QKeyEvent* event)
{
    // F1 is consumed here; every other key goes to QDialog, so Enter and Escape keep their usual
    // effect.
    if (event->key() == Qt::Key_F1) {
        ShowContextHelp(this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmReportComments::cmdOK_Click()
{
    OKPressed = true;
    accept();
}

}  // namespace brisance
