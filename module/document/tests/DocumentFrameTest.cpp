/*
 * Tests how the host window frames the audiogram document module. They cover its menus and status
 * panels, its layout and scroll bars on resize, save questions and refused saves on close or on a
 * change of client, the record following the visit the module shows, combined reports printed only
 * for saved visits, and the audiogram fitting common screen sizes. Before each test the fixture
 * installs the module in the host's catalog and selects a client with a session. Tests then open
 * HostWindow objects, start the module and reach the document through Framed. Message boxes are
 * answered through the responder, by queued replies or callbacks, and ShownTexts collects what was
 * shown.
 */
#include "module/core/tests/ActionData.h"
#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/document/AudiogramDocumentObject.h"
#include "module/document/FlatScrollBar.h"
#include "module/document/frmReadOnlyMsg.h"
#include "module/document/KeyedStatusBar.h"
#include "module/document/KeyedTabStrip.h"
#include "module/document/MenuControlArray.h"
#include "module/report/CCombinedReportHandler.h"
#include "module/views/CPureTone.h"

#include "host/ModuleCatalog.h"
#include "host/window/HostWindow.h"
#include "host/window/RecordView.h"

#include "platform/com/Creation.h"
#include "platform/com/Guid.h"
#include "platform/print/Printers.h"
#include "platform/runtime/Dates.h"
#include "platform/testing/ModalDialogs.h"
#include "platform/testing/PdfPages.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace brisance {
namespace {

using platform::ui::pixelsToTwipsX;
using platform::ui::pixelsToTwipsY;

// One pixel, in twips: what converting a position to pixels may move it.
constexpr int kPixel = 15;

// Fixture shared by every test here; tests read the host database, the selected client and its
// session through the base class members host, client and session.
class DocumentFrameTest : public testing::DocumentTest {
protected:
    // The base set-up runs first so that the host database exists for the catalog. The module is
    // installed before the client is selected so that every startModule call in the tests finds
    // it.
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The entry ties the catalog to the audiogram document class id and names the combined
        // report handler as its print handler, which the printing tests rely on.
        host::ModuleCatalog(host.database())
            .installModule({.name = "Pelm Corvane 1.1",
                            .clsid = platform::com::toString(kAudiogramDocumentClsid),
                            .printHandler = platform::com::toString(CCombinedReportHandler::kClsid),
                            .manufacturerId = 32,
                            .localId = 1,
                            .canShow = {{1, 200}}});
        SelectClientWithSession();
    }

    // Searches the window's document frame for the framed document, so the result is null whenever
    // no module is open; the close tests rely on that null.
    docAudiogramModule* Framed(const host::HostWindow& window) const
    {
        return window.documentFrame()->findChild<docAudiogramModule*>();
    }

    // Defined below; used by the two refused-save tests to build the same two-window conflict.
    void OpenTwoWindowsAndSaveInTheFirst(host::HostWindow& first, host::HostWindow& second);
};

// Object names of the menu bar's top-level actions, in bar order, so a test can compare the whole
// menu layout in one check; an empty bar gives an empty vector.
std::vector<std::string> MenuBarNames(const QMenuBar& bar)
{
    std::vector<std::string> names;
    for (const QAction* action : bar.actions())
        names.push_back(action->objectName().toStdString());
    return names;
}

