#pragma once
// A user's umask, for tests: while the object lives, the files that the
// process makes get their modes through this umask. The umask belongs to the
// whole process: no other thread may make files meanwhile.

#include <filesystem>

#include <sys/types.h>

namespace platform::testing {

class Umask {
public:
    explicit Umask(mode_t mask);
    ~Umask();
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_previous;
};

// The permission bits of a file's mode; 0 when there is no such file.
mode_t permissionsOf(const std::filesystem::path& file);

}  // namespace platform::testing
