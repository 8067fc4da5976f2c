#include "platform/system/ReplacementFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

// How often a name is drawn before the folder is taken to be full of them.
constexpr int kNameDraws = 100;

// A hidden name beside the target, which no reader of the folder takes for
// it, ending in letters drawn at random.
std::string temporaryName(const std::filesystem::path& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = "." + target.filename().string() + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[::arc4random_uniform(sizeof kLetters - 1)];
    return (target.parent_path() / name).string();
}

// Makes a file under a free temporary name as any program makes a new file,
// so that the system takes the umask off its mode: the umask is never read
// here (reading it sets it, for every thread of the process).
int createTemporary(const std::filesystem::path& target, std::string& path)
{
    int file = -1;
    for (int draw = 0; draw < kNameDraws && file < 0; ++draw) {
        path = temporaryName(target);
        file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST) break;
    }
    return file;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target)
    : m_file(createTemporary(target, m_path))
{
    if (m_file.get() < 0) {
        m_creationError = errno;
        return;
    }
    m_temporaryExists = true;
    // A file that replaces another takes that one's mode, umask or not.
    struct stat replaced {};
    if (::stat(target.c_str(), &replaced) == 0 && ::fchmod(m_file.get(), replaced.st_mode & 07777) != 0)
        m_creationError = errno;
}

ReplacementFile::~ReplacementFile()
{
    if (m_temporaryExists) ::unlink(m_path.c_str());
}

int ReplacementFile::write(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write that takes nothing and names no error has met a full disk.
        if (written == 0) return ENOSPC;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReplacementFile::flush()
{
    if (::fsync(m_file.get()) != 0 || !m_file.close()) return errno;
    return 0;
}

int ReplacementFile::renameOver(const std::filesystem::path& name)
{
    return renamed(std::rename(m_path.c_str(), name.c_str()));
}

int ReplacementFile::renameWithoutReplacing(const std::filesystem::path& name)
{
    return renamed(::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE));
}

// 0 once the temporary file has become the named one, else errno.
int ReplacementFile::renamed(int result)
{
    if (result != 0) return errno;
    m_temporaryExists = false;
    return 0;
}

}  // namespace platform::system
