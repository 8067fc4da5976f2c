/*
 * Runs the report-comments dialog modally while a queued handler plays the user, typing into its
 * text box and then pressing OK, Cancel or the close box. Each run gives back whether OK was
 * pressed and what comments the dialog then holds. Other tests check the captions against the UI
 * texts, check that F1 reaches the test responder as a help request, and check that dragging the
 * text out of its box leaves the box with no timer events afterwards.
 */
#include "module/report/frmReportComments.h"

#include "module/core/tests/TextsTestSupport.h"
#include "module/testing/DragOut.h"

#include "platform/testing/ModalDialogs.h"
#include "platform/ui/TestResponder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brisance {
namespace {

namespace ui = platform::ui;
using platform::testing::child;

class frmReportCommentsTest : public testing::ModuleTextsTest {
protected:
    // Shows the dialog modally with the stored comments, as the document
    // does, lets the user act on it, and gives (OKPressed, Comments).
    std::pair<bool, std::string> edit(const std::string& stored, std::function<void(frmReportComments&)> user)
    {
        frmReportComments form;
        form.Comments(stored);
        // The answer is queued after the stored comments are set and before exec, which blocks
        // until the handler ends the dialog, so the handler edits text that is already there.
        dialogs.answer<frmReportComments>(std::move(user));
        form.exec();
        // Both values are read after exec returns, so Cancel and the close box report the state
        // left after the dialog is dismissed.
        return {form.OKPressed, form.Comments()};
    }

    static void type(frmReportComments& form, const QString& text)
    {
        auto* box = child<QPlainTextEdit>(form, "txtComments");
        box->setFocus();
        // Moving the cursor to the end makes typed text append, e.g. "Hörgerät checked." plus "
        // Refer to ENT." gives "Hörgerät checked. Refer to ENT.".
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, text);
    }

    static void press(frmReportComments& form, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
    }

    // Collects what the form asks to show, such as the help topic F1 opens.
    ui::TestResponder responder;
    platform::testing::ModalDialogs dialogs;
};

TEST_F(frmReportCommentsTest, ShowsItsCaptionsFromTheUiTexts)
{
    const frmReportComments form;
    EXPECT_EQ(form.windowTitle(), "Report Comments");
    EXPECT_EQ(child<QLabel>(form, "lblInstructions")->text(), "Enter the comments to print on the report:");
    EXPECT_EQ(child<QPushButton>(form, "cmdOK")->text(), "OK");
    EXPECT_EQ(child<QPushButton>(form, "cmdCancel")->text(), "Cancel");
    EXPECT_FALSE(form.OKPressed);
}

TEST_F(frmReportCommentsTest, OkGivesTheEditedTextAndCancelOrTheCloseBoxGiveFalse)
{
    EXPECT_EQ(edit("Hörgerät checked.", [](frmReportComments& form) {
                  type(form, " Refer to ENT.");
                  press(form, "cmdOK");
              }),
              std::make_pair(true, std::string("Hörgerät checked. Refer to ENT.")));
    EXPECT_FALSE(edit("Seen twice.", [](frmReportComments& form) {
                     type(form, " Refer to ENT.");
                     press(form, "cmdCancel");
                 }).first);
    EXPECT_FALSE(edit("Seen twice.", [](frmReportComments& form) {
                     type(form, " Refer to ENT.");
                     // Closing the window the way the close box does sends no OK, so OKPressed
                     // stays false.
                     form.close();
                 }).first);
}

TEST_F(frmReportCommentsTest, AnEmptiedTextConfirmedWithOkGivesTrueAndEmptyComments)
{
    EXPECT_EQ(edit("Old note", [](frmReportComments& form) {
                  auto* box = child<QPlainTextEdit>(form, "txtComments");
                  box->setFocus();
                  // Ctrl+A selects everything so that Delete clears the whole box; confirming the
                  // empty text must still count as OK, not as a cancel.
                  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                  QTest::keyClick(box, Qt::Key_Delete);
                  press(form, "cmdOK");
              }),
              std::make_pair(true, std::string()));
}

TEST_F(frmReportCommentsTest, F1InTheTextOpensItsHelpTopic)
{
    frmReportComments form;
    form.show();
    auto* box = child<QPlainTextEdit>(form, "txtComments");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, ui::DialogKind::Help);
    EXPECT_EQ(responder.shown()[0].style, 117u);
}

TEST_F(frmReportCommentsTest, ACommentPulledOutOfItsBoxLeavesTheBoxIdle)
{
    frmReportComments form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The drag ends over the OK button, and none of the box's timer events may follow.
    EXPECT_EQ(testing::boxTimersAfterDragOut(*child<QPlainTextEdit>(form, "txtComments"),
                                             *child<QPushButton>(form, "cmdOK")),
              0);
}

}  // namespace
}  // namespace brisance
