#pragma once
// What the whole-road tests share: a fresh machine as the installers leave it,
// with Marlet reading a simulated audiometer, and the pure-tone charts as the
// screen shows them.

#include "module/core/ModuleGlobals.h"
#include "module/core/PreferenceValues.h"
#include "module/testing/RegisterServer.h"
#include "module/views/CPureTone.h"
#include "module/views/CPureToneChartMaps.h"
#include "module/views/SitedChart.h"
#include "module/views/tests/MarletForTests.h"
#include "module/views/tests/PureToneChartPixel.h"

#include "Implementation/Components/PelmSonvale/testing/DriverRegistry.h"
#include "host/testing/HostFixture.h"
#include "installer/BrisanceSetup.h"
#include "tools/instrument-sim/Instrument.h"

#include "platform/testing/ScreenPixels.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <dlfcn.h>
#include <optional>

namespace brisance::testing {

// A fresh machine as the installers leave it: the component servers
// registered, the module installed by BrisanceSetup, the host's default
// profile placed and English chosen, and Marlet entered as the link's driver
// with a simulated Tessil audiometer on "COM3" and no tympanometer (an idle
// tympanometer port would slow every read).
class InstalledModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt loads its image plugins for the module's pictures, and with them
        // libjpeg, whose thread-local block the leak checker still reads at
        // exit after Qt has unloaded the plugins: it then crashes instead of
        // checking. Kept loaded, the block stays readable.
        dlopen("libjpeg.so.62", RTLD_NOW | RTLD_NODELETE);
        for (const char* library : {VELLUM_LIBRARY_PATH, LUMENPLOT_LIBRARY_PATH, PELMSONVALE_LIBRARY_PATH,
                                    BRISANCE_LIBRARY_PATH})
            ASSERT_NO_FATAL_FAILURE(registerServer(library));
        ASSERT_EQ(installer::runSetup("brisance-setup"), 0) << "the module was not registered with the host";
        ASSERT_NO_FATAL_FAILURE(pelmsonvale::testing::registerDriver("Marlet", MARLET_LIBRARY_PATH));
        setUpMarlet(marlet::ModelTessil, marlet::ModelNone);
        audiometer.emplace(marlet::ModelTessil, "COM3");
        ASSERT_TRUE(host.placeDefaultProfile());
        host.setLanguage(1033);
    }

    host::testing::HostFixture host;
    std::optional<instrument_sim::Instrument> audiometer;
};

// The chart position of a frequency in the current profile's pure-tone charts.
inline double ChartPosition(std::int32_t frequency)
{
    CPureToneChartMaps positions;
    SetChartMapsFromGraphOptions(positions, PreferenceNumber(*ModuleGlobals::PreferenceStore(), "PTGraphOptions"));
    positions.Initialize();
    return positions.ConvertAudioXToChartX(frequency);
}

// The ear that a chart of the pure-tone view shows, one chart per ear.
inline std::int32_t EarOfChart(const CPureTone& view, int chart)
{
    return (chart == 0) == view.RightOnLeft() ? vellum::kEarRight : vellum::kEarLeft;
}

// Whether a pixel is plainly of an ear's colour: red for the right ear, blue
// for the left.
inline bool EarColoured(const QColor& colour, std::int32_t ear)
{
    const int own = ear == vellum::kEarRight ? colour.red() : colour.blue();
    const int other = ear == vellum::kEarRight ? std::max(colour.green(), colour.blue())
                                               : std::max(colour.red(), colour.green());
    return own > 160 && other < 96;
}

// Whether the screen shows the ear's colour on the chart around a threshold.
inline bool ChartShowsMarkAt(CPureTone& view, int chart, std::int32_t frequency, std::int32_t level)
{
    const QImage image = platform::testing::shownOnScreen(*view.chtEar(chart).widget());
    const QPoint at = ChartPixel(view, chart, ChartPosition(frequency), level);
    int coloured = 0;
    for (int y = at.y() - 5; y <= at.y() + 5; ++y)
        for (int x = at.x() - 5; x <= at.x() + 5; ++x)
            coloured += EarColoured(image.pixelColor(x, y), EarOfChart(view, chart));
    return coloured > 5;
}

}  // namespace brisance::testing
