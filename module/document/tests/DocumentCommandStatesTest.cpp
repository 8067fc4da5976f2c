/*
 * Checks that the audiogram document's menu items and toolbar buttons take their enabled, visible
 * and checked states from the shown tab, the pure-tone and speech views' modes and the undo tab.
 * The first test is driven by a table. Each row sets both modes, the undo tab and the tab, forces
 * a state update through DocumentTestAccess, and then compares every command against the row. The
 * other tests check four things: a tab click alone refreshes the ticks, the speech tab copies the
 * pure-tone averages, previous actions need both a client and a count, and some key chords are
 * taken by the document before the views see them.
 */
#include "module/document/tests/DocumentTestSupport.h"

#include "module/document/KeyedTabStrip.h"
#include "module/document/KeyedToolBar.h"
#include "module/panels/IPTATable.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"

#include "host/HostContext.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace brisance {
namespace {

// One case of the table: the first four fields are what the test sets, the eight flags are what it
// expects of the commands.
struct StatesRow {
    const char* tab;
    std::int32_t pureToneMode;
    std::int16_t undoTab;
    std::int32_t speechMode;
    bool undo, zoom, graph, testButtons;
    // reflexPanels is true on the impedance rows only; there the table viewer and Average items
    // must be hidden, so tableViewerEnabled is checked only on rows where the viewer shows.
    bool copyEar, tableViewerEnabled, showHideTests, reflexPanels;  // table viewer: when it shows
};

// Worked cases: only row 1, pure-tone in mode 1, expects zoom; row 2 drops to mode 0 and loses it.
// Undo is expected only on row 1 (undo tab 0, pure-tone) and row 5 (undo tab 2, impedance). The
// speech rows with undo tab 1 still expect it off, and speech mode 0 on row 4 turns off the table
// viewer and the show/hide-tests menu.
constexpr StatesRow kRows[] = {
    // tab          PT  undo SP   undo   zoom   graph  tests  copy   table  tests  reflexes
    {"PURETONE", 1, 0, 1, true, true, true, true, true, true, true, false},
    {"PURETONE", 0, 1, 1, false, false, true, true, true, true, true, false},
    {"SPEECH", 1, 1, 1, false, false, false, true, false, true, true, false},
    {"SPEECH", 1, 1, 0, false, false, false, true, false, false, false, false},
    {"IMPEDANCE", 1, 2, 1, true, false, false, false, false, true, false, true},
    {"IMPEDANCE", 1, -1, 0, false, false, false, false, false, true, false, true},
};

class DocumentCommandStatesTest : public testing::DocumentTest {
protected:
    // Each test starts with a client and session selected; the previous-actions test depends on
    // that client being there before it resets it.
    void SetUp() override
    {
        DocumentTest::SetUp();
        SelectClientWithSession();
    }
};

TEST_F(DocumentCommandStatesTest, CommandsFollowTheTabTheViewsModesAndTheUndoTab)
{
    docAudiogramModule& document = OpenDocument();
    DocumentMenus& m = document.Menus();
    const KeyedToolBar& buttons = document.tbrMain();
    // All rows run on one open document in order, so a row's expectations must hold whatever state
    // the row before it left.
    for (const StatesRow& row : kRows) {
        // Labels any failure below with the row's inputs, since the same tab appears on several
        // rows.
        SCOPED_TRACE(std::string(row.tab) + " pure-tone mode " + std::to_string(row.pureToneMode) + " undo tab " +
                     std::to_string(row.undoTab) + " speech mode " + std::to_string(row.speechMode));
        document.oPureTone().Mode(row.pureToneMode);
        document.oSpeech().Mode(row.speechMode);
        // The undo tab and modes are set before the tab is selected and before the explicit
        // update, so the update sees all of a row's inputs at once.
        DocumentTestAccess::SetUndoTab(document, row.undoTab);
        document.tabMain().Select(row.tab);
        // Called directly so every row is refreshed, including row 2 and the second speech and
        // impedance rows, which select the tab already shown.
        DocumentTestAccess::UpdateCommandStates(document);

        EXPECT_EQ(m.mnuEditUndo->isEnabled(), row.undo);
        EXPECT_EQ(buttons.Enabled("Undo"), row.undo);
        for (const char* key : {"ZoomLeft", "ZoomNormal", "ZoomRight"})
            EXPECT_EQ(buttons.Enabled(key), row.zoom) << key;
        for (const char* key : {"SingleGraph", "DualGraph"})
            EXPECT_EQ(buttons.Enabled(key), row.graph) << key;
        for (const char* key : {"AddRemoveTest", "TestConditions"})
            EXPECT_EQ(buttons.Enabled(key), row.testButtons) << key;

        // Used only for the view check at the end: the pure-tone view must be visible on the
        // pure-tone rows and hidden on the others.
        const bool pureTone = std::string(row.tab) == "PURETONE";
        // The pure-tone-only items, including the previous-actions submenu and the separator
        // beside them, all follow the copyEar column.
        for (QAction* item : {m.mnuEditCopyEar, m.mnuViewGraphMode, m.mnuViewNormal, m.mnuViewZoomLeft,
                              m.mnuViewZoomRight, m.mnuShowHidePrevAction->menuAction(), m.mnuEditLine5})
            EXPECT_EQ(item->isVisible(), row.copyEar) << item->objectName().toStdString();
        for (QAction* item : {m.mnuEditAddRemoveTest, m.mnuEditTestConditions, m.mnuUnderlay->menuAction(),
                              m.mnuEditLine3, m.mnuEditLine4})
            EXPECT_EQ(item->isVisible(), row.testButtons) << item->objectName().toStdString();
        // The table viewer's enabled state is asserted only while it shows, because the impedance
        // rows hide it.
        EXPECT_EQ(m.mnuViewTableViewer->isVisible(), !row.reflexPanels);
        if (m.mnuViewTableViewer->isVisible()) {
            EXPECT_EQ(m.mnuViewTableViewer->isEnabled(), row.tableViewerEnabled);
        }
        EXPECT_EQ(m.mnuViewAverage->isVisible(), !row.reflexPanels);
        EXPECT_EQ(m.mnuShowHideTestMain->menuAction()->isVisible(), row.showHideTests);
        for (QAction* item : {m.mnuViewIpsi, m.mnuViewContra, m.mnuViewTymp})
            EXPECT_EQ(item->isVisible(), row.reflexPanels) << item->objectName().toStdString();
        EXPECT_EQ(document.oPureTone().isVisibleTo(&document), pureTone);
        // The audiometer menu stays enabled on every row, whatever the tab or modes.
        EXPECT_TRUE(m.mnuAudiometerMain->menuAction()->isEnabled());
    }
}

TEST_F(DocumentCommandStatesTest, TheViewMenusTicksFollowTheShownView)
{
    docAudiogramModule& document = OpenDocument();
    DocumentMenus& m = document.Menus();
    // The views' own flags are set first, so the ticks checked below can only have come from the
    // views and not from the menus' earlier state.
    document.oPureTone().ShowTestDataTable(false);
    document.oImpedance().ShowNotes(false);
    document.oImpedance().ShowIpsi(false);
    document.oImpedance().ShowContra(true);

    document.tabMain().Select("PURETONE");
    DocumentTestAccess::UpdateCommandStates(document);
    EXPECT_FALSE(m.mnuViewTableViewer->isChecked());
    // Compared with the view's value rather than a constant, so the check holds whatever the
    // profile made the notes default.
    EXPECT_EQ(m.mnuViewNotes->isChecked(), document.oPureTone().ShowNotes());

    document.tabMain().Select("IMPEDANCE");
    // No UpdateCommandStates here: selecting the tab alone must bring the ticks in line with the
    // impedance view's flags.
    EXPECT_FALSE(m.mnuViewNotes->isChecked()) << "a click on the tab updates the commands";
    EXPECT_FALSE(m.mnuViewIpsi->isChecked());
    EXPECT_TRUE(m.mnuViewContra->isChecked());

    // Returning from impedance, which hides Average and the table viewer, must show them again.
    document.tabMain().Select("PURETONE");
    EXPECT_TRUE(m.mnuViewAverage->isVisible()) << "back from the impedance tab, Average shows again";
    EXPECT_TRUE(m.mnuViewTableViewer->isVisible());
}

TEST_F(DocumentCommandStatesTest, TheSpeechTabTakesThePureToneAverages)
{
    docAudiogramModule& document = OpenDocument();
    // Averages and two frequency masks are written into the pure-tone view's table only; selecting
    // the speech tab must copy every one of them across unchanged.
    IPTATable& pureTone = *document.oPureTone().PureToneAverage();
    pureTone.ACLeftAverage("25");
    pureTone.ACRightAverage("30");
    pureTone.BCLeftAverage("15");
    pureTone.BCRightAverage("20");
    pureTone.SFAverage("10");
    pureTone.AverageFrequencies(3, 0x0E);
    pureTone.AverageFrequencies(2, 0x1C);

    document.tabMain().Select("SPEECH");

    const IPTATable& speech = *document.oSpeech().PureToneAverage();
    EXPECT_EQ(speech.ACLeftAverage(), "25");
    EXPECT_EQ(speech.ACRightAverage(), "30");
    EXPECT_EQ(speech.BCLeftAverage(), "15");
    EXPECT_EQ(speech.BCRightAverage(), "20");
    EXPECT_EQ(speech.SFAverage(), "10");
    EXPECT_EQ(speech.AverageFrequencies(3), 0x0E);
    EXPECT_EQ(speech.AverageFrequencies(2), 0x1C);
}

TEST_F(DocumentCommandStatesTest, PreviousActionsNeedAClientAndAtLeastOne)
{
    docAudiogramModule& document = OpenDocument();
    // Right after opening, the count of previous actions is zero, so the submenu starts disabled.
    const QAction& previous = *document.Menus().mnuShowHidePrevAction->menuAction();
    EXPECT_FALSE(previous.isEnabled());
    DocumentTestAccess::SetPreviousActionCount(document, 1);
    DocumentTestAccess::UpdateCommandStates(document);
    EXPECT_TRUE(previous.isEnabled());
    // With the count still 1, dropping the host's client must disable it again: both conditions
    // are needed.
    host::HostContext::current().client.reset();
    DocumentTestAccess::UpdateCommandStates(document);
    EXPECT_FALSE(previous.isEnabled());
}

// Records the keys, other than the modifier keys, that reach a widget.
class KeyRecorder : public QObject {
public:
    std::vector<int> keys;

protected:
    // Always returns false, so every key still reaches the view after being recorded. Modifier
    // keys are skipped because QTest sends a separate press for each modifier of a chord.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
            keys.push_back(key);
        return false;
    }
};

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+F6 and Ctrl+F4 must be taken before the view; Ctrl+Shift+F4 and a
// plain A must pass through.
TEST_F(DocumentCommandStatesTest, TheDocumentTakesItsKeysBeforeTheViews)
{
    docAudiogramModule& document = OpenDocument();
    QWidget& view = document.oPureTone();
    KeyRecorder recorder;
    view.installEventFilter(&recorder);

    QTest::keyClick(&view, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_F6, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(recorder.keys, std::vector<int>{}) << "these keys never reach the views";

    QTest::keyClick(&view, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_F4, Qt::Key_A}));

    // The five hidden buttons must start hidden; ASSERT stops the test there, because the
    // visibility check after Ctrl+Alt+M would prove nothing otherwise.
    for (std::size_t i = 0; i < 5; ++i)
        ASSERT_FALSE(document.cmdTemp(i).isVisibleTo(&document));
    QTest::keyClick(&view, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(document.cmdTemp(i).isVisibleTo(&document)) << "button " << i;
}

}  // namespace
}  // namespace brisance
