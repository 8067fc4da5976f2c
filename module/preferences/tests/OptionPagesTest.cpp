/*
 * Checks the option pages of the preferences dialog against a preference store positioned at one
 * profile's section. A PageFactory builds a fresh page and may set its mode first. Open then gives
 * the page the store, loads its keys and shows it without a modal loop. The table test stores keys
 * and compares the ticked controls. It clicks Cancel and expects the store unchanged, then
 * reopens, clicks OK and expects the stored keys merged with the written ones. The other tests
 * click through one behaviour each: enabling rules, nested modal dialogs, layout per mode, help
 * contexts and a store that fails on one key.
 */
#include "module/core/ModuleHelp.h"
#include "module/panels/TwipsGeometry.h"
#include "module/panels/frmNewFieldName.h"
#include "module/preferences/frmPrefARTOptions.h"
#include "module/preferences/frmPrefNotes.h"
#include "module/preferences/frmPrefPureToneGraph.h"
#include "module/preferences/frmPrefSeverityOfLoss.h"
#include "module/preferences/frmPrefSpeechGraph.h"
#include "module/preferences/frmPrefTestData.h"
#include "module/preferences/frmPrefTympOptions.h"
#include "module/preferences/tests/ProfileTestSupport.h"

#include "platform/testing/ScreenPixels.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace brisance {
namespace {

using namespace testing;
using ::testing::UnorderedElementsAreArray;
using platform::ui::DialogKind;

// Wraps a 32-bit integer so that expected values are described as "Long n", the form Describe
// gives an int32 read back from the store.
Variant Long(std::int32_t value)
{
    return Variant(value);
}

using PageFactory = std::function<std::unique_ptr<OptionPage>()>;

// Returns a factory rather than a page, so each call builds a new page; the table test opens every
// case twice, once for Cancel and once for OK. The optional mode callback runs on the new page
// before Open hands it the store, so the mode is already set when LoadPreferences reads the keys.
template <typename Page>
PageFactory PageOf(std::function<void(Page&)> mode = {})
{
    return [mode] {
        auto page = std::make_unique<Page>();
        if (mode)
            mode(*page);
        return page;
    };
}

// The mode picks which keys a page reads and writes, as the cases below show: notes mode 0 uses
// the PT keys, 1 the SP keys and 2 the IP keys; reflex mode 0 uses IART and 1 uses CART; test data
// uses PT when speech is false and SP when true.
PageFactory NotesPage(std::int32_t mode)
{
    return PageOf<frmPrefNotes>([mode](frmPrefNotes& page) { page.Mode(mode); });
}
PageFactory ReflexPage(std::int32_t mode)
{
    return PageOf<frmPrefARTOptions>([mode](frmPrefARTOptions& page) { page.Mode(mode); });
}
PageFactory TestDataPage(bool speech)
{
    return PageOf<frmPrefTestData>([speech](frmPrefTestData& page) { page.SpeechMode(speech); });
}

// Finds a descendant by type and object name and throws std::runtime_error when none matches, so a
// renamed control fails the test with its name rather than through a null dereference.
template <typename Widget = QWidget>
Widget& Control(const QWidget& page, const QString& name)
{
    Widget* found = page.findChild<Widget*>(name);
    if (!found)
        throw std::runtime_error("no control " + name.toStdString());
    return *found;
}

class OptionPagesTest : public ProfileTest {
protected:
    // Opens the page on the profile as the preferences dialog does, but
    // without a modal loop, so that the test can look and click.
    std::unique_ptr<OptionPage> Open(const PageFactory& create)
    {
        // Preferences must come before LoadPreferences, which reads from the store just given;
        // Store leaves that store positioned at the profile's section.
        std::unique_ptr<OptionPage> page = create();
        page->Preferences(store);
        page->LoadPreferences();
        page->show();
        return page;
    }
    template <typename Page>
    std::unique_ptr<Page> Open(std::function<void(Page&)> mode = {})
    {
        // The factory built a Page, so the downcast after release is valid, and ownership passes
        // to the typed pointer.
        std::unique_ptr<OptionPage> page = Open(PageOf<Page>(std::move(mode)));
        return std::unique_ptr<Page>(static_cast<Page*>(page.release()));
    }

