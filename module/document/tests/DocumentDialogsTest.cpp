/*
 * Tests the document's dialog-driven commands: general options, preferences, audiometer
 * calibration dates and the profile manager. Each modal dialog is answered by a lambda queued on
 * ModalDialogs before the menu item that opens it is triggered. Afterwards the test checks the
 * views, the menus and what reached the user's store. OpenClinic stores one profile in section
 * kClinic before opening. Several tests loop over cases, each on a fresh document closed at the
 * end of its pass. The Road helpers reach the profile's preferences either directly or through the
 * profile manager's Edit, so one test body covers both paths.
 */
#include "module/document/tests/DocumentProfileSupport.h"

#include "module/core/CCurvePrefs.h"
#include "module/core/ListView.h"
#include "module/core/PreferenceValues.h"
#include "module/core/TextResources.h"
#include "module/document/KeyedTabStrip.h"
#include "module/document/MenuControlArray.h"
#include "module/panels/PaletteButton.h"
#include "module/preferences/frmAudiometers.h"
#include "module/preferences/frmGeneralOptions.h"
#include "module/preferences/frmPaletteConfig.h"
#include "module/preferences/frmPreferences.h"
#include "module/preferences/frmProfileManager.h"
#include "module/preferences/frmTestProperties.h"
#include "module/preferences/ProfileExportFile.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"

#include "platform/testing/ModalDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <optional>
#include <utility>

namespace brisance {
namespace {

using namespace testing;
using platform::runtime::Variant;
using platform::testing::ModalDialogs;
using platform::testing::child;
using platform::testing::click;

// A non-zero section, so the clinic's profile can be told apart from section 0, which the tests
// use for a profile without a name and for a new one.
constexpr std::int16_t kClinic = 9;

// True when every palette item's test is the module's test of its key.
bool ItemsHoldTheModulesTests(const CPaletteItems& items)
{
    // Compares pointers, not contents: a palette still holding tests loaded before a reload fails
    // even if the labels match. An item with no test fails; an empty palette passes.
    const CCurvePrefs& tests = *ModuleGlobals::CurvePrefs();
    for (const auto& item : items)
        if (!item->CurvePreferences || tests.Item(item->CurvePreferences->Key()) != item->CurvePreferences)
            return false;
    return true;
}

class DocumentDialogsTest : public DocumentProfileTest {
protected:
    docAudiogramModule& OpenClinic(const Keys& keys = {})
    {
        Keys all = StandardPalettes();
        all.insert(all.end(), keys.begin(), keys.end());
        StoreProfiles({{kClinic, "Clinic", true, all}});
        docAudiogramModule& opened = OpenDocument();
        EXPECT_TRUE(opened.Initialized());
        return opened;
    }

