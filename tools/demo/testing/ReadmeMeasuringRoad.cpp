/*
 * Reads the README line by line, taking its indented record line and, from each instrument-sim
 * command, the model and port; an unreadable README gives an empty road.
 */
#include "tools/demo/testing/ReadmeMeasuringRoad.h"

#include <fstream>

namespace demo::testing {

ReadmeMeasuringRoad readmeMeasuringRoad()
{
    ReadmeMeasuringRoad road;
    std::ifstream readme(BRISANCE_README);
    const std::string command = "build/bin/instrument-sim ";
    for (std::string line; std::getline(readme, line);) {
        // The record keeps its leading ':' because only the four-space indent is cut; a later such
        // line replaces an earlier one.
        if (line.rfind("    :", 0) == 0)
            road.record = line.substr(4);
        const auto at = line.find(command);
        if (at == std::string::npos)
            continue;
        std::string rest = line.substr(at + command.size());
        std::string model;
        // A quoted model may hold spaces (e.g. "Quorrel v2"); the port is the rest after skipping
        // spaces.
        if (rest.front() == '"') {
            const auto end = rest.find('"', 1);
            model = rest.substr(1, end - 1);
            rest = rest.substr(end + 1);
        } else {
            model = rest.substr(0, rest.find(' '));
            rest = rest.substr(model.size());
        }
        road.simulators.emplace_back(model, rest.substr(rest.find_first_not_of(' ')));
    }
    return road;
}

}  // namespace demo::testing
