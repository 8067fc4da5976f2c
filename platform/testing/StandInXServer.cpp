#include "platform/testing/StandInXServer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::testing {

namespace {

std::string socketPath(int number)
{
    return "/tmp/.X11-unix/X" + std::to_string(number);
}

// A socket listening at display n's local socket in the abstract namespace
// or at its TCP port of the loopback address; -1 where another has it.
int listeningAt(StandInXServer::Where where, int number)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    if (where == StandInXServer::Where::Local) {
        auto& local = reinterpret_cast<sockaddr_un&>(address);
        local.sun_family = AF_UNIX;
        const std::string name = socketPath(number);
        std::memcpy(local.sun_path + 1, name.data(), name.size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    } else {
        auto& tcp = reinterpret_cast<sockaddr_in&>(address);
        tcp.sin_family = AF_INET;
        tcp.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
        tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof tcp;
    }
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd, 4) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool unserved(int number)
{
    if (std::filesystem::exists(socketPath(number))) return false;
    const int local = listeningAt(StandInXServer::Where::Local, number);
    const int tcp = listeningAt(StandInXServer::Where::Tcp, number);
    for (const int fd : {local, tcp})
        if (fd >= 0) ::close(fd);
    return local >= 0 && tcp >= 0;
}

int unservedFrom(int number)
{
    while (!unserved(number))
        ++number;
    return number;
}

// Test programs run side by side; each looks for its numbers from a place of
// its own, so that a number one of them found unserved stays so.
int firstNumberOfThisProcess()
{
    return 4000 + static_cast<int>(::getpid() % 25000) * 2;
}

bool receive(int connection, char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(connection, bytes, size, 0);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::size_t padded(std::size_t size)
{
    return (size + 3) / 4 * 4;
}

// The X protocol's numbers in the byte order the client chose.
class ByteOrder {
public:
    explicit ByteOrder(char byteOrder) : m_mostSignificantFirst(byteOrder == 'B') {}

    std::size_t card16(const char* at) const
    {
        const auto first = static_cast<unsigned char>(at[0]);
        const auto second = static_cast<unsigned char>(at[1]);
        return m_mostSignificantFirst ? first << 8 | second : second << 8 | first;
    }

    // Appends the value in `size` bytes.
    void append(std::string& bytes, std::uint32_t value, int size) const
    {
        for (int byte = 0; byte < size; ++byte) {
            const int shift = 8 * (m_mostSignificantFirst ? size - 1 - byte : byte);
            bytes += static_cast<char>(value >> shift & 0xff);
        }
    }

private:
    bool m_mostSignificantFirst;
};

// The header of an answer to a connection setup, given its status and the
// bytes that follow it.
std::string setupHeader(char status, char reasonSize, std::size_t followingSize, const ByteOrder& order)
{
    std::string header = {status, reasonSize};
    order.append(header, 11, 2);
    order.append(header, 0, 2);
    order.append(header, static_cast<std::uint32_t>(followingSize / 4), 2);
    return header;
}

// Failed (0) with a reason, as an X server says to a client without the
// user's cookie.
std::string failedAnswer(const ByteOrder& order)
{
    constexpr std::string_view kReason = "Authorization required, but no authorization protocol specified\n";
    std::string reason(kReason);
    reason.resize(padded(kReason.size()), '\0');
    return setupHeader('\0', static_cast<char>(kReason.size()), reason.size(), order) + reason;
}

// The description that follows a success's header: two screens, of 1920 x
// 1080 and 1280 x 1024, each with one visual of depth 24.
std::string serverDescription(const ByteOrder& order)
{
    constexpr std::string_view kVendor = "Stand-in";
    std::string bytes;
    const auto add = [&](std::uint32_t value, int size) { order.append(bytes, value, size); };
    add(1, 4);                  // release
    add(0x00200000, 4);         // resource id base
    add(0x001fffff, 4);         // resource id mask
    add(256, 4);                // motion buffer size
    add(kVendor.size(), 2);
    add(0xffff, 2);             // maximum request length
    add(2, 1);                  // screens
    add(1, 1);                  // pixmap formats
    add(0, 1), add(0, 1);       // image and bitmap bit order: least significant first
    add(32, 1), add(32, 1);     // bitmap scanline unit and pad
    add(8, 1), add(255, 1);     // smallest and largest key code
    add(0, 4);
    bytes += kVendor;
    bytes.resize(padded(bytes.size()), '\0');
    add(24, 1), add(32, 1), add(32, 1), add(0, 1), add(0, 4);  // the format: depth, bits per pixel, scanline pad
    const struct {
        std::uint32_t root, width, height;
    } screens[] = {{0x100, 1920, 1080}, {0x200, 1280, 1024}};
    for (const auto& screen : screens) {
        const std::uint32_t visual = screen.root + 0x21;
        add(screen.root, 4), add(screen.root + 0x20, 4);  // root window, default colour map
        add(0xffffff, 4), add(0, 4);                      // white and black pixel
        add(0, 4);                                        // current input masks
        add(screen.width, 2), add(screen.height, 2);      // pixels
        add(screen.width * 254 / 960, 2), add(screen.height * 254 / 960, 2);  // millimetres, at 96 dots an inch
        add(1, 2), add(1, 2);                             // installed colour maps
        add(visual, 4);                                   // root visual
        add(0, 1), add(0, 1), add(24, 1);                 // backing stores, save unders, root depth
        add(1, 1);                                        // depths
        add(24, 1), add(0, 1), add(1, 2), add(0, 4);      // the depth, with one visual
        add(visual, 4), add(4, 1), add(8, 1), add(256, 2);  // visual id, true colour, bits per colour, entries
        add(0xff0000, 4), add(0x00ff00, 4), add(0x0000ff, 4), add(0, 4);
    }
    return bytes;
}

// A success: its header and its description, apart.
struct SuccessAnswer {
    std::string header;
    std::string description;
};

SuccessAnswer successAnswer(const ByteOrder& order)
{
    const std::string description = serverDescription(order);
    return {setupHeader('\1', '\0', description.size(), order), description};
}

bool sent(int connection, std::string_view bytes)
{
    return ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

StandInXServer::StandInXServer(Answer answer, Where where, std::string cookie)
    : m_answer(answer), m_where(where), m_cookie(std::move(cookie))
{
    for (int number = firstNumberOfThisProcess(); m_listening < 0; ++number) {
        number = unservedFrom(number);
        m_listening = listeningAt(where, number);
        m_number = number;
    }
    if (::pipe2(m_stop, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the stand-in X server");
    m_thread = std::thread([this] { serve(); });
}

StandInXServer::~StandInXServer()
{
    ::close(m_stop[1]);
    m_thread.join();
    for (const int connection : m_held)
        ::close(connection);
    ::close(m_stop[0]);
    ::close(m_listening);
}

std::string StandInXServer::display() const
{
    return (m_where == Where::Tcp ? "127.0.0.1:" : ":") + std::to_string(m_number);
}

void StandInXServer::serve()
{
    // A silent server leaves its connections in the queue; they are reset
    // when it goes.
    pollfd waits[] = {{.fd = m_stop[0], .events = POLLIN, .revents = 0},
                      {.fd = m_listening, .events = POLLIN, .revents = 0}};
    const nfds_t count = m_answer == Answer::Silence ? 1 : 2;
    while (::poll(waits, count, -1) >= 0 && waits[0].revents == 0) {
        if (waits[1].revents == 0) continue;
        const int connection = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        if (answer(connection))
            m_held.push_back(connection);
        else
            ::close(connection);
    }
}

bool StandInXServer::answer(int connection)
{
    if (m_answer == Answer::Close) return false;
    // A client that does not send its whole request keeps the server no
    // longer than this.
    const timeval patience{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char header[12];
    if (!receive(connection, header, sizeof header)) return false;
    const ByteOrder order(header[0]);
    const std::size_t nameSize = order.card16(header + 6);
    const std::size_t cookieSize = order.card16(header + 8);
    std::string authorisation(padded(nameSize) + padded(cookieSize), '\0');
    if (!receive(connection, authorisation.data(), authorisation.size())) return false;
    const std::string_view name(authorisation.data(), nameSize);
    const std::string_view cookie(authorisation.data() + padded(nameSize), cookieSize);
    const bool shown = m_cookie.empty() || (name == "MIT-MAGIC-COOKIE-1" && cookie == m_cookie);
    const SuccessAnswer success = successAnswer(order);
    switch (m_answer) {
    case Answer::Accept:
        if (!shown) {
            sent(connection, failedAnswer(order));
            return false;
        }
        // The description comes after a pause, as from a server whose answer
        // arrives in pieces.
        if (!sent(connection, success.header)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Counted before the client can have it all.
        ++m_accepted;
        sent(connection, success.description);
        return false;
    case Answer::SuccessByteOnly:
        sent(connection, success.header.substr(0, 1));
        return true;
    case Answer::SuccessCutShort:
        sent(connection, success.header + success.description.substr(0, success.description.size() - 1));
        return true;
    case Answer::SuccessGarbled:
        sent(connection, success.header + std::string(success.description.size(), '\xff'));
        return false;
    case Answer::Refuse:
    case Answer::Close:
    case Answer::Silence:
        break;
    }
    sent(connection, failedAnswer(order));
    return false;
}

int unservedDisplayNumber()
{
    return unservedFrom(firstNumberOfThisProcess());
}

}  // namespace platform::testing