// The document is created and framed on startModule, and closeModule removes it together with the
// menus it merged into the host's bar.
TEST_F(DocumentFrameTest, TheHostFramesTheDocumentWithItsMenusAndTakesThemAwayAtClose)
{
    host::HostWindow window;
    // The client is selected before the module starts, because the document takes the client's
    // name for its status panel.
    window.selectClient(client->id());
    window.startModule();

    docAudiogramModule* document = Framed(window);
    ASSERT_NE(document, nullptr) << "the document is created by class id and framed";
    EXPECT_TRUE(document->Initialized());
    EXPECT_EQ(document->sbrMain().PanelText("CLIENT"), "Ann Smith");
    EXPECT_EQ(document->sbrMain().PanelText("MESSAGE"), "Version: 1.0  (0)");
    EXPECT_EQ(MenuBarNames(*window.menuBar()),
              (std::vector<std::string>{"mnuFile", "mnuEdit", "mnuView", "mnuAudiometerMain", "mnuTools", "mnuHelp"}));
    // The document fills the frame's whole client rect, with no margin.
    EXPECT_EQ(document->geometry(), window.documentFrame()->rect());

    // Closing leaves no document, an empty menu bar and no message box, because nothing was
    // edited.
    window.closeModule();
    EXPECT_EQ(Framed(window), nullptr);
    EXPECT_TRUE(window.menuBar()->actions().isEmpty());
    // ShownTexts being empty proves that no save question was asked on close.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

// The window is shown at one size and then resized after the module starts, so that the layout
// under test runs on a resize of an already framed document.
TEST_F(DocumentFrameTest, ResizingPlacesTheTabStripThePortTheBarsAndTheViewAndABarScrollsTheView)
{
    host::HostWindow window;
    window.resize(900, 600);
    window.show();
    window.selectClient(client->id());
    window.startModule();
    docAudiogramModule& document = *Framed(window);
    window.resize(1000, 520);
    // Resize events are queued, so they must be delivered before any geometry is read.
    QApplication::processEvents();

    const KeyedTabStrip& tabs = document.tabMain();
    // Widths are taken in twips because the tab strip reports its place in twips; the strip is
    // inset 60 twips on each side, hence the 120 taken from the width.
    const int innerWidth = pixelsToTwipsX(document.width());
    EXPECT_NEAR(tabs.Left(), 60, kPixel);
    EXPECT_NEAR(tabs.Top(), 400, kPixel);
    EXPECT_NEAR(tabs.Width(), innerWidth - 120, kPixel);
    // Both ends are converted from pixels, so the tolerance is two pixels, not one.
    EXPECT_NEAR(tabs.Top() + tabs.Height(), pixelsToTwipsY(document.sbrMain().y()) - 25, 2 * kPixel)
        << "the tab strip ends just above the status bar";
    const QWidget& port = document.picViewPort();
    // The port sits exactly on the tab strip's client area, so the checks use exact equality.
    EXPECT_EQ(pixelsToTwipsX(port.x()), tabs.ClientLeft());
    EXPECT_EQ(pixelsToTwipsY(port.y()), tabs.ClientTop());

    // The frame is narrower than the pure-tone view's least width.
    CPureTone& view = document.oPureTone();
    // This precondition is what makes the horizontal bar necessary; if the frame grew wider than
    // the view, the bar checks below would test nothing.
    ASSERT_LT(tabs.ClientWidth(), CPureTone::kMinimumWidth);
    const FlatScrollBar& bar = document.fsbHortizontal();
    ASSERT_TRUE(bar.isVisible());
    // QRect::bottom() is top plus height minus one, so plus one means the row right under the port
    // with no gap or overlap.
    EXPECT_EQ(bar.geometry().top(), port.geometry().bottom() + 1) << "the bar stands under the port";
    EXPECT_EQ(bar.width(), port.width());
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.parentWidget(), &port);

    // With the bar at 600 the view's left edge moves to -600 twips, give or take a pixel.
    document.fsbHortizontal().Value(600);
    EXPECT_NEAR(view.Left(), -600, kPixel) << "moving the bar moves the view";
    // The frame is also shorter than the view.
    ASSERT_TRUE(document.fsbVertical().isVisible());
    EXPECT_EQ(document.fsbVertical().geometry().left(), port.geometry().right() + 1)
        << "the vertical bar stands at the port's right edge";
    // The view's top is read before scrolling, because it may not start at zero.
    const int top = view.Top();
    document.fsbVertical().Value(300);
    EXPECT_NEAR(view.Top(), top - 300, kPixel) << "moving the side bar moves the view up";
    EXPECT_NEAR(view.Left(), -600, kPixel) << "and leaves it where the bottom bar put it";
    // The vertical bar is put back at zero.
    document.fsbVertical().Value(0);
}

