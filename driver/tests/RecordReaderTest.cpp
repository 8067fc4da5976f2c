#include "driver/tests/ConnectedDriver.h"
#include "tools/instrument-sim/AudiometerRecords.h"
#include "tools/instrument-sim/Faults.h"
#include "tools/instrument-sim/TympanometerRecords.h"

#include <array>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace marlet::testing {
namespace {

namespace sim = instrument_sim;

constexpr milliseconds kAnswerWait{1500};
constexpr milliseconds kQuiet{300};

// A point record whose checksum has a letter, sent in lower case.
std::string pointWithLowerCaseChecksum()
{
    for (int level = 0; level < 1200; level += 50) {
        std::string record = sim::tonePoint({.levelA = level}).bytes();
        const std::size_t at = record.size() - 4;
        if (std::isalpha(static_cast<unsigned char>(record[at])) || std::isalpha(static_cast<unsigned char>(record[at + 1]))) {
            for (const std::size_t i : {at, at + 1})
                record[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(record[i])));
            return record;
        }
    }
    ADD_FAILURE() << "no point record with a letter in its checksum";
    return {};
}

// Bit 7 set on bytes of a point record that carry no field, which a Dunmor
// audiometer's checksum does not count.
std::string withHighBitsInside(std::string record)
{
    for (std::size_t i = 12; i < 19; ++i)
        record[i] = static_cast<char>(record[i] | 0x80);
    return record;
}

struct FaultCase {
    const char* name;
    ModelIndex model;
    std::function<void(Instrument&)> send;
    int error;
    std::optional<std::string> answer;  // none: the instrument hears nothing
    std::size_t points = 0;

    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class RecordReaderTest : public ConnectedDriver, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RecordReaderTest, AnswersTheFaultOnTheLine)
{
    const FaultCase& c = GetParam();
    const bool isTympanometer = c.model == ModelQuorrelV1 || c.model == ModelQuorrelV2;
    connect(isTympanometer ? ModelNone : c.model, isTympanometer ? c.model : ModelNone);
    Instrument& instrument = isTympanometer ? *tympanometer : *audiometer;
    // Sent while the driver reads, as a record split by a gap arrives.
    std::thread sending([&] { c.send(instrument); });
    const Reading reading = read();
    sending.join();
    EXPECT_EQ(library->lastError().code(), c.error) << library->lastError().text();
    EXPECT_EQ(reading.points.size(), c.points);
    if (c.answer)
        EXPECT_EQ(instrument.expect(*c.answer, kAnswerWait), std::nullopt);
    else
        EXPECT_EQ(instrument.expectNothing(kQuiet), std::nullopt);
}

const sim::Frame kPoint = sim::tonePoint({.levelA = 300});
const sim::Frame kTympanogram = sim::multiTympanogram({.summaries = {{.compliance = 500, .pressure = 0}}});