    // Reads one key of the user's global options, category 100, section 0, with that selection
    // held only for the read.
    Variant UsersGlobalOption(const std::string& key)
    {
        const auto stored = UsersStore();
        StoreSelectionKeeper globals(*stored, 100, 0);
        return stored->get_Value(key);
    }
};

TEST_F(DocumentDialogsTest, GlobalOptionsApplyWritesReloadsAndAppliesTheProfileOnlyAfterADeletion)
{
    for (const bool deleteATest : {false, true}) {
        SCOPED_TRACE(deleteATest ? "a test deleted" : "nothing deleted");
        docAudiogramModule& document = OpenClinic();
        // Marks that only applying the profile again undoes.
        document.oPureTone().Mode(0);
        document.Menus().mnuFile->setTitle("placeholder");
        {
            ModalDialogs dialogs;
            dialogs.answer<frmGeneralOptions>([&](frmGeneralOptions& dialog) {
                // optOrientation1 turns right-on-left off; both views must follow, and the user's
                // store must hold false.
                click(child(dialog, "optOrientation1"));
                if (deleteATest) {
                    auto* tests = child<QTreeWidget>(dialog, "lvwTests");
                    tests->setCurrentItem(tests->topLevelItem(0));
                    click(child(dialog, "cmdDelete"));
                }
                click(child(dialog, "cmdOK"));
            });
            document.Menus().mnuGeneralOptions->trigger();
        }
        EXPECT_EQ(UsersGlobalOption("GENRightOnLeft"), Variant(false)) << "the options were not written to the user";
        EXPECT_FALSE(document.oPureTone().RightOnLeft());
        EXPECT_FALSE(document.oSpeech().RightOnLeft());
        EXPECT_EQ(document.Menus().mnuFile->title().toStdString(), UiText(TR_MENU_AUDIOGRAM));
        EXPECT_EQ(document.oPureTone().Mode(), deleteATest ? 1 : 0);
        EXPECT_TRUE(ItemsHoldTheModulesTests(*document.oPureTone().PaletteItems()));
        EXPECT_TRUE(PaletteShowsItems(*document.oPureTone().Palette(), *document.oPureTone().PaletteItems()));
        // The speech palette's buttons now show the left ear's symbol on the left.
        for (const auto& item : *document.oSpeech().PaletteItems())
            if (!item->Binaural) {
                const auto button = document.oSpeech().Palette()->Button(item->ID);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->LeftImageIndex(), item->CurvePreferences->Left0Unmasked) << item->ID;
            }
        CloseDocument();
    }
}

TEST_F(DocumentDialogsTest, GlobalOptionsCancelledAfterADeletionBuildThePalettesOnTheReloadedTests)
{
    docAudiogramModule& document = OpenClinic({{"SPShowGraph", true}});
    // Even when cancelled, a dialog that deleted a test must reapply the profile: mode 0 returns
    // to 1 and both palettes hold the reloaded tests.
    document.oPureTone().Mode(0);
    {
        ModalDialogs dialogs;
        dialogs.answer<frmGeneralOptions>([&](frmGeneralOptions& dialog) {
            auto* tests = child<QTreeWidget>(dialog, "lvwTests");
            tests->setCurrentItem(tests->topLevelItem(0));
            click(child(dialog, "cmdDelete"));
            click(child(dialog, "cmdCancel"));
        });
        document.Menus().mnuGeneralOptions->trigger();
    }
    EXPECT_EQ(document.oPureTone().Mode(), 1) << "the profile was not applied again";
    EXPECT_TRUE(ItemsHoldTheModulesTests(*document.oPureTone().PaletteItems()));
    EXPECT_TRUE(ItemsHoldTheModulesTests(*document.oSpeech().PaletteItems()));
    // A non-empty palette, so the pointer check above is not trivially true.
    EXPECT_GT(document.oPureTone().PaletteItems()->Count(), 0);
}

TEST_F(DocumentDialogsTest, PreferencesOpenOnTheShownTabAndAnAppliedPanelReachesTheView)
{
    docAudiogramModule& document = OpenClinic({{"SPPanels", std::int32_t{0}}, {"SPShowGraph", true}});
    document.tabMain().Select("SPEECH");
    // Unticking the menu item is what turns the speech notes off, which the ASSERT confirms before
    // the dialog opens.
    document.Menus().mnuViewNotes->setChecked(false);
    ASSERT_FALSE(document.oSpeech().ShowNotes());
    {
        ModalDialogs dialogs;
        dialogs.answer<frmPreferences>([&](frmPreferences& dialog) {
            EXPECT_TRUE(dialog.windowTitle().contains("(Clinic)")) << dialog.windowTitle().toStdString();
            // The dialog must open on index 1, the tab for the speech view shown at the time.
            EXPECT_EQ(child<QTabBar>(dialog, "tabMain")->currentIndex(), 1);
            click(child(dialog, "chkSPShowNotes"));
            click(child(dialog, "cmdApply"));
            // Apply must reach the view while the dialog is still open, and the later Cancel must
            // not take it back.
            EXPECT_TRUE(document.oSpeech().ShowNotes());
            click(child(dialog, "cmdCancel"));
        });
        document.Menus().mnuPreferences->trigger();
    }
    EXPECT_TRUE(document.oSpeech().ShowNotes());
    EXPECT_TRUE(document.oSpeech().isVisibleTo(&document)) << "the layout did not show the view again";
    EXPECT_TRUE(document.Menus().mnuViewNotes->isChecked());
    const auto stored = UsersStore();
    StoreSelectionKeeper clinic(*stored, 0, kClinic);
    // Bit 2 of SPPanels must now be set in the clinic's section of the user's store.
    EXPECT_EQ(PreferenceNumber(*stored, "SPPanels") & 2, 2) << "the change was not written to the user";
}

TEST_F(DocumentDialogsTest, CalibrationDatesOkReloadsTheAudiometersOfAllThreeNotesPanels)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        docAudiogramModule& document = OpenClinic();
        {
            // A new audiometer is written into category 1000 of the module's store before the
            // dialog opens. On OK it must appear in all three notes panels' make lists and in the
            // user's store; on Cancel in neither.
            const auto store = ModuleGlobals::PreferenceStore();
            StoreSelectionKeeper audiometers(*store, 1000, 0);
            store->put_Value("Lab audiometer", "01/02/2026");
        }
        {
            ModalDialogs dialogs;
            dialogs.answer<frmAudiometers>(
                [ok](frmAudiometers& dialog) { click(child(dialog, ok ? "cmdOK" : "cmdCancel")); });
            document.Menus().mnuAudiometers->trigger();
        }
        for (INotes* notes : {document.oPureTone().Notes(), document.oSpeech().Notes(), document.oImpedance().Notes()})
            EXPECT_EQ(child<QComboBox>(*notes, "cboMake")->findText("Lab audiometer") >= 0, ok);
        const auto stored = UsersStore();
        StoreSelectionKeeper audiometers(*stored, 1000, 0);
        EXPECT_EQ(stored->get_Value("Lab audiometer").isNull(), !ok) << "the list is written to the user on OK only";
        CloseDocument();
    }
}