// Two host windows on one of today's visits of the client: the first one
// saves an edit, so that the second one's edit can no longer be saved.
void DocumentFrameTest::OpenTwoWindowsAndSaveInTheFirst(host::HostWindow& first, host::HostWindow& second)
{
    // The visit is stamped a quarter day after today's date value, so both windows open the same
    // action of today.
    const host::Action visit =
        host.addAction(*session, {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(),
                                  .dateCreated = testing::kTodayDay, .timeStamp = testing::kTodayDay + 0.25});
    // Both windows open the same action and must both be editable; otherwise the second window's
    // save could not conflict with the first one's. An ASSERT here only leaves this helper, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    for (host::HostWindow* window : {&first, &second}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->selectClient(client->id());
        window->startModule(visit.id());
        ASSERT_EQ(Framed(*window)->DocumentMode(), docAudiogramModule::kModeEditable);
    }
    docAudiogramModule& saved = *Framed(first);
    testing::SelectFirstTest(saved.oPureTone());
    testing::ClickChart(saved.oPureTone(), 0, testing::k1000Hz, 40);
    // The first window saves through its File menu; no shown text means the save went through
    // without a question or a refusal.
    saved.Menus().mnuFileSave->trigger();
    ASSERT_EQ(ShownTexts(), std::vector<std::string>{});

    docAudiogramModule& refused = *Framed(second);
    testing::SelectFirstTest(refused.oPureTone());
    // The second window's edit differs from the first one's (2000 Hz at 50 against 1000 Hz at 40)
    // and is left unsaved, for the callers to try to save.
    testing::ClickChart(refused.oPureTone(), 0, testing::k2000Hz, 50);
}

// The second window's save comes after the first one's and is refused, and
// so is the save its close offers.
TEST_F(DocumentFrameTest, AWindowWhoseSaveWasRefusedStaysOpenWithItsEditsUntilTheyAreLetGo)
{
    host::HostWindow first;
    host::HostWindow second;
    ASSERT_NO_FATAL_FAILURE(OpenTwoWindowsAndSaveInTheFirst(first, second));
    docAudiogramModule& refused = *Framed(second);
    // The unsaved points are taken before the close, so the test can prove they survive a refused
    // save.
    const auto edits = testing::PureTonePoints(*refused.oPureTone().DataLayer());
    // Yes answers the save question of the coming close; the save is then refused because the
    // first window saved first.
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});
    // QWidget::close returns false when the close is refused, which is the expected outcome here.
    EXPECT_FALSE(second.close()) << "the window closed and its unsaved edits were lost";
    EXPECT_EQ(ShownTexts().size(), 2u) << "the question and the refusal";
    EXPECT_EQ(Framed(second), &refused);
    EXPECT_TRUE(refused.oPureTone().DataNeedsSaved());
    EXPECT_EQ(testing::PureTonePoints(*refused.oPureTone().DataLayer()), edits);

    // No lets the edits go, so this close goes through and the document leaves the frame.
    responder.queue(platform::ui::reply::Button{platform::ui::IDNO});
    EXPECT_TRUE(second.close());
    EXPECT_EQ(Framed(second), nullptr);
    // The first window has nothing unsaved, so its close adds no text; the total of three counts
    // only the second window's two boxes plus the second question.
    EXPECT_TRUE(first.close());
    EXPECT_EQ(ShownTexts().size(), 3u);
}

