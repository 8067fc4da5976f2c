// The date of evaluation, the properties and the report comments of the
// document, edited in their dialogs as a user does.

#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/TextResources.h"
#include "module/document/frmAudiogramProperties.h"
#include "module/document/frmDateOfEvaluation.h"
#include "module/document/KeyedStatusBar.h"
#include "module/panels/INotes.h"
#include "module/report/frmReportComments.h"
#include "module/views/CImpedance.h"
#include "module/views/CSpeech.h"

#include "platform/testing/ModalDialogs.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace brisance {
namespace {

using host::testing::ActionSpec;
using platform::runtime::Date;
using platform::runtime::Variant;
using platform::testing::ModalDialogs;
using testing::DayText;
using testing::kTodayDay;
using testing::kYesterday;

// Drives an audiogram-module document through the date-of-evaluation, properties and
// report-comments dialogs. ModalDialogs answers each modal form through a callback that clicks its
// controls. The fixture loads an English resource library, fixes the locale and selects a client
// with a session. Its open helpers place an audiogram or tympanogram action with the host before
// OpenDocument, so a case chooses an editable or read-only document. Cases check the status bar's
// DATE panel and the pure-tone view's dirty flag after edits, and after Save they check the stored
// description and keyed notes of the session's front action record.
constexpr const char* kEnglishLibrary = BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceENU.so";
// The creation day of OpenOlder's session and action, while the action's lastModified is
// kYesterday, so that document's properties show two different days.
const host::Date kTwoDaysAgo = kTodayDay - 2;

// Splits the host day into year, month and day through the runtime Date type and sets the picker's
// QDate, so the dialog reads the day from its own control as it would after user input.
void SetPickerDay(QDateEdit& picker, host::Date day)
{
    const platform::runtime::DateParts parts = platform::runtime::dateParts(Date{day});
    picker.setDate(QDate(parts.year, parts.month, parts.day));
}

class DocumentEvaluationTest : public testing::DocumentTest {
protected:
    void SetUp() override
    {
        testing::DocumentTest::SetUp();
        // QLocale::setDefault is process-wide, so the US English default set here fixes the form
        // of DayText and the panel text, and TearDown must undo it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        host.setLanguage(1033);
        host.setRunningModule(host::testing::kAudiogramModule);
        // Every expected resource text below is read through this library, so the cases stop here
        // if it does not open.
        ASSERT_TRUE(english.OpenResourceLibrary(kEnglishLibrary));
        // The open helpers dereference session and client, which need this selection first.
        SelectClientWithSession();
    }

    // Also undoes the German default that the first case sets part way through.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Today's audiogram of this module, shown when the document opens.
    docAudiogramModule& OpenTodays(const std::string& description = "Before the fitting")
    {
        // The action is added to the fixture session and shown before the document opens, so
        // OpenDocument loads it; created today, it opens editable, as the description case
        // asserts.
        host.showAction(host.addAction(*session, {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(),
                                                  .dateCreated = kTodayDay, .description = description,
                                                  .userInitials = "AB"}));
        return OpenDocument();
    }

    // An audiogram made two days ago: read-only.
    docAudiogramModule& OpenOlder()
    {
        // A session of its own on the older day, separate from the fixture session.
        const host::Session past = host.addSession(*client, kTwoDaysAgo);
        host.showAction(host.addAction(past, {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(),
                                              .dateCreated = kTwoDaysAgo, .lastModified = kYesterday,
                                              .description = "Screening", .userInitials = "CD"}));
        return OpenDocument();
    }

    // A left-ear tympanogram of today without an audiogram: read-only.
    docAudiogramModule& OpenImpedanceOnly()
    {
        // The impedance's data and data2 become the action's public and private data; with no
        // userInitials in the record, the read-only case expects "JD", as for a new document.
        const vellum::EarImpedanceData impedance = testing::FullImpedance(3);
        host.showAction(host.addAction(*session, {.code = 15, .format = 100, .publicData = impedance.data,
                                                  .privateData = impedance.data2, .dateCreated = kTodayDay}));
        return OpenDocument();
    }

    // Saves through the File menu's action, the same path as the user's command.
    void Save() { document->Menus().mnuFileSave->trigger(); }