TEST_F(DocumentDialogsTest, ProfileManagerResetAsksForARestartOnceAndAppliesTheDefault)
{
    docAudiogramModule& document = OpenClinic();
    // The queued IDOK answers the restart message that the reset brings up.
    responder.queue(platform::ui::reply::Button{platform::ui::IDOK});
    {
        ModalDialogs dialogs;
        dialogs.answer<frmProfileManager>([](frmProfileManager& dialog) {
            click(child(dialog, "cmdReset_to_ORVEL"));
            click(child(dialog, "cmdOK"));
        });
        document.Menus().mnuToolsProfileManager->trigger();
    }
    // Restart messages are counted among all shown messages: there must be exactly one, with the
    // stop icon.
    std::vector<std::string> restarts;
    for (const auto& shown : responder.shown())
        if (shown.text == UiText(TR_RESTART)) {
            restarts.push_back(shown.text);
            EXPECT_EQ(shown.style & platform::ui::MB_ICONMASK, platform::ui::MB_ICONSTOP);
        }
    EXPECT_EQ(restarts.size(), 1u);
    EXPECT_FALSE(ModuleGlobals::PreferencesReset());
    // The clinic's profile is gone: the shared profile's default is current.
    const std::int16_t current = ModuleGlobals::PreferenceStore()->get_Section();
    EXPECT_NE(current, kClinic);
    EXPECT_EQ(TickedTags(document), std::vector<std::string>{std::to_string(current)});
    // The profiles combo keys its items as the section number followed by K, so the current
    // section must be its selected item.
    EXPECT_EQ(document.imcProfiles().ItemKey(document.imcProfiles().currentIndex()), std::to_string(current) + "K");
}