// The save question of an edited new visit, met on the window's close and on
// a click on another client, is given Escape and then its window's close: it
// stays up and the document keeps its edits; Yes then saves them.
TEST_F(DocumentFrameTest, EscapeOrTheCloseOfTheSaveQuestionKeepsTheEditsAndYesSavesThem)
{
    // This client only has to exist, so that the row "Berg, Bo" is in the list for the click road.
    const host::Client other = host.addClient({.firstName = "Bo", .lastName = "Berg"});
    // Each road pairs a label for failure messages with a plain function that brings up the save
    // question on the given window.
    const struct {
        const char* road;
        void (*take)(host::HostWindow& window);
    } roads[] = {
        {"the window's close", [](host::HostWindow& window) { EXPECT_TRUE(window.close()); }},
        {"a click on another client",
         [](host::HostWindow& window) {
             // Clicks the other client's row at its centre in the viewport, the way a user would,
             // then delivers the events the click queued.
             QTreeWidget& clients = *window.clientList();
             const QTreeWidgetItem* row = clients.findItems("Berg, Bo", Qt::MatchExactly).value(0);
             QTest::mouseClick(clients.viewport(), Qt::LeftButton, {}, clients.visualItemRect(row).center());
             QCoreApplication::processEvents();
         }},
    };
    // Each road runs in a fresh window on a fresh client whose first name is the road's label,
    // with today's session and no action yet.
    for (const auto& road : roads) {
        // Each road on a client of its own, on a new visit of today.
        const host::Client visited = host.addClient({.firstName = road.road, .lastName = "Road"});
        const host::Session today = host.addSession(visited, testing::kTodayDay);
        host::HostWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.selectClient(visited.id());
        // With no action id, startModule opens a new visit, so the edit below makes an unsaved new
        // visit.
        window.startModule();
        docAudiogramModule* document = Framed(window);
        ASSERT_NE(document, nullptr);
        testing::SelectFirstTest(document->oPureTone());
        testing::ClickChart(document->oPureTone(), 0, testing::k1000Hz, 40);
        const auto edits = testing::PureTonePoints(*document->oPureTone().DataLayer());
        ASSERT_FALSE(edits.empty());

        struct {
            bool afterEscape = false;
            bool afterClose = false;
            bool editsKept = false;
        } stayed;
        int questions = 0;
        // This callback runs on each shown box. It presses Escape and checks that the box stays
        // up, closes the box and checks again, records whether the document and its edits are
        // untouched, and finally clicks Yes. The cast assumes the box is a QMessageBox.
        responder.showBoxes([&](QWidget& box) {
            ++questions;
            QTest::keyClick(&box, Qt::Key_Escape);
            QCoreApplication::processEvents();
            stayed.afterEscape = box.isVisible();
            box.close();
            QCoreApplication::processEvents();
            stayed.afterClose = box.isVisible();
            stayed.editsKept = Framed(window) == document && document->oPureTone().DataNeedsSaved() &&
                               testing::PureTonePoints(*document->oPureTone().DataLayer()) == edits;
            QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Yes), Qt::LeftButton);
        });
        road.take(window);
        // The callback is cleared so that boxes shown later in the loop are not answered by it.
        responder.showBoxes(nullptr);

        EXPECT_EQ(questions, 1) << road.road;
        EXPECT_TRUE(stayed.afterEscape) << road.road << ": Escape answered the question";
        EXPECT_TRUE(stayed.afterClose) << road.road << ": closing the question answered it";
        EXPECT_TRUE(stayed.editsKept) << road.road << ": the edits went while the question was up";
        // Exactly one action in today's session means that Yes saved the new visit.
        const auto actions = host.database().actions(today.id());
        ASSERT_EQ(actions.size(), 1u) << road.road << ": Yes saved nothing";
        window.show();
        window.selectClient(visited.id());
        // The saved action is reopened and its points compared with the edits, proving that what
        // was saved is what was typed in.
        window.startModule(actions.front().id);
        ASSERT_NE(Framed(window), nullptr);
        EXPECT_EQ(testing::PureTonePoints(*Framed(window)->oPureTone().DataLayer()), edits)
            << road.road << ": the saved visit lacks the edits";
        // The module is closed before the next road; the window then goes out of scope.
        window.closeModule();
    }
    // One question for each of the two roads and nothing else, so no refusal or other box was
    // shown.
    EXPECT_EQ(ShownTexts().size(), 2u);
}

// The rows of a tree as the user reads them, each row's columns joined by "|".
std::vector<std::string> Rows(const QTreeWidget& tree)
{
    // QTreeWidgetItemIterator walks every item in pre-order, each child right after its parent.
    // The const_cast is needed only because its constructor takes a non-const tree; nothing is
    // changed.
    std::vector<std::string> rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        QStringList columns;
        for (int column = 0; column < tree.columnCount(); ++column)
            columns << (*it)->text(column);
        rows.push_back(columns.join('|').toStdString());
    }
    return rows;
}

// selectedRows() returns the column-0 index of each fully selected row, so only the first column's
// text is kept; nothing selected gives an empty vector.
std::vector<std::string> SelectedRows(const QTreeWidget& tree)
{
    std::vector<std::string> rows;
    for (const QModelIndex& index : tree.selectionModel()->selectedRows())
        rows.push_back(index.data().toString().toStdString());
    return rows;
}

