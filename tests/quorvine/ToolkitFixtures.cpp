#include "ToolkitFixtures.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace quorvine::test {

namespace {

struct LogState {
    std::vector<std::string> calls;
    std::map<std::string, std::vector<HRESULT>> failures;
};

LogState& State() {
    static LogState state;
    return state;
}

std::vector<ObjectTableFixture*>& Tables() {
    static std::vector<ObjectTableFixture*> tables;
    return tables;
}

std::map<std::pair<std::string, std::string>, Variant>& Store() {
    static std::map<std::pair<std::string, std::string>, Variant> store;
    return store;
}

std::string Text(LPCOLESTR text) { return text ? U16ToUtf8(U16View(text)) : "null"; }

std::string FileName(const char* path) {
    if (!path) return "null";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

template <class Make>
class FixtureFactory final : public IClassFactory {
public:
    explicit FixtureFactory(Make make) : make_(std::move(make)) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IClassFactory, this}}, iid, out);
    }
    QP7_REFCOUNTED(FixtureFactory);
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto object = make_();
        return object->QueryInterface(iid, out);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    ~FixtureFactory() = default;
    Make make_;
};

template <class Make> void Register(const GUID& classId, Make make, std::vector<DWORD>& cookies) {
    ComPtr<IClassFactory> factory;
    factory.Attach(new FixtureFactory<Make>(std::move(make)));
    DWORD cookie = 0;
    if (Succeeded(CoRegisterClassObject(classId, factory.Get(), &cookie))) cookies.push_back(cookie);
}

}  // namespace

// FixtureLog

std::vector<std::string>& FixtureLog::Calls() { return State().calls; }

int FixtureLog::Count(const std::string& prefix) {
    return int(std::count_if(Calls().begin(), Calls().end(),
                             [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
}

void FixtureLog::Clear() {
    State().calls.clear();
    State().failures.clear();
}

void FixtureLog::FailOnce(const std::string& operation, HRESULT code) { State().failures[operation].push_back(code); }

std::string FixtureLog::ClassName(const GUID& classId) {
    static const std::pair<const GUID*, const char*> names[] = {
        {&CLSID_ULQObjectTable, "ObjectTable"},
        {&CLSID_ULQDataSourceArgDesc, "ArgDesc"},
        {&CLSID_ULQDataSourceArgTable, "ArgTable"},
        {&CLSID_ULQErrorLog, "ErrorLog"},
        {&CLSID_ULQStringService, "StringService"},
        {&CLSID_ULQSettingsService, "SettingsService"},
        {&CLSID_ULQLinkManager, "LinkManager"},
        {&CLSID_ULQWorkflowManager, "WorkflowManager"},
        {&CLSID_ULQDefaultWorkflow, "DefaultWorkflow"},
        {&CLSID_ULQCommandDispatcher, "CommandDispatcher"},
        {&CLSID_ULQEditorModule, "EditorModule"},
        {&CLSID_ULQCurrentEditorModule, "CurrentEditorModule"},
        {&CLSID_ULQDisplayManager, "DisplayManager"},
        {&CLSID_ULQStandaloneDisplay, "StandaloneDisplay"},
        {&CLSID_ZorvexPlugIn, "ZorvexPlugIn"},
        {&CLSID_DralithPlugIn, "DralithPlugIn"},
        {&CLSID_CULQ4Quorvine, "Quorvine"},
    };
    for (auto& [id, name] : names)
        if (*id == classId) return name;
    return U16ToUtf8(GuidToString(classId));
}

std::string FixtureLog::Hex(HRESULT code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(code));
    return text;
}

// Fixture

HRESULT Fixture::Call(const char* operation, const std::string& arguments) {
    std::string key = name_ + "." + operation;
    State().calls.push_back(key + "(" + arguments + ")");
    auto found = State().failures.find(key);
    if (found == State().failures.end() || found->second.empty()) return S_OK;
    HRESULT code = found->second.front();
    found->second.erase(found->second.begin());
    return code;
}

// ObjectTableFixture

ObjectTableFixture::ObjectTableFixture() : Fixture("ObjectTable") { Tables().push_back(this); }

ObjectTableFixture::~ObjectTableFixture() { std::erase(Tables(), this); }

ComPtr<ObjectTableFixture> ObjectTableFixture::CreateEmpty() {
    ComPtr<ObjectTableFixture> table;
    table.Attach(new ObjectTableFixture);
    return table;
}

ComPtr<ObjectTableFixture> ObjectTableFixture::CreateWithServices() {
    auto table = CreateEmpty();
    table->Insert(CLSID_ULQErrorLog, static_cast<IULQErrorLog*>(ErrorLogFixture::Create().Get()));
    table->Insert(CLSID_ULQStringService, static_cast<IULQStringTable*>(StringServiceFixture::Create().Get()));
    table->Insert(CLSID_ULQSettingsService, static_cast<IULQRegistry*>(SettingsServiceFixture::Create().Get()));
    table->Insert(CLSID_ULQWorkflowManager, WorkflowManagerFixture::Create().Get());
    table->Insert(CLSID_ULQCommandDispatcher, CommandDispatcherFixture::Create().Get());
    return table;
}

std::vector<ObjectTableFixture*> ObjectTableFixture::Alive() { return Tables(); }

HRESULT ObjectTableFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQObjectTable, static_cast<IULQObjectTable*>(this)},
                                {&IID_IULQNamedObjectTable, static_cast<IULQNamedObjectTable*>(this)},
                                {&IID_IULQObjectTableStatus, static_cast<IULQObjectTableStatus*>(this)}},
                               iid, out);
}

