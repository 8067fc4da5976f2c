// What lies under the pure-tone view's curves: an earlier action in grey and
// the generated pictures; and the average panel's requests to the view.

#include "module/views/tests/PureToneViewFixture.h"

#include "module/panels/IPTATable.h"
#include "module/views/CUnderlayGenerator.h"
#include "module/views/frmAverageFrequencies.h"

#include "platform/testing/ModalDialogs.h"
#include "platform/testing/TemporaryFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace brisance {
namespace {

using testing::AirItem;
using testing::PureToneViewTest;
using platform::testing::child;
using platform::testing::click;

using Keys = std::vector<std::int32_t>;
// Short names for the layer's ear codes, used both to build curves and to read the expected chart
// back.
constexpr std::int32_t kLeft = vellum::kEarLeft;
constexpr std::int32_t kRight = vellum::kEarRight;
constexpr std::int32_t kBinaural = vellum::kEarBinaural;
// The colour every back line of the underlay is expected to carry. It is also the colour counted
// in pixels to find grey strokes on the chart.
constexpr platform::gfx::ColorRef kUnderlayGrey = platform::gfx::rgb(190, 190, 190);

// Chart X of the fixture's axis (125 Hz to 8 kHz) and of the full one.
constexpr double k500To1000 = (350 + 500) / 2.0;
// The midpoint between the chart X of 1000 Hz and of 2000 Hz, (500 + 650) / 2 = 575. A column
// there crosses only the segment that joins the two points.
constexpr double k1000To2000 = (500 + 650) / 2.0;
// The same midpoint once the axis runs to 16 kHz: (386 + 498) / 2 = 442. After the axis changes,
// the grey is looked for here and no longer at 575.
constexpr double k1000To2000OnTheFullRange = (386 + 498) / 2.0;

using Levels = std::map<std::int32_t, std::int16_t>;

// Adds a curve of the given type and ear to a data layer. Levels are given in dB and stored in
// tenths, so 40 dB becomes 400. The map is ordered, so points go in by ascending frequency.
void AddCurve(vellum::IVellumDataLayer& data, std::int32_t type, std::int32_t ear, const Levels& levels)
{
    const auto points = data.get_PureToneCurves()->Add(type, ear, 2)->get_Points();
    for (const auto& [frequency, level] : levels)
        points->Add(frequency)->put_Level(static_cast<std::int16_t>(level * 10));
}

// Adds to the pure-tone fixture the means to read a chart's back lines, the collection where the
// underlay is drawn.
class UnderlayViewTest : public PureToneViewTest {
public:
    // Chart 0 is the first ear chart and chart 1 the second. The getter fills the smart pointer
    // through put().
    platform::com::ComPtr<lumenplot::ILines> backLines(int chart) const
    {
        platform::com::ComPtr<lumenplot::ILines> found;
        view->chtEar(chart).chart().get_BackLines(found.put());
        return found;
    }

    // The back lines' keys and colours of a chart, by key.
    std::map<std::int32_t, platform::gfx::ColorRef> backLineColours(int chart) const
    {
        // The result is keyed by line ID, so it comes out sorted by key. Two lines with one ID
        // would leave only the last colour read.
        std::map<std::int32_t, platform::gfx::ColorRef> colours;
        platform::com::ComPtr<platform::com::IUnknown> enumerator;
        // The collection is walked through its COM enumerator, one VARIANT at a time.
        backLines(chart)->get__NewEnum(enumerator.put());
        const auto walk = enumerator.as<platform::com::IEnumVARIANT>();
        platform::runtime::Variant item;
        // Next returns S_OK for each item and something else once the lines run out. That ends the
        // loop, and on an empty collection the loop ends at once.
        while (walk->Next(1, &item, nullptr) == platform::com::S_OK) {
            const auto line = item.toObject().as<lumenplot::ILine>();
            std::int32_t id = 0;
            lumenplot::OLE_COLOR colour = 0;
            line->get_LineID(&id);
            line->get_LineColor(&colour);
            // OLE_COLOR is cast so it compares directly with rgb() values such as kUnderlayGrey.
            colours[id] = static_cast<platform::gfx::ColorRef>(colour);
        }
        return colours;
    }

    // Only the keys, in ascending order because they come from a std::map.
    Keys backKeys(int chart) const
    {
        Keys keys;
        for (const auto& [key, colour] : backLineColours(chart))
            keys.push_back(key);
        return keys;
    }

