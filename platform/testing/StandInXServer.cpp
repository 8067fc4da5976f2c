#include "platform/testing/StandInXServer.h"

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
class Card16 {
public:
    explicit Card16(char byteOrder) : m_mostSignificantFirst(byteOrder == 'B') {}

    std::size_t read(const char* at) const
    {
        const auto first = static_cast<unsigned char>(at[0]);
        const auto second = static_cast<unsigned char>(at[1]);
        return m_mostSignificantFirst ? first << 8 | second : second << 8 | first;
    }

    void append(std::string& bytes, std::size_t value) const
    {
        const char high = static_cast<char>(value >> 8 & 0xff);
        const char low = static_cast<char>(value & 0xff);
        bytes += m_mostSignificantFirst ? high : low;
        bytes += m_mostSignificantFirst ? low : high;
    }

private:
    bool m_mostSignificantFirst;
};

// The answer to a connection setup: success (1) without the server's
// description, which no client of a test reads, or failed (0) with a reason.
std::string setupAnswer(bool success, const Card16& card16)
{
    constexpr std::string_view kReason = "Authorization required, but no authorization protocol specified\n";
    std::string answer;
    answer += success ? '\1' : '\0';
    answer += success ? '\0' : static_cast<char>(kReason.size());
    card16.append(answer, 11);
    card16.append(answer, 0);
    card16.append(answer, success ? 0 : padded(kReason.size()) / 4);
    if (!success) {
        answer += kReason;
        answer.resize(8 + padded(kReason.size()), '\0');
    }
    return answer;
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
        answer(connection);
        ::close(connection);
    }
}

void StandInXServer::answer(int connection)
{
    if (m_answer == Answer::Close) return;
    // A client that does not send its whole request keeps the server no
    // longer than this.
    const timeval patience{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char header[12];
    if (!receive(connection, header, sizeof header)) return;
    const Card16 card16(header[0]);
    const std::size_t nameSize = card16.read(header + 6);
    const std::size_t cookieSize = card16.read(header + 8);
    std::string authorisation(padded(nameSize) + padded(cookieSize), '\0');
    if (!receive(connection, authorisation.data(), authorisation.size())) return;
    const std::string_view name(authorisation.data(), nameSize);
    const std::string_view cookie(authorisation.data() + padded(nameSize), cookieSize);
    const bool success = m_answer == Answer::Accept &&
                         (m_cookie.empty() || (name == "MIT-MAGIC-COOKIE-1" && cookie == m_cookie));
    const std::string reply = setupAnswer(success, card16);
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (success) ++m_accepted;
}

int unservedDisplayNumber()
{
    return unservedFrom(firstNumberOfThisProcess());
}

}  // namespace platform::testing
