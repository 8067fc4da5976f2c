#pragma once
// What a window shows on the screen, for tests of what is drawn: the pixels
// of its window's contents as the platform holds them, which QWidget::grab()
// would not give (it draws the widget anew), and a count of a widget's
// paints.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace platform::testing {

// What the screen shows over the widget's rectangle after the paints that are
// due, a paint asked for by a paint among them (the event loop runs for a
// moment first): where something covers the widget, what covers it; where
// the window ends (a widget scrolled partly out of it), black.
inline QImage shownOnScreen(QWidget& widget)
{
    QTest::qWait(50);
    QWidget& window = *widget.window();
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()));
}

// What the screen shows over the widget, its window shown first where it is
// not (an empty picture where the window never shows).
inline QImage shownOnScreenOnceShown(QWidget& widget)
{
    QWidget& window = *widget.window();
    if (!window.isVisible()) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return {};
    }
    return shownOnScreen(widget);
}

// Counts the paints of a widget from its making on.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace platform::testing