// Another client clicked in the list while the document holds edits that
// cannot be saved: the question's event loop runs, Yes is refused, and the
// list and the record stay on the document's client.
TEST_F(DocumentFrameTest, AClientClickedOverARefusedSaveLeavesTheListAndTheRecordOnTheDocumentsClient)
{
    // The other client gets a visit of yesterday, so that if the click went through, the record
    // would visibly change.
    const host::Client other = host.addClient({.firstName = "Bo", .lastName = "Berg"});
    host.addAction(host.addSession(other, testing::kYesterday), {.code = 1, .dateCreated = testing::kYesterday});
    host::HostWindow first;
    host::HostWindow second;
    ASSERT_NO_FATAL_FAILURE(OpenTwoWindowsAndSaveInTheFirst(first, second));
    docAudiogramModule& refused = *Framed(second);
    QTreeWidget& clients = *second.clientList();
    // Pending list and record updates are delivered before the record is snapshotted, so the later
    // comparison is against the settled state.
    QCoreApplication::processEvents();
    const std::vector<std::string> record = Rows(*second.recordView());
    ASSERT_EQ(SelectedRows(clients), std::vector<std::string>{"Smith, Ann"});

    QTreeWidgetItem* otherRow = clients.findItems("Berg, Bo", Qt::MatchExactly).value(0);
    ASSERT_NE(otherRow, nullptr);
    // A box waits in an event loop of its own, where what was queued runs.
    responder.whileShown([](const platform::ui::ShownDialog&) { QCoreApplication::processEvents(); });
    // Yes answers the save question and the save is refused, so the click must be undone.
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});
    QTest::mouseClick(clients.viewport(), Qt::LeftButton, {}, clients.visualItemRect(otherRow).center());
    QCoreApplication::processEvents();

    EXPECT_EQ(ShownTexts().size(), 2u) << "the question and the refusal";
    EXPECT_EQ(Framed(second), &refused);
    EXPECT_TRUE(refused.oPureTone().DataNeedsSaved());
    // Both the selection and the current item are checked, because either one alone could be left
    // on the clicked client.
    EXPECT_EQ(SelectedRows(clients), std::vector<std::string>{"Smith, Ann"}) << "another client shows selected";
    EXPECT_EQ(clients.currentItem()->text(0), "Smith, Ann");
    EXPECT_EQ(Rows(*second.recordView()), record) << "the record shows another client's visits";
}

// The module opens another visit from its own menu of past actions: the
// record selects that visit and keeps it in view, and the host's combined
// report is of it.
TEST_F(DocumentFrameTest, TheRecordFollowsTheVisitTheModuleOpensAndTheHostPrintsThatVisit)
{
    // Twenty sessions from twenty days ago to yesterday, oldest first, so visits.back() holds the
    // latest visit.
    std::vector<std::pair<host::Session, host::Action>> visits;
    for (int daysAgo = 20; daysAgo >= 1; --daysAgo) {
        const host::Date day = testing::kTodayDay - daysAgo;
        const host::Session visit = host.addSession(*client, day);
        visits.emplace_back(visit, host.addAction(visit, {.code = 1,
                                                          .publicData = testing::AudiogramDataWithoutTympanograms(),
                                                          .dateCreated = day}));
    }
    host::HostWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.selectClient(client->id());
    host::RecordView& record = *window.recordView();
    // The user opens the earliest visit from the record.
    QTreeWidgetItem* earliest = record.topLevelItem(1)->child(0);
    const QPoint earliestPlace = record.visualItemRect(earliest).center();
    // A single click selects the row, then the double click opens the module on that visit.
    QTest::mouseClick(record.viewport(), Qt::LeftButton, {}, earliestPlace);
    QTest::mouseDClick(record.viewport(), Qt::LeftButton, {}, earliestPlace);
    docAudiogramModule* document = Framed(window);
    ASSERT_NE(document, nullptr);

    const auto& [latestVisit, latest] = visits.back();
    MenuControlArray& pastActions = *document->Menus().mnuFilePastAction;
    // Menu entries carry tags made of the session index and the action index joined by a comma,
    // for example "19,0" for a session at index 19 and an action at index 0.
    const std::string tag = std::to_string(latestVisit.index()) + "," + std::to_string(latest.index());
    std::int32_t entry = 0;
    // A linear search over 0 to UBound inclusive; if no tag matches, entry ends at UBound + 1,
    // which the assert below catches.
    while (entry <= pastActions.UBound() && pastActions.Tag(entry) != tag)
        ++entry;
    ASSERT_LE(entry, pastActions.UBound()) << "the latest visit is not in the menu";
    pastActions.Action(entry).trigger();
    QCoreApplication::processEvents();

    // The record must both select the visit the module switched to and scroll it into the
    // viewport.
    EXPECT_EQ(record.currentAction(), latest.id()) << "the record does not select the visit the module shows";
    ASSERT_NE(record.currentItem(), nullptr);
    EXPECT_TRUE(record.viewport()->rect().contains(record.visualItemRect(record.currentItem())))
        << "the visit the module shows is out of view";

    // Printing to the built-in printer writes a file and reports its path in the window's status
    // bar.
    window.printReport(platform::print::builtInPrinterSettings().name);
    const std::string date = platform::runtime::shortDateText(platform::runtime::Date{latest.dateCreated()});
    const std::string printed = "The combined report of Smith, Ann, " + date + ", Audiogram was printed to ";
    const std::string message = window.statusBar()->currentMessage().toStdString();
    ASSERT_TRUE(message.starts_with(printed)) << message;
    // The message is the fixed prefix, then the file path, then one closing character; the
    // substring drops the prefix and that last character.
    const std::string file = message.substr(printed.size(), message.size() - printed.size() - 1);
    EXPECT_NE(platform::testing::pdfText(file).find("Combined report: Smith, Ann, " + date), std::string::npos)
        << "the report printed is of another visit";
}

