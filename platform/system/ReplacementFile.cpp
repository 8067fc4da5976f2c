#include "platform/system/ReplacementFile.h"

#include "platform/system/FileRefusal.h"
#include "platform/system/Utf8.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::system {
namespace {

namespace fs = std::filesystem;

// How often a name is drawn before the folder is taken to be full of them.
constexpr int kNameDraws = 100;

// Where a file system keeps a file's access ACL.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// How many symbolic links are followed before they are taken to lead round
// in a circle, as the system counts them.
constexpr int kMostLinks = 40;

// What the test in force, if any, checks of each temporary file as it is made.
std::function<void(const std::string& path)> temporaryFileCheck;

// The error of the system call that just failed.
std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// The system's cause of a failed write into a file in place: the same error,
// whose text also says that the file may now be part-written.
class PartWrittenCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "part-written file"; }

    std::string message(int value) const override
    {
        return std::generic_category().message(value) +
               " (the file could not be replaced whole, so it was being written over in place, and may now be "
               "part-written)";
    }

    std::error_condition default_error_condition(int value) const noexcept override
    {
        return {value, std::generic_category()};
    }
};

std::error_code partWritten(const std::error_code& cause)
{
    static const PartWrittenCategory category;
    return cause.category() == std::generic_category() ? std::error_code(cause.value(), category) : cause;
}

// The folder that holds a name.
fs::path folderOf(const fs::path& name)
{
    return name.has_parent_path() ? name.parent_path() : fs::path(".");
}

// Why the process may not follow a link, if it may not. In a folder where
// everyone may make files and only owners remove them (sticky and
// world-writable, as /tmp), another user's link could send a write to any file
// the process may replace. There the system follows a link, for a file it
// opens, only when it is the process's own or the folder owner's; the links to
// the file that the rename replaces are followed here, not by the system, so
// the same rule is kept here.
std::error_code refusalToFollow(const fs::path& link, const struct stat& status)
{
    if (status.st_uid == ::geteuid()) return {};
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) return lastError();
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (!shared || status.st_uid == folder.st_uid) return {};
    return FileRefusal::LinkOfAnotherUser;
}

// The file that a name stands for: the name itself or, where it is a symbolic
// link, the file that its links name in the end, which need not exist yet. A
// relative link names a file from the link's own folder.
std::error_code followLinks(fs::path& path)
{
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? std::error_code() : lastError();
        if (!S_ISLNK(status.st_mode)) return {};
        if (const std::error_code refused = refusalToFollow(path, status)) return refused;
        std::error_code error;
        const fs::path named = fs::read_symlink(path, error);
        if (error) return error;
        path = path.parent_path() / named;  // an absolute link's path replaces the whole
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

// Why the file at a name (no link) may not be replaced, if it may not: only a
// regular file is. A device or a FIFO would give way to a regular file (root
// printing to /dev/null would replace the system's), and a folder cannot.
// Nor is a file that the process may not write, though its folder may let it
// replace the file (another user's in a shared folder): the refusal is the one
// that opening it for writing meets.
std::error_code refusalToReplace(const fs::path& file, const struct stat& status)
{
    if (!S_ISREG(status.st_mode)) return notARegularFile(status.st_mode);
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return lastError();
    return {};
}

// The longest name that the folder takes, as its file system says.
std::size_t longestNameIn(const fs::path& folder)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// A hidden name beside the target, which no reader of the folder takes for
// it, ending in letters drawn at random. It keeps as much of the target's
// name as fits the longest name the folder takes, which the target's own
// name may reach, cut between characters.
std::string temporaryName(const fs::path& target, std::size_t longestName)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::size_t kDrawn = 6;
    const std::size_t room = longestName > kDrawn + 2 ? longestName - kDrawn - 2 : 0;  // less the two dots
    std::string name = "." + firstBytes(target.filename().string(), room) + ".";
    for (std::size_t i = 0; i < kDrawn; ++i) name += kLetters[::arc4random_uniform(sizeof kLetters - 1)];
    return (target.parent_path() / name).string();
}

// Makes a file under a free temporary name as any program makes a new file,
// so that the system takes the umask off its mode: the umask is never read
// here (reading it sets it, for every thread of the process).
int openFreeName(const fs::path& target, mode_t mode, std::string& path)
{
    const std::size_t longestName = longestNameIn(folderOf(target));
    int file = -1;
    for (int draw = 0; draw < kNameDraws && file < 0; ++draw) {
        path = temporaryName(target, longestName);
        file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file < 0 && errno != EEXIST) break;
    }
    return file;
}

