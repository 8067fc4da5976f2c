/*
 * Sets the process umask for an object's lifetime, keeping the mask that ::umask returns so that
 * it can be restored.
 */
#include "platform/testing/Umask.h"

#include <sys/stat.h>

namespace platform::testing {

Umask::Umask(mode_t mask) : m_previous(::umask(mask)) {}

Umask::~Umask()
{
    ::umask(m_previous);
}

mode_t permissionsOf(const std::filesystem::path& file)
{
    struct stat status {};
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type, so
    // 0100644 gives 0644.
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace platform::testing