// A whole-curve transfer ('6', 1630 body bytes) with one air value.
sim::Frame wholeCurveAt1000(int tenths)
{
    std::array<sim::CurveValues, 13> left{};
    left[4].air = tenths;
    return sim::wholeCurve(left, {});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RecordReaderTest,
    ::testing::Values(
        FaultCase{"InstrumentErrorIsRecordedAndItGoesOn", ModelTessil,
                  [](Instrument& i) { i.send(sim::errorReport(3)); }, 3, ":525 \r\n"},
        FaultCase{"LineNoiseIsNoError", ModelTessil, [](Instrument& i) { i.send("\r\n\r\n"); }, 0, std::nullopt},
        FaultCase{"UnknownTypeIs104", ModelTessil,
                  [](Instrument& i) { i.send(sim::withType(i.record(kPoint), 'q')); }, 104, ":525 \r\n"},
        // A type character that a first read of it misses comes within the
        // three reads again that follow, 10 ms apart.
        FaultCase{"LateTypeCharacterIsWaitedFor", ModelTessil,
                  [](Instrument& i) { i.send(sim::splitRecord(i.record(kPoint), 1, milliseconds(150))); }, 0,
                  std::nullopt, 1},
        FaultCase{"ShortGapIsBridged", ModelTessil,
                  [](Instrument& i) { i.send(sim::splitRecord(i.record(kPoint), 20, milliseconds(5))); }, 0,
                  std::nullopt, 1},
        FaultCase{"LongGapIs106", ModelTessil,
                  [](Instrument& i) { i.send(sim::splitRecord(i.record(kPoint), 20, milliseconds(1500))); }, 106,
                  ":525 \r\n"},
        // The rest of a long body comes within its read's own time-out and
        // within the 3 s that the line may be silent inside a record.
        FaultCase{"LongBodyInTwoPiecesIsBridged", ModelHalvec,
                  [](Instrument& i) {
                      i.send(sim::splitRecord(i.record(wholeCurveAt1000(300)), 800, milliseconds(1000)));
                  },
                  0, ":5471\r\n", 1},
        FaultCase{"BadChecksumIs107", ModelTessil,
                  [](Instrument& i) { i.send(sim::withBadChecksum(i.record(kPoint))); }, 107, ":525 \r\n"},
        FaultCase{"LowerCaseChecksum", ModelTessil, [](Instrument& i) { i.send(pointWithLowerCaseChecksum()); }, 0,
                  std::nullopt, 1},
        FaultCase{"DunmorIgnoresBitSeven", ModelDunmor,
                  [](Instrument& i) { i.send(withHighBitsInside(i.record(kPoint))); }, 0, std::nullopt, 1},
        FaultCase{"OthersCountBitSeven", ModelTessil,
                  [](Instrument& i) { i.send(withHighBitsInside(i.record(kPoint))); }, 107, ":525 \r\n"},
        FaultCase{"PipeWithoutCarriageReturnIs106", ModelQuorrelV2,
                  [](Instrument& i) { i.send(sim::withoutCarriageReturn(i.record(kTympanogram))); }, 106,
                  std::nullopt},
        FaultCase{"OverLongPipeLineIs106", ModelQuorrelV1,
                  [](Instrument& i) { i.send(sim::overLongPipeLine('1', 600)); }, 106, std::nullopt},
        FaultCase{"PipeTypeZeroIs104AndResend", ModelQuorrelV1,
                  [](Instrument& i) { i.send(sim::overLongPipeLine('0', 20)); }, 104, "|001017\r\n"},
        FaultCase{"PipeRecordIsAcknowledged", ModelQuorrelV1, [](Instrument& i) { i.send(kTympanogram); }, 0,
                  "|1200\r\n"},
        FaultCase{"PyrelAcknowledgesWithOneByte", ModelPyrel,
                  [](Instrument& i) { i.send(sim::tympanogram({})); }, 0, std::string(1, '\x06')},
        FaultCase{"HalvecIsAskedAgainForAPoint", ModelHalvec,
                  [](Instrument& i) { i.send(sim::withBadChecksum(i.record(kPoint))); }, 107, ":5471\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The old read waited its whole time-out twice for a body that never came:
// 50 ms + 20 ms a byte, about 65 s for a '6' record.
TEST_F(ConnectedDriver, ALongRecordWhoseLineFallsSilentAfterItsTypeEndsAtTheIdleLimitAndIsAskedAgain)
{
    connect(ModelHalvec, ModelNone);
    audiometer->send(":6");
    const auto began = std::chrono::steady_clock::now();
    const Reading reading = read();
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_TRUE(reading.points.empty());
    EXPECT_EQ(library->lastError().code(), ErrorLostCharacters) << library->lastError().text();
    EXPECT_EQ(audiometer->expect(":5473\r\n", kAnswerWait), std::nullopt) << "the resend command for a '6' record";
    EXPECT_GE(took, std::chrono::seconds(3)) << "3 s of silence end the body, not less";
    EXPECT_LT(took, std::chrono::seconds(10)) << "the read waits for a silent line no longer than its idle limit";
}

// What came of a refused record after the point of refusal is thrown away
// with it: the next read finds none of it to refuse and ask for again.
TEST_F(ConnectedDriver, ARefusedRecordIsAskedForOnce)
{
    connect(ModelTessil, ModelNone);
    audiometer->send(sim::withType(audiometer->record(kPoint), 'q'));
    read();
    ASSERT_EQ(library->lastError().code(), ErrorInvalidRecordType) << library->lastError().text();
    ASSERT_EQ(audiometer->expect(":525 \r\n", kAnswerWait), std::nullopt);
    const Reading next = read();
    EXPECT_TRUE(next.points.empty());
    EXPECT_EQ(library->lastError().code(), ErrorInvalidRecordType) << library->lastError().text();
    EXPECT_EQ(audiometer->expectNothing(kQuiet), std::nullopt);
}

TEST_F(ConnectedDriver, AChatteringLineEndsTheRead)
{
    connect(ModelTessil, ModelNone);
    audiometer->startGarbage();
    const Reading reading = read();
    audiometer->stopGarbage();
    EXPECT_EQ(library->lastError().code(), 106);
    EXPECT_TRUE(reading.points.empty());
}

}  // namespace
}  // namespace marlet::testing
