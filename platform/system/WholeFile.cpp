#include "platform/system/WholeFile.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/system/Descriptor.h"
#include "platform/system/FileRefusal.h"
#include "platform/system/ReplacementFile.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

namespace {

// The runtime's error for a failed file call.
[[noreturn]] void raiseFileError(const std::error_code& error, const std::string& path)
{
    runtime::raise(fileErrorNumber(error), {}, path);
}

// The runtime's error for the system call that just failed.
[[noreturn]] void raiseLastError(const std::string& path)
{
    raiseFileError({errno, std::generic_category()}, path);
}

[[noreturn]] void raiseTooLarge(const std::string& path, std::uintmax_t size, std::size_t largest)
{
    runtime::raise(runtime::errors::OutOfMemory,
                             "The file \"" + path + "\" is too large to read: " + std::to_string(size) +
                                 " bytes, more than the " + std::to_string(largest) + " bytes it can hold",
                             path);
}

[[noreturn]] void raiseNotAFile(const std::string& path, mode_t mode)
{
    runtime::raise(75, "\"" + path + "\" cannot be read as a file: " + notARegularFile(mode).message(), path);
}

// For a write: the description names the file and the cause, for a window
// that shows it to the user.
void raiseIfFailed(const std::error_code& error, const std::string& path)
{
    if (error)
        runtime::raise(fileErrorNumber(error), "\"" + path + "\" cannot be written: " + error.message(), path);
}

void replaceTarget(ReplacementFile& file, const std::string& path)
{
    raiseIfFailed(file.flush(), path);
    raiseIfFailed(file.renameOver(path), path);
}

}  // namespace

std::int32_t fileErrorNumber(const std::error_code& error)
{
    const std::error_condition cause = error.default_error_condition();
    if (cause.category() != std::generic_category()) return 75;
    switch (cause.value()) {
    case ENOENT: return 76;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    default: return 75;
    }
}

std::vector<std::uint8_t> readWholeFile(const std::string& path, std::size_t largest)
{
    // Without O_NONBLOCK the open of a FIFO would wait for a writer, and a
    // terminal could become the process's own.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0 && errno == ENOENT)
        runtime::raise(runtime::errors::FileNotFound, {}, path);
    if (file.get() < 0)
        raiseLastError(path);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        raiseLastError(path);
    if (!S_ISREG(status.st_mode))
        raiseNotAFile(path, status.st_mode);
    if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) > largest)
        raiseTooLarge(path, static_cast<std::uintmax_t>(status.st_size), largest);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) raiseLastError(path);
        if (got == 0) break;
        // A file that grows while it is read, or one whose size is not known
        // beforehand, meets the same limit.
        if (static_cast<std::size_t>(got) > largest - bytes.size())
            raiseTooLarge(path, bytes.size() + static_cast<std::size_t>(got), largest);
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

void writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    ReplacementFile file(path);
    raiseIfFailed(file.creationError(), path);
    raiseIfFailed(file.write(std::as_bytes(bytes)), path);
    replaceTarget(file, path);
}

void writeWholeFileThrough(const std::string& path, const std::function<bool(const std::string&)>& write)
{
    // The writer fills the file by its path, so it is never written in place.
    ReplacementFile file(path, ReplacementFile::InPlace::Never);
    raiseIfFailed(file.creationError(), path);
    if (!write(file.path()))
        runtime::raise(75, {}, path);
    replaceTarget(file, path);
}

}  // namespace platform::system