TEST_F(DocumentDialogsTest, ProfileManagerCancelRestoresTheStoreAndLeavesTheResetFlagAsItWas)
{
    // PTOneGraph makes the clinic's pure-tone mode 0, so the mode check at the end shows that the
    // clinic's profile is still the one applied.
    docAudiogramModule& document = OpenClinic({{"PTOneGraph", true}});
    responder.queue(platform::ui::reply::Button{platform::ui::IDOK});
    {
        ModalDialogs dialogs;
        dialogs.answer<frmProfileManager>([](frmProfileManager& dialog) {
            click(child(dialog, "cmdReset_to_ORVEL"));
            click(child(dialog, "cmdCancel"));
        });
        document.Menus().mnuToolsProfileManager->trigger();
    }
    // Cancel leaves the reset flag set, unlike OK in the test above, and the store is back on
    // kClinic.
    EXPECT_TRUE(ModuleGlobals::PreferencesReset()) << "only OK reports and clears the reset";
    EXPECT_EQ(ModuleGlobals::PreferenceStore()->get_Section(), kClinic);
    EXPECT_EQ(ListedTags(document), std::vector<std::string>{std::to_string(kClinic)});
    EXPECT_EQ(TickedTags(document), std::vector<std::string>{std::to_string(kClinic)});
    EXPECT_EQ(document.oPureTone().Mode(), 0);
    for (const auto& shown : responder.shown())
        EXPECT_NE(shown.text, UiText(TR_RESTART));
}

TEST_F(DocumentDialogsTest, ProfileManagerImportOfAProfileWithANewTestBringsTheTestToItsPalette)
{
    docAudiogramModule& document = OpenClinic();
    // A test key the module does not have yet, so its later presence can only come from the
    // import.
    const std::string key = "1-1-9-";
    ASSERT_FALSE(ModuleGlobals::CurvePrefs()->ItemExist(key));

    // An export from another machine: its tests hold one more, which its
    // profile's pure-tone palette shows.
    const auto other = NewStore();
    // The export is built in a separate store copied from the module's, so the module's own tests
    // stay unchanged until the import.
    other->put_Data(ModuleGlobals::PreferenceStore()->get_Data());
    CCurvePrefs tests;
    tests.LoadFromPreferences(*other);
    const auto added = tests.Add(key);
    added->Label = "Field test";
    added->TestType = 1;
    added->Condition = 2;
    tests.SaveToPreferences(*other);
    Variant profile;
    {
        // Names the clinic section "Imported" and gives it a pure-tone palette holding only the
        // new test, then takes the section's data for the export.
        StoreSelectionKeeper clinic(*other, 0, kClinic);
        other->put_Value("Profile", "Imported");
        other->put_Value("PTPalButtons", key + ",");
        other->put_Value("PTPalButtonsBinaural", "False,");
        profile = other->get_SectionData();
    }
    Variant globalOptions;
    {
        // The curve-test category is exported as the file's global options, so importing them
        // brings the new test in.
        StoreSelectionKeeper globals(*other, CCurvePrefs::kCategory, 0);
        globalOptions = other->get_CategoryData();
    }
    const std::filesystem::path file = platform::machine::root() / "exports" / "Imported.profile";
    WriteFile(file, ProfileExportBytes(profile, globalOptions));

    // The responder answers in order: first the file dialog with the export's path, then Yes to
    // importing the global options.
    responder.queue(platform::ui::reply::File{file.string()});
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});  // the global options too
    {
        ModalDialogs dialogs;
        dialogs.answer<frmProfileManager>([](frmProfileManager& dialog) {
            // More offers its menu once a profile is clicked.
            auto& profiles = *child<ListView>(dialog, "lvwProfiles");
            QTreeWidgetItem* clinic = profiles.FindItem(std::to_string(kClinic) + "K");
            ASSERT_NE(clinic, nullptr);
            profiles.clearSelection();
            QTest::mouseClick(profiles.viewport(), Qt::LeftButton, {}, profiles.visualItemRect(clinic).center());
            click(child(dialog, "cmdMore"));
            QMenu* menu = dialog.findChild<QMenu*>("popupMenu");
            ASSERT_NE(menu, nullptr);
            menu->findChild<QAction*>("mnuImportFromFile")->trigger();
            menu->hide();
            click(child(dialog, "cmdOK"));
        });
        document.Menus().mnuToolsProfileManager->trigger();
    }
    ASSERT_TRUE(ModuleGlobals::CurvePrefs()->ItemExist(key)) << "the imported tests were not loaded";
    const std::vector<std::string> listed = ListedTags(document);
    // The imported profile is listed with tag "0", and the profile list's index for it is the
    // index found in ListedTags.
    const auto imported = std::find(listed.begin(), listed.end(), "0");
    ASSERT_NE(imported, listed.end()) << "the imported profile is not listed";

    // Choosing the imported profile must build the pure-tone palette from its one button, the new
    // test.
    document.Menus().mnuProfileList->Action(static_cast<std::int32_t>(imported - listed.begin())).trigger();

    const CPaletteItems& items = *document.oPureTone().PaletteItems();
    ASSERT_EQ(items.Count(), 1);
    const auto item = *items.begin();
    EXPECT_EQ(item->CurvePreferences->Label, "Field test");
    EXPECT_TRUE(PaletteShowsItems(*document.oPureTone().Palette(), items));
}

