/*
 * Checks how saving an audiogram document writes its visit to the host database. It adds new
 * actions, updates those of the shown group, dates and describes them, and leaves the stored visit
 * untouched when a write fails or another window saved first. OpenOn adds action specs to today's
 * session, shows the first one and opens the document. Helpers edit the data layer directly and
 * mark the owning view dirty, as a view would, before Save triggers the File Save command. Stored
 * and Visit read back the session's actions for before-and-after comparisons. The close tests
 * drive Terminate with replies queued for the save question.
 */
#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/ForEachCurve.h"
#include "module/core/TextResources.h"
#include "module/panels/INotes.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"

#include "platform/com/HResult.h"

#include <QAction>
#include <QComboBox>
#include <QString>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace brisance {
namespace {

using host::ActionRecord;
using host::testing::ActionSpec;
using testing::kTodayDay;
using testing::kYesterday;

// The failure message expected first; a cause, when one is given, follows it after a blank line.
constexpr const char* kSaveFailed = "There was a problem saving to the TAVO System";
// A quarter day past today's start, so a save's new time stamp can be told apart from the one the
// specs start with.
const host::Date kStamp = kTodayDay + 0.25;

// Code 1 is the audiogram action. Private notes are set only when given, so an empty argument
// stores no private data at all.
ActionSpec Audiogram(host::Date created, const host::Bytes& notes = {}, const std::string& description = {})
{
    ActionSpec spec{.code = 1, .publicData = testing::AudiogramDataWithoutTympanograms(), .dateCreated = created, .timeStamp = kStamp,
                    .description = description};
    if (!notes.empty())
        spec.privateData = notes;
    return spec;
}

// Ear 3 gets code 15 and any other ear gets code 16; elsewhere code 15 is described with the
// left-impedance texts.
ActionSpec Impedance(std::int32_t ear)
{
    const auto impedance = testing::FullImpedance(ear);
    return {.code = ear == 3 ? 15 : 16, .format = 100, .publicData = impedance.data,
            .privateData = impedance.data2, .dateCreated = kTodayDay, .timeStamp = kStamp};
}

class DocumentSaveTest : public testing::EnglishDocumentTest {
protected:
    // Opens the document on these actions of today's session, the first one shown.
    docAudiogramModule& OpenOn(const std::vector<ActionSpec>& specs)
    {
        // The handles are kept in spec order, so shown[0] is the audiogram and shown[1] the second
        // action.
        for (const ActionSpec& spec : specs)
            shown.push_back(host.addAction(*session, spec));
        if (!shown.empty())
            host.showAction(shown.front());
        return OpenDocument();
    }

    vellum::IVellumDataLayer& Data() const { return *document->oPureTone().DataLayer(); }

    // A left-ear air threshold at 1000 Hz, as the pure-tone view leaves it.
    void PlotPureTonePoint(std::int16_t level = 400) { PlotPureTonePoint(*document, level); }
    // Finds or adds the curve keyed (1, 3, 2) and its point at 1000, so a second call overwrites
    // the level rather than adding a point. The view is marked dirty by hand because the data
    // layer is edited directly.
    static void PlotPureTonePoint(docAudiogramModule& into, std::int16_t level)
    {
        const auto curves = into.oPureTone().DataLayer()->get_PureToneCurves();
        vellum::ComPtr<vellum::IVellumPureToneCurve> curve;
        if (!curves->Find(1, 3, 2, curve))
            curve = curves->Add(1, 3, 2);
        const auto points = curve->get_Points();
        (points->Exists(1000) ? points->Item(1000) : points->Add(1000))->put_Level(level);
        into.oPureTone().DataNeedsSaved(true);
    }

    // That threshold's level in these data; -1 when there is none.
    static std::int32_t PureTonePoint(vellum::IVellumDataLayer& data)
    {
        vellum::ComPtr<vellum::IVellumPureToneCurve> curve;
        // Both tests short-circuit, so -1 comes back when either the curve or its point at 1000 is
        // missing.
        if (!data.get_PureToneCurves()->Find(1, 3, 2, curve) || !curve->get_Points()->Exists(1000))
            return -1;
        return curve->get_Points()->Item(1000)->get_Level();
    }

