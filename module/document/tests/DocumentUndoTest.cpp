/*
 * Tests what Undo gives back in a new document: plotted, typed and deleted pure-tone points, and
 * an impedance edit. They also check that the Undo menu item and toolbar button are enabled and
 * captioned per tab. SetUp opens the document, shows its frame and waits until it is exposed, then
 * requires the new-document mode, so each test starts with an empty data layer and nothing to
 * undo. The last two tests raise TestSettingsChanged and check that curve preferences reach the
 * current user's stored module data, and that write failures lead to a single message.
 */
#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/CCurvePrefs.h"
#include "module/core/CPaletteItems.h"
#include "module/core/ForEachCurve.h"
#include "module/core/ModuleGlobals.h"
#include "module/core/TextResources.h"
#include "module/document/KeyedTabStrip.h"
#include "module/document/KeyedToolBar.h"
#include "module/panels/CurvePalette.h"
#include "module/panels/PaletteButton.h"
#include "module/panels/TableView.h"
#include "module/panels/TolvEditGrid.h"
#include "module/views/CImpedance.h"
#include "module/views/CSpeech.h"
#include "module/views/ctlTympanometry.h"

#include "platform/ui/Twips.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>

namespace brisance {
namespace {

using testing::k1000Hz;
using testing::k2000Hz;

class DocumentUndoTest : public testing::EnglishDocumentTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run before OpenDocument; an ASSERT failing here skips the test body.
        testing::EnglishDocumentTest::SetUp();
        OpenDocument();
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeNew);
    }

    vellum::IVellumDataLayer& Data() const { return *document->oPureTone().DataLayer(); }
    QAction& Undo() const { return *document->Menus().mnuEditUndo; }

    void Plot(double x, double level)
    {
        testing::ClickChart(document->oPureTone(), 0, x, level);
    }

    // Both the menu action and the toolbar's "Undo" button must be enabled, so a mismatch between
    // them reads as disabled.
    bool UndoEnabled() const { return Undo().isEnabled() && document->tbrMain().Enabled("Undo"); }

};

TEST_F(DocumentUndoTest, UndoTakesBackOnlyTheLastPlottedPoint)
{
    testing::SelectFirstTest(document->oPureTone());
    // The test's comment on its condition goes with its curve.
    for (const auto& item : *document->oPureTone().PaletteItems())
        item->ConditionDescription = "Hearing aid worn";
    Plot(k1000Hz, 40);
    Plot(k2000Hz, 50);
    ASSERT_EQ(testing::PureTonePoints(Data()).size(), 2u);
    EXPECT_TRUE(UndoEnabled());
    // While an edit can be undone the caption is the edit's own, and after the last undo it falls
    // back to the plain TR_UNDO text.
    EXPECT_NE(Undo().text().toStdString(), english.LoadResString(TR_UNDO)) << "the edit's own undo caption";
    // Collects the condition description of each pure-tone curve in the data layer, in the order
    // the curve enumerator gives them.
    const auto conditions = [this] {
        std::vector<std::string> texts;
        ForEachCurve<vellum::IVellumPureToneCurve>(
            Data().get_PureToneCurves()->get__NewEnum(),
            [&](vellum::IVellumPureToneCurve& curve) { texts.push_back(curve.get_Measurement()->get_ConditionDescription()); });
        return texts;
    };
    ASSERT_EQ(conditions(), std::vector<std::string>{"Hearing aid worn"});

    Undo().trigger();

    const auto points = testing::PureTonePoints(Data());
    ASSERT_EQ(points.size(), 1u);
    // Only the first plot survives: 40 dB is stored as 400, ten times the level, the same scale as
    // 35 typed into a cell becoming 350 below.
    EXPECT_EQ(points[0], (std::pair<std::int32_t, std::int16_t>{1000, 400}));
    EXPECT_EQ(conditions(), std::vector<std::string>{"Hearing aid worn"}) << "the curve given back keeps its comment";
    EXPECT_FALSE(UndoEnabled());
    EXPECT_EQ(Undo().text().toStdString(), english.LoadResString(TR_UNDO));
    // Moving to another tab and back must not turn undo on again once nothing is left.
    document->tabMain().Select("IMPEDANCE");
    document->tabMain().Select("PURETONE");
    EXPECT_FALSE(UndoEnabled()) << "nothing is left to undo on any tab";
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentUndoTest, UndoGivesBackWhatATableCellHeldBeforeItsEdit)
{
    CPureTone& view = document->oPureTone();
    testing::SelectFirstTest(view);
    TableView& table = *view.TestDataPanel();
    table.ConfigureAsPureToneTable(true, true, false);
    table.show();
    // Types into a level cell, 1000 Hz or 2000 Hz, of the grid on the left.
    const auto typeInto = [&](int column, const QString& keys) {
        TolvEditGrid& grid = *table.findChild<TolvEditGrid*>("grdEar0");
        QWidget& surface = *grid.findChild<QWidget*>("picGrid");
        const int width = surface.width() / grid.ColCount();
        const int height = platform::ui::twipsToPixelsY(grid.RowHeight());
        QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(column * width + width / 2, height + height / 2));
        QLineEdit& editor = *grid.findChild<QLineEdit*>("txtEdit");
        ASSERT_TRUE(editor.isVisible());
        QTest::keyClicks(&editor, keys);
    };
    using Points = std::vector<std::pair<std::int32_t, std::int16_t>>;
    // Sorted, so the comparisons do not depend on the order in which the data layer lists points.
    const auto points = [this] {
        Points all = testing::PureTonePoints(Data());
        std::ranges::sort(all);
        return all;
    };

    typeInto(4, "35");
    ASSERT_EQ(points(), (Points{{1000, 350}}));
    Undo().trigger();
    // "35" is typed one key at a time, but undo goes back to the state before the cell edit began
    // rather than to the "3" typed first.
    EXPECT_EQ(points(), Points{}) << "the cell was empty: no point, not 3 dB";

    typeInto(4, "40");
    typeInto(6, "55");
    // The third edit overwrites the 1000 Hz cell, so one undo must bring back 40 dB there and
    // leave 2000 Hz at 55.
    typeInto(4, "25");
    ASSERT_EQ(points(), (Points{{1000, 250}, {2000, 550}}));
    Undo().trigger();
    EXPECT_EQ(points(), (Points{{1000, 400}, {2000, 550}}));
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentUndoTest, ADeletedPointComesBack)
{
    testing::SelectFirstTest(document->oPureTone());
    Plot(k1000Hz, 40);
    QWidget& chart = *document->oPureTone().chtEar(0).widget();
    // The Minus key on the chart deletes the point just plotted, which the empty point list then
    // confirms.
    QTest::keyClick(&chart, Qt::Key_Minus);
    ASSERT_TRUE(testing::PureTonePoints(Data()).empty());

    Undo().trigger();

    EXPECT_EQ(testing::PureTonePoints(Data()).size(), 1u);
}