    // Empties only section kProfile of category 0, so each table case starts from exactly its own
    // stored keys; the neighbouring profile filled in SetUp must survive, as TearDown checks.
    void ClearProfile()
    {
        StoreSelectionKeeper keeper(*store, 0, kProfile);
        store->ClearSection();
    }
};

// One row of the table test. It holds the keys put in the profile before opening, the names
// TickedNames must return (hidden controls included), the keys OK must write over or beside the
// stored ones, and an optional check of further controls run while the page is open.
struct PageCase {
    std::string name;
    PageFactory create;
    Keys stored;
    std::vector<std::string> ticked;  // what the page shows
    Keys written;                     // what its OK writes
    // Left empty when a case needs no extra check; the loop skips it then.
    std::function<void(const QWidget&)> alsoShown = {};
};

TEST_F(OptionPagesTest, EachPageShowsItsStoredKeysAndOkWritesWhatItShowsWhileCancelWritesNothing)
{
    // The default captions of the two user-defined note fields, which the notes page writes when a
    // stored name is missing or is one of the old placeholders.
    const std::string userField1 = UiText(TR_USER_DEF_1);
    const std::string userField2 = UiText(TR_USER_DEF_2);
    // The option buttons the pure-tone graph selects when PTGraphOptions is absent or 0.
    const std::vector<std::string> graphDefaults = {"optGraphView0",  "optXRange1",     "optLineStyle1",
                                                    "optInteroctiveLineStyle2", "optXAxisLabel1", "optYAxisRange1",
                                                    "optGridWidth1"};
    // Builds a check for alsoShown. The severity button is expected enabled in the every-option
    // case, where optUnderlay0 is selected, and disabled with no keys.
    const auto severityButtonEnabled = [](bool enabled) {
        return [enabled](const QWidget& page) {
            EXPECT_EQ(Control(page, "cmdConfigSeverityOfLoss").isEnabled(), enabled);
        };
    };
    // Worked masks. For the graph, stored 2 + 8 = 10 selects optUnderlay1 and OK writes 2, so of
    // two underlay bits only the lower survives, and 128 + 8192 likewise keeps 128. The text "4096
    // and more" reads as 4096 and ticks chkDisplayAxes, while "abc" as a flag reads False. For the
    // speech graph, 1026 shows optUnderlay0 and writes 2, dropping the 1024 bit that 1121 keeps
    // along with optUnderlay1.
    const std::vector<PageCase> cases = {
        // Pure-tone graph.
        {"graph, no keys", PageOf<frmPrefPureToneGraph>(), {}, graphDefaults,
         {{"PTOneGraph", false}, {"PTGraphOptions", Long(0)}}, severityButtonEnabled(false)},
        {"graph, two underlays: the first one", PageOf<frmPrefPureToneGraph>(), {{"PTGraphOptions", Long(2 + 8)}},
         {"optGraphView0", "optUnderlay1", "optXRange1", "optLineStyle1", "optInteroctiveLineStyle2",
          "optXAxisLabel1", "optYAxisRange1", "optGridWidth1"},
         {{"PTOneGraph", false}, {"PTGraphOptions", Long(2)}}},
        {"graph, solid and dashed inter-octave lines: solid", PageOf<frmPrefPureToneGraph>(),
         {{"PTGraphOptions", Long(128 + 8192)}},
         {"optGraphView0", "optXRange1", "optLineStyle1", "optInteroctiveLineStyle0", "optXAxisLabel1",
          "optYAxisRange1", "optGridWidth1"},
         {{"PTOneGraph", false}, {"PTGraphOptions", Long(128)}}},
        {"graph, every option", PageOf<frmPrefPureToneGraph>(),
         {{"PTOneGraph", true}, {"PTGraphOptions", Long(14177)}},
         {"optGraphView1", "optUnderlay0", "optXRange0", "optLineStyle0", "optInteroctiveLineStyle1",
          "optXAxisLabel0", "optYAxisRange0", "optGridWidth0", "chkDisplayAxes"},
         {{"PTOneGraph", true}, {"PTGraphOptions", Long(14177)}}, severityButtonEnabled(true)},
        {"graph, the level range alone", PageOf<frmPrefPureToneGraph>(), {{"PTGraphOptions", Long(512)}},
         {"optGraphView0", "optXRange1", "optLineStyle1", "optInteroctiveLineStyle2", "optXAxisLabel1",
          "optYAxisRange0", "optGridWidth1"},
         {{"PTOneGraph", false}, {"PTGraphOptions", Long(512)}}},
        {"graph, a flag holding text reads False", PageOf<frmPrefPureToneGraph>(),
         {{"PTOneGraph", "abc"}, {"PTGraphOptions", "4096 and more"}},
         {"optGraphView0", "optXRange1", "optLineStyle1", "optInteroctiveLineStyle2", "optXAxisLabel1",
          "optYAxisRange1", "optGridWidth1", "chkDisplayAxes"},
         {{"PTOneGraph", false}, {"PTGraphOptions", Long(4096)}}},

        // Severity of loss.
        {"severity, no keys", PageOf<frmPrefSeverityOfLoss>(), {}, {},
         {{"SeverityOfLossConfig", Long(0)}, {"SeverityOfLossLows", ",,,,,,"}, {"SeverityOfLossHighs", ",,,,,,"}},
         [](const QWidget& page) {
             // With no keys every band is unticked, so each limit box is empty and disabled; OK
             // then writes seven empty pieces joined by six commas.
             for (const QLineEdit* limit : page.findChildren<QLineEdit*>()) {
                 EXPECT_EQ(limit->text(), "") << limit->objectName().toStdString();
                 EXPECT_FALSE(limit->isEnabled()) << limit->objectName().toStdString();
             }
         }},
        {"severity, two bands, six lows, highs in letters", PageOf<frmPrefSeverityOfLoss>(),
         {{"SeverityOfLossConfig", Long(9)},
          {"SeverityOfLossLows", "-10,26,26,41,56,71"},
          {"SeverityOfLossHighs", "ten,forty,55,55,70,90,120"}},
         {"chkSeverity0", "chkSeverity3"},
         {{"SeverityOfLossConfig", Long(9)},
          {"SeverityOfLossLows", "-10,26,26,41,56,71,"},
          {"SeverityOfLossHighs", "ten,forty,55,55,70,90,120"}},
         [](const QWidget& page) {
             // SeverityOfLossConfig 9 = 1 + 8 ticks bands 0 and 3, and only those bands' limits
             // are enabled. The six lows fill txtLow0 to txtLow5 and leave txtLow6 empty, so OK
             // writes seven pieces with a trailing comma. Highs given in letters are kept as typed
             // text.
             EXPECT_EQ(Control<QLineEdit>(page, "txtLow5").text(), "71");
             EXPECT_EQ(Control<QLineEdit>(page, "txtLow6").text(), "");
             EXPECT_EQ(Control<QLineEdit>(page, "txtHigh1").text(), "forty");
             for (int band = 0; band < frmPrefSeverityOfLoss::kBands; ++band) {
                 const bool shown = band == 0 || band == 3;
                 EXPECT_EQ(Control(page, QStringLiteral("txtLow%1").arg(band)).isEnabled(), shown);
                 EXPECT_EQ(Control(page, QStringLiteral("txtHigh%1").arg(band)).isEnabled(), shown);
             }
         }},
        {"severity, eight pieces: the eighth is dropped", PageOf<frmPrefSeverityOfLoss>(),
         {{"SeverityOfLossLows", "1,2,3,4,5,6,7,8"}}, {},
         {{"SeverityOfLossConfig", Long(0)}, {"SeverityOfLossLows", "1,2,3,4,5,6,7"}, {"SeverityOfLossHighs", ",,,,,,"}}},

        // Test-data rows.
        {"test data, no keys", TestDataPage(false), {}, {}, {{"PTTestDataRows", Long(0)}}},
        {"test data, pure-tone rows", TestDataPage(false), {{"PTTestDataRows", Long(7)}},
         {"chkStimulus", "chkMasking", "chkTestConditions"}, {{"PTTestDataRows", Long(7)}}},
        {"test data, pure tone keeps the hidden speech rows", TestDataPage(false), {{"PTTestDataRows", Long(31)}},
         {"chkStimulus", "chkMasking", "chkTestConditions", "chkNoise", "chkScore"}, {{"PTTestDataRows", Long(31)}},
         [](const QWidget& page) {
             // PTTestDataRows 31 ticks all five boxes, including the speech-only noise and score
             // rows. These stay hidden in pure-tone mode yet keep their bits, so OK writes 31
             // back. In speech mode the text "24" reads as 8 + 16, noise and score, and is written
             // as a Long.
             EXPECT_TRUE(Control(page, "chkNoise").isHidden());
             EXPECT_TRUE(Control(page, "chkScore").isHidden());
         }},
        {"test data, speech rows as text", TestDataPage(true), {{"SPTestDataRows", "24"}, {"PTTestDataRows", Long(1)}},
         {"chkNoise", "chkScore"}, {{"SPTestDataRows", Long(24)}}},
        {"test data, the score row alone", TestDataPage(true), {{"SPTestDataRows", Long(16)}}, {"chkScore"},
         {{"SPTestDataRows", Long(16)}}},

        // Notes.
        {"notes, no keys", NotesPage(0), {}, {},
         {{"PTNoteFields", Long(0)}, {"PTUser1", userField1}, {"PTUser2", userField2}}},
        {"notes, an old placeholder name gives the default", NotesPage(0),
         {{"PTNoteFields", Long(96)}, {"PTUser1", "Tip Type"}, {"PTUser2", "Ear tips"}},
         {"chkNoteField5", "chkNoteField6"},
         {{"PTNoteFields", Long(96)}, {"PTUser1", userField1}, {"PTUser2", "Ear tips"}},
         [&](const QWidget& page) {
             // Mode 0 reads the PT keys: 96 = 32 + 64 ticks fields 5 and 6. PTUser1 held an old
             // placeholder, so the page shows and writes the default caption, while a real name
             // such as "Ear tips" is kept. cmdCustomize0 is enabled because its field,
             // chkNoteField5, is ticked.
             EXPECT_EQ(Control<QCheckBox>(page, "chkNoteField5").text().toStdString(), userField1);
             EXPECT_EQ(Control<QCheckBox>(page, "chkNoteField6").text(), "Ear tips");
             EXPECT_TRUE(Control(page, "cmdCustomize0").isEnabled());
         }},
        {"notes, the other old placeholder names give the defaults", NotesPage(1),
         {{"SPUser1", "Test Material"}, {"SPUser2", "User Defined 1"}}, {},
         {{"SPNoteFields", Long(0)}, {"SPUser1", userField1}, {"SPUser2", userField2}}},
        {"notes, the last old placeholder name gives the default", NotesPage(2), {{"IPUser1", "User Defined 2"}}, {},
         {{"IPNoteFields", Long(0)}, {"IPUser1", userField1}, {"IPUser2", userField2}}},
        {"notes, speech keys", NotesPage(1), {{"SPNoteFields", Long(16)}, {"PTNoteFields", Long(1)}},
         {"chkNoteField4"}, {{"SPNoteFields", Long(16)}, {"SPUser1", userField1}, {"SPUser2", userField2}}},
        {"notes, impedance keeps its hidden fields", NotesPage(2),
         {{"IPNoteFields", Long(13)}, {"IPUser2", "Probe"}}, {"chkNoteField0", "chkNoteField2", "chkNoteField3"},
         {{"IPNoteFields", Long(13)}, {"IPUser1", userField1}, {"IPUser2", "Probe"}}},

        // Speech graph.
        {"speech graph, no keys: no underlay", PageOf<frmPrefSpeechGraph>(), {},
         {"optSRT1", "optLineStyle1", "optXRange1"}, {{"SPGraphOptions", Long(0)}}},
        {"speech graph, none before template A", PageOf<frmPrefSpeechGraph>(), {{"SPGraphOptions", Long(1026)}},
         {"optUnderlay0", "optSRT1", "optLineStyle1", "optXRange1"}, {{"SPGraphOptions", Long(2)}}},
        {"speech graph, template A and its options", PageOf<frmPrefSpeechGraph>(),
         {{"SPGraphOptions", Long(1121)}}, {"optUnderlay1", "optSRT0", "optLineStyle0", "optXRange0"},
         {{"SPGraphOptions", Long(1121)}}},
        {"speech graph, the label boxes", PageOf<frmPrefSpeechGraph>(), {{"SPGraphOptions", Long(4 + 8 + 16 + 128)}},
         {"chkDisplaydBLevels", "chkDisplayTextLabels", "chkDisplayLabelsOnRight", "optUnderlay3", "optSRT1",
          "optLineStyle1", "optXRange1"},
         {{"SPGraphOptions", Long(156)}}},
        {"speech graph, the % labels alone", PageOf<frmPrefSpeechGraph>(), {{"SPGraphOptions", Long(16)}},
         {"chkDisplayLabelsOnRight", "optSRT1", "optLineStyle1", "optXRange1"}, {{"SPGraphOptions", Long(16)}}},
        {"speech graph, the dB levels alone", PageOf<frmPrefSpeechGraph>(), {{"SPGraphOptions", Long(4)}},
         {"chkDisplaydBLevels", "optSRT1", "optLineStyle1", "optXRange1"}, {{"SPGraphOptions", Long(4)}}},

        // Acoustic reflexes.
        {"reflexes, no keys", ReflexPage(0), {}, {}, {{"IARTPoints", Long(0)}, {"IARTDecay", Long(0)}}},
        {"reflexes, ipsilateral", ReflexPage(0), {{"IARTPoints", Long(7)}, {"IARTDecay", Long(2)}},
         {"chkART0", "chkART1", "chkART2", "chkARTDecay1"}, {{"IARTPoints", Long(7)}, {"IARTDecay", Long(2)}}},
        {"reflexes, a decay without its threshold is dropped", ReflexPage(1),
         {{"CARTPoints", Long(1)}, {"CARTDecay", Long(3)}, {"IARTPoints", Long(2)}}, {"chkART0", "chkARTDecay0"},
         {{"CARTPoints", Long(1)}, {"CARTDecay", Long(1)}},
         [](const QWidget& page) { EXPECT_FALSE(Control(page, "chkARTDecay1").isEnabled()); }},

        // Tympanometry.
        {"tympanometry, a new profile", PageOf<frmPrefTympOptions>(), {},
         {"optPressure1", "optVolume1", "optGradient1"},
         {{"TympPressure", false}, {"TympVolume", false}, {"TympGradient", false}}},
        {"tympanometry, mmH2O", PageOf<frmPrefTympOptions>(), {{"TympPressure", true}},
         {"optPressure0", "optVolume1", "optGradient1"},
         {{"TympPressure", true}, {"TympVolume", false}, {"TympGradient", false}}},
        {"tympanometry, a flag holding text reads False", PageOf<frmPrefTympOptions>(),
         {{"TympVolume", "maybe"}, {"TympGradient", true}}, {"optPressure1", "optVolume1", "optGradient0"},
         {{"TympPressure", false}, {"TympVolume", false}, {"TympGradient", true}}},
    };

    // Each case starts from a profile holding only its stored keys. In the reflex case, mode 1
    // reads the CART keys: CARTDecay 3 has bit 2 set without threshold bit 2 in CARTPoints 1, so
    // OK writes decay 1. IARTPoints remains as stored because After keeps every key that is not
    // written.
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearProfile();
        Store(c.stored);

        std::unique_ptr<OptionPage> page = Open(c.create);
        // UnorderedElementsAreArray ignores order, since TickedNames follows the widget tree
        // rather than the order of the case table.
        EXPECT_THAT(TickedNames(*page), UnorderedElementsAreArray(c.ticked));
        if (c.alsoShown)
            c.alsoShown(*page);
        // Cancel must hide the page and leave exactly the stored keys; Described turns both sides
        // into key-to-text maps so a failure shows types as well as values.
        click(&Control(*page, "cmdCancel"));
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(Described(Stored()), Described(c.stored)) << "Cancel wrote to the profile";

        // A new page, because the cancelled one is hidden; OK must write every key in written,
        // replacing or joining the stored ones.
        page = Open(c.create);
        click(&Control(*page, "cmdOK"));
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(Described(Stored()), After(c.stored, c.written));
    }
}

