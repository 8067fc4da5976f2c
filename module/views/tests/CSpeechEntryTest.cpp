// Entering and deleting speech results: by real clicks on the chart and its
// menu, by typing into the entry tables and the results table.

#include "module/views/tests/SpeechViewFixture.h"

#include "module/panels/PaletteButton.h"
#include "module/panels/ctlTolvaneButton.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <functional>

namespace brisance {
namespace {

using namespace testing;

// Drives the speech view through the routes a user takes: real mouse events on the chart widget,
// the chart's RightClick and PlotPoint signals, and key clicks into the entry tables' line edits.
// Checks then read the stored data and the screen through the fixture's helpers.
class SpeechEntryTest : public SpeechViewTest {
public:
    QWidget& chartWidget() const { return *view->chtSpeech().widget(); }

    // Turns the chart position into a widget pixel with pixelOf, then moves there and clicks with
    // the given button, the left one by default.
    void clickAt(double dB, double score, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = pixelOf(dB, score);
        QTest::mouseMove(window.get(), QPoint(5, 5));  // so that the cross-hair follows the move
        QTest::mouseMove(&chartWidget(), at);
        QTest::mouseClick(&chartWidget(), button, {}, at);
    }

    // The chart's menu at a chart position, as its right click opens it.
    QAction& menuEntryAt(double X, double Y, const char* name)
    {
        // The signal carries chart coordinates, not pixels; the menu entry is then looked up among
        // the view's children by its object name.
        emit view->chtSpeech().RightClick(X, Y);
        QAction* entry = view->findChild<QAction*>(name);
        EXPECT_NE(entry, nullptr) << name << " is offered";
        return *entry;
    }

    // The chart's Y runs opposite to the score, so the score is flipped before emitting:
    // plotAt(60, 80) emits PlotPoint(60, 20).
    void plotAt(double dB, double score) { emit view->chtSpeech().PlotPoint(dB, 100 - score); }

    QLineEdit& box(SpeechTable& table, const char* name, int group) const
    {
        // Boxes are named by field and group number, so box(table, "txtdB", kRightGroup) finds
        // "txtdB0".
        return *table.findChild<QLineEdit*>(QStringLiteral("%1%2").arg(name).arg(group));
    }

    // Select-all and one Backspace empty the box before the new text is typed key by key, so the
    // box passes through an empty value and then each prefix of the text, as typing by hand does.
    void retype(QLineEdit& entry, const char* text)
    {
        entry.setFocus();
        entry.selectAll();
        QTest::keyClick(&entry, Qt::Key_Backspace);
        QTest::keyClicks(&entry, text);
    }

