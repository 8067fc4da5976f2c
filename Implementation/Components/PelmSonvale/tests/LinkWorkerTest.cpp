// Measurements with the fake driver library: connecting, polling, the
// results as events on the client's thread, and stopping at any moment.

#include "testing/FakeDriverControl.h"
#include "LinkTestSupport.h"
#include "PelmSonvale/SonvaleTypes.h"
#include "driver/testing/DriverRecordBuilders.h"
#include "platform/system/MessageWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace pelmsonvale;
using namespace pelmsonvale::testing;
using platform::com::E_FAIL;
using platform::com::S_OK;

// Passed as hWnd to Start and SetupAudi. The fake records it, which is why the expected calls read
// "ReqAudiCon2(7)".
constexpr std::int32_t kCaller = 7;

// A point record without status bits.
marlet::DriverPointRecord point(std::int32_t curve, std::int32_t code, std::int32_t frequency, std::int32_t level)
{
    // The third argument, 0, leaves the record without status bits.
    return marlet::testing::pointRecord(curve, code, 0, frequency, level);
}

// The point most tests queue. It arrives as the event plotPointAt(1000, 25).
const marlet::DriverPointRecord kAirLeft1000 = point(marlet::CurveAirLeft, marlet::PointMeasurement, 1000, 25);

std::vector<Variant> plotPointAt(std::int16_t frequency, std::int16_t level)
{
    // The eight values of a PlotPoint event for a left air-conduction measurement. The last two
    // are -32767 in every event these tests expect.
    return {std::int32_t{TAudiCurveType_AC}, std::int32_t{TAudiEar_LEFT}, std::int32_t{TAudiPointType_MeasurementPoint},
            std::int32_t{TAudiPointStatus_Normal}, frequency, level, std::int16_t{-32767}, std::int16_t{-32767}};
}

std::vector<Variant> errorOf(std::int32_t code)
{
    // A SonvaleError event carries one value, its code.
    return {code};
}

// How many times the calls name the function.
std::size_t callsOf(const std::string& calls, const std::string& function)
{
    std::size_t count = 0;
    // The name is matched together with its "(", so "ReqAudiCon(" is not found inside
    // "ReqAudiCon2(". The next search starts one past each match.
    for (auto at = calls.find(function + "("); at != std::string::npos; at = calls.find(function + "(", at + 1))
        ++count;
    return count;
}

// The calls without the worker's reads and instrument selections.
std::string connectCalls(const std::string& calls)
{
    std::string kept;
    for (std::size_t at = 0; at < calls.size();) {
        const std::size_t end = calls.find(' ', at);
        // The fake follows each call with a space, and the kept piece includes that space. For
        // "ReqAudiCon2(7) ReadAudiMeas() ReleaseAudiCon() ", the result is "ReqAudiCon2(7)
        // ReleaseAudiCon() ".
        const std::string call = calls.substr(at, end - at + 1);
        // rfind with position 0 tests only for a prefix.
        if (call.rfind("ReadAudiMeas", 0) != 0 && call.rfind("ChangeInstrumentType", 0) != 0)
            kept += call;
        at = end + 1;
    }
    return kept;
}