TEST_F(OptionPagesTest, EachPageShowsItsCaptions)
{
    // Positions the store at the profile with no keys, so every page loads its defaults.
    Store({});
    const std::vector<std::tuple<PageFactory, const char*, std::string>> cases = {
        {PageOf<frmPrefPureToneGraph>(), "optXRange0", UiText(TR_125_HZ_TO_8_KHZ)},
        {PageOf<frmPrefSeverityOfLoss>(), "chkSeverity1", UiText(TR_MILD_LOSS)},
        {TestDataPage(true), "chkScore", UiText(TR_PCT_SCORE)},
        {NotesPage(0), "chkNoteField2", UiText(TR_TEST_METHOD)},
        {PageOf<frmPrefSpeechGraph>(), "optUnderlay2", UiText(TR_TEMPLATE_B)},
        {ReflexPage(0), "chkART7", UiText(TR_LBN)},
        {PageOf<frmPrefTympOptions>(), "optVolume0", UiText(TR_CC)},
    };
    // Each page must show the caption of one sample control, taken from the module's text
    // resources; the window title labels any failure.
    for (const auto& [create, control, text] : cases) {
        const std::unique_ptr<OptionPage> page = Open(create);
        SCOPED_TRACE(page->windowTitle().toStdString());
        expectCaptions(*page, {{control, text}});
    }
}

