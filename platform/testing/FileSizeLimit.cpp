/*
 * Lowers this process's soft file-size limit while the object lives, and the destructor restores
 * the saved limit.
 */
#include "platform/testing/FileSizeLimit.h"

namespace platform::testing {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    // Only the soft limit changes and the hard limit stays as saved, so the destructor may raise
    // it back.
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
}

}  // namespace platform::testing
