/*
 * Records each permission it changes so that the destructor can put back exactly those, and for
 * root also drops CAP_DAC_OVERRIDE on this thread.
 */
#include "platform/testing/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform::testing {

namespace {

namespace fs = std::filesystem;

constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder)
{
    m_permissions.emplace_back(folder, fs::status(folder).permissions());
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink()) m_permissions.emplace_back(entry.path(), entry.status().permissions());
    for (const auto& [path, permissions] : m_permissions) fs::permissions(path, permissions & ~kWrite);
    if (::geteuid() == 0) m_writeOverride.emplace(CAP_DAC_OVERRIDE);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    m_writeOverride.reset();
    for (const auto& [path, permissions] : m_permissions) fs::permissions(path, permissions);
}

// Dropping the capability from the bounding set means that no program executed afterwards can gain
// it.
void dropWriteOverrideForPrograms()
{
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
}

}  // namespace platform::testing