class LinkWorker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cases below take indexes 0, 1 and 2 to be A, B and C. C names a library that cannot
        // be loaded.
        registerDriver("A", FAKE_DRIVER);
        registerDriver("B", FAKE_FIRST_GENERATION_DRIVER);
        registerDriver("C", "/nonexistent/driver.so");
        controller = makeController();
        ASSERT_TRUE(controller);
        // The log records each event with its values and the thread that delivered it.
        log.emplace(controller.get());
    }

    void TearDown() override
    {
        if (controller) {
            bool active = false;
            controller->get_IsSonvaleActive(&active);
            // Stop is called only when the link is still active, since Stop with nothing running
            // returns E_FAIL.
            if (active) {
                TFuncResult result = TFuncResult_fr_OK;
                controller->Stop(&result);
            }
        }
        for (std::thread::id thread : log->threads)
            EXPECT_EQ(thread, std::this_thread::get_id()) << "every event comes on the client's thread";
    }

    void start(std::int32_t index = 0)
    {
        TFuncResult result = TFuncResult_er_NotLegal;
        ASSERT_EQ(controller->Start(index, kCaller, &result), S_OK);
        ASSERT_EQ(result, TFuncResult_fr_OK);
    }

    void stop()
    {
        TFuncResult result = TFuncResult_er_NotLegal;
        EXPECT_EQ(controller->Stop(&result), S_OK);
        EXPECT_EQ(result, TFuncResult_fr_OK);
    }

    bool isActive()
    {
        bool active = false;
        controller->get_IsSonvaleActive(&active);
        return active;
    }

    // Waits until the worker has begun read number `reads` (counted since the
    // last look at the calls), delivering nothing meanwhile.
    bool waitForReads(std::size_t reads)
    {
        std::string calls;
        // The calls are accumulated because each look takes them from the fake. A count can then
        // span several looks. Events stay queued until the next wait that delivers.
        return waitWithoutDelivering([&] {
            calls += fake.takeCalls();
            return callsOf(calls, "ReadAudiMeas") >= reads;
        });
    }

    // One control per fake library, matching registrations A and B.
    FakeDriverControl fake{FAKE_DRIVER};
    FakeDriverControl firstGeneration{FAKE_FIRST_GENERATION_DRIVER};
    ComPtr<ISonvaleController> controller;
    std::optional<EventLog> log;
};

