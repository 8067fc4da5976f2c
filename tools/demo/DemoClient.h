#pragma once
// The demo client and its three visits, made as a clinician would make them:
// for each visit the host window starts the installed module on the client,
// the visit's results go into a new audiogram of the document, and the
// document's File > Save stores them in the host's session of that day.

#include "tools/demo/DemoAudiograms.h"

#include "host/Records.h"

#include <span>
#include <string>
#include <vector>

namespace host {
class HostDatabase;
class HostWindow;
}  // namespace host

namespace demo {

inline constexpr const char* kDemoClientNo = "1001";

// The demo client: the client with the demo's number and name, added when no
// client has the number. Throws std::runtime_error, naming the client, when
// the number is another client's: that client's record is not the demo's to
// fill, and it is left as it is.
host::RowId demoClient(host::HostDatabase& database);

// The demo's visits that the client does not have yet: all of them for a new
// client, the rest after a run that was stopped (each visit is saved whole, in
// one host transaction, into a session of its own). Throws
// std::runtime_error when the client has a session on or after the day of
// the next visit: the sessions are not the demo's, and visits recorded after
// them would be out of order.
std::span<const Visit> missingVisits(host::HostDatabase& database, host::RowId client);

// Records the client's missing visits in the window, which must list the
// client and be the only one driving the host; at the first visit the user's
// speech view becomes the table, so that the printed report holds the
// averages, tympanometry and reflex tables. Gives the texts of the message
// boxes that the module showed. Throws std::runtime_error when the visits
// cannot be completed (above), the module cannot be started or a visit
// cannot be saved; passes on the host's raised errors.
std::vector<std::string> recordDemoVisits(host::HostWindow& window, host::RowId client);

}  // namespace demo
