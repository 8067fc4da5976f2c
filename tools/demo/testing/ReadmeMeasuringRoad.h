#pragma once
// What the README tells a new user to do to measure without hardware: the
// simulators to start (model and port) and the record line to type into the
// audiometer's. The tests that walk that road read it from the README itself,
// so that the README and the tests cannot drift apart.

#include "tools/instrument-sim/AudiometerRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace demo::testing {

struct ReadmeMeasuringRoad {
    std::vector<std::pair<std::string, std::string>> simulators;
    std::string record;
};

ReadmeMeasuringRoad readmeMeasuringRoad();

// What the README says its record measures: the left ear's air conduction
// at 1 kHz, 50 dB, a threshold that the link's status panel leaves in view
// on the left ear's chart. The README's line is this point's record.
inline constexpr int kReadmeFrequency = 1000;
inline constexpr int kReadmeLevel = 50;
inline instrument_sim::TonePoint readmePoint()
{
    return {.levelA = kReadmeLevel * 10, .frequency = kReadmeFrequency};
}

}  // namespace demo::testing
