/*
 * Checks the read-only mode of a document opened on a past visit's audiogram. Its views refuse
 * input, and a click on the disabled pure-tone chart raises the frmReadOnlyMsg question. Each
 * answer to that question leads to its own document mode and data. OpenYesterdays builds
 * yesterday's session with a full audiogram and a notes store holding the date of evaluation. It
 * shows that action and opens the document in the fixture's visible frame, while Choose queues the
 * answer to the next question. Further tests cover saving such data as a transcription, F1 help,
 * palette edits and how past values are drawn.
 */
#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/TextResources.h"
#include "module/document/frmReadOnlyMsg.h"
#include "module/document/KeyedTabStrip.h"
#include "module/preferences/frmTestProperties.h"
#include "module/views/CImpedance.h"
#include "module/views/CSpeech.h"

#include "platform/testing/ModalDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace brisance {
namespace {

using host::testing::ActionSpec;
using platform::testing::ModalDialogs;
using testing::kTodayDay;
using testing::kYesterday;

// Opens documents on a visible frame so that real mouse clicks reach the views, and answers the
// read-only question through ModalDialogs.
class DocumentReadOnlyTest : public testing::EnglishDocumentTest {
protected:
    // An audiogram made yesterday, with its date of evaluation and a note.
    docAudiogramModule& OpenYesterdays()
    {
        // A keyed notes store of category 0 and section 0; its Data bytes become the action's
        // private data, from which the document reads the date of evaluation and the comments.
        const auto notes = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
        notes->put_Category(0);
        notes->put_Section(0);
        notes->put_Value("DateOfEval", testing::DayText(kYesterday));
        notes->put_Value("Comments", "Noisy room");
        // A session dated yesterday is what makes the opened audiogram a past visit, and so
        // read-only.
        const host::Session past = host.addSession(*client, kYesterday);
        // showAction marks this action as the one the document opens on.
        host.showAction(host.addAction(past, {.code = 1, .publicData = testing::FullAudiogramData(),
                                              .privateData = notes->get_Data().toBytes(),
                                              .dateCreated = kYesterday, .timeStamp = kYesterday}));
        return Open();
    }

    docAudiogramModule& Open()
    {
        // The frame must be shown and exposed before clicking, because QTest mouse events only
        // reach widgets that are on screen.
        OpenDocument();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        return *document;
    }

    // A real click on the left-ear chart, which a read-only document disables.
    void ClickChart() { testing::ClickChart(document->oPureTone(), 0, testing::k1000Hz, 40); }

    // The pure-tone view's data layer, read before and after a choice to see whether the past data
    // were kept.
    vellum::IVellumDataLayer& Data() const { return *document->oPureTone().DataLayer(); }

    // Option indexes optChoice. A negative option presses OK without touching the choices, which
    // leaves the first one checked. Each call answers one later question, so the second call
    // answers the second question.
    static void Choose(ModalDialogs& dialogs, int option)
    {
        dialogs.answer<frmReadOnlyMsg>([option](frmReadOnlyMsg& dialog) {
            if (option >= 0)
                platform::testing::click(dialog.optChoice[static_cast<std::size_t>(option)]);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
    }

};

TEST_F(DocumentReadOnlyTest, APressOnADisabledChartAsksWithTheQuestionSound)
{
    docAudiogramModule& document = OpenYesterdays();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);
    ASSERT_FALSE(document.oPureTone().Enabled());
    ModalDialogs dialogs;
    // Checks the question's texts and image, then picks option 2 to go on viewing.
    dialogs.answer<frmReadOnlyMsg>([this](frmReadOnlyMsg& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), english.LoadResString(TR_READ_ONLY_MODE));
        EXPECT_EQ(dialog.lblMsg->text().toStdString(), english.LoadResString(TR_READ_ONLY_ALERT));
        EXPECT_TRUE(dialog.optChoice[0]->isChecked());
        EXPECT_EQ(dialog.cmdOK->text().toStdString(), english.LoadResString(TR_OK));
        EXPECT_FALSE(dialog.Image1->pixmap().isNull());
        platform::testing::click(dialog.optChoice[2]);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });

    ClickChart();

    const auto& shown = responder.shown();
    // Speech-palette notices may be recorded too, so the first other entry is taken as the one the
    // press caused.
    const auto first = std::find_if(shown.begin(), shown.end(),
                                    [](const platform::ui::ShownDialog& d) { return !IsSpeechPaletteNotice(d.text); });
    ASSERT_NE(first, shown.end());
    EXPECT_EQ(first->kind, platform::ui::DialogKind::Sound);
    EXPECT_EQ(first->text, "SystemQuestion");
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly) << "go on viewing";
    // Going on viewing leaves yesterday's thresholds in place.
    EXPECT_TRUE(testing::PureTonePoints(Data()).size() > 0);
}

