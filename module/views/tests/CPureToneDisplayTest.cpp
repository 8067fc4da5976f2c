// What the pure-tone view shows: the data layer's curves on the charts of
// their ears, the averages, the notes, its captions, its layout and the
// ear charts' grid.

#include "module/views/tests/PureToneViewFixture.h"

#include "module/panels/INotes.h"
#include "module/panels/IPTATable.h"
#include "module/panels/VerticalLabel.h"
#include "module/panels/ctlTolvaneButton.h"
#include "module/views/PureToneChartGrid.h"
#include "module/views/PureToneLayout.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <map>

namespace brisance {
namespace {

using testing::AirItem;
using testing::BoneItem;
using testing::PureToneViewTest;

using Keys = std::vector<std::int32_t>;
// The data layer's ear codes, given to addCurve and point lookups as a curve's ear; the charts are
// indexed 0 and 1 separately from these.
constexpr std::int32_t kLeft = vellum::kEarLeft;
constexpr std::int32_t kRight = vellum::kEarRight;
constexpr std::int32_t kBinaural = vellum::kEarBinaural;
// A mask over frequency bits: bits 2, 4 and 6 give 4 + 16 + 64 = 84. The next test bears out that
// these pick 500, 1000 and 2000 Hz: points of 10, 20 and 30 dB average to "20", and bit 2 alone
// gives "10".
constexpr std::int32_t kAverageOf500To2000 = 1 << 2 | 1 << 4 | 1 << 6;
constexpr std::int32_t k2000Hz = 1 << 6;

// Adds read-backs of what the fixture's view draws: a line's visibility, an ear's caption, and the
// proportion a chart's plot keeps.
class DisplayTest : public PureToneViewTest {
public:
    // Starts from VARIANT_FALSE so a getter that writes nothing reads as hidden; any value other
    // than false counts as shown.
    bool visible(int chart, std::int32_t key) const
    {
        lumenplot::VARIANT_BOOL shown = lumenplot::VARIANT_FALSE;
        line(chart, key)->get_Visible(&shown);
        return shown != lumenplot::VARIANT_FALSE;
    }

    // The caption over chart `chart`, found by its object name, so chart 1's is "lblEar1".
    QLabel& earLabel(int chart) const { return *view->findChild<QLabel*>(QStringLiteral("lblEar%1").arg(chart)); }

