// The pure-tone view's palette: the chosen test in the table, tests hidden
// and shown, and a test's properties edited, by real clicks.

#include "module/views/tests/PureToneViewFixture.h"

#include "module/core/DescribeCurve.h"
#include "module/panels/ctlTolvaneButton.h"
#include "module/preferences/frmPaletteConfig.h"
#include "module/preferences/frmTestProperties.h"

#include "platform/testing/ModalDialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace brisance {
namespace {

using namespace testing;

// A curve's condition and transducer descriptions.
using Descriptions = std::pair<std::string, std::string>;

class PaletteTest : public PureToneViewTest {
public:
    void SetUp() override
    {
        // The base SetUp runs first because the connections below need its view; if it fails
        // fatally, the test stops here instead of connecting to a view that was never built.
        ASSERT_NO_FATAL_FAILURE(PureToneViewTest::SetUp());
        // The three counters are fixture fields that start at zero in each test, so the tests
        // compare them with absolute counts of signals raised since SetUp.
        QObject::connect(view, &CPureTone::PaletteButtonSelected, [this] { ++selected; });
        QObject::connect(view, &CPureTone::PaletteMayHaveChanged, [this] { ++paletteChanged; });
        QObject::connect(view, &CPureTone::TestSettingsChanged, [this] { ++settingsChanged; });
    }

    TableView& table() const { return *view->TestDataPanel(); }
    // The view's child named butBinaural; the tests click it to switch the table to the binaural
    // row and read its ButtonState.
    ctlTolvaneButton& binauralButton() const { return *view->findChild<ctlTolvaneButton*>("butBinaural"); }

    bool lineVisible(int chart, std::int32_t key) const
    {
        // Starts as VARIANT_FALSE, and any value other than VARIANT_FALSE counts as shown, so a
        // nonzero true value also reads as visible.
        lumenplot::VARIANT_BOOL shown = lumenplot::VARIANT_FALSE;
        line(chart, key)->get_Visible(&shown);
        return shown != lumenplot::VARIANT_FALSE;
    }

    // Reads the two descriptions from the air curve stored for the ear; Find's result is not
    // checked, so callers add that curve first.
    Descriptions descriptions(std::int32_t ear) const
    {
        vellum::ComPtr<vellum::IVellumPureToneCurve> curve;
        data->get_PureToneCurves()->Find(kAir, ear, 2, curve);
        const auto measurement = curve->get_Measurement();
        return {measurement->get_ConditionDescription(), measurement->get_TransducerDescription()};
    }

    // The captions of a palette's buttons, in order.
    static std::vector<std::string> captions(const CurvePalette& palette)
    {
        // Only visible buttons are taken, so a test removed by the configuration drops out of the
        // list; the order is that of findChildren.
        std::vector<std::string> shown;
        for (const PaletteButton* button : palette.findChildren<PaletteButton*>("butPal"))
            if (button->isVisible())
                shown.push_back(button->Caption());
        return shown;
    }

    // In the palette configuration: presses the test's button and removes it.
    static void removeFromPalette(frmPaletteConfig& dialog, const std::string& caption)
    {
        // Presses, 10 pixels in from its left edge and halfway down, each visible button whose
        // caption matches, then clicks cmdRemove; if no caption matches, only cmdRemove is
        // clicked.
        for (PaletteButton* button : dialog.findChild<CurvePalette*>("PAL")->findChildren<PaletteButton*>("butPal"))
            if (button->isVisible() && button->Caption() == caption)
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdRemove"), Qt::LeftButton);
    }

