/*
 * Reads the X authority file into a string and scans it entry by entry for the MIT-MAGIC-COOKIE-1
 * that fits a family, an address and a display number. AuthorityReader walks the bytes from the
 * front, each entry being a family number followed by four counted strings: address, display
 * number, name and data. Once one read fails, every later read fails too, so the scan need only
 * check the last field of an entry. A file that cannot be read gives an empty string, which scans
 * as holding no entry.
 */
#include "platform/ui/XAuthority.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/system/WholeFile.h"

#include <QByteArray>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform::ui {

namespace {

// The authority file's fields, read from its front: big-endian counts and
// counted strings. A read past the end gives nothing, and so does every read
// after it.
class AuthorityReader {
public:
    explicit AuthorityReader(std::string_view bytes) : m_rest(bytes) {}

    bool atEnd() const { return m_rest.empty(); }

    std::optional<std::uint16_t> number()
    {
        // Fewer than two bytes left is a failure, and it clears the rest.
        if (m_rest.size() < 2) return failed();
        const auto high = static_cast<unsigned char>(m_rest[0]);
        const auto low = static_cast<unsigned char>(m_rest[1]);
        m_rest.remove_prefix(2);
        // Big-endian: the bytes 0x01 0x00 give 256, the number of Local.
        return static_cast<std::uint16_t>(high << 8 | low);
    }

    std::optional<std::string_view> text()
    {
        const auto length = number();
        // A count and then that many bytes: "\0\x02ab" gives "ab"; a count larger than what is
        // left fails.
        if (!length || m_rest.size() < *length) return failed();
        const std::string_view field = m_rest.substr(0, *length);
        m_rest.remove_prefix(*length);
        return field;
    }

private:
    std::nullopt_t failed()
    {
        // Emptying the rest makes atEnd true, so the loop in xMagicCookie stops after an entry
        // that is cut short.
        m_rest = {};
        return std::nullopt;
    }

    std::string_view m_rest;
};

}  // namespace

std::string xAuthority()
{
    // An entry takes a few dozen bytes; a user's file holds a few of them.
    constexpr std::size_t kLargest = std::size_t{1} << 20;
    // An unset or empty XAUTHORITY falls back to HOME's .Xauthority.
    const QByteArray named = qgetenv("XAUTHORITY");
    const std::filesystem::path file = named.isEmpty()
                                           ? std::filesystem::path(qgetenv("HOME").toStdString()) / ".Xauthority"
                                           : std::filesystem::path(named.toStdString());
    try {
        const std::vector<std::uint8_t> bytes = platform::system::readWholeFile(file.string(), kLargest);
        return {bytes.begin(), bytes.end()};
    } catch (const platform::runtime::RuntimeError&) {
        // A file that cannot be read gives no bytes, and so no cookie, rather than an error.
        return {};
    }
}

std::string xMagicCookie(std::string_view authority, XAddressFamily family, std::string_view address,
                         std::string_view displayNumber)
{
    AuthorityReader reader(authority);
    while (!reader.atEnd()) {
        const auto entryFamily = reader.number();
        const auto entryAddress = reader.text();
        const auto entryNumber = reader.text();
        const auto name = reader.text();
        const auto data = reader.text();
        // Data read means every earlier field was read, since a failure empties the rest; so each
        // dereference below has a value.
        if (!data) return {};
        const bool forAddress = *entryFamily == static_cast<std::uint16_t>(XAddressFamily::Wild) ||
                                (*entryFamily == static_cast<std::uint16_t>(family) && *entryAddress == address);
        // An entry with an empty display number is for every display.
        const bool forDisplay = entryNumber->empty() || *entryNumber == displayNumber;
        // The first entry that fits wins; entries of another kind, such as XDM-AUTHORIZATION-1,
        // are passed over.
        if (forAddress && forDisplay && *name == kMagicCookieName) return std::string(*data);
    }
    return {};
}

}  // namespace platform::ui