    // That threshold as the stored audiogram action holds it.
    std::int32_t StoredPureTonePoint(const host::Action& audiogram)
    {
        // A fresh data layer loaded from the action's stored public data, so the level read is
        // what was written rather than the document's copy; the action must exist and have public
        // data.
        const auto check = platform::com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
        check->put_Data(platform::runtime::Variant::fromBytes(*host.database().action(audiogram.id())->publicData));
        return PureTonePoint(*check);
    }

    void AddTympanogram(std::int32_t ear)
    {
        vellum::ComPtr<vellum::IVellumTympanogram> tympanogram;
        // Finding before adding makes repeated calls for one ear reuse its tympanogram.
        if (!Data().get_Tympanograms()->Find(ear, tympanogram))
            tympanogram = Data().get_Tympanograms()->Add(ear);
        tympanogram->put_StaticCompliance(75);
        // Marks the impedance view dirty, since a save writes only what a view reports as changed.
        document->oImpedance().DataNeedsSaved(true);
    }

    // The left ear's tympanogram, reflexes and decays taken away.
    void RemoveLeftImpedanceData()
    {
        Data().get_Tympanograms()->Clear();
        const auto curves = Data().get_PureToneCurves();
        // Curves of ear 3 with types 8, 9, 30 or 31 are removed by their index.
        ForEachCurve<vellum::IVellumPureToneCurve>(curves->get__NewEnum(), [&](vellum::IVellumPureToneCurve& curve) {
            const auto measurement = curve.get_Measurement();
            const std::int32_t type = measurement->get_CurveType();
            if (measurement->get_Ear() == 3 && (type == 8 || type == 9 || type == 30 || type == 31))
                curves->Remove(curve.get_Index());
        });
        document->oImpedance().DataNeedsSaved(true);
    }

    // Each helper has an overload taking a document, so the two-window test can act on the second
    // document.
    void Save() { Save(*document); }
    static void Save(docAudiogramModule& which) { which.Menus().mnuFileSave->trigger(); }

    bool AnyViewDirty() const { return AnyViewDirty(*document); }
    static bool AnyViewDirty(docAudiogramModule& which)
    {
        return which.oPureTone().DataNeedsSaved() || which.oSpeech().DataNeedsSaved() ||
               which.oImpedance().DataNeedsSaved();
    }

    // The session's actions in stored order, so indexes match the order they were added.
    std::vector<ActionRecord> Stored() { return host.database().actions(session->id()); }

    // What the session's actions hold, for comparing before and after a save.
    struct StoredAction {
        // Each field that a save could change is compared, including the revision, so an action
        // rewritten with the same content still counts as written.
        host::RowId id;
        int code;
        std::optional<host::Bytes> publicData;
        std::optional<host::Bytes> privateData;
        std::string description;
        host::Date timeStamp;
        std::int64_t revision;
        friend bool operator==(const StoredAction&, const StoredAction&) = default;
    };
    // Takes a snapshot of every action of the session, including ones the document never loaded.
    std::vector<StoredAction> Visit()
    {
        std::vector<StoredAction> visit;
        for (const ActionRecord& action : Stored())
            visit.push_back({action.id, action.dataTypeCode, action.publicData, action.privateData, action.description,
                             action.timeStamp, action.revision});
        return visit;
    }

    static std::string Transcription(const std::string& text, const std::string& date)
    {
        QString replaced = QString::fromStdString(text);
        replaced.replace(QStringLiteral("xx/xx/xxxx"), QString::fromStdString(date));
        // Fills the date into the xx/xx/xxxx marker and keeps at most 64 characters. For example,
        // a 70-character text loses its last 6. The same limit is checked on the stored
        // descriptions.
        return replaced.left(64).toStdString();
    }

    // Handles of the actions added by OpenOn, in spec order.
    std::vector<host::Action> shown;
};

TEST_F(DocumentSaveTest, ANewDocumentIsAddedOnceAndThenUpdated)
{
    docAudiogramModule& document = OpenOn({});
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew);
    PlotPureTonePoint();

    // The first save of a new document adds exactly one action: an audiogram of format 200 with
    // public and private data.
    Save();

