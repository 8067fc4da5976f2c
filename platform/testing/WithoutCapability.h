#pragma once
// For tests that run as root: while the object lives, the calling thread does
// without one of root's powers (a capability such as CAP_DAC_OVERRIDE, to
// write where the permissions say no, or CAP_CHOWN, to give a file to another
// owner or group), as an ordinary user does; it takes the power back
// afterwards. Other threads keep it.

namespace platform::testing {

class WithoutCapability {
public:
    explicit WithoutCapability(int capability);
    ~WithoutCapability();
    WithoutCapability(const WithoutCapability&) = delete;
    WithoutCapability& operator=(const WithoutCapability&) = delete;

    // False where the thread could not let it go (it may not have had it).
    bool dropped() const { return m_dropped; }

private:
    int m_capability;
    bool m_dropped;
};

}  // namespace platform::testing
