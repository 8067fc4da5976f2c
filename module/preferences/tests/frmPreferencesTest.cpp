/*
 * Exercises the profile options dialog on a store seeded with a profile's keys. It checks how
 * stored panel bit masks become ticked boxes and are written back, how OK, Apply and Cancel write
 * and raise ApplyButton, which controls each tab shows, and that each page button opens its page
 * on the same store at the profile position. Open seeds the store, hands it to a new dialog, loads
 * it, names the profile, then shows it and counts ApplyButton signals in applied. Pages are
 * answered through the dialogs helper before the click that opens them, and the responder records
 * message boxes and help requests. Later tests drive the palette dialog from here and swap in a
 * store that fails.
 */
#include "module/preferences/frmPreferences.h"

#include "module/core/CCurvePrefs.h"
#include "module/core/CPaletteItems.h"
#include "module/core/ListView.h"
#include "module/core/ModuleHelp.h"
#include "module/panels/PaletteButton.h"
#include "module/panels/PaletteItemsFromCurves.h"
#include "module/preferences/frmPaletteConfig.h"
#include "module/preferences/frmPrefARTOptions.h"
#include "module/preferences/frmPrefNotes.h"
#include "module/preferences/frmPrefPureToneGraph.h"
#include "module/preferences/frmPrefSpeechGraph.h"
#include "module/preferences/frmPrefTestData.h"
#include "module/preferences/frmPrefTympOptions.h"
#include "module/preferences/tests/ProfileTestSupport.h"

#include "platform/testing/ScreenPixels.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brisance {
namespace {

using namespace testing;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using platform::ui::DialogKind;

// Wraps a 32-bit integer so expected values compare as the Long variant the dialog writes, not as
// text or a bool.
Variant Long(std::int32_t value)
{
    return Variant(value);
}

class frmPreferencesTest : public ProfileTest {
protected:
    // Opens the dialog on the profile as the document does, without a modal loop.
    void Open(const Keys& stored, std::int16_t tab = 0)
    {
        // The keys are stored before the dialog exists, so LoadPreferences reads them.
        Store(stored);
        form = std::make_unique<frmPreferences>();
        form->Preferences(store);
        form->LoadPreferences();
        form->ProfileName("Clinic A");
        // Zero keeps the default tab; any other tab is chosen before the dialog is shown.
        if (tab)
            form->ShowTab(tab);
        form->show();
        // Connected after loading and showing, so applied counts only the signals that the clicks
        // raise.
        QObject::connect(form.get(), &frmPreferences::ApplyButton, [this] { ++applied; });
    }
    void TearDown() override
    {
        // The dialog is destroyed before the profile fixture tears down.
        form.reset();
        ProfileTest::TearDown();
    }