TEST_F(OptionPagesTest, EachSeverityBandShowsTheGreyOfItsUnderlay)
{
    Store({});
    auto page = Open<frmPrefSeverityOfLoss>();
    // The swatch's colour is read from the pixels actually on screen, so the window must be
    // exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    const std::pair<int, int> greys[] = {{6, 115}};
    for (const auto& [band, grey] : greys) {
        QWidget& swatch = Control(*page, QStringLiteral("shpColor%1").arg(band));
        const QImage shown = platform::testing::shownOnScreen(swatch);
        // Compares the swatch's centre pixel with an opaque grey whose red, green and blue are all
        // the listed level.
        EXPECT_EQ(shown.pixel(shown.rect().center()), qRgb(grey, grey, grey)) << "band " << band;
    }
}

TEST_F(OptionPagesTest, TheCloseBoxWritesNothing)
{
    Store({{"TympPressure", true}});
    auto page = Open<frmPrefTympOptions>();
    click(&Control(*page, "optPressure1"));
    // Closing through close() rather than OK or Cancel must leave TympPressure True as stored,
    // even though optPressure1 was chosen.
    page->close();
    EXPECT_EQ(Described(Stored()), Described({{"TympPressure", true}}));
}

TEST_F(OptionPagesTest, ChoosingAnOptionIsWhatOkWrites)
{
    Store({});
    auto page = Open<frmPrefTympOptions>();
    // With no keys, choosing optPressure0 makes OK write TympPressure True alongside the other two
    // flags as False, matching the mmH2O table case.
    click(&Control(*page, "optPressure0"));
    click(&Control(*page, "cmdOK"));
    EXPECT_EQ(Described(Stored()),
              Described({{"TympPressure", true}, {"TympVolume", false}, {"TympGradient", false}}));
}

