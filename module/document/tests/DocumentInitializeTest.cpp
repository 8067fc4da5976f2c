/*
 * Tests what opening an audiogram document does during initialisation. They cover the status bar,
 * tab and notes texts taken from the English library, what happens without a user or a client, and
 * whether the notes panels offer audiometers saved in the user's module data. They also cover how
 * initialisation stops when the instrument-link server is not registered. Expected texts are read
 * from the built English library through EnglishText, so the tests follow whatever that library
 * holds. Each test sets the host up first and opens the document last, because the document reads
 * host state while it opens.
 */
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/ModuleGlobals.h"
#include "module/core/StoreSelection.h"
#include "module/core/TextResources.h"
#include "module/document/KeyedStatusBar.h"
#include "module/document/KeyedTabStrip.h"
#include "module/panels/INotes.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"

#include <QAction>
#include <QComboBox>

namespace brisance {
namespace {

constexpr const char* kEnglishLibrary = BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceENU.so";

// Opens a fresh loader on the built library for every call, so the expected text never depends on
// the library the document under test has loaded.
std::string EnglishText(std::int32_t id)
{
    CLangLoader english;
    english.OpenResourceLibrary(kEnglishLibrary);
    return english.LoadResString(id);
}

bool StoreHasProfiles(vellum::IVellumKeyedStore& store)
{
    // get_Value reads from the current selection, so category 0, section 0 is selected first; a
    // non-null Profile value there means preferences were loaded into the store.
    store.put_Category(0);
    store.put_Section(0);
    return !store.get_Value("Profile").isNull();
}

class DocumentInitializeTest : public testing::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The host language is set before any test opens the document, so the library the document
        // chooses is the one EnglishText reads.
        host.setLanguage(1033);
    }
};

TEST_F(DocumentInitializeTest, WithoutAClientTheClientPanelSaysSoAndTheLanguageIsStillChosen)
{
    host.selectUser(host.addUser("JD"));
    docAudiogramModule& document = OpenDocument();

    EXPECT_TRUE(document.Initialized());
    EXPECT_EQ(document.sbrMain().PanelText("CLIENT"), EnglishText(TR_NO_CLIENT_SELECTED));
    // Guards the comparison above: if the library gave an empty string, an empty panel would pass
    // it too.
    EXPECT_FALSE(EnglishText(TR_NO_CLIENT_SELECTED).empty());
    EXPECT_EQ(document.tabMain().Caption(0), EnglishText(TR_PURETONE));
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew);
    EXPECT_FALSE(document.Menus().mnuFilePastAction->Visible(0)) << "no past actions are listed";
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentInitializeTest, WithoutAUserTheInitialsAreEmptyAndInitialisationGoesOn)
{
    // Initials are seeded before opening so the test can see that opening without a selected user
    // clears them instead of keeping the old value.
    ModuleGlobals::SetUserInitials("XY");
    client = host.addClient({.firstName = "Ann", .lastName = "Smith"});
    host.selectClient(*client);
    docAudiogramModule& document = OpenDocument();

    EXPECT_TRUE(document.Initialized());
    EXPECT_EQ(ModuleGlobals::UserInitials(), "");
    EXPECT_EQ(document.sbrMain().PanelText("CLIENT"), "Ann Smith");
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentInitializeTest, EveryNotesPanelNamesItsFieldsInTheViewsLanguage)
{
    docAudiogramModule& document = OpenDocument();

    // Pairs each note type index with the resource id its label must come from.
    const std::pair<std::int32_t, std::int32_t> labels[] = {
        {0, TR_MAKEMODEL},        {1, TR_CALIBRATION_DATE}, {2, TR_TEST_METHOD}, {3, TR_TEST_RELIABILITY},
        {4, TR_USER_DEF_1},       {5, TR_USER_DEF_2},       {6, TR_COMMENTS},
    };
    // The caption and all seven labels are checked on the notes panel of each of the three views.
    for (INotes* notes : {document.oPureTone().Notes(), document.oSpeech().Notes(), document.oImpedance().Notes()}) {
        EXPECT_EQ(notes->Caption(), EnglishText(TR_NOTES));
        for (const auto& [noteType, id] : labels)
            EXPECT_EQ(notes->GetNoteTypeLabel(noteType), EnglishText(id)) << "note type " << noteType;
    }
}

TEST_F(DocumentInitializeTest, EveryNotesPanelOffersTheUsersAudiometers)
{
    host.selectUser(host.addUser("JD"));
    OpenDocument();
    const auto preferences = ModuleGlobals::PreferenceStore();
    {
        // Selects category 1000, section 0 on the preference store while this block runs, and the
        // audiometer name is written there with a date as its value.
        const StoreSelectionKeeper audiometers(*preferences, 1000, 0);
        preferences->put_Value("Lab audiometer", "01/02/2026");
    }
    // The store's data is written into the current user's module data and the document is ended,
    // so the second OpenDocument has to read the audiometer back from the host.
    platform::com::create<host::IModuleServer>(host::kModuleServerClsid)->get_CurrentUser()->put_ModuleData(
        preferences->get_Data());
    document->Terminate();

    OpenDocument();

    // findText gives -1 when the entry is missing, so 0 or more on every panel's cboMake means
    // every view offers it; the object name tells which panel failed.
    for (INotes* notes : {document->oPureTone().Notes(), document->oSpeech().Notes(), document->oImpedance().Notes()})
        EXPECT_GE(notes->findChild<QComboBox*>("cboMake")->findText("Lab audiometer"), 0) << notes->objectName().toStdString();
}

class DocumentWithoutLinkServerTest : public testing::DocumentTest {
protected:
    void SetUp() override
    {
        // Everything but the instrument-link server.
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(VELLUM_LIBRARY_PATH));
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(LUMENPLOT_LIBRARY_PATH));
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(BRISANCE_LIBRARY_PATH));
        // The default profile must be placed, or the later check that no profiles were loaded
        // would pass for the wrong reason.
        ASSERT_TRUE(host.placeDefaultProfile());
        SelectClientWithSession();
    }
};

TEST_F(DocumentWithoutLinkServerTest, InitialisationStopsWithOneMessageAndShowDoesNothing)
{
    // A full audiogram of today is added so a working initialisation would have data to load; the
    // checks below show none of it was reached.
    host.addAction(*session, {.code = 1, .publicData = testing::FullAudiogramData(), .dateCreated = testing::kTodayDay});
    docAudiogramModule& document = OpenDocument();

    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"An error has occurred: ActiveX component can't create object 429"});
    EXPECT_EQ(responder.shown().front().style, platform::ui::MB_ICONSTOP);
    EXPECT_FALSE(document.Initialized());
    EXPECT_EQ(document.sbrMain().PanelText("CLIENT"), "") << "the host's objects were never reached";
    EXPECT_FALSE(StoreHasProfiles(*ModuleGlobals::PreferenceStore())) << "no preferences were loaded";
    EXPECT_EQ(document.sbrMain().PanelText("MODE"), "") << "Show neither loads nor decides a mode";
    // The first group action slot stays null because nothing was loaded.
    EXPECT_EQ(document.GroupActions()[0], nullptr);
}

}  // namespace
}  // namespace brisance
