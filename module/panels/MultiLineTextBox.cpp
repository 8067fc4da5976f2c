#include "module/panels/MultiLineTextBox.h"

#include <QMouseEvent>

namespace brisance {

void MultiLineTextBox::mouseMoveEvent(QMouseEvent* event)
{
    m_moving = true;
    m_dragged = false;
    QPlainTextEdit::mouseMoveEvent(event);
    m_moving = false;
    if (!m_dragged)
        return;
    m_dragged = false;
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                        event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers());
    QPlainTextEdit::mouseReleaseEvent(&release);
}

bool MultiLineTextBox::viewportEvent(QEvent* event)
{
    // The drag is made a child of the box's viewport when it starts; nothing
    // else is made there while the mouse moves.
    if (m_moving && event->type() == QEvent::ChildAdded)
        m_dragged = true;
    return QPlainTextEdit::viewportEvent(event);
}

}  // namespace brisance
