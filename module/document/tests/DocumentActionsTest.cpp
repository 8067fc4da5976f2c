/*
 * Tests of a document's action commands, run against a fake host with an English text library.
 * They cover the past-action and previous-action menus, opening an earlier audiogram read-only
 * with its impedance actions, an entry whose action is gone, and the save prompt when another
 * audiogram or a new action replaces unsaved edits. They also cover a new action whose save fails,
 * the underlay check, and Copy Ear across tabs. Each test builds actions in the fixture's two
 * sessions before Open, because Open is what the document reads them on.
 */
#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/TextResources.h"
#include "module/document/KeyedStatusBar.h"
#include "module/document/KeyedTabStrip.h"
#include "module/document/KeyedToolBar.h"
#include "module/document/frmAudiogramProperties.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"
#include "module/views/SitedChart.h"

#include "PelmTolvaneChart/IChart.h"
#include "PelmTolvaneChart/ILines.h"

#include "platform/testing/ModalDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>

namespace brisance {
namespace {

using host::testing::ActionSpec;
using testing::kTodayDay;
using testing::kYesterday;

// The resource library that `english` opens in SetUp, so expected texts are loaded from the same
// resources the document shows.
constexpr const char* kEnglishLibrary = BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceENU.so";

// An audiogram action of code 1 whose data has no tympanograms, so any tympanogram the document
// shows must come from an impedance action.
ActionSpec Audiogram(host::Date created, host::Date stamp)
{
    return {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(), .dateCreated = created,
            .timeStamp = stamp};
}

// An impedance action of code 15 for ear 3 and 16 for any other ear, created and stamped at the
// same moment so its stamp decides which audiogram group it joins.
ActionSpec Impedance(std::int32_t ear, host::Date stamp)
{
    const auto impedance = testing::FullImpedance(ear);
    return {.code = ear == 3 ? 15 : 16, .format = 100, .publicData = impedance.data,
            .privateData = impedance.data2, .dateCreated = stamp, .timeStamp = stamp};
}

// Gives every test an English host with client Ann Smith, a session yesterday and one today, and
// user JD with today's session selected.
class DocumentActionsTest : public testing::DocumentTest {
protected:
    void SetUp() override
    {
        testing::DocumentTest::SetUp();
        // The language is paired with the English library below so that texts the document loads
        // match those the tests load.
        host.setLanguage(1033);
        host.setRunningModule(host::testing::kAudiogramModule);
        ASSERT_TRUE(english.OpenResourceLibrary(kEnglishLibrary));
        client = host.addClient({.firstName = "Ann", .lastName = "Smith"});
        earlier = host.addSession(*client, kYesterday);
        session = host.addSession(*client, kTodayDay);
        host.select(*client, host.addUser("JD"), *session);
    }

    // Shows the frame and waits until it is exposed, because the document lays out its panels only
    // once shown.
    docAudiogramModule& Open()
    {
        OpenDocument();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        return *document;
    }

    // The pure-tone view's data layer, which the tests read as the document's measured data.
    vellum::IVellumDataLayer& Data() const { return *document->oPureTone().DataLayer(); }
    MenuControlArray& PastActions() const { return *document->Menus().mnuFilePastAction; }
    MenuControlArray& PreviousActions() const { return *document->Menus().mnuViewPrevAction; }

    // The data-type code of each group slot in order, with 0 for an empty slot, so a test compares
    // the whole group in one line.
    std::vector<std::int32_t> GroupCodes() const
    {
        std::vector<std::int32_t> codes;
        for (const auto& action : document->GroupActions())
            codes.push_back(action ? action->get_DataType()->get_Code() : 0);
        return codes;
    }