    std::vector<ActionRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].dataTypeCode, 1);
    EXPECT_EQ(stored[0].dataFormat, 200);
    EXPECT_EQ(std::floor(stored[0].dateCreated), kTodayDay);
    EXPECT_EQ(stored[0].description, english.LoadResString2(TR_NEW_AUDIOGRAM));
    EXPECT_EQ(stored[0].creatorModuleId, host::testing::kAudiogramModule);
    ASSERT_TRUE(stored[0].publicData);
    ASSERT_TRUE(stored[0].privateData);
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    EXPECT_FALSE(AnyViewDirty());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});

    // A second, changed level shows that the later save rewrites the same action.
    PlotPureTonePoint(550);
    Save();

    stored = Stored();
    ASSERT_EQ(stored.size(), 1u) << "the second save updates the stored action";
    EXPECT_EQ(stored[0].description, english.LoadResString(TR_AUDIOGRAM_CHANGED));
    const auto check = platform::com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
    check->put_Data(platform::runtime::Variant::fromBytes(*stored[0].publicData));
    vellum::ComPtr<vellum::IVellumPureToneCurve> curve;
    ASSERT_TRUE(check->get_PureToneCurves()->Find(1, 3, 2, curve));
    EXPECT_EQ(curve->get_Points()->Item(1000)->get_Level(), 550);
}

TEST_F(DocumentSaveTest, TheNotesEntriesAndTheProbeToneOfASaveAreOfferedByTheNextDocument)
{
    // The notes panels of the three views, in the same order as the methods below.
    const auto notesPanels = [](docAudiogramModule& which) {
        return std::array<INotes*, 3>{which.oPureTone().Notes(), which.oSpeech().Notes(), which.oImpedance().Notes()};
    };
    const std::array<std::string, 3> methods{"Pulsed warble", "Recorded lists", "Tympanometry first"};
    OpenOn({});
    for (std::size_t view = 0; view < methods.size(); ++view)
        notesPanels(*document)[view]->SetNoteTypeText(2, methods[view]);
    document->oImpedance().findChild<QComboBox*>("cboProbeToneFreq")->setEditText("800");
    PlotPureTonePoint();
    Save();
    // Closing and reopening shows that the entries were kept by the save, not by the open
    // document.
    document->Terminate();

    OpenDocument();
    for (std::size_t view = 0; view < methods.size(); ++view)
        EXPECT_GE(notesPanels(*document)[view]->findChild<QComboBox*>("cboTestMethod")->findText(
                      QString::fromStdString(methods[view])),
                  0)
            << "view " << view << " offers the method of the save";
    // The probe tone typed before the save is offered as a choice too.
    EXPECT_GE(document->oImpedance().findChild<QComboBox*>("cboProbeToneFreq")->findText("800"), 0);
}

TEST_F(DocumentSaveTest, ANewEarIsAddedBesideTheGroupsOtherEarWhichIsUpdatedInPlace)
{
    // The group holds the audiogram and the right ear (2); the left ear (3) is added before the
    // save.
    docAudiogramModule& document = OpenOn({Audiogram(kTodayDay), Impedance(2)});
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    AddTympanogram(3);

    Save();

    const std::vector<ActionRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].id, shown[0].id());
    EXPECT_EQ(stored[1].id, shown[1].id());
    EXPECT_EQ(stored[1].description, english.LoadResString(TR_RIGHT_IMPEDANCE_CHANGED));
    EXPECT_EQ(stored[2].dataTypeCode, 15);
    EXPECT_EQ(stored[2].dataFormat, 100);
    EXPECT_EQ(stored[2].description, english.LoadResString(TR_NEW_LEFT_IMPEDANCE));
    EXPECT_EQ(std::floor(stored[2].dateCreated), kTodayDay);
    // Every action of the group, old or new, takes the one new time stamp of the save, which
    // differs from kStamp.
    EXPECT_NE(stored[0].timeStamp, kStamp) << "the group gets the save's time stamp";
    EXPECT_EQ(stored[1].timeStamp, stored[0].timeStamp);
    EXPECT_EQ(stored[2].timeStamp, stored[0].timeStamp);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentSaveTest, AnEarlierDateOfEvaluationGivesTranscriptionTexts)
{
    const std::string yesterday = testing::DayText(kYesterday);
    docAudiogramModule& document = OpenOn({Audiogram(kTodayDay, testing::NotesData("DateOfEval", yesterday))});
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    PlotPureTonePoint();

    Save();

    // The audiogram's reflexes give both ears their impedance actions.
    const std::vector<ActionRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    // Each action's code picks its transcription text: 1 for the audiogram, 15 and 16 for the two
    // ears.
    const std::map<int, TextResources> texts{{1, TR_TRANSCRIPTION_OF_AUDIOGRAM_DATA_INITIALLY_RECORDED},
                                             {15, TR_TRANSCRIPTION_OF_LEFT_IMPEDANCE_DATA_INITIALLY_REC},
                                             {16, TR_TRANSCRIPTION_OF_RIGHT_IMPEDANCE_DATA_INITIALLY_RE}};
    for (const ActionRecord& action : stored) {
        const std::string expected = Transcription(english.LoadResString(texts.at(action.dataTypeCode)), yesterday);
        EXPECT_EQ(action.description, expected);
        EXPECT_LE(QString::fromStdString(action.description).size(), 64);
    }
    EXPECT_NE(stored[0].description.find(yesterday), std::string::npos) << stored[0].description;
}