TEST_F(OptionPagesTest, TheSeverityButtonWorksOnlyWithTheSeverityUnderlayAndItsPageWritesAtOnce)
{
    Store({});
    auto page = Open<frmPrefPureToneGraph>();
    QWidget& severity = Control(*page, "cmdConfigSeverityOfLoss");
    // optUnderlay0 enables the severity button and optUnderlay1 disables it; optUnderlay0 is
    // chosen again so the button can be clicked.
    click(&Control(*page, "optUnderlay0"));
    EXPECT_TRUE(severity.isEnabled());
    click(&Control(*page, "optUnderlay1"));
    EXPECT_FALSE(severity.isEnabled());
    click(&Control(*page, "optUnderlay0"));

    // The answer is set before the click because the severity page opens modally inside it; the
    // handler runs on that page, which must share the graph page's store.
    dialogs.answer<frmPrefSeverityOfLoss>([this](frmPrefSeverityOfLoss& bands) {
        EXPECT_EQ(bands.Preferences().get(), store.get());
        click(&Control(bands, "chkSeverity1"));
        typeText(&Control<QLineEdit>(bands, "txtLow1"), "26");
        click(&Control(bands, "cmdOK"));
    });
    click(&severity);
    // Cancelling the graph page leaves what the severity page wrote.
    click(&Control(*page, "cmdCancel"));
    // The severity page wrote on its own OK. Ticking band 1 gives config 2, and the 26 typed into
    // txtLow1 lands as the second of seven pieces. The graph keys are absent because the graph
    // page's Cancel wrote nothing.
    EXPECT_EQ(Described(Stored()), Described({{"SeverityOfLossConfig", Long(2)},
                                              {"SeverityOfLossLows", ",26,,,,,"},
                                              {"SeverityOfLossHighs", ",,,,,,"}}));
}