TEST_F(LinkWorker, StartConnectsOnTheClientsThreadOrReportsTheDriversFailure)
{
    const struct {
        const char* name;
        std::int32_t index;
        std::int32_t connectResult;
        std::int32_t pollValue;
        TFuncResult result;
        std::string calls;
    } cases[] = {
        {"connected", 0, 1, 300, TFuncResult_fr_OK, "ReqAudiCon2(7) ReleaseAudiCon() "},
        {"another poll interval", 0, 1, 250, TFuncResult_er_Sonvale, "ReqAudiCon2(7) ReleaseAudiCon() "},
        {"already connected", 0, -9, 300, TFuncResult_er_StillConnected, "ReqAudiCon2(7) ReleaseAudiCon() "},
        {"first generation", 1, 1, 300, TFuncResult_fr_OK, "ReqAudiCon() ReleaseAudiCon() "},
        {"library not loadable", 2, 1, 300, TFuncResult_er_Sonvale, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 1 is the first-generation library. Index 2 loads nothing, so its expected calls
        // are empty.
        FakeDriverControl& driver = c.index == 1 ? firstGeneration : fake;
        driver.script("ConnectResult", c.connectResult);
        driver.script("PollValue", c.pollValue);
        // Clearing the log keeps each case's events apart from the previous case's.
        log->events.clear();
        TFuncResult result = TFuncResult_er_NotLegal;
        EXPECT_EQ(controller->Start(c.index, kCaller, &result), S_OK);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(isActive(), c.result == TFuncResult_fr_OK);
        if (c.result == TFuncResult_fr_OK)
            stop();
        EXPECT_FALSE(isActive());
        EXPECT_EQ(eventIds(*log), std::vector<platform::com::DISPID>{ShutdownComplete});
        EXPECT_EQ(connectCalls(driver.takeCalls()), c.calls);
    }
}

TEST_F(LinkWorker, ConnectFallsBackToTheFirstGenerationCallWhenTheSecondFails)
{
    // With ReqAudiCon2 throwing, the connect still succeeds by calling ReqAudiCon next, in that
    // order.
    fake.throwIn("ReqAudiCon2");
    start();
    stop();
    EXPECT_EQ(connectCalls(fake.takeCalls()), "ReqAudiCon2(7) ReqAudiCon() ReleaseAudiCon() ");
}

TEST_F(LinkWorker, ResultsArriveAsEventsInTheOrderTheDriverGaveThem)
{
    const marlet::DriverTestBlock tympanogram = marlet::testing::TestBlockBuilder(marlet::KindTympanogramLeft).block();
    const marlet::DriverTestBlock cursor =
        marlet::testing::TestBlockBuilder(marlet::KindTympanogramLeft).action(1).block();
    // One read gives three points and two blocks. Points come out before blocks, and in the
    // driver's order within each group. The block built with action(1) arrives as MoveCursor.
    fake.queueRead({kAirLeft1000, point(marlet::CurveBoneRight, marlet::PointCursor, 2000, 40),
                    point(marlet::CurveAirLeft, marlet::PointDeleteAllCurves, 0, 0)},
                   {tympanogram, cursor});
    start();
    ASSERT_TRUE(runUntil([&] { return log->events.size() == 5; }));
    EXPECT_EQ(eventIds(*log),
              (std::vector<platform::com::DISPID>{PlotPoint, MoveCursor, DeleteAllCurves, ImpedancePoint, MoveCursor}));
    EXPECT_EQ(log->events[0].second, plotPointAt(1000, 25));
    EXPECT_EQ(log->events[1].second, (std::vector<Variant>{std::int32_t{TAudiCurveType_BC}, std::int32_t{TAudiEar_RIGHT},
                                                           std::int16_t{2000}, std::int16_t{40}}));
    EXPECT_EQ(log->events[3].second.at(0).toLong(), gmQUORREL) << "the model comes from the driver";
    EXPECT_EQ(integers(log->events[4].second), (std::vector<std::int32_t>{0, 0, 0, 0}))
        << "a test block fills no point fields: they stay zero";
    const std::string calls = fake.takeCalls();
    // The selections must appear as one run: 0 once per point, then 1 around InstrumentModel for
    // the blocks.
    EXPECT_NE(calls.find("ChangeInstrumentType(0) ChangeInstrumentType(0) ChangeInstrumentType(0) "
                         "ChangeInstrumentType(1) InstrumentModel() ChangeInstrumentType(1)"),
              std::string::npos)
        << calls;
}

TEST_F(LinkWorker, AReadThatCannotBeTrustedIsRefusedWholeAndPollingGoesOn)
{
    const std::vector<marlet::DriverPointRecord> eleven(11, kAirLeft1000);
    const std::vector<marlet::DriverTestBlock> elevenBlocks(11);
    const struct {
        const char* name;
        std::vector<marlet::DriverPointRecord> points;
        std::int32_t pointCount;
        std::vector<marlet::DriverTestBlock> blocks;
        std::int32_t blockCount;
    } cases[] = {
        {"eleven points", eleven, 11, {}, 0},
        {"a negative count", {kAirLeft1000}, -1, {}, 0},
        {"points written past the ten", eleven, 1, {}, 0},
        {"eleven blocks", {}, 0, elevenBlocks, 11},
        {"blocks written past the ten", {}, 0, elevenBlocks, 0},
    };
    // Five reads that are refused, then one good read. Polling must get past every refused read to
    // deliver the last point.
    for (const auto& c : cases)
        fake.queueRead(c.points, c.pointCount, c.blocks, c.blockCount);
    fake.queueRead({point(marlet::CurveAirLeft, marlet::PointMeasurement, 500, 10)});
    start();
    ASSERT_TRUE(runUntil([&] { return countOf(*log, PlotPoint) == 1; }));
    // Exactly one SonvaleError per refused read plus the final PlotPoint; a refused read delivers
    // none of its points.
    ASSERT_EQ(log->events.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(log->events[i].first, SonvaleError) << cases[i].name;
        EXPECT_EQ(log->events[i].second, errorOf(TFuncResult_er_Sonvale)) << cases[i].name;
    }
    EXPECT_EQ(log->events.back().second, plotPointAt(500, 10));
}

TEST_F(LinkWorker, AFailedReadEndsPollingAndTheLinkWaitsForStop)
{
    // A read that fails with er_NoConnection ends polling after that one read. The link still
    // counts as active until Stop.
    fake.script("ReadResult", TFuncResult_er_NoConnection);
    start();
    ASSERT_TRUE(runUntil([&] { return !log->events.empty(); }));
    EXPECT_TRUE(isActive());
    stop();
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{SonvaleError, ShutdownComplete}));
    EXPECT_EQ(log->events[0].second, errorOf(TFuncResult_er_NoConnection));
    EXPECT_EQ(callsOf(fake.takeCalls(), "ReadAudiMeas"), 1u);
}