// Whether a part of the shown view stands whole inside the view port.
bool WholeInPort(const docAudiogramModule& document, const QWidget& part)
{
    // The part's top-left corner is mapped into the port's coordinates, and its whole rect must
    // lie inside the port; a hidden part always fails.
    const QWidget& port = document.picViewPort();
    return part.isVisible() && port.rect().contains(QRect(part.mapTo(&port, QPoint(0, 0)), part.size()));
}

// The record's rows that its viewport shows whole.
int RowsInView(const QTreeWidget& record)
{
    // Counts the items whose visual rect lies wholly inside the record's viewport, so rows cut off
    // at the edge do not count.
    int rows = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&record)); *it; ++it)
        rows += record.viewport()->rect().contains(record.visualItemRect(*it)) ? 1 : 0;
    return rows;
}

// Full screen at 1920 x 1080 and larger, the module's page comes first: the
// pure-tone view of a two-ear audiogram stands whole without its scroll bar,
// and the record keeps five rows; a shrink keeps its highlighted visit in view.
TEST_F(DocumentFrameTest, FullScreenTheAudiogramStandsWholeAndTheRecordKeepsFiveRowsAndItsVisitInView)
{
    // Twelve visits make the record taller than five rows, so the five-row check is not met
    // trivially.
    std::vector<host::Action> visits;
    for (int daysAgo = 12; daysAgo >= 1; --daysAgo) {
        const host::Date day = testing::kTodayDay - daysAgo;
        visits.push_back(host.addAction(host.addSession(*client, day),
                                        {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(),
                                         .dateCreated = day}));
    }
    host::HostWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.selectClient(client->id());
    window.startModule(visits.back().id());
    docAudiogramModule& document = *Framed(window);
    CPureTone& view = document.oPureTone();
    const host::RecordView& record = *window.recordView();
    QCoreApplication::processEvents();
    // The record must already highlight the opened visit before the resizes, or the later in-view
    // check would mean nothing.
    ASSERT_EQ(record.currentAction(), visits.back().id());

    for (const QSize screen : {QSize(1920, 1080), QSize(2560, 1440)}) {
        window.resize(screen);
        QApplication::processEvents();
        const std::string what = std::to_string(screen.width()) + " x " + std::to_string(screen.height());
        // A hidden vertical bar means the view fits the port's height at this size.
        EXPECT_FALSE(document.fsbVertical().isVisible()) << what << ": the view needs its scroll bar";
        for (const char* name : {"chtEar0", "chtEar1", "palPureTone", "tblPureTone", "ptaPureTone", "notPureTone"}) {
            const auto* part = view.findChild<QWidget*>(name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_TRUE(WholeInPort(document, *part)) << what << ": " << name << " is not whole in view";
        }
        EXPECT_GE(RowsInView(record), 5) << what << ": the record shows fewer than five rows";
    }

    // The smaller size makes the record scroll; its highlighted visit must stay inside its
    // viewport.
    window.resize(1280, 690);
    QApplication::processEvents();
    ASSERT_NE(record.currentItem(), nullptr);
    EXPECT_TRUE(record.viewport()->rect().contains(record.visualItemRect(record.currentItem())))
        << "the highlighted visit left the record's view";
}

// Full screen, the user clicks the tabs where they stood when the module
// opened, one after another and one twice: each click lands on its tab, the
// tab strip stays where it was and the record keeps its height and its visit.
TEST_F(DocumentFrameTest, SwitchingViewsMovesNeitherTheTabsNorTheRecord)
{
    std::vector<host::Action> visits;
    for (int daysAgo = 12; daysAgo >= 1; --daysAgo) {
        const host::Date day = testing::kTodayDay - daysAgo;
        visits.push_back(host.addAction(host.addSession(*client, day),
                                        {.code = 1, .publicData = testing::FullAudiogramData(), .dateCreated = day}));
    }
    host::HostWindow window;
    window.resize(1920, 1080);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.selectClient(client->id());
    window.startModule(visits.back().id());
    docAudiogramModule& document = *Framed(window);
    const host::RecordView& record = *window.recordView();
    QApplication::processEvents();
    ASSERT_EQ(record.currentAction(), visits.back().id());

    const KeyedTabStrip& strip = document.tabMain();
    const QTabBar& tabs = strip.Tabs();
    ASSERT_EQ(tabs.count(), 3);
    std::vector<QPoint> tabPlaces;
    // The tab centres are recorded once, in window coordinates, before any click, so each later
    // click goes where the tab stood when the module opened.
    for (int index = 0; index < tabs.count(); ++index)
        tabPlaces.push_back(tabs.mapTo(&window, tabs.tabRect(index).center()));
    // Gives the strip's top-left corner in window coordinates as a pair, so a move shows both
    // numbers in a failure message.
    const auto placeOfStrip = [&] {
        const QPoint place = tabs.mapTo(&window, QPoint(0, 0));
        return std::pair(place.x(), place.y());
    };
    const auto stripPlace = placeOfStrip();
    const int recordHeight = record.height();

    // The order clicks the already selected tab again (the second 2) and returns to the first tab,
    // covering repeated and backward switches.
    for (const int index : {1, 2, 2, 0, 2, 1}) {
        const std::string tab = strip.Caption(index);
        const QPoint place = tabPlaces.at(static_cast<std::size_t>(index));
        // The click goes to whatever widget now lies under the recorded point, so a tab strip that
        // moved turns into a missed click.
        QWidget* under = window.childAt(place);
        ASSERT_NE(under, nullptr) << tab;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, place));
        QApplication::processEvents();
        EXPECT_EQ(strip.SelectedIndex(), index) << "a click where " << tab << " stood missed it";
        EXPECT_EQ(placeOfStrip(), stripPlace) << tab << ": the tab strip moved";
        EXPECT_EQ(record.height(), recordHeight) << tab << ": the record changed its height";
        EXPECT_EQ(record.currentAction(), visits.back().id()) << tab << ": the record highlights another visit";
    }
}

