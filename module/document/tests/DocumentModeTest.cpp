/*
 * Tests how the document picks its mode from the host's action and applies it, and how it loads an
 * audiogram's data and notes. The mode is new, editable or read-only. The parameterised suite
 * builds a client with today's session and the listed actions, may link a code-7 action to the
 * first, and selects either the client or only a user. It then shows the first action and opens
 * the document. Each case's expected mode is also the index into three mode texts read from the
 * English library, and it decides whether the views and Save are enabled. A second fixture covers
 * damaged data, a repeated Show, per-view notes and the date panel.
 */
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/TextResources.h"
#include "module/document/KeyedStatusBar.h"
#include "module/document/KeyedToolBar.h"
#include "module/panels/INotes.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"

#include <QAction>

#include <array>

namespace brisance {
namespace {

using host::testing::ActionSpec;
using testing::FullAudiogramData;
using testing::kTodayDay;
using testing::kYesterday;

// A creator other than the audiogram module, used to build an audiogram made by another module.
constexpr std::int32_t kOtherModule = 0x300001;
constexpr const char* kEnglishLibrary = BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceENU.so";

// A code-1 action with full audiogram data, created on the given date and time-stamped later today
// whatever its creation date.
ActionSpec Audiogram(host::Date created, std::int32_t creator = host::testing::kAudiogramModule)
{
    return {.code = 1, .publicData = FullAudiogramData(), .dateCreated = created, .timeStamp = kTodayDay + 0.25,
            .creator = creator};
}

// An impedance action of code 15, format 100, carrying both data blobs of FullImpedance(3).
ActionSpec LeftImpedance()
{
    const auto impedance = testing::FullImpedance(3);
    return {.code = 15, .format = 100, .publicData = impedance.data, .privateData = impedance.data2,
            .dateCreated = kTodayDay, .timeStamp = kTodayDay + 0.25};
}

struct ModeCase {
    const char* name;
    std::vector<ActionSpec> actions;  // the first is the one the host names
    bool currentClient;
    bool linked;
    // Expected mode; it also indexes modeTexts, so 0 is new, 1 edit and 2 read-only.
    std::int32_t mode;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const ModeCase& modeCase, std::ostream* out)
{
    *out << modeCase.name;
}

class DocumentModeTest : public testing::DocumentTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DocumentModeTest, ChoosesTheModeAndAppliesIt)
{
    const ModeCase& c = GetParam();
    host.setLanguage(1033);
    const host::Client owner = host.addClient({.firstName = "Ann", .lastName = "Smith"});
    const host::Session today = host.addSession(owner, kTodayDay);
    std::vector<host::Action> actions;
    for (const ActionSpec& spec : c.actions)
        actions.push_back(host.addAction(today, spec));
    // front() needs at least one action, so linked is set only in cases that list one.
    if (c.linked)
        host.link(host.addAction(today, {.code = 7}), actions.front());
    // Selecting the client with a user and the session, or only a user, decides whether the
    // document can see the client's links at all.
    if (c.currentClient)
        host.select(owner, host.addUser("JD"), today);
    else
        host.selectUser(host.addUser("JD"));
    // Showing the first action makes it the one the document opens; with none shown the document
    // starts a new audiogram.
    if (!actions.empty())
        host.showAction(actions.front());

    docAudiogramModule& document = OpenDocument();