TEST_F(LinkWorker, MeasurementCompleteComesThroughTheControllersWindowAndItsHandlerMayStop)
{
    fake.queueRead({kAirLeft1000, point(marlet::CurveAirLeft, marlet::PointMeasurementComplete, 0, 0)});
    HRESULT stopped = E_FAIL;
    TFuncResult stopResult = TFuncResult_er_NotLegal;
    // Stopping from inside the MeasurementComplete handler must succeed. ShutdownComplete follows
    // that event.
    log->onEvent = [&](platform::com::DISPID event) {
        if (event == MeasurementComplete)
            stopped = controller->Stop(&stopResult);
    };
    start();
    ASSERT_TRUE(runUntil([&] { return countOf(*log, ShutdownComplete) == 1; }));
    EXPECT_EQ(stopped, S_OK);
    EXPECT_EQ(stopResult, TFuncResult_fr_OK);
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{PlotPoint, MeasurementComplete, ShutdownComplete}));
    EXPECT_FALSE(isActive());
}

TEST_F(LinkWorker, EachMeasurementCompleteOfOneReadIsAnEventOfItsOwn)
{
    const marlet::DriverPointRecord complete = point(marlet::CurveAirLeft, marlet::PointMeasurementComplete, 0, 0);
    // Two completes in one read raise the pending count to 2, so each one gives its own event.
    fake.queueRead({complete, complete});
    start();
    EXPECT_TRUE(runUntil([&] { return countOf(*log, MeasurementComplete) == 2; }));
    stop();
    EXPECT_EQ(eventIds(*log),
              (std::vector<platform::com::DISPID>{MeasurementComplete, MeasurementComplete, ShutdownComplete}));
}

TEST_F(LinkWorker, ALateMeasurementCompleteIsDropped)
{
    fake.queueRead({point(marlet::CurveAirLeft, marlet::PointMeasurementComplete, 0, 0)});
    start();
    // The second read has begun, so the first read's complete report has been triggered but not
    // yet delivered. Stop zeroes the count, and the later message is dropped. No
    // MeasurementComplete reaches the log, even after the next run.
    ASSERT_TRUE(waitForReads(2));
    stop();  // delivers the report to the thread window, which passes it on
    fake.queueRead({kAirLeft1000});
    start();
    ASSERT_TRUE(runUntil([&] { return countOf(*log, PlotPoint) == 1; }));
    stop();
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{ShutdownComplete, PlotPoint, ShutdownComplete}));
}

TEST_F(LinkWorker, OneDriverRunsPerProcess)
{
    start();
    const auto other = makeController();
    TFuncResult result = TFuncResult_fr_OK;
    // The second controller is refused by the driver itself, with E_FAIL and er_Sonvale. The first
    // controller's second Start is refused by idleDriver and leaves result as it was.
    EXPECT_EQ(other->Start(0, kCaller, &result), E_FAIL);
    EXPECT_EQ(result, TFuncResult_er_Sonvale);
    EXPECT_EQ(controller->Start(0, kCaller, &result), E_FAIL);
    stop();
}

TEST_F(LinkWorker, StopRightAfterStartWithoutDeliveringAnything)
{
    start();
    stop();
    EXPECT_EQ(eventIds(*log), std::vector<platform::com::DISPID>{ShutdownComplete});
    EXPECT_EQ(connectCalls(fake.takeCalls()), "ReqAudiCon2(7) ReleaseAudiCon() ");
}