// The files the built-in printer has written.
std::size_t PrintedFiles()
{
    // Counts all entries in the printer's folder; a folder not yet created counts as zero, so the
    // first print still shows as one more.
    const std::filesystem::path folder = platform::print::builtInPrinterSettings().folder;
    if (!std::filesystem::exists(folder))
        return 0;
    const std::filesystem::directory_iterator files(folder);
    return static_cast<std::size_t>(std::distance(begin(files), end(files)));
}

// The module shows a saved visit that the record highlights, and the host
// prints it; then a visit that is not saved: a new one typed in, a new empty
// one, or a new one based on the saved visit and not changed. The host prints
// no report, of the saved visit or any other.
TEST_F(DocumentFrameTest, WhileTheModuleShowsAVisitThatIsNotSavedTheHostPrintsNoReport)
{
    const host::Date yesterday = testing::kYesterday;
    // The saved visit is of yesterday, so the module opens it as a saved visit.
    const host::Action saved = host.addAction(host.addSession(*client, yesterday),
                                              {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(),
                                               .dateCreated = yesterday});
    // Each road turns the shown saved visit into a new, unsaved one in its own way.
    const struct {
        const char* road;
        void (*take)(docAudiogramModule& document);
    } roads[] = {
        {"a new visit typed in",
         [](docAudiogramModule& document) {
             document.Menus().mnuFileNewAction->trigger();
             testing::SelectFirstTest(document.oPureTone());
             testing::ClickChart(document.oPureTone(), 0, testing::k1000Hz, 40);
             // An ASSERT inside the lambda only ends the lambda, which returns void.
             ASSERT_TRUE(document.oPureTone().DataNeedsSaved());
         }},
        {"a new empty visit", [](docAudiogramModule& document) { document.Menus().mnuFileNewAction->trigger(); }},
        {"a new visit based on the saved one",
         [](docAudiogramModule& document) {
             // The dialogs object stays alive across the chart click, so a frmReadOnlyMsg shown
             // during it is answered by choosing the first option and OK, leaving the new visit
             // unchanged except for the click.
             platform::testing::ModalDialogs dialogs;
             dialogs.answer<frmReadOnlyMsg>([](frmReadOnlyMsg& question) {
                 platform::testing::click(question.optChoice[0]);
                 QTest::mouseClick(question.cmdOK, Qt::LeftButton);
             });
             testing::ClickChart(document.oPureTone(), 0, testing::k1000Hz, 40);
         }},
    };
    for (const auto& road : roads) {
        host::HostWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.selectClient(client->id());
        window.startModule(saved.id());
        docAudiogramModule& document = *Framed(window);
        QApplication::processEvents();
        ASSERT_EQ(window.recordView()->currentAction(), saved.id());
        // The count is taken before the first print, so each road checks only its own files.
        const std::size_t printedBefore = PrintedFiles();
        window.printReport(platform::print::builtInPrinterSettings().name);
        // Printing the saved visit writes exactly one file, which proves that printing works
        // before the unsaved case is tried.
        ASSERT_EQ(PrintedFiles(), printedBefore + 1) << road.road << ": the saved visit on screen was not printed";

        road.take(document);
        QApplication::processEvents();
        // Every road must end in the new-visit mode, or the refusal below would be tested on the
        // wrong state.
        ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew) << road.road;
        window.printReport(platform::print::builtInPrinterSettings().name);
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
                  "The visit on screen is not saved: save it first, then print its combined report.")
            << road.road;
        // The count is unchanged: no report was written for the new visit, for the saved one, or
        // for any other.
        EXPECT_EQ(PrintedFiles(), printedBefore + 1) << road.road << ": a report was printed";
    }
}

