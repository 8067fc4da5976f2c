/*
 * Tests Library against libraries whose paths the build passes in as TEST_* macros. It covers
 * loading, lookup of symbols by exact name, and the reasons it gives when a load fails. It also
 * checks that holders of the same library share one load, and that the guarded call helpers turn a
 * missing or throwing function into a fallback.
 */
#include "platform/system/Library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

using namespace platform::system;

TEST(Library, FindsFunctionsByExactNameAndKnowsItsFolder)
{
    Library library(TEST_LIBRARY);
    ASSERT_TRUE(library.isLoaded()) << library.error();
    const auto add = library.function<int(int, int)>("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    // Lookup is by exact name, so "add" finds nothing beside "Add", and neither does a name the
    // library does not export.
    EXPECT_EQ(library.symbol("add"), nullptr);
    EXPECT_EQ(library.symbol("Subtract"), nullptr);
    EXPECT_EQ(library.folder(), std::filesystem::path(TEST_LIBRARY).parent_path());
    // fileContaining maps a code address back to the file it was loaded from, here the library
    // itself.
    EXPECT_EQ(fileContaining(reinterpret_cast<const void*>(add)), std::filesystem::path(TEST_LIBRARY));
}

// Only a library that finds no room in memory fails for want of memory: a
// missing or damaged one may be mended by installing it again.
TEST(Library, RefusesWhatCannotLoadWithAReason)
{
    // An empty path, a missing file, this source file, libraries whose initialisation fails or
    // throws, and the one too large for the address space: only the last must report want of
    // memory.
    for (const char* path : {"", "/nonexistent/driver.so", __FILE__, TEST_FAILING_INIT_LIBRARY,
                             TEST_THROWING_INIT_LIBRARY, TEST_HUGE_LIBRARY}) {
        Library library(path);
        EXPECT_FALSE(library.isLoaded()) << path;
        EXPECT_FALSE(library.error().empty()) << path;
        EXPECT_EQ(library.failedForWantOfMemory(), path == std::string_view(TEST_HUGE_LIBRARY))
            << path << ": " << library.error();
        EXPECT_EQ(library.symbol("Add"), nullptr) << path;
        EXPECT_TRUE(library.folder().empty()) << path;
    }
}

TEST(Library, InitialisesOnceAndExitsWhenTheLastHolderFrees)
{
    ::unsetenv("SYSTEM_TEST_LIBRARY_EXITED");
    Library first(TEST_LIBRARY);
    Library second;
    ASSERT_TRUE(second.load(TEST_LIBRARY));
    // Two holders share one load, so the library was initialised once.
    EXPECT_EQ(second.function<int()>("Initialisations")(), 1);

    first.free();
    EXPECT_FALSE(first.isLoaded());
    // The second holder still keeps it loaded, so its exit has not run.
    EXPECT_EQ(std::getenv("SYSTEM_TEST_LIBRARY_EXITED"), nullptr);
    Library moved = std::move(second);
    EXPECT_FALSE(second.isLoaded());
    // The moved-to object holds the last reference; freeing it unloads the library and sets the
    // variable.
    moved.free();
    EXPECT_NE(std::getenv("SYSTEM_TEST_LIBRARY_EXITED"), nullptr);
}

TEST(Library, GuardedCallsTurnMissingOrThrowingFunctionsIntoFailures)
{
    Library library(TEST_LIBRARY);
    ASSERT_TRUE(library.isLoaded());
    // The result is the function's own, or the fallback -15 when the function is null or throws.
    EXPECT_EQ(callGuarded(-15, library.function<int(int, int)>("Add"), 20, 22), 42);
    EXPECT_EQ(callGuarded(-15, library.function<int()>("Throws")), -15);
    EXPECT_EQ(callGuarded(-15, library.function<int()>("Missing")), -15);
    EXPECT_FALSE(callGuardedVoid(library.function<void()>("ThrowsToo")));
    EXPECT_FALSE(callGuardedVoid(library.function<void()>("Missing")));
}

}  // namespace
