#include "platform/system/FileRefusal.h"

#include <string>

#include <sys/stat.h>

namespace platform::system {
namespace {

class FileRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file refusal"; }

    // Said after the path: "<path>": it is a FIFO (named pipe), not a regular file.
    std::string message(int value) const override
    {
        switch (static_cast<FileRefusal>(value)) {
        case FileRefusal::Folder: return "it is a folder, not a regular file";
        case FileRefusal::Device: return "it is a device, not a regular file";
        case FileRefusal::Fifo: return "it is a FIFO (named pipe), not a regular file";
        case FileRefusal::Socket: return "it is a socket, not a regular file";
        case FileRefusal::NotARegularFile: return "it is not a regular file";
        case FileRefusal::LinkOfAnotherUser:
            return "it is another user's link in a folder where everyone may make files, which is not followed";
        case FileRefusal::FolderTakesNoNewFile: return "its folder takes no new file";
        }
        return "refused";
    }

    std::error_condition default_error_condition(int value) const noexcept override
    {
        switch (static_cast<FileRefusal>(value)) {
        case FileRefusal::Folder: return std::errc::is_a_directory;
        case FileRefusal::LinkOfAnotherUser: return std::errc::permission_denied;
        default: return {value, *this};
        }
    }
};

}  // namespace

const std::error_category& fileRefusalCategory()
{
    static const FileRefusalCategory category;
    return category;
}

std::error_code make_error_code(FileRefusal refusal)
{
    return {static_cast<int>(refusal), fileRefusalCategory()};
}

std::error_code notARegularFile(mode_t mode)
{
    if (S_ISDIR(mode)) return FileRefusal::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileRefusal::Device;
    if (S_ISFIFO(mode)) return FileRefusal::Fifo;
    if (S_ISSOCK(mode)) return FileRefusal::Socket;
    return FileRefusal::NotARegularFile;
}

}  // namespace platform::system
