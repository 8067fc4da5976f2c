#pragma once
// Inside the platform layer: a file that replaces its target whole or not at
// all. Its bytes go to a temporary file in the target's folder, which takes a
// name only once every byte has reached the disk: a reader, or a crash in the
// middle, never meets half a file under that name. The temporary file is
// removed when the object goes, unless it became a named file.
//
// Where a file cannot be replaced so without changing hands (another user's
// file that the process may write: the replacement could not be given back
// its owner) or its folder takes no new file, the file itself is written over,
// as an editor does: its owner, group, mode and ACL stay as they are, but a
// failure part-way leaves it part-written, and the step's cause then says so.
//
// A step that names the file also syncs its folder, so that the name outlasts
// a power cut. Each step answers no error, or the cause of what failed (the
// system's error, or a FileRefusal); what the failure means to the user is
// for the caller to say.

#include "platform/system/Descriptor.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>

namespace platform::system {

class ReplacementFile {
public:
    // Whether a file that cannot be replaced is written over in place, as
    // above; a file meant to take a free name never is.
    enum class InPlace { WhereReplacingCannot, Never };

    // Makes the temporary file beside the target; creationError() tells when
    // it could not be made. A target that is a symbolic link is written
    // through: the file that the link names is replaced, and the link stays;
    // another user's link in a folder where everyone may make files (sticky
    // and world-writable, as /tmp) is refused unless the folder is theirs, as
    // the system refuses to follow it.
    // Only a regular file is replaced, and only one that the process may
    // write: anything else at the name is refused (a FileRefusal that says
    // what is there), and so is a file that opening for writing would refuse.
    // A folder that makes no file (the system's own, as /proc) refuses the
    // temporary file: FileRefusal::FolderTakesNoNewFile.
    // The finished file keeps the permissions of the file it replaces, without
    // set-user-id, set-group-id and sticky bits, its access ACL (and no other:
    // none that the folder's default ACL would give a new file), and its owner
    // and group as far as the process may give them (root may; an ordinary
    // user may give a file only a group that they are in). Where the owner
    // cannot be given, the file is written in place; with InPlace::Never it
    // becomes the process's. A file that cannot keep its group keeps neither
    // the group's permissions nor its ACL; one whose ACL cannot be kept is its
    // owner's alone.
    // Where there is no file to replace, it gets the mode that the system
    // gives any new file (0666 less the process's umask, or what the folder's
    // default ACL gives), so that a user who keeps their files private keeps
    // this one private too. At no moment may the temporary file be read by
    // more than the finished file.
    explicit ReplacementFile(const std::filesystem::path& target, InPlace inPlace = InPlace::WhereReplacingCannot);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    std::error_code creationError() const { return m_creationError; }

    // The temporary file, for a writer that fills it by its path (a file made
    // with InPlace::Never: one written in place is emptied only by write()).
    const std::string& path() const { return m_path; }

    // Writes every byte. In place, the file is emptied at the first call.
    std::error_code write(std::span<const std::byte> bytes);
    // Flushes the file to the disk and closes it, ready to take a name.
    std::error_code flush();
    // Gives the file the name, replacing any file that has it (or, where the
    // name is a symbolic link, the file that the link names), refused as above.
    // A file written in place has its name already.
    std::error_code renameOver(const std::filesystem::path& name);
    // Gives the file the name only while no file has it: file_exists when one
    // has, invalid_argument where the file system cannot refuse to replace.
    std::error_code renameWithoutReplacing(const std::filesystem::path& name);

private:
    std::error_code renamed(int result, const std::filesystem::path& name);
    // The cause of a failed step, saying where it may have left the file part-written.
    std::error_code failed(const std::error_code& cause) const;

    std::string m_path;
    std::error_code m_creationError;  // before m_file, whose making sets it
    bool m_inPlace = false;           // before m_file, whose making sets it
    Descriptor m_file;
    bool m_temporaryExists = false;
    bool m_emptied = false;  // in place: the file's old bytes are gone
};

// For tests: while the object lives, each temporary file is shown to the
// check by its path the moment it is made, before it takes the owner, group
// and mode of the file it replaces. No other thread may make replacement
// files meanwhile.
class TemporaryFileCheckForTests {
public:
    explicit TemporaryFileCheckForTests(std::function<void(const std::string& path)> check);
    ~TemporaryFileCheckForTests();
    TemporaryFileCheckForTests(const TemporaryFileCheckForTests&) = delete;
    TemporaryFileCheckForTests& operator=(const TemporaryFileCheckForTests&) = delete;

private:
    std::function<void(const std::string& path)> m_previous;
};

}  // namespace platform::system
