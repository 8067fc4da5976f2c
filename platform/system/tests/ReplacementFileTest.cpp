#include "platform/system/ReplacementFile.h"

#include "platform/system/FileRefusal.h"
#include "platform/system/Utf8.h"

#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TemporaryFolder.h"
#include "platform/testing/Umask.h"
#include "platform/testing/WithoutCapability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::system {
namespace {

namespace fs = std::filesystem;

const std::error_code kNoError;

// Another user and group, for tests that run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::string Content(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A mode as people write it, for the messages of failed checks.
std::string Octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "0%o", static_cast<unsigned>(mode));
    return text;
}

std::span<const std::byte> Bytes(std::string_view text)
{
    return std::as_bytes(std::span(text));
}

// Replaces the target with the content in one go: the cause of the first step
// that failed, or none.
std::error_code Replace(const fs::path& target, std::string_view content)
{
    ReplacementFile file(target);
    std::error_code error = file.creationError();
    if (!error) error = file.write(Bytes(content));
    if (!error) error = file.flush();
    if (!error) error = file.renameOver(target);
    return error;
}

// The kind of node at the path (S_IFREG, S_IFIFO, ...), not following a link;
// 0 when there is none.
mode_t KindOf(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Whether the user, in the group and no other, may open the file for
// reading: asked of a child process that runs as that user. Nothing where the
// child could not become the user.
std::optional<bool> ReadableBy(uid_t user, gid_t group, const fs::path& file)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
            ::setresuid(user, user, user) != 0)
            ::_exit(2);
        ::_exit(::open(file.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// A socket at the path, as a program that listens there leaves it.
bool MakeSocket(const fs::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) return false;
    path.native().copy(address.sun_path, path.native().size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

TEST(ReplacementFile, TheTemporaryFileIsGoneUnlessItBecameANamedFile)
{
    testing::TemporaryFolder folder;
    const fs::path target = folder.path() / "Default.profile";
    const fs::path occupied = folder.path() / "Data";  // a folder with a file in it: no file takes its name
    fs::create_directory(occupied);
    std::ofstream(occupied / "Underlay.emf") << "kept";
    std::ofstream(target) << "old";

    struct Case {
        const char* how;
        std::function<void(ReplacementFile&)> end;
    };
    const Case cases[] = {
        {"dropped once written", [](ReplacementFile& file) { EXPECT_EQ(file.write(Bytes("new")), kNoError); }},
        {"dropped once flushed",
         [](ReplacementFile& file) {
             EXPECT_EQ(file.write(Bytes("new")), kNoError);
             EXPECT_EQ(file.flush(), kNoError);
         }},
        {"a rename over a folder",
         [&](ReplacementFile& file) {
             EXPECT_EQ(file.flush(), kNoError);
             EXPECT_NE(file.renameOver(occupied), kNoError);
         }},
        {"a rename to a name a file has",
         [&](ReplacementFile& file) {
             EXPECT_EQ(file.flush(), kNoError);
             EXPECT_EQ(file.renameWithoutReplacing(target), std::errc::file_exists);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        {
            ReplacementFile file(target);
            ASSERT_EQ(file.creationError(), kNoError);
            EXPECT_TRUE(fs::exists(file.path()));
            c.end(file);
        }
        EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"Data", "Default.profile"}))
            << "a temporary file is left behind";
        EXPECT_EQ(Content(target), "old");
        EXPECT_EQ(Content(occupied / "Underlay.emf"), "kept");
    }
}

// Another writer may take the name between the choice of a free name and the
// rename: its file stays as it is, and this one takes another free name.
TEST(ReplacementFile, ANameTakenMeanwhileIsNotReplaced)
{
    testing::TemporaryFolder folder;
    const fs::path taken = folder.path() / "Report.pdf";
    const fs::path free = folder.path() / "Report (2).pdf";
    ReplacementFile file(taken);
    ASSERT_EQ(file.creationError(), kNoError);
    ASSERT_EQ(file.write(Bytes("this job")), kNoError);
    ASSERT_EQ(file.flush(), kNoError);
    std::ofstream(taken) << "the other job";

    EXPECT_EQ(file.renameWithoutReplacing(taken), std::errc::file_exists);
    EXPECT_EQ(file.renameWithoutReplacing(free), kNoError);
    EXPECT_EQ(Content(taken), "the other job");
    EXPECT_EQ(Content(free), "this job");
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"Report (2).pdf", "Report.pdf"}));
}

