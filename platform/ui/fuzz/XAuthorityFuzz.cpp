// The authority file's reader on any file. The first input byte chooses the
// kind of address asked for (this machine by its name, an IPv4 or an IPv6
// address), the rest is the file. What holds:
// - a cookie found is bytes of the file;
// - an entry for the display put in front of the file is the one found,
//   whatever follows it.

#include "platform/testing/FuzzExpect.h"
#include "platform/testing/XAuthorityEntry.h"
#include "platform/ui/XAuthority.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using platform::testing::fuzzExpect;
using platform::ui::XAddressFamily;
using platform::ui::xMagicCookie;

namespace {

constexpr std::string_view kDisplay = "7";
constexpr std::string_view kCookie = "the cookie of the display in front";

struct Address {
    XAddressFamily family;
    std::string_view bytes;
};

constexpr std::array<Address, 3> kAddresses = {{
    {XAddressFamily::Local, "workstation"},
    {XAddressFamily::Internet, std::string_view("\x0a\x00\x00\x07", 4)},
    {XAddressFamily::Internet6,
     std::string_view("\xfd\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07", 16)},
}};

std::string entryFor(const Address& address)
{
    return platform::testing::xAuthorityEntry(address.family, address.bytes, kDisplay, kCookie);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Address& address = kAddresses[data[0] % kAddresses.size()];
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string cookie = xMagicCookie(file, address.family, address.bytes, kDisplay);
    fuzzExpect(file.find(cookie) != std::string_view::npos, "a cookie found is bytes of the file");
    fuzzExpect(xMagicCookie(entryFor(address) + std::string(file), address.family, address.bytes, kDisplay) == kCookie,
               "the display's entry in front of the file is the one found");
    return 0;
}