TEST_F(DocumentSaveTest, ADateOfEvaluationKeptAsAnIsoTextIsDescribedInTheLocalesShortDate)
{
    // The ISO text must be described as DayText(kYesterday), the locale's short form of the same
    // day.
    OpenOn({Audiogram(kTodayDay, testing::NotesData("DateOfEval", "2026-12-09"))});
    PlotPureTonePoint();

    Save();

    const std::vector<ActionRecord> stored = Stored();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0].description,
              Transcription(english.LoadResString(TR_TRANSCRIPTION_OF_AUDIOGRAM_DATA_INITIALLY_RECORDED),
                            testing::DayText(kYesterday)));
}

TEST_F(DocumentSaveTest, ADescriptionOfTheUsersOwnIsKept)
{
    docAudiogramModule& document =
        OpenOn({Audiogram(kTodayDay, testing::NotesData("CustomDescription", "True"), "Before the fitting")});
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    PlotPureTonePoint();

    Save();
    // A second save would otherwise apply the changed-audiogram text, so it shows that the user's
    // description survives updates too.
    Save();

    EXPECT_EQ(Stored()[0].description, "Before the fitting");
}

TEST_F(DocumentSaveTest, RemovedImpedanceDataAreSavedAsRemoved)
{
    docAudiogramModule& document = OpenOn({Audiogram(kTodayDay), Impedance(3)});
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    // The left action of the group loses its data, which must be written as removed and not left
    // as it was.
    RemoveLeftImpedanceData();

    Save();

    const std::optional<ActionRecord> left = host.database().action(shown[1].id());
    ASSERT_TRUE(left);
    const auto check = platform::com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
    // A missing stored column turns into a null Variant, so both of the action's data can be
    // passed back.
    const auto asVariant = [](const std::optional<host::Bytes>& bytes) {
        return bytes ? platform::runtime::Variant::fromBytes(*bytes) : platform::runtime::Variant::null();
    };
    // The left action is expected to hold no impedance data, so SetImpedanceActionData refuses
    // what was stored.
    EXPECT_FALSE(check->SetImpedanceActionData(3, 100, asVariant(left->publicData), asVariant(left->privateData)));
}

