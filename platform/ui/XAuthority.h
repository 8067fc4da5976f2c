#pragma once
// The cookie that an X client shows the X server at its connection setup:
// the MIT-MAGIC-COOKIE-1 that the user's X authority file holds for the
// display. An X server that checks cookies refuses a client without it (a
// user whose cookie is not in the file, as after sudo).

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ui {

// The name of the cookie's kind, as the authority file and the connection
// setup give it.
inline constexpr std::string_view kMagicCookieName = "MIT-MAGIC-COOKIE-1";

// The kinds of address of an authority file's entries, as X numbers them.
enum class XAddressFamily : std::uint16_t {
    Internet = 0,    // four bytes of an IPv4 address
    Internet6 = 6,   // sixteen bytes of an IPv6 address
    Local = 256,     // this machine, by its host name
    Wild = 65535,    // any address
};

// The bytes of the authority file that X clients read: $XAUTHORITY, else
// ~/.Xauthority. None where it is missing or unreadable, is not a regular
// file (a FIFO, a device) or is larger than any real one: it then holds no
// cookie, and reading it neither waits nor grows without end.
std::string xAuthority();

// The MIT-MAGIC-COOKIE-1 of the first entry of `authority` (the bytes of an
// authority file) for display `displayNumber` (an entry without a number is
// for every display) at `address` of `family` (a host name for Local, the
// address's bytes otherwise); a Wild entry is for every address. Empty when
// no entry is for the display, and where the bytes end inside an entry.
std::string xMagicCookie(std::string_view authority, XAddressFamily family, std::string_view address,
                         std::string_view displayNumber);

}  // namespace platform::ui
