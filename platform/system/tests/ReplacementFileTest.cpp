#include "platform/system/ReplacementFile.h"

#include "platform/testing/TemporaryFolder.h"
#include "platform/testing/Umask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace platform::system {
namespace {

namespace fs = std::filesystem;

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

std::span<const std::byte> Bytes(std::string_view text)
{
    return std::as_bytes(std::span(text));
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
        {"dropped once written", [](ReplacementFile& file) { EXPECT_EQ(file.write(Bytes("new")), 0); }},
        {"dropped once flushed",
         [](ReplacementFile& file) {
             EXPECT_EQ(file.write(Bytes("new")), 0);
             EXPECT_EQ(file.flush(), 0);
         }},
        {"a rename over a folder",
         [&](ReplacementFile& file) {
             EXPECT_EQ(file.flush(), 0);
             EXPECT_NE(file.renameOver(occupied), 0);
         }},
        {"a rename to a name a file has",
         [&](ReplacementFile& file) {
             EXPECT_EQ(file.flush(), 0);
             EXPECT_EQ(file.renameWithoutReplacing(target), EEXIST);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        {
            ReplacementFile file(target);
            ASSERT_EQ(file.creationError(), 0);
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
    ASSERT_EQ(file.creationError(), 0);
    ASSERT_EQ(file.write(Bytes("this job")), 0);
    ASSERT_EQ(file.flush(), 0);
    std::ofstream(taken) << "the other job";

    EXPECT_EQ(file.renameWithoutReplacing(taken), EEXIST);
    EXPECT_EQ(file.renameWithoutReplacing(free), 0);
    EXPECT_EQ(Content(taken), "the other job");
    EXPECT_EQ(Content(free), "this job");
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"Report (2).pdf", "Report.pdf"}));
}

// A new file gets what the user's umask leaves of 0666, as a file that any
// program makes does; a file that replaces another keeps that one's mode,
// whatever the umask.
TEST(ReplacementFile, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    testing::TemporaryFolder folder;
    struct Case {
        const char* what;
        mode_t umask;
        std::optional<mode_t> replaced;  // the mode of the file replaced, if any
        mode_t expected;
    };
    const Case cases[] = {
        {"a private user's new file", 077, std::nullopt, 0600},
        {"a new file of a user who shares with the group", 027, std::nullopt, 0640},
        {"a new file under the common umask", 022, std::nullopt, 0644},
        {"a private user replacing a shared file", 077, 0644, 0644},
        {"replacing a private file", 022, 0600, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = folder.path() / "Default.profile";
        fs::remove(target);
        if (c.replaced) {
            std::ofstream(target) << "old";
            ASSERT_EQ(::chmod(target.c_str(), *c.replaced), 0);
        }
        {
            const testing::Umask umask(c.umask);
            ReplacementFile file(target);
            ASSERT_EQ(file.creationError(), 0);
            ASSERT_EQ(file.flush(), 0);
            ASSERT_EQ(file.renameOver(target), 0);
        }
        EXPECT_EQ(testing::permissionsOf(target), c.expected);
    }
}

}  // namespace
}  // namespace platform::system