// Another module's impedance action that shares the group's time stamp was
// never loaded: saving neither writes a removal over it nor touches it
// otherwise, and this module's data of that ear go into an action of its own.
TEST_F(DocumentSaveTest, AnotherModulesImpedanceActionIsNeverWritten)
{
    ActionSpec foreign = Impedance(3);
    // A creator other than kModuleIdentity makes the action another module's.
    foreign.creator = 0x300001;
    foreign.description = "Tympanometry of another module";
    docAudiogramModule& document = OpenOn({Audiogram(kTodayDay), foreign});
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    ASSERT_TRUE(document.GroupActions()[1]) << "the group holds the other module's action";
    // The full record, lastModified included, is taken before any save, so any write at all would
    // show.
    const ActionRecord before = *host.database().action(shown[1].id());

    // The first pass removes left data and the second adds them back, so both paths of the save
    // pass by the other module's action.
    for (const bool leftData : {false, true}) {
        SCOPED_TRACE(leftData ? "with left impedance data" : "without");
        if (leftData)
            AddTympanogram(3);
        else
            RemoveLeftImpedanceData();

        Save();

        const ActionRecord after = *host.database().action(shown[1].id());
        EXPECT_EQ(after.publicData, before.publicData);
        EXPECT_EQ(after.privateData, before.privateData);
        EXPECT_EQ(after.description, before.description);
        EXPECT_EQ(after.timeStamp, before.timeStamp);
        EXPECT_EQ(after.lastModified, before.lastModified);
        EXPECT_FALSE(AnyViewDirty());
    }
    // After both passes exactly one left action of this module exists, sharing the group's time
    // stamp.
    const std::vector<ActionRecord> stored = Stored();
    std::vector<ActionRecord> ownLeft;
    for (const ActionRecord& action : stored)
        if (action.dataTypeCode == 15 && action.id != shown[1].id())
            ownLeft.push_back(action);
    ASSERT_EQ(ownLeft.size(), 1u) << "the left ear's data have one action of this module";
    EXPECT_EQ(ownLeft[0].creatorModuleId, kModuleIdentity);
    EXPECT_EQ(ownLeft[0].timeStamp, stored[0].timeStamp);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

// Where a save fails, counted in the writes to the host that go through
// before it.
struct FailureCase {
    const char* name;
    // False opens on an empty session, which gives a new document.
    bool savedGroup;  // else a new document
    // The error code the provoked write returns.
    std::int32_t number;
    // How many writes succeed before the first failure; the instantiation's comment gives the
    // order of the writes.
    int writesBefore;
    std::optional<TextResources> cause{};  // added to the save's message
    int failures = 1;  // writes that fail in a row
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class DocumentSaveFailureTest : public DocumentSaveTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DocumentSaveFailureTest, TellsOnceLeavesTheDocumentUnsavedAndTheNextSaveCompletesIt)
{
    const FailureCase& c = GetParam();
    // An unrelated action in the session shows that the failed save leaves other actions alone
    // too.
    host.addAction(*session, {.code = 7, .description = "unrelated"});
    docAudiogramModule& document =
        c.savedGroup ? OpenOn({Audiogram(kTodayDay)}) : OpenOn(std::vector<ActionSpec>{});
    const std::int32_t mode = document.DocumentMode();
    PlotPureTonePoint();
    AddTympanogram(3);
    // Taken after the edits, so it holds the visit exactly as it stood before the save.
    const std::vector<StoredAction> before = Visit();

    // The arguments are the code, the text, the number of failures in a row and the number of
    // writes that go through first.
    host.database().provokeWriteFailures(c.number, "provoked", c.failures, c.writesBefore);
    Save();

    const std::string cause = c.cause ? "\n\n" + english.LoadResString(*c.cause) : "";
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{kSaveFailed + cause});
    EXPECT_TRUE(AnyViewDirty());
    EXPECT_EQ(document.DocumentMode(), mode);
    // The stored visit must match before the save exactly, so any writes made before the failure
    // were undone.
    EXPECT_EQ(Visit(), before) << "the failed save left part of the visit written";

    Save();

    // The second save shows no message, so the one message is still the only one.
    EXPECT_EQ(ShownTexts().size(), 1u);
    EXPECT_FALSE(AnyViewDirty());
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
    std::map<int, int> codes;
    for (const ActionRecord& action : Stored())
        ++codes[action.dataTypeCode];
    // Counts the actions per code: the retry must neither add an audiogram twice nor leave out the
    // left ear.
    EXPECT_EQ(codes[1], 1) << "one audiogram action, never added twice";
    EXPECT_EQ(codes[15], 1);
}