    // One octave across over 20 dB down on a chart's plot, in pixels: 1 on a
    // true audiogram.
    double proportion(int chart) const
    {
        // The margins come back in twips and are turned into pixels before they are taken off the
        // widget's size; left and right (and top and bottom) are summed before that turn, so the
        // plot loses one rounding, not two.
        lumenplot::IChart& shown = view->chtEar(chart).chart();
        double left = 0, top = 0, right = 0, bottom = 0;
        shown.get_LeftMargin(&left);
        shown.get_TopMargin(&top);
        shown.get_RightMargin(&right);
        shown.get_BottomMargin(&bottom);
        const QWidget& widget = *view->chtEar(chart).widget();
        const double plotWidth = widget.width() - platform::ui::twipsToPixelsX(static_cast<int>(left + right));
        const double plotHeight = widget.height() - platform::ui::twipsToPixelsY(static_cast<int>(top + bottom));
        // The grid of the normal range gives the axes' extents in chart units, which map linearly
        // onto the plot's pixels.
        const PureToneChartGrid grid = PureToneChartGridFor(testing::kNormalRange);
        // Pixels per octave: with a 500-pixel plot, an X span of 1000 and an octave width of 100,
        // this is 500 * 100 / 1000 = 50.
        const double octave = plotWidth * grid.OctaveWidth / (grid.XMax - grid.XMin);
        // Pixels per 20 dB, scaled in the same way by the Y span.
        const double twentyDb = plotHeight * 20 / (grid.YMax - grid.YMin);
        return octave / twentyDb;
    }
};

// The same data is shown under every mode and side, so each case checks only where the lines land.
// A separate check covers the curves the palette has no test for: they stay in the data and are
// reported in one dialog.
TEST_F(DisplayTest, TheCurvesOfPaletteTestsStandOnTheChartsOfTheirEars)
{
    // A reflex test on the palette; reflexes still stay off the audiogram.
    const auto reflex = tests->Add("4-0-1-");
    // Type 8 is the curve type of the reflex curve added below, so the palette holds a test for
    // it, yet no line of type 8 shows in any case.
    reflex->TestType = 8;
    reflex->Condition = 2;
    reflex->Left0Unmasked = 1;
    AddPaletteItemForCurvePref(reflex, *view->PaletteItems(), false);

    // addCurve takes a curve type, an ear and {frequency, level} points; every curve here has one
    // point at 1000 Hz.
    addCurve(1, kLeft, {{1000, 20}});
    addCurve(1, kRight, {{1000, 30}});
    addCurve(1, kBinaural, {{1000, 25}});
    addCurve(2, kLeft, {{1000, 10}});
    addCurve(8, kLeft, {{1000, 85}});     // reflexes
    addCurve(5, kLeft, {{1000, 60}});     // "2-3-1-": no such test
    addCurve(4, kBinaural, {{1000, 70}}); // MCL has no binaural item
    // A test hidden in the graph keeps its line on the chart; the line is only made invisible, as
    // visible() checks below.
    view->PaletteItems()->ItemByID(BoneItem)->HideInGraph = true;

    // The keys each chart's lines are expected to have, in lineKeys' order, and the chart that
    // holds the left ear's lines, where the hidden bone line is looked for.
    struct Case {
        std::int32_t mode;
        bool rightOnLeft;
        Keys chart0;
        Keys chart1;
        int boneChart;
    };
    // CurveIDs: air 1, bone 2.
    const Case cases[] = {
        {1, false, {1, 2, 1001}, {1, 1001}, 0},
        {1, true, {1, 1001}, {1, 2, 1001}, 1},
        {0, false, {-1, 1, 2, 1001}, {}, 0},
        {0, true, {-1, 1, 2, 1001}, {}, 0},
    };
    // Each case sets the side and then the mode on the view left by the case before. Only the
    // chart keys and the bone line's visibility are compared.
    for (const Case& c : cases) {
        view->RightOnLeft(c.rightOnLeft);
        view->Mode(c.mode);
        EXPECT_EQ(lineKeys(0), c.chart0) << "mode " << c.mode << ", right on left " << c.rightOnLeft;
        EXPECT_EQ(lineKeys(1), c.chart1) << "mode " << c.mode << ", right on left " << c.rightOnLeft;
        // The bone line is looked for on boneChart, the chart showing the left ear: chart 0 unless
        // the right ear is put on the left in the two-chart mode.
        EXPECT_FALSE(visible(c.boneChart, 2)) << "the hidden bone-conduction test";
        EXPECT_TRUE(visible(c.boneChart, 1));
    }
    // Back to two charts with the left ear on chart 0, so the right ear's red point and the
    // binaural green point are looked for on chart 1.
    view->Mode(1);
    view->RightOnLeft(false);
    EXPECT_GT(pixelsOfColour(1, 500, 30, testing::kRed), 10);
    EXPECT_GT(pixelsOfColour(1, 500, 25, testing::kGreen), 10);
    // saved gathers one snapshot per undo step the view writes.
    EXPECT_TRUE(saved.empty()) << "showing the data is no edit";

    // The curves without a palette test are kept, and told of once, however
    // often the data is shown again.
    EXPECT_TRUE(point(5, kLeft, 1000));
    EXPECT_TRUE(point(4, kBinaural, 1000));
    // One dialog for both unmatched curves: a heading, then one line per curve naming its test by
    // its texts, joined by commas.
    ASSERT_EQ(responder.shown().size(), 1u);
    const platform::ui::ShownDialog& told = responder.shown()[0];
    EXPECT_EQ(told.text, text(TR_PURE_TONE_TESTS_MISSING) + "\n" + text(TR_MCL) + "," + text(TR_SPEAKER) + "," +
                             text(TR_UNAIDED) + "\n" + text(TR_MCL) + "," + text(TR_PHONES) + "," +
                             text(TR_UNAIDED) + "," + text(TR_BINAURAL));
    EXPECT_EQ(told.title, text(TR_PROGRAM_TITLE));
    EXPECT_EQ(told.style, platform::ui::MB_ICONSTOP);

    // A new load tells of them again.
    view->DataLoaded();
    view->ShowDataInDataLayer();
    EXPECT_EQ(responder.shown().size(), 2u);
}

// The average frequencies are stored per ear in the data layer, and 0 there means none were
// stored.
TEST_F(DisplayTest, AnAudiogramWithoutAveragedFrequenciesIsShownWithTheViewsAndKeepsThemOnlyWhenEdited)
{
    addCurve(1, kLeft, {{500, 10}, {1000, 20}, {2000, 30}});
    view->FrequenciesToAverage(kAverageOf500To2000);
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "20");

