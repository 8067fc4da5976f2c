/*
 * A host double that stands in for the installer's component layer and records every call in one
 * list. access hands out a HostAccess whose initialise, uninitialise and create callables lead
 * into the double. create finds the class id in kClasses, records "create <name>" and makes a
 * DoubleObject subclass, whose members record "Object.member(arguments)" through the same call.
 * The remaining objects come only from getters. A FailAt names one recorded call, which occurrence
 * of it fails and how, and each object counts itself live from construction to destruction, so a
 * test can check that all were released.
 */
#include "installer/tests/HostDouble.h"

#include "host/InstallationInterfaces.h"

#include "platform/com/Object.h"
#include "platform/runtime/RuntimeError.h"

#include <array>

namespace installer::testing {

namespace {

using platform::com::ComPtr;
using platform::com::DISPID;
using platform::com::E_FAIL;
using platform::com::E_NOTIMPL;
using platform::com::ExceptionInfo;
using platform::com::HRESULT;
using platform::com::S_OK;
using platform::com::Variant;

// The installer calls the typed members only.
template <class I>
class Undispatched : public I {
public:
    // Dispatch by name is refused with E_NOTIMPL, so only the typed members below do anything.
    HRESULT GetIDsOfNames(std::span<const std::string>, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, std::uint16_t, std::span<Variant>, Variant*, ExceptionInfo*) override { return E_NOTIMPL; }

protected:
    ~Undispatched() = default;
};

// For the members that the installer never calls.
[[noreturn]] void notUsed()
{
    // A member the installer does not call throws instead of answering, so a run that starts
    // calling it fails visibly; such a call is not recorded.
    throw platform::runtime::RuntimeError(platform::runtime::errors::MethodNotSupported);
}

template <class I>
class DoubleObject : public platform::com::Object<Undispatched<I>> {
protected:
    // Construction and destruction update the host's live-object count, which the tests expect
    // back at zero once a run has released everything.
    DoubleObject(HostDouble& host, std::string name) : m_host(host), m_name(std::move(name)) { host.objectCreated(); }
    ~DoubleObject() override { m_host.objectDestroyed(); }

    // Records the call; true when it is to hand back no object.
    bool record(const std::string& member, const std::string& arguments = {})
    {
        // The call is recorded under "Name.member", which is also the name a FailAt must give;
        // arguments only appear in the recorded text, e.g. "DataType.put_Code(1)".
        const auto failure = m_host.call(m_name + "." + member, arguments);
        // Only Failure::Fails throws, with the text "Name.member refused" that the steps test
        // expects as the cause under its box; any other failure returns normally.
        if (failure == Failure::Fails)
            throw platform::runtime::RuntimeError(5, m_name + "." + member + " refused");
        // Setters drop this result, so NoObject on a setter only records the call.
        return failure == Failure::NoObject;
    }

    // A getter that hands out an object.
    template <class T>
    ComPtr<T> give(const std::string& member, ComPtr<T> object, const std::string& arguments = {})
    {
        // The object has already been made and counted live before the call is recorded; when it
        // is not handed back, the ComPtr parameter releases it as this returns.
        return record(member, arguments) ? nullptr : object;
    }

