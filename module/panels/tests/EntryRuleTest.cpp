/*
 * Checks a rule attached to a line edit that limits what the user may type or paste: here only
 * digits, at most three of them. One table of steps drives a single box through texts set by code,
 * key presses, pastes, undo and redo. After each step it records the text and how many textChanged
 * signals the step raised. Code-set texts, deletions, undo and redo are expected to pass
 * untouched, even when the result breaks the rule. Pastes that would break it are expected to be
 * refused. The responder collects what is shown to the user, and one beep is expected over the
 * whole run.
 */
#include "module/panels/EntryRule.h"
#include "platform/ui/TestResponder.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace brisance {
namespace {

namespace ui = platform::ui;

// The rule's predicate answers true for a character to refuse.
bool refusesAllButDigits(QChar c)
{
    return !c.isDigit();
}

struct SetByCode {
    const char* text;
};
struct Pasted {
    const char* text;  // replaces the selection
};
using Step = std::variant<SetByCode, Pasted, QKeySequence::StandardKey, Qt::Key>;

TEST(EntryRuleTest, CodeDeletionsUndoAndRedoAreLeftAloneAndTheRuleHoldsAfterThem)
{
    ui::TestResponder responder;
    QLineEdit box;
    // The 3 is the length limit the steps exercise: a three-digit paste over the whole text is
    // taken, a one-digit paste that would lengthen "12.5" is not.
    EntryRule::set(box, {refusesAllButDigits, 3, true});
    box.show();
    box.setFocus();
    // Counts textChanged signals, so each step can check that a refused paste changed nothing and
    // raised nothing.
    int changes = 0;
    QObject::connect(&box, &QLineEdit::textChanged, [&changes] { ++changes; });

    const struct {
        Step step;
        const char* text;
        int changes;
    } steps[] = {
        {SetByCode{"12.50"}, "12.50", 1},  // longer than the limit, and with a refused character
        {Qt::Key_Backspace, "12.5", 1},
        {Qt::Key_Left, "12.5", 0},  // moving the cursor ends the step that Undo takes back
        {Qt::Key_Right, "12.5", 0},
        {Qt::Key_Backspace, "12.", 1},
        {QKeySequence::Undo, "12.5", 1},  // brings back a text too long, with a step left to undo
        {QKeySequence::Redo, "12.", 1},
        {QKeySequence::Undo, "12.5", 1},
        {Pasted{"7"}, "12.5", 0},
        {QKeySequence::SelectAll, "12.5", 0},
        {Pasted{"4x"}, "12.5", 0},
        {Pasted{"456"}, "456", 1},
        {QKeySequence::Undo, "12.5", 1},
        {QKeySequence::Redo, "456", 1},
        {SetByCode{""}, "", 1},
        {Pasted{"7"}, "7", 1},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        const int changesBefore = changes;
        if (const auto* code = std::get_if<SetByCode>(&s.step)) {
            box.setText(code->text);
        } else if (const auto* pasted = std::get_if<Pasted>(&s.step)) {
            // The clipboard is set and the standard Paste shortcut sent, so the paste goes through
            // the box's own editing path, as a user's would.
            QApplication::clipboard()->setText(pasted->text);
            QTest::keySequence(&box, QKeySequence::Paste);
        } else if (const auto* key = std::get_if<QKeySequence::StandardKey>(&s.step)) {
            QTest::keySequence(&box, *key);
        } else {
            QTest::keyClick(&box, std::get<Qt::Key>(s.step));
        }
        EXPECT_EQ(box.text().toStdString(), s.text);
        EXPECT_EQ(changes - changesBefore, s.changes);
    }
    EXPECT_EQ(responder.shown().size(), 1u) << "one beep, for the refused \"x\"";
}

}  // namespace
}  // namespace brisance