TEST_F(DocumentUndoTest, SpeechResultsEnteredAfterTheSnapshotAreKept)
{
    testing::SelectFirstTest(document->oPureTone());
    Plot(k1000Hz, 40);
    // Written straight into the data layer rather than through an edit, so no undo snapshot covers
    // it; undoing the plot must still keep this score of 8000 at 500.
    Data().get_SpeechCurves()->Add(19, 3, 2, 2)->get_Points()->Add(500)->put_Score(8000);

    document->tabMain().Select("SPEECH");
    // Undo availability is kept per tab: the pure-tone edit is not offered on the speech tab.
    EXPECT_FALSE(UndoEnabled()) << "speech edits are not undone";
    document->tabMain().Select("PURETONE");
    ASSERT_TRUE(UndoEnabled());
    Undo().trigger();

    EXPECT_TRUE(testing::PureTonePoints(Data()).empty());
    vellum::ComPtr<vellum::IVellumSpeechCurve> curve;
    ASSERT_TRUE(Data().get_SpeechCurves()->Find(19, 3, 2, 2, curve));
    EXPECT_EQ(curve->get_Points()->Item(500)->get_Score(), 8000);
}

TEST_F(DocumentUndoTest, AnImpedanceEditIsUndoneInTheImpedanceView)
{
    document->tabMain().Select("IMPEDANCE");
    const ctlTympanometry& tympanometry = *document->oImpedance().findChild<ctlTympanometry*>();
    const std::string before = tympanometry.StaticCompliance(3);
    // The snapshot is taken by this signal before the tympanogram is added, so undo restores zero
    // tympanograms; the first caption becomes the Undo menu text.
    emit document->oImpedance().SaveState("Undo tympanogram", "Redo tympanogram");
    Data().get_Tympanograms()->Add(3)->put_StaticCompliance(75);
    // Redraws the impedance view from the data layer, so that its static compliance changes and
    // the later undo can be seen restoring it.
    document->oImpedance().ShowDataInDataLayer();
    ASSERT_NE(tympanometry.StaticCompliance(3), before);
    document->tabMain().Select("PURETONE");
    EXPECT_FALSE(UndoEnabled()) << "the edit is the impedance tab's";
    document->tabMain().Select("IMPEDANCE");
    ASSERT_TRUE(UndoEnabled());
    EXPECT_EQ(Undo().text().toStdString(), "Undo tympanogram");

    Undo().trigger();

    EXPECT_EQ(Data().get_Tympanograms()->get_Count(), 0);
    EXPECT_EQ(tympanometry.StaticCompliance(3), before) << "the impedance view shows what Undo gave back";
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(DocumentUndoTest, ChangedTestSettingsAreStoredForTheUserAndEveryViewIsDrawnAgain)
{
    // Changes a stored curve preference (key 1) and the first palette item's label, then raises
    // the signal that the views react to.
    const auto prefs = ModuleGlobals::CurvePrefs();
    const std::shared_ptr<CCurvePref> first = prefs->Item(std::int32_t{1});
    ASSERT_TRUE(first);
    first->LeftColor = 0x00FF00;
    CCurvePref& onPalette = *(*document->oPureTone().PaletteItems()->begin())->CurvePreferences;
    onPalette.Label = "Air, renamed";

    emit document->oPureTone().TestSettingsChanged();

    std::vector<std::string> captions;
    for (const PaletteButton* button : document->oPureTone().Palette()->findChildren<PaletteButton*>("butPal"))
        captions.push_back(button->Caption());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Air, renamed"), captions.end())
        << "the palette shows the test's new name";

    // A fresh keyed store is filled with the module data the host holds for the current user, so
    // the colour must have been written out, not only kept in memory.
    const auto user = platform::com::create<host::IModuleServer>(host::kModuleServerClsid)->get_CurrentUser();
    const auto stored = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
    stored->put_Data(user->get_ModuleData());
    CCurvePrefs reloaded;
    reloaded.LoadFromPreferences(*stored);
    ASSERT_TRUE(reloaded.Item(first->Key()));
    EXPECT_EQ(reloaded.Item(first->Key())->LeftColor, 0x00FF00u);
}

TEST_F(DocumentUndoTest, AHostThatRefusesThePreferencesIsReportedOnce)
{
    host.database().provokeWriteFailures(5, "refused", 2);

    // The signal is raised from two views, yet only one error message may be shown.
    emit document->oPureTone().TestSettingsChanged();
    emit document->oSpeech().TestSettingsChanged();

    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"An error has occurred: refused 5"});
}

}  // namespace
}  // namespace brisance