    HostDouble& m_host;

private:
    std::string m_name;
};

std::string number(std::int32_t value)
{
    return std::to_string(value);
}

class Converters final : public DoubleObject<host::IActionConverterInstallationServer> {
public:
    explicit Converters(HostDouble& host) : DoubleObject(host, "Converters") {}
    void InstallConverter(std::int32_t code, std::int32_t from, std::int32_t to, std::int32_t reserved,
                          std::string clsid) override
    {
        // The arguments are joined as "1, 200, 100, 0, {clsid}", the exact form the expected call
        // list gives.
        record("InstallConverter",
               number(code) + ", " + number(from) + ", " + number(to) + ", " + number(reserved) + ", " + clsid);
    }
    void Initialize() override { record("Initialize"); }
};

class Category final : public DoubleObject<host::IModuleCategory> {
public:
    Category(HostDouble& host, std::int32_t index) : DoubleObject(host, "Category"), m_index(index) {}
    // The index given to Item is kept and returned here, so put_Category records "category 2"
    // after Item(2).
    std::int32_t get_Index() override { return m_index; }
    std::string get_Name() override { notUsed(); }

private:
    std::int32_t m_index;
};

class Categories final : public DoubleObject<host::IModuleCategories> {
public:
    explicit Categories(HostDouble& host) : DoubleObject(host, "Categories") {}
    std::int32_t get_Count() override { notUsed(); }
    ComPtr<host::IModuleCategory> Item(std::int32_t index) override
    {
        return give<host::IModuleCategory>("Item", platform::com::make<Category>(m_host, index), number(index));
    }
};

class DataType final : public DoubleObject<host::IDataType> {
public:
    explicit DataType(HostDouble& host) : DoubleObject(host, "DataType") {}
    std::int32_t get_Code() override { notUsed(); }
    void put_Code(std::int32_t code) override { record("put_Code", number(code)); }
    std::int32_t get_Format() override { notUsed(); }
    void put_Format(std::int32_t format) override { record("put_Format", number(format)); }
};

class DataTypes final : public DoubleObject<host::IDataTypeCollection> {
public:
    explicit DataTypes(HostDouble& host) : DoubleObject(host, "DataTypes") {}
    std::int32_t get_Count() override { notUsed(); }
    ComPtr<host::IDataType> Item(std::int32_t) override { notUsed(); }
    ComPtr<platform::com::IUnknown> get__NewEnum() override { notUsed(); }
    // Only whether a pointer came is recorded; the double keeps no items.
    void Add(host::IDataType* dataType) override { record("Add", dataType ? "DataType" : "null"); }
};

class ReplaceableModule final : public DoubleObject<host::IReplaceableModule> {
public:
    explicit ReplaceableModule(HostDouble& host) : DoubleObject(host, "ReplaceableModule") {}
    std::int32_t get_ModuleID() override { notUsed(); }
    void put_ModuleID(std::int32_t id) override { record("put_ModuleID", number(id)); }
};

class ReplaceableModules final : public DoubleObject<host::IReplaceableModules> {
public:
    explicit ReplaceableModules(HostDouble& host) : DoubleObject(host, "ReplaceableModules") {}
    std::int32_t get_Count() override { notUsed(); }
    ComPtr<host::IReplaceableModule> Item(std::int32_t) override { notUsed(); }
    void Add(host::IReplaceableModule* module) override { record("Add", module ? "ReplaceableModule" : "null"); }
};

class Module final : public DoubleObject<host::IModule> {
public:
    explicit Module(HostDouble& host) : DoubleObject(host, "Module") {}
    ComPtr<host::IModuleCategory> get_Category() override { notUsed(); }
    void put_Category(host::IModuleCategory* category) override
    {
        // Reading the index goes to Category.get_Index, which records nothing, so no entry appears
        // between Item and put_Category.
        record("put_Category", category ? "category " + number(category->get_Index()) : "null");
    }
    std::string get_Name() override { notUsed(); }
    void put_Name(std::string name) override { record("put_Name", name); }
    std::string get_CLSID() override { notUsed(); }
    void put_CLSID(std::string clsid) override { record("put_CLSID", clsid); }
    std::int32_t get_ManufacturerID() override { notUsed(); }
    void put_ManufacturerID(std::int32_t id) override { record("put_ManufacturerID", number(id)); }
    std::int32_t get_LocalID() override { notUsed(); }
    void put_LocalID(std::int32_t id) override { record("put_LocalID", number(id)); }
    std::int32_t get_Show() override { notUsed(); }
    void put_Show(std::int32_t show) override { record("put_Show", number(show)); }
    std::string get_LogoPath() override { notUsed(); }
    void put_LogoPath(std::string path) override { record("put_LogoPath", path); }
    std::string get_HelpFilePath() override { notUsed(); }
    void put_HelpFilePath(std::string path) override { record("put_HelpFilePath", path); }
    ComPtr<host::IDataTypeCollection> get_CanMake() override { notUsed(); }
    void put_CanMake(host::IDataTypeCollection* dataTypes) override
    {
        record("put_CanMake", dataTypes ? "DataTypes" : "null");
    }
    ComPtr<host::IDataTypeCollection> get_CanShow() override { notUsed(); }
    void put_CanShow(host::IDataTypeCollection* dataTypes) override
    {
        record("put_CanShow", dataTypes ? "DataTypes" : "null");
    }
    std::string get_PrintHandler() override { notUsed(); }
    void put_PrintHandler(std::string clsid) override { record("put_PrintHandler", clsid); }
    ComPtr<host::IReplaceableModules> get_ReplaceableModules() override
    {
        // Each call makes a new, empty ReplaceableModules.
        return give<host::IReplaceableModules>("get_ReplaceableModules",
                                               platform::com::make<ReplaceableModules>(m_host));
    }
};

class Server final : public DoubleObject<host::IModuleInstallationServer> {
public:
    explicit Server(HostDouble& host) : DoubleObject(host, "Server") {}
    void InstallModule(std::string maker, host::IModule* module) override
    {
        record("InstallModule", maker + (module ? ", Module" : ", null"));
    }
    void Initialize() override { record("Initialize"); }
    ComPtr<host::IModuleCategories> get_ModuleCategories() override
    {
        return give<host::IModuleCategories>("get_ModuleCategories", platform::com::make<Categories>(m_host));
    }
};

template <class T>
ComPtr<platform::com::IUnknown> makeObject(HostDouble& host)
{
    return platform::com::make<T>(host);
}

struct DoubleClass {
    platform::com::CLSID clsid;
    const char* name;
    ComPtr<platform::com::IUnknown> (*make)(HostDouble& host);
};

const std::array<DoubleClass, 6> kClasses = {{
    {host::kActionConverterInstallationServerClsid, "ActionConverterInstallationServer", makeObject<Converters>},
    {host::kModuleInstallationServerClsid, "ModuleInstallationServer", makeObject<Server>},
    {host::kDataTypeClsid, "DataType", makeObject<DataType>},
    {host::kDataTypeCollectionClsid, "DataTypeCollection", makeObject<DataTypes>},
    {host::kModuleClsid, "Module", makeObject<Module>},
    {host::kReplaceableModuleClsid, "ReplaceableModule", makeObject<ReplaceableModule>},
}};

}  // namespace

HostDouble::HostDouble(std::optional<FailAt> failAt) : m_failAt(std::move(failAt)) {}

HostAccess HostDouble::access()
{
    // The string argument is ignored, and any failure named for "initialise", of any kind, gives
    // E_FAIL; uninitialising is counted, not recorded.
    return {[this](std::string*) { return call("initialise") ? E_FAIL : S_OK; }, [this] { ++m_uninitialisations; },
            [this](const platform::com::CLSID& clsid, const platform::com::IID& iid, void** object) {
                return create(clsid, iid, object);
            }};
}

std::optional<Failure> HostDouble::call(const std::string& name, const std::string& arguments)
{
    // Calls without arguments are recorded by name alone, e.g. "Server.Initialize", others with
    // their arguments in parentheses.
    m_calls.push_back(arguments.empty() ? name : name + "(" + arguments + ")");
    // The FailAt is matched on the name only, never on the arguments.
    if (!m_failAt || m_failAt->call != name)
        return std::nullopt;
    // The occurrence counts down on each matching call and fails at zero: with occurrence 2 for
    // "create DataType" the first creation passes (2 to 1), the second fails (1 to 0), and later
    // ones go below zero and pass.
    return --m_failAt->occurrence == 0 ? std::optional(m_failAt->how) : std::nullopt;
}

// The out pointer is cleared first, so every failing path leaves it null.
HRESULT HostDouble::create(const platform::com::CLSID& clsid, const platform::com::IID& iid, void** object)
{
    *object = nullptr;
    for (const DoubleClass& each : kClasses) {
        if (each.clsid != clsid)
            continue;
        const auto failure = call(std::string("create ") + each.name);
        // NoObject reports success while handing back no object, so the installer sees a success
        // code with a null pointer.
        if (failure == Failure::NoObject)
            return S_OK;
        // Any other failure reports the class as not registered, as an unknown class id does
        // below.
        if (failure)
            return platform::com::REGDB_E_CLASSNOTREG;
        return each.make(*this)->QueryInterface(iid, object);
    }
    return platform::com::REGDB_E_CLASSNOTREG;
}

}  // namespace installer::testing