// A new file gets what the user's umask leaves of 0666, as a file that any
// program makes does; a file that replaces another keeps that one's
// permissions, whatever the umask, but not its set-user-id, set-group-id or
// sticky bit. At no moment is the temporary file readable by more than the
// finished file: it is the writer's alone until it has its owner and group.
TEST(ReplacementFile, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsPermissions)
{
    testing::TemporaryFolder folder;
    struct Case {
        const char* what;
        mode_t umask;
        std::optional<mode_t> replaced;  // the mode of the file replaced, if any
        mode_t atCreation;
        mode_t finished;
    };
    const Case cases[] = {
        {"a private user's new file", 077, std::nullopt, 0600, 0600},
        {"a new file of a user who shares with the group", 027, std::nullopt, 0640, 0640},
        {"a new file under the common umask", 022, std::nullopt, 0644, 0644},
        {"a private user replacing a shared file", 077, 0644, 0600, 0644},
        {"replacing a private file", 022, 0600, 0600, 0600},
        {"replacing a file shared with the group", 022, 0660, 0600, 0660},
        {"replacing a read-only file", 022, 0444, 0400, 0444},
        {"replacing a set-user-id program", 022, 04755, 0700, 0755},
        {"replacing a set-group-id program", 022, 02750, 0700, 0750},
        {"replacing a sticky file", 022, 01644, 0600, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = folder.path() / "Default.profile";
        fs::remove(target);
        if (c.replaced) {
            std::ofstream(target) << "old";
            ASSERT_EQ(::chmod(target.c_str(), *c.replaced), 0);
        }
        std::optional<mode_t> atCreation;
        {
            const testing::Umask umask(c.umask);
            const TemporaryFileCheckForTests check(
                [&](const std::string& path) { atCreation = testing::permissionsOf(path); });
            ReplacementFile file(target);
            ASSERT_EQ(file.creationError(), kNoError);
            ASSERT_EQ(file.flush(), kNoError);
            ASSERT_EQ(file.renameOver(target), kNoError);
        }
        ASSERT_TRUE(atCreation) << "the temporary file was not shown to the check";
        EXPECT_EQ(Octal(*atCreation), Octal(c.atCreation)) << "the temporary file was made readable by more";
        EXPECT_EQ(Octal(testing::permissionsOf(target)), Octal(c.finished));
    }
}

// Root gives the finished file the owner and group of the file it replaces;
// an ordinary user (here: root without the power to give files away) may give
// it only a group of their own, and another user's file is written in place,
// staying that user's. Where the user's own file cannot keep its group, it
// loses the group's permissions: they were meant for that group, not for the
// user's own (a report of group "clinic" printed over by a user outside it
// would become readable by everyone in that user's group).
TEST(ReplacementFile, AReplacedFileKeepsItsOwnerAndGroupWhereTheProcessMayGiveThem)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making files of other users needs root";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool mayGiveAway;
        std::optional<gid_t> folderGroup;  // a folder whose new files take this group
        uid_t finishedOwner;
        gid_t finishedGroup;
        mode_t finishedMode;
    };
    const Case cases[] = {
        {"another user's file", kNobody, kNogroup, 0640, true, std::nullopt, kNobody, kNogroup, 0640},
        {"the process's own file in another group", 0, kNogroup, 0640, true, std::nullopt, 0, kNogroup, 0640},
        {"another user's file in the process's group", kNobody, 0, 0600, true, std::nullopt, kNobody, 0, 0600},
        {"another user's set-id program", kNobody, kNogroup, 06755, true, std::nullopt, kNobody, kNogroup, 0755},
        {"another user's file, not to be given away", kNobody, kNogroup, 0640, false, std::nullopt, kNobody, kNogroup,
         0640},
        {"the process's own file in a group it is not in", 0, kNogroup, 0640, false, std::nullopt, 0, 0, 0600},
        {"a file that all may read, in a group the process is not in", 0, kNogroup, 0664, false, std::nullopt, 0,
         0, 0604},
        {"another user's file in the process's group, in a folder whose files take another group", kNobody, 0,
         0640, false, kNogroup, kNobody, 0, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        if (c.folderGroup) {
            ASSERT_EQ(::chown(folder.path().c_str(), 0, *c.folderGroup), 0);
            ASSERT_EQ(::chmod(folder.path().c_str(), 02775), 0);
        }
        const fs::path target = folder.path() / "Report.pdf";
        std::ofstream(target) << "old";
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        {
            std::optional<testing::WithoutCapability> ordinaryUser;
            if (!c.mayGiveAway) {
                ASSERT_TRUE(ordinaryUser.emplace(CAP_CHOWN).dropped());
            }
            ReplacementFile file(target);
            ASSERT_EQ(file.creationError(), kNoError);
            ASSERT_EQ(file.write(Bytes("new")), kNoError);
            ASSERT_EQ(file.flush(), kNoError);
            ASSERT_EQ(file.renameOver(target), kNoError);
        }
        struct stat finished {};
        ASSERT_EQ(::stat(target.c_str(), &finished), 0);
        EXPECT_EQ(finished.st_uid, c.finishedOwner);
        EXPECT_EQ(finished.st_gid, c.finishedGroup);
        EXPECT_EQ(Octal(finished.st_mode & 07777), Octal(c.finishedMode));
        EXPECT_EQ(Content(target), "new");
    }
}

