#pragma once
// Inside the platform layer: why a file call refuses a path that the system
// itself would take, as errors beside the system's own (errno), so that a
// caller says what is at the path in the same way it says any other cause.

#include <system_error>

#include <sys/types.h>

namespace platform::system {

enum class FileRefusal {
    Folder = 1,
    Device,
    Fifo,
    Socket,
    NotARegularFile,  // any other kind of node
    // A symbolic link of another user in a folder where everyone may make
    // files and only owners remove them (sticky and world-writable, as /tmp),
    // which the system does not follow for this process.
    LinkOfAnotherUser,
    // A folder that makes no file in it, as the system's own (/proc) do,
    // though it is there: the system says that no such file or folder is.
    FolderTakesNoNewFile,
};

const std::error_category& fileRefusalCategory();

// A folder counts as "is a directory" and another user's link as "permission
// denied" (std::errc); the other kinds match no system error.
std::error_code make_error_code(FileRefusal refusal);

// The refusal for a node of this mode (from stat), which is no regular file.
std::error_code notARegularFile(mode_t mode);

}  // namespace platform::system

template <>
struct std::is_error_code_enum<platform::system::FileRefusal> : std::true_type {};
