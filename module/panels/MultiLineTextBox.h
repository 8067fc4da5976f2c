#pragma once
// A multi-line text box whose drags end cleanly.
//
// A drag of the box's selection runs inside the mouse move that starts it,
// and the drag takes the button's release with it. When that move already
// stood outside the box (a quick pull out of a selection near its edge), the
// box, which never sees the release, goes on scrolling toward the pointer as
// if the button were still held: a timer every few milliseconds, for as long
// as the pointer stays outside, whatever else the user clicks. The box gives
// itself the release that the drag took.

#include <QPlainTextEdit>

namespace brisance {

class MultiLineTextBox : public QPlainTextEdit {
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool m_moving = false;
    bool m_dragged = false;
};

}  // namespace brisance
