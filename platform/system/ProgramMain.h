#pragma once
// A program's main run so that an exception it did not expect ends it as a
// failure it tells: left to the runtime, such an exception aborts the program
// (status 134, in the runtime's own words) without running the destructors on
// the way, so that a temporary file beside a target, say, stays behind.
//
// Nor does a file-size limit (ulimit -f, as batch systems and shared servers
// set) end the program without a word: a write past it fails as a full disk
// does, on the roads that already handle a failed write (a file replaced
// whole is left as it was, one written in place says it may be part-written).
//
//     int main(int argc, char** argv)
//     {
//         return platform::system::runMain("brisance-tool", [&] { ...; return 0; });
//     }

#include <functional>
#include <string_view>

namespace platform::system {

// Runs the body, with the signal of a write past the file-size limit
// (SIGXFSZ) ignored, so that such a write fails with EFBIG ("File too
// large"), and gives its exit status. An exception that leaves it gives
// status 1 and a line "<program>: stopped: ..." on the error output, saying
// that memory ran out (std::bad_alloc), that the system had no thread or
// memory left to give (std::system_error for those), or the exception's own
// words.
int runMain(std::string_view program, const std::function<int()>& body);

}  // namespace platform::system