    template <typename Widget = QWidget>
    Widget& Control(const char* name)
    {
        Widget* found = child<Widget>(*form, name);
        // Throws instead of returning null, so a renamed control fails the test with its name
        // instead of dereferencing null.
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    void Click(const char* name) { click(&Control(name)); }
    void ClickTab(int index)
    {
        auto& tabs = Control<QTabBar>("tabMain");
        // Clicks the centre of the tab's rectangle so the tab bar's own change handling runs; this
        // index counts from 0.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
    }

    std::unique_ptr<frmPreferences> form;
    int applied = 0;
};

TEST_F(frmPreferencesTest, AnEmptyProfileOpensUntickedInTableModeAndOkWritesTheFourKeysInOrder)
{
    Open({});
    // The title is the resource text with its & marks removed, followed by the profile name in
    // parentheses.
    EXPECT_EQ(form->windowTitle(), QString::fromStdString(UiText(TR_PROFILE_OPTIONS)).remove('&') + " (Clinic A)");
    // An empty profile ticks only optSpeechGraph1, the table-mode option.
    EXPECT_THAT(TickedNames(*form), UnorderedElementsAre("optSpeechGraph1"));
    Click("cmdOK");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(applied, 1);
    const Keys stored = Stored();
    // OK writes exactly four keys in this order: zero masks and SPShowGraph false.
    ASSERT_EQ(stored.size(), 4u);
    const char* order[] = {"PTPanels", "SPShowGraph", "SPPanels", "IMPanels"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(stored[i].first, order[i]);
    EXPECT_EQ(Described(stored), Described({{"PTPanels", Long(0)},
                                            {"SPShowGraph", false},
                                            {"SPPanels", Long(0)},
                                            {"IMPanels", Long(0)}}));
}

TEST_F(frmPreferencesTest, StoredPanelsShowAsTickedBoxesAndUnusedBitsAreDropped)
{
    // PTPanels 5 ticks test data and PTA, SPPanels read from the text "6" ticks PTA and notes, and
    // IMPanels 63 ticks four boxes.
    Open({{"PTPanels", Long(5)}, {"SPShowGraph", true}, {"SPPanels", "6"}, {"IMPanels", Long(63)}});
    EXPECT_THAT(TickedNames(*form),
                UnorderedElementsAre("chkPTShowTestData", "chkPTShowPTA", "optSpeechGraph0", "chkSPShowPTA",
                                     "chkSPShowNotes", "chkShowImpedanceNotes", "chkShowIART", "chkShowCART",
                                     "chkShowTymp"));
    Click("cmdOK");
    // 63 is written back as 58, dropping the values 1 and 4 that no box owns; SPPanels is written
    // as a Long though it was read as text.
    EXPECT_EQ(Described(Stored()), Described({{"PTPanels", Long(5)},
                                              {"SPShowGraph", true},
                                              {"SPPanels", Long(6)},
                                              {"IMPanels", Long(58)}}));
}

TEST_F(frmPreferencesTest, AGreyedBoxSavesUnticked)
{
    Open({{"PTPanels", Long(7)}});
    // A partially checked box counts as unticked: 7 minus the test-data bit 1 gives 6.
    Control<QCheckBox>("chkPTShowTestData").setCheckState(Qt::PartiallyChecked);
    Click("cmdOK");
    EXPECT_EQ(Describe(Stored()[0].second), "Long 6");
}

TEST_F(frmPreferencesTest, EachPanelBoxOwnsItsBit)
{
    const struct {
        const char* key;
        std::int32_t stored;
        const char* ticked;
    } cases[] = {
        {"IMPanels", 8, "chkShowIART"},
        {"SPPanels", 4, "chkSPShowPTA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        Open({{c.key, Long(c.stored)}});
        // Each single bit ticks only its own box; optSpeechGraph1 appears because SPShowGraph is
        // unset.
        EXPECT_THAT(TickedNames(*form), UnorderedElementsAre("optSpeechGraph1", c.ticked));
        Click("cmdOK");
        EXPECT_EQ(Describe(store->get_Value(c.key)), Describe(Long(c.stored)));
        // Clearing the section makes the next case start from an empty profile.
        store->ClearSection();
    }
}

TEST_F(frmPreferencesTest, SpeechTableModeDisablesTheGraphButtonAndTheSpeechTestDataBox)
{
    Open({{"SPShowGraph", false}});
    // The pure-tone and speech tabs share cmdPTGraphLayout, so its enabled state follows the tab
    // shown and the speech mode.
    auto& graphButton = Control("cmdPTGraphLayout");
    EXPECT_TRUE(graphButton.isEnabled()) << "the pure-tone tab's graph button";

    // Tab bar index 1 is the speech tab, where table mode disables the graph button and the speech
    // test-data box.
    ClickTab(1);
    EXPECT_FALSE(graphButton.isEnabled());
    EXPECT_FALSE(Control("chkSPShowTestData").isEnabled());
    Click("optSpeechGraph0");
    EXPECT_TRUE(graphButton.isEnabled());
    EXPECT_TRUE(Control("chkSPShowTestData").isEnabled());
    Click("optSpeechGraph1");
    EXPECT_FALSE(graphButton.isEnabled());

    ClickTab(0);
    EXPECT_TRUE(graphButton.isEnabled()) << "the pure-tone graph has options in either speech mode";
}

TEST_F(frmPreferencesTest, EachTabShowsItsOwnControls)
{
    Open({});
    const std::vector<const char*> pureTone = {"chkPTShowTestData", "chkPTShowPTA", "chkPTShowNotes",
                                               "cmdTestDataOptions", "lblNotesMessage"};
    const std::vector<const char*> speech = {"optSpeechGraph0", "optSpeechGraph1", "chkSPShowTestData",
                                             "chkSPShowPTA", "chkSPShowNotes", "lblSPNotesMessage"};
    const auto expectShown = [this](const std::vector<const char*>& names, bool shown) {
        for (const char* name : names)
            EXPECT_EQ(Control(name).isVisible(), shown) << name;
    };

    expectShown(pureTone, true);
    expectShown(speech, false);
    EXPECT_FALSE(Control("picImpedanceOptions").isVisible());

    // ShowTab counts from 1 while the tab bar counts from 0, so ShowTab(2) is the same speech tab.
    form->ShowTab(2);
    expectShown(pureTone, false);
    expectShown(speech, true);
    // The speech controls take the places of the pure-tone ones, so both tabs share one layout.
    EXPECT_EQ(Control("chkSPShowPTA").geometry(), Control("chkPTShowPTA").geometry());

    form->ShowTab(3);
    EXPECT_FALSE(Control("picOptions").isVisible());
    EXPECT_TRUE(Control("picImpedanceOptions").isVisible());
    // The impedance tab swaps picOptions for picImpedanceOptions at the same geometry.
    EXPECT_EQ(Control("picOptions").geometry(), Control("picImpedanceOptions").geometry());
}

TEST_F(frmPreferencesTest, ApplyWritesAndRaisesApplyButtonAndALaterCancelKeepsIt)
{
    Open({});
    Click("chkPTShowNotes");
    // Apply writes and signals but leaves the dialog open.
    Click("cmdApply");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(applied, 1);
    Click("chkPTShowPTA");
    // Cancel neither signals nor undoes the applied write: PTPanels keeps the notes bit 2, and the
    // later PTA tick is never written.
    Click("cmdCancel");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Describe(Stored()[0].second), "Long 2");
}

TEST_F(frmPreferencesTest, F1OpensTheHelpOfTheShownTab)
{
    SetHelpPath("/help/en-US");
    Open({}, 3);
    // The tabs are visited out of order after opening on 3, so each context must follow the tab
    // shown, not the tab opened on.
    for (const auto& [tab, context] : {std::pair{3, 105u}, std::pair{1, 103u}, std::pair{2, 104u}}) {
        form->ShowTab(static_cast<std::int16_t>(tab));
        QTest::keyClick(form.get(), Qt::Key_F1);
        ASSERT_FALSE(responder.shown().empty());
        EXPECT_EQ(responder.shown().back().kind, DialogKind::Help);
        EXPECT_EQ(responder.shown().back().style, context) << "tab " << tab;
    }
}

TEST_F(frmPreferencesTest, EachPageButtonOpensItsPageInItsModeOnTheProfile)
{
    // A stored TympPressure of true lets the tympanometry page show that it loaded from the
    // profile.
    Open({{"TympPressure", true}});
    // The page is on the dialog's store, still at the profile, and loaded from it.
    const auto onProfile = [this](OptionPage& page) {
        // The page gets the dialog's own store, still positioned at category 0 and the profile
        // section when it opens.
        EXPECT_EQ(page.Preferences().get(), store.get());
        EXPECT_EQ(store->get_Category(), 0);
        EXPECT_EQ(store->get_Section(), kProfile);
        click(child<QPushButton>(page, "cmdCancel"));
    };
    struct ButtonCase {
        int tab;
        const char* button;
        std::function<void()> expectPage;
    };
    // The same button opens different pages or modes on different tabs: notes mode 0 on pure tone,
    // 1 on speech and 2 on impedance.
    const ButtonCase cases[] = {
        {1, "cmdPTGraphLayout", [&] { dialogs.answer<frmPrefPureToneGraph>(onProfile); }},
        {2, "cmdPTGraphLayout", [&] { dialogs.answer<frmPrefSpeechGraph>(onProfile); }},
        {1, "cmdTestDataOptions",
         [&] {
             dialogs.answer<frmPrefTestData>([&](frmPrefTestData& page) {
                 EXPECT_FALSE(page.SpeechMode());
                 onProfile(page);
             });
         }},
        {1, "cmdNotesOptions0",
         [&] {
             dialogs.answer<frmPrefNotes>([&](frmPrefNotes& page) {
                 EXPECT_EQ(page.Mode(), 0);
                 onProfile(page);
             });
         }},
        {2, "cmdNotesOptions0",
         [&] {
             dialogs.answer<frmPrefNotes>([&](frmPrefNotes& page) {
                 EXPECT_EQ(page.Mode(), 1);
                 onProfile(page);
             });
         }},
        {3, "cmdNotesOptions1",
         [&] {
             dialogs.answer<frmPrefNotes>([&](frmPrefNotes& page) {
                 EXPECT_EQ(page.Mode(), 2);
                 onProfile(page);
             });
         }},
        {3, "cmdARTOptions0",
         [&] {
             dialogs.answer<frmPrefARTOptions>([&](frmPrefARTOptions& page) {
                 EXPECT_EQ(page.Mode(), 0);
                 onProfile(page);
             });
         }},
        {3, "cmdARTOptions1",
         [&] {
             dialogs.answer<frmPrefARTOptions>([&](frmPrefARTOptions& page) {
                 EXPECT_EQ(page.Mode(), 1);
                 onProfile(page);
             });
         }},
        {3, "cmdTympanometry",
         [&] {
             dialogs.answer<frmPrefTympOptions>([&](frmPrefTympOptions& page) {
                 EXPECT_TRUE(child<QRadioButton>(page, "optPressure0")->isChecked()) << "the page was not loaded";
                 onProfile(page);
             });
         }},
    };
    Click("optSpeechGraph0");  // the speech graph button works in graph mode
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        form->ShowTab(static_cast<std::int16_t>(c.tab));
        // The answer is registered before the click that opens the page.
        c.expectPage();
        Click(c.button);
    }
    EXPECT_EQ(applied, 0) << "a page raised ApplyButton";
}

TEST_F(frmPreferencesTest, WhatAPageWroteStaysWhenTheDialogIsCancelled)
{
    Open({});
    form->ShowTab(3);
    dialogs.answer<frmPrefTympOptions>([](frmPrefTympOptions& page) {
        click(child<QRadioButton>(page, "optVolume0"));
        click(child<QPushButton>(page, "cmdOK"));
    });
    Click("cmdTympanometry");
    // Cancelling the dialog does not undo what the page wrote on its own OK.
    Click("cmdCancel");
    // The page writes all three tympanometry keys, with only the volume option on.
    EXPECT_EQ(Described(Stored()),
              Described({{"TympPressure", false}, {"TympVolume", true}, {"TympGradient", false}}));
}

// The palette dialog's buttons and rows, as a user clicks them.
void PressPaletteButton(frmPaletteConfig& palette, const std::string& caption)
{
    // Searches only visible buttons, and the first matching caption wins.
    for (PaletteButton* button : palette.findChildren<PaletteButton*>())
        if (button->isVisible() && button->Caption() == caption) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
            return;
        }
    FAIL() << "no palette button " << caption;
}

void ClickTestRow(frmPaletteConfig& palette, const std::string& label)
{
    ListView& tests = *child<ListView>(palette, "lvwTests");
    // Exactly one row must carry the label; the click then goes to that row's centre on the
    // viewport.
    const auto found = tests.findItems(QString::fromStdString(label), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << "no row " << label;
    QTest::mouseClick(tests.viewport(), Qt::LeftButton, {}, tests.visualItemRect(found[0]).center());
}

TEST_F(frmPreferencesTest, ThePaletteButtonEditsTheEditedProfilesPaletteAndWritesItOnlyOnOk)
{
    // The tests go into the module's global preference set, the one whose labels the palette
    // dialog lists here.
    CCurvePrefs& tests = *ModuleGlobals::CurvePrefs();
    for (const char* key : {"1-1-1-", "1-2-1-", "1-3-1-"}) {
        const auto test = tests.Add(key);
        test->Label = std::string("Test ") + key;
        test->TestType = 1;
        test->Condition = 2;
    }
    // The open audiogram, with results of air conduction.
    const auto audiogram = platform::com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
    // A left-ear point on a pure-tone curve gives the audiogram results, which later block one
    // palette removal.
    audiogram->get_PureToneCurves()->Add(1, vellum::kEarLeft, 2)->get_Points()->Add(1000)->put_Level(200);
    // A snapshot of the audiogram's data, to show that editing the palette leaves it untouched.
    const auto shownBefore = audiogram->get_Data().toBytes();
    // The document's own profile, which is not the one edited.
    {
        // For this block the store stands at category 0, section 1, the document's profile, which
        // gets a palette of its own.
        StoreSelectionKeeper current(*store, 0, 1);
        store->put_Value("PTPalButtons", "1-3-1-,");
        store->put_Value("PTPalButtonsBinaural", "False,");
    }
    const Keys palette = {{"PTPalButtons", "1-1-1-,1-2-1-,"}, {"PTPalButtonsBinaural", "False,False,"}};
    Open(palette);
    form->DataLayer(audiogram);

    dialogs.answer<frmPaletteConfig>([](frmPaletteConfig& dialog) {
        EXPECT_EQ(dialog.CurveType(), PrefType_PureTone);
        EXPECT_TRUE(dialog.ShowPalette());
        PressPaletteButton(dialog, "Test 1-2-1-");
        click(child<QPushButton>(dialog, "cmdRemove"));
        click(child<QPushButton>(dialog, "cmdCancel"));
    });
    Click("cmdPalette");
    // Cancel inside the palette dialog leaves the edited profile's keys as they were.
    EXPECT_EQ(Described(Stored()), Described(palette)) << "Cancel in the palette dialog wrote";

    dialogs.answer<frmPaletteConfig>([](frmPaletteConfig& dialog) {
        // 1-1-1- is refused with the in-use box, 1-2-1- is removed and 1-3-1- is added, giving
        // "1-1-1-,1-3-1-,".
        PressPaletteButton(dialog, "Test 1-1-1-");
        click(child<QPushButton>(dialog, "cmdRemove"));
        PressPaletteButton(dialog, "Test 1-2-1-");
        click(child<QPushButton>(dialog, "cmdRemove"));
        ClickTestRow(dialog, "Test 1-3-1-");
        click(child<QPushButton>(dialog, "cmdAddToPalette0"));
        click(child<QPushButton>(dialog, "cmdOK"));
    });
    Click("cmdPalette");
    EXPECT_EQ(Described(Stored()),
              Described({{"PTPalButtons", "1-1-1-,1-3-1-,"}, {"PTPalButtonsBinaural", "False,False,"}}));
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(responder.shown()[0].text, UiText(TR_TEST_IN_USE)) << "a test with results was taken off";

    // The document's own profile at section 1 keeps its palette; only the edited profile changed.
    EXPECT_EQ(Described(StoredIn(1)),
              Described({{"PTPalButtons", "1-3-1-,"}, {"PTPalButtonsBinaural", "False,"}}));
    EXPECT_EQ(audiogram->get_Data().toBytes(), shownBefore);
    // The palette button writes on the palette dialog's OK without raising ApplyButton.
    EXPECT_EQ(applied, 0);
}

TEST_F(frmPreferencesTest, TheSpeechPaletteIsAListInTableMode)
{
    Open({}, 2);
    dialogs.answer<frmPaletteConfig>([](frmPaletteConfig& dialog) {
        EXPECT_EQ(dialog.CurveType(), PrefType_Speech);
        EXPECT_FALSE(dialog.ShowPalette());
        click(child<QPushButton>(dialog, "cmdOK"));
    });
    Click("cmdPalette");
    // Even an empty speech palette writes both keys, as empty strings.
    EXPECT_EQ(Described(Stored()), Described({{"SPPalButtons", ""}, {"SPPalButtonsBinaural", ""}}));
}

TEST_F(frmPreferencesTest, AStoreThatFailsIsReportedAndTheDialogStaysOpen)
{
    Store({{"PTPanels", Long(4)}});
    form = std::make_unique<frmPreferences>();
    QObject::connect(form.get(), &frmPreferences::ApplyButton, [this] { ++applied; });
    form->Preferences(store);
    form->LoadPreferences();
    form->show();
    // The store fails from now on.
    form->Preferences(platform::com::make<StoreFailingOn>(store, "SPPanels"));

    Click("cmdOK");
    ASSERT_EQ(responder.shown().size(), 1u);
    // OK reports the failing key and stays open without raising ApplyButton.
    EXPECT_THAT(responder.shown()[0].text, ::testing::HasSubstr("The store cannot take SPPanels"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(applied, 0);
    // Keys written before the failing SPPanels remain, while IMPanels after it is never reached.
    EXPECT_EQ(Described(Stored()), Described({{"PTPanels", Long(4)}, {"SPShowGraph", false}}));

    // A page that cannot load does not open.
    form->Preferences(platform::com::make<StoreFailingOn>(store, "TympVolume"));
    form->ShowTab(3);
    Click("cmdTympanometry");
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_THAT(responder.shown()[1].text, ::testing::HasSubstr("The store cannot take TympVolume"));
}

TEST_F(frmPreferencesTest, ShowsItsCaptions)
{
    Open({}, 3);
    expectCaptions(*form, {{"chkShowCART", UiText(TR_SHOW_CONTRALATERAL_ACOUSTIC_REFLEXES_PANEL)}});
}

// The rule behind a section's heading looks etched: grey, with white below it.
TEST_F(frmPreferencesTest, ASectionRuleIsEtchedBehindItsHeading)
{
    Open({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget& panel = Control("picOptions");
    const QImage shown = platform::testing::shownOnScreen(panel);
    const QWidget& heading = Control("lblGraphLayout");
    // Samples a column halfway between the heading's right edge and the panel's right edge, where
    // only the rule is drawn.
    const int x = (heading.geometry().right() + panel.width()) / 2;
    std::vector<int> greyRows;
    // Only the heading's own rows are scanned, so the rule must lie within its height.
    for (int y = heading.y(); y <= heading.geometry().bottom(); ++y)
        if (shown.pixel(x, y) == qRgb(128, 128, 128))
            greyRows.push_back(y);
    ASSERT_EQ(greyRows.size(), 1u) << "one grey line across the section";
    EXPECT_NEAR(greyRows[0], heading.geometry().center().y(), 1) << "level with the heading";
    // The row just below the grey line must be pure white for the etched look.
    EXPECT_EQ(shown.pixel(x, greyRows[0] + 1), qRgb(255, 255, 255)) << "its white edge below it";
}

}  // namespace
}  // namespace brisance
