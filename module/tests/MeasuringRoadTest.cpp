// The README's measuring road, as the clinician sees it on the screen: the
// host window opened on the demo client, the module started on its last
// visit, and Audiometer > Start Marlet answered with a new empty audiogram,
// which puts the link's status panel over a corner of the pure-tone charts.
// The charts then show the new audiogram's empty state, a threshold from the
// simulated audiometer (the README's own record line) shows on its ear's
// chart beside the panel, and the charts, left alone, are not painted again.

#include "module/tests/WholeRoadSupport.h"

#include "module/document/docAudiogramModule.h"
#include "module/document/frmReadOnlyMsg.h"
#include "module/document/MenuControlArray.h"
#include "module/panels/TableView.h"
#include "module/panels/TolvEditGrid.h"

#include "host/testing/HostFixture.h"
#include "host/window/HostWindow.h"
#include "tools/demo/DemoClient.h"
#include "tools/demo/testing/ReadmeMeasuringRoad.h"
#include "tools/instrument-sim/AudiometerRecords.h"
#include "tools/instrument-sim/Instrument.h"

#include "platform/testing/ModalDialogs.h"
#include "platform/testing/ScreenPixels.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestResponder.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace brisance {
namespace {

namespace sim = instrument_sim;
using platform::testing::shownOnScreen;
using testing::EarColoured;
using testing::EarOfChart;

// The table's column of the README's record, 1 kHz.
constexpr int kMeasuredColumn = 4;

// The pixels of either ear's colour that the screen shows on the chart,
// outside the hidden rectangle (in the chart's pixels): the chart's curves.
int CurvePixels(CPureTone& view, int chart, const QRect& hidden = {})
{
    const QImage image = shownOnScreen(*view.chtEar(chart).widget());
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!hidden.contains(x, y))
                coloured += EarColoured(image.pixelColor(x, y), vellum::kEarLeft) ||
                            EarColoured(image.pixelColor(x, y), vellum::kEarRight);
    return coloured;
}

// The widget's rectangle in the chart's pixels.
QRect OnChart(CPureTone& view, int chart, const QWidget& widget)
{
    return {view.chtEar(chart).widget()->mapFrom(widget.parentWidget(), widget.pos()), widget.size()};
}

// The link's status panel: the dialog that the driver shows inside the
// document, a child of it rather than a window of its own.
QWidget* StatusPanel(docAudiogramModule& document)
{
    for (QDialog* dialog : document.findChildren<QDialog*>())
        if (dialog->isVisible() && !dialog->isWindow())
            return dialog;
    return nullptr;
}

class MeasuringRoadTest : public testing::InstalledModuleTest {
protected:
    // The demo client with its visits, recorded through the module.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testing::InstalledModuleTest::SetUp());
        host.addUser("ADM");
        client = demo::demoClient(host.database());
        window.emplace();
        demo::recordDemoVisits(*window, client);
    }

    host::RowId client = 0;
    std::optional<host::HostWindow> window;
};

TEST_F(MeasuringRoadTest, TheChartsUnderTheStatusPanelShowTheNewAudiogramAndItsMeasuredThresholdAndThenRest)
{
    platform::ui::TestResponder responder;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    ASSERT_TRUE(window->selectClient(client));
    window->startModule();
    auto* document = window->findChild<docAudiogramModule*>();
    ASSERT_NE(document, nullptr) << window->moduleArea()->text().toStdString();
    ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeReadOnly) << "the last visit opens read-only";
    CPureTone& view = document->oPureTone();
    for (const int chart : {0, 1})
        ASSERT_GT(CurvePixels(view, chart), 0) << "chart " << chart << " shows no curves of the last visit";

    // Audiometer > Start Marlet; the read-only visit asks first.
    {
        platform::testing::ModalDialogs dialogs;
        dialogs.answer<frmReadOnlyMsg>([](frmReadOnlyMsg& prompt) {
            platform::testing::click(prompt.optChoice[1]);  // No - Create new empty action
            QTest::mouseClick(prompt.cmdOK, Qt::LeftButton);
        });
        document->Menus().mnuSonvaleDevice->Action(0).trigger();
    }
    ASSERT_EQ(document->DocumentMode(), docAudiogramModule::kModeNew);
    const QWidget* panel = StatusPanel(*document);
    ASSERT_NE(panel, nullptr) << "the link's status panel is not up";
    const QRect chartRect(QPoint(0, 0), view.chtEar(0).widget()->size());
    ASSERT_TRUE(OnChart(view, 0, *panel).intersects(chartRect) || OnChart(view, 1, *panel).intersects(chartRect))
        << "the panel covers no chart";
    for (const int chart : {0, 1})
        EXPECT_EQ(CurvePixels(view, chart, OnChart(view, chart, *panel)), 0)
            << "chart " << chart << " still shows the past visit's curves";

    const int leftChart = EarOfChart(view, 0) == vellum::kEarLeft ? 0 : 1;
    const auto* table = view.TestDataPanel()->findChild<TolvEditGrid*>(QStringLiteral("grdEar%1").arg(leftChart));
    ASSERT_NE(table, nullptr);
    // The audiometer measures what the README has the user type.
    const std::string record = demo::testing::readmeMeasuringRoad().record;
    ASSERT_EQ(record, sim::tonePoint(demo::testing::readmePoint()).text())
        << "the README's record is not the point it says it measures";
    audiometer->send(sim::withChecksum(record, audiometer->persona().checksum));
    const std::string level = std::to_string(demo::testing::kReadmeLevel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->GetCellText(kMeasuredColumn, 0) == level; }, 10000))
        << "the measured threshold did not reach the table";
    EXPECT_TRUE(testing::ChartShowsMarkAt(view, leftChart, demo::testing::kReadmeFrequency, demo::testing::kReadmeLevel))
        << "the README's threshold is hidden on the left ear's chart";

    // Left alone, the charts are not painted again.
    const platform::testing::PaintCount left(*view.chtEar(0).widget());
    const platform::testing::PaintCount right(*view.chtEar(1).widget());
    QTest::qWait(1000);
    EXPECT_EQ(left.paints + right.paints, 0) << "the charts' paints in an idle second";

    // Stopped, and closed without saving.
    document->Menus().mnuSonvaleDevice->Action(0).trigger();
    responder.queue(platform::ui::reply::Button{platform::ui::IDNO});
    EXPECT_TRUE(window->closeModule());
}

}  // namespace
}  // namespace brisance
