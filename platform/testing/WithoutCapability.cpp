#include "platform/testing/WithoutCapability.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::testing {

namespace {

// Sets or clears a capability in the calling thread's effective set; the
// permitted set keeps it, so that it can be taken back.
bool setEffective(int capability, bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const auto bit = 1u << (capability % 32);
    auto& effective = data[capability / 32].effective;
    effective = on ? (effective | bit) : (effective & ~bit);
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutCapability::WithoutCapability(int capability)
    : m_capability(capability), m_dropped(setEffective(capability, false))
{
}

WithoutCapability::~WithoutCapability()
{
    if (m_dropped) setEffective(m_capability, true);
}

}  // namespace platform::testing