    // An action stored without them is shown with the view's frequencies,
    // and showing it writes nothing into it.
    for (const auto put : {&vellum::IVellumDataLayer::put_AverageFrequenciesLeft,
                           &vellum::IVellumDataLayer::put_AverageFrequenciesRight})
        (data.get()->*put)(0);
    // A snapshot of the stored action, to show below that displaying it changed nothing.
    const auto stored = data->get_Data();
    view->ShowDataInDataLayer();
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "20");
    // With none stored, the average panel uses the view's mask, 84.
    EXPECT_EQ(view->PureToneAverage()->AverageFrequencies(kLeft), kAverageOf500To2000);
    EXPECT_EQ(data->get_Data(), stored);
    EXPECT_FALSE(view->DataNeedsSaved());

    // An action's own frequencies stay its own.
    data->put_AverageFrequenciesLeft(1 << 2);
    view->ShowDataInDataLayer();
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "10");
    // An action's own mask does not become the view's setting.
    EXPECT_EQ(view->FrequenciesToAverage(), kAverageOf500To2000);

    // Edited, the action keeps the frequencies it was shown with, to be saved.
    data->put_AverageFrequenciesLeft(0);
    select(AirItem);
    // A click plotting a point is an edit. The snapshot saved for its undo is taken before the
    // frequencies are written, so it still equals the stored action.
    clickAt(1, 500, 40);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].data, stored) << "undo gives the action back as it was stored";
    EXPECT_EQ(data->get_AverageFrequenciesLeft(), kAverageOf500To2000);
    EXPECT_EQ(data->get_AverageFrequenciesRight(), kAverageOf500To2000);
    EXPECT_TRUE(view->DataNeedsSaved());

    // The double-weight frequencies reach the data layer too, so that the
    // report prints the average shown here.
    view->FrequenciesToDblAverage(k2000Hz);
    EXPECT_EQ(data->get_DoubleAverageFrequenciesLeft(), k2000Hz);
    EXPECT_EQ(data->get_DoubleAverageFrequenciesRight(), k2000Hz);
    EXPECT_EQ(view->PureToneAverage()->DoubleAverageFrequencies(kLeft), k2000Hz);
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "22") << "(10 + 20 + 30 + 30) / 4, halves to even";
}

// Clear empties the charts, the table, the average and the notes, yet the data layer keeps its
// curve and the chart's back lines stay.
TEST_F(DisplayTest, ClearEmptiesWhatTheViewShowsButTheUnderlay)
{
    addCurve(1, kLeft, {{500, 10}, {1000, 20}});
    view->FrequenciesToAverage(kAverageOf500To2000);
    select(AirItem);
    // The test-data panel's PointPlot signal adds a second point at 2000 Hz, 30 dB, on the left
    // ear, as the table would.
    emit view->TestDataPanel()->PointPlot(2000, 30, 0, kLeft, 0);
    // The notes are addressed by a category and a section before a value is read or written.
    notes->put_Category(0);
    notes->put_Section(0);
    notes->put_Value("Comments", "quiet booth");
    view->ShowDataInDataLayer();
    ASSERT_EQ(view->Notes()->GetNoteTypeText(6), "quiet booth");
    // A line of key 7 is added to the back lines of chart 0 before the Clear, to see whether the
    // Clear keeps it.
    platform::com::ComPtr<lumenplot::ILines> backLines;
    view->chtEar(0).chart().get_BackLines(backLines.put());
    platform::com::ComPtr<lumenplot::ILine> underlay;
    backLines->Add(7, underlay.put());

    // The flag is cleared first, so the last check sees only what Clear itself sets.
    view->DataNeedsSaved(false);
    view->Clear();
    EXPECT_EQ(lineKeys(0), Keys{});
    EXPECT_EQ(cell(0, 6, 0), "");
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "");
    EXPECT_EQ(view->Notes()->GetNoteTypeText(6), "");
    lumenplot::VARIANT_BOOL kept = lumenplot::VARIANT_FALSE;
    backLines->ItemExist(7, &kept);
    EXPECT_EQ(kept, lumenplot::VARIANT_TRUE) << "the back lines belong to the underlay";
    EXPECT_FALSE(view->DataNeedsSaved()) << "clearing the notes is no edit";
    // Clear touches only what is shown; the data layer still holds its one curve.
    EXPECT_EQ(data->get_PureToneCurves()->get_Count(), 1);
}

