/*
 * Turns class ids and ProgIDs into objects by reading HKEY_CLASSES_ROOT, loading the registered
 * library through loadServer, asking it for a class object, then asking that factory for the
 * instance. createInstance relies on getClassObject, which relies on classesRootText. Registry
 * errors thrown along the way become REGDB_E_READREGDB. The text of a library load failure is kept
 * per thread for libraryLoadFailure to read later. raiseCreationFailure turns a failed result into
 * a raised error.
 */
#include "platform/com/Creation.h"

#include "platform/com/ServerLibraries.h"
#include "platform/registry/Key.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::com {

namespace {

using registry::Access;
using registry::Key;
using registry::Result;
using registry::Root;

// The default value of a key of HKEY_CLASSES_ROOT, or nothing.
std::optional<std::string> classesRootText(const std::string& path)
{
    Key key;
    std::string text;
    // A key that cannot be opened and a key without a default string both give nullopt; the empty
    // value name reads the default value.
    if (registry::openKey(Root::ClassesRoot, path, Access::Read, key) != Result::Success) return std::nullopt;
    if (key.getString("", text) != Result::Success) return std::nullopt;
    return text;
}

// Failures that mean the object's component is not there to be asked.
constexpr std::array kComponentMissing{REGDB_E_CLASSNOTREG, CO_E_DLLNOTFOUND, CO_E_ERRORINDLL, CLASS_E_CLASSNOTAVAILABLE};
// Raised in place of any code in kComponentMissing.
constexpr std::int32_t kCannotCreateObject = 429;

// The last failure to load a class's library on this thread.
struct LibraryLoadFailure {
    std::string why;
    bool wantOfMemory = false;
};

LibraryLoadFailure& lastLibraryLoadFailure()
{
    // thread_local gives each thread its own record, so a load failure on one thread never shows
    // on another.
    thread_local LibraryLoadFailure failure;
    return failure;
}

}  // namespace

void raiseCreationFailure(HRESULT hr, const CLSID& clsid)
{
    if (std::find(kComponentMissing.begin(), kComponentMissing.end(), hr) != kComponentMissing.end())
        runtime::raise(kCannotCreateObject, {}, toString(clsid));
    runtime::raise(hr, describe(hr), toString(clsid));
}

HRESULT clsidFromProgId(std::string_view progId, CLSID* clsid)
{
    if (!clsid) return E_POINTER;
    *clsid = GUID_NULL;
    if (progId.empty()) return CO_E_CLASSSTRING;
    try {
        const std::string name(progId);
        std::optional<std::string> text;
        // The CurVer entry is followed only when it names something. If the current version has no
        // CLSID, the lookup falls back to the ProgID's own CLSID key.
        if (const auto current = classesRootText(name + "\\CurVer"); current && !current->empty())
            text = classesRootText(*current + "\\CLSID");
        if (!text) text = classesRootText(name + "\\CLSID");
        // A missing key and text that does not parse as a GUID both end in CO_E_CLASSSTRING.
        const auto parsed = text ? parseGuid(*text) : std::nullopt;
        if (!parsed) return CO_E_CLASSSTRING;
        *clsid = *parsed;
        return S_OK;
    } catch (const registry::RegistryError&) {
        return REGDB_E_READREGDB;
    }
}

HRESULT getClassObject(const CLSID& clsid, const IID& iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    std::optional<std::string> library;
    try {
        library = classesRootText("CLSID\\" + toString(clsid) + "\\InprocServer32");
    } catch (const registry::RegistryError&) {
        return REGDB_E_READREGDB;
    }
    // An absent or empty InprocServer32 default value counts as an unregistered class.
    if (!library || library->empty()) return REGDB_E_CLASSNOTREG;
    ServerEntryPoints server;
    LibraryLoadFailure failure;
    if (const HRESULT hr = loadServer(*library, &server, &failure.why, &failure.wantOfMemory); failed(hr)) {
        // loadServer fills a local record, which replaces the thread's record only on
        // CO_E_DLLNOTFOUND; other failures leave the previous record as it was.
        if (hr == CO_E_DLLNOTFOUND) lastLibraryLoadFailure() = std::move(failure);
        return hr;
    }
    return server.getClassObject(&clsid, &iid, object);
}

std::string libraryLoadFailure()
{
    return lastLibraryLoadFailure().why;
}

bool libraryLoadFailedForWantOfMemory()
{
    return lastLibraryLoadFailure().wantOfMemory;
}

HRESULT createInstance(const CLSID& clsid, const IID& iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    if (const HRESULT hr = getClassObject(clsid, IClassFactory::iid, factory.putVoid()); failed(hr)) return hr;
    // A null outer object asks for an object that is not aggregated.
    return factory->CreateInstance(nullptr, iid, object);
}

}  // namespace platform::com