    CLangLoader english;
    std::optional<host::Session> earlier;
};

// Only a code-7 action exists, so the past-action list shows no entry, its separator stays hidden
// and the previous-action submenu is disabled.
TEST_F(DocumentActionsTest, AClientWithoutAudiogramsListsNone)
{
    host.addAction(*session, {.code = 7});
    docAudiogramModule& document = Open();

    EXPECT_FALSE(PastActions().Visible(0));
    EXPECT_FALSE(document.Menus().mnuFileLine2->isVisible());
    EXPECT_FALSE(document.Menus().mnuShowHidePrevAction->menuAction()->isEnabled());
}

// Three audiograms across both sessions, with a code-7 action between them that must not be
// listed.
TEST_F(DocumentActionsTest, EveryAudiogramOfTheClientIsListedWithItsDateAndPlace)
{
    host.addAction(*earlier, Audiogram(kYesterday, kYesterday));
    host.addAction(*session, {.code = 7});
    host.addAction(*session, Audiogram(kTodayDay, kTodayDay));
    host.addAction(*session, Audiogram(kTodayDay + 0.5, kTodayDay + 0.5));
    Open();

    const std::string audiogram = english.LoadResString(TR_AUDIOGRAM);
    const std::string from = english.LoadResString(TR_AUDIOGRAM_FROM);
    struct Entry {
        host::Date date;
        std::string tag;
    };
    // Entries are expected oldest first, each with the tag the document stores on it.
    const Entry entries[] = {{kYesterday, "1,1"}, {kTodayDay, "2,2"}, {kTodayDay + 0.5, "2,3"}};
    ASSERT_EQ(PastActions().Count(), 3);
    ASSERT_EQ(PreviousActions().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string date = testing::DayText(entries[i].date);
        EXPECT_EQ(PastActions().Caption(i), date + " " + audiogram);
        EXPECT_EQ(PastActions().Tag(i), entries[i].tag);
        EXPECT_TRUE(PastActions().Visible(i));
        EXPECT_EQ(PreviousActions().Caption(i), from + " " + date);
        EXPECT_EQ(PreviousActions().Tag(i), entries[i].tag);
    }
    // Half a day past midnight must give a different text, so these checks show the captions carry
    // a time of day and not only the date.
    EXPECT_NE(testing::DayText(kTodayDay + 0.5), testing::DayText(kTodayDay))
        << "a time of day other than midnight is shown";
    EXPECT_TRUE(document->Menus().mnuFileLine2->isVisible());
}

// The shown audiogram is today's, so the document opens editable; entry 0 is yesterday's
// audiogram.
TEST_F(DocumentActionsTest, AnEarlierAudiogramOpensReadOnlyWithItsOwnImpedanceActions)
{
    const host::Date stamp = kYesterday + 0.3;
    host.addAction(*earlier, Audiogram(kYesterday, stamp));
    host.addAction(*earlier, Impedance(3, stamp));
    // The right ear's action is stamped 0.01 day later than the audiogram, so it must stay out of
    // the group.
    host.addAction(*earlier, Impedance(2, stamp + 0.01));
    host.showAction(host.addAction(*session, {.code = 1, .publicData = testing::FullAudiogramData(),
                                              .dateCreated = kTodayDay, .timeStamp = kTodayDay}));
    docAudiogramModule& document = Open();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    ASSERT_EQ(PastActions().Tag(0), "1,1");

    PastActions().Click(0);

    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);
    // Group slots: the audiogram, the left ear's impedance action at the same stamp, and an empty
    // third slot.
    EXPECT_EQ(GroupCodes(), (std::vector<std::int32_t>{1, 15, 0}));
    vellum::ComPtr<vellum::IVellumTympanogram> tympanogram;
    EXPECT_TRUE(Data().get_Tympanograms()->Find(3, tympanogram));
    EXPECT_FALSE(Data().get_Tympanograms()->Find(2, tympanogram))
        << "the right ear's action of another stamp is not shown, nor what the document showed before";
    // A read-only audiogram offers no Undo.
    EXPECT_FALSE(document.Menus().mnuEditUndo->isEnabled());
}

TEST_F(DocumentActionsTest, AnEntryWhoseActionIsGoneChangesNothing)
{
    host.addAction(*session, Audiogram(kTodayDay, kTodayDay));
    host.showAction(host.addAction(*session, Audiogram(kTodayDay, kTodayDay + 0.1)));
    docAudiogramModule& document = Open();
    const auto before = GroupCodes();
    const auto shownAction = document.GroupActions()[0];
    // The tag is rewritten to point at an action that does not exist, so the click must fail.
    PastActions().Tag(0, "2,9");

    PastActions().Click(0);

    // One message shows the error; the group, the shown action and the mode stay as they were.
    EXPECT_EQ(ShownTexts().size(), 1u) << "the error is told once";
    EXPECT_EQ(document.GroupActions()[0], shownAction);
    EXPECT_EQ(GroupCodes(), before);
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
}

TEST_F(DocumentActionsTest, OpeningAnotherAudiogramOverEditsAnsweredNoLeavesNothingToSave)
{
    host.addAction(*session, Audiogram(kTodayDay, kTodayDay));
    host.showAction(host.addAction(*session, Audiogram(kTodayDay, kTodayDay + 0.1)));
    docAudiogramModule& document = Open();
    // Marks unsaved speech edits, and No is queued as the answer to the save question that opening
    // another audiogram asks.
    document.oSpeech().DataNeedsSaved(true);
    responder.queue(platform::ui::reply::Button{platform::ui::IDNO});

    PastActions().Click(0);
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    document.Terminate();

    // Exactly one save question overall: after No, closing must find nothing left to save.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{english.LoadResString(TR_DO_YOU_WANT_TO_SAVE_CHANGES)})
        << "closing asked again for the edits answered No";
}

TEST_F(DocumentActionsTest, ANewActionAnsweredNoStartsEmpty)
{
    // The shown action's notes hold a date of evaluation, which the new action must not inherit.
    host.showAction(host.addAction(*session, {.code = 1, .publicData = testing::FullAudiogramData(),
                                              .privateData = testing::NotesData("DateOfEval", "2026-12-01"),
                                              .dateCreated = kTodayDay, .timeStamp = kTodayDay}));
    docAudiogramModule& document = Open();
    testing::SelectFirstTest(document.oPureTone());
    testing::ClickChart(document.oPureTone(), 0, testing::k1000Hz, 40);
    ASSERT_TRUE(document.oPureTone().DataNeedsSaved());
    const auto actionsBefore = host.database().actions(session->id());
    responder.queue(platform::ui::reply::Button{platform::ui::IDNO});

    document.Menus().mnuFileNewAction->trigger();

    EXPECT_EQ(ShownTexts(), std::vector<std::string>{english.LoadResString(TR_DO_YOU_WANT_TO_SAVE_CHANGES)});
    // After No the document is new and empty: no group actions, no curves or tympanograms, today's
    // date in the status bar, no Undo and nothing to save.
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew);
    EXPECT_EQ(GroupCodes(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(Data().get_PureToneCurves()->get_Count(), 0);
    EXPECT_EQ(Data().get_SpeechCurves()->get_Count(), 0);
    EXPECT_EQ(Data().get_Tympanograms()->get_Count(), 0);
    EXPECT_EQ(document.sbrMain().PanelText("DATE"), english.LoadResString2(TR_DATE_OF_EVALUATION) + ": " +
                                                        testing::DayText(kTodayDay));
    EXPECT_FALSE(document.Menus().mnuEditUndo->isEnabled());
    EXPECT_FALSE(document.oPureTone().DataNeedsSaved());
    // Answering No writes no action to the session.
    EXPECT_EQ(host.database().actions(session->id()).size(), actionsBefore.size());

    // Answers the properties dialog when it opens modally, so the test checks its description and
    // closes it with OK.
    platform::testing::ModalDialogs dialogs;
    dialogs.answer<frmAudiogramProperties>([&](frmAudiogramProperties& dialog) {
        EXPECT_EQ(dialog.txtDescription->text().toStdString(), english.LoadResString2(TR_NEW_AUDIOGRAM))
            << "the properties describe the new audiogram, not the one shown before";
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    document.Menus().mnuFileProperties->trigger();
}

TEST_F(DocumentActionsTest, ANewActionWhoseSaveFailsDoesNotStart)
{
    host.showAction(host.addAction(*session, Audiogram(kTodayDay, kTodayDay)));
    docAudiogramModule& document = Open();
    testing::SelectFirstTest(document.oPureTone());
    testing::ClickChart(document.oPureTone(), 0, testing::k1000Hz, 40);
    const auto points = testing::PureTonePoints(Data());
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});
    // Yes is queued for the save question and the database is made to fail its writes, so the save
    // must fail.
    host.database().provokeWriteFailures(5, "provoked", 100);

    document.Menus().mnuFileNewAction->trigger();

    ASSERT_FALSE(ShownTexts().empty());
    // The failed save leaves the edited audiogram in place: still editable, same group, same
    // points and still marked as needing a save.
    EXPECT_EQ(ShownTexts().back(), "There was a problem saving to the TAVO System");
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    EXPECT_EQ(GroupCodes(), (std::vector<std::int32_t>{1, 0, 0}));
    EXPECT_EQ(testing::PureTonePoints(Data()), points);
    EXPECT_TRUE(document.oPureTone().DataNeedsSaved());
}

TEST_F(DocumentActionsTest, TheUnderlaysCheckMovesAndClears)
{
    host.addAction(*earlier, Audiogram(kYesterday, kYesterday));
    host.addAction(*session, Audiogram(kTodayDay, kTodayDay));
    Open();
    const auto underlay = document->oPureTone().UnderlayDataLayer();
    // The underlay's curves as the first pure-tone chart draws them.
    const auto drawnLines = [this] {
        platform::com::ComPtr<lumenplot::ILines> lines;
        document->oPureTone().chtEar(0).chart().get_BackLines(lines.put());
        platform::com::ComPtr<platform::com::IUnknown> enumerator;
        lines->get__NewEnum(enumerator.put());
        const auto walk = enumerator.as<platform::com::IEnumVARIANT>();
        int count = 0;
        for (platform::runtime::Variant line; walk->Next(1, &line, nullptr) == platform::com::S_OK;)
            ++count;
        return count;
    };

    // Checking an entry loads that audiogram into the underlay and draws it behind the charts.
    PreviousActions().Click(0);
    EXPECT_TRUE(PreviousActions().Checked(0));
    EXPECT_GT(underlay->get_PureToneCurves()->get_Count(), 0);
    EXPECT_GT(drawnLines(), 0) << "the chosen audiogram is drawn under the charts";

    // Clicking another entry moves the check to it.
    PreviousActions().Click(1);
    EXPECT_FALSE(PreviousActions().Checked(0));
    EXPECT_TRUE(PreviousActions().Checked(1));

    // Clicking the checked entry again clears the check, the underlay's curves and the drawn
    // lines, and shows no message.
    PreviousActions().Click(1);
    EXPECT_FALSE(PreviousActions().Checked(1));
    EXPECT_EQ(underlay->get_PureToneCurves()->get_Count(), 0);
    EXPECT_EQ(drawnLines(), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentActionsTest, CopyEarActsOnThePureToneTabOnly)
{
    // One point is entered on the pure-tone tab, where Copy Ear is enabled.
    docAudiogramModule& document = Open();
    testing::SelectFirstTest(document.oPureTone());
    testing::ClickChart(document.oPureTone(), 0, testing::k1000Hz, 40);
    ASSERT_EQ(testing::PureTonePoints(Data()).size(), 1u);
    ASSERT_TRUE(document.Menus().mnuEditCopyEar->isEnabled());

    // The view menus hide Copy Ear on these tabs, so it is triggered directly to check that its
    // handler does nothing there.
    for (const char* tab : {"SPEECH", "IMPEDANCE"}) {
        document.tabMain().Select(tab);
        document.Menus().mnuEditCopyEar->trigger();
        EXPECT_EQ(testing::PureTonePoints(Data()).size(), 1u) << tab;
    }
    document.tabMain().Select("PURETONE");
    document.Menus().mnuEditCopyEar->trigger();
    // On the pure-tone tab the copy adds a second point.
    EXPECT_EQ(testing::PureTonePoints(Data()).size(), 2u);
}

}  // namespace
}  // namespace brisance
