// brisance-profile writing a profile where a file-size limit (ulimit -f, as
// batch systems and shared servers set) is smaller than the profile.

#include "platform/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Another user and group, for tests that run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Far less than the default profile.
constexpr rlim_t kLargestFile = 1024;

struct Finished {
    bool exited;  // false: ended by a signal
    int status;
    std::string told;  // the output and the error output
};

// Runs brisance-profile --write <file> in a child process whose files may
// grow to at most kLargestFile bytes, as under "ulimit -f 1"; where
// `asAnotherUser`, the child does without root's power to write where the
// permissions say no, as an ordinary user does. The child takes the default
// action of every signal, as a program started from a shell does: whatever
// ignores the signal of a write past the limit is the program's own.
Finished writeUnderFileSizeLimit(const fs::path& file, bool asAnotherUser)
{
    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) return {false, -1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{kLargestFile, kLargestFile};
        if (::dup2(output[1], STDOUT_FILENO) < 0 || ::dup2(output[1], STDERR_FILENO) < 0 ||
            std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
            (asAnotherUser && ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0))
            ::_exit(127);
        ::execl(BRISANCE_PROFILE_PROGRAM, "brisance-profile", "--write", file.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(output[1]);
    Finished finished{false, -1, {}};
    std::array<char, 4096> buffer{};
    for (ssize_t got; (got = ::read(output[0], buffer.data(), buffer.size())) > 0;)
        finished.told.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(output[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return finished;
    finished.exited = WIFEXITED(status);
    finished.status = finished.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return finished;
}

std::string Content(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A write past the limit fails as on a full disk rather than ending the
// program with no word: it says which file and why, and exits 1. A profile
// that replaces the file whole leaves it as it was, with no temporary file
// beside it; one written over in place (a colleague's file, in a folder where
// the writer may make no file) says that it may now be part-written.
TEST(ProfileProgram, AWritePastTheFileSizeLimitFailsNamingTheFileAndTheCause)
{
    const struct {
        const char* what;
        bool asAnotherUser;  // the colleague's file in the colleague's folder
        const char* says;    // besides the file and the cause
        bool keepsTheFile;
    } cases[] = {
        {"a file replaced whole", false, "", true},
        {"a colleague's file written in place", true, "may now be part-written", false},
    };
    // More than the limit, as a colleague's profile may be.
    const std::string earlier(3 * kLargestFile, 'p');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asAnotherUser && ::geteuid() != 0) GTEST_SKIP() << "making files of other users needs root";
        platform::testing::TemporaryFolder top;
        const fs::path folder = top.path() / "Profiles";
        fs::create_directory(folder);
        const fs::path file = folder / "Default.profile";
        std::ofstream(file) << earlier;
        if (c.asAnotherUser) {
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
            ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        }

        const Finished written = writeUnderFileSizeLimit(file, c.asAnotherUser);

        EXPECT_TRUE(written.exited) << "ended by signal " << written.status << ": " << written.told;
        EXPECT_EQ(written.status, 1) << written.told;
        EXPECT_NE(written.told.find("\"" + file.string() + "\" cannot be written: File too large"), std::string::npos)
            << written.told;
        EXPECT_NE(written.told.find(c.says), std::string::npos) << written.told;
        if (c.keepsTheFile) {
            EXPECT_TRUE(Content(file) == earlier) << "the file changed";
        } else {
            EXPECT_EQ(fs::file_size(file), kLargestFile);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a temporary file is left";
    }
}

}  // namespace