HRESULT ObjectTableFixture::GetObject(GUID* classId, IUnknown** object) {
    if (object) *object = nullptr;
    HRESULT hr = Call("GetObject", classId ? FixtureLog::ClassName(*classId) : "null");
    if (Failed(hr)) return hr;
    if (!classId || !object) return E_POINTER;
    auto found = services_.find(FixtureLog::ClassName(*classId));
    if (found == services_.end()) return OLE_E_NOTRUNNING;
    found->second.CopyTo(object);
    ++gets_[found->first];
    return S_OK;
}

HRESULT ObjectTableFixture::ReleaseObject(GUID* classId) {
    HRESULT hr = Call("ReleaseObject", classId ? FixtureLog::ClassName(*classId) : "null");
    if (classId) ++releases_[FixtureLog::ClassName(*classId)];
    return hr;
}

HRESULT ObjectTableFixture::InsertObject(GUID* classId, IUnknown* object) {
    HRESULT hr = Call("InsertObject", classId ? FixtureLog::ClassName(*classId) : "null");
    if (Failed(hr)) return hr;
    if (!classId || !object) return E_POINTER;
    Insert(*classId, object);
    return S_OK;
}

HRESULT ObjectTableFixture::GetNamedObject(GUID* classId, LPCOLESTR name, IUnknown** object) {
    if (object) *object = nullptr;
    HRESULT hr = Call("GetNamedObject", (classId ? FixtureLog::ClassName(*classId) : "null") + ", " + Text(name));
    if (Failed(hr)) return hr;
    if (!classId || !name || !object) return E_POINTER;
    auto found = named_.find({FixtureLog::ClassName(*classId), std::u16string(name)});
    if (found == named_.end()) return OLE_E_NOTRUNNING;
    *object = found->second;
    (*object)->AddRef();
    ++namedGets_[name];
    return S_OK;
}

HRESULT ObjectTableFixture::ReleaseNamedObject(GUID* classId, LPCOLESTR name) {
    HRESULT hr = Call("ReleaseNamedObject", (classId ? FixtureLog::ClassName(*classId) : "null") + ", " + Text(name));
    if (name) ++namedReleases_[name];
    return hr;
}

// The registrant revokes its name before it goes, so the table keeps the object without a counted
// reference: a counted one would keep the registrant alive and it would never revoke.
HRESULT ObjectTableFixture::RegisterNamedObject(GUID* classId, LPCOLESTR name, IUnknown* object) {
    HRESULT hr = Call("RegisterNamedObject", (classId ? FixtureLog::ClassName(*classId) : "null") + ", " + Text(name));
    if (Failed(hr)) return hr;
    if (!classId || !name || !object) return E_POINTER;
    auto key = std::make_pair(FixtureLog::ClassName(*classId), std::u16string(name));
    if (named_.count(key)) return E_INVALIDARG;
    named_[key] = object;
    return S_OK;
}

HRESULT ObjectTableFixture::RevokeNamedObject(GUID* classId, LPCOLESTR name) {
    HRESULT hr = Call("RevokeNamedObject", (classId ? FixtureLog::ClassName(*classId) : "null") + ", " + Text(name));
    if (Failed(hr)) return hr;
    if (!classId || !name) return E_POINTER;
    return named_.erase({FixtureLog::ClassName(*classId), std::u16string(name)}) ? S_OK : E_INVALIDARG;
}