TEST_F(LinkWorker, TheDriversOwnStopAlwaysAsksThePollingWorkerToStop)
{
    start();
    ComPtr<ISonvaleDriver> driver;
    ASSERT_EQ(controller->get_ActiveDriver(driver.put()), S_OK);
    // The driver's own Stop works whatever value result holds on entry. It also clears the
    // controller's active state.
    TFuncResult result = TFuncResult_er_NotLegal;  // not the value 1 that the controller passes
    EXPECT_EQ(driver->Stop(&result), S_OK);
    EXPECT_EQ(result, TFuncResult_fr_OK);
    EXPECT_FALSE(isActive());
    EXPECT_EQ(eventIds(*log), std::vector<platform::com::DISPID>{ShutdownComplete});
}

TEST_F(LinkWorker, StopDuringASlowReadWaitsForTheReadAndShowsItsResult)
{
    // A 400 ms read is waited for, so its point arrives before ShutdownComplete.
    fake.script("ReadDelay", 400);
    fake.queueRead({kAirLeft1000});
    start();
    ASSERT_TRUE(waitForReads(1));
    stop();
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{PlotPoint, ShutdownComplete}));
}

TEST_F(LinkWorker, AReadThatDoesNotEndIsLeftBehindAndEndsOnItsOwnDeliveringNothing)
{
    // A 3000 ms read outlasts the stop and is left running.
    fake.script("ReadDelay", 3000);
    fake.queueRead({kAirLeft1000});
    start();
    ASSERT_TRUE(waitForReads(1));
    const auto stopped = std::chrono::steady_clock::now();
    stop();
    // Reads after this one end at once.
    fake.script("ReadDelay", 0);
    // A generous bound: the host must not freeze for the read.
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1));
    EXPECT_FALSE(isActive());
    EXPECT_EQ(eventIds(*log), std::vector<platform::com::DISPID>{ShutdownComplete});

    // While the read goes on, the driver is still connected: nothing else
    // starts or is set up beside it.
    TFuncResult result = TFuncResult_fr_OK;
    // While the abandoned read runs, Start and SetupAudi both succeed as calls but report
    // er_StillConnected. They make no driver calls.
    EXPECT_EQ(controller->Start(0, kCaller, &result), S_OK);
    EXPECT_EQ(result, TFuncResult_er_StillConnected);
    EXPECT_EQ(controller->SetupAudi(0, kCaller, &result), S_OK);
    EXPECT_EQ(result, TFuncResult_er_StillConnected);
    std::string calls = fake.takeCalls();
    EXPECT_EQ(connectCalls(calls), "") << "no release, set-up or connect while the read runs";

    // Once the read has ended, the driver is released on the client's thread
    // and what it read is never delivered.
    ASSERT_TRUE(runUntil([&] {
        calls += fake.takeCalls();
        return callsOf(calls, "ReleaseAudiCon") == 1;
    }));
    EXPECT_TRUE(fake.releasedOnThisThread());
    // Start is retried until the abandoned run has ended. Its point is never delivered, so the log
    // holds only the two ShutdownComplete events.
    ASSERT_TRUE(runUntil([&] { return controller->Start(0, kCaller, &result) == S_OK && result == TFuncResult_fr_OK; }))
        << "a driver starts again once the run left behind has ended";
    stop();
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{ShutdownComplete, ShutdownComplete}));
}

