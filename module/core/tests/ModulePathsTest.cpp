/*
 * Tests the module's start-up paths. GetModulePaths computes its folders once for each machine
 * root and hands out the same object afterwards. GetDefaultProfilePath reads the CommonFilesDir
 * registry value anew at each call. IsDebugMode looks for a marker file at each call. Tests
 * redirect the program folder with ProgramFolderForTests, and they write registry values under the
 * local machine's CurrentVersion key.
 */
#include "module/core/ModulePaths.h"

#include "module/core/ReadRegistryString.h"
#include "module/core/UserPreferences.h"
#include "module/core/tests/CoreTestSupport.h"

#include "platform/machine/MachineRoot.h"
#include "platform/registry/Key.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/testing/ReadOnlyFolder.h"
#include "platform/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace brisance {
namespace {

using namespace platform::registry;
namespace fs = std::filesystem;

constexpr const char* kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// Appended to the CommonFilesDir folder to give the default profile path.
constexpr const char* kInCommonFiles = "/ORVEL Shared/Profiles/Default.profile";

// Creates or opens the key for writing; a failure is reported by the expectation, and the key is
// still returned.
Key CurrentVersionKey()
{
    Key key;
    EXPECT_EQ(createKey(Root::LocalMachine, kCurrentVersion, Access::Write, key), Result::Success);
    return key;
}

void SetCommonFilesDir(const std::string& folder)
{
    EXPECT_EQ(CurrentVersionKey().setString("CommonFilesDir", folder), Result::Success);
}

TEST(ModuleStartUp, FixesTheDefaultProfilePathOnceWhileTheRegistryIsReadAnew)
{
    const platform::testing::TemporaryFolder programFolder;
    const ProgramFolderForTests useIt(programFolder.path());
    const auto shared = testing::ProfileRecord(platform::runtime::Variant("shared"));
    testing::WriteFile(testing::SharedProfileFile(), shared);

    // The first call in this machine root fixes the paths, so the shared profile file must exist
    // before it.
    const std::string atStartUp = GetModulePaths().defaultProfilePath;
    EXPECT_EQ(atStartUp, testing::SharedProfileFile().generic_string());

    const platform::testing::TemporaryFolder otherCommonFiles;
    // The new folder is empty, so a profile value read after this can only come from the path
    // fixed at start-up.
    SetCommonFilesDir(otherCommonFiles.path().generic_string());
    EXPECT_EQ(GetModulePaths().defaultProfilePath, atStartUp);
    EXPECT_EQ(GetDefaultProfilePath(), otherCommonFiles.path().generic_string() + kInCommonFiles);
    platform::runtime::Variant value;
    ASSERT_TRUE(ReadDefaultProfileFile(value));
    EXPECT_EQ(value, platform::runtime::Variant("shared"));
}

TEST(ModuleStartUp, FindsItsFoldersInTheProgramFolderAndUnderTheMachineRoot)
{
    const platform::testing::TemporaryFolder programFolder;
    const ProgramFolderForTests useIt(programFolder.path());
    const fs::path users = platform::machine::root() / "Users";
    // Users must not exist yet, so the directory check below shows that start-up created it.
    ASSERT_FALSE(fs::exists(users));

    const ModulePaths& paths = GetModulePaths();
    EXPECT_EQ(paths.programFolder, programFolder.path().generic_string());
    EXPECT_EQ(paths.languageFolder, programFolder.path().generic_string() + "/Language Resources/");
    const fs::path userFolder(paths.userFolder);
    EXPECT_TRUE(fs::is_directory(userFolder)) << "created at start-up";
    EXPECT_EQ(userFolder.filename(), "Brisance");
    // Two parent steps skip the login-name folder.
    EXPECT_EQ(userFolder.parent_path().parent_path(), users) << "Users/<login name>/Brisance";
    EXPECT_EQ(paths.underlayPath, paths.userFolder + "/Underlay.emf");
}

TEST(ModuleStartUp, AnotherMachineRootGetsPathsOfItsOwnAndTheFirstOnesStay)
{
    const ModulePaths& first = GetModulePaths();
    const std::string firstUserFolder = first.userFolder;
    {
        // For this block the machine root is another one, which gets its own paths; the first
        // root's are kept.
        const platform::testing::ScopedMachineRoot other;
        const ModulePaths& second = GetModulePaths();
        EXPECT_EQ(fs::path(second.userFolder).parent_path().parent_path(), other.path() / "Users");
        EXPECT_TRUE(fs::is_directory(second.userFolder));
        EXPECT_EQ(second.programFolder, first.programFolder);
        EXPECT_EQ(first.userFolder, firstUserFolder) << "a path handed out earlier stays as it was";
    }
    // The same address after the block shows that the first root's paths were cached, not made
    // again.
    EXPECT_EQ(&GetModulePaths(), &first) << "back in the first machine root, its paths again";
}

// Another user of a machine root that this workstation may only read: the
// module has no folder for that user and cannot make one.
TEST(ModuleStartUp, AUserFolderThatCannotBeMadeIsNamedWithTheCause)
{
    const platform::testing::ScopedMachineRoot machine;
    // Called while the root can still be written, so that its registry exists before the root
    // becomes read-only.
    GetCommonFilesDir();  // the machine's registry is there
    // With the root read-only, the user folder under Users cannot be created, so start-up must
    // throw.
    const platform::testing::ReadOnlyFolder readOnly(machine.path());
    try {
        GetModulePaths();
        ADD_FAILURE() << "started without a user folder";
    } catch (const platform::runtime::RuntimeError& error) {
        EXPECT_EQ(error.number(), 75);
        const std::string users = (machine.path() / "Users").generic_string();
        EXPECT_TRUE(error.description().starts_with("The user folder \"" + users + "/")) << error.description();
        EXPECT_TRUE(error.description().ends_with("/Brisance\" cannot be made: Permission denied"))
            << error.description();
    }
}

TEST(ModuleStartUp, TheProgramFolderIsTheLibrarysFolder)
{
    EXPECT_EQ(fs::path(GetModulePaths().programFolder), fs::path(BRISANCE_LIBRARY_PATH).parent_path());
}

TEST(DefaultProfilePath, FollowsTheCommonFilesDirValue)
{
    // What a missing CommonFilesDir value, or one that is not a plain string, gives: kNotString
    // followed by the profile suffix.
    const std::string notString = std::string(kNotString) + kInCommonFiles;
    // A slash plus 299 characters makes 300; the case shows that a folder this long comes back
    // whole.
    const std::string longFolder = "/" + std::string(299, 'c');
    struct Case {
        const char* name;
        std::function<void(const Key&)> state;
        std::string path;
    };
    const Case cases[] = {
        {"a folder", [](const Key& key) { key.setString("CommonFilesDir", "/srv/common"); },
         "/srv/common" + std::string(kInCommonFiles)},
        {"no key", [](const Key&) { deleteKey(Root::LocalMachine, kCurrentVersion); }, ""},
        {"no value", [](const Key& key) { key.deleteValue("CommonFilesDir"); }, notString},
        {"a number", [](const Key& key) { key.setDword("CommonFilesDir", 7); }, notString},
        {"an expandable text", [](const Key& key) { key.setString("CommonFilesDir", "%CF%", ValueType::ExpandSz); },
         notString},
        {"an empty text", [](const Key& key) { key.setString("CommonFilesDir", ""); }, ""},
        {"300 characters", [&](const Key& key) { key.setString("CommonFilesDir", longFolder); },
         longFolder + kInCommonFiles},
    };
    // The cases run in order on one registry. Each state is applied to a freshly opened key, so
    // after "no key" deletes the key, the next case's CurrentVersionKey makes it again.
    for (const Case& c : cases) {
        c.state(CurrentVersionKey());
        EXPECT_EQ(GetDefaultProfilePath(), c.path) << c.name;
    }
}

TEST(IsDebugMode, LooksForTheMarkerFileAtEveryCall)
{
    const platform::testing::TemporaryFolder programFolder;
    const ProgramFolderForTests useIt(programFolder.path());
    // Creating and then removing the marker between calls shows that the answer is never cached.
    EXPECT_FALSE(IsDebugMode());
    testing::WriteFile(programFolder.path() / "debug.debug", {});
    EXPECT_TRUE(IsDebugMode());
    fs::remove(programFolder.path() / "debug.debug");
    EXPECT_FALSE(IsDebugMode());
}

}  // namespace
}  // namespace brisance