// The profile manager confirmed with these steps on the open dialog.
void RunProfileManager(docAudiogramModule& document, const std::function<void(frmProfileManager&)>& steps)
{
    // Steps is captured by reference; this holds because the dialog opens and closes within the
    // trigger below, before steps goes out of scope.
    ModalDialogs dialogs;
    dialogs.answer<frmProfileManager>([&steps](frmProfileManager& dialog) {
        steps(dialog);
        click(child(dialog, "cmdOK"));
    });
    document.Menus().mnuToolsProfileManager->trigger();
}

// Import from File on the More menu, which a clicked profile offers.
void ImportProfileFile(frmProfileManager& dialog)
{
    // The More menu offers its items only once a profile is clicked, so the clinic row is clicked
    // first.
    auto& profiles = *child<ListView>(dialog, "lvwProfiles");
    QTreeWidgetItem* clinic = profiles.FindItem(std::to_string(kClinic) + "K");
    ASSERT_NE(clinic, nullptr);
    QTest::mouseClick(profiles.viewport(), Qt::LeftButton, {}, profiles.visualItemRect(clinic).center());
    click(child(dialog, "cmdMore"));
    QMenu* menu = dialog.findChild<QMenu*>("popupMenu");
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>("mnuImportFromFile")->trigger();
    menu->hide();
}

TEST_F(DocumentDialogsTest, AnImportedProfileWithoutANameIsNamedAfterItsFileAndItsGlobalOptionsHoldAtOnce)
{
    docAudiogramModule& document = OpenClinic();
    ASSERT_TRUE(document.oPureTone().RightOnLeft());
    // An export of a profile without a name, with the right ear shown on the right.
    const auto other = NewStore();
    other->put_Data(ModuleGlobals::PreferenceStore()->get_Data());
    Variant profile;
    {
        // Section 3 is cleared and given only PTPanels, so the exported profile has no Profile
        // name.
        StoreSelectionKeeper unnamed(*other, 0, 3);
        other->ClearSection();
        other->put_Value("PTPanels", std::int32_t{7});
        profile = other->get_SectionData();
    }
    Variant globalOptions;
    {
        StoreSelectionKeeper globals(*other, 100, 0);
        // The global options in the export turn right-on-left off; the views must show this as
        // soon as the import is confirmed.
        other->put_Value("GENRightOnLeft", false);
        globalOptions = other->get_CategoryData();
    }
    const std::filesystem::path file = platform::machine::root() / "exports" / "Left first.profile";
    WriteFile(file, ProfileExportBytes(profile, globalOptions));
    responder.queue(platform::ui::reply::File{file.string()});
    responder.queue(platform::ui::reply::Button{platform::ui::IDYES});  // the global options too

    RunProfileManager(document, ImportProfileFile);

    EXPECT_FALSE(document.oPureTone().RightOnLeft()) << "the imported orientation waits for a restart";
    EXPECT_FALSE(document.oSpeech().RightOnLeft());
    const MenuControlArray& listed = *document.Menus().mnuProfileList;
    std::vector<std::string> captions;
    for (std::int32_t index = 0; index <= listed.UBound(); ++index)
        if (listed.Exists(index) && listed.Visible(index))
            captions.push_back(listed.Caption(index));
    // With no name in the profile, it must be listed under the file's stem, "Left first".
    EXPECT_NE(std::ranges::find(captions, "Left first"), captions.end()) << "the imported profile is not listed";
}