// Whether a failed chown means only that the process may not give the file
// this owner or group: EPERM for another user's, or a group the process is
// not in; EINVAL for one that the system cannot name here (an id outside the
// process's user namespace).
bool mayNotGive(int error)
{
    return error == EPERM || error == EINVAL;
}

// The file's access ACL as the file system keeps it (an extended attribute),
// into `acl`: empty where the file has none. False where it could not be read.
bool readAccessAcl(const fs::path& file, std::string& acl)
{
    acl.clear();
    const ssize_t size = ::getxattr(file.c_str(), kAccessAcl, nullptr, 0);
    if (size < 0) return errno == ENODATA || errno == ENOTSUP;
    acl.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::getxattr(file.c_str(), kAccessAcl, acl.data(), acl.size());
    if (got < 0) return false;
    acl.resize(static_cast<std::size_t>(got));
    return true;
}

// Gives the temporary file the owner and group of the file it replaces, as
// far as the process may (an ordinary user may give it neither another owner
// nor a group they are not in); `taken` then holds the file's status.
std::error_code giveOwnerAndGroup(int file, const struct stat& replaced, struct stat& taken)
{
    struct stat made {};
    if (::fstat(file, &made) != 0) return lastError();
    if ((made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) &&
        ::fchown(file, replaced.st_uid, replaced.st_gid) != 0) {
        if (!mayNotGive(errno)) return lastError();
        if (made.st_gid != replaced.st_gid && ::fchown(file, static_cast<uid_t>(-1), replaced.st_gid) != 0 &&
            !mayNotGive(errno))
            return lastError();
    }
    if (::fstat(file, &taken) != 0) return lastError();
    return {};
}

// Gives the temporary file, once it has its owner and group, the replaced
// file's permissions, without set-user-id, set-group-id and sticky bits, and
// its access ACL, or none where it had none: an ACL that the folder's default
// ACL gave the temporary file, as to any new file, would let its named users
// read the finished file. The group's permissions, and the ACL whose mask
// they show, were meant for the replaced file's group: where the file cannot
// keep that group, they go; and where an ACL cannot be kept, the file is its
// owner's alone rather than open to what the mask allowed.
std::error_code keepPermissions(int file, const fs::path& replacedFile, const struct stat& replaced, bool groupKept)
{
    // A change of owner clears set-id bits, so the permissions come after it.
    // An ACL sets them itself (the group's from its mask).
    std::string acl;
    const bool aclRead = readAccessAcl(replacedFile, acl);
    if (aclRead && !acl.empty() && groupKept && ::fsetxattr(file, kAccessAcl, acl.data(), acl.size(), 0) == 0)
        return {};
    if (::fremovexattr(file, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return lastError();
    mode_t mode = replaced.st_mode & 0777;
    if (!groupKept) mode &= ~S_IRWXG;
    if (!aclRead || !acl.empty()) mode &= S_IRWXU;
    if (::fchmod(file, mode) != 0) return lastError();
    return {};
}

// Opens the file itself to be written over, as an editor does where it cannot
// replace a file: its owner, group, mode and ACL stay as they are. It is not
// emptied until the new bytes come. A node other than a regular file put at
// the name since it was looked at is refused: without O_NONBLOCK the open of
// a FIFO would wait for a reader, and a link there is not followed.
int openInPlace(const fs::path& file, std::string& path, bool& inPlace, std::error_code& error)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        error = lastError();
        return -1;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0)
        error = lastError();
    else if (!S_ISREG(opened.st_mode))
        error = notARegularFile(opened.st_mode);
    if (error) {
        ::close(descriptor);
        return -1;
    }
    path = file.string();
    inPlace = true;
    return descriptor;
}