TEST_F(LinkWorker, ReleasingTheControllerDuringAReadThatDoesNotEndReturnsAtOnce)
{
    fake.script("ReadDelay", 2000);
    start();
    ASSERT_TRUE(waitForReads(1));
    fake.script("ReadDelay", 0);
    const auto closing = std::chrono::steady_clock::now();
    // Releasing the last reference runs Stop from Release, so ShutdownComplete is logged before
    // reset returns, even though the read is still running.
    controller.reset();  // the document closes
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(1));
    EXPECT_EQ(eventIds(*log), std::vector<platform::com::DISPID>{ShutdownComplete});
    std::string calls;
    EXPECT_TRUE(runUntil([&] {
        calls += fake.takeCalls();
        return callsOf(calls, "ReleaseAudiCon") == 1;
    })) << "the driver is released once its read has ended";
    EXPECT_TRUE(fake.releasedOnThisThread());

    // A new controller, with its own log, for the next document.
    controller = makeController();
    log.emplace(controller.get());
    TFuncResult result = TFuncResult_er_NotLegal;
    ASSERT_TRUE(runUntil([&] { return controller->Start(0, kCaller, &result) == S_OK && result == TFuncResult_fr_OK; }))
        << "the next document starts a driver once the run left behind has ended";
    stop();
}

TEST_F(LinkWorker, ResultsStillQueuedAtStopAreDeliveredInOrderBeforeTheShutdown)
{
    fake.queueRead({point(marlet::CurveAirLeft, marlet::PointMeasurement, 250, 5),
                    point(marlet::CurveAirLeft, marlet::PointMeasurement, 500, 10),
                    point(marlet::CurveAirLeft, marlet::PointMeasurement, 1000, 15)});
    start();
    // The first read has returned its three points, which are still undelivered. Stop delivers
    // them in order before ShutdownComplete.
    ASSERT_TRUE(waitForReads(2));
    stop();
    ASSERT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{PlotPoint, PlotPoint, PlotPoint, ShutdownComplete}));
    EXPECT_EQ(log->events[0].second, plotPointAt(250, 5));
    EXPECT_EQ(log->events[2].second, plotPointAt(1000, 15));
}

TEST_F(LinkWorker, AResultsHandlerMayStopAndTheResultsAfterItAreStillDelivered)
{
    fake.queueRead({kAirLeft1000, kAirLeft1000, kAirLeft1000});
    std::vector<HRESULT> stops;
    log->onEvent = [&](platform::com::DISPID event) {
        if (event == PlotPoint) {
            TFuncResult result = TFuncResult_er_NotLegal;
            // The first handler's Stop is still running when the other two points are delivered,
            // so those nested Stops get E_FAIL. They are pushed before the outer S_OK because each
            // result is pushed only after its call returns.
            stops.push_back(controller->Stop(&result));
        }
    };
    start();
    ASSERT_TRUE(runUntil([&] { return countOf(*log, ShutdownComplete) == 1; }));
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{PlotPoint, PlotPoint, PlotPoint, ShutdownComplete}));
    EXPECT_EQ(stops, (std::vector<HRESULT>{E_FAIL, E_FAIL, S_OK})) << "the stop that runs refuses the others";
    EXPECT_FALSE(isActive());
}

TEST_F(LinkWorker, ReleasingTheControllerStopsTheRunningDriver)
{
    fake.queueRead({kAirLeft1000});
    start();
    ASSERT_TRUE(waitForReads(2));
    // Releasing with a driver running stops it, withdraws the published window, and releases the
    // driver once.
    controller.reset();
    EXPECT_EQ(eventIds(*log), (std::vector<platform::com::DISPID>{PlotPoint, ShutdownComplete}));
    EXPECT_EQ(publishedWindow(), 0u);
    EXPECT_EQ(callsOf(fake.takeCalls(), "ReleaseAudiCon"), 1u);
}

TEST_F(LinkWorker, AnIdleWorkerReadsOncePerPollInterval)
{
    start();
    ASSERT_TRUE(waitForReads(1));
    std::string calls;
    // Some reads in a second, not the many thousands of a worker that spins.
    ASSERT_FALSE(waitWithoutDelivering(
        [&] {
            calls += fake.takeCalls();
            // More than six reads within 1000 ms fails the test. The wait is expected to time out.
            return callsOf(calls, "ReadAudiMeas") > 6;
        },
        std::chrono::milliseconds(1000)));
    stop();
}

}  // namespace
