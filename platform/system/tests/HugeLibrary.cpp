// A library that no process has room for: its zero-filled data alone takes
// 128 TiB, all the address space there is, so that the loader fails as it
// does for any library under a limit on the address space ("ulimit -v").

#include <cstddef>

namespace {
char data[std::size_t{1} << 47];
}

extern "C" char* Data()
{
    return data;
}
