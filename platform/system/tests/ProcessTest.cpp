/*
 * Tests splitCommandLine's quoting rules and startProgram. startProgram is given either a command
 * line or an argument list with a working folder. The tests check that it returns without waiting,
 * places relative names in the working folder, and keeps a blank inside an argument. A started
 * program must not inherit an ignored SIGXFSZ. Lines that cannot start are refused.
 */
#include "platform/system/Process.h"

#include "platform/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace platform::system;
using Arguments = std::vector<std::string>;

TEST(Process, SplitsCommandLinesLikeThePlatform)
{
    struct Case {
        const char* line;
        Arguments expected;
    };
    // Backslashes count only before a quote: in a\\\"b the pair gives one backslash and the third
    // escapes the quote, giving a\"b; in c\\"d e" the pair gives one backslash and the quote opens
    // a quoted run, giving c\d e. A doubled quote inside quotes is a literal quote, and an
    // unclosed quote runs to the end.
    for (const Case& c : {
             Case{"", {}},
             Case{"   \t ", {}},
             Case{"setup.sh", {"setup.sh"}},
             Case{"  setup.sh  -q\t/s ", {"setup.sh", "-q", "/s"}},
             Case{R"("/opt/my driver/setup.sh" "a b")", {"/opt/my driver/setup.sh", "a b"}},
             Case{R"(a"b c"d)", {"ab cd"}},
             Case{R"("")", {""}},
             Case{R"("a ""quoted"" word")", {R"(a "quoted" word)"}},
             Case{R"(a\\\"b c\\"d e" f)", {R"(a\"b)", R"(c\d e)", "f"}},
             Case{R"(a\b c\\)", {R"(a\b)", R"(c\\)"}},
             Case{R"("unterminated quote)", {"unterminated quote"}},
         })
        EXPECT_EQ(splitCommandLine(c.line), c.expected) << c.line;
}

TEST(Process, StartsAProgramWithItsArgumentsWithoutWaiting)
{
    platform::testing::TemporaryFolder folder;
    const std::filesystem::path made = folder.path() / "made by the installer";
    // startProgram does not wait, so the file is polled for up to 1000 tries of 10 ms.
    ASSERT_TRUE(startProgram("touch \"" + made.string() + "\""));
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(made); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(made));
}

TEST(Process, StartsAProgramInItsWorkingFolderWithArgumentsAsGiven)
{
    platform::testing::TemporaryFolder folder;
    const std::filesystem::path working = folder.path() / "driver folder";
    std::filesystem::create_directory(working);
    // A relative name lands in the working folder; the blank stays inside the argument.
    ASSERT_TRUE(startProgram(Arguments{"touch", "made here"}, working.string()));
    const std::filesystem::path made = working / "made here";
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(made); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(made));

    // A missing working folder, or an empty argument list, makes startProgram return false.
    EXPECT_FALSE(startProgram(Arguments{"touch", "x"}, (folder.path() / "missing").string()));
    EXPECT_FALSE(startProgram(Arguments{}, working.string()));
}

// A program (this one too) ignores the signal of a write past the file-size
// limit; a program it starts meets the limit as one started from a shell does.
TEST(Process, AStartedProgramDoesNotInheritTheIgnoredFileSizeSignal)
{
    // Ignoring the signal here first means a clear bit in the child proves startProgram reset it.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::testing::TemporaryFolder folder;
    const std::filesystem::path told = folder.path() / "status";
    // The shell's own signals, as "SigIgn:\t<hexadecimal mask>".
    ASSERT_TRUE(startProgram(Arguments{"sh", "-c", "grep SigIgn /proc/$$/status > told.part && mv told.part status"},
                             folder.path().string()));
    // The shell writes to told.part and renames it, so the file appears whole and the poll never
    // reads half a line.
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(told); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string label;
    std::string mask;
    std::ifstream(told) >> label >> mask;
    ASSERT_EQ(label, "SigIgn:");
    // Signal n is bit n-1 of the mask, so the shift picks out SIGXFSZ's bit.
    EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ull << (SIGXFSZ - 1)), 0u) << "ignored: " << mask;
}

TEST(Process, ReportsAProgramThatCannotStart)
{
    platform::testing::TemporaryFolder folder;
    // An empty or blank line, an empty program name, a missing script, an unknown program and a
    // folder must each be refused.
    for (const std::string& line : {std::string(), std::string("  "), std::string("\"\" -q"),
                                    (folder.path() / "setup.sh").string(), std::string("no-such-program-here -q"),
                                    folder.path().string()})
        EXPECT_FALSE(startProgram(line)) << line;
}

}  // namespace