TEST_F(DocumentFrameTest, TheHostShowsAWholeAudiogramOnCommonScreens)
{
    host::HostWindow window;
    // A screen keeps about 70 pixels for a window's title bar and its task bar.
    EXPECT_LE(window.width(), 1366) << "the default size fits a 1366 x 768 screen";
    EXPECT_LE(window.height(), 768 - 70) << "the default size fits a 1366 x 768 screen";
    const QSize defaultSize = window.size();
    window.show();
    window.selectClient(client->id());
    window.startModule();
    docAudiogramModule& document = *Framed(window);
    CPureTone& view = document.oPureTone();

    // The chart parts must fit at every size, but the table, average and notes panels only at the
    // largest screen.
    const std::vector<std::string> charts{"chtEar0", "lblEar0", "chtEar1", "lblEar1", "lblChartYLabel",
                                          "lblChartXLabel", "palPureTone", "butMasked", "butBinaural"};
    const std::vector<std::string> panels{"tblPureTone", "ptaPureTone", "notPureTone"};
    struct Case {
        const char* what;
        QSize size;
        bool panelsToo;
    };
    // Each maximised height subtracts the same 70 pixels of title and task bar as the default-size
    // check.
    const Case cases[] = {
        {"maximised on a 2560 x 1440 screen", {2560, 1440 - 70}, true},
        {"maximised on a 1920 x 1080 screen", {1920, 1080 - 70}, false},
        {"maximised on a 1366 x 768 screen", {1366, 768 - 70}, false},
        {"at the default size", defaultSize, false},
    };
    for (const Case& c : cases) {
        window.resize(c.size);
        QApplication::processEvents();
        // The parts are copied for each case so that appending the panels does not carry over into
        // the next case.
        std::vector<std::string> parts = charts;
        if (c.panelsToo)
            parts.insert(parts.end(), panels.begin(), panels.end());
        for (const std::string& name : parts) {
            const auto* part = view.findChild<QWidget*>(QString::fromStdString(name));
            ASSERT_NE(part, nullptr) << name;
            EXPECT_TRUE(WholeInPort(document, *part)) << c.what << ": " << name << " is not whole in view";
        }
    }
}

}  // namespace
}  // namespace brisance
