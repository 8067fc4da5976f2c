// The boxes that take the user's text by a rule hold to it whether the text
// is typed, pasted by key or from the box's menu, or dropped.

#include "module/panels/SpeechTable.h"
#include "module/preferences/frmPrefSeverityOfLoss.h"
#include "module/preferences/tests/ProfileTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace brisance {
namespace {

using namespace testing;
using platform::ui::DialogKind;

enum class Road { KeyPaste, MenuPaste, Drop };

// A speech entry panel in a shown window, and the severity page of a profile
// with every band ticked, so that all their boxes take text.
class EntryRulesTest : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        auto* speech = new SpeechTable(&window);
        speech->ConfigureTable(10, 2, 2);
        window.resize(speech->size());
        window.show();
        Store({{"SeverityOfLossConfig", std::int32_t{127}}});
        severity = std::make_unique<frmPrefSeverityOfLoss>();
        severity->Preferences(store);
        severity->LoadPreferences();
        severity->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(severity.get()));
    }

    QLineEdit& box(const char* name) const
    {
        for (const QWidget* holder : {&window, static_cast<const QWidget*>(severity.get())})
            if (auto* found = holder->findChild<QLineEdit*>(name))
                return *found;
        throw std::runtime_error(std::string("no box ") + name);
    }

    int beeps() const
    {
        int count = 0;
        for (const platform::ui::ShownDialog& shown : responder.shown())
            count += shown.kind == DialogKind::Sound ? 1 : 0;
        return count;
    }

    // Gives the text to the box as a user does: a paste replaces the box's
    // selection, a drop goes in at the point of the drop (here its end).
    void give(QLineEdit& entry, Road road, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        switch (road) {
        case Road::KeyPaste: {
            // As a keyboard sends Ctrl+V: with the control character it types.
            const QString typed(QChar(0x16));
            QKeyEvent pressed(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, typed);
            QApplication::sendEvent(&entry, &pressed);
            QKeyEvent released(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, typed);
            QApplication::sendEvent(&entry, &released);
            break;
        }
        case Road::MenuPaste: {
            const QPoint at(2, entry.height() / 2);
            QContextMenuEvent opened(QContextMenuEvent::Mouse, at, entry.mapToGlobal(at));
            QApplication::sendEvent(&entry, &opened);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu) << "the box shows its menu";
            for (QAction* action : menu->actions())
                if (action->text().startsWith("&Paste"))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            ASSERT_FALSE(menu->isVisible()) << "Paste was chosen from the menu";
            break;
        }
        case Road::Drop: ASSERT_NO_FATAL_FAILURE(dropFromComments(entry, text)); break;
        }
    }

    // Drops the text dragged out of Comments, which offers to move it. The
    // test platform runs no drag of its own, so the test ends the drag as a
    // text box's drag ends: Comments gives the text up when the drop was
    // accepted as a move.
    void dropFromComments(QLineEdit& entry, const QString& text)
    {
        comments.setPlainText(text);
        comments.selectAll();
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at(entry.width() - 2, entry.height() / 2);
        // Comments proposes a move; without a drag of its own under way,
        // the platform proposes it when it is the only action offered.
        const Qt::DropActions offered = Qt::MoveAction;
        QDragEnterEvent entered(at, offered, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&entry, &entered);
        ASSERT_TRUE(entered.isAccepted()) << "the box takes the drag";
        QDropEvent dropped(at, offered, &dragged, Qt::LeftButton, Qt::NoModifier);
        ASSERT_EQ(dropped.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(&entry, &dropped);
        if (dropped.isAccepted() && dropped.dropAction() == Qt::MoveAction)
            comments.textCursor().removeSelectedText();
    }

    QWidget window;
    QPlainTextEdit comments;
    std::unique_ptr<frmPrefSeverityOfLoss> severity;
};

TEST_F(EntryRulesTest, APasteOrADropIsHeldToTheBoxsRule)
{
    const struct {
        const char* box;
        const char* held;  // before, all of it selected
        Road road;
        const char* given;
        const char* after;
        int beeps;
    } cases[] = {
        // Speech entry: digits and the characters up to code 47, at most three;
        // a refused character beeps, a text too long is dropped quietly.
        {"txtdB0", "", Road::KeyPaste, "12345abc", "", 1},
        {"txtdB0", "", Road::KeyPaste, "12345", "", 0},
        {"txtdB0", "50", Road::KeyPaste, "-10", "-10", 0},
        {"txtdB1", "50", Road::MenuPaste, "1234", "50", 0},
        {"txtdB1", "50", Road::MenuPaste, "65", "65", 0},
        {"txtScore0", "", Road::MenuPaste, "9x", "", 1},
        {"txtScore1", "8", Road::Drop, "5e", "8", 1},
        {"txtScore1", "8", Road::Drop, "5.", "85.", 0},
        {"txtMask0", "4", Road::Drop, "567", "4", 0},
        {"txtMask1", "", Road::KeyPaste, "4\xc2\xbd", "", 1},
        // No key types a control character, nor may a paste or a drop.
        {"txtdB0", "", Road::KeyPaste, "4\t0", "", 1},
        {"txtScore0", "", Road::MenuPaste, "4\n0", "", 1},
        {"txtMask0", "", Road::Drop, "4\t0", "", 1},
        {"txtNoise1", "", Road::KeyPaste, "4\x7f", "", 1},
        // Severity limits: anything but a comma, which would split the stored list.
        {"txtLow0", "", Road::KeyPaste, "10,20", "", 0},
        {"txtLow3", "-10", Road::MenuPaste, "-10 dB HL", "-10 dB HL", 0},
        {"txtHigh6", "12", Road::Drop, "0,", "12", 0},
        {"txtHigh6", "12", Road::Drop, "0", "120", 0},
        {"txtLow1", "", Road::KeyPaste, "4\t0", "", 0},
        {"txtHigh2", "", Road::MenuPaste, "5\r\n5", "", 0},
        {"txtLow4", "5", Road::Drop, "5\n5", "5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " holding \"" + c.held + "\" given \"" + c.given + "\"");
        QLineEdit& entry = box(c.box);
        entry.setText(QString::fromUtf8(c.held));
        entry.setFocus();
        entry.selectAll();
        const int beepsBefore = beeps();
        ASSERT_NO_FATAL_FAILURE(give(entry, c.road, QString::fromUtf8(c.given)));
        EXPECT_EQ(entry.text().toStdString(), c.after);
        EXPECT_EQ(beeps() - beepsBefore, c.beeps);
        if (c.road == Road::Drop) {
            // A drop the box takes moves the text out of Comments; one it
            // refuses leaves the text there.
            const bool taken = entry.text().toStdString() != c.held;
            EXPECT_EQ(comments.toPlainText().toStdString(), taken ? "" : c.given);
        }
    }
}

}  // namespace
}  // namespace brisance