// Options 0, 1 and 2 are based on this one, new and empty, and go on viewing, as the instantiation
// names them.
struct ChoiceCase {
    const char* name;
    int option;  // -1: OK without touching the options
    std::int32_t mode;
    bool keepsGroup;
    bool keepsData;
};

// GoogleTest prints a failing parameter with this, so failures name the case rather than dumping
// its bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* out)
{
    *out << choice.name;
}

class DocumentReadOnlyChoiceTest : public DocumentReadOnlyTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DocumentReadOnlyChoiceTest, CarriesOutTheChoice)
{
    const ChoiceCase& c = GetParam();
    docAudiogramModule& document = OpenYesterdays();
    const auto points = testing::PureTonePoints(Data());
    ModalDialogs dialogs;
    Choose(dialogs, c.option);

    ClickChart();

    EXPECT_EQ(document.DocumentMode(), c.mode);
    // The group's first action stays set only when the document goes on viewing; the two choices
    // that start a new document drop it.
    EXPECT_EQ(static_cast<bool>(document.GroupActions()[0]), c.keepsGroup);
    // Based on this one keeps yesterday's points, while new and empty clears them.
    EXPECT_EQ(testing::PureTonePoints(Data()) == points, c.keepsData);
    EXPECT_EQ(document.oPureTone().Enabled(), c.mode != docAudiogramModule::kModeReadOnly);
    // The date menu is enabled exactly in the modes that save, so a read-only date can't be
    // edited.
    EXPECT_EQ(document.Menus().mnuEditDate->isEnabled(), c.mode != docAudiogramModule::kModeReadOnly)
        << "the date of evaluation can be changed exactly where it will be saved";
    // Changing mode is no edit: nothing is marked unsaved and nothing can be undone.
    EXPECT_FALSE(document.oPureTone().DataNeedsSaved());
    EXPECT_FALSE(document.Menus().mnuEditUndo->isEnabled());
}

// OkUntouched must act like option 0, since that option is checked by default.
INSTANTIATE_TEST_SUITE_P(
    Choices, DocumentReadOnlyChoiceTest,
    ::testing::Values(ChoiceCase{"BasedOnThisOne", 0, docAudiogramModule::kModeNew, false, true},
                      ChoiceCase{"OkUntouched", -1, docAudiogramModule::kModeNew, false, true},
                      ChoiceCase{"NewEmpty", 1, docAudiogramModule::kModeNew, false, false},
                      ChoiceCase{"GoOnViewing", 2, docAudiogramModule::kModeReadOnly, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentReadOnlyTest, AfterGoingOnViewingTheNextPressAsksAgain)
{
    docAudiogramModule& document = OpenYesterdays();
    ModalDialogs dialogs;
    // Two answers are queued: go on viewing for the first press, then new and empty for the
    // second.
    Choose(dialogs, 2);
    Choose(dialogs, 1);

    ClickChart();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);
    // Going on viewing must keep the chart disabled, or the second press would plot instead of
    // asking.
    ASSERT_FALSE(document.oPureTone().Enabled()) << "the chart still takes no plot";
    ClickChart();

    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew) << "the second press did not ask again";
    EXPECT_TRUE(testing::PureTonePoints(Data()).empty());
}