// Where the folder lets a user replace a file that they may not write (another
// user's report in a shared folder), replacing it would undo what its
// permissions say: it is refused as opening it for writing is, and stays.
TEST(ReplacementFile, AFileTheProcessMayNotWriteIsRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making files of other users needs root";
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool refused;
    };
    const Case cases[] = {
        {"another user's report that others may read", kNobody, 0644, true},
        {"a colleague's private report", kNobody, 0600, true},
        {"the process's own read-only file", 0, 0444, true},
        {"another user's report that everyone may write", kNobody, 0666, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        const fs::path target = folder.path() / "Report.pdf";
        std::ofstream(target) << "old";
        ASSERT_EQ(::chown(target.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        std::error_code error;
        {
            const testing::WithoutCapability ordinaryUser(CAP_DAC_OVERRIDE);
            ASSERT_TRUE(ordinaryUser.dropped());
            error = Replace(target, "new");
        }
        EXPECT_EQ(error, c.refused ? std::make_error_code(std::errc::permission_denied) : kNoError);
        EXPECT_EQ(Content(target), c.refused ? "old" : "new");
        EXPECT_EQ(Octal(testing::permissionsOf(target)), Octal(c.mode));
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"Report.pdf"});
    }
}

// The temporary file's name starts with the target's but never runs longer
// than a name the folder takes: a file whose name is as long as names may be
// (255 bytes) is written again as any other, and a name is cut only between
// characters.
TEST(ReplacementFile, ANameAsLongAsNamesMayBeIsReplaced)
{
    std::string twoByteName;
    while (twoByteName.size() < 250) twoByteName += "\u00e9";  // é
    twoByteName += "x.pdf";
    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {std::string(243, 'r') + ".pdf", true},  // 247 bytes: the temporary's name fits whole
        {std::string(244, 'r') + ".pdf", true},
        {std::string(251, 'r') + ".pdf", true},
        {std::string(251, 'r') + ".pdf", false},
        {twoByteName, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " bytes" + (c.exists ? "" : ", a new file"));
        testing::TemporaryFolder folder;
        const fs::path target = folder.path() / c.name;
        if (c.exists) std::ofstream(target) << "old";
        std::string temporary;
        std::error_code error;
        {
            const TemporaryFileCheckForTests check([&](const std::string& path) { temporary = path; });
            error = Replace(target, "new");
        }
        EXPECT_EQ(error, kNoError);
        EXPECT_EQ(Content(target), "new");
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{c.name});
        EXPECT_TRUE(isValidUtf8(fs::path(temporary).filename().string())) << temporary;
    }
}