// Typing in the notes panel's comments box writes the value into the notes data and marks the view
// as edited; once the view is disabled, a change to the box writes neither.
TEST_F(DisplayTest, ANotesEditIsWrittenUnlessTheViewIsReadOnly)
{
    auto& comments = *view->Notes()->findChild<QPlainTextEdit*>("txtComments");
    // keyClicks types the characters one by one, as a user would.
    QTest::keyClicks(&comments, "ok");
    notes->put_Category(0);
    notes->put_Section(0);
    EXPECT_EQ(notes->get_Value("Comments"), platform::runtime::Variant("ok"));
    EXPECT_TRUE(view->DataNeedsSaved());

    view->DataNeedsSaved(false);
    // Enabled(false) puts the view in read-only mode; setPlainText then changes only the box.
    view->Enabled(false);
    comments.setPlainText("changed");
    EXPECT_EQ(notes->get_Value("Comments"), platform::runtime::Variant("ok"));
    EXPECT_FALSE(view->DataNeedsSaved());
}

// A view with a data layer but no palette tests draws no line and shows no dialog, even though the
// data holds a curve.
TEST_F(DisplayTest, AViewNotYetSetUpShowsNoCurvesAndRaisesNothing)
{
    addCurve(1, kLeft, {{1000, 20}});
    CPureTone bare(window.get());
    bare.DataLayer(data);
    bare.Mode(0);
    bare.ShowDataInDataLayer();
    bare.InitializeCharts(testing::kNormalRange);  // still no tests
    platform::com::ComPtr<lumenplot::ILines> lines;
    bare.chtEar(0).chart().get_Lines(lines.put());
    // The lines are walked through their enumerator: a first Next that does not return S_OK means
    // there are no lines at all.
    platform::com::ComPtr<platform::com::IUnknown> walk;
    lines->get__NewEnum(walk.put());
    platform::runtime::Variant first;
    EXPECT_NE(walk.as<platform::com::IEnumVARIANT>()->Next(1, &first, nullptr), platform::com::S_OK);
    EXPECT_TRUE(responder.shown().empty());
}