    EXPECT_EQ(document.DocumentMode(), c.mode);
    CLangLoader english;
    ASSERT_TRUE(english.OpenResourceLibrary(kEnglishLibrary));
    // The order matches the mode values, so modeTexts[c.mode] is the text the MODE panel must
    // show.
    const std::string modeTexts[] = {english.LoadResString2(TR_NEW_AUDIOGRAM), english.LoadResString2(TR_EDIT),
                                     english.LoadResString(TR_READ_ONLY_MODE)};
    EXPECT_EQ(document.sbrMain().PanelText("MODE"), modeTexts[c.mode]);
    // Read-only disables all three views, the Save menu item and the Save button; both other modes
    // enable them.
    const bool editable = c.mode != docAudiogramModule::kModeReadOnly;
    EXPECT_EQ(document.oPureTone().Enabled(), editable);
    EXPECT_EQ(document.oSpeech().Enabled(), editable);
    EXPECT_EQ(document.oImpedance().Enabled(), editable);
    EXPECT_EQ(document.Menus().mnuFileSave->isEnabled(), editable);
    EXPECT_EQ(document.tbrMain().Enabled("Save"), editable);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentModeTest,
    ::testing::Values(ModeCase{"NoActionIsNew", {}, true, false, 0},
                      ModeCase{"ImpedanceOnlyIsReadOnly", {LeftImpedance()}, true, false, 2},
                      ModeCase{"OursOfTodayIsEditable", {Audiogram(kTodayDay + 0.1), LeftImpedance()}, true, false, 1},
                      ModeCase{"OursOfYesterdayIsReadOnly", {Audiogram(kYesterday)}, true, false, 2},
                      ModeCase{"AnotherModulesIsReadOnly", {Audiogram(kTodayDay, kOtherModule)}, true, false, 2},
                      ModeCase{"ALinkedOneIsReadOnly", {Audiogram(kTodayDay)}, true, true, 2},
                      // Without a client the link cannot be tested; the date and the creator decide.
                      ModeCase{"NoClientOursOfTodayIsEditable", {Audiogram(kTodayDay)}, false, false, 1},
                      ModeCase{"NoClientOursOfYesterdayIsReadOnly", {Audiogram(kYesterday)}, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class DocumentLoadingTest : public testing::DocumentTest {};

TEST_F(DocumentLoadingTest, ADamagedAudiogramIsShownAndOpensReadOnly)
{
    SelectClientWithSession();
    // Three bytes cannot hold a full audiogram, so the load stops part way through.
    host.addAction(*session, {.code = 1, .publicData = host::Bytes{1, 2, 3}, .dateCreated = kTodayDay});

    docAudiogramModule& document = OpenDocument();

    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_TRUE(responder.shown().front().text.ends_with("  5")) << responder.shown().front().text;
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly)
        << "what was loaded in part must not be saved over the host's action";
    EXPECT_FALSE(document.Menus().mnuFileSave->isEnabled());
}

TEST_F(DocumentLoadingTest, ASecondShowKeepsUnsavedEditsAndReloadsCleanViews)
{
    SelectClientWithSession();
    host.addAction(*session, Audiogram(kTodayDay));
    docAudiogramModule& document = OpenDocument();
    const auto data = document.oPureTone().DataLayer();
    const std::int32_t curves = data->get_PureToneCurves()->get_Count();
    ASSERT_GT(curves, 0);

    // Clearing the curves and marking the pure-tone view as needing a save acts as a user edit
    // that Show must not throw away.
    data->get_PureToneCurves()->Clear();
    document.oPureTone().DataNeedsSaved(true);
    document.Show();
    EXPECT_EQ(data->get_PureToneCurves()->get_Count(), 0) << "the edit is kept";
    EXPECT_TRUE(document.oPureTone().DataNeedsSaved());

    // Once the view is marked clean, Show reads the host's action again and the original curve
    // count returns.
    document.oPureTone().DataNeedsSaved(false);
    document.Show();
    EXPECT_EQ(data->get_PureToneCurves()->get_Count(), curves) << "clean views show the host's action again";
}

TEST_F(DocumentLoadingTest, EveryViewShowsItsNotesOfTheLoadedAudiogram)
{
    const std::array<std::string, 3> comments{"Reliable responses", "Tired towards the end", "Wax removed"};
    // The store becomes the action's private data: category 0, one section per view in the order
    // pure tone, speech, impedance, each holding that view's Comments.
    const auto notes = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
    notes->put_Category(0);
    for (std::size_t section = 0; section < comments.size(); ++section) {
        notes->put_Section(static_cast<std::int32_t>(section));
        notes->put_Value("Comments", comments[section]);
    }
    SelectClientWithSession();
    host.addAction(*session, {.code = 1, .publicData = FullAudiogramData(), .privateData = notes->get_Data().toBytes(),
                              .dateCreated = kTodayDay});

    docAudiogramModule& document = OpenDocument();

    const std::array<INotes*, 3> panels{document.oPureTone().Notes(), document.oSpeech().Notes(),
                                        document.oImpedance().Notes()};
    for (std::size_t view = 0; view < panels.size(); ++view)
        EXPECT_EQ(panels[view]->GetNoteTypeText(6), comments[view]) << "view " << view;
}

TEST_F(DocumentLoadingTest, TheDatePanelShowsTheDateOfEvaluation)
{
    SelectClientWithSession();
    docAudiogramModule& document = OpenDocument();
    // Only the end after ': ' is compared, so the label before it, which comes from the language
    // library, does not matter.
    EXPECT_TRUE(document.sbrMain().PanelText("DATE").ends_with(": " + platform::runtime::dateText(
                                                                      platform::runtime::today())))
        << document.sbrMain().PanelText("DATE");
}

}  // namespace
}  // namespace brisance
