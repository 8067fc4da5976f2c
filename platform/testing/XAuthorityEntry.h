#pragma once
// Entries of an X authority file, for tests and fuzz targets of its reader
// (platform/ui/XAuthority.h).

#include "platform/ui/XAuthority.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::testing {

// The entry that gives `cookie`, of the kind `name`, for display `number` at
// `address` of `family`.
inline std::string xAuthorityEntry(platform::ui::XAddressFamily family, std::string_view address,
                                   std::string_view number, std::string_view cookie,
                                   std::string_view name = platform::ui::kMagicCookieName)
{
    const auto code = static_cast<std::uint16_t>(family);
    std::string bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
    for (const std::string_view field : {address, number, name, cookie}) {
        bytes += static_cast<char>(field.size() >> 8);
        bytes += static_cast<char>(field.size() & 0xff);
        bytes += field;
    }
    return bytes;
}

}  // namespace platform::testing