// Editing a test on either palette changes the test, never the stored
// curves' descriptions of a read-only audiogram.
TEST_F(DocumentReadOnlyTest, ATestEditedOnThePaletteLeavesTheReadOnlyDataAsTheyAre)
{
    docAudiogramModule& document = OpenYesterdays();
    // A byte snapshot of the past data; every palette edit must leave it unchanged.
    const auto shown = Data().get_Data().toBytes();
    for (const char* tab : {"PURETONE", "SPEECH"}) {
        SCOPED_TRACE(tab);
        document.tabMain().Select(tab);
        ModalDialogs dialogs;
        dialogs.answer<frmTestProperties>([](frmTestProperties& dialog) {
            // Changing the transducer comment is enough to make the dialog report an edited test.
            platform::testing::child<QLineEdit>(dialog, "txtTransducerComment")->setText(QStringLiteral("Insert phones"));
            QTest::mouseClick(platform::testing::child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        document.Menus().mnuEditTestConditions->trigger();
    }
    EXPECT_EQ(Data().get_Data().toBytes(), shown);
    EXPECT_FALSE(document.oPureTone().DataNeedsSaved() || document.oSpeech().DataNeedsSaved());
    // A save question on closing would add an entry to the responder's record, so the count taken
    // before is compared after.
    const std::size_t before = responder.shown().size();
    document.Terminate();
    EXPECT_EQ(responder.shown().size(), before) << "closing a read-only document asked to save it";
}

TEST_F(DocumentReadOnlyTest, ANewActionBasedOnYesterdaysIsSavedAsATranscription)
{
    docAudiogramModule& document = OpenYesterdays();
    {
        ModalDialogs dialogs;
        Choose(dialogs, 0);
        ClickChart();
    }
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew);
    // Counts the session's actions first, so only the ones this save adds are checked.
    const std::size_t before = host.database().actions(session->id()).size();

    document.Menus().mnuFileSave->trigger();

    const auto stored = host.database().actions(session->id());
    // Three actions are added: yesterday's audiogram brings reflex data for both ears, each of
    // which gets its own impedance action.
    ASSERT_EQ(stored.size(), before + 3) << "the audiogram and both ears' impedance";
    const std::string date = testing::DayText(kYesterday);
    for (std::size_t i = before; i < stored.size(); ++i) {
        EXPECT_NE(stored[i].description.find(date), std::string::npos) << stored[i].description;
        if (stored[i].dataTypeCode == 1) {
            // floor drops the fraction of the day, so only the day is compared: the audiogram
            // takes the date of evaluation, and each ear action takes today.
            EXPECT_EQ(std::floor(stored[i].dateCreated), kYesterday) << "the audiogram is dated as evaluated";
        } else {
            EXPECT_EQ(std::floor(stored[i].dateCreated), kTodayDay) << "an ear's action is dated the day it was made";
        }
    }
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
}

TEST_F(DocumentReadOnlyTest, AnEditableOrNewDocumentAsksNothing)
{
    // Opens on an empty session, which gives a new document rather than a read-only one.
    docAudiogramModule& document = Open();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew);
    ClickChart();
    document.Menus().mnuFileSave->trigger();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    // Once saved, the document is editable, so this click still asks nothing.
    ClickChart();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentReadOnlyTest, F1OpensItsHelpTopic)
{
    OpenYesterdays();
    ModalDialogs dialogs;
    // F1 is pressed while the question is open, and OK then closes it.
    dialogs.answer<frmReadOnlyMsg>([](frmReadOnlyMsg& dialog) {
        QTest::keyClick(&dialog, Qt::Key_F1);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });

    ClickChart();

    // Only a Help entry with the style 124 counts; any other Help entry leaves helped false.
    bool helped = false;
    for (const auto& shown : responder.shown())
        if (shown.kind == platform::ui::DialogKind::Help)
            helped = helped || shown.style == 124u;
    EXPECT_TRUE(helped);
}

// The lightest "darkest pixel" among the visible texts of a view: its labels,
// text boxes and lists that show something. Dark text has a dark pixel.
int LightestTextInk(QWidget& view, std::string& lightest)
{
    // The largest of the per-widget darkest gray values seen so far; 0 is black and 255 white.
    int worst = 0;
    const auto check = [&](QWidget& widget, const QString& text) {
        // Hidden widgets and blank texts are skipped, because they draw no ink and would count as
        // light.
        if (!widget.isVisible() || text.trimmed().isEmpty())
            return;
        // grab renders the widget as it stands, so a greyed disabled look would show in its
        // pixels.
        const QImage image = widget.grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        // For example, a label whose darkest pixel is 160 replaces one at 20, and the result of
        // 160 then fails the test's limit of 100.
        if (darkest > worst) {
            worst = darkest;
            // Records the widget's object name and its text for the failure message.
            lightest = widget.objectName().toStdString() + " \"" + text.toStdString() + "\"";
        }
    };
    for (QLabel* label : view.findChildren<QLabel*>())
        check(*label, label->text());
    for (QLineEdit* box : view.findChildren<QLineEdit*>())
        check(*box, box->text());
    for (QComboBox* list : view.findChildren<QComboBox*>())
        check(*list, list->currentText());
    return worst;
}

TEST_F(DocumentReadOnlyTest, APastVisitsValuesAreDrawnInTheNormalTextColourInEveryView)
{
    docAudiogramModule& document = OpenYesterdays();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);
    const std::pair<const char*, QWidget*> views[] = {
        {"PURETONE", &document.oPureTone()}, {"SPEECH", &document.oSpeech()}, {"IMPEDANCE", &document.oImpedance()}};
    for (const auto& [tab, view] : views) {
        // Selecting the tab makes its view visible; hidden widgets would be skipped and pass
        // unseen.
        document.tabMain().Select(tab);
        // The views are disabled in read-only mode, yet their texts must still be drawn in the
        // normal dark colour.
        ASSERT_FALSE(view->isEnabled()) << tab << ": the controls refuse input";
        std::string lightest;
        EXPECT_LT(LightestTextInk(*view, lightest), 100) << tab << ": " << lightest << " is drawn greyed";
    }
}

}  // namespace
}  // namespace brisance
