/*
 * Brings up the component layer by opening the registry's classes root, and takes it down by
 * unloading server libraries that are no longer used.
 */
#include "installer/ComLayer.h"

#include "platform/com/ServerLibraries.h"
#include "platform/registry/Key.h"

namespace installer {

platform::com::HRESULT initialiseCom(std::string* failure)
{
    try {
        // The key is discarded. All that matters is whether opening it raises.
        platform::registry::rootKey(platform::registry::Root::ClassesRoot);
        return platform::com::S_OK;
    } catch (const platform::registry::RegistryError& error) {
        *failure = error.what();
        return platform::com::E_FAIL;
    }
}

void uninitialiseCom()
{
    platform::com::freeUnusedServers();
}

}  // namespace installer