// An access ACL, as the file system keeps it (the extended attribute).
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The file's access ACL; empty when it has none.
std::string AccessAclOf(const fs::path& file)
{
    char acl[256];
    const ssize_t size = ::getxattr(file.c_str(), kAccessAcl, acl, sizeof acl);
    return size > 0 ? std::string(acl, static_cast<std::size_t>(size)) : std::string();
}

// A folder's default ACL, as the file system keeps it.
constexpr char kDefaultAcl[] = "system.posix_acl_default";

constexpr std::uint32_t kNoId = ACL_UNDEFINED_ID;

// An ACL as the file system keeps it: its entries in order of tag and id.
std::string AclValue(std::initializer_list<posix_acl_xattr_entry> entries)
{
    const posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
    std::string value(reinterpret_cast<const char*>(&header), sizeof header);
    for (const posix_acl_xattr_entry& entry : entries)
        value += std::string(reinterpret_cast<const char*>(&entry), sizeof entry);
    return value;
}

// A report's ACL that lets a named user read it, or read and write it, and
// not its group: user::rw-, user:<named>:r-- (or rw-), group::---, mask (the
// named user's), other::---. Its mode is 0640 (or 0660).
std::string AclForANamedUser(uid_t named, std::uint16_t permissions)
{
    return AclValue({{ACL_USER_OBJ, ACL_READ | ACL_WRITE, kNoId},
                     {ACL_USER, permissions, named},
                     {ACL_GROUP_OBJ, 0, kNoId},
                     {ACL_MASK, permissions, kNoId},
                     {ACL_OTHER, 0, kNoId}});
}

std::string AclForAReader(uid_t reader)
{
    return AclForANamedUser(reader, ACL_READ);
}

// A report whose ACL lets a named user read it keeps that ACL: without it the
// named user could no longer read it, and the group, whose permission bits
// show the ACL's mask, could. Where its group cannot be kept, the ACL is not
// either, and the file is its owner's alone.
TEST(ReplacementFile, AReplacedFileKeepsItsAccessAclWithItsGroup)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making files of other groups needs root";
    const std::string acl = AclForAReader(kNobody);
    struct Case {
        const char* what;
        bool mayKeepGroup;
        std::string finishedAcl;
        mode_t finishedMode;
    };
    const Case cases[] = {
        {"its group kept", true, acl, 0640},
        {"in a group the process is not in", false, "", 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        const fs::path target = folder.path() / "Report.pdf";
        std::ofstream(target) << "old";
        ASSERT_EQ(::chown(target.c_str(), 0, kNogroup), 0);
        if (::setxattr(target.c_str(), kAccessAcl, acl.data(), acl.size(), 0) != 0)
            GTEST_SKIP() << "the test folder's file system keeps no ACLs";
        ASSERT_EQ(Octal(testing::permissionsOf(target)), "0640");
        {
            std::optional<testing::WithoutCapability> ordinaryUser;
            if (!c.mayKeepGroup) {
                ASSERT_TRUE(ordinaryUser.emplace(CAP_CHOWN).dropped());
            }
            ASSERT_EQ(Replace(target, "new"), kNoError);
        }
        EXPECT_EQ(AccessAclOf(target), c.finishedAcl);
        EXPECT_EQ(Octal(testing::permissionsOf(target)), Octal(c.finishedMode));
        EXPECT_EQ(Content(target), "new");
    }
}