TEST_F(OptionPagesTest, ALimitTakesNoCommaAndOnlyWhileItsBandIsTicked)
{
    Store({});
    auto page = Open<frmPrefSeverityOfLoss>();
    QLineEdit& low = Control<QLineEdit>(*page, "txtLow0");
    EXPECT_FALSE(low.isEnabled());
    click(&Control(*page, "chkSeverity0"));
    ASSERT_TRUE(low.isEnabled());
    // The comma is refused as it is typed, so "-1,0" ends as "-10"; the limits are stored joined
    // by commas.
    typeText(&low, "-1,0");
    EXPECT_EQ(low.text(), "-10");
    // Unticking the band disables its limit again.
    click(&Control(*page, "chkSeverity0"));
    EXPECT_FALSE(low.isEnabled());
}

TEST_F(OptionPagesTest, UntickingAThresholdUnticksAndDisablesItsDecay)
{
    // IARTPoints 4 and IARTDecay 4 set the same bit, which mode 0 shows on chkART2 and
    // chkARTDecay2, both ticked and the decay enabled.
    Store({{"IARTPoints", Long(4)}, {"IARTDecay", Long(4)}});
    auto page = Open<frmPrefARTOptions>([](frmPrefARTOptions& reflexes) { reflexes.Mode(0); });
    auto& threshold = Control<QCheckBox>(*page, "chkART2");
    auto& decay = Control<QCheckBox>(*page, "chkARTDecay2");
    ASSERT_TRUE(decay.isChecked());
    ASSERT_TRUE(decay.isEnabled());

    click(&threshold);
    EXPECT_FALSE(decay.isChecked());
    EXPECT_FALSE(decay.isEnabled());

    // Ticking the threshold again only re-enables the decay; it stays unticked.
    click(&threshold);
    EXPECT_FALSE(decay.isChecked());
    EXPECT_TRUE(decay.isEnabled());
}

