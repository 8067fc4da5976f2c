/*
 * Checks how stored preference profiles shape an opened audiogram document. Each case stores
 * profiles through the fixture's StoreProfiles, opens a document, and reads back what the views,
 * the main toolbar, the menus and the profile box show. It then closes the document, so each case
 * opens on its own stored state. The apply tests pair profile keys with an expected Shown value,
 * which ShownBy gathers from the pure-tone, speech and impedance views. The list tests check which
 * sections are listed and ticked, and which one becomes current. They also check that choosing a
 * profile by the box or the menu applies it again.
 */
#include "module/document/tests/DocumentProfileSupport.h"

#include "module/core/CPaletteItems.h"
#include "module/core/TextResources.h"
#include "module/document/ImageCombo.h"
#include "module/document/KeyedTabStrip.h"
#include "module/document/KeyedToolBar.h"
#include "module/panels/CurvePalette.h"
#include "module/panels/TolvEditGrid.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"
#include "module/views/ctlARTView.h"

#include "platform/testing/ModalDialogs.h"

#include <QAction>

namespace brisance {
namespace {

using platform::runtime::Variant;
using platform::testing::ModalDialogs;
using namespace testing;

// What a profile's settings show on the document and its views.
struct Shown {
    // The defaults match an empty profile: the empty row expects {}, so such a document shows mode
    // 1, zoom enabled and no panel.
    std::int32_t pureToneMode = 1;
    bool zoomEnabled = true;
    // Index i follows bit i of PTPanels: 7 sets all three, 2 only the notes, and the text "3
    // panels" read as 3 sets the table and the notes.
    bool pureTonePanels[3]{};  // table, notes, average
    // Index i follows bit i of SPPanels: a value of 4 shows only the average.
    bool speechPanels[3]{};    // graph table, notes, average
    std::int32_t speechMode = 0;
    // Filled from IMPanels bits 1, 3, 4 and 5 in this order. For example, 2 + 8 + 16 + 32 sets all
    // four, and 16 alone sets only contra. Bits 0 and 2 show nothing.
    bool impedancePanels[4]{};  // notes, ipsi, contra, tymp
    // The defaulted equality lets one EXPECT_EQ compare the whole state, and the operator<< below
    // prints both sides when they differ.
    bool operator==(const Shown&) const = default;
};

// GoogleTest uses this to print a Shown that fails a comparison; each panel array prints as a run
// of 0/1 digits in index order.
std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    out << "pure-tone mode " << shown.pureToneMode << ", zoom " << shown.zoomEnabled << ", pure-tone panels "
        << shown.pureTonePanels[0] << shown.pureTonePanels[1] << shown.pureTonePanels[2] << ", speech panels "
        << shown.speechPanels[0] << shown.speechPanels[1] << shown.speechPanels[2] << ", speech mode "
        << shown.speechMode << ", impedance panels " << shown.impedancePanels[0] << shown.impedancePanels[1]
        << shown.impedancePanels[2] << shown.impedancePanels[3];
    return out;
}

// Zoom is read from whether the main toolbar's ZoomNormal button is enabled, not from a view.
Shown ShownBy(docAudiogramModule& document)
{
    const CPureTone& pureTone = document.oPureTone();
    const CSpeech& speech = document.oSpeech();
    const CImpedance& impedance = document.oImpedance();
    return Shown{
        .pureToneMode = pureTone.Mode(),
        .zoomEnabled = document.tbrMain().Enabled("ZoomNormal"),
        .pureTonePanels = {pureTone.ShowTestDataTable(), pureTone.ShowNotes(), pureTone.ShowPureToneAverage()},
        .speechPanels = {speech.ShowGraphTable(), speech.ShowNotes(), speech.ShowPureToneAverage()},
        .speechMode = speech.Mode(),
        .impedancePanels = {impedance.ShowNotes(), impedance.ShowIpsi(), impedance.ShowContra(), impedance.ShowTymp()},
    };
}

// One table row: the keys stored in the only profile and what the opened document must then show.
struct ApplyRow {
    const char* name;
    Keys keys;
    Shown shown;
};

// The rows cover malformed values too. A flag that is no Boolean reads as False, so the third to
// last and last rows' unused bits and bad flags leave everything at the defaults. A panel number
// stored as text is read by its leading number.
const ApplyRow kApplyRows[] = {
    {"an empty profile", {}, {}},
    {"one graph, every panel",
     {{"PTOneGraph", true}, {"PTPanels", std::int32_t{7}}, {"SPPanels", std::int32_t{7}}, {"SPShowGraph", true},
      {"IMPanels", std::int32_t{2 + 8 + 16 + 32}}},
     {.pureToneMode = 0,
      .zoomEnabled = false,
      .pureTonePanels = {true, true, true},
      .speechPanels = {true, true, true},
      .speechMode = 1,
      .impedancePanels = {true, true, true, true}}},
    {"panel bits one at a time",
     {{"PTPanels", std::int32_t{2}}, {"SPPanels", std::int32_t{4}}, {"IMPanels", std::int32_t{16}}},
     {.pureTonePanels = {false, true, false}, .speechPanels = {false, false, true}, .impedancePanels = {false, false, true, false}}},
    {"impedance bits 0 and 2 are not used", {{"IMPanels", std::int32_t{1 + 4}}}, {}},
    {"flags that are no Booleans read False",
     {{"PTOneGraph", "abc"}, {"SPShowGraph", "maybe"}, {"TympPressure", "x"}}, {}},
    {"numbers stored as texts", {{"PTPanels", "3 panels"}}, {.pureTonePanels = {true, true, false}}},
};

// A fixture of its own, so these tests are grouped apart from the list tests below.
class DocumentApplyProfileTest : public testing::DocumentProfileTest {};

TEST_F(DocumentApplyProfileTest, TheCurrentProfileReachesTheViewsAndTheGraphCommands)
{
    for (const ApplyRow& row : kApplyRows) {
        SCOPED_TRACE(row.name);
        // Section 2 is stored as the only, default profile, so it is the one the document applies
        // on opening.
        StoreProfiles({{2, "Only", true, row.keys}});
        docAudiogramModule& document = OpenDocument();

        // A bad stored value must not keep the document from initialising; the remaining checks
        // would be meaningless otherwise.
        ASSERT_TRUE(document.Initialized()) << "a stored value stopped the document";
        EXPECT_EQ(ShownBy(document), row.shown);
        // Pure-tone mode 0 is the single-graph layout; in that case zoom is disabled and
        // ZoomNormal is not pressed.
        const bool oneGraph = row.shown.pureToneMode == 0;
        EXPECT_TRUE(document.tbrMain().Pressed(oneGraph ? "SingleGraph" : "DualGraph"));
        EXPECT_EQ(document.tbrMain().Pressed("ZoomNormal"), !oneGraph);
        // The graph-mode menu names the other layout: in single-graph mode it offers separate
        // right and left graphs.
        EXPECT_EQ(document.Menus().mnuViewGraphMode->text().toStdString(),
                  UiText(oneGraph ? TR_SEPARATE_RIGHTLEFT_GRAPHS : TR_SINGLE_GRAPH));
        // Closing before the next row makes each row open a fresh document on its own profile.
        CloseDocument();
    }
}

// Bit 4 shows the comments, yet ShownNoteFields lists fields in their widget order, so txtComments
// comes after the user fields of bits 5 and 6.
TEST_F(DocumentApplyProfileTest, NoteFieldBitsShowTheirFieldsWithTheCommentsOnBitFour)
{
    struct Case {
        std::int32_t bits;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {0, {}},
        {1 << 4, {"txtComments"}},
        {(1 << 5) | (1 << 6), {"cboUser1", "cboUser2"}},
        {0x7f, {"cboMake", "txtCalibrationDate", "cboTestMethod", "cboTestReliability", "cboUser1", "cboUser2",
                "txtComments"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("note fields " + std::to_string(c.bits));
        // The same bits go to all three views. PTUser1 gives the pure-tone notes their first
        // user-defined text.
        StoreProfiles({{0, "Notes", true,
                        {{"PTNoteFields", c.bits}, {"SPNoteFields", c.bits}, {"IPNoteFields", c.bits},
                         {"PTUser1", "Ear mould"}}}});
        docAudiogramModule& document = OpenDocument();
        for (INotes* notes : {document.oPureTone().Notes(), document.oSpeech().Notes(), document.oImpedance().Notes()})
            EXPECT_EQ(ShownNoteFields(*notes), std::vector<std::string>(c.shown.begin(), c.shown.end()));
        EXPECT_EQ(document.oPureTone().Notes()->UserDefined1(), "Ear mould");
        CloseDocument();
    }
}

// Bit 5 of PTGraphOptions (32) takes the test-data table from 13 columns down to 11. PTPanels 1
// sets the table's panel bit.
TEST_F(DocumentApplyProfileTest, GraphOptionBitFiveNarrowsTheTestDataTable)
{
    // 0 gives 13 columns and 32 gives 11.
    for (const auto& [options, columns] : {std::pair{0, 13}, std::pair{32, 11}}) {
        SCOPED_TRACE("graph options " + std::to_string(options));
        StoreProfiles({{0, "Range", true, {{"PTGraphOptions", std::int32_t{options}}, {"PTPanels", std::int32_t{1}}}}});
        docAudiogramModule& document = OpenDocument();
        // grdEar0 is looked up by object name among the pure-tone view's children; a renamed grid
        // fails the ASSERT below.
        const auto* grid = document.oPureTone().findChild<TolvEditGrid*>("grdEar0");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->ColCount(), columns);
        CloseDocument();
    }
}

// Chart (section 0, default) shows the speech graph, and Tables (section 1) does not. The document
// therefore opens on Chart with the palette filled.
TEST_F(DocumentApplyProfileTest, TableModeKeepsTheSpeechPaletteOfTheProfileBeforeWithoutReachingItsTests)
{
    Keys chart = StandardPalettes();
    chart.emplace_back("SPShowGraph", true);
    Keys tables = StandardPalettes();
    tables.emplace_back("SPShowGraph", false);
    StoreProfiles({{0, "Chart", true, chart}, {1, "Tables", false, tables}});
    docAudiogramModule& document = OpenDocument();
    CSpeech& speech = document.oSpeech();
    // The palette must hold at least one item for a button to be pressed and followed across the
    // switch.
    ASSERT_GT(speech.PaletteItems()->Count(), 0);
    ASSERT_TRUE(PaletteShowsItems(*speech.Palette(), *speech.PaletteItems()));
    // The first item's ID names the palette button that is pressed and must stay pressed after the
    // switch.
    const std::int32_t chosen = (*speech.PaletteItems()->begin())->ID;
    speech.Palette()->PressButton(Variant(chosen));

    // Menu item 1 is section 1, the Tables profile, which sets the speech view to mode 0.
    document.Menus().mnuProfileList->Action(1).trigger();
    ASSERT_EQ(speech.Mode(), 0);
    EXPECT_TRUE(speech.Palette()->Button(chosen)) << "the palette keeps the buttons of the chart profile";
    EXPECT_FALSE(PaletteShowsItems(*speech.Palette(), *speech.PaletteItems()));
    // The kept selection finds none of the new profile's tests to edit.
    document.tabMain().Select("SPEECH");
    {
        // The block limits this ModalDialogs object to the edit command alone, before the profile
        // is switched back.
        ModalDialogs none;
        document.Menus().mnuEditTestConditions->trigger();
    }

    // Going back to Chart (menu item 0) must show the palette's items again.
    document.Menus().mnuProfileList->Action(0).trigger();
    EXPECT_TRUE(PaletteShowsItems(*speech.Palette(), *speech.PaletteItems())) << "the chart refills it";
}

TEST_F(DocumentApplyProfileTest, TheRightEarGoesLeftUnlessTheGlobalOptionsSayOtherwise)
{
    struct Case {
        const char* name;
        std::optional<Variant> stored;
        bool rightOnLeft;
    };
    // Only an absent value keeps the right ear on the left. A stored Empty Variant counts as
    // stored and reads as False, just like an explicit False.
    const Case cases[] = {{"absent", std::nullopt, true},
                          {"True", Variant(true), true},
                          {"False", Variant(false), false},
                          {"Empty: stored, so False", Variant(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument stores the global right-on-left option next to the profiles; nullopt
        // leaves it out.
        StoreProfiles({{0, "Ears", true, {}}}, c.stored);
        docAudiogramModule& document = OpenDocument();
        EXPECT_EQ(document.oPureTone().RightOnLeft(), c.rightOnLeft);
        EXPECT_EQ(document.oSpeech().RightOnLeft(), c.rightOnLeft);
        // The impedance view keeps this setting in its ipsilateral reflex table rather than on
        // itself.
        EXPECT_EQ(document.oImpedance().IpsilateralReflexTable()->RightEarOnLeft(), c.rightOnLeft);
        CloseDocument();
    }
}

// Each row says how stored profiles turn into menu items, box keys, ticks and the current section.
struct ListRow {
    const char* name;
    std::vector<testing::StoredProfile> profiles;
    std::vector<std::string> tags;    // menu tags, in order
    std::vector<std::string> ticked;  // the tags of the ticked items
    // The section that the preference store reports as current after opening.
    std::int16_t current;
    std::string selectedKey;  // the box's selected key; "" none
};

// The rows show that sections are listed in ascending order whatever the storing order, so 20
// follows 4. Section 21 is left out even when it is the default. When no profile is the default,
// the first listed one is ticked and current. When several are defaults, all are ticked and the
// last one is current.
const ListRow kListRows[] = {
    {"sections 3 and 7, no default",
     {{3, "Three", false, {}}, {7, "Seven", false, {}}},
     {"3", "7"}, {"3"}, 3, "3K"},
    {"two defaults: both ticked, the later one current",
     {{3, "Three", true, {}}, {7, "Seven", true, {}}},
     {"3", "7"}, {"3", "7"}, 7, "7K"},
    {"one default", {{0, "Zero", false, {}}, {5, "Five", true, {}}}, {"0", "5"}, {"5"}, 5, "5K"},
    {"section 21 is never listed", {{21, "Beyond", true, {}}, {4, "Four", false, {}}}, {"4"}, {"4"}, 4, "4K"},
    {"section 20 is the last one listed", {{20, "Twenty", true, {}}, {4, "Four", false, {}}}, {"4", "20"}, {"20"}, 20, "20K"},
};

class DocumentProfileListTest : public testing::DocumentProfileTest {};

TEST_F(DocumentProfileListTest, TheListShowsTheStoredProfilesAndTheDefaultBecomesCurrent)
{
    for (const ListRow& row : kListRows) {
        SCOPED_TRACE(row.name);
        StoreProfiles(row.profiles);
        docAudiogramModule& document = OpenDocument();
        ASSERT_TRUE(document.Initialized());

        EXPECT_EQ(ListedTags(document), row.tags);
        EXPECT_EQ(TickedTags(document), row.ticked);
        // The box's keys are the menu tags with "K" appended, in the same order: tags 3 and 7 give
        // keys 3K and 7K.
        std::vector<std::string> keys;
        for (const std::string& tag : row.tags)
            keys.push_back(tag + "K");
        EXPECT_EQ(BoxKeys(document), keys);
        EXPECT_EQ(document.imcProfiles().ItemKey(document.imcProfiles().currentIndex()), row.selectedKey);
        // The preference store's section is the profile whose settings the document applied.
        EXPECT_EQ(ModuleGlobals::PreferenceStore()->get_Section(), row.current);
        CloseDocument();
    }
}

// With no stored profile, the menu keeps a single visible placeholder captioned Profile, with an
// empty tag. It is ticked, the current section is 0, and the box stays empty.
TEST_F(DocumentProfileListTest, WithoutAnyProfileTheFirstItemKeepsItsPlaceholderAndIsTicked)
{
    StoreProfiles({});
    docAudiogramModule& document = OpenDocument();
    ASSERT_TRUE(document.Initialized());
    const MenuControlArray& items = *document.Menus().mnuProfileList;
    EXPECT_EQ(items.Count(), 1);
    EXPECT_TRUE(items.Visible(0));
    EXPECT_EQ(items.Caption(0), "Profile");
    EXPECT_EQ(items.Tag(0), "");
    EXPECT_TRUE(items.Checked(0));
    EXPECT_EQ(ModuleGlobals::PreferenceStore()->get_Section(), 0);
    EXPECT_EQ(document.imcProfiles().count(), 0);
}

// Dual (section 1) is the default and shows every pure-tone panel. Single (section 6) switches to
// one graph and hides the panels, so each switch can be seen in the mode and the notes.
TEST_F(DocumentProfileListTest, ChoosingAProfileByTheBoxOrTheMenuAppliesIt)
{
    StoreProfiles({{1, "Dual", true, {{"PTPanels", std::int32_t{7}}}},
                   {6, "Single", false, {{"PTOneGraph", true}, {"PTPanels", std::int32_t{0}}}}});
    docAudiogramModule& document = OpenDocument();
    ASSERT_EQ(document.oPureTone().Mode(), 1);

    // Box index 1 is section 6, since the box lists sections in ascending order.
    platform::testing::choose(&document.imcProfiles(), 1);
    EXPECT_EQ(document.oPureTone().Mode(), 0);
    EXPECT_FALSE(document.oPureTone().ShowNotes());
    EXPECT_EQ(TickedTags(document), std::vector<std::string>{"6"});
    EXPECT_EQ(ModuleGlobals::PreferenceStore()->get_Section(), 6);

    // Choosing by the menu also moves the box back to index 0, keeping both controls on the same
    // profile.
    document.Menus().mnuProfileList->Action(0).trigger();
    EXPECT_EQ(document.oPureTone().Mode(), 1);
    EXPECT_TRUE(document.oPureTone().ShowNotes());
    EXPECT_EQ(TickedTags(document), std::vector<std::string>{"1"});
    EXPECT_EQ(document.imcProfiles().currentIndex(), 0);
    // Neither switch may show any message.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace brisance
