#pragma once
// The X protocol's connection setup, as bytes: the request a client sends
// first, and the server's answer to it. The client names its byte order,
// least significant byte first, and the server answers in that order.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {

// The connection setup request for protocol 11.0, with the MIT-MAGIC-COOKIE-1
// when there is one (see XAuthority.h).
std::string xConnectionSetup(const std::string& cookie);

// What the bytes received so far of the server's answer tell.
struct XSetupAnswer {
    enum class Kind {
        Incomplete,  // more is to come: `size` bytes in all (8, the header, until it is in)
        Accepted,    // the whole answer, a success whose description holds together
        Refused,     // failed, more authentication wanted, or a success that does not hold together
    };
    Kind kind;
    std::size_t size = 0;
    std::size_t screens = 0;  // Accepted: the screens the server lists, each by its number from 0
};

// The answer that `received` (the bytes received so far, never more than the
// last Incomplete asked for) begins. A success is Accepted only when it is
// whole and every part of its description (vendor, pixmap formats, at least
// one screen with its depths and visuals) lies within the length its header
// gives, as a client that then reads them needs. A client can open only a
// screen that the answer lists.
XSetupAnswer xSetupAnswer(std::string_view received);

}  // namespace platform::ui