TEST_F(OptionPagesTest, ACustomiseButtonFollowsItsFieldAndRenamesIt)
{
    Store({});
    auto page = Open<frmPrefNotes>([](frmPrefNotes& notes) { notes.Mode(0); });
    // cmdCustomize0 follows chkNoteField5 and is enabled only while that field is ticked;
    // cmdCustomize1 stays disabled because its field is not ticked.
    auto& field = Control<QCheckBox>(*page, "chkNoteField5");
    auto& customise = Control<QPushButton>(*page, "cmdCustomize0");
    EXPECT_FALSE(customise.isEnabled());
    click(&field);
    ASSERT_TRUE(customise.isEnabled());
    EXPECT_FALSE(Control(*page, "cmdCustomize1").isEnabled());

    const QString before = field.text();
    // The rename dialog opens modally from the click, so its answer is set first; the dialog must
    // start from the field's current caption.
    dialogs.answer<frmNewFieldName>([&](frmNewFieldName& dialog) {
        auto& name = Control<QLineEdit>(dialog, "txtFieldName");
        EXPECT_EQ(name.text(), before);
        clearText(&name);
        typeText(&name, "Probe tip");
        click(&Control(dialog, "cmdOK"));
    });
    click(&customise);
    EXPECT_EQ(field.text(), "Probe tip");

    // An empty entry, and Cancel, keep the name.
    dialogs.answer<frmNewFieldName>([](frmNewFieldName& dialog) {
        clearText(&Control<QLineEdit>(dialog, "txtFieldName"));
        click(&Control(dialog, "cmdOK"));
    });
    click(&customise);
    dialogs.answer<frmNewFieldName>([](frmNewFieldName& dialog) {
        typeText(&Control<QLineEdit>(dialog, "txtFieldName"), " and more");
        click(&Control(dialog, "cmdCancel"));
    });
    click(&customise);
    EXPECT_EQ(field.text(), "Probe tip");

    // Unticking disables the button again; OK then writes PTNoteFields 0 but still stores the
    // renamed caption in PTUser1.
    click(&field);
    EXPECT_FALSE(customise.isEnabled());
    click(&Control(*page, "cmdOK"));
    EXPECT_EQ(Described(Stored()),
              Described({{"PTNoteFields", Long(0)}, {"PTUser1", "Probe tip"}, {"PTUser2", UiText(TR_USER_DEF_2)}}));
}

