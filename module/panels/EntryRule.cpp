#include "module/panels/EntryRule.h"

#include "platform/ui/Sound.h"

#include <QLineEdit>

#include <algorithm>

namespace brisance {

namespace {

// The characters a change brings in: the text after it, less what it shares
// at its start and at its end with the text before it.
QStringView broughtIn(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return QStringView(after).mid(start, after.size() - start - end);
}

}  // namespace

void EntryRule::set(QLineEdit& box, const Rule& rule)
{
    box.setValidator(new EntryRule(box, rule));
}

EntryRule::EntryRule(QLineEdit& box, const Rule& rule)
    : QValidator(&box), m_box(box), m_rule(rule), m_held(box.text())
{
}

QValidator::State EntryRule::validate(QString& input, int&) const
{
    // Text set by code clears the box's undo history, and Undo leaves a step
    // to redo: neither is judged. Nor is a Redo that leaves another, while
    // the last one repeats a change that was taken from the same text.
    if (m_box.isUndoAvailable() && !m_box.isRedoAvailable()) {
        const QStringView added = broughtIn(m_held, input);
        if (std::any_of(added.begin(), added.end(), m_rule.refuses)) {
            if (m_rule.beeps)
                platform::ui::playSystemSound(".Default");
            return Invalid;
        }
        if (!added.isEmpty() && input.size() > m_rule.maxLength)
            return Invalid;
    }
    m_held = input;
    return Acceptable;
}

}  // namespace brisance
