#pragma once
// What the tests of the test dialogs share: the module's objects with the
// English texts through the UI text loader, the test responder for message
// boxes, colour dialogs and help, and the driver that answers the dialogs
// shown modally, and the texts that the dialogs show.

#include "module/core/TextResources.h"
#include "module/core/tests/TextsTestSupport.h"

#include "platform/testing/ModalDialogs.h"
#include "platform/ui/TestResponder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brisance::testing {

using platform::testing::child;
using platform::testing::choose;
using platform::testing::click;

class DialogTest : public ModuleTextsTest {
protected:
    platform::ui::TestResponder responder;
    platform::testing::ModalDialogs dialogs;
};

inline std::string UiText(TextResources id)
{
    return ModuleGlobals::UiTextLoader()->LoadResString(id);
}

// The text a control shows: a label's or a button's text, a frame's title.
inline std::string shownText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text().toStdString();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title().toStdString();
    return control.windowTitle().toStdString();
}

// Expects each named control of the dialog to show its text.
inline void expectCaptions(const QWidget& dialog, const std::vector<std::pair<const char*, std::string>>& captions)
{
    for (const auto& [name, text] : captions) {
        const QWidget* control = child<QWidget>(dialog, name);
        ASSERT_NE(control, nullptr) << "no control " << name;
        EXPECT_EQ(shownText(*control), text) << name;
    }
}

// Types into the box after what it holds, as a user does.
inline void typeText(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, text);
}

// Empties the box with the keyboard.
inline void clearText(QLineEdit* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

// The open in-place editor of a list, or null.
inline QLineEdit* openEditor(const QWidget& list)
{
    for (QLineEdit* editor : list.findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

}  // namespace brisance::testing