    // Table mode with the palette's tests.
    SpeechTable& tableMode(int index)
    {
        // Mode 0 puts the view in table mode; the tables are set up before the data is shown in
        // them, and the table is then found by name, for example "tblSpeech1" for index 1.
        view->Mode(0);
        view->InitializeSpeechTables();
        view->ShowDataInDataLayer();
        return *view->findChild<SpeechTable*>(QStringLiteral("tblSpeech%1").arg(index));
    }
};

// Groups of the entry table: 0 right, 1 left, 2 binaural.
constexpr int kRightGroup = 0;
constexpr int kLeftGroup = 1;

TEST_F(SpeechEntryTest, AClickOnTheChartStoresThePointDrawsItAndShowsItInTheResults)
{
    // The descriptions are set on the palette item before it is selected, and the new curve's
    // measurement is expected to carry them.
    CPaletteItem& test = *view->PaletteItems()->ItemByID(WrsItem);
    test.ConditionDescription = "right aid";
    test.TransducerDescription = "speaker";
    test.WordList = "NU-6";
    select(WrsItem);
    clickAt(60, 80);

    const auto stored = point(kWrs, kRight, 60, kWrsWordList);
    ASSERT_TRUE(stored) << "a click with the right half selected stores a right-ear point";
    const auto measurement = curve(kWrs, kRight, kWrsWordList)->get_Measurement();
    EXPECT_EQ(measurement->get_ConditionDescription(), "right aid");
    EXPECT_EQ(measurement->get_TransducerDescription(), "speaker");
    EXPECT_EQ(measurement->get_WordListDescription(), "NU-6");
    // Levels are stored in tenths of a dB and scores in hundredths of a percent: 60 dB is 600 and
    // 80 % is 8000.
    EXPECT_EQ(stored->get_Level(), 600);
    EXPECT_EQ(stored->get_Score(), 8000);
    EXPECT_EQ(stored->get_NumberOfWords(), kWrsWords);
    EXPECT_EQ(stored->get_MaskingLevel(), vellum::kNoSpeechMasking);
    EXPECT_GT(pixelsOfColour(60, 80, kRed), 10) << "the right-ear symbol is drawn in the test's right colour";
    // The results show the level and the score, with the third cell empty because no masking was
    // given.
    EXPECT_EQ(cell(1, 0, 0), "60");
    EXPECT_EQ(cell(1, 0, 1), "80");
    EXPECT_EQ(cell(1, 0, 2), "");
    // The new point marks the data as needing a save, and no message is shown.
    EXPECT_TRUE(view->DataNeedsSaved());
    EXPECT_TRUE(responder.shown().empty());
}

TEST_F(SpeechEntryTest, WritingFollowsTheLevelTheTestAndTheLimitOfTwelvePoints)
{
    // Each case gives the graph options, the test selected, the points plotted in order and the
    // right-ear curve expected after them.
    struct Case {
        const char* what;
        std::int32_t graphOptions;
        SpeechItem item;
        std::vector<std::pair<double, double>> plots;  // (dB, score %) in order
        std::int32_t type;
        std::int32_t wordList;
        std::vector<std::int32_t> levels;
        std::int32_t lastScore;  // % of the last level
    };
    // Thirteen levels from 0 to 60 dB in 5-dB steps; only the first twelve, 0 to 55 dB, are
    // expected to be kept.
    std::vector<std::pair<double, double>> thirteen;
    for (int level = 0; level <= 60; level += 5)
        thirteen.emplace_back(level, 50);
    std::vector<std::int32_t> twelve;
    for (int level = 0; level <= 55; level += 5)
        twelve.push_back(level);
    // In the gated case both plots end as one point at the later level, 40 dB, scored 50 % rather
    // than the 60 % plotted.
    const Case cases[] = {
        {"the same level replaced", kPlainGraph, WrsItem, {{40, 30}, {40, 70}}, kWrs, kWrsWordList, {40}, 70},
        {"a comfort level keeps its latest point", kPlainGraph, MclItem, {{40, 0}, {60, 0}}, kMcl, 1, {60}, 0},
        {"a threshold without gating is a curve", kPlainGraph, SrtItem, {{30, 20}, {40, 60}}, kSrt, 1, {30, 40}, 60},
        {"a gated threshold is one point at 50 %", kGating, SrtItem, {{30, 20}, {40, 60}}, kSrt, 1, {40}, 50},
        {"a 13th level is refused", kPlainGraph, WrsItem, thirteen, kWrs, kWrsWordList, twelve, 50},
    };
    for (const Case& c : cases) {
        // The fixture is reset at the start of each case and torn down at its end, so no case sees
        // points from the one before.
        SetUp();
        view->InitializeSpeechChart(c.graphOptions);
        select(c.item);
        for (const auto& [dB, score] : c.plots)
            plotAt(dB, score);
        // The curve's levels are compared in order, and the point at the last expected level must
        // hold the case's last score in hundredths.
        EXPECT_EQ(levels(c.type, kRight, c.wordList), c.levels) << c.what;
        const auto last = point(c.type, kRight, c.levels.back(), c.wordList);
        ASSERT_TRUE(last) << c.what;
        EXPECT_EQ(last->get_Score(), c.lastScore * 100) << c.what;
        TearDown();
    }
}

TEST_F(SpeechEntryTest, TheRefused13thLevelChangesNothingOnScreen)
{
    select(WrsItem);
    for (int level = 0; level <= 55; level += 5)
        plotAt(level, 50);
    // The save flag is cleared after twelve points, so the refused 13th is seen not to set it
    // again.
    view->DataNeedsSaved(false);
    plotAt(60, 90);
    EXPECT_EQ(pixelsOfColour(60, 90, kRed), 0);
    // The twelfth results row still shows 55 dB, the last level accepted.
    EXPECT_EQ(cell(1, 11, 0), "55");
    EXPECT_FALSE(view->DataNeedsSaved());
}

TEST_F(SpeechEntryTest, WhatCannotBeWrittenChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void(SpeechEntryTest&)> act;
        bool message;
    };
    // Unlike plotAt, these emit raw chart coordinates, with no flipping of the score.
    const auto plotRaw = [](double X, double Y) {
        return [X, Y](SpeechEntryTest& t) { emit t.view->chtSpeech().PlotPoint(X, Y); };
    };
    const auto changeTypeAt = [](double X, double Y) {
        return [X, Y](SpeechEntryTest& t) { t.menuEntryAt(X, Y, "mnuChartChangeType").trigger(); };
    };
    // -32767 stands for no value on an axis and -1 for a position off the grid lines. In the
    // overflow cases 3277 dB is 32770 tenths, and a Y of -300 is a score of 100 - (-300) = 400 %,
    // 40000 hundredths, both past 32767; only these and the missing symbol are expected to show a
    // message.
    const Case cases[] = {
        {"no position", plotRaw(-32767, -32767), false},
        {"no level", plotRaw(-32767, 20), false},
        {"no score", plotRaw(60, -32767), false},
        {"a level on no grid line", plotRaw(-1, 20), false},
        {"a score on no grid line", plotRaw(60, -1), false},
        {"the menu at no level", changeTypeAt(-32767, 20), false},
        {"the menu at no grid line", changeTypeAt(60, -1), false},
        {"a level whose tenths overflow", plotRaw(3277, 20), true},
        {"a score whose hundredths overflow", plotRaw(60, -300), true},
        {"a test without a symbol for the ear",
         [](SpeechEntryTest& t) {
             // MCL is selected with its left half pressed, the case named a test without a symbol
             // for the ear.
             t.select(MclItem);
             t.view->Palette()->SelectedButton()->LeftIsDown(true);
             t.clickAt(60, 80);
         },
         true},
        {"no selected button",
         [](SpeechEntryTest& t) {
             // ClearButtons leaves no palette button selected before the click.
             t.view->Palette()->ClearButtons();
             t.clickAt(60, 80);
         },
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Each case starts with WRS selected, so an accepted action would store a curve.
        select(WrsItem);
        // Messages are counted from here, so only those the action causes count.
        const std::size_t shownBefore = responder.shown().size();
        c.act(*this);
        EXPECT_EQ(data->get_SpeechCurves()->get_Count(), 0) << c.what;
        EXPECT_FALSE(view->DataNeedsSaved()) << c.what;
        EXPECT_EQ(responder.shown().size() - shownBefore, c.message ? 1u : 0u) << c.what;
        TearDown();
    }
}

TEST_F(SpeechEntryTest, AMissingSymbolIsToldWithItsText)
{
    select(MclItem);
    view->Palette()->SelectedButton()->LeftIsDown(true);
    clickAt(60, 80);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, text(TR_MISSING_SYMBOL));
    // The message carries the missing-symbol text under the title "Tessmark".
    EXPECT_EQ(responder.shown()[0].title, "Tessmark");
}

TEST_F(SpeechEntryTest, TheCurrentEarFollowsTheBinauralButtonThePressedHalfAndRightOnLeft)
{
    struct Case {
        bool binaural;
        bool leftIsDown;
        bool rightOnLeft;
        std::int32_t ear;
    };
    // Pressing the left half and the right-on-left setting each turn the ear from right to left,
    // and both together turn it back to right; the binaural button makes the ear binaural whatever
    // the other two are.
    const Case cases[] = {
        {false, false, false, kRight}, {false, true, false, kLeft}, {false, false, true, kLeft},
        {false, true, true, kRight},   {true, false, false, kBinaural}, {true, true, true, kBinaural},
    };
    for (const Case& c : cases) {
        SetUp();
        view->RightOnLeft(c.rightOnLeft);
        select(WrsItem);
        // The WRS button is taken by its index among the palette's buttons; a click 10 pixels from
        // its left edge presses the left half, 10 pixels from its right edge the right half.
        PaletteButton& wrs = *view->Palette()->findChildren<PaletteButton*>()[WrsItem];
        QTest::mouseClick(&wrs, Qt::LeftButton, {}, QPoint(c.leftIsDown ? 10 : wrs.width() - 10, wrs.height() / 2));
        ASSERT_EQ(view->Palette()->SelectedButton()->LeftIsDown(), c.leftIsDown);
        if (c.binaural)
            QTest::mouseClick(view->findChild<ctlTolvaneButton*>("butBinaural"), Qt::LeftButton);
        // Whatever ear was chosen, a plot at 50 dB must land on that ear's WRS curve, and the ear
        // label must name the same ear.
        plotAt(50, 40);
        EXPECT_TRUE(point(kWrs, c.ear, 50, kWrsWordList))
            << "binaural " << c.binaural << ", left down " << c.leftIsDown << ", right on left " << c.rightOnLeft;
        const std::int32_t id = c.ear == kBinaural ? TR_BINAURAL : c.ear == kRight ? TR_RIGHT_EAR : TR_LEFT_EAR;
        EXPECT_EQ(view->findChild<QLabel*>("lblEar")->text().toStdString(), text(id));
        TearDown();
    }
    // Outside the loop a fresh fixture checks a test that is binaural in itself, selected with no
    // button clicks.
    SetUp();
    select(WrsBinauralItem);
    plotAt(50, 40);
    EXPECT_TRUE(point(kWrs, kBinaural, 50, kWrsWordList)) << "a binaural test writes the binaural curve";
}

TEST_F(SpeechEntryTest, TypedEntriesReplaceOnlyTheTablesOwnPoint)
{
    // The curve holds points at 20 and 30 dB; the right group of table 1 is expected to show the
    // later one.
    addCurve(kWrs, kRight, kWrsWordList, {{20, 10}, {30, 40}});
    SpeechTable& table = tableMode(1);
    // Table 1 must be bound to the curve ID of the palette test keyed "1-1-10-1-".
    ASSERT_EQ(table.ItemData(), tests->Item("1-1-10-1-")->CurveID);
    EXPECT_EQ(box(table, "txtdB", kRightGroup).text(), "30") << "the table shows the curve's last point";

    // Typing "45" passes through "4", yet each step replaces only the level the table shows, so 20
    // dB is kept.
    retype(box(table, "txtdB", kRightGroup), "45");
    EXPECT_EQ(levels(kWrs, kRight, kWrsWordList), (std::vector<std::int32_t>{20, 45}))
        << "the typed level replaces the table's point; the other stays";
    // The score goes to the point now at 45 dB, stored as 7200, with the WRS test's word count.
    retype(box(table, "txtScore", kRightGroup), "72");
    ASSERT_TRUE(point(kWrs, kRight, 45, kWrsWordList));
    EXPECT_EQ(point(kWrs, kRight, 45, kWrsWordList)->get_Score(), 7200);
    EXPECT_EQ(point(kWrs, kRight, 45, kWrsWordList)->get_NumberOfWords(), kWrsWords);
    EXPECT_TRUE(view->DataNeedsSaved());

    // Emptying the level box, with nothing typed after, removes the table's point.
    box(table, "txtdB", kRightGroup).selectAll();
    QTest::keyClick(&box(table, "txtdB", kRightGroup), Qt::Key_Backspace);
    EXPECT_EQ(levels(kWrs, kRight, kWrsWordList), (std::vector<std::int32_t>{20})) << "an emptied level removes it";

    SpeechTable& srt = *view->findChild<SpeechTable*>("tblSpeech0");
    // Table 0 holds the SRT test; a level typed into its left group makes a point with no score.
    retype(box(srt, "txtdB", kLeftGroup), "35");
    ASSERT_TRUE(point(kSrt, kLeft, 35));
    EXPECT_EQ(point(kSrt, kLeft, 35)->get_Score(), vellum::kNoValue) << "a level alone has no score";
    retype(box(srt, "txtMask", kLeftGroup), "50");
    // The masking level is stored as typed, 50, not in tenths like the level.
    EXPECT_EQ(point(kSrt, kLeft, 35)->get_MaskingLevel(), 50);
    EXPECT_TRUE(responder.shown().empty());
}

TEST_F(SpeechEntryTest, AMaskingEditInTheResultsTableReachesThePoint)
{
    addCurve(kWrs, kRight, kWrsWordList, {{40, 75}});
    view->ShowDataInDataLayer();
    select(WrsItem);
    // PointPlot carries the ear, level, score and masking of an edited results row; only the
    // masking differs from the stored point.
    emit resultsTable().PointPlot(kRight, 40, 75, 55);
    ASSERT_TRUE(point(kWrs, kRight, 40, kWrsWordList));
    EXPECT_EQ(point(kWrs, kRight, 40, kWrsWordList)->get_MaskingLevel(), 55);
    EXPECT_EQ(point(kWrs, kRight, 40, kWrsWordList)->get_Score(), 7500) << "the score stays as stored";
    EXPECT_TRUE(view->DataNeedsSaved());

    // A masking of no value turns into the no-masking value on the point.
    emit resultsTable().PointPlot(kRight, 40, 75, vellum::kNoValue);
    EXPECT_EQ(point(kWrs, kRight, 40, kWrsWordList)->get_MaskingLevel(), vellum::kNoSpeechMasking);
}

TEST_F(SpeechEntryTest, TheMenuDeletesAPointOrTheCurveAndDeleteCurrentCurveTheSame)
{
    select(WrsItem);
    // Plotting 40 dB at 60 % and 50 dB at 80 % gives chart Ys of 40 and 20, the Ys the menu opens
    // at below.
    plotAt(40, 60);
    plotAt(50, 80);
    view->DataNeedsSaved(false);

    // A menu at no level, or at a Y off the grid lines, deletes no point and leaves the save flag
    // clear.
    menuEntryAt(-32767, 40, "mnuDeletePoint").trigger();
    menuEntryAt(40, -1, "mnuDeletePoint").trigger();
    EXPECT_EQ(levels(kWrs, kRight, kWrsWordList), (std::vector<std::int32_t>{40, 50}))
        << "a point needs a level: a click on no grid line deletes none";
    EXPECT_FALSE(view->DataNeedsSaved());

    // Deleting at 40 dB removes only that point: its symbol goes, the 50-dB symbol stays, and the
    // first results row now shows 50.
    menuEntryAt(40, 40, "mnuDeletePoint").trigger();
    EXPECT_EQ(levels(kWrs, kRight, kWrsWordList), (std::vector<std::int32_t>{50}));
    EXPECT_EQ(pixelsOfColour(40, 60, kRed), 0);
    EXPECT_GT(pixelsOfColour(50, 80, kRed), 10);
    EXPECT_EQ(cell(1, 0, 0), "50");
    EXPECT_TRUE(view->DataNeedsSaved());

    // The delete-curve entry names the selected test, "WRS", after the translated delete text.
    QAction& deleteCurve = menuEntryAt(50, 20, "mnuDeleteCurve");
    EXPECT_EQ(deleteCurve.text().toStdString(), text(TR_DELETE) + " WRS");
    deleteCurve.trigger();
    EXPECT_FALSE(curve(kWrs, kRight, kWrsWordList));
    // Deleting the curve also removes its line, its remaining symbol and its results row.
    EXPECT_FALSE(hasLine(lineKey(WrsItem, kRight)));
    EXPECT_EQ(pixelsOfColour(50, 80, kRed), 0);
    EXPECT_EQ(cell(1, 0, 0), "");

    plotAt(50, 80);
    view->DataNeedsSaved(false);
    // DeleteCurrentCurve removes the same curve and marks the data as needing a save.
    view->DeleteCurrentCurve();
    EXPECT_FALSE(curve(kWrs, kRight, kWrsWordList));
    EXPECT_TRUE(view->DataNeedsSaved());

    // The curve is the selected test's: the menu deletes it from a click on
    // no grid line too.
    plotAt(50, 80);
    menuEntryAt(40, -1, "mnuDeleteCurve").trigger();
    EXPECT_FALSE(curve(kWrs, kRight, kWrsWordList));

    view->DataNeedsSaved(false);
    // With no curve left, neither this DeleteCurrentCurve nor the menu's point delete may set the
    // flag, as it is read only after both.
    view->DeleteCurrentCurve();
    menuEntryAt(50, 20, "mnuDeletePoint").trigger();
    EXPECT_FALSE(view->DataNeedsSaved()) << "a test with no data for the ear changes nothing";
    EXPECT_TRUE(responder.shown().empty());
}

}  // namespace
}  // namespace brisance