HRESULT ObjectTableFixture::Reserved1() { return Call("Reserved1"); }

HRESULT ObjectTableFixture::GetStatus(int32_t* status) {
    if (status) *status = 0;
    HRESULT hr = Call("GetStatus");
    if (Failed(hr)) return hr;
    return status ? S_OK : E_POINTER;
}

void ObjectTableFixture::Insert(const GUID& classId, IUnknown* object) {
    services_[FixtureLog::ClassName(classId)] = object;
}

IUnknown* ObjectTableFixture::Service(const GUID& classId) const {
    auto found = services_.find(FixtureLog::ClassName(classId));
    return found == services_.end() ? nullptr : found->second.Get();
}

IUnknown* ObjectTableFixture::Registered(const GUID& classId, std::u16string_view name) const {
    auto found = named_.find({FixtureLog::ClassName(classId), std::u16string(name)});
    return found == named_.end() ? nullptr : found->second;
}

int ObjectTableFixture::Gets(const GUID& classId) const {
    auto found = gets_.find(FixtureLog::ClassName(classId));
    return found == gets_.end() ? 0 : found->second;
}

int ObjectTableFixture::Releases(const GUID& classId) const {
    auto found = releases_.find(FixtureLog::ClassName(classId));
    return found == releases_.end() ? 0 : found->second;
}

int ObjectTableFixture::NamedGets(std::u16string_view name) const {
    auto found = namedGets_.find(std::u16string(name));
    return found == namedGets_.end() ? 0 : found->second;
}

int ObjectTableFixture::NamedReleases(std::u16string_view name) const {
    auto found = namedReleases_.find(std::u16string(name));
    return found == namedReleases_.end() ? 0 : found->second;
}

bool ObjectTableFixture::Balanced() const {
    auto same = [](const auto& a, const auto& b) {
        for (auto& [key, n] : a) {
            auto other = b.find(key);
            if ((other == b.end() ? 0 : other->second) != n) return false;
        }
        return true;
    };
    return same(gets_, releases_) && same(releases_, gets_) && same(namedGets_, namedReleases_) &&
           same(namedReleases_, namedGets_);
}

// ErrorLogFixture

ComPtr<ErrorLogFixture> ErrorLogFixture::Create() {
    ComPtr<ErrorLogFixture> log;
    log.Attach(new ErrorLogFixture);
    return log;
}

HRESULT ErrorLogFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQErrorLog, this}}, iid, out);
}

HRESULT ErrorLogFixture::LogError(HRESULT code, const char* sourceFile, int32_t line) {
    return Call("LogError", FixtureLog::Hex(code) + ", " + FileName(sourceFile) + ":" + std::to_string(line));
}

HRESULT ErrorLogFixture::LogWarning(LPCOLESTR message, int32_t severity, const char* sourceFile, int32_t line) {
    return Call("LogWarning", Text(message) + ", " + std::to_string(severity) + ", " + FileName(sourceFile) + ":" +
                                  std::to_string(line));
}

// StringServiceFixture

ComPtr<StringServiceFixture> StringServiceFixture::Create() {
    ComPtr<StringServiceFixture> service;
    service.Attach(new StringServiceFixture);
    return service;
}

HRESULT StringServiceFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQStringTable, static_cast<IULQStringTable*>(this)},
                                {&IID_IULQStringLookup, static_cast<IULQStringLookup*>(this)}},
                               iid, out);
}

HRESULT StringServiceFixture::GetString(int32_t number, BSTR* text) {
    if (text) *text = nullptr;
    HRESULT hr = Call("GetString", std::to_string(number));
    if (Failed(hr)) return hr;
    if (!text) return E_POINTER;
    auto found = strings.find(number);
    *text = found != strings.end() ? SysAllocStringLen(found->second.data(), UINT(found->second.size()))
                                   : SysAllocString(U16FromInt(number).c_str());
    return S_OK;
}

// SettingsServiceFixture

ComPtr<SettingsServiceFixture> SettingsServiceFixture::Create() {
    ComPtr<SettingsServiceFixture> service;
    service.Attach(new SettingsServiceFixture);
    return service;
}

void SettingsServiceFixture::ClearStore() { Store().clear(); }