    // Dereferences the view's underlay layer. The first test asserts that repeated calls return
    // one and the same layer.
    vellum::IVellumDataLayer& underlay() const { return *view->UnderlayDataLayer(); }
};

TEST_F(UnderlayViewTest, AnEarlierActionStandsInGreyBehindTheCurrentCurves)
{
    // Because the layer is kept, curves added through underlay() build up in the one layer the
    // view renders.
    ASSERT_EQ(view->UnderlayDataLayer(), view->UnderlayDataLayer()) << "one data layer, kept";
    EXPECT_EQ(underlay().get_PureToneCurves()->get_Count(), 0);
    AddCurve(underlay(), 1, kLeft, {{500, 20}, {1000, 40}, {2000, 60}});
    AddCurve(underlay(), 1, kRight, {{1000, 50}});
    // A binaural underlay curve. It is expected on both ear charts.
    AddCurve(underlay(), 1, kBinaural, {{4000, 70}});
    // The current left curve runs over the same 500 to 1000 Hz stretch as the grey one, so the
    // test can check which line is drawn on top.
    AddCurve(*data, 1, kLeft, {{500, 20}, {1000, 40}});
    view->ShowDataInDataLayer();
    // The data is shown first and the underlay rendered after, and the current curve still wins
    // where both overlap.
    view->RenderPureToneActionUnderlay();

    // Each chart shows its own ear's curve under key 1 and the binaural curve under key 1001, all
    // in grey.
    const std::map<std::int32_t, platform::gfx::ColorRef> grey{{1, kUnderlayGrey}, {1001, kUnderlayGrey}};
    EXPECT_EQ(backLineColours(0), grey) << "the left ear and binaural";
    EXPECT_EQ(backLineColours(1), grey) << "the right ear and binaural";
    // Rendering the underlay adds back lines only and leaves the front lines untouched.
    EXPECT_EQ(lineKeys(0), Keys{1}) << "the current curves stay as they are";
    // The grey left segment runs from 40 dB at 1000 Hz to 60 dB at 2000 Hz, so at the midpoint
    // column it passes near (40 + 60) / 2 = 50 dB.
    EXPECT_GT(pixelsOfColour(0, k1000To2000, 50, kUnderlayGrey), 5);
    // Both lines run from 20 to 40 dB between 500 and 1000 Hz, so they meet near 30 dB in this
    // column.
    EXPECT_GT(pixelsOfColour(0, k500To1000, 30, testing::kBlue), 5);
    EXPECT_EQ(pixelsOfColour(0, k500To1000, 30, kUnderlayGrey), 0) << "where both lines run, the current one is on top";

    // Clearing the underlay's curves and rendering again must leave no back lines on either chart.
    underlay().get_PureToneCurves()->Clear();
    view->RenderPureToneActionUnderlay();
    EXPECT_EQ(backKeys(0), Keys{});
    EXPECT_EQ(backKeys(1), Keys{});
    EXPECT_EQ(pixelsOfColour(0, k1000To2000, 50, kUnderlayGrey), 0);
    // Neither adding nor clearing an underlay goes through saving or marks the data as changed.
    EXPECT_TRUE(saved.empty()) << "an underlay is no edit";
    EXPECT_FALSE(view->DataNeedsSaved());
}

TEST_F(UnderlayViewTest, TheUnderlayFollowsTheChartsThroughShowingRangesAndModes)
{
    AddCurve(underlay(), 1, kLeft, {{1000, 40}, {2000, 60}});
    AddCurve(underlay(), 1, kRight, {{1000, 50}});
    // The underlay is rendered before the data is shown, so the next steps check that showing the
    // data keeps it.
    view->RenderPureToneActionUnderlay();

    view->ShowDataInDataLayer();
    // No binaural underlay curve here, so each chart has only key 1.
    EXPECT_EQ(backKeys(0), Keys{1});
    EXPECT_EQ(backKeys(1), Keys{1});

    view->InitializeCharts(1024);  // to 16 kHz: every frequency moves
    // After the axis change, grey is found at the new X of the 1000 to 2000 Hz segment and gone
    // from the old one, so the underlay is redrawn on the new scale.
    EXPECT_GT(pixelsOfColour(0, k1000To2000OnTheFullRange, 50, kUnderlayGrey), 5);
    EXPECT_EQ(pixelsOfColour(0, k1000To2000, 50, kUnderlayGrey), 0);

    view->RightOnLeft(true);
    // With the ears swapped, the left underlay's segment is found on chart 1.
    EXPECT_GT(pixelsOfColour(1, k1000To2000OnTheFullRange, 50, kUnderlayGrey), 5) << "the left ear moved right";

    view->Mode(0);
    // In mode 0 both ears share chart 0, and the right ear's key becomes -1 so it does not clash
    // with the left ear's key 1.
    EXPECT_EQ(backKeys(0), (Keys{-1, 1})) << "both ears on one chart, the right ear's key negated";
    EXPECT_EQ(backKeys(1), Keys{});
}

TEST_F(UnderlayViewTest, AGeneratedPictureLiesUnderTheGridUntilItsNameIsTakenAway)
{
    platform::testing::TemporaryFolder folder;
    const std::string file = (folder.path() / "Underlay.emf").string();
    // A keyed store is created through COM and filled with the options the generator reads.
    const auto prefs = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
    prefs->put_Value("PTGraphOptions", testing::kNormalRange);
    prefs->put_Value("SeverityOfLossConfig", 8);
    // Edges half a dB beyond the limits: on the 20- and 60-dB lines.
    prefs->put_Value("SeverityOfLossLows", ",,,20.5");
    prefs->put_Value("SeverityOfLossHighs", ",,,59.5");
    // The generator writes the picture to the file and reports success. The later checks rest on
    // that file.
    ASSERT_TRUE(CUnderlayGenerator().GenerateSeverityOfLossUnderlay(*prefs, file));

    view->DisplayMetaFileInChart(file, false);
    std::string shownFile;
    // Starts at TRUE so that the expectation also fails if the getter leaves the value untouched.
    lumenplot::VARIANT_BOOL overGrid = lumenplot::VARIANT_TRUE;
    view->chtEar(1).chart().get_MetaFilename(&shownFile);
    view->chtEar(1).chart().get_DrawMetafileOverGrid(&overGrid);
    EXPECT_EQ(shownFile, file);
    // The picture was given to chart 1 with the flag false, and the chart reports it as drawn
    // under the grid.
    EXPECT_EQ(overGrid, lumenplot::VARIANT_FALSE);

    // Down a column between two frequency lines, the band's rows against
    // the rows of the level lines left of the first frequency line, where
    // nothing lies under the grid.
    QCoreApplication::processEvents();
    // The chart is grabbed only after pending events are processed, so the picture and the grid
    // have been painted.
    const QImage image = testing::grabControl(*view->chtEar(0).widget());
    const int x = pixelOf(0, k1000To2000, 0).x();
    // Chart X 25 lies left of the first frequency line. There only grid lines differ from the
    // background.
    const int outside = pixelOf(0, 25, 0).x();
    // Finds the drawn row of a level line. Within 5 rows of the computed row, it returns the first
    // row whose pixel at the outside column differs from the background 8 rows above. It returns
    // -1 if none does, which absorbs rounding of the line's position.
    const auto lineRow = [&](double level) {
        const int near = pixelOf(0, 25, level).y();
        for (int y = near - 5; y <= near + 5; ++y)
            if (testing::pixelAt(image, outside, y) != testing::pixelAt(image, outside, near - 8))
                return y;
        return -1;
    };
    const platform::gfx::ColorRef band = platform::gfx::rgb(175, 175, 175);
    int top = -1;
    int bottom = -1;
    // Scans the whole column. top keeps the first row of band colour and bottom the last.
    for (int y = 0; y < image.height(); ++y) {
        if (testing::pixelAt(image, x, y) != band)
            continue;
        bottom = y;
        if (top < 0)
            top = y;
    }
    // The edges were set half a dB beyond 20 and 60 dB, so the band must start and end within one
    // row of those grid lines.
    EXPECT_NEAR(top, lineRow(20), 1);
    EXPECT_NEAR(bottom, lineRow(60), 1);
    // The 40 dB line lies inside the band. Its row not showing the band colour proves the grid is
    // painted over the picture.
    EXPECT_NE(testing::pixelAt(image, x, lineRow(40)), band) << "the grid is drawn over the band";

    // An empty name takes the picture away again.
    view->DisplayMetaFileInChart("", false);
    QCoreApplication::processEvents();
    const QImage cleared = testing::grabControl(*view->chtEar(0).widget());
    // 33 dB lies inside the former 20 to 60 dB band, so band colour there would mean the picture
    // is still drawn.
    EXPECT_NE(testing::pixelAt(cleared, x, pixelOf(0, k1000To2000, 33).y()), platform::gfx::rgb(175, 175, 175));
}

TEST_F(UnderlayViewTest, TheAveragePanelsCloseMarkHidesIt)
{
    auto* close = view->PureToneAverage()->findChild<QLabel*>("lblClose");
    ASSERT_NE(close, nullptr);
    // A click on the panel's close label must both clear the view's flag and hide the widget.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(view->ShowPureToneAverage());
    EXPECT_FALSE(view->PureToneAverage()->isVisible());
}

TEST_F(UnderlayViewTest, NewAverageFrequenciesAreShownAndMarkTheDataAsChanged)
{
    // A bit mask of frequencies. Bits 2, 4 and 6 are the ones this test names as 500 to 2000 Hz.
    constexpr std::int32_t k500To2000 = 1 << 2 | 1 << 4 | 1 << 6;
    view->FrequenciesToAverage(k500To2000);
    // An audiogram saved with the frequencies of both ears' averages.
    for (const std::int32_t ear : {kLeft, kRight})
        AddCurve(*data, 1, ear, {{500, 10}, {1000, 20}, {2000, 30}, {4000, 60}});
    data->put_AverageFrequenciesLeft(k500To2000);
    data->put_AverageFrequenciesRight(k500To2000);
    view->ShowDataInDataLayer();
    // (10 + 20 + 30) / 3 = 20, which confirms the data and the mask are in place before the dialog
    // is used.
    ASSERT_EQ(view->PureToneAverage()->ACLeftAverage(), "20");

    // Each answer handles the next frmAverageFrequencies that opens modally and runs the lambda on
    // it.
    platform::testing::ModalDialogs dialogs;
    dialogs.answer<frmAverageFrequencies>([](frmAverageFrequencies& shown) {
        click(child<QCheckBox>(shown, "chkFreq8"));  // 4 kHz
        click(child<QPushButton>(shown, "cmdCancel"));
    });
    // The panel's signal is what opens the dialog. Emitting it runs the answer above.
    emit view->PureToneAverage()->ChangeFrequencies();
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "20");
    // Cancel discards the ticked box: the average and the saved state are unchanged.
    EXPECT_FALSE(view->DataNeedsSaved());

