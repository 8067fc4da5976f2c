#include "platform/ui/XConnectionSetup.h"

#include "platform/ui/XAuthority.h"

namespace platform::ui {

namespace {

constexpr std::size_t kHeaderSize = 8;

// The first byte of a success; a failure has 0, a request for more authentication 2.
constexpr std::size_t kSuccess = 1;

std::size_t padded(std::size_t size)
{
    return (size + 3) / 4 * 4;
}

void appendCard16(std::string& bytes, std::size_t value)
{
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>(value >> 8 & 0xff);
}

void appendPadded(std::string& bytes, std::string_view text)
{
    bytes += text;
    bytes.append(padded(text.size()) - text.size(), '\0');
}

std::size_t card8(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

std::size_t card16(std::string_view bytes, std::size_t at)
{
    return card8(bytes, at) | card8(bytes, at + 1) << 8;
}

// The screens of the description that follows a success's header, where it
// lies within the reply (the fixed part, the vendor, the pixmap formats, then
// each screen with its depths, each depth with its visuals); else none.
std::size_t describedScreens(std::string_view reply)
{
    constexpr std::size_t kFixedSize = 40, kFormatSize = 8, kScreenSize = 40, kDepthSize = 8, kVisualSize = 24;
    if (reply.size() < kFixedSize || card16(reply, 2) != 11) return 0;
    const std::size_t vendorSize = card16(reply, 24);
    const std::size_t screens = card8(reply, 28);
    const std::size_t formats = card8(reply, 29);
    std::size_t at = kFixedSize + padded(vendorSize) + formats * kFormatSize;
    for (std::size_t screen = 0; screen < screens; ++screen) {
        if (reply.size() < at + kScreenSize) return 0;
        const std::size_t depths = card8(reply, at + kScreenSize - 1);
        at += kScreenSize;
        for (std::size_t depth = 0; depth < depths; ++depth) {
            if (reply.size() < at + kDepthSize) return 0;
            at += kDepthSize + card16(reply, at + 2) * kVisualSize;
        }
    }
    return at <= reply.size() ? screens : 0;
}

}  // namespace

std::string xConnectionSetup(const std::string& cookie)
{
    const std::string_view name = cookie.empty() ? std::string_view() : kMagicCookieName;
    std::string request = {'l', '\0'};
    appendCard16(request, 11);
    appendCard16(request, 0);
    appendCard16(request, name.size());
    appendCard16(request, cookie.size());
    appendCard16(request, 0);
    appendPadded(request, name);
    appendPadded(request, cookie);
    return request;
}

XSetupAnswer xSetupAnswer(std::string_view received)
{
    using Kind = XSetupAnswer::Kind;
    // A refusal is final at its first byte; so is an answer that is none of the three.
    if (!received.empty() && card8(received, 0) != kSuccess) return {Kind::Refused};
    if (received.size() < kHeaderSize) return {Kind::Incomplete, kHeaderSize};
    const std::size_t size = kHeaderSize + 4 * card16(received, 6);
    if (received.size() < size) return {Kind::Incomplete, size};
    const std::size_t screens = received.size() == size ? describedScreens(received) : 0;
    if (screens == 0) return {Kind::Refused};
    return {Kind::Accepted, size, screens};
}

}  // namespace platform::ui