HRESULT SettingsServiceFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQPathExpander, static_cast<IULQPathExpander*>(this)},
                                {&IID_IULQRegistry, static_cast<IULQRegistry*>(this)}},
                               iid, out);
}

HRESULT SettingsServiceFixture::ExpandPath(LPCOLESTR path, BSTR* expanded) {
    if (expanded) *expanded = nullptr;
    HRESULT hr = Call("ExpandPath", Text(path));
    if (Failed(hr)) return hr;
    if (!path || !expanded) return E_POINTER;
    std::u16string text(path);
    const std::u16string_view app = u"%APP%";
    for (size_t at = text.find(app); at != std::u16string::npos; at = text.find(app, at + U16Len(AppName)))
        text.replace(at, app.size(), AppName);
    *expanded = SysAllocStringLen(text.data(), UINT(text.size()));
    return S_OK;
}

HRESULT SettingsServiceFixture::ReadValue(const char* keyPath, const char* valueName, VARIANT defaultValue,
                                          VARIANT* value) {
    if (value) VariantInit(value);
    HRESULT hr = Call("ReadValue", std::string(keyPath ? keyPath : "null") + ", " + (valueName ? valueName : "null"));
    if (Failed(hr)) return hr;
    if (!value) return E_POINTER;
    auto found = Store().find({keyPath ? keyPath : "", valueName ? valueName : ""});
    return VariantCopy(value, found != Store().end() ? &found->second : &defaultValue);
}

HRESULT SettingsServiceFixture::WriteValue(const char* keyPath, const char* valueName, VARIANT value) {
    HRESULT hr = Call("WriteValue", std::string(keyPath ? keyPath : "null") + ", " + (valueName ? valueName : "null"));
    if (Failed(hr)) return hr;
    Variant stored;
    if (HRESULT copied = VariantCopy(&stored, &value); Failed(copied)) return copied;
    Store()[{keyPath ? keyPath : "", valueName ? valueName : ""}] = stored;
    return S_OK;
}

// CommandTargetFixture

ComPtr<CommandTargetFixture> CommandTargetFixture::Create(std::string name) {
    ComPtr<CommandTargetFixture> target;
    target.Attach(new CommandTargetFixture(std::move(name)));
    return target;
}

HRESULT CommandTargetFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQCommandTarget, this}}, iid, out);
}

HRESULT CommandTargetFixture::Exec(int32_t command, WPARAM wParam, LPARAM lParam) {
    return Call("Exec", std::to_string(command) + ", " + std::to_string(wParam) + ", " + std::to_string(lParam));
}

HRESULT CommandTargetFixture::QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) {
    HRESULT hr = Call("QueryStatus", count && commands ? std::to_string(commands[0].command) : "none");
    if (Failed(hr)) return hr;
    if (!commands) return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
        if (enabled) commands[i].flags |= ULQCMDF_ENABLED;
    return S_OK;
}

// WorkflowFixture

WorkflowFixture::WorkflowFixture(std::string name)
    : Fixture(name), target_(CommandTargetFixture::Create(std::move(name))) {}

ComPtr<WorkflowFixture> WorkflowFixture::Create(std::string name) {
    ComPtr<WorkflowFixture> workflow;
    workflow.Attach(new WorkflowFixture(std::move(name)));
    return workflow;
}

HRESULT WorkflowFixture::QueryInterface(REFIID iid, void** out) {
    if (out && iid == IID_IULQCommandTarget) return target_->QueryInterface(iid, out);
    return QueryInterfaceTable({{&IID_IULQWorkflow, this}}, iid, out);
}

CommandTargetFixture* WorkflowFixture::Step(int32_t step) {
    auto& slot = steps_[step];
    if (!slot) slot = CommandTargetFixture::Create(name_ + ".Step" + std::to_string(step));
    return slot.Get();
}

HRESULT WorkflowFixture::GetStep(int32_t step, IUnknown** stepObject, uint32_t* handle) {
    if (stepObject) *stepObject = nullptr;
    HRESULT hr = Call("GetStep", std::to_string(step));
    if (Failed(hr)) return hr;
    if (!stepObject) return E_POINTER;
    if (handle) *handle = uint32_t(100 + step);
    *stepObject = Step(step);
    (*stepObject)->AddRef();
    return S_OK;
}

// WorkflowManagerFixture