    dialogs.answer<frmAverageFrequencies>([](frmAverageFrequencies& shown) {
        // The dialog's boxes are filled from the view's current mask before the user changes them.
        EXPECT_TRUE(child<QCheckBox>(shown, "chkFreq4")->isChecked()) << "the dialog starts from the shown mask";
        click(child<QCheckBox>(shown, "chkFreq8"));
        // The same frequency is ticked in both the normal and the doubled mask, so bit 8 ends up
        // in each.
        click(child<QCheckBox>(shown, "chkFreqDbl8"));
        click(child<QPushButton>(shown, "cmdOK"));
    });
    emit view->PureToneAverage()->ChangeFrequencies();
    EXPECT_EQ(view->FrequenciesToAverage(), k500To2000 | 1 << 8);
    EXPECT_EQ(view->FrequenciesToDblAverage(), 1 << 8);
    // Both the data's left and right masks take the new frequencies, and the right ear's doubled
    // mask takes bit 8.
    EXPECT_EQ(data->get_AverageFrequenciesLeft(), k500To2000 | 1 << 8);
    EXPECT_EQ(data->get_DoubleAverageFrequenciesRight(), 1 << 8);
    // The 4 kHz level counts twice: (10 + 20 + 30 + 60 + 60) / 5 = 36.
    EXPECT_EQ(view->PureToneAverage()->ACLeftAverage(), "36") << "(10 + 20 + 30 + 2 x 60) / 5";
    EXPECT_EQ(view->PureToneAverage()->ACRightAverage(), "36") << "both ears average the new frequencies";
    EXPECT_TRUE(view->DataNeedsSaved());
    // No message box was raised along the way.
    EXPECT_TRUE(responder.shown().empty());
}

}  // namespace
}  // namespace brisance
