#pragma once
// What a text box takes from its user: the characters it refuses and the most
// characters it holds. Every change the user makes is judged alike, whether
// typed, pasted (by key, from the box's menu or with the middle button),
// dropped or committed by an input method: a change that brings in a refused
// character is undone, with the system beep where the rule asks for it, and
// a change that brings in characters beyond the limit is undone silently.
// The box then holds what it held before, and reports no change of text.
// Control characters (a tab, a line feed) are refused by every rule: no key
// types one into a box, so no paste or drop may bring one in either. A drop
// the box refuses is not accepted, so that a drag meant to move the text
// leaves it where it came from.
//
// Left alone: what the user deletes, text set by code (however long, whatever
// it holds) and what Undo and Redo bring back, a text the box has held
// before; the rule stays in force after each of them.

#include <QString>
#include <QValidator>

class QLineEdit;

namespace brisance {

class EntryRule final : public QValidator {
public:
    struct Rule {
        bool (*refuses)(QChar);
        qsizetype maxLength;
        bool beeps;  // a refused character sounds the system beep
    };

    // Gives the box the rule, as its validator (the box owns it).
    static void set(QLineEdit& box, const Rule& rule);

    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* box, QEvent* event) override;

private:
    EntryRule(QLineEdit& box, const Rule& rule);
    // Whether the change to the input is refused: it brings in a refused
    // character (beeping where the rule says so) or makes the text too long.
    bool refuses(const QString& input) const;

    const QLineEdit& m_box;
    Rule m_rule;
    // The box's text after the last change it took: every change of a box's
    // text is validated, so this is the text before the change judged.
    mutable QString m_held;
    // A change was refused since the drop being taken began.
    mutable bool m_refused = false;
};

}  // namespace brisance
