/*
 * Works out the module's paths once for each pair of program folder and machine root, and keeps
 * them in a map guarded by one mutex. The program folder is the folder of the file holding this
 * library, unless a test override is set. Start-up reads the default profile path from the
 * registry, creates the per-login user folder and derives the other paths from these two folders.
 */
#include "module/core/ModulePaths.h"

#include "module/core/ReadRegistryString.h"

#include "platform/machine/MachineRoot.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/system/Library.h"
#include "platform/system/Paths.h"

#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace brisance {

namespace {

constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kDefaultProfileInCommonFiles = "ORVEL Shared/Profiles/Default.profile";

// Its address lies in this library, whatever else the process has loaded.
const char libraryAnchor = 0;

// Guards both the test override and the map of started paths in GetModulePaths.
std::mutex g_mutex;
std::optional<std::filesystem::path> g_programFolderForTests;

std::string programFolder()
{
    if (g_programFolderForTests)
        return g_programFolderForTests->generic_string();
    return platform::system::fileContaining(&libraryAnchor).parent_path().generic_string();
}

std::filesystem::path machineRoot()
{
    try {
        return platform::machine::root();
    } catch (const std::filesystem::filesystem_error& error) {
        // A machine root that cannot be found becomes runtime error 75, carrying the path that
        // failed.
        platform::runtime::raise(75, {}, error.path1().generic_string());
    }
}

// The login name of this process's user; the user id's number when the
// system has no name for it.
std::string loginName()
{
    const uid_t uid = getuid();
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system suggests no size, so a 16384-byte buffer is used instead.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // found stays null when the user id has no entry, and an empty name is not used, so both cases
    // give the id's number, e.g. "1000".
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return std::to_string(uid);
}

std::string createdUserFolder(const std::filesystem::path& root)
{
    const std::filesystem::path folder = root / "Users" / loginName() / "Brisance";
    try {
        // Succeeds without change when the folder already exists.
        std::filesystem::create_directories(folder);
        return folder.generic_string();
    } catch (const std::filesystem::filesystem_error& error) {
        // The folder and the system's own word for the cause ("Read-only file
        // system", "Permission denied"): another user of a machine root that
        // may only be read has no folder yet.
        platform::runtime::raise(75,
                                 "The user folder \"" + folder.generic_string() +
                                     "\" cannot be made: " + error.code().message(),
                                 error.path1().generic_string());
    }
}

ModulePaths startUp(const std::string& programFolder, const std::filesystem::path& root)
{
    ModulePaths paths;
    paths.programFolder = programFolder;
    // Fixed here for this root; later calls of GetDefaultProfilePath read the registry again and
    // may differ.
    paths.defaultProfilePath = GetDefaultProfilePath();
    paths.userFolder = createdUserFolder(root);
    paths.underlayPath = paths.userFolder + "/Underlay.emf";
    paths.languageFolder = paths.programFolder + "/Language Resources/";
    return paths;
}

}  // namespace

const ModulePaths& GetModulePaths()
{
    // Never erased, so that every reference handed out stays valid.
    static std::map<std::pair<std::string, std::filesystem::path>, ModulePaths> started;
    std::lock_guard lock(g_mutex);
    // Root and folder are read at every call, so a changed root or a test override leads to its
    // own entry.
    const std::filesystem::path root = machineRoot();
    const std::string folder = programFolder();
    const auto found = started.find({folder, root});
    if (found != started.end())
        return found->second;
    // Reached only after startUp has returned; a raise leaves no entry, so the next call tries
    // again.
    return started.emplace(std::pair(folder, root), startUp(folder, root)).first->second;
}

ProgramFolderForTests::ProgramFolderForTests(const std::filesystem::path& folder)
{
    std::lock_guard lock(g_mutex);
    // Keeps the earlier override so that nested objects put it back in reverse order as they end.
    m_previous = std::exchange(g_programFolderForTests, folder);
}

ProgramFolderForTests::~ProgramFolderForTests()
{
    std::lock_guard lock(g_mutex);
    g_programFolderForTests = m_previous;
}

std::string GetCommonFilesDir()
{
    return ReadRegistryString(platform::registry::Root::LocalMachine, kCurrentVersionKey, "CommonFilesDir");
}

std::string GetDefaultProfilePath()
{
    const std::string commonFiles = GetCommonFilesDir();
    if (commonFiles.empty())
        return {};
    // An empty result from appendPath reads as "".
    return platform::system::appendPath(commonFiles, kDefaultProfileInCommonFiles).value_or(std::string());
}

bool IsDebugMode()
{
    std::error_code ignored;
    // The error_code form reports a folder that cannot be examined as false rather than throwing.
    return std::filesystem::exists(std::filesystem::path(GetModulePaths().programFolder) / "debug.debug", ignored);
}

}  // namespace brisance
