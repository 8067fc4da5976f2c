#include "module/panels/EntryRule.h"

#include "platform/ui/Sound.h"

#include <QDropEvent>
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

// A key never types a control character into a box: Tab and Enter move on
// or end the entry, and a control key types nothing.
bool untypable(QChar c)
{
    return c.category() == QChar::Other_Control;
}

}  // namespace

void EntryRule::set(QLineEdit& box, const Rule& rule)
{
    box.setValidator(new EntryRule(box, rule));
}

EntryRule::EntryRule(QLineEdit& box, const Rule& rule)
    : QValidator(&box), m_box(box), m_rule(rule), m_held(box.text())
{
    box.installEventFilter(this);
}

// A line edit accepts the drop's proposed action before it inserts the text,
// so a source that offered to move the text would remove it even when the
// insert is refused. The box takes the drop here, and its answer to the
// drag is then whether the text went in.
bool EntryRule::eventFilter(QObject* box, QEvent* event)
{
    if (event->type() != QEvent::Drop)
        return false;
    m_refused = false;
    box->event(event);
    if (m_refused) {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
    }
    return true;
}

QValidator::State EntryRule::validate(QString& input, int&) const
{
    // Text set by code clears the box's undo history, and Undo leaves a step
    // to redo: neither is judged. Nor is a Redo that leaves another, while
    // the last one repeats a change that was taken from the same text.
    if (m_box.isUndoAvailable() && !m_box.isRedoAvailable() && refuses(input)) {
        m_refused = true;
        return Invalid;
    }
    m_held = input;
    return Acceptable;
}

bool EntryRule::refuses(const QString& input) const
{
    const QStringView added = broughtIn(m_held, input);
    if (std::any_of(added.begin(), added.end(), [this](QChar c) { return untypable(c) || m_rule.refuses(c); })) {
        if (m_rule.beeps)
            platform::ui::playSystemSound(".Default");
        return true;
    }
    return !added.isEmpty() && input.size() > m_rule.maxLength;
}

}  // namespace brisance