ComPtr<WorkflowManagerFixture> WorkflowManagerFixture::Create() {
    ComPtr<WorkflowManagerFixture> manager;
    manager.Attach(new WorkflowManagerFixture);
    return manager;
}

HRESULT WorkflowManagerFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQWorkflowManager, this}}, iid, out);
}

HRESULT WorkflowManagerFixture::OpenWorkflow(GUID* workflowClass, LPCOLESTR workflowId, IUnknown** workflow,
                                             uint32_t* handle) {
    if (workflow) *workflow = nullptr;
    if (handle) *handle = 0;
    const std::string className = workflowClass ? FixtureLog::ClassName(*workflowClass) : "null";
    HRESULT hr = Call("OpenWorkflow", className + ", " + Text(workflowId));
    if (Failed(hr)) return hr;
    if (!workflowClass || !workflowId || !workflow || !handle) return E_POINTER;
    auto& slot = workflows_[{className, std::u16string(workflowId)}];
    if (!slot) slot = WorkflowFixture::Create("Workflow(" + className + ", " + Text(workflowId) + ")");
    *workflow = static_cast<IULQWorkflow*>(slot.Get());
    (*workflow)->AddRef();
    *handle = zeroHandles ? 0 : nextHandle_++;
    return S_OK;
}

HRESULT WorkflowManagerFixture::CloseWorkflow(GUID* workflowClass, LPCOLESTR workflowId, uint32_t handle) {
    std::string arguments = (workflowClass ? FixtureLog::ClassName(*workflowClass) : "null") + ", " + Text(workflowId) +
                            ", " + std::to_string(handle);
    closes.push_back(arguments);
    return Call("CloseWorkflow", arguments);
}

WorkflowFixture* WorkflowManagerFixture::Find(const GUID& workflowClass, std::u16string_view workflowId) const {
    auto found = workflows_.find({FixtureLog::ClassName(workflowClass), std::u16string(workflowId)});
    return found == workflows_.end() ? nullptr : found->second.Get();
}

// CommandDispatcherFixture

CommandDispatcherFixture::CommandDispatcherFixture()
    : Fixture("CommandDispatcher"), target_(CommandTargetFixture::Create("DispatcherTarget")) {}

ComPtr<CommandDispatcherFixture> CommandDispatcherFixture::Create() {
    ComPtr<CommandDispatcherFixture> dispatcher;
    dispatcher.Attach(new CommandDispatcherFixture);
    return dispatcher;
}

HRESULT CommandDispatcherFixture::QueryInterface(REFIID iid, void** out) {
    if (out && iid == IID_IULQCommandTarget) return target_->QueryInterface(iid, out);
    return QueryInterfaceTable({{&IID_IULQCommandDispatcher, this}}, iid, out);
}

HRESULT CommandDispatcherFixture::BroadcastCommand(int32_t command, WPARAM wParam, LPARAM lParam) {
    return Call("BroadcastCommand", std::to_string(command) + ", " + std::to_string(wParam) + ", " + std::to_string(lParam));
}

HRESULT CommandDispatcherFixture::QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) {
    HRESULT hr = Call("QueryStatus", count && commands ? std::to_string(commands[0].command) : "none");
    if (Failed(hr)) return hr;
    if (!commands) return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
        if (enabled) commands[i].flags |= ULQCMDF_ENABLED;
    return S_OK;
}

// ToolkitClasses

ToolkitClasses::ToolkitClasses() {
    FixtureLog::Clear();
    SettingsServiceFixture::ClearStore();
    Register(CLSID_ULQObjectTable, [] { return ComPtr<IUnknown>(static_cast<IULQObjectTable*>(ObjectTableFixture::CreateWithServices().Get())); }, cookies_);
    Register(CLSID_ULQErrorLog, [] { return ComPtr<IUnknown>(static_cast<IULQErrorLog*>(ErrorLogFixture::Create().Get())); }, cookies_);
    Register(CLSID_ULQStringService, [] { return ComPtr<IUnknown>(static_cast<IULQStringTable*>(StringServiceFixture::Create().Get())); }, cookies_);
    Register(CLSID_ULQSettingsService, [] { return ComPtr<IUnknown>(static_cast<IULQRegistry*>(SettingsServiceFixture::Create().Get())); }, cookies_);
}

ToolkitClasses::~ToolkitClasses() {
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    FixtureLog::Clear();
    SettingsServiceFixture::ClearStore();
}

}  // namespace quorvine::test