// A report of a colleague that the user may write (everyone may, or its ACL
// lets the user), or one in a folder where the user may make no file, cannot
// be replaced by a file of the same owner: it is written over in place, as an
// editor does, and keeps its owner, group, mode and ACL; its owner can read it
// as before. The user here is root without the powers to give files away and
// to write where the permissions say no.
TEST(ReplacementFile, AFileThatCannotBeReplacedByOneOfItsOwnerIsWrittenInPlace)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making files of other users needs root";
    const std::string writerMayWrite = AclForANamedUser(0, ACL_READ | ACL_WRITE);
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        std::string acl;
        mode_t folderMode;  // of a folder of the colleague's
    };
    const Case cases[] = {
        {"a colleague's report that everyone may write, in a folder both may write", kNobody, 0666, "", 0777},
        {"a colleague's report whose ACL lets the user write, in a folder both may write", kNobody, 0660,
         writerMayWrite, 0777},
        {"a colleague's report that everyone may write, in the colleague's folder", kNobody, 0666, "", 0755},
        {"the user's own report in a colleague's folder", 0, 0644, "", 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder top;
        ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
        const fs::path folder = top.path() / "Reports";
        fs::create_directory(folder);
        const fs::path target = folder / "Report.pdf";
        std::ofstream(target) << "the earlier report";
        ASSERT_EQ(::chown(target.c_str(), c.owner, kNogroup), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (!c.acl.empty() && ::setxattr(target.c_str(), kAccessAcl, c.acl.data(), c.acl.size(), 0) != 0)
            GTEST_SKIP() << "the test folder's file system keeps no ACLs";
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        {
            const testing::WithoutCapability noGivingAway(CAP_CHOWN);
            const testing::WithoutCapability noOverride(CAP_DAC_OVERRIDE);
            ASSERT_TRUE(noGivingAway.dropped() && noOverride.dropped());
            ASSERT_EQ(Replace(target, "new"), kNoError);
        }
        struct stat finished {};
        ASSERT_EQ(::stat(target.c_str(), &finished), 0);
        EXPECT_EQ(finished.st_uid, c.owner);
        EXPECT_EQ(finished.st_gid, kNogroup);
        EXPECT_EQ(Octal(finished.st_mode & 07777), Octal(c.mode));
        EXPECT_EQ(AccessAclOf(target), c.acl);
        EXPECT_EQ(Content(target), "new");
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Report.pdf"});
        EXPECT_EQ(ReadableBy(kNobody, kNogroup, target), true) << "the colleague can no longer read the report";
    }
}

// Written in place, a file keeps its old bytes until the first new ones come;
// a write that fails after that says the file may now be part-written.
TEST(ReplacementFile, AFileWrittenInPlaceThatFailsPartWaySaysItMayBePartWritten)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making folders of other users needs root";
    testing::TemporaryFolder top;
    const fs::path folder = top.path() / "Reports";
    fs::create_directory(folder);
    const fs::path target = folder / "Report.pdf";
    std::ofstream(target) << "the earlier report";
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const testing::WithoutCapability noOverride(CAP_DAC_OVERRIDE);
    ASSERT_TRUE(noOverride.dropped());
    {
        ReplacementFile file(target);
        ASSERT_EQ(file.creationError(), kNoError);
    }
    EXPECT_EQ(Content(target), "the earlier report") << "a file dropped before its first byte changed";

    std::error_code error;
    {
        const testing::FileSizeLimit fullDisk(8);
        error = Replace(target, "a report longer than the disk takes");
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_NE(error.message().find("File too large"), std::string::npos) << error.message();
    EXPECT_NE(error.message().find("may now be part-written"), std::string::npos) << error.message();
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Report.pdf"});
}

// A folder's default ACL gives its named users a say in every new file made
// there, the temporary file too; a file that replaces one without an ACL
// carries none, so that a user who could not read the old report cannot read
// the new one. A new file takes the folder's default ACL, as any does.
TEST(ReplacementFile, AReplacedFileTakesNoAclFromItsFoldersDefaultAcl)
{
    if (::geteuid() != 0) GTEST_SKIP() << "reading as another user needs root";
    constexpr std::uint16_t kReadAndEnter = ACL_READ | ACL_EXECUTE;
    const std::string nobodyMayRead = AclValue({{ACL_USER_OBJ, ACL_READ | ACL_WRITE | ACL_EXECUTE, kNoId},
                                                {ACL_USER, kReadAndEnter, kNobody},
                                                {ACL_GROUP_OBJ, kReadAndEnter, kNoId},
                                                {ACL_MASK, kReadAndEnter, kNoId},
                                                {ACL_OTHER, ACL_EXECUTE, kNoId}});
    const std::string anotherReader = AclForAReader(kNobody + 1);
    struct Case {
        const char* what;
        std::optional<std::string> replacedAcl;  // none: no file to replace
        bool nobodyReads;
    };
    const Case cases[] = {
        {"a report without an ACL", std::string(), false},
        {"a report with an ACL of its own", anotherReader, false},
        {"a new report", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        if (::setxattr(folder.path().c_str(), kDefaultAcl, nobodyMayRead.data(), nobodyMayRead.size(), 0) != 0)
            GTEST_SKIP() << "the test folder's file system keeps no default ACLs";
        const fs::path target = folder.path() / "Report.pdf";
        if (c.replacedAcl) {
            const int made = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
            ASSERT_GE(made, 0);
            ::close(made);
            ASSERT_EQ(::removexattr(target.c_str(), kAccessAcl), 0) << "the old report took the folder's ACL";
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
            if (!c.replacedAcl->empty()) {
                ASSERT_EQ(::setxattr(target.c_str(), kAccessAcl, c.replacedAcl->data(), c.replacedAcl->size(), 0), 0);
            }
            ASSERT_EQ(ReadableBy(kNobody, kNogroup, target), false);
        }
        ASSERT_EQ(Replace(target, "new"), kNoError);
        if (c.replacedAcl) {
            EXPECT_EQ(AccessAclOf(target), *c.replacedAcl);
            EXPECT_EQ(Octal(testing::permissionsOf(target)), "0640");
        }
        EXPECT_EQ(ReadableBy(kNobody, kNogroup, target), c.nobodyReads);
    }
}

// A target that is a symbolic link is written through: the file that the
// link names in the end is replaced, and the link stays as it was. A link
// that names no file yet names the file to make.
TEST(ReplacementFile, ALinkStaysAndTheFileItNamesIsReplaced)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // the name, and what it names
        std::string target;
        std::string replaced;
    };
    testing::TemporaryFolder folder;
    const std::string absoluteReport = (folder.path() / "Reports/Report.pdf").string();
    const Case cases[] = {
        {"a link beside its file", {{"Reports/Latest.pdf", "Report.pdf"}}, "Reports/Latest.pdf", "Reports/Report.pdf"},
        {"a link in another folder", {{"Links/Report.pdf", "../Reports/Report.pdf"}}, "Links/Report.pdf",
         "Reports/Report.pdf"},
        {"an absolute link", {{"Links/Report.pdf", absoluteReport}}, "Links/Report.pdf", "Reports/Report.pdf"},
        {"a link to a link",
         {{"Links/Report.pdf", "../Reports/Report.pdf"}, {"Links/Latest.pdf", "Report.pdf"}},
         "Links/Latest.pdf",
         "Reports/Report.pdf"},
        {"a link that names no file yet", {{"Links/Next.pdf", "../Reports/Next.pdf"}}, "Links/Next.pdf",
         "Reports/Next.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.path() / "Reports");
        fs::remove_all(folder.path() / "Links");
        fs::create_directory(folder.path() / "Reports");
        fs::create_directory(folder.path() / "Links");
        std::ofstream(folder.path() / "Reports/Report.pdf") << "old";
        ASSERT_EQ(::chmod((folder.path() / "Reports/Report.pdf").c_str(), 0600), 0);
        for (const auto& [name, named] : c.links) fs::create_symlink(named, folder.path() / name);
        const std::vector<std::string> links = FilesIn(folder.path() / "Links");

        const fs::path target = folder.path() / c.target;
        {
            ReplacementFile file(target);
            ASSERT_EQ(file.creationError(), kNoError);
            ASSERT_EQ(file.write(Bytes("new")), kNoError);
            ASSERT_EQ(file.flush(), kNoError);
            ASSERT_EQ(file.renameOver(target), kNoError);
        }
        for (const auto& [name, named] : c.links) {
            ASSERT_TRUE(fs::is_symlink(folder.path() / name)) << name << " is no longer a link";
            EXPECT_EQ(fs::read_symlink(folder.path() / name), named);
        }
        EXPECT_EQ(FilesIn(folder.path() / "Links"), links) << "a file was left or made beside the links";
        const fs::path replaced = folder.path() / c.replaced;
        EXPECT_FALSE(fs::is_symlink(replaced));
        EXPECT_EQ(Content(replaced), "new");
        if (c.replaced == "Reports/Report.pdf") {
            EXPECT_EQ(Octal(testing::permissionsOf(replaced)), "0600") << "the file took the link's mode";
        }
    }
}

// Only a regular file is replaced: a device or a FIFO would give way to a
// regular file (a print to /dev/null as root would replace the system's
// /dev/null). Another node at the name, or at the end of its links, is refused
// with what it is, and nothing is made; one that takes the name while the file
// is written is refused at the rename.
TEST(ReplacementFile, ANameThatHoldsNoRegularFileIsRefused)
{
    testing::TemporaryFolder folder;
    const fs::path device = folder.path() / "null";
    const fs::path fifo = folder.path() / "Pipe.pdf";
    const fs::path socket = folder.path() / "Socket.pdf";
    const fs::path directory = folder.path() / "Data";
    const fs::path link = folder.path() / "Link.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_TRUE(MakeSocket(socket));
    fs::create_directory(directory);
    fs::create_symlink("Pipe.pdf", link);
    // A copy of /dev/null's node, where the process may make one.
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    struct Case {
        const char* what;
        fs::path target;
        FileRefusal refusal;
    };
    const Case cases[] = {
        {"a device", device, FileRefusal::Device},       {"a FIFO", fifo, FileRefusal::Fifo},
        {"a socket", socket, FileRefusal::Socket},       {"a folder", directory, FileRefusal::Folder},
        {"a link to a FIFO", link, FileRefusal::Fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target == device && !haveDevice) continue;
        const std::vector<std::string> before = FilesIn(folder.path());
        const mode_t kind = KindOf(c.target);
        EXPECT_EQ(Replace(c.target, "%PDF-"), std::error_code(c.refusal));
        EXPECT_EQ(KindOf(c.target), kind) << "the node was replaced";
        EXPECT_EQ(FilesIn(folder.path()), before) << "a file was made or left";
    }

    const fs::path report = folder.path() / "Report.pdf";
    std::ofstream(report) << "old";
    ReplacementFile file(report);
    ASSERT_EQ(file.creationError(), kNoError);
    ASSERT_EQ(file.flush(), kNoError);
    fs::remove(report);
    ASSERT_EQ(::mkfifo(report.c_str(), 0666), 0);
    EXPECT_EQ(file.renameOver(report), std::error_code(FileRefusal::Fifo));
    EXPECT_EQ(KindOf(report), S_IFIFO);
}

// In a folder where everyone may make files and only owners remove them (as
// /tmp), another user could plant a link under the name that a report is
// written to and send the write to any file the writer may replace. A link
// there is followed only where the system follows it for a file it opens: it
// is the writer's own, or the folder owner's.
TEST(ReplacementFile, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making links of other users needs root";
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared folder", 01777, 0, kNobody, false},
        {"the writer's own link in a shared folder", 01777, kNobody, 0, true},
        {"the shared folder's owner's link", 01777, kNobody, kNobody, true},
        {"another user's link in a sticky folder that not everyone may write", 01755, 0, kNobody, true},
        {"another user's link in a folder that everyone may write, not sticky", 0777, 0, kNobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        const fs::path secret = folder.path() / "Secret";  // a file of the writer's own
        std::ofstream(secret) << "secret";
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        const fs::path shared = folder.path() / "Shared";
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const fs::path link = shared / "Report.pdf";
        fs::create_symlink(secret, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);

        const std::error_code error = Replace(link, "report");
        if (c.followed) {
            EXPECT_EQ(error, kNoError);
        } else {
            EXPECT_EQ(error, std::error_code(FileRefusal::LinkOfAnotherUser));
            EXPECT_EQ(error, std::errc::permission_denied);
        }
        EXPECT_EQ(Content(secret), c.followed ? "report" : "secret");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(FilesIn(shared), std::vector<std::string>{"Report.pdf"});
        EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"Secret", "Shared"}));
    }
}

// Links that lead round in a circle name no file: nothing is made.
TEST(ReplacementFile, LinksInACircleNameNoFile)
{
    testing::TemporaryFolder folder;
    fs::create_symlink("B.pdf", folder.path() / "A.pdf");
    fs::create_symlink("A.pdf", folder.path() / "B.pdf");
    const ReplacementFile file(folder.path() / "A.pdf");
    EXPECT_EQ(file.creationError(), std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"A.pdf", "B.pdf"}));
}

}  // namespace
}  // namespace platform::system