// Every caption is taken from the view's language loader, including the ones the mode and side
// change.
TEST_F(DisplayTest, CaptionsComeFromTheTextLoader)
{
    EXPECT_EQ(earLabel(0).text().toStdString(), text(TR_LEFT_EAR));
    EXPECT_EQ(earLabel(1).text().toStdString(), text(TR_RIGHT_EAR));
    // With the right ear on the left, chart 0's caption names the right ear.
    view->RightOnLeft(true);
    EXPECT_EQ(earLabel(0).text().toStdString(), text(TR_RIGHT_EAR));
    view->Mode(0);
    // With both ears on one chart, its caption joins the two names with " / ", the right ear first
    // because the side setting is still on.
    EXPECT_EQ(earLabel(0).text().toStdString(), text(TR_RIGHT_EAR) + " / " + text(TR_LEFT_EAR));
    EXPECT_EQ(view->findChild<ctlTolvaneButton*>("butMasked")->Caption(), text(TR_MASKED));
    EXPECT_EQ(view->findChild<ctlTolvaneButton*>("butBinaural")->Caption(), text(TR_BINAURAL));
    EXPECT_EQ(view->findChild<VerticalLabel*>()->Caption(), text(TR_HEARING_LEVEL_IN_DECIBELS_DB));
    EXPECT_EQ(view->Palette()->HideButtonBaseText(), text(TR_HIDE_PCTS_CURVE));
    EXPECT_FALSE(view->Palette()->ShowAddTestButton());
    // The test-data table names its rows.
    const auto tableLabel = [this](const char* name) {
        return view->TestDataPanel()->findChild<QLabel*>(name)->text().toStdString();
    };
    EXPECT_EQ(tableLabel("lblRowLabel1"), text(TR_THRESHOLD));
    EXPECT_EQ(tableLabel("lblRowLabel2"), text(TR_MASKING));

    // Another loader shows only after LoadStrings.
    auto german = std::make_shared<CLangLoader>();
    ASSERT_TRUE(german->OpenResourceLibrary(BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceDEU.so"));
    view->LanguageLoader(german);
    EXPECT_EQ(view->findChild<ctlTolvaneButton*>("butMasked")->Caption(), text(TR_MASKED));
    view->LoadStrings();
    EXPECT_EQ(view->findChild<ctlTolvaneButton*>("butMasked")->Caption(), german->LoadResString(TR_MASKED));
}

// Layout.

PureToneLayoutInput LayoutInput()
{
    // The baseline for every layout case: width 12000, two charts, every panel shown, and a plot
    // as high as it is wide.
    PureToneLayoutInput input;
    input.Width = 12000;
    input.ChartCount = 2;
    input.ShowTestDataTable = input.ShowPureToneAverage = input.ShowNotes = true;
    input.PlotHeightPerWidth = 1.0;
    input.ChartMarginsAcross = 600;
    input.ChartMarginsDown = 480;
    // The palette's height comes from a function; here it is 400 whatever the argument.
    input.PaletteHeight = [](int) { return 400; };
    input.TableHeight = 1500;
    input.AverageHeight = 1800;
    input.NotesHeight = 2935;
    return input;
}

// The sums: 60 + 300 + 5760 + 120 + 810 + 120 + 1500 + 120 + 2935 + 60 = 11785. One chart is 11880
// wide, with a plot 11280 high plus 480 of margins: 11760, 6000 more. The table takes itself and
// its gap, 1620. The average's 1800 in place of the notes' 2935 saves 1135, and neither saves 2935
// + 120 = 3055. A 1000-high palette takes 190 more than the 810 row. The 300 of level caption
// takes 150 off each chart's width, and so off its height, and the frequency caption adds a 300
// row.
TEST(PureToneLayout, RowsStackUnderTheChartsAndHiddenPanelsTakeNoRoom)
{
    // With every row: margin 60, ear labels 300, charts 5760 (a pair's plot
    // 5880 - 600 wide, as high, and the margins), gap 120, the palette row
    // 810 (the two buttons), gap and table 1500, gap and the notes 2935,
    // margin 60.
    struct Case {
        const char* what;
        std::function<void(PureToneLayoutInput&)> change;
        int height;
    };
    const Case cases[] = {
        {"everything", [](PureToneLayoutInput&) {}, 11785},
        {"one chart: as wide as the row, and as high", [](PureToneLayoutInput& in) { in.ChartCount = 1; },
         11785 + 6000},
        {"no table", [](PureToneLayoutInput& in) { in.ShowTestDataTable = false; }, 11785 - 1620},
        {"no notes: the average sets the row", [](PureToneLayoutInput& in) { in.ShowNotes = false; }, 11785 - 1135},
        {"neither average nor notes",
         [](PureToneLayoutInput& in) { in.ShowNotes = in.ShowPureToneAverage = false; }, 11785 - 3055},
        {"a high palette", [](PureToneLayoutInput& in) { in.PaletteHeight = [](int) { return 1000; }; }, 11975},
        {"axis captions: a narrower pair and the frequency caption",
         [](PureToneLayoutInput& in) { in.ShowAxisCaptions = true; }, 11785 - 150 + 300},
    };
    for (const Case& c : cases) {
        PureToneLayoutInput input = LayoutInput();
        c.change(input);
        EXPECT_EQ(LayOutPureTone(input).Height, c.height) << c.what;
    }

    // Chart 1 starts at 60 + 5880 + 120 = 6060, and the palette at 360 + 5760 + 120 = 6240.
    const PureToneLayout pair = LayOutPureTone(LayoutInput());
    EXPECT_EQ(pair.Charts[0], QRect(60, 360, 5880, 5760));
    EXPECT_EQ(pair.Charts[1], QRect(6060, 360, 5880, 5760));
    EXPECT_EQ(pair.EarLabels[1], QRect(6060, 60, 5880, 300));
    EXPECT_EQ(pair.Palette.top(), 6240);
    EXPECT_EQ(pair.MaskedButton.right() + 1, 11940) << "the buttons stand at the palette's right";
    // The table runs the full width inside the margins, 12000 - 2 * 60 = 11880; its top is 6240 +
    // 810 + 120 = 7170.
    EXPECT_EQ(pair.Table, QRect(60, 7170, 11880, 1500));
    EXPECT_EQ(pair.Average.left(), 60);
    EXPECT_EQ(pair.Notes.left(), pair.Average.right() + 1 + 120);
    EXPECT_EQ(pair.Notes.right() + 1, 11940);

    // A single chart with no average: the chart spans the row, 11880 by 11280 + 480, and the notes
    // start at the left margin.
    PureToneLayoutInput alone = LayoutInput();
    alone.ChartCount = 1;
    alone.ShowPureToneAverage = false;
    const PureToneLayout single = LayOutPureTone(alone);
    EXPECT_EQ(single.Charts[0], QRect(60, 360, 11880, 11760));
    EXPECT_TRUE(single.Charts[1].isEmpty());
    EXPECT_EQ(single.Notes.left(), 60);
}

// The height of a chart's plot for its width, over the audiogram's (one
// octave across for 20 dB down); 1 where the chart keeps the proportion.
double ProportionOf(const QRect& chart, const PureToneLayoutInput& input)
{
    const double plotWidth = chart.width() - input.ChartMarginsAcross;
    const double plotHeight = chart.height() - input.ChartMarginsDown;
    return plotHeight / plotWidth / input.PlotHeightPerWidth;
}

// A Height of 0 lets the width size the charts; the other cases fit a port. A ratio of 0.95 makes
// the plots slightly lower than they are wide.
TEST(PureToneLayout, EveryChartKeepsTheAudiogramsProportionCentredInItsRow)
{
    struct Case {
        const char* what;
        int charts;
        int height;
        bool captions;
    };
    const Case cases[] = {
        {"a pair, sized by the width", 2, 0, false},
        {"one chart, sized by the width", 1, 0, true},
        {"a pair in a port that fits everything", 2, 20000, true},
        {"a pair in a low port", 2, 9000, false},
        {"one chart in a low port", 1, 9000, true},
        {"one chart in a very low port", 1, 4000, false},
    };
    for (const Case& c : cases) {
        PureToneLayoutInput input = LayoutInput();
        input.PlotHeightPerWidth = 0.95;
        input.ChartCount = c.charts;
        input.Height = c.height;
        input.ShowAxisCaptions = c.captions;
        const PureToneLayout layout = LayOutPureTone(input);
        for (int slot = 0; slot < c.charts; ++slot)
            EXPECT_NEAR(ProportionOf(layout.Charts[slot], input), 1.0, 0.05) << c.what << ", chart " << slot;
        const int left = layout.Charts[0].left();
        const int right = layout.Charts[c.charts - 1].right() + 1;
        // The row starts after the 60 margin, and after the 300-wide level caption when captions
        // are shown; it ends at 12000 - 60 = 11940. The charts must be centred within 1.
        const int rowLeft = c.captions ? 60 + 300 : 60;
        EXPECT_NEAR(left - rowLeft, 11940 - right, 1) << c.what << ": centred";
        if (c.captions) {
            // The level caption stands just left of the first chart, and the frequency caption
            // spans exactly the charts.
            EXPECT_EQ(layout.LevelCaption.right() + 1, left) << c.what;
            EXPECT_EQ(layout.FrequencyCaption.left(), left) << c.what;
            EXPECT_EQ(layout.FrequencyCaption.right() + 1, right) << c.what;
        }
    }
}

// When the port is too low, the charts shrink first; what must stay whole in the port changes from
// the notes to the palette.
TEST(PureToneLayout, TheChartsShrinkSoThatTheViewFitsItsPort)
{
    // Sized by the width, everything takes 11785 (the first test).
    struct Case {
        const char* what;
        int port;
        // The lowest part that must stand whole in the port, and the height
        // the view then needs.
        const char* whole;
        // 4675 is what stands below the palette: 120 + 1500 + 120 + 2935.
        int height;
    };
    const Case cases[] = {
        {"a port higher than the view needs: no change", 15000, "notes", 11785},
        {"a lower port: everything fits, the charts lower", 11000, "notes", 11000},
        {"too low for readable charts and the panels: charts and palette", 7000, "palette", 7000 + 4675},
        {"lower still: charts and palette, as low as needs be", 4000, "palette", 4000 + 4675},
    };
    for (const Case& c : cases) {
        PureToneLayoutInput input = LayoutInput();
        input.Height = c.port;
        const PureToneLayout layout = LayOutPureTone(input);
        // The part named by the case has to end within the port, and the height is allowed 2 off.
        const QRect& whole = std::string(c.whole) == "notes" ? layout.Notes : layout.Palette;
        EXPECT_LE(whole.bottom() + 1, c.port) << c.what;
        EXPECT_NEAR(layout.Height, c.height, 2) << c.what;
    }
}

TEST_F(DisplayTest, TheDisplayModeShowsOneChartOrBoth)
{
    QWidget& chart0 = *view->chtEar(0).widget();
    QWidget& chart1 = *view->chtEar(1).widget();
    // The pair's height and width, for comparison once one chart is zoomed and panels are hidden.
    const int pairHeight = view->HeightNeeded();
    const int pairWidth = chart0.width();

    EXPECT_NEAR(proportion(0), 1.0, 0.05) << "a pair";
    EXPECT_NEAR(proportion(1), 1.0, 0.05) << "a pair";

    view->DisplayMode(0);
    EXPECT_TRUE(chart0.isVisible());
    EXPECT_FALSE(chart1.isVisible());
    EXPECT_FALSE(earLabel(1).isVisible());
    EXPECT_GT(chart0.width(), pairWidth) << "a zoomed chart takes the room of both";
    EXPECT_NEAR(proportion(0), 1.0, 0.05) << "zoomed on the left chart";
    // The zoomed chart is centred in the view within 2 pixels.
    EXPECT_NEAR(chart0.x(), view->width() - chart0.geometry().right() - 1, 2) << "centred";

    view->DisplayMode(1);
    EXPECT_FALSE(chart0.isVisible());
    EXPECT_TRUE(chart1.isVisible());
    EXPECT_EQ(chart1.x(), chart0.x()) << "the one chart stands where the other stood";
    EXPECT_NEAR(proportion(1), 1.0, 0.05) << "zoomed on the right chart";

    // DisplayMode 2 with both ears on one chart keeps chart 1 hidden, and chart 0 keeps its
    // proportion.
    view->DisplayMode(2);
    view->Mode(0);
    EXPECT_FALSE(chart1.isVisible()) << "both ears share chtEar(0)";
    EXPECT_NEAR(proportion(0), 1.0, 0.05) << "single graph";

    view->Mode(1);
    // With every panel hidden the view needs less height than with them all; showing the notes
    // alone then shows no average beside them.
    view->ShowNotes(false);
    view->ShowPureToneAverage(false);
    view->ShowTestDataTable(false);
    EXPECT_FALSE(view->TestDataPanel()->isVisible());
    EXPECT_LT(view->HeightNeeded(), pairHeight);
    view->ShowNotes(true);
    EXPECT_TRUE(view->Notes()->isVisible()) << "the notes without the average";
    EXPECT_FALSE(view->PureToneAverage()->isVisible());
    // WidthNeeded gives at least kMinimumWidth: a request of 5000 gets the minimum, one of 20000
    // is kept as it is.
    EXPECT_EQ(view->WidthNeeded(5000), CPureTone::kMinimumWidth);
    EXPECT_EQ(view->WidthNeeded(20000), 20000);
}

// The charts' grid.

TEST(PureToneChartGrid, TheGraphOptionsGiveTheAxesAndTheirLines)
{
    // What each options value should give: the count of X lines and the last one's position, the
    // last labelled level and the Y maximum (always 15 above that level), where the X labels sit,
    // how the inter-octave and 5-dB lines look, and two flags copied from the options.
    struct Case {
        std::int32_t options;
        std::size_t xLines;
        double lastX;
        double lastLevel;
        double yMax;
        lumenplot::TXLabelPosition labels;
        bool interOctaveShown;
        bool interOctaveDashed;
        bool stepsShown;
        bool buffer;
        bool captions;
    };
    const Case cases[] = {
        {0, 13, 946, 130, 145, lumenplot::grid_OnBottom, false, false, false, false, false},
        {32 | 128 | 512, 11, 950, 120, 135, lumenplot::grid_OnBottom, true, false, false, false, false},
        {32 | 0x2000 | 1024 | 256, 11, 950, 130, 145, lumenplot::grid_OnTop, true, true, true, false, false},
        {128 | 0x2000 | 64 | 4096, 13, 946, 130, 145, lumenplot::grid_OnBottom, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        const PureToneChartGrid grid = PureToneChartGridFor(c.options);
        ASSERT_EQ(grid.XGridLines.size(), c.xLines) << "options " << c.options;
        // In every case the first X line is at 50, labelled "125", shown and solid.
        EXPECT_EQ(grid.XGridLines.front(), (ChartGridLine{50, "125", true, false}));
        EXPECT_EQ(grid.XGridLines.back().Position, c.lastX);
        // Index 3 is an unlabelled inter-octave line; the options decide whether it is shown and
        // whether it is dashed.
        const ChartGridLine& at750 = grid.XGridLines[3];
        EXPECT_EQ(at750.Label, "");
        EXPECT_EQ(at750.Visible, c.interOctaveShown) << "options " << c.options;
        EXPECT_EQ(at750.Dashed, c.interOctaveDashed) << "options " << c.options;
        EXPECT_EQ(grid.XMin, 0);
        EXPECT_EQ(grid.XMax, 1000);

        EXPECT_EQ(grid.YGridLines.front(), (ChartGridLine{-10, "-10", true, false}));
        EXPECT_EQ(grid.YGridLines.back(), (ChartGridLine{c.lastLevel, std::to_string(int(c.lastLevel)), true, false}));
        // The -5 line is an unlabelled 5-dB step, dashed in every case and shown only as the
        // options say.
        EXPECT_EQ(grid.YGridLines[1], (ChartGridLine{-5, "", c.stepsShown, true})) << "options " << c.options;
        EXPECT_EQ(grid.YMin, -25);
        EXPECT_EQ(grid.YMax, c.yMax);
        EXPECT_EQ(grid.XLabelPosition, c.labels);
        EXPECT_EQ(grid.UseSymbolToLineBuffer, c.buffer);
        EXPECT_EQ(grid.ShowAxisCaptions, c.captions);
    }
}

// Checks the drawn pixels, not the grid's data: a labelled level line is solid, a 5-dB line is
// drawn dashed only when steps are shown, and a point at chart X 834 is of the grid colour only
// where the range has its 12 kHz line.
TEST_F(DisplayTest, EachRangeIsDrawnWithItsLines)
{
    struct Case {
        std::int32_t options;
        bool stepsShown;
        bool has12kHz;
    };
    for (const Case& c : {Case{32, false, false}, Case{32 | 1024, true, false}, Case{1024, true, true}}) {
        view->InitializeCharts(c.options);
        // The events are processed so the charts repaint with the new range before the grab.
        QCoreApplication::processEvents();
        const QImage image = testing::grabControl(*view->chtEar(0).widget());
        // Along a level line, between the 4 and 8 kHz lines of either range.
        const auto along = [&](double level) {
            std::map<platform::gfx::ColorRef, int> colours;
            const int y = pixelOf(0, 0, level).y();
            for (int x = pixelOf(0, 730, 0).x(); x < pixelOf(0, 790, 0).x(); ++x)
                ++colours[testing::pixelAt(image, x, y)];
            return colours;
        };
        // The 20 dB line is labelled and solid, so its single colour is taken as the grid colour.
        const auto labelled = along(20);
        ASSERT_EQ(labelled.size(), 1u) << "a labelled line is solid";
        const platform::gfx::ColorRef gridColour = labelled.begin()->first;
        const auto step = along(25);
        EXPECT_EQ(step.contains(gridColour), c.stepsShown) << "options " << c.options;
        if (c.stepsShown) {
            // A dashed line gives two colours along the row: the grid's and whatever shows through
            // the gaps.
            EXPECT_EQ(step.size(), 2u) << "a 5-dB line is dashed";
        }
        const QPoint at12kHz = pixelOf(0, 834, 22);
        EXPECT_EQ(testing::pixelAt(image, at12kHz.x(), at12kHz.y()) == gridColour, c.has12kHz) << "options " << c.options;
    }
}

}  // namespace
}  // namespace brisance