    // The notes store of the audiogram that the host holds last.
    vellum::ComPtr<vellum::IVellumKeyedStore> SavedNotes(std::int16_t category, std::int16_t section)
    {
        // Takes the front record of the session's actions; with none, the store is returned
        // without data, so the caller's checks still run.
        const std::vector<host::ActionRecord> stored = host.database().actions(session->id());
        EXPECT_FALSE(stored.empty());
        const auto notes = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
        if (!stored.empty() && stored.front().privateData)
            notes->put_Data(Variant::fromBytes(*stored.front().privateData));
        // Category and section pick the notes block that get_Value reads: 0,0 for the description
        // flag and date of evaluation, 100,100 for report comments.
        notes->put_Category(category);
        notes->put_Section(section);
        return notes;
    }

    // Calls front(), so use it only once a Save has stored an action for the session.
    std::string SavedDescription() { return host.database().actions(session->id()).front().description; }

    std::string DatePanel() const
    {
        return document->sbrMain().PanelText("DATE");
    }

    static std::string DatePanelOf(host::Date day)
    {
        // DayText follows the default QLocale at the moment of the call, so the same day gives
        // different text under another locale.
        return "Date of Evaluation: " + DayText(day);
    }

    // True when closing the document asks whether to save (answered No).
    bool ClosingAsks()
    {
        // The No reply is queued before Terminate, so a save prompt, if one is shown, stores
        // nothing.
        responder.queue(platform::ui::reply::Button{platform::ui::IDNO});
        const std::size_t before = responder.shown().size();
        document->Terminate();
        document.reset();
        // A new dialog whose text is the save question counts as asking; because the document is
        // reset first, a case must reopen one before using it again.
        return responder.shown().size() > before &&
               responder.shown().back().text == english.LoadResString(TR_DO_YOU_WANT_TO_SAVE_CHANGES);
    }

    // Only the pure-tone view's flag is read; the cases treat it as the document's dirty state.
    bool Dirty() const { return document->oPureTone().DataNeedsSaved(); }