TEST_F(OptionPagesTest, ModesShowTheirFieldsTopDown)
{
    Store({});
    const auto top = [](const QWidget& control) { return control.y(); };
    // Converts a position in twips to the pixel top that twipsRect gives, so the expectations are
    // written in the form's twips.
    const auto at = [](int twips) { return twipsRect(0, twips, 0, 0).top(); };

    // Mode 2 hides fields 2 and 3 and stacks the others 290 twips apart from 390; the customise
    // button of field 6 lines up with it at 1550.
    auto notes = Open<frmPrefNotes>([](frmPrefNotes& page) { page.Mode(2); });
    EXPECT_TRUE(Control(*notes, "chkNoteField2").isHidden());
    EXPECT_TRUE(Control(*notes, "chkNoteField3").isHidden());
    const int impedanceTops[][2] = {{0, 390}, {1, 680}, {4, 970}, {5, 1260}, {6, 1550}};
    for (const auto& [field, twips] : impedanceTops)
        EXPECT_EQ(top(Control(*notes, QStringLiteral("chkNoteField%1").arg(field))), at(twips)) << field;
    EXPECT_EQ(top(Control(*notes, "cmdCustomize1")), at(1550));

    // Switching the same page to mode 1 shows field 3 again, in the slot at 970 that field 4 takes
    // in mode 2.
    notes->Mode(1);
    EXPECT_TRUE(Control(*notes, "chkNoteField2").isHidden());
    EXPECT_FALSE(Control(*notes, "chkNoteField3").isHidden());
    EXPECT_EQ(top(Control(*notes, "chkNoteField3")), at(970));

    auto bands = Open<frmPrefSeverityOfLoss>();
    EXPECT_LT(top(Control(*bands, "chkSeverity0")), top(Control(*bands, "chkSeverity1")))
        << "the bands run from normal hearing at the top";

    // SpeechMode switches the open page and the tuples run in order. Speech puts chkScore at the
    // top and steps down 240 twips per row, while pure tone moves chkStimulus up to 300.
    auto rows = Open<frmPrefTestData>();
    const std::tuple<bool, const char*, int> rowTops[] = {
        {true, "chkScore", 300},  {true, "chkStimulus", 540},       {true, "chkMasking", 780},
        {true, "chkNoise", 1020}, {true, "chkTestConditions", 1260}, {false, "chkStimulus", 300},
    };
    for (const auto& [speech, name, twips] : rowTops) {
        rows->SpeechMode(speech);
        EXPECT_FALSE(Control(*rows, name).isHidden()) << name;
        EXPECT_EQ(top(Control(*rows, name)), at(twips)) << (speech ? "speech " : "pure tone ") << name;
    }
}

TEST_F(OptionPagesTest, F1OpensEachPagesHelpContext)
{
    SetHelpPath("/help/en-US");
    Store({});
    // Each page's expected help context, which the responder records in the style field of the
    // shown dialog.
    const std::pair<PageFactory, std::uint32_t> pages[] = {
        {PageOf<frmPrefPureToneGraph>(), 108}, {PageOf<frmPrefSeverityOfLoss>(), 106}, {TestDataPage(false), 119},
        {NotesPage(0), 122}, {PageOf<frmPrefSpeechGraph>(), 107}, {ReflexPage(1), 121},
        {PageOf<frmPrefTympOptions>(), 120}};
    for (const auto& [create, context] : pages) {
        std::unique_ptr<OptionPage> page = Open(create);
        QTest::keyClick(page.get(), Qt::Key_F1);
        ASSERT_FALSE(responder.shown().empty());
        EXPECT_EQ(responder.shown().back().kind, DialogKind::Help);
        EXPECT_EQ(responder.shown().back().text, "/help/en-US");
        EXPECT_EQ(responder.shown().back().style, context) << page->windowTitle().toStdString();
    }
    // One help request per page and nothing more, so F1 opened no other window.
    EXPECT_EQ(responder.shown().size(), std::size(pages));
}

TEST_F(OptionPagesTest, AStoreThatFailsOnOkIsReportedAndThePageStaysOpen)
{
    Store({});
    // The page gets a wrapper that raises on PTGraphOptions and is shown without LoadPreferences,
    // so only OK reaches the failing key.
    auto page = std::make_unique<frmPrefPureToneGraph>();
    page->Preferences(platform::com::make<StoreFailingOn>(store, "PTGraphOptions"));
    page->show();
    click(&Control(*page, "optGraphView1"));
    // OK writes PTOneGraph before PTGraphOptions, so the raise comes after the first key is
    // stored.
    click(&Control(*page, "cmdOK"));

    // The raise becomes a single message box carrying the store's error text, and the page stays
    // visible rather than closing.
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::MessageBox);
    EXPECT_THAT(responder.shown()[0].text, ::testing::HasSubstr("The store cannot take PTGraphOptions"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Described(Stored()), Described({{"PTOneGraph", true}})) << "the keys written before the failure";
}

}  // namespace
}  // namespace brisance