    // Each counter counts one view signal: a palette button chosen, the palette possibly changed,
    // and a test's settings changed.
    int selected = 0;
    int paletteChanged = 0;
    int settingsChanged = 0;
};

TEST_F(PaletteTest, TheChosenTestFillsTheTableByEarOrInItsBinauralRow)
{
    addCurve(kAir, kLeft, {{1000, 30}});
    addCurve(kAir, kRight, {{1000, 40}});
    addCurve(kAir, kBinaural, {{1000, 50}});
    view->ShowDataInDataLayer();

    // Bone and then air makes two choices, and both are counted; the binaural button's click
    // further down is not a palette choice, so four palette clicks give the final count of 4.
    clickPaletteButton(BoneItem);
    clickPaletteButton(AirItem);
    EXPECT_EQ(selected, 2);
    EXPECT_FALSE(table().BinauralMode());
    // Outside binaural mode, row 0 holds the left ear (30 dB) and row 1 the right ear (40 dB).
    EXPECT_EQ(cell(0, k1000HzColumn, kLevelRow), "30") << "the left ear on the left";
    EXPECT_EQ(cell(1, k1000HzColumn, kLevelRow), "40");
    EXPECT_EQ(table().TableCaption(), "AC - " + text(TR_TEST_DATA));
    EXPECT_EQ(table().TestConditions(), DescribeCurve(*view->PaletteItems()->ItemByID(AirItem), true));

    // Pressing the binaural button switches the same air test to the binaural row, which shows the
    // binaural curve's 50 dB.
    QTest::mouseClick(&binauralButton(), Qt::LeftButton);
    EXPECT_TRUE(table().BinauralMode());
    EXPECT_EQ(cell(0, k1000HzColumn, kLevelRow), "50");

    clickPaletteButton(BoneItem);
    EXPECT_EQ(binauralButton().ButtonState(), Tolvane_ButtonUp) << "a chosen test starts with the binaural button up";
    EXPECT_FALSE(table().BinauralMode());
    EXPECT_EQ(cell(0, k1000HzColumn, kLevelRow), "") << "bone conduction has no data";
    EXPECT_EQ(table().TableCaption(), "BC - " + text(TR_TEST_DATA));

    clickPaletteButton(AirBinauralItem);
    EXPECT_TRUE(table().BinauralMode()) << "a binaural test fills the binaural row";
    EXPECT_EQ(cell(0, k1000HzColumn, kLevelRow), "50");
    EXPECT_EQ(selected, 4);
}

TEST_F(PaletteTest, AnUnaidedTestWithoutItsOwnCurveShowsTheCurveOfConditionOne)
{
    // The curve is stored under condition 1, the last argument of addCurve; the air test has no
    // curve of its own, so the table shows this one.
    addCurve(kAir, kLeft, {{1000, 35}}, 1);
    view->ShowDataInDataLayer();
    clickPaletteButton(AirItem);
    EXPECT_EQ(cell(0, k1000HzColumn, kLevelRow), "35");
}

TEST_F(PaletteTest, HidingAndShowingATestChangesItsLinesItemAndButtonButNoData)
{
    addCurve(kAir, kLeft, {{1000, 30}});
    addCurve(kAir, kRight, {{1000, 40}});
    addCurve(kAir, kBinaural, {{1000, 50}});
    view->ShowDataInDataLayer();
    // A snapshot of the data, compared at the end to show that hiding and showing never touch the
    // stored curves.
    const auto before = data->get_Data();
    const auto item = view->PaletteItems()->ItemByID(AirItem);

    // A right click opens the button's menu; each hide or show chosen there raises
    // PaletteMayHaveChanged once, hence counts of 1 and then 2.
    clickPaletteButton(AirItem, true, Qt::RightButton);
    chooseMenuEntry("mnuHideCurve");
    EXPECT_TRUE(item->HideInGraph);
    EXPECT_TRUE(view->Palette()->Button(AirItem)->HiddenState());
    // The air test's lines sit under key 1 on both charts, while the binaural test's line sits
    // under key 1001 and is not touched by hiding the air test.
    EXPECT_FALSE(lineVisible(0, 1));
    EXPECT_FALSE(lineVisible(1, 1));
    EXPECT_TRUE(lineVisible(0, 1001)) << "the binaural test keeps its lines";
    EXPECT_EQ(paletteChanged, 1);

    clickPaletteButton(AirItem, true, Qt::RightButton);
    chooseMenuEntry("mnuShowCurve");
    EXPECT_FALSE(item->HideInGraph);
    EXPECT_FALSE(view->Palette()->Button(AirItem)->HiddenState());
    EXPECT_TRUE(lineVisible(0, 1));
    EXPECT_TRUE(lineVisible(1, 1));
    EXPECT_EQ(paletteChanged, 2);

    // Calls from the document hide or show lines and the button state in the same way, but they
    // raise no signal, leave the data as it was and take no undo snapshot.
    view->ShowHideTest(AirItem, false);
    EXPECT_FALSE(lineVisible(0, 1));
    EXPECT_TRUE(view->Palette()->Button(AirItem)->HiddenState());
    view->ShowHideTest(AirBinauralItem, false);
    EXPECT_FALSE(lineVisible(0, 1001));
    EXPECT_FALSE(lineVisible(1, 1001));
    view->ShowHideTest(99, true);  // no such button: nothing
    EXPECT_EQ(paletteChanged, 2) << "the document's own show and hide raise nothing";
    EXPECT_EQ(data->get_Data(), before);
    EXPECT_TRUE(saved.empty());
}

TEST_F(PaletteTest, ConfirmedPropertiesDescribeTheTestsStoredCurves)
{
    addCurve(kAir, kLeft, {{1000, 30}});
    addCurve(kAir, kRight, {{1000, 40}});
    addCurve(kAir, kBinaural, {{1000, 50}});
    view->ShowDataInDataLayer();

    platform::testing::ModalDialogs dialogs;
    // ModalDialogs answers the dialogs in the order they are registered: the first one that opens
    // is cancelled and the second is confirmed.
    dialogs.answer<frmTestProperties>([](frmTestProperties& dialog) {
        QLineEdit& condition = *dialog.findChild<QLineEdit*>("txtConditionComment");
        condition.clear();
        QTest::keyClicks(&condition, "left aid");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    dialogs.answer<frmTestProperties>([](frmTestProperties& dialog) {
        QLineEdit& condition = *dialog.findChild<QLineEdit*>("txtConditionComment");
        condition.clear();
        QTest::keyClicks(&condition, "new aid");
        QLineEdit& transducer = *dialog.findChild<QLineEdit*>("txtTransducerComment");
        transducer.clear();
        QTest::keyClicks(&transducer, "inserts");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });

    clickPaletteButton(AirItem, true, Qt::RightButton);
    chooseMenuEntry("mnuEditTestProperties");
    // The cancelled edit leaves the stored left-ear curve's condition empty, raises no signal and
    // does not mark the data as needing a save.
    EXPECT_EQ(descriptions(kLeft).first, "");
    EXPECT_EQ(settingsChanged, 0) << "Cancel changes nothing";
    EXPECT_FALSE(view->DataNeedsSaved());

    // The second dialog opens here from the method itself rather than from the menu; confirming it
    // writes both descriptions into the stored curve of every ear of the test.
    view->ChangePureToneTestProperties(false);
    for (const std::int32_t ear : {kLeft, kRight, kBinaural})
        EXPECT_EQ(descriptions(ear), Descriptions("new aid", "inserts")) << "ear " << ear;
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_TRUE(view->DataNeedsSaved()) << "the descriptions are saved with the audiogram";
    // The descriptions mark the audiogram for saving, yet take no undo snapshot.
    EXPECT_TRUE(saved.empty());

    // No button: no dialog (ModalDialogs fails the test on an unexpected one).
    view->Palette()->ClearButtons();
    view->ChangePureToneTestProperties(false);
    // With no buttons, both argument values return without opening a dialog, so the count stays at
    // 1.
    view->ChangePureToneTestProperties(true);
    EXPECT_EQ(settingsChanged, 1);
}

TEST_F(PaletteTest, ThePaletteConfigurationRebuildsThePaletteOnlyWhenConfirmed)
{
    using Captions = std::vector<std::string>;
    addCurve(kBone, kLeft, {{1000, 10}});
    view->ShowDataInDataLayer();
    // The air test is chosen before the configuration, so the test can check that the rebuilt
    // palette keeps it chosen.
    clickPaletteButton(AirItem);

    platform::testing::ModalDialogs dialogs;
    dialogs.answer<frmPaletteConfig>([](frmPaletteConfig& dialog) {
        removeFromPalette(dialog, "MCL");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    dialogs.answer<frmPaletteConfig>([](frmPaletteConfig& dialog) {
        // The only curve stored is a bone curve, so removing BC is refused with one TR_TEST_IN_USE
        // message and BC stays, while MCL goes.
        removeFromPalette(dialog, "BC");  // has results: stays
        removeFromPalette(dialog, "MCL");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });

    // The cancelled configuration leaves all five captions in place and raises no palette signal.
    view->ConfigureTestPalette();
    EXPECT_EQ(captions(*view->Palette()), (Captions{"AC", "AC", "BC", "SF", "MCL"}));
    EXPECT_EQ(paletteChanged, 0);

    view->ConfigureTestPalette();
    EXPECT_EQ(captions(*view->Palette()), (Captions{"AC", "AC", "BC", "SF"}));
    EXPECT_EQ(paletteChanged, 1);
    // The message comes from the refused removal of BC in the confirmed dialog.
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, text(TR_TEST_IN_USE));
    ASSERT_TRUE(view->Palette()->SelectedButton());
    EXPECT_EQ(view->Palette()->SelectedButton()->ItemData().toLong(), AirItem) << "the chosen test stays chosen";
    // After the rebuild, the only stored curve, the bone curve, is drawn again under key 2 on
    // chart 0.
    EXPECT_EQ(lineKeys(0), (std::vector<std::int32_t>{2})) << "the data is shown again";
}

// White pixels in the place of the pressed-half square at one end of a
// palette button.
int whiteInSquare(PaletteButton& button, bool leftEnd)
{
    // The square's side is the image height less 6, inset 3 pixels from the top and from the
    // chosen end; for a 26-pixel-high button the side is 20, so the left square spans x 3 to 22
    // and the right one starts at width minus 23.
    const QImage image = grabControl(button);
    const int side = image.height() - 6;
    const int left = leftEnd ? 3 : image.width() - 3 - side;
    int white = 0;
    for (int y = 3; y < 3 + side; ++y)
        for (int x = left; x < left + side; ++x)
            if (pixelAt(image, x, y) == platform::gfx::rgb(255, 255, 255))
                ++white;
    return white;
}

// Pixels of a colour on a chart.
int pixelsOf(QWidget& chart, platform::gfx::ColorRef colour)
{
    // Counts every pixel of the grabbed chart that exactly matches the colour.
    const QImage image = grabControl(chart);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelAt(image, x, y) == colour)
                ++count;
    return count;
}

TEST_F(PaletteTest, OnASharedChartThePaletteShowsThePressedHalfWhoseEarAClickPlots)
{
    // The shared chart is as wide as both, so the palette stands below the
    // fixture's window: a taller one shows it.
    window->resize(1200, 1700);
    view->setGeometry(0, 0, 1200, 1700);
    // Takes the button at index AirItem among the palette's butPal children, used below to read
    // its end squares.
    PaletteButton& air = *view->Palette()->findChildren<PaletteButton*>("butPal").at(AirItem);
    struct Case {
        std::int32_t mode;
        bool leftHalf;
        std::int32_t ear;
        bool leftSquare;
        bool rightSquare;
    };
    // In mode 0 the half that was clicked picks the ear, and its end square turns white; in mode 1
    // neither square is drawn and the chart picks the ear, chart 0 being left.
    const Case cases[] = {
        {0, false, kRight, false, true},
        {0, true, kLeft, true, false},
        {1, true, kLeft, false, false},  // one chart per ear: the chart says the ear
    };
    for (const Case& c : cases) {
        view->Mode(c.mode);
        clickPaletteButton(AirItem, !c.leftHalf);  // the other half first, so that the click presses
        clickPaletteButton(AirItem, c.leftHalf);
        // More than 20 white pixels inside the square counts as the pressed half being drawn.
        EXPECT_EQ(whiteInSquare(air, true) > 20, c.leftSquare) << "mode " << c.mode << ", left half " << c.leftHalf;
        EXPECT_EQ(whiteInSquare(air, false) > 20, c.rightSquare) << "mode " << c.mode << ", left half " << c.leftHalf;

        // The cross-hair over the chart, before anything is plotted, in the ear's colour.
        leaveCharts();
        // Moving over the chart at 1 kHz and 40 dB draws the cross-hair; the right ear draws in
        // red and the left in blue, and the other ear's colour must not appear at all.
        QTest::mouseMove(&chartWidget(0), pixelOf(0, k1000Hz, 40));
        const platform::gfx::ColorRef earColour = c.ear == kRight ? kRed : kBlue;
        const platform::gfx::ColorRef otherColour = c.ear == kRight ? kBlue : kRed;
        EXPECT_GT(pixelsOf(chartWidget(0), earColour), 40) << "mode " << c.mode << ", left half " << c.leftHalf;
        EXPECT_EQ(pixelsOf(chartWidget(0), otherColour), 0) << "mode " << c.mode << ", left half " << c.leftHalf;

        clickAt(0, k1000Hz, 40);
        EXPECT_TRUE(point(kAir, c.ear, 1000)) << "mode " << c.mode << ", left half " << c.leftHalf;
        // Clears the stored curves so the next case's cross-hair and point start with no data on
        // the chart.
        data->get_PureToneCurves()->Clear();
    }
}

}  // namespace
}  // namespace brisance