// A new document writes the user's preferences, then adds the left ear's
// action. A saved group (whose reflexes give both ears data) writes the
// preferences and the audiogram's description, adds both ears, then puts the
// audiogram's data, then the time stamps. Preferences refused for the cause
// that the save's message names are told by that message alone.
INSTANTIATE_TEST_SUITE_P(
    Failures, DocumentSaveFailureTest,
    ::testing::Values(FailureCase{"ServerFaultAtTheImpedanceAdd", false, platform::com::RPC_E_SERVERFAULT, 1},
                      FailureCase{"PlainFailureAtAPublicDataPut", true, 5, 4},
                      FailureCase{"FullDiskAtTheTimeStamps", true, host::kDiskFullError, 7,
                                  TR_NO_SPACE_LEFT_ON_DISK},
                      FailureCase{"ReadOnlyDataAtTheDescription", true, host::kReadOnlyError, 1,
                                  TR_HOST_DATA_READ_ONLY},
                      FailureCase{"ReadOnlyDataFromThePreferencesOn", false, host::kReadOnlyError, 0,
                                  TR_HOST_DATA_READ_ONLY, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Preferences refused in a save that stores its visit: the refusal is told,
// once, and the visit is saved.
TEST_F(DocumentSaveTest, PreferencesRefusedInASaveThatSucceedsAreToldOnce)
{
    OpenOn({Audiogram(kTodayDay)});
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The levels 550 and 600 differ, so each attempt shows whether its own save reached the
        // host.
        PlotPureTonePoint(static_cast<std::int16_t>(500 + 50 * attempt));
        // Code 5 fails the first write, which holds the preferences; the visit's writes that
        // follow go through.
        host.database().provokeWriteFailures(5, "refused", 1);
        Save();

        // A refused preference write gives this message alone, the code following its text.
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{"An error has occurred: refused 5"});
        EXPECT_FALSE(AnyViewDirty());
        EXPECT_EQ(StoredPureTonePoint(shown[0]), 500 + 50 * attempt);
    }
}

// Two windows (or two workstations) on one visit: each opened the group
// before the other saved it.
TEST_F(DocumentSaveTest, ASaveOverAnotherWindowsLaterSaveIsRefusedAndKeepsItsChanges)
{
    docAudiogramModule& first = OpenOn({Audiogram(kTodayDay)});
    QWidget secondFrame;
    // A second document on its own frame opens on the same shown group, so both windows hold it.
    docAudiogramModule second;
    // Only the frame widget is given; the other frame parts stay null.
    const platform::com::DocumentFrame secondDocumentFrame{&secondFrame, nullptr, nullptr};
    second.SetFrame(&secondDocumentFrame);
    second.Show();
    ASSERT_EQ(second.DocumentMode(), docAudiogramModule::kModeEditable);

    PlotPureTonePoint(first, 550);
    Save(first);
    ASSERT_EQ(ShownTexts(), std::vector<std::string>{});
    const std::vector<StoredAction> savedByFirst = Visit();

    PlotPureTonePoint(second, 700);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Save(second);

        // Each refused attempt adds one more overwrite message: one after the first attempt, two
        // after the second.
        EXPECT_EQ(ShownTexts(), std::vector<std::string>(
                                    attempt, english.LoadResString(TR_SAVE_WOULD_OVERWRITE_OTHER_CHANGES)));
        EXPECT_EQ(Visit(), savedByFirst) << "the later save wrote over the other window's";
        EXPECT_EQ(StoredPureTonePoint(shown[0]), 550);
        // The refused document must stay dirty and keep 700, so no edit is lost.
        EXPECT_TRUE(AnyViewDirty(second)) << "the refused changes are no longer marked unsaved";
        EXPECT_EQ(PureTonePoint(*second.oPureTone().DataLayer()), 700);
    }

    // The window that saved last goes on saving over its own save.
    PlotPureTonePoint(first, 600);
    Save(first);
    EXPECT_EQ(ShownTexts().size(), 2u);
    EXPECT_EQ(StoredPureTonePoint(shown[0]), 600);

    // Closing the refused window: Yes is refused once more and nothing of it
    // ends; No then closes it without writing.
    const std::string refused = english.LoadResString(TR_SAVE_WOULD_OVERWRITE_OTHER_CHANGES);
    // Yes tries to save, which is refused again, so Terminate returns false and the document stays
    // in its frame and goes on taking edits.
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});
    EXPECT_FALSE(second.Terminate());
    EXPECT_EQ(ShownTexts().back(), refused);
    EXPECT_TRUE(AnyViewDirty(second));
    EXPECT_EQ(PureTonePoint(*second.oPureTone().DataLayer()), 700);
    EXPECT_EQ(second.parentWidget(), &secondFrame) << "the document left its frame";
    PlotPureTonePoint(second, 750);
    EXPECT_EQ(PureTonePoint(*second.oPureTone().DataLayer()), 750) << "the document stopped working";

    // No closes without writing, so the stored level stays at the first window's 600.
    responder.queue(platform::ui::reply::Button{platform::ui::IDNO});
    EXPECT_TRUE(second.Terminate());
    EXPECT_EQ(second.parentWidget(), nullptr);
    EXPECT_EQ(StoredPureTonePoint(shown[0]), 600);
}