// Makes the temporary file that will replace the target, or the file its
// links name; or, where that file cannot be replaced and may be written in
// place, opens it (`inPlace` then tells so). The temporary file is made with
// the mode that the finished file will have where that is a new file; where
// it replaces one, with the owner's bits of that file's mode alone, so that
// neither its first group (the process's) nor others may read it until it has
// the replaced file's owner and group. The descriptor, or -1 with the cause
// in `error`.
int createTemporary(const fs::path& target, ReplacementFile::InPlace rule, std::string& path, bool& inPlace,
                    std::error_code& error)
{
    fs::path file = target;
    if ((error = followLinks(file))) return -1;
    struct stat replaced {};
    const bool replaces = ::lstat(file.c_str(), &replaced) == 0;
    if (replaces && (error = refusalToReplace(file, replaced))) return -1;
    const bool mayWriteInPlace = replaces && rule == ReplacementFile::InPlace::WhereReplacingCannot;
    const int descriptor = openFreeName(file, replaces ? replaced.st_mode & S_IRWXU : 0666, path);
    if (descriptor < 0) {
        // A folder that takes no new file still lets the file be written.
        if (mayWriteInPlace && (errno == EACCES || errno == EPERM)) return openInPlace(file, path, inPlace, error);
        error = lastError();
        // A folder of the system's own (/proc) says that no such file is there
        // when it makes none; the folder is there all the same.
        std::error_code ignored;
        if (error == std::errc::no_such_file_or_directory && fs::is_directory(folderOf(file), ignored))
            error = FileRefusal::FolderTakesNoNewFile;
        return -1;
    }
    if (temporaryFileCheck) temporaryFileCheck(path);
    struct stat taken {};
    if (replaces && !(error = giveOwnerAndGroup(descriptor, replaced, taken))) {
        if (taken.st_uid != replaced.st_uid && mayWriteInPlace) {
            ::close(descriptor);
            ::unlink(path.c_str());
            return openInPlace(file, path, inPlace, error);
        }
        error = keepPermissions(descriptor, file, replaced, taken.st_gid == replaced.st_gid);
    }
    if (error) {
        ::close(descriptor);
        ::unlink(path.c_str());
        return -1;
    }
    return descriptor;
}

// Syncs the folder that a file was just named in, so that the name outlasts
// a power cut. A folder that the process may write in but not
// read (a drop box) cannot be opened to be synced, and a file system that
// cannot sync a folder says EINVAL: the name then stands as the system keeps
// it.
std::error_code syncFolderOf(const fs::path& name)
{
    Descriptor descriptor(::open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() < 0) return errno == EACCES ? std::error_code() : lastError();
    if (::fsync(descriptor.get()) != 0 && errno != EINVAL) return lastError();
    return {};
}

}  // namespace

ReplacementFile::ReplacementFile(const fs::path& target, InPlace inPlace)
    : m_file(createTemporary(target, inPlace, m_path, m_inPlace, m_creationError)),
      m_temporaryExists(m_file.get() >= 0 && !m_inPlace)
{
}

ReplacementFile::~ReplacementFile()
{
    if (m_temporaryExists) ::unlink(m_path.c_str());
}

std::error_code ReplacementFile::write(std::span<const std::byte> bytes)
{
    if (m_inPlace && !m_emptied) {
        if (::ftruncate(m_file.get(), 0) != 0) return lastError();
        m_emptied = true;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return failed(lastError());
        // A write that takes nothing and names no error has met a full disk.
        if (written == 0) return failed(std::make_error_code(std::errc::no_space_on_device));
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code ReplacementFile::flush()
{
    if (::fsync(m_file.get()) != 0 || !m_file.close()) return failed(lastError());
    return {};
}

std::error_code ReplacementFile::failed(const std::error_code& cause) const
{
    return m_emptied ? partWritten(cause) : cause;
}

std::error_code ReplacementFile::renameOver(const fs::path& name)
{
    if (m_inPlace) return {};
    fs::path file = name;
    if (const std::error_code error = followLinks(file)) return error;
    // What took the name while the file was written is checked again.
    struct stat replaced {};
    if (::lstat(file.c_str(), &replaced) == 0)
        if (const std::error_code error = refusalToReplace(file, replaced)) return error;
    return renamed(std::rename(m_path.c_str(), file.c_str()), file);
}

std::error_code ReplacementFile::renameWithoutReplacing(const fs::path& name)
{
    if (m_inPlace) return std::make_error_code(std::errc::file_exists);
    return renamed(::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE), name);
}

// No error once the temporary file has become the named one and its name is
// on the disk.
std::error_code ReplacementFile::renamed(int result, const fs::path& name)
{
    if (result != 0) return lastError();
    m_temporaryExists = false;
    return syncFolderOf(name);
}

TemporaryFileCheckForTests::TemporaryFileCheckForTests(std::function<void(const std::string& path)> check)
    : m_previous(std::exchange(temporaryFileCheck, std::move(check)))
{
}

TemporaryFileCheckForTests::~TemporaryFileCheckForTests()
{
    temporaryFileCheck = std::move(m_previous);
}

}  // namespace platform::system
