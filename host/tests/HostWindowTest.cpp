/*
 * Drives HostWindow and its ClientDialog as a user would, through QTest clicks and key presses,
 * and checks the outcome in HostFixture's database, in HostContext's current client, user and
 * session, and in the window's widgets. HostWindowTest gives each test one user and one client.
 * HostWindowWithModuleTest also registers a test module and installs it in the catalog, so that
 * starting a module frames that module's document in the window. The tests cover adding and
 * editing clients, the record of sessions and actions, the user box, modules that cannot start or
 * refuse to close, the visit created by a first saved action, and printing a combined report.
 */
#include "host/HostContext.h"
#include "host/ModuleCatalog.h"
#include "host/ModuleServer.h"
#include "host/testing/HostFixture.h"
#include "host/window/ClientDialog.h"
#include "host/window/HostWindow.h"
#include "host/window/RecordView.h"
#include "host/tests/testmodule/RegisterTestModule.h"
#include "host/tests/testmodule/TestModule.h"

#include "platform/com/HResult.h"
#include "platform/machine/MachineRoot.h"
#include "platform/print/Printers.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/TestResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace host;
using host::testing::HostFixture;

// Dates are day counts; the birth date check reads them from 1899-12-30. Visits are built as
// kVisit plus whole days, so kVisit + 30 is thirty days later.
constexpr Date kVisit = 46000.5;