TEST_F(DocumentDialogsTest, ANewProfileStartsFromAnEmptySection)
{
    docAudiogramModule& document = OpenClinic();
    // Section 0 holds keys of a profile without a name.
    {
        // A leftover key in section 0, which the new profile must not take over.
        StoreSelectionKeeper leftover(*ModuleGlobals::PreferenceStore(), 0, 0);
        ModuleGlobals::PreferenceStore()->put_Value("PTPanels", std::int32_t{7});
    }

    RunProfileManager(document, [](frmProfileManager& dialog) { click(child(dialog, "cmdNew")); });

    const auto stored = UsersStore();
    StoreSelectionKeeper created(*stored, 0, 0);
    EXPECT_EQ(PreferenceText(*stored, "Profile"), UiText(TR_MY_NEW_PROFILE));
    EXPECT_TRUE(stored->get_Value("PTPanels").isNull()) << "the new profile took another's keys";
}

// The roads to the preferences dialog of the document's profile: Tools >
// Profile Options, and Edit in Tools > Profile Manager, which the manager's OK
// or Cancel closes afterwards.
enum class Road { ProfileOptions, ProfileManagerOK, ProfileManagerCancel };

const char* RoadName(Road road)
{
    switch (road) {
    case Road::ProfileOptions: return "Profile Options";
    case Road::ProfileManagerOK: return "Profile Manager > Edit, then OK";
    case Road::ProfileManagerCancel: return "Profile Manager > Edit, then Cancel";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

// Queues the answers that lead to the preferences dialog, before the
// dialog's own answer is queued.
void QueueRoad(Road road, ModalDialogs& dialogs)
{
    // Profile Options opens the preferences dialog itself, so no manager answer is queued.
    if (road == Road::ProfileOptions)
        return;
    // The manager answer clicks Edit, which opens the preferences dialog inside it. The manager's
    // OK or Cancel comes only after that dialog has closed.
    dialogs.answer<frmProfileManager>([road](frmProfileManager& manager) {
        // The manager opens with the document's profile selected.
        click(child(manager, "cmdEdit"));
        click(child(manager, road == Road::ProfileManagerOK ? "cmdOK" : "cmdCancel"));
    });
}

void TakeRoad(Road road, docAudiogramModule& document)
{
    (road == Road::ProfileOptions ? document.Menus().mnuPreferences : document.Menus().mnuToolsProfileManager)
        ->trigger();
}

// A test with results in the open audiogram stays on a palette that the
// profile's preferences configure, as on the view's own, whichever road led
// to them.
TEST_F(DocumentDialogsTest, AProfilesPaletteKeepsATestWithResultsInTheOpenAudiogram)
{
    StoreProfiles({{kClinic, "Clinic", true, StandardPalettes()}});
    // The action with full audiogram data opens the document editable with air-conduction results.
    host.showAction(host.addAction(*session, {.code = 1, .publicData = FullAudiogramData(), .dateCreated = kTodayDay}));
    for (const Road road : {Road::ProfileOptions, Road::ProfileManagerOK}) {
        SCOPED_TRACE(RoadName(road));
        docAudiogramModule& document = OpenDocument();
        ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeEditable);
        // The air-conduction test is found by its label, since the palette configuration lists
        // buttons by caption.
        const std::string air = ModuleGlobals::CurvePrefs()->Item("1-1-1-")->Label;
        // The count is taken before and after because the messages shown build up across the
        // loop's passes.
        const auto inUseShown = [this] { return std::ranges::count(ShownTexts(), UiText(TR_TEST_IN_USE)); };
        const auto shownBefore = inUseShown();
        {
            ModalDialogs dialogs;
            QueueRoad(road, dialogs);
            dialogs.answer<frmPreferences>([](frmPreferences& dialog) {
                click(child(dialog, "cmdPalette"));
                click(child(dialog, "cmdOK"));
            });
            dialogs.answer<frmPaletteConfig>([&air](frmPaletteConfig& dialog) {
                PaletteButton* button = nullptr;
                for (PaletteButton* shown : dialog.findChildren<PaletteButton*>())
                    if (shown->isVisible() && shown->Caption() == air)
                        button = shown;
                ASSERT_NE(button, nullptr) << "the palette offers no air-conduction test";
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
                click(child(dialog, "cmdRemove"));
                click(child(dialog, "cmdOK"));
            });
            TakeRoad(road, document);
        }
        // Removing the test must bring up one more in-use message and leave the test on the view's
        // palette.
        EXPECT_EQ(inUseShown(), shownBefore + 1) << "a test with results was taken off";
        const CPaletteItems& items = *document.oPureTone().PaletteItems();
        EXPECT_TRUE(std::ranges::any_of(items, [](const auto& item) {
            return item->CurvePreferences && item->CurvePreferences->Key() == "1-1-1-";
        })) << "the test with results left the view's palette";
        CloseDocument();
    }
}

// A test edited through the palette configuration's More... is stored with
// the user's preferences, as one edited on the view's palette, whatever
// closes the configuration, and whatever closes the dialogs that led to it.
TEST_F(DocumentDialogsTest, ATestEditedThroughThePaletteConfigurationIsStored)
{
    // nullopt is the direct road: Add/Remove Test opens the palette configuration without the
    // preferences dialog.
    const std::optional<Road> paths[] = {std::nullopt, Road::ProfileOptions, Road::ProfileManagerOK,
                                         Road::ProfileManagerCancel};
    for (std::size_t path = 0; path < std::size(paths); ++path) {
        SCOPED_TRACE(paths[path] ? RoadName(*paths[path]) : "Add/Remove Test");
        docAudiogramModule& document = OpenClinic();
        // The label differs on each pass, so each pass proves its own edit and not one left by an
        // earlier pass.
        const std::string label = "Edited " + std::to_string(path);
        const std::string air = ModuleGlobals::CurvePrefs()->Item("1-1-1-")->Label;
        {
            ModalDialogs dialogs;
            if (paths[path]) {
                QueueRoad(*paths[path], dialogs);
                dialogs.answer<frmPreferences>([](frmPreferences& dialog) {
                    click(child(dialog, "cmdPalette"));
                    click(child(dialog, "cmdCancel"));
                });
            }
            dialogs.answer<frmPaletteConfig>([&air](frmPaletteConfig& dialog) {
                ListView& tests = *child<ListView>(dialog, "lvwTests");
                const auto rows = tests.findItems(QString::fromStdString(air), Qt::MatchExactly);
                ASSERT_EQ(rows.size(), 1);
                QTest::mouseClick(tests.viewport(), Qt::LeftButton, {}, tests.visualItemRect(rows[0]).center());
                // More opens the test properties for the selected row. The configuration and
                // preferences are then cancelled, yet the edit must still be stored.
                click(child(dialog, "cmdMore"));
                click(child(dialog, "cmdCancel"));
            });
            dialogs.answer<frmTestProperties>([&label](frmTestProperties& dialog) {
                child<QLineEdit>(dialog, "txtNotation")->setText(QString::fromStdString(label));
                click(child<QPushButton>(dialog, "cmdOK"));
            });
            if (paths[path])
                TakeRoad(*paths[path], document);
            else
                document.Menus().mnuEditAddRemoveTest->trigger();
        }

        EXPECT_EQ(ModuleGlobals::CurvePrefs()->Item("1-1-1-")->Label, label) << "the module's tests lost the edit";
        // The edit must be readable both from the user's stored preferences and from the module's
        // preference store.
        for (const auto& [where, store] :
             {std::pair{"the user's stored preferences", UsersStore()},
              std::pair{"the module's preference store", ModuleGlobals::PreferenceStore()}}) {
            CCurvePrefs stored;
            stored.LoadFromPreferences(*store);
            ASSERT_TRUE(stored.ItemExist("1-1-1-")) << where;
            EXPECT_EQ(stored.Item("1-1-1-")->Label, label) << "the edited test was not kept in " << where;
        }
        EXPECT_TRUE(ItemsHoldTheModulesTests(*document.oPureTone().PaletteItems()));
        CloseDocument();
    }
}

}  // namespace
}  // namespace brisance