    CLangLoader english;
};

TEST_F(DocumentEvaluationTest, CancelKeepsTheDateAndOkWithYesterdayIsShownSavedAsATranscriptionInAnyLocale)
{
    // No action is added, so the document is new and starts on today's date.
    docAudiogramModule& document = OpenDocument();
    ASSERT_EQ(DatePanel(), DatePanelOf(kTodayDay));
    {
        ModalDialogs dialogs;
        dialogs.answer<frmDateOfEvaluation>([](frmDateOfEvaluation& dialog) {
            EXPECT_EQ(dialog.EvaluationDate().days, kTodayDay) << "the dialog opens on the document's date";
            SetPickerDay(*dialog.dtpDateOfEval, kYesterday);
            // Cancel after a changed picker must leave both the panel and the dirty flag as they
            // were.
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        });
        document.Menus().mnuEditDate->trigger();
    }
    EXPECT_EQ(DatePanel(), DatePanelOf(kTodayDay));
    EXPECT_FALSE(Dirty());

    {
        ModalDialogs dialogs;
        dialogs.answer<frmDateOfEvaluation>([](frmDateOfEvaluation& dialog) {
            SetPickerDay(*dialog.dtpDateOfEval, kYesterday);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
        document.Menus().mnuEditDate->trigger();
    }
    EXPECT_EQ(DatePanel(), DatePanelOf(kYesterday)) << "the panel shows the new date at once";
    EXPECT_TRUE(Dirty()) << "closing asks for the new date";

    // The transcription resource holds "xx/xx/xxxx" where the date goes, so only the text before
    // it is compared and the check does not depend on how the day is formatted.
    Save();
    const std::string transcription = english.LoadResString(TR_TRANSCRIPTION_OF_AUDIOGRAM_DATA_INITIALLY_RECORDED);
    // If the placeholder were absent, find returns npos and the whole resource string is compared.
    const std::string before = transcription.substr(0, transcription.find("xx/xx/xxxx"));
    EXPECT_EQ(SavedDescription().substr(0, before.size()), before);
    document.Terminate();
    // The local reference hides the fixture member, so the owner is reset through this.
    this->document.reset();

    // The document of yesterday's evaluation, opened again under another locale.
    const std::string americanPanel = DatePanelOf(kYesterday);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Proves the German text differs, so the equal panel below shows the day was read back as a
    // day, not as the American text.
    ASSERT_NE(DatePanelOf(kYesterday), americanPanel);
    OpenDocument();
    EXPECT_EQ(DatePanel(), DatePanelOf(kYesterday));
    // Reopening under the new locale raised no message box.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

// A past visit's date cannot be changed: nothing of it would be saved.
TEST_F(DocumentEvaluationTest, TheDatePanelAndTheCommandOpenTheDialogUnlessTheDocumentIsReadOnly)
{
    OpenDocument();
    // A new, editable document enables the command.
    EXPECT_TRUE(document->Menus().mnuEditDate->isEnabled());
    {
        ModalDialogs dialogs;
        dialogs.answer<frmDateOfEvaluation>([](frmDateOfEvaluation& dialog) {
            // F1 inside the dialog opens help, which the responder records as the last shown
            // dialog.
            QTest::keyClick(&dialog, Qt::Key_F1);
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        });
        // Double-clicking the DATE panel opens the same dialog as the menu command.
        QTest::mouseDClick(&document->sbrMain().Panel("DATE"), Qt::LeftButton);
    }
    ASSERT_FALSE(responder.shown().empty());
    EXPECT_EQ(responder.shown().back().kind, platform::ui::DialogKind::Help);
    EXPECT_EQ(responder.shown().back().style, 116u);
    document->Terminate();
    document.reset();

    OpenOlder();
    ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeReadOnly);
    const std::string shownDate = DatePanel();
    // No answer is registered while the panels are double-clicked, because no dialog is expected
    // to open.
    ModalDialogs none;
    QTest::mouseDClick(&document->sbrMain().Panel("DATE"), Qt::LeftButton);
    QTest::mouseDClick(&document->sbrMain().Panel("CLIENT"), Qt::LeftButton);
    EXPECT_FALSE(document->Menus().mnuEditDate->isEnabled()) << "Edit > Date of Evaluation on a past visit";
    // Triggering the command directly must leave the panel unchanged as well.
    document->Menus().mnuEditDate->trigger();
    EXPECT_EQ(DatePanel(), shownDate);
}

TEST_F(DocumentEvaluationTest, PropertiesOfANewDocumentShowNoDatesAndTheUsersInitials)
{
    OpenDocument();
    ModalDialogs dialogs;
    dialogs.answer<frmAudiogramProperties>([&](frmAudiogramProperties& dialog) {
        // A new document has no stored action, so its created and modified labels are empty.
        EXPECT_EQ(dialog.lblDateCreatedValue->text(), QString());
        EXPECT_EQ(dialog.lblLastModifiedValue->text(), QString());
        EXPECT_EQ(dialog.lblUserInitialsValue->text(), QStringLiteral("JD"));
        EXPECT_EQ(dialog.txtDescription->text(), QString()) << "no description typed yet";
        EXPECT_FALSE(dialog.txtDescription->isReadOnly());
        EXPECT_EQ(dialog.dtpDateOfEval->date(), QDate(2026, 12, 10));
        // Escape does not close it: OK is the only way out.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    document->Menus().mnuFileProperties->trigger();

    EXPECT_FALSE(Dirty()) << "nothing was changed";
    Save();
    // OK with nothing typed stores no CustomDescription, and the saved description falls back to
    // the new-audiogram text.
    EXPECT_TRUE(SavedNotes(0, 0)->get_Value("CustomDescription").isNull());
    EXPECT_EQ(SavedDescription(), english.LoadResString2(TR_NEW_AUDIOGRAM));
}

TEST_F(DocumentEvaluationTest, AnEditedDescriptionIsSavedAndClosingAsksForIt)
{
    OpenTodays();
    ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeEditable);
    {
        ModalDialogs dialogs;
        dialogs.answer<frmAudiogramProperties>([&](frmAudiogramProperties& dialog) {
            EXPECT_EQ(dialog.lblDateCreatedValue->text().toStdString(), DayText(kTodayDay));
            EXPECT_EQ(dialog.lblUserInitialsValue->text(), QStringLiteral("AB"));
            // What the next save would describe it as.
            EXPECT_EQ(dialog.txtDescription->text().toStdString(), english.LoadResString(TR_AUDIOGRAM_CHANGED));
            // Selecting all first makes the typed words replace the proposed text instead of
            // following it.
            dialog.txtDescription->selectAll();
            QTest::keyClicks(dialog.txtDescription, "After the fitting");
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
        document->Menus().mnuFileProperties->trigger();
    }

    EXPECT_TRUE(Dirty());
    Save();
    EXPECT_EQ(SavedDescription(), "After the fitting");
    // The flag marks the saved description as typed by the user.
    EXPECT_TRUE(SavedNotes(0, 0)->get_Value("CustomDescription").toBoolean());

    // The same again, closed without saving.
    ModalDialogs again;
    again.answer<frmAudiogramProperties>([](frmAudiogramProperties& dialog) {
        // Without selectAll the words are appended to the saved description, a new change, so
        // closing must ask.
        QTest::keyClicks(dialog.txtDescription, ", second visit");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    document->Menus().mnuFileProperties->trigger();
    EXPECT_TRUE(ClosingAsks());
}

// A read-only document is never saved as it is: a date or a description
// changed in its properties would only seem to be changed.
TEST_F(DocumentEvaluationTest, AReadOnlyDocumentsDateAndDescriptionAreLockedAndMarkNothing)
{
    // Each case gives its opener and the labels its properties should show; the tympanogram alone
    // has no dates and shows "JD".
    const struct {
        const char* what;
        std::function<void()> open;
        std::string created;
        std::string modified;
        const char* initials;
    } cases[] = {
        {"a past audiogram", [this] { OpenOlder(); }, DayText(kTwoDaysAgo), DayText(kYesterday), "CD"},
        {"a tympanogram alone", [this] { OpenImpedanceOnly(); }, "", "", "JD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass opens a fresh document; ClosingAsks at the end resets it for the next.
        c.open();
        ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeReadOnly);
        const std::string shownDate = DatePanel();
        ModalDialogs dialogs;
        dialogs.answer<frmAudiogramProperties>([&c](frmAudiogramProperties& dialog) {
            EXPECT_EQ(dialog.lblDateCreatedValue->text().toStdString(), c.created);
            EXPECT_EQ(dialog.lblLastModifiedValue->text().toStdString(), c.modified);
            EXPECT_EQ(dialog.lblUserInitialsValue->text().toStdString(), c.initials);
            const std::string date = dialog.dtpDateOfEval->text().toStdString();
            const std::string description = dialog.txtDescription->text().toStdString();
            // An earlier date, as the keyboard steps it, and more words.
            QTest::keyClick(dialog.dtpDateOfEval, Qt::Key_Down);
            QTest::keyClicks(dialog.txtDescription, " and more");
            // Both controls are locked, so neither the arrow key nor the typing changes their
            // text.
            EXPECT_EQ(dialog.dtpDateOfEval->text().toStdString(), date);
            EXPECT_EQ(dialog.txtDescription->text().toStdString(), description);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
        document->Menus().mnuFileProperties->trigger();

        EXPECT_EQ(DatePanel(), shownDate) << "a date that is never stored";
        EXPECT_FALSE(Dirty());
        EXPECT_FALSE(ClosingAsks());
    }
}

// A stored text that is neither an ISO date nor a date in the locale's short
// form shows as no date, and only a day that the user confirms replaces it.
TEST_F(DocumentEvaluationTest, AStoredTextThatIsNoDateStaysUntilTheUserConfirmsADay)
{
    // Free text that is neither an ISO date nor a short date in any locale used here.
    constexpr const char* kNoDate = "sometime in spring";
    host.showAction(host.addAction(*session, {.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(),
                                              .privateData = testing::NotesData("DateOfEval", kNoDate),
                                              .dateCreated = kTodayDay}));
    OpenDocument();
    ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeEditable);
    const std::string noDatePanel = "Date of Evaluation: " + english.LoadResString(TR_NO_DATE);
    EXPECT_EQ(DatePanel(), noDatePanel);
    // Reads the document's in-memory notes at category 0, section 0, without saving, to see what
    // the next save would write.
    const auto storedText = [this] {
        vellum::IVellumKeyedStore& notes = DocumentTestAccess::Notes(*document);
        notes.put_Category(0);
        notes.put_Section(0);
        return notes.get_Value("DateOfEval");
    };

    // The properties closed without a day picked, then saved.
    {
        ModalDialogs dialogs;
        dialogs.answer<frmAudiogramProperties>(
            [](frmAudiogramProperties& dialog) { QTest::mouseClick(dialog.cmdOK, Qt::LeftButton); });
        document->Menus().mnuFileProperties->trigger();
    }
    // OK without a picked day keeps the stored text and marks nothing.
    EXPECT_EQ(storedText(), Variant(kNoDate));
    EXPECT_EQ(DatePanel(), noDatePanel);
    EXPECT_FALSE(Dirty());
    Save();
    EXPECT_EQ(SavedNotes(0, 0)->get_Value("DateOfEval"), Variant(kNoDate));
    // With no day set, the description is the changed-audiogram text.
    EXPECT_EQ(SavedDescription(), english.LoadResString(TR_AUDIOGRAM_CHANGED)) << "no transcription of any day";

    // The date dialog proposes today, and its OK confirms it.
    {
        ModalDialogs dialogs;
        dialogs.answer<frmDateOfEvaluation>([](frmDateOfEvaluation& dialog) {
            // With no readable stored date, the dialog proposes today.
            EXPECT_EQ(dialog.EvaluationDate().days, kTodayDay);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
        document->Menus().mnuEditDate->trigger();
    }
    EXPECT_EQ(DatePanel(), DatePanelOf(kTodayDay));
    EXPECT_TRUE(Dirty()) << "closing asks for the confirmed day";
}

TEST_F(DocumentEvaluationTest, CommentsProposeTheViewsNotesAndAreStoredOnlyOnOk)
{
    OpenDocument();
    // The same note type gets a text in each of the three views; the flags are then cleared so
    // that this setup does not count as an edit.
    document->oPureTone().Notes()->SetNoteTypeText(6, "Tinnitus left");
    document->oSpeech().Notes()->SetNoteTypeText(6, "Tired");
    document->oImpedance().Notes()->SetNoteTypeText(6, "Wax");
    document->oPureTone().DataNeedsSaved(false);
    document->oSpeech().DataNeedsSaved(false);
    document->oImpedance().DataNeedsSaved(false);
    {
        ModalDialogs dialogs;
        dialogs.answer<frmReportComments>([](frmReportComments& dialog) {
            // The proposal joins the notes in the order pure tone, speech, impedance, each
            // followed by one space.
            EXPECT_EQ(dialog.Comments(), "Tinnitus left Tired Wax ");
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        document->Menus().mnuReportComments->trigger();
    }
    EXPECT_FALSE(Dirty());
    Save();
    // Category 100, section 100 is where report comments are kept.
    EXPECT_TRUE(SavedNotes(100, 100)->get_Value("ReportComments").isNull()) << "Cancel stores nothing";

    {
        ModalDialogs dialogs;
        dialogs.answer<frmReportComments>([](frmReportComments& dialog) {
            auto* text = dialog.findChild<QPlainTextEdit*>("txtComments");
            // Selecting all replaces the joined notes with the typed text.
            text->selectAll();
            QTest::keyClicks(text, "Refer to ENT");
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        document->Menus().mnuReportComments->trigger();
    }
    EXPECT_TRUE(Dirty());
    Save();
    EXPECT_EQ(SavedNotes(100, 100)->get_Value("ReportComments").toString(), "Refer to ENT");

    // Stored comments are offered as they are.
    ModalDialogs dialogs;
    dialogs.answer<frmReportComments>([](frmReportComments& dialog) {
        // Once comments are stored, they are offered in place of the joined notes.
        EXPECT_EQ(dialog.Comments(), "Refer to ENT");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    document->Menus().mnuReportComments->trigger();
    EXPECT_FALSE(ClosingAsks()) << "the same comments again are no change";
}

}  // namespace
}  // namespace brisance