// Clicks the OK button instead of accepting the dialog directly, so a disabled OK button keeps the
// dialog open.
void clickOk(ClientDialog* dialog)
{
    QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// host is declared first so the user and client go into its database. The user added first is the
// one made current by default.
struct HostWindowTest : ::testing::Test {
    HostFixture host;
    User user = host.addUser("JD");
    Client smith = host.addClient({.firstName = "Ann", .lastName = "Smith", .clientNo = "17"});
};

TEST_F(HostWindowTest, AClientAddedThroughTheDialogIsStoredListedAndSelected)
{
    HostWindow window;
    ClientDialog* dialog = window.addClient();
    ASSERT_NE(dialog, nullptr);
    // With no name typed, OK stays disabled.
    EXPECT_FALSE(dialog->buttons()->button(QDialogButtonBox::Ok)->isEnabled()) << "a client without a name";
    QTest::keyClicks(dialog->txtFirstName(), "Bo");
    QTest::keyClicks(dialog->txtLastName(), "Andersen");
    QTest::keyClicks(dialog->txtClientNo(), "4711");
    // The birth date is set only after its check box is ticked.
    dialog->chkBirthDate()->setChecked(true);
    dialog->dtpBirthDate()->setDate(QDate(1961, 3, 9));
    clickOk(dialog);

    const auto stored = HostContext::current().client;
    ASSERT_TRUE(stored.has_value()) << "the new client is the selected one";
    EXPECT_EQ(window.selectedClient(), stored);
    const ClientRecord client = *host.database().client(*stored);
    EXPECT_EQ(client.lastName, "Andersen");
    EXPECT_EQ(client.clientNo, "4711");
    // The stored birth date is a day count from 1899-12-30. Adding its whole days to that date
    // must give back the date entered.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(static_cast<qint64>(*client.birthDate)), QDate(1961, 3, 9));
    // Smith and the new client make two rows. The new one is current and shown as last name,
    // comma, first name.
    EXPECT_EQ(window.clientList()->topLevelItemCount(), 2);
    EXPECT_EQ(window.clientList()->currentItem()->text(0), "Andersen, Bo");
}

TEST_F(HostWindowTest, EachMnemonicOfTheClientDialogTakesTheFocusToItsField)
{
    HostWindow window;
    ClientDialog* dialog = window.addClient();
    dialog->chkBirthDate()->setChecked(true);
    // Alt mnemonics only reach the dialog once it is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // A label with an ampersand but no buddy shows the ampersand literally instead of underlining
    // a key.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_TRUE(label->buddy() || !label->text().contains('&'))
            << label->text().toStdString() << " shows its ampersand: the label has no buddy";

    const struct {
        Qt::Key key;
        QWidget* field;
    } mnemonics[] = {
        {Qt::Key_F, dialog->txtFirstName()}, {Qt::Key_M, dialog->txtMiddleName()}, {Qt::Key_L, dialog->txtLastName()},
        {Qt::Key_N, dialog->txtClientNo()},  {Qt::Key_B, dialog->dtpBirthDate()},
    };
    // Each Alt plus letter must move the focus to the field paired with it above.
    for (const auto& mnemonic : mnemonics) {
        QTest::keyClick(dialog, mnemonic.key, Qt::AltModifier);
        EXPECT_TRUE(mnemonic.field->hasFocus()) << "Alt+" << QKeySequence(mnemonic.key).toString().toStdString();
    }
}

TEST_F(HostWindowTest, EditingChangesTheStoredClientAndCancelChangesNothing)
{
    HostWindow window;
    ASSERT_TRUE(window.selectClient(smith.id()));
    // editClient edits the client made current by selectClient, which returns whether the
    // selection happened.
    ClientDialog* dialog = window.editClient();
    ASSERT_NE(dialog, nullptr);
    dialog->txtLastName()->setText("Smith-Jones");
    clickOk(dialog);
    // The comparison comes right after the click, so the change must already be stored when OK
    // returns.
    EXPECT_EQ(smith.lastName(), "Smith-Jones");

    dialog = window.editClient();
    dialog->txtLastName()->setText("Nobody");
    // Cancel must leave the stored name as the last OK left it.
    QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(smith.lastName(), "Smith-Jones");
}

TEST_F(HostWindowTest, SelectingAClientShowsItsSessionsAndActions)
{
    // The first visit gets two actions and the second gets none. The installed module's name is
    // expected in column 3 for these actions, with the data type name in column 1 and the
    // description in column 2.
    const Session visit = host.addSession(smith, kVisit);
    host.addAction(visit, {.code = 1, .description = "New audiogram"});
    host.addAction(visit, {.code = 16, .format = 100, .description = "New right impedance"});
    host.addSession(smith, kVisit + 30);
    ModuleCatalog(host.database()).installModule({.name = "Pelm Corvane 1.1", .manufacturerId = 32, .localId = 1});

    HostWindow window;
    ASSERT_TRUE(window.selectClient(smith.id()));
    EXPECT_EQ(HostContext::current().client, smith.id());
    const QTreeWidget* record = window.recordView();
    ASSERT_EQ(record->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = record->topLevelItem(0);
    ASSERT_EQ(first->childCount(), 2);
    EXPECT_EQ(first->child(0)->text(1), "Audiogram");
    EXPECT_EQ(first->child(0)->text(2), "New audiogram");
    EXPECT_EQ(first->child(0)->text(3), "Pelm Corvane 1.1");
    EXPECT_EQ(first->child(1)->text(1), "Impedance, right ear");
    EXPECT_EQ(record->topLevelItem(1)->childCount(), 0);
}

TEST_F(HostWindowTest, TheRecordShowsAFewVisitsAndGrowsWithTheWindow)
{
    // Each of the 12 visits has one action. Expanded, a visit takes two rows, so a viewport of at
    // least 6 rows shows at least three visits.
    for (int visit = 0; visit < 12; ++visit)
        host.addAction(host.addSession(smith, kVisit + visit), {.code = 1, .dateCreated = kVisit + visit});
    HostWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.selectClient(smith.id());
    QTreeWidget& record = *window.recordView();
    const int row = record.visualItemRect(record.topLevelItem(0)).height();
    const int shown = record.viewport()->height();
    EXPECT_GE(shown, 6 * row) << "the record shows fewer than three visits of one action at the default size";

    // Growing the window by 300 pixels must grow the record's viewport by at least 50 once the
    // events are processed.
    window.resize(window.width(), window.height() + 300);
    QCoreApplication::processEvents();
    EXPECT_GE(record.viewport()->height(), shown + 50) << "the record does not grow with the window";
}

TEST_F(HostWindowTest, TheUserBoxChoosesTheCurrentUser)
{
    // The second user is added after the first, so the first stays current until the box chooses
    // another. The box shows the initials followed by the name in parentheses.
    const User other = host.addUser("MK", "Mia Kurz");
    HostWindow window;
    EXPECT_EQ(HostContext::current().user, user.id()) << "the first user is current by default";
    ASSERT_TRUE(window.selectUser(other.id()));
    EXPECT_EQ(HostContext::current().user, other.id());
    EXPECT_EQ(window.userBox()->currentText(), "MK (Mia Kurz)");
}

TEST_F(HostWindowTest, AModuleThatCannotStartSaysWhyAndOpensNoSession)
{
    HostWindow window;
    window.selectClient(smith.id());
    // The cases run in order on one window: first with no module installed, then with a module
    // whose class id is not registered. After each failed start, neither a current session nor a
    // stored session may remain.
    const struct {
        const char* installed;  // the module installed before the start, if any
        const char* says;
    } cases[] = {
        {nullptr, "No module is registered with the host."},
        {"Pelm Corvane 1.1",
         "Pelm Corvane 1.1 cannot be started: it is not registered on this computer (installing the module again "
         "may mend this)."},
    };
    for (const auto& start : cases) {
        if (start.installed)
            ModuleCatalog(host.database())
                .installModule({.name = start.installed, .clsid = "{95875CF3-8638-4654-9A00-158E803957F3}",
                                .manufacturerId = 32, .localId = 1});
        window.startModule();
        EXPECT_EQ(window.moduleArea()->text().toStdString(), start.says);
        EXPECT_FALSE(HostContext::current().session.has_value()) << start.says;
        EXPECT_TRUE(host.database().sessions(smith.id()).empty()) << "no empty session is left behind: " << start.says;
    }
}

TEST_F(HostWindowTest, AFailedStoreIsShownAndLosesNothing)
{
    HostWindow window;
    window.selectClient(smith.id());
    ClientDialog* dialog = window.editClient();
    dialog->txtLastName()->setText("Changed");
    // The provoked failure hits the write made by OK. The name stays Smith, the status bar shows
    // the provoked text, a non-blocking message box is a child of the window, and the list still
    // holds one client.
    host.database().provokeWriteFailures(platform::com::RPC_E_SERVERFAULT, "The server threw an exception.");
    clickOk(dialog);
    EXPECT_EQ(smith.lastName(), "Smith");
    EXPECT_EQ(window.statusBar()->currentMessage(), "The server threw an exception.");
    EXPECT_NE(window.findChild<QMessageBox*>(), nullptr) << "the failure is shown, without blocking";
    EXPECT_EQ(window.clientList()->topLevelItemCount(), 1);
}

// Registers the test module and installs it with its document and print handler class ids. canShow
// holds the pair {1, 200}, the same code and format that saveAudiogram sets.
struct HostWindowWithModuleTest : HostWindowTest {
    void SetUp() override
    {
        host::testing::registerTestModule();
        ModuleCatalog(host.database())
            .installModule({.name = "Test module",
                            .clsid = platform::com::toString(host::testing::kTestDocumentClsid),
                            .printHandler = platform::com::toString(host::testing::kTestPrintHandlerClsid),
                            .manufacturerId = 32,
                            .localId = 1,
                            .canShow = {{1, 200}}});
    }

    // The module started in the window for Ann Smith, on a visit's action
    // with this description.
    Action startOn(HostWindow& window, const char* description)
    {
        // Each call adds a new visit with one action and starts the module on that action. It
        // returns the action so a test can compare it with the record's current action.
        const Action action = host.addAction(host.addSession(smith, kVisit), {.code = 1, .description = description});
        window.selectClient(smith.id());
        window.startModule(action.id());
        return action;
    }

    // Finds the test module's label by its object name inside the document frame; the result is
    // null when no document is framed.
    QLabel* document(const HostWindow& window)
    {
        return window.documentFrame()->findChild<QLabel*>(host::testing::kTestDocumentWidget);
    }
};

TEST_F(HostWindowWithModuleTest, TheModuleStartsForTheSelectedClientInTodaysSessionFramedInTheWindow)
{
    // The action lies in a past visit. Starting the module on it must still give the module a new
    // current session, index 2 with no actions.
    const Session past = host.addSession(smith, kVisit);
    const Action audiogram = host.addAction(past, {.code = 1, .description = "Audiogram of March"});
    const Client other = host.addClient({.firstName = "Bo", .lastName = "Berg"});
    HostWindow window;
    window.selectClient(smith.id());
    window.startModule(audiogram.id());

    QLabel* shown = document(window);
    ASSERT_NE(shown, nullptr) << "the document is framed in the window";
    EXPECT_EQ(shown->text(), "Ann Smith: Audiogram of March, shown 1");
    const auto today = ModuleServer().currentSession();
    ASSERT_TRUE(today.has_value()) << "a session of today is chosen for the module";
    EXPECT_EQ(today->index(), 2);
    EXPECT_EQ(today->actions().count(), 0);

    // Choosing another client closes the module. A start without an action then shows that client
    // with "no action".
    window.selectClient(other.id());
    EXPECT_EQ(document(window), nullptr) << "choosing another client closes the module";
    window.startModule();
    EXPECT_EQ(document(window)->text(), "Bo Berg: no action, shown 1");
}

// What the module saves, as its save writes it: the audiogram added, then
// its fields changed one by one.
Action saveAudiogram(const Actions& actions, const std::string& description)
{
    // The action is added empty and its fields are set one by one, so each setter is a separate
    // stored change, as in the module's own save.
    const Action audiogram = actions.add(Action());
    audiogram.dataType().setCode(1);
    audiogram.dataType().setFormat(200);
    audiogram.setDescription(description);
    audiogram.setTimeStamp(kVisit + 1);
    return audiogram;
}

TEST_F(HostWindowWithModuleTest, ADocumentThatRefusesToCloseKeepsTheWindowItsClientAndItsModule)
{
    const Client other = host.addClient({.firstName = "Bo", .lastName = "Berg"});
    HostWindow window;
    // This description makes the test module refuse to close. A module close, a window close,
    // choosing another client and a second start must all leave it open and shown unchanged.
    // Adding a client is still stored, making three rows, but Smith stays selected.
    startOn(window, host::testing::kUnclosableDescription);
    const QString shown = "Ann Smith: refuse to close, shown 1";
    ASSERT_EQ(document(window)->text(), shown);

    EXPECT_FALSE(window.closeModule());
    EXPECT_FALSE(window.close()) << "the window closed over the open document";
    window.selectClient(other.id());
    EXPECT_EQ(window.selectedClient(), smith.id()) << "another client was chosen over the open document";
    EXPECT_EQ(HostContext::current().client, smith.id());
    window.startModule();
    ClientDialog* dialog = window.addClient();
    QTest::keyClicks(dialog->txtLastName(), "Andersen");
    clickOk(dialog);
    EXPECT_EQ(window.clientList()->topLevelItemCount(), 3) << "the new client is stored all the same";
    EXPECT_EQ(window.selectedClient(), smith.id());

    ASSERT_NE(document(window), nullptr) << "the document was closed";
    EXPECT_EQ(document(window)->text(), shown) << "the module was started again over the open document";
    // The document frame sits in a stacked widget, which must still show the frame.
    const auto* area = qobject_cast<const QStackedWidget*>(window.documentFrame()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->currentWidget(), window.documentFrame()) << "the module's area no longer shows the document";
}

// A module's question at close waits in an event loop of its own, where the
// window can be closed again or another client chosen.
TEST_F(HostWindowWithModuleTest, ACloseThatComesWhileTheModuleAsksIsLeftToTheCloseThatAsks)
{
    const Client other = host.addClient({.firstName = "Bo", .lastName = "Berg"});
    HostWindow window;
    startOn(window, host::testing::kAskingDescription);
    ASSERT_NE(document(window), nullptr);

    // The responder's callback runs while the module's question is shown in its own event loop.
    // std::exchange lets it act only on the first showing. Inside it, the module close, the window
    // close and the client change must each be refused, giving three false values, and startModule
    // must not restart the module.
    platform::ui::TestResponder responder;
    bool asked = false;
    std::vector<bool> closedMeanwhile;
    responder.whileShown([&](const platform::ui::ShownDialog&) {
        if (std::exchange(asked, true)) return;
        closedMeanwhile = {window.closeModule(), window.close()};
        window.selectClient(other.id());
        closedMeanwhile.push_back(window.selectedClient() == other.id());
        window.startModule();
    });
    EXPECT_TRUE(window.closeModule());
    EXPECT_EQ(responder.shown().size(), 1u) << "the module asked again";
    EXPECT_EQ(closedMeanwhile, std::vector<bool>({false, false, false}))
        << "a close, the window's close and another client went through while the module asked";
    EXPECT_EQ(document(window), nullptr);
    EXPECT_EQ(window.selectedClient(), smith.id());
}

TEST_F(HostWindowWithModuleTest, TodaysVisitIsMadeByTheFirstSavedActionAndTheRecordShowsWhatWasSaved)
{
    host.addAction(host.addSession(smith, kVisit), {.code = 1, .description = "Audiogram of March"});
    HostWindow window;
    window.selectClient(smith.id());
    QTreeWidget* record = window.recordView();

    // Starting and closing without a save must leave the session count at 1: the empty visit is
    // dropped.
    window.startModule();
    window.closeModule();
    EXPECT_EQ(host.database().sessions(smith.id()).size(), 1u) << "a visit in which nothing was saved is not kept";
    EXPECT_EQ(record->topLevelItemCount(), 1);

    // While the module runs, it has a current session, but the record still shows one visit. The
    // first save stores that session as index 2. The record is checked after processEvents, so its
    // update may arrive through the event queue.
    window.startModule();
    const Session today = *ModuleServer().currentSession();
    EXPECT_EQ(record->topLevelItemCount(), 1) << "no empty visit shows while the module runs";
    const Action audiogram = saveAudiogram(today.actions(), "New audiogram");
    ASSERT_EQ(host.database().sessions(smith.id()).size(), 2u);
    EXPECT_EQ(today.index(), 2);
    EXPECT_EQ(today.actions().count(), 1) << "the module reads back what it added";
    QCoreApplication::processEvents();
    ASSERT_EQ(record->topLevelItemCount(), 2) << "the record shows the saved visit without a restart";
    ASSERT_EQ(record->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(record->topLevelItem(1)->child(0)->text(2), "New audiogram");

    // The chosen row is selected before the description change and the second save. It must stay
    // selected, with its new text, once the record refreshes with two actions.
    record->setCurrentItem(record->topLevelItem(1)->child(0));
    audiogram.setDescription("Audiogram changed");
    saveAudiogram(ModuleServer().currentSession()->actions(), "New right impedance");
    QCoreApplication::processEvents();
    ASSERT_EQ(record->topLevelItemCount(), 2) << "later actions go into the same visit";
    ASSERT_EQ(record->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(record->topLevelItem(1)->child(0)->text(2), "Audiogram changed");
    EXPECT_EQ(record->currentItem(), record->topLevelItem(1)->child(0)) << "the chosen row stays chosen";

    // Emitting the double-click signal on the selected row must open the module again on that
    // saved action.
    emit record->itemDoubleClicked(record->currentItem(), 0);
    ASSERT_NE(document(window), nullptr);
    EXPECT_EQ(document(window)->text(), "Ann Smith: Audiogram changed, shown 1") << "what was saved opens again";
}

TEST_F(HostWindowWithModuleTest, TheCombinedReportOfTheChosenActionIsPrintedThroughTheModulesHandler)
{
    const Session visit = host.addSession(smith, kVisit);
    host.addAction(visit, {.code = 1, .dateCreated = kVisit, .description = "New audiogram"});
    HostWindow window;
    window.selectClient(smith.id());
    QTreeWidgetItem* actionRow = window.recordView()->topLevelItem(0)->child(0);
    window.recordView()->setCurrentItem(actionRow);
    // Prints through the built-in printer settings. The status bar message names the client, the
    // visit's short date and the data type, then the file the report was written to.
    window.printReport(platform::print::builtInPrinterSettings().name);

    const QString message = window.statusBar()->currentMessage();
    const QString printed = QString::fromStdString("The combined report of Smith, Ann (17), " +
                                                   platform::runtime::shortDateText(platform::runtime::Date{kVisit}) +
                                                   ", Audiogram was printed to ");
    ASSERT_TRUE(message.startsWith(printed)) << message.toStdString();
    // chopped(1) drops the message's last character, leaving the file path, which must exist.
    const QString file = message.mid(printed.size()).chopped(1);
    EXPECT_TRUE(std::filesystem::exists(file.toStdString())) << file.toStdString();
}

// The module shows one visit and the user clicks another in the record: the
// host prints neither; with the shown visit highlighted again, it prints it.
TEST_F(HostWindowWithModuleTest, WhileTheRecordHighlightsAnotherVisitThanTheModuleShowsTheHostPrintsNoReport)
{
    // The April visit is thirty days after kVisit; startOn adds the March visit that the module
    // shows.
    host.addAction(host.addSession(smith, kVisit + 30), {.code = 1, .description = "Audiogram of April"});
    HostWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const Action shown = startOn(window, "Audiogram of March");
    QCoreApplication::processEvents();
    RecordView& record = *window.recordView();
    ASSERT_EQ(record.currentAction(), shown.id());
    // Finds a row by its exact description in column 2, searching child rows too, and clicks the
    // centre of that row in the viewport.
    const auto clickRow = [&record](const char* description) {
        const QTreeWidgetItem* row = record.findItems(description, Qt::MatchExactly | Qt::MatchRecursive, 2).value(0);
        ASSERT_NE(row, nullptr) << description;
        QTest::mouseClick(record.viewport(), Qt::LeftButton, {}, record.visualItemRect(row).center());
    };
    const std::string printer = platform::print::builtInPrinterSettings().name;
    const std::filesystem::path folder = platform::print::builtInPrinterSettings().folder;

    // With the April row highlighted while the module shows March, printing is refused with this
    // message, and the printer's folder must be absent or empty.
    clickRow("Audiogram of April");
    window.printReport(printer);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
              "The record highlights a visit other than the one on screen: highlight the visit on screen, then print "
              "its combined report.");
    EXPECT_FALSE(std::filesystem::exists(folder) && !std::filesystem::is_empty(folder)) << "a report was printed";

    // Highlighting the March row again lets the print go through and fill the folder.
    clickRow("Audiogram of March");
    window.printReport(printer);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("The combined report of Smith, Ann (17)"))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(std::filesystem::exists(folder) && !std::filesystem::is_empty(folder)) << "no report was printed";
}

}  // namespace
