#include "platform/system/ReplacementFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

// A hidden name beside the target, which no reader of the folder takes for it.
std::string temporaryNameTemplate(const std::filesystem::path& target)
{
    return (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target, mode_t mode)
    : m_path(temporaryNameTemplate(target)), m_file(::mkostemp(m_path.data(), O_CLOEXEC))
{
    if (m_file.get() < 0) {
        m_creationError = errno;
        return;
    }
    m_temporaryExists = true;
    // mkostemp makes a file that only its owner may read.
    if (::fchmod(m_file.get(), mode) != 0) m_creationError = errno;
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
