#include "platform/system/WholeFile.h"

#include "platform/runtime/tests/ErrorNumber.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/ReadOnlyFolder.h"
#include "platform/testing/TemporaryFolder.h"
#include "platform/testing/Umask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace platform::system {
namespace {

using runtime::testing::errorNumberOf;
namespace fs = std::filesystem;

std::string Content(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReadWholeFile, AFileLargerThanItsKindCanBeIsRefusedBeforeItIsRead)
{
    testing::TemporaryFolder folder;
    const fs::path file = folder.path() / "Default.profile";
    struct Case {
        std::uintmax_t size;
        std::size_t largest;
        bool refused;
    };
    const Case cases[] = {
        {0, 0, false},
        {10, 10, false},
        {11, 10, true},
        {std::uintmax_t{16} << 30, 1 << 20, true},  // sparse: reading it whole would exhaust the memory
    };
    std::ofstream{file};
    for (const Case& c : cases) {
        fs::resize_file(file, c.size);
        try {
            EXPECT_EQ(readWholeFile(file.string(), c.largest).size(), c.size) << c.size;
            EXPECT_FALSE(c.refused) << c.size << " bytes read where at most " << c.largest << " may be";
        } catch (const runtime::RuntimeError& error) {
            EXPECT_TRUE(c.refused) << error.description();
            EXPECT_EQ(error.number(), runtime::errors::OutOfMemory);
            EXPECT_NE(error.description().find(file.string()), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(std::to_string(c.size) + " bytes"), std::string::npos)
                << error.description();
        }
    }
}

// A FIFO would keep the reader waiting at the open for a writer that never
// comes: this test would not end.
TEST(ReadWholeFile, AnythingButARegularFileIsRefusedWithoutWaitingOnIt)
{
    testing::TemporaryFolder folder;
    const fs::path fifo = folder.path() / "translate.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path directory = folder.path() / "Underlay.emf";
    fs::create_directory(directory);
    const struct {
        fs::path path;
        const char* kind;
    } cases[] = {
        {fifo, "a FIFO"},
        {directory, "a folder"},
        {"/dev/zero", "a device"},  // endless: read whole, it would fill the memory up to the limit
    };
    for (const auto& c : cases) {
        try {
            readWholeFile(c.path.string(), 1 << 20);
            ADD_FAILURE() << c.path << " was read as a file";
        } catch (const runtime::RuntimeError& error) {
            EXPECT_EQ(error.number(), 75) << c.path;
            EXPECT_NE(error.description().find(c.path.string()), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(c.kind), std::string::npos) << error.description();
        }
    }
}

TEST(WriteWholeFileThrough, TheTargetIsReplacedOnlyByAWriterThatSucceeds)
{
    testing::TemporaryFolder folder;
    const fs::path target = folder.path() / "Underlay.emf";
    std::ofstream(target) << "old";
    const auto writeHalf = [](const std::string& temporary) {
        std::ofstream(temporary) << "ha";
        return false;
    };
    const auto raiseMidway = [](const std::string& temporary) -> bool {
        std::ofstream(temporary) << "ha";
        runtime::raise(61, {}, temporary);
    };
    EXPECT_EQ(errorNumberOf([&] { writeWholeFileThrough(target.string(), writeHalf); }), 75);
    EXPECT_EQ(errorNumberOf([&] { writeWholeFileThrough(target.string(), raiseMidway); }), 61);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "no temporary file is left";

    writeWholeFileThrough(target.string(), [](const std::string& temporary) {
        std::ofstream(temporary) << "new";
        return true;
    });
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

// A write to a FIFO or a folder (a name chosen by mistake) says what is
// there and leaves it as it was.
TEST(WriteWholeFile, AnythingButARegularFileIsRefusedNamingWhatIsThere)
{
    testing::TemporaryFolder folder;
    const fs::path fifo = folder.path() / "Mine.profile";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path directory = folder.path() / "Profiles";
    fs::create_directory(directory);
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    for (const auto& [path, kind] : {std::pair{fifo, "a FIFO"}, std::pair{directory, "a folder"}}) {
        try {
            writeWholeFile(path.string(), bytes);
            ADD_FAILURE() << path << " was written as a file";
        } catch (const runtime::RuntimeError& error) {
            EXPECT_EQ(error.number(), 75) << path;
            EXPECT_NE(error.description().find(path.string()), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(kind), std::string::npos) << error.description();
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(directory));
}

// A window shows a failed write's description alone: it names the file and
// why it could not be written.
TEST(WriteWholeFile, AFailedWriteNamesTheFileAndTheCause)
{
    testing::TemporaryFolder folder;
    const fs::path locked = folder.path() / "Locked";
    fs::create_directory(locked);
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    struct Case {
        const char* what;
        fs::path file;
        std::int32_t number;
        const char* cause;
    };
    const Case cases[] = {
        {"a new file in a folder that may only be read", locked / "Mine.profile", 70, "Permission denied"},
        {"a full disk", folder.path() / "Mine.profile", 61, "File too large"},
        // The process may write the file, but its folder makes no file: no
        // temporary one, and no such file as the system says.
        {"a file in a folder of the system's own", "/proc/self/comm", 75, "its folder takes no new file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<runtime::RuntimeError> raised;
        try {
            // Each row meets one of the two.
            const testing::ReadOnlyFolder readOnly(locked);
            const testing::FileSizeLimit fullDisk(2);
            writeWholeFile(c.file.string(), bytes);
        } catch (const runtime::RuntimeError& error) {
            raised = error;
        }
        ASSERT_TRUE(raised) << "the write succeeded";
        EXPECT_EQ(raised->number(), c.number);
        EXPECT_EQ(raised->description(), "\"" + c.file.string() + "\" cannot be written: " + c.cause);
    }
}

// Exported profiles and the like are the user's files: a new one is as
// private as the user's umask makes new files, and one written again keeps
// the mode it has.
TEST(WriteWholeFile, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode)
{
    testing::TemporaryFolder folder;
    const fs::path created = folder.path() / "Mine.profile";
    const fs::path replaced = folder.path() / "Shared.profile";
    std::ofstream(replaced) << "old";
    fs::permissions(replaced, fs::perms(0644));
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    {
        const testing::Umask privateUser(077);
        writeWholeFile(created.string(), bytes);
        writeWholeFile(replaced.string(), bytes);
    }
    EXPECT_EQ(testing::permissionsOf(created), 0600u);
    EXPECT_EQ(testing::permissionsOf(replaced), 0644u);
    EXPECT_EQ(Content(replaced), "new");
}

}  // namespace
}  // namespace platform::system
