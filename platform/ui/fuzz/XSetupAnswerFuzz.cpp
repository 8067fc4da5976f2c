// The reader of an X server's answer to the connection setup, on any answer.
// The first input byte is the most the server's bytes arrive at a time (as a
// socket hands them over in pieces), the rest is what the server sends. The
// bytes are given as the display check gives them: never more than the last
// Incomplete asked for. What holds:
// - Incomplete asks for more than it has, and no more than a header can give;
// - the verdict is the same however the bytes arrive, and so are the bytes of
//   an accepted answer and the screens it lists;
// - an Accepted answer is a success, whole, that lists the screens its count
//   gives, at least one, and none of its beginnings is.

#include "platform/testing/FuzzExpect.h"
#include "platform/ui/XConnectionSetup.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using platform::testing::fuzzExpect;
using platform::ui::XSetupAnswer;
using platform::ui::xSetupAnswer;

namespace {

using Kind = XSetupAnswer::Kind;

// The largest answer a header can announce: 8 bytes and 65535 words.
constexpr std::size_t kLargest = 8 + 4 * 65535;

struct Verdict {
    Kind kind;
    std::size_t taken;    // the bytes of the answer read
    std::size_t screens;  // those an accepted answer lists
};

// Reads the answer from `sent` as the display check does, in pieces of at
// most `piece` bytes; an answer still Incomplete at the end of what was sent
// is the connection closed early.
Verdict read(std::string_view sent, std::size_t piece)
{
    std::size_t taken = 0;
    for (XSetupAnswer answer = xSetupAnswer({}); ; answer = xSetupAnswer(sent.substr(0, taken))) {
        if (answer.kind != Kind::Incomplete) return {answer.kind, taken, answer.screens};
        fuzzExpect(answer.size > taken && answer.size <= kLargest, "Incomplete asks for more, within a header's reach");
        if (taken == sent.size()) return {Kind::Incomplete, taken, 0};
        taken += std::min({piece, answer.size - taken, sent.size() - taken});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = std::size_t{data[0]} + 1;
    const std::string_view sent(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Verdict whole = read(sent, kLargest);
    const Verdict inPieces = read(sent, piece);
    fuzzExpect(whole.kind == inPieces.kind, "the verdict does not depend on how the bytes arrive");
    fuzzExpect(whole.kind != Kind::Accepted || (whole.taken == inPieces.taken && whole.screens == inPieces.screens),
               "an accepted answer is the same bytes, with the same screens, however they arrive");
    if (whole.kind == Kind::Accepted) {
        const std::string_view answer = sent.substr(0, whole.taken);
        fuzzExpect(answer.front() == '\1', "an accepted answer is a success");
        fuzzExpect(whole.screens >= 1 && whole.screens == static_cast<unsigned char>(answer[28]),
                   "an accepted answer lists the screens that its count gives, at least one");
        for (const std::size_t cut : {std::size_t{1}, std::size_t{8}, answer.size() / 2, answer.size() - 1})
            fuzzExpect(xSetupAnswer(answer.substr(0, cut)).kind == Kind::Incomplete,
                       "a success cut short is not taken");
    }
    return 0;
}
