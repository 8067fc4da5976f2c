#pragma once
// A drag of a multi-line box's whole text out of it, as a user pulls it
// quickly: pressed on the selection just inside the box's top edge, the
// first move already above the box, released over the target. Gives the
// timer events the box itself receives in the half second after the drag:
// none, for a box that is left alone once its drag has ended.

#include <QObject>
#include <QPlainTextEdit>
#include <QTest>

namespace brisance::testing {

inline int boxTimersAfterDragOut(QPlainTextEdit& box, QWidget& target)
{
    struct TimerCount : QObject {
        int events = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            events += event->type() == QEvent::Timer;
            return false;
        }
    } timers;
    box.setPlainText("pulled out");
    box.setFocus();
    box.selectAll();
    QWidget& viewport = *box.viewport();
    QTest::mousePress(&viewport, Qt::LeftButton, {}, QPoint(8, 4));
    QTest::mouseMove(&viewport, QPoint(8, -30));
    QTest::mouseMove(&target, target.rect().center());
    QTest::mouseRelease(&target, Qt::LeftButton, {}, target.rect().center());
    box.installEventFilter(&timers);
    QTest::qWait(500);
    box.removeEventFilter(&timers);
    return timers.events;
}

}  // namespace brisance::testing
