#pragma once
// Inside the platform layer: a file that replaces its target whole or not at
// all. Its bytes go to a temporary file in the target's folder, which takes a
// name only once every byte has reached the disk: a reader, or a crash in the
// middle, never meets half a file under that name. The temporary file is
// removed when the object goes, unless it became a named file.
//
// Each step answers 0, or the system error number (errno) of what failed;
// what the failure means to the user is for the caller to say.

#include "platform/system/Descriptor.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace platform::system {

class ReplacementFile {
public:
    // Makes the temporary file beside the target; creationError() tells when
    // it could not be made. The finished file keeps the mode of the target it
    // replaces; where there is none, it gets the mode that the system gives
    // any new file (0666 less the process's umask), so that a user who keeps
    // their files private keeps this one private too.
    explicit ReplacementFile(const std::filesystem::path& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int creationError() const { return m_creationError; }

    // The temporary file, for a writer that fills it by its path.
    const std::string& path() const { return m_path; }

    // Writes every byte.
    int write(std::span<const std::byte> bytes);
    // Flushes the file to the disk and closes it, ready to take a name.
    int flush();
    // Gives the file the name, replacing any file that has it.
    int renameOver(const std::filesystem::path& name);
    // Gives the file the name only while no file has it: EEXIST when one has,
    // EINVAL where the file system cannot refuse to replace.
    int renameWithoutReplacing(const std::filesystem::path& name);

private:
    int renamed(int result);

    std::string m_path;
    Descriptor m_file;
    int m_creationError = 0;
    bool m_temporaryExists = false;
};

}  // namespace platform::system