TEST_F(DocumentSaveTest, ASaveAtCloseThatFailsKeepsTheDocumentOpenUntilItSucceeds)
{
    OpenOn({Audiogram(kTodayDay)});
    PlotPureTonePoint(550);
    // The user's preferences are written first; the group's own write fails.
    host.database().provokeWriteFailures(host::kDiskFullError, "provoked", 1, 1);

    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});
    EXPECT_FALSE(document->Terminate());
    // Expected are the save question, then the failure message with its disk-full cause.
    const std::vector<std::string> shownTexts{english.LoadResString(TR_DO_YOU_WANT_TO_SAVE_CHANGES),
                                              kSaveFailed + ("\n\n" + english.LoadResString(TR_NO_SPACE_LEFT_ON_DISK))};
    EXPECT_EQ(ShownTexts(), shownTexts);
    EXPECT_TRUE(AnyViewDirty());
    EXPECT_EQ(PureTonePoint(Data()), 550);
    // A failed save at close keeps the document in its frame with its edits.
    EXPECT_EQ(document->parentWidget(), &frame);

    // The provoked failure is used up, so this Yes saves and the document closes.
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});
    EXPECT_TRUE(document->Terminate());
    EXPECT_EQ(StoredPureTonePoint(shown[0]), 550);
    EXPECT_EQ(document->parentWidget(), nullptr);
}

// The question of a close waits in an event loop of its own, where the host
// can ask the document to close again.
TEST_F(DocumentSaveTest, ACloseThatComesWhileTheCloseAsksIsRefusedAndTheFirstCloseDecides)
{
    OpenOn({Audiogram(kTodayDay)});
    const std::int32_t stored = StoredPureTonePoint(shown[0]);
    PlotPureTonePoint(550);
    bool asked = false;
    std::optional<bool> closedMeanwhile;
    // std::exchange makes only the first dialog shown call Terminate again; that nested close must
    // return false.
    responder.whileShown([&](const platform::ui::ShownDialog&) {
        if (!std::exchange(asked, true))
            closedMeanwhile = document->Terminate();
    });

    // The outer close is answered No, so it closes without saving; the level stays at what was
    // stored before.
    responder.queue(platform::ui::reply::Button{platform::ui::IDNO});
    EXPECT_TRUE(document->Terminate());
    EXPECT_EQ(closedMeanwhile, false) << "a second close ended the document under its own question";
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{english.LoadResString(TR_DO_YOU_WANT_TO_SAVE_CHANGES)});
    EXPECT_EQ(document->parentWidget(), nullptr);
    EXPECT_EQ(StoredPureTonePoint(shown[0]), stored) << "No saved the edits";
}

TEST_F(DocumentSaveTest, ClosingAsksOnlyWhenSomethingIsUnsaved)
{
    OpenOn({});
    // A fresh new document with nothing dirty closes without asking.
    document->Terminate();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});

    // Unsaved edits of any one view are asked for.
    const std::function<void(docAudiogramModule&)> edits[] = {
        [](docAudiogramModule& which) { which.oPureTone().DataNeedsSaved(true); },
        [](docAudiogramModule& which) { which.oSpeech().DataNeedsSaved(true); },
        [](docAudiogramModule& which) { which.oImpedance().DataNeedsSaved(true); },
    };
    // Each pass reopens, marks a single view dirty and answers No. The list of shown texts grows
    // by one each pass, reaching view + 1.
    for (std::size_t view = 0; view < std::size(edits); ++view) {
        OpenDocument();
        edits[view](*document);
        responder.queue(platform::ui::reply::Button{platform::ui::IDNO});
        document->Terminate();
        EXPECT_EQ(ShownTexts().size(), view + 1) << "closing with unsaved edits of view " << view << " asked nothing";
    }
}

TEST_F(DocumentSaveTest, ClosingSavesOnYesAndLeavesTheHostAsItWasOnNo)
{
    // No is tried first and then Yes, each on a freshly opened document.
    for (const int answer : {platform::ui::IDNO, platform::ui::IDYES}) {
        SCOPED_TRACE(answer);
        OpenOn({});
        PlotPureTonePoint();
        responder.queue(platform::ui::reply::Button{answer});
        const std::size_t before = Stored().size();

        document->Terminate();

        ASSERT_FALSE(responder.shown().empty());
        const platform::ui::ShownDialog& question = responder.shown().back();
        EXPECT_EQ(question.text, english.LoadResString(TR_DO_YOU_WANT_TO_SAVE_CHANGES));
        // The question must be shown with exactly the style 65572.
        EXPECT_EQ(question.style, 65572u);
        // Only Yes adds an action, the new audiogram; No leaves the session as it was.
        EXPECT_EQ(Stored().size(), before + (answer == platform::ui::IDYES ? 1 : 0));
        // Drops the closed document so that the next pass opens a new one.
        document.reset();
    }
}

}  // namespace
}  // namespace brisance
