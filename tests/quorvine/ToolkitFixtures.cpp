/*
 * Test doubles for the toolkit's COM-style services, plus a scope object that registers class
 * factories producing them. Every fixture reports each call through Fixture::Call, which appends
 * "Name.Operation(arguments)" to one process-wide log and returns either S_OK or the next failure
 * queued for that name and operation with FixtureLog::FailOnce. ToolkitClasses clears that shared
 * log, the settings store and the shared managers, then registers factories whose products are
 * built from the fixtures below. Its destructor revokes the factories and clears the same state
 * again, so each test sees fresh globals. ObjectTableFixture counts gets and releases per class
 * and per name, so a test can check with Balanced that the code under test released what it took.
 */
#include "ToolkitFixtures.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace quorvine::test {

namespace {

// Global record shared by all fixtures: calls holds log entries in the order they were made, and
// failures holds the injected results.
struct LogState {
    std::vector<std::string> calls;
    // Keyed by "Name.Operation" without arguments; each vector is a first-in, first-out queue, so
    // two FailOnce calls for the same key fail the next two matching calls in the order they were
    // queued.
    std::map<std::string, std::vector<HRESULT>> failures;
};

// Function-local static, built on first use; every fixture instance logs into and draws failures
// from this one object.
LogState& State() {
    static LogState state;
    return state;
}

// Registry of live ObjectTableFixture instances, maintained by that class's constructor and
// destructor and read through Alive.
std::vector<ObjectTableFixture*>& Tables() {
    static std::vector<ObjectTableFixture*> tables;
    return tables;
}

// Settings values keyed by (key path, value name), shared by every SettingsServiceFixture, so a
// value written through one instance is read back through another.
std::map<std::pair<std::string, std::string>, Variant>& Store() {
    static std::map<std::pair<std::string, std::string>, Variant> store;
    return store;
}

// Renders a wide string for the log; a null pointer is written as the word null rather than
// crashing the conversion.
std::string Text(LPCOLESTR text) { return text ? U16ToUtf8(U16View(text)) : "null"; }

// Keeps only the part after the last '/', so "src/lib/a.cpp" logs as "a.cpp" and log entries do
// not depend on the build's directory layout; a path without '/' is returned whole.
std::string FileName(const char* path) {
    if (!path) return "null";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Minimal class factory that builds objects with a stored callable; Make must return something
// with QueryInterface, and every use here returns ComPtr<IUnknown>.
template <class Make>
class FixtureFactory final : public IClassFactory {
public:
    explicit FixtureFactory(Make make) : make_(std::move(make)) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IClassFactory, this}}, iid, out);
    }
    QP7_REFCOUNTED(FixtureFactory);
    // Clears *out first so failure paths leave no stale pointer, rejects aggregation, then asks a
    // freshly made object for the requested interface.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The returned smart pointer drops its reference when this method returns, so the new
        // object survives only through the reference QueryInterface hands out; if that query
        // fails, the object is released here.
        auto object = make_();
        return object->QueryInterface(iid, out);
    }
    // No server lifetime is tracked, so locking is accepted and ignored.
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    // Private so the factory is only destroyed through its reference count, never by delete or on
    // the stack.
    ~FixtureFactory() = default;
    Make make_;
};

// Wraps make in a factory and registers it for classId; the local ComPtr releases its reference at
// the end, leaving the class registration's own reference to keep the factory alive.
template <class Make> void Register(const GUID& classId, Make make, std::vector<DWORD>& cookies) {
    ComPtr<IClassFactory> factory;
    factory.Attach(new FixtureFactory<Make>(std::move(make)));
    DWORD cookie = 0;
    // A failed registration is skipped without error and no cookie is kept, so the destructor
    // never revokes a registration that did not happen.
    if (Succeeded(CoRegisterClassObject(classId, factory.Get(), &cookie))) cookies.push_back(cookie);
}

}  // namespace

// FixtureLog

std::vector<std::string>& FixtureLog::Calls() { return State().calls; }

// Counts log entries that begin with prefix; Count("ObjectTable.GetObject") matches
// "ObjectTable.GetObject(ErrorLog)", and an empty prefix counts every entry.
int FixtureLog::Count(const std::string& prefix) {
    return int(std::count_if(Calls().begin(), Calls().end(),
                             [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
}

// Drops queued failures as well as calls, so a failure one test queued but never triggered cannot
// fire in the next test.
void FixtureLog::Clear() {
    State().calls.clear();
    State().failures.clear();
}

// Appends code to the queue for operation, which must be written as "Name.Operation" to match what
// Fixture::Call looks up.
void FixtureLog::FailOnce(const std::string& operation, HRESULT code) { State().failures[operation].push_back(code); }

// Maps known class ids to short names that serve both as log text and as map keys in the fixtures
// below, so lookups are effectively by class id.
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
    // Unknown ids fall back to their string form, which still gives a distinct key per id.
    return U16ToUtf8(GuidToString(classId));
}

// Formats as eight upper-case hex digits after 0x, so S_OK logs as "0x00000000"; sixteen bytes
// hold those ten characters and the terminator.
std::string FixtureLog::Hex(HRESULT code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(code));
    return text;
}

// Fixture

HRESULT Fixture::Call(const char* operation, const std::string& arguments) {
    // Logs first, then consumes one queued failure: with two queued failures for
    // "ObjectTable.GetObject", the first two calls return them in order and the third returns
    // S_OK. Every call is logged whether it fails or not.
    std::string key = name_ + "." + operation;
    State().calls.push_back(key + "(" + arguments + ")");
    auto found = State().failures.find(key);
    // An existing but emptied queue counts as no failure, since consumed entries leave their key
    // behind.
    if (found == State().failures.end() || found->second.empty()) return S_OK;
    HRESULT code = found->second.front();
    found->second.erase(found->second.begin());
    return code;
}

// Same failure consumption as Call but writes nothing to the log, so the methods using it can be
// made to fail without appearing in Calls or Count.
HRESULT Fixture::Injected(const char* operation) {
    auto found = State().failures.find(name_ + "." + operation);
    if (found == State().failures.end() || found->second.empty()) return S_OK;
    HRESULT code = found->second.front();
    found->second.erase(found->second.begin());
    return code;
}

// ObjectTableFixture

ObjectTableFixture::ObjectTableFixture() : Fixture("ObjectTable") { Tables().push_back(this); }

// Removes this table from the live registry so Alive reports only tables that still exist.
ObjectTableFixture::~ObjectTableFixture() { std::erase(Tables(), this); }

// Attach adopts the new object's first reference rather than adding one.
ComPtr<ObjectTableFixture> ObjectTableFixture::CreateEmpty() {
    ComPtr<ObjectTableFixture> table;
    table.Attach(new ObjectTableFixture);
    return table;
}

// Preloads the table with fresh error log, string, settings, workflow manager and command
// dispatcher fixtures under their class ids.
ComPtr<ObjectTableFixture> ObjectTableFixture::CreateWithServices() {
    auto table = CreateEmpty();
    // Each Create result is a temporary that goes away at the end of the statement, so the
    // reference held by the table's entry is what keeps the service alive.
    table->Insert(CLSID_ULQErrorLog, static_cast<IULQErrorLog*>(ErrorLogFixture::Create().Get()));
    table->Insert(CLSID_ULQStringService, static_cast<IULQStringTable*>(StringServiceFixture::Create().Get()));
    table->Insert(CLSID_ULQSettingsService, static_cast<IULQRegistry*>(SettingsServiceFixture::Create().Get()));
    table->Insert(CLSID_ULQWorkflowManager, WorkflowManagerFixture::Create().Get());
    table->Insert(CLSID_ULQCommandDispatcher, CommandDispatcherFixture::Create().Get());
    return table;
}

// Returns a copy, so a test can iterate it while tables are created or destroyed.
std::vector<ObjectTableFixture*> ObjectTableFixture::Alive() { return Tables(); }

HRESULT ObjectTableFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQObjectTable, static_cast<IULQObjectTable*>(this)},
                                {&IID_IULQNamedObjectTable, static_cast<IULQNamedObjectTable*>(this)},
                                {&IID_IULQObjectTableStatus, static_cast<IULQObjectTableStatus*>(this)}},
                               iid, out);
}

// Clears the output, then lets an injected failure take precedence over argument checks, so an
// injected code is returned even for null arguments. A class with no inserted service gives
// OLE_E_NOTRUNNING.
HRESULT ObjectTableFixture::GetObject(GUID* classId, IUnknown** object) {
    if (object) *object = nullptr;
    HRESULT hr = Call("GetObject", classId ? FixtureLog::ClassName(*classId) : "null");
    if (Failed(hr)) return hr;
    if (!classId || !object) return E_POINTER;
    auto found = services_.find(FixtureLog::ClassName(*classId));
    if (found == services_.end()) return OLE_E_NOTRUNNING;
    found->second.CopyTo(object);
    // Only successful gets are counted; these counts are what Balanced compares against
    // ReleaseObject calls.
    ++gets_[found->first];
    return S_OK;
}

// Counts the release even when an injected failure is returned, since the caller did attempt it.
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

// Looks up objects added by RegisterNamedObject under the (class name, object name) pair and hands
// out a new reference to the caller.
HRESULT ObjectTableFixture::GetNamedObject(GUID* classId, LPCOLESTR name, IUnknown** object) {
    if (object) *object = nullptr;
    HRESULT hr = Call("GetNamedObject", (classId ? FixtureLog::ClassName(*classId) : "null") + ", " + Text(name));
    if (Failed(hr)) return hr;
    if (!classId || !name || !object) return E_POINTER;
    auto found = named_.find({FixtureLog::ClassName(*classId), std::u16string(name)});
    if (found == named_.end()) return OLE_E_NOTRUNNING;
    *object = found->second;
    (*object)->AddRef();
    // Counted by object name alone, so the same name under two classes shares one counter.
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
    // A second registration under the same class and name is refused with E_INVALIDARG and leaves
    // the first one in place.
    if (named_.count(key)) return E_INVALIDARG;
    named_[key] = object;
    return S_OK;
}

// Removes the registration for this class and name; revoking one that is not present yields
// E_INVALIDARG.
HRESULT ObjectTableFixture::RevokeNamedObject(GUID* classId, LPCOLESTR name) {
    HRESULT hr = Call("RevokeNamedObject", (classId ? FixtureLog::ClassName(*classId) : "null") + ", " + Text(name));
    if (Failed(hr)) return hr;
    if (!classId || !name) return E_POINTER;
    return named_.erase({FixtureLog::ClassName(*classId), std::u16string(name)}) ? S_OK : E_INVALIDARG;
}

HRESULT ObjectTableFixture::Reserved1() { return Call("Reserved1"); }

// Reports status 0 on success; the output is zeroed before the injected failure check.
HRESULT ObjectTableFixture::GetStatus(int32_t* status) {
    if (status) *status = 0;
    HRESULT hr = Call("GetStatus");
    if (Failed(hr)) return hr;
    return status ? S_OK : E_POINTER;
}

// Assigns rather than adds, so inserting under a class id already present replaces the earlier
// service and drops the table's reference to it.
void ObjectTableFixture::Insert(const GUID& classId, IUnknown* object) {
    services_[FixtureLog::ClassName(classId)] = object;
}

// Inspection helpers for tests: these lookups neither log nor change the get and release counters.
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

// True when every class and every name has as many gets as releases; a key missing from one map
// counts as zero, so gets_ {ErrorLog: 2} against releases_ {ErrorLog: 1} is unbalanced.
bool ObjectTableFixture::Balanced() const {
    auto same = [](const auto& a, const auto& b) {
        for (auto& [key, n] : a) {
            auto other = b.find(key);
            if ((other == b.end() ? 0 : other->second) != n) return false;
        }
        return true;
    };
    // Each pair is compared both ways because a one-way check misses keys that appear only in the
    // second map, such as a release with no matching get.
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

// Logs the code in hex with file name and line, such as "ErrorLog.LogError(0x00000000, a.cpp:12)",
// assuming the fixture is named ErrorLog.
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

// Returns the text configured in strings for number, or the number itself as text when none is
// configured, so lookups never fail for unknown numbers.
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

// Empties the shared store used by every settings fixture.
void SettingsServiceFixture::ClearStore() { Store().clear(); }

HRESULT SettingsServiceFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQPathExpander, static_cast<IULQPathExpander*>(this)},
                                {&IID_IULQRegistry, static_cast<IULQRegistry*>(this)}},
                               iid, out);
}

// Replaces each "%APP%" in path with AppName and returns the result as a newly allocated BSTR
// owned by the caller.
HRESULT SettingsServiceFixture::ExpandPath(LPCOLESTR path, BSTR* expanded) {
    if (expanded) *expanded = nullptr;
    HRESULT hr = Call("ExpandPath", Text(path));
    if (Failed(hr)) return hr;
    if (!path || !expanded) return E_POINTER;
    std::u16string text(path);
    const std::u16string_view app = u"%APP%";
    // Each search resumes after the inserted text rather than at its start, so a replacement that
    // itself contains "%APP%" is not expanded again and the loop ends; with AppName "Q",
    // "%APP%/%APP%" becomes "Q/Q".
    for (size_t at = text.find(app); at != std::u16string::npos; at = text.find(app, at + U16Len(AppName)))
        text.replace(at, app.size(), AppName);
    *expanded = SysAllocStringLen(text.data(), UINT(text.size()));
    return S_OK;
}

// Returns a copy of the stored value, or of defaultValue when nothing was written for this key
// path and value name; the output is initialised first so it is valid on every path.
HRESULT SettingsServiceFixture::ReadValue(const char* keyPath, const char* valueName, VARIANT defaultValue,
                                          VARIANT* value) {
    if (value) VariantInit(value);
    HRESULT hr = Call("ReadValue", std::string(keyPath ? keyPath : "null") + ", " + (valueName ? valueName : "null"));
    if (Failed(hr)) return hr;
    if (!value) return E_POINTER;
    // Null key path or value name is logged as null but looked up as an empty string, matching how
    // WriteValue stores them.
    auto found = Store().find({keyPath ? keyPath : "", valueName ? valueName : ""});
    return VariantCopy(value, found != Store().end() ? &found->second : &defaultValue);
}

// Stores a copy of value under (key path, value name) in the shared store, replacing any earlier
// value for the same pair.
HRESULT SettingsServiceFixture::WriteValue(const char* keyPath, const char* valueName, VARIANT value) {
    HRESULT hr = Call("WriteValue", std::string(keyPath ? keyPath : "null") + ", " + (valueName ? valueName : "null"));
    if (Failed(hr)) return hr;
    Variant stored;
    // Copying into a local first means a failed copy returns its error and leaves the stored value
    // unchanged.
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

// Only logs; the result is S_OK unless a failure was injected for this target's name and Exec.
HRESULT CommandTargetFixture::Exec(int32_t command, WPARAM wParam, LPARAM lParam) {
    return Call("Exec", std::to_string(command) + ", " + std::to_string(wParam) + ", " + std::to_string(lParam));
}

// Logs only the first command id, or none when count is zero or commands is null.
HRESULT CommandTargetFixture::QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) {
    HRESULT hr = Call("QueryStatus", count && commands ? std::to_string(commands[0].command) : "none");
    if (Failed(hr)) return hr;
    if (!commands) return E_POINTER;
    // Only adds the enabled flag; with enabled false the flags keep whatever the caller passed in.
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

// Command-target queries are answered by the inner target, whose Exec entries are logged under
// this workflow's name because the target was created with the same name.
HRESULT WorkflowFixture::QueryInterface(REFIID iid, void** out) {
    if (out && iid == IID_IULQCommandTarget) return target_->QueryInterface(iid, out);
    return QueryInterfaceTable({{&IID_IULQWorkflow, this}}, iid, out);
}

// Placed objects take precedence over the generated step targets in GetStep.
void WorkflowFixture::SetStep(int32_t step, IUnknown* object, uint32_t handle) { placed_[step] = {object, handle}; }

// Creates a command target for a step on first use, named after the workflow, for example
// "<name>.Step3"; later calls return the same one.
CommandTargetFixture* WorkflowFixture::Step(int32_t step) {
    auto& slot = steps_[step];
    if (!slot) slot = CommandTargetFixture::Create(name_ + ".Step" + std::to_string(step));
    return slot.Get();
}

// Returns the object placed with SetStep and its handle, otherwise the generated step target.
HRESULT WorkflowFixture::GetStep(int32_t step, IUnknown** stepObject, uint32_t* handle) {
    if (stepObject) *stepObject = nullptr;
    HRESULT hr = Call("GetStep", std::to_string(step));
    if (Failed(hr)) return hr;
    if (!stepObject) return E_POINTER;
    if (auto placed = placed_.find(step); placed != placed_.end()) {
        if (handle) *handle = placed->second.second;
        placed->second.first.CopyTo(stepObject);
        return S_OK;
    }
    // Generated steps get handle 100 plus the step number, so step 3 reports handle 103.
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

// The same class and id always yield the same workflow fixture, while each successful open takes
// the next handle unless zeroHandles forces 0.
HRESULT WorkflowManagerFixture::OpenWorkflow(GUID* workflowClass, LPCOLESTR workflowId, IUnknown** workflow,
                                             uint32_t* handle) {
    if (workflow) *workflow = nullptr;
    if (handle) *handle = 0;
    const std::string className = workflowClass ? FixtureLog::ClassName(*workflowClass) : "null";
    HRESULT hr = Call("OpenWorkflow", className + ", " + Text(workflowId));
    if (Failed(hr)) return hr;
    if (!workflowClass || !workflowId || !workflow || !handle) return E_POINTER;
    // Creates the workflow on first open, so tests may configure it beforehand through Workflow
    // and see the same instance here.
    auto& slot = workflows_[{className, std::u16string(workflowId)}];
    if (!slot) slot = WorkflowFixture::Create("Workflow(" + className + ", " + Text(workflowId) + ")");
    *workflow = static_cast<IULQWorkflow*>(slot.Get());
    (*workflow)->AddRef();
    *handle = zeroHandles ? 0 : nextHandle_++;
    return S_OK;
}

// Records the close in closes before the injected result is chosen, so a failed close is still
// recorded.
HRESULT WorkflowManagerFixture::CloseWorkflow(GUID* workflowClass, LPCOLESTR workflowId, uint32_t handle) {
    std::string arguments = (workflowClass ? FixtureLog::ClassName(*workflowClass) : "null") + ", " + Text(workflowId) +
                            ", " + std::to_string(handle);
    closes.push_back(arguments);
    return Call("CloseWorkflow", arguments);
}

// Returns the workflow for this class and id, creating it as OpenWorkflow would, so a test can
// prepare it before the code under test opens it.
WorkflowFixture* WorkflowManagerFixture::Workflow(const GUID& workflowClass, std::u16string_view workflowId) {
    const std::string className = FixtureLog::ClassName(workflowClass);
    auto& slot = workflows_[{className, std::u16string(workflowId)}];
    if (!slot) slot = WorkflowFixture::Create("Workflow(" + className + ", " + U16ToUtf8(workflowId) + ")");
    return slot.Get();
}

// Unlike Workflow, this never creates one and yields null when the pair was never opened or
// prepared.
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

// Command-target queries go to the separate target named DispatcherTarget, so its Exec calls are
// logged under that name rather than CommandDispatcher.
HRESULT CommandDispatcherFixture::QueryInterface(REFIID iid, void** out) {
    if (out && iid == IID_IULQCommandTarget) return target_->QueryInterface(iid, out);
    return QueryInterfaceTable({{&IID_IULQCommandDispatcher, this}}, iid, out);
}

HRESULT CommandDispatcherFixture::BroadcastCommand(int32_t command, WPARAM wParam, LPARAM lParam) {
    return Call("BroadcastCommand", std::to_string(command) + ", " + std::to_string(wParam) + ", " + std::to_string(lParam));
}

// Same behaviour as CommandTargetFixture::QueryStatus: logs the first id and only sets the enabled
// flag when enabled is true.
HRESULT CommandDispatcherFixture::QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) {
    HRESULT hr = Call("QueryStatus", count && commands ? std::to_string(commands[0].command) : "none");
    if (Failed(hr)) return hr;
    if (!commands) return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
        if (enabled) commands[i].flags |= ULQCMDF_ENABLED;
    return S_OK;
}

// SourceFixture

ComPtr<SourceFixture> SourceFixture::Create(std::string name) {
    ComPtr<SourceFixture> source;
    source.Attach(new SourceFixture(std::move(name)));
    return source;
}

// The hasCatalog and hasEnabledState switches hide those interfaces, letting a test present a
// source that supports only the data source interface.
HRESULT SourceFixture::QueryInterface(REFIID iid, void** out) {
    if (out && ((iid == IID_IULQCatalog && !hasCatalog) || (iid == IID_IULQEnabledState && !hasEnabledState))) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return QueryInterfaceTable({{&IID_IULQDataSource, static_cast<IULQDataSource*>(this)},
                                {&IID_IULQCatalog, static_cast<IULQCatalog*>(this)},
                                {&IID_IULQEnabledState, static_cast<IULQEnabledState*>(this)}},
                               iid, out);
}

// These data source methods only log and return the injected result; their output arguments are
// left untouched.
HRESULT SourceFixture::QueryProducts(int32_t*, IULQDataSourceArgDesc**) { return Call("QueryProducts"); }
HRESULT SourceFixture::QueryRequirements(int32_t*, IULQDataSourceArgDesc**) { return Call("QueryRequirements"); }
HRESULT SourceFixture::SetArgTable(IULQDataSourceArgTable*) { return Call("SetArgTable"); }
HRESULT SourceFixture::GetArgTable(IULQDataSourceArgTable**) { return Call("GetArgTable"); }
HRESULT SourceFixture::SetHandle(uint32_t handle) { return Call("SetHandle", std::to_string(handle)); }
// Logs the argument index and broadcast type; the type is logged as -1 when no package is given.
HRESULT SourceFixture::SetDirty(int32_t argIndex, int32_t, _BroadcastPackage* package) {
    return Call("SetDirty", std::to_string(argIndex) + ", bt " + std::to_string(package ? int(package->bt) : -1));
}

// Adds an item named Item0, Item1 and so on by position, with attribute 9 set to the title, and a
// matching state of 0; the returned reference stays valid while items holds it.
ItemFixture& SourceFixture::AddItem(std::u16string_view title) {
    auto item = ItemFixture::Create("Item" + std::to_string(items.size()));
    // items and states grow together, so an index that is valid for one is valid for the other.
    item->attributes[9] = Variant::Text(title);
    items.push_back(item);
    states.push_back(0);
    return *item.Get();
}

HRESULT SourceFixture::GetCount(int32_t* value) {
    if (value) *value = 0;
    HRESULT hr = Call("GetCount");
    if (Failed(hr)) return hr;
    if (!value) return E_POINTER;
    *value = int32_t(items.size());
    return S_OK;
}

// Uses Injected, so item reads can be made to fail but never appear in the log; out-of-range
// indices give E_INVALIDARG.
HRESULT SourceFixture::GetItem(int32_t index, IULQCatalogItem** item) {
    if (item) *item = nullptr;
    if (HRESULT hr = Injected("GetItem"); Failed(hr)) return hr;
    if (!item) return E_POINTER;
    if (index < 0 || size_t(index) >= items.size()) return E_INVALIDARG;
    *item = items[size_t(index)].Get();
    (*item)->AddRef();
    return S_OK;
}

// Logs the mark in hex without padding, then sets or clears those bits; state 0x5 with mark 0x4
// and set 0 becomes 0x1.
HRESULT SourceFixture::SetItemState(int32_t index, uint32_t mark, int32_t set) {
    char markText[16];
    std::snprintf(markText, sizeof markText, "0x%X", unsigned(mark));
    HRESULT hr = Call("SetItemState", std::to_string(index) + ", " + markText + ", " + std::to_string(set));
    if (Failed(hr)) return hr;
    if (index < 0 || size_t(index) >= states.size()) return E_INVALIDARG;
    if (set) states[size_t(index)] |= mark;
    else states[size_t(index)] &= ~mark;
    return S_OK;
}

HRESULT SourceFixture::GetItemState(int32_t index, uint32_t* value) {
    if (value) *value = 0;
    if (HRESULT hr = Injected("GetItemState"); Failed(hr)) return hr;
    if (!value) return E_POINTER;
    if (index < 0 || size_t(index) >= states.size()) return E_INVALIDARG;
    *value = states[size_t(index)];
    return S_OK;
}

// Logs the catalog-dirty fields of the package whatever its broadcast type.
HRESULT SourceFixture::Notify(_BroadcastPackage* package) {
    if (!package) return Call("Notify", "null");
    return Call("Notify", "bt " + std::to_string(int(package->bt)) + ", reason " +
                              std::to_string(int(package->uData.bpCatalogDirty.Reason)) + ", item " +
                              std::to_string(package->uData.bpCatalogDirty.nItemId) + ", before " +
                              std::to_string(package->uData.bpCatalogDirty.nMovedBeforeItemId));
}

// ItemFixture

ComPtr<ItemFixture> ItemFixture::Create(std::string name) {
    ComPtr<ItemFixture> item;
    item.Attach(new ItemFixture(std::move(name)));
    return item;
}

HRESULT ItemFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQCatalogItem, this}}, iid, out);
}

HRESULT ItemFixture::GetKind(int32_t* value) {
    if (value) *value = 0;
    if (HRESULT hr = Injected("GetKind"); Failed(hr)) return hr;
    if (!value) return E_POINTER;
    *value = kind;
    return S_OK;
}

HRESULT ItemFixture::GetFlags(uint32_t* value) {
    if (value) *value = 0;
    if (HRESULT hr = Injected("GetFlags"); Failed(hr)) return hr;
    if (!value) return E_POINTER;
    *value = flags;
    return S_OK;
}

// A missing attribute returns S_FALSE with the output left empty by VariantInit; a present one is
// copied to the caller.
HRESULT ItemFixture::GetAttribute(int32_t attributeId, VARIANT* value) {
    if (value) VariantInit(value);
    if (HRESULT hr = Injected("GetAttribute"); Failed(hr)) return hr;
    if (!value) return E_POINTER;
    auto found = attributes.find(attributeId);
    if (found == attributes.end()) return S_FALSE;
    return VariantCopy(value, &found->second);
}

// Hands out a new reference to the editable object; the injected failure check comes before the
// pointer check.
HRESULT ItemFixture::GetEditableObject(IUnknown** object) {
    if (object) *object = nullptr;
    HRESULT hr = Call("GetEditableObject");
    if (Failed(hr)) return hr;
    if (!object) return E_POINTER;
    return editable.CopyTo(object);
}

// DisplayFixture

ComPtr<DisplayFixture> DisplayFixture::Create(std::string name) {
    ComPtr<DisplayFixture> display;
    display.Attach(new DisplayFixture(std::move(name)));
    return display;
}

// With hasOverlay false, the overlay interface is refused while the display and frame interfaces
// stay available.
HRESULT DisplayFixture::QueryInterface(REFIID iid, void** out) {
    if (out && iid == IID_IULQDisplayOverlay && !hasOverlay) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return QueryInterfaceTable({{&IID_IULQDisplay, static_cast<IULQDisplay*>(this)},
                                {&IID_IULQDisplayFrame, static_cast<IULQDisplayFrame*>(this)},
                                {&IID_IULQDisplayOverlay, static_cast<IULQDisplayOverlay*>(this)}},
                               iid, out);
}

HRESULT DisplayFixture::GetColourState(int32_t* state) {
    HRESULT hr = Call("GetColourState");
    if (Failed(hr)) return hr;
    if (!state) return E_POINTER;
    *state = colourState;
    return S_OK;
}

HRESULT DisplayFixture::GetColour(intptr_t a1, intptr_t a2, COLORREF* value) {
    HRESULT hr = Call("GetColour", Arguments({a1, a2}));
    if (Failed(hr)) return hr;
    if (!value) return E_POINTER;
    *value = colour;
    return S_OK;
}

// Joins values with ", ", so {3, -1} becomes "3, -1".
std::string DisplayFixture::Arguments(std::initializer_list<intptr_t> values) {
    std::string text;
    for (intptr_t v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

// DisplayManagerFixture

ComPtr<DisplayManagerFixture> DisplayManagerFixture::Create() {
    ComPtr<DisplayManagerFixture> manager;
    manager.Attach(new DisplayManagerFixture);
    return manager;
}

HRESULT DisplayManagerFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQDisplayList, this}}, iid, out);
}

// Returns a new reference to the display stored at index; an index with no display gives
// E_INVALIDARG.
HRESULT DisplayManagerFixture::GetDisplay(int32_t index, IULQDisplay** display) {
    if (display) *display = nullptr;
    HRESULT hr = Call("GetDisplay", std::to_string(index));
    if (Failed(hr)) return hr;
    if (!display) return E_POINTER;
    auto found = displays.find(index);
    if (found == displays.end()) return E_INVALIDARG;
    *display = found->second.Get();
    (*display)->AddRef();
    return S_OK;
}

// Only logs the release; displays are kept in the map.
HRESULT DisplayManagerFixture::ReleaseDisplay(int32_t index) { return Call("ReleaseDisplay", std::to_string(index)); }

// EditorModuleFixture

ComPtr<EditorModuleFixture> EditorModuleFixture::Create() {
    ComPtr<EditorModuleFixture> editors;
    editors.Attach(new EditorModuleFixture);
    return editors;
}

HRESULT EditorModuleFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQEditorModule, static_cast<IULQEditorModule*>(this)},
                                {&IID_IULQCurrentEditor, static_cast<IULQCurrentEditor*>(this)}},
                               iid, out);
}

// Returns this object as the editor, adding a reference for the caller.
HRESULT EditorModuleFixture::FindEditor(IUnknown** editor, int32_t editorType) {
    if (editor) *editor = nullptr;
    HRESULT hr = Call("FindEditor", std::to_string(editorType));
    if (Failed(hr)) return hr;
    if (!editor) return E_POINTER;
    // noEditor reports success without an editor: S_FALSE with the output left null.
    if (noEditor) return S_FALSE;
    *editor = static_cast<IULQEditorModule*>(this);
    AddRef();
    return S_OK;
}

HRESULT EditorModuleFixture::OpenInEditor(IUnknown* object, int32_t a, int32_t b, int32_t c) {
    return Call("OpenInEditor", std::string(object ? "object" : "null") + ", " + std::to_string(a) + ", " +
                                    std::to_string(b) + ", " + std::to_string(c));
}

// Returns this object through the current-editor interface together with currentType, and clears
// both outputs first.
HRESULT EditorModuleFixture::GetCurrentEditor(IUnknown** editor, int32_t* editorType) {
    if (editor) *editor = nullptr;
    if (editorType) *editorType = 0;
    HRESULT hr = Call("GetCurrentEditor");
    if (Failed(hr)) return hr;
    if (!editor || !editorType) return E_POINTER;
    *editor = static_cast<IULQCurrentEditor*>(this);
    AddRef();
    *editorType = currentType;
    return S_OK;
}

// Reports the configured state after the injected failure check.
HRESULT SourceFixture::GetState(int32_t* value) {
    if (value) *value = 0;
    HRESULT hr = Call("GetState");
    if (Failed(hr)) return hr;
    if (!value) return E_POINTER;
    *value = state;
    return S_OK;
}

// ValueTargetFixture

ComPtr<ValueTargetFixture> ValueTargetFixture::Create() {
    ComPtr<ValueTargetFixture> target;
    target.Attach(new ValueTargetFixture);
    return target;
}

HRESULT ValueTargetFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQValueTarget, static_cast<IULQValueTarget*>(this)},
                                {&IID_IULQDataSource, static_cast<IULQDataSource*>(this)}},
                               iid, out);
}

// Logs string values as their text and any other value as vt followed by its type number.
HRESULT ValueTargetFixture::SetValue(int32_t index, VARIANT value) {
    std::string text = value.vt == VT_BSTR && value.bstrVal ? U16ToUtf8(U16View(value.bstrVal)) : "vt " + std::to_string(value.vt);
    return Call("SetValue", std::to_string(index) + ", " + text);
}

HRESULT ValueTargetFixture::SetDirty(int32_t argIndex, int32_t enumIndex, _BroadcastPackage* package) {
    return Call("SetDirty", std::to_string(argIndex) + ", " + std::to_string(enumIndex) + ", bt " +
                                std::to_string(package ? int(package->bt) : -1));
}

// PlugInFixture

ComPtr<PlugInFixture> PlugInFixture::Create(std::string name, bool zorvex) {
    ComPtr<PlugInFixture> plugIn;
    plugIn.Attach(new PlugInFixture(std::move(name), zorvex));
    return plugIn;
}

// The constructor flag fixes which single plug-in interface this object answers to.
HRESULT PlugInFixture::QueryInterface(REFIID iid, void** out) {
    if (zorvex_) return QueryInterfaceTable({{&IID_IULQZorvexPlugIn, static_cast<IULQZorvexPlugIn*>(this)}}, iid, out);
    return QueryInterfaceTable({{&IID_IULQDralithPlugIn, static_cast<IULQDralithPlugIn*>(this)}}, iid, out);
}

// When replacement is set, the caller's string is freed and replaced even if an injected failure
// is returned.
HRESULT PlugInFixture::HandOver(BSTR* text) {
    HRESULT hr = Call("HandOver", text ? Text(*text) : "null");
    if (text && replacement) {
        SysFreeString(*text);
        *text = SysAllocStringLen(replacement->data(), UINT(replacement->size()));
    }
    return hr;
}

// LinkManagerFixture

ComPtr<LinkManagerFixture> LinkManagerFixture::Create() {
    ComPtr<LinkManagerFixture> links;
    links.Attach(new LinkManagerFixture);
    return links;
}

HRESULT LinkManagerFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQLinkManager, this}}, iid, out);
}

// Shared argument text for AddLink and RemoveLink; the dependent pointer is logged only as the
// word dependent.
std::string LinkManagerFixture::Describe(uint32_t sourceHandle, int32_t sourceIndex, int32_t dependentIndex) const {
    return std::to_string(sourceHandle) + ", " + std::to_string(sourceIndex) + ", dependent, " + std::to_string(dependentIndex);
}

// Successful calls are appended to links and dependents at the same position, which Broadcast
// relies on to pair each entry with its dependent.
HRESULT LinkManagerFixture::AddLink(uint32_t sourceHandle, int32_t sourceIndex, IULQDataSource* dependent,
                                    int32_t dependentIndex) {
    const std::string arguments = Describe(sourceHandle, sourceIndex, dependentIndex);
    HRESULT hr = Call("AddLink", arguments);
    if (Succeeded(hr)) {
        links.push_back("AddLink(" + arguments + ")");
        dependents.push_back(dependent);
    }
    return hr;
}

HRESULT LinkManagerFixture::RemoveLink(uint32_t sourceHandle, int32_t sourceIndex, IULQDataSource* dependent,
                                       int32_t dependentIndex) {
    const std::string arguments = Describe(sourceHandle, sourceIndex, dependentIndex);
    HRESULT hr = Call("RemoveLink", arguments);
    if (Succeeded(hr)) {
        links.push_back("RemoveLink(" + arguments + ")");
        dependents.push_back(dependent);
    }
    return hr;
}

void LinkManagerFixture::Broadcast(_BroadcastPackage package) {
    // Linked: added and not removed since, counted per dependent.
    std::map<IULQDataSource*, int> linked;
    // Each AddLink entry counts +1 and each RemoveLink -1 for its dependent; Add, Add, Remove for
    // one dependent nets 1.
    for (size_t i = 0; i < links.size(); ++i) linked[dependents[i]] += links[i].rfind("AddLink", 0) == 0 ? 1 : -1;
    // Each dependent with a positive net count gets exactly one SetDirty, with indices 0 and a
    // pointer to this method's copy of the package; calls follow pointer order in the map, not the
    // order links were added.
    for (auto& [dependent, n] : linked)
        if (n > 0) dependent->SetDirty(0, 0, &package);
}

// Any non-null source gets handle 77; the injected failure check comes before the null checks.
HRESULT LinkManagerFixture::GetDataSourceHandle(IULQDataSource* source, uint32_t* handle) {
    if (handle) *handle = 0;
    HRESULT hr = Call("GetDataSourceHandle");
    if (Failed(hr)) return hr;
    if (!source || !handle) return E_POINTER;
    *handle = 77;
    return S_OK;
}

// ArgDescFixture and ArgTableFixture

namespace {
// Non-owning pointers to the most recent ArgDesc and ArgTable made by the registered factories;
// the ToolkitClasses destructor clears them.
ArgDescFixture*& LastDesc() {
    static ArgDescFixture* last = nullptr;
    return last;
}
ArgTableFixture*& LastTable() {
    static ArgTableFixture* last = nullptr;
    return last;
}
// Shared managers created on demand by ToolkitClasses accessors; every object table from the
// factory gets these same instances.
ComPtr<WorkflowManagerFixture>& SharedWorkflows() {
    static ComPtr<WorkflowManagerFixture> shared;
    return shared;
}
ComPtr<LinkManagerFixture>& SharedLinks() {
    static ComPtr<LinkManagerFixture> shared;
    return shared;
}
ComPtr<EditorModuleFixture>& SharedEditors() {
    static ComPtr<EditorModuleFixture> shared;
    return shared;
}
ComPtr<DisplayManagerFixture>& SharedDisplays() {
    static ComPtr<DisplayManagerFixture> shared;
    return shared;
}
}  // namespace

ComPtr<ArgDescFixture> ArgDescFixture::Create() {
    ComPtr<ArgDescFixture> desc;
    desc.Attach(new ArgDescFixture);
    return desc;
}

HRESULT ArgDescFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQDataSourceArgDesc, static_cast<IULQDataSourceArgDesc*>(this)},
                                {&IID_IULQModule, static_cast<IULQModule*>(this)}},
                               iid, out);
}

// The type is stored before logging, so it changes even when an injected failure is returned; the
// catalog type is logged as catalog and others as their id string.
HRESULT ArgDescFixture::SetDataType(GUID* typeGuid) {
    if (typeGuid) dataType = *typeGuid;
    return Call("SetDataType", !typeGuid ? "null" : *typeGuid == ULQDATATYPE_Catalog ? "catalog" : U16ToUtf8(GuidToString(*typeGuid)));
}

HRESULT ArgDescFixture::GetDataType(GUID*) { return Call("GetDataType"); }

// Stores the context before logging; a null string is stored as empty and logged as null.
HRESULT ArgDescFixture::SetDataContext(BSTR text) {
    context = text ? std::u16string(U16View(text)) : u"";
    return Call("SetDataContext", Text(text));
}

HRESULT ArgDescFixture::GetDataContext(BSTR*) { return Call("GetDataContext"); }
HRESULT ArgDescFixture::Init(IULQObjectTable* table) { return Call("Init", table ? "table" : "null"); }

ComPtr<ArgTableFixture> ArgTableFixture::Create() {
    ComPtr<ArgTableFixture> table;
    table.Attach(new ArgTableFixture);
    return table;
}

HRESULT ArgTableFixture::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IULQDataSourceArgTable, static_cast<IULQDataSourceArgTable*>(this)},
                                {&IID_IULQModule, static_cast<IULQModule*>(this)}},
                               iid, out);
}

HRESULT ArgTableFixture::InitArray(int32_t count) { return Call("InitArray", std::to_string(count)); }

// Keeps only the interface; index and product index are logged but not stored.
HRESULT ArgTableFixture::SetArgument(int32_t index, IUnknown* ifc, int32_t prodIndex) {
    argument = ifc;
    return Call("SetArgument", std::to_string(index) + ", " + (ifc ? "source" : "null") + ", " + std::to_string(prodIndex));
}

// Keeps the data source pointer and logs it as control or null.
HRESULT ArgTableFixture::SetDataSource(IULQDataSource* ifc) {
    dataSource = ifc;
    return Call("SetDataSource", ifc ? "control" : "null");
}

HRESULT ArgTableFixture::Init(IULQObjectTable* table) { return Call("Init", table ? "table" : "null"); }

// ToolkitClasses

WorkflowManagerFixture& ToolkitClasses::Workflows() {
    // Created on first use after a reset, so each ToolkitClasses scope starts with a fresh
    // manager.
    if (!SharedWorkflows()) SharedWorkflows() = WorkflowManagerFixture::Create();
    return *SharedWorkflows().Get();
}

LinkManagerFixture& ToolkitClasses::Links() {
    if (!SharedLinks()) SharedLinks() = LinkManagerFixture::Create();
    return *SharedLinks().Get();
}

// Optional hook run on each object table after it has been filled, so a test can add or replace
// services; the destructor clears it.
std::function<void(ObjectTableFixture&)>& ToolkitClasses::Prepare() {
    static std::function<void(ObjectTableFixture&)> prepare;
    return prepare;
}

EditorModuleFixture& ToolkitClasses::Editors() {
    if (!SharedEditors()) SharedEditors() = EditorModuleFixture::Create();
    return *SharedEditors().Get();
}

DisplayManagerFixture& ToolkitClasses::Displays() {
    if (!SharedDisplays()) SharedDisplays() = DisplayManagerFixture::Create();
    return *SharedDisplays().Get();
}

ArgDescFixture* ToolkitClasses::LastArgDesc() { return LastDesc(); }
ArgTableFixture* ToolkitClasses::LastArgTable() { return LastTable(); }

// Resets every shared piece of state before registering factories, so nothing from an earlier test
// leaks into this one.
ToolkitClasses::ToolkitClasses(bool withObjectTable) {
    FixtureLog::Clear();
    SettingsServiceFixture::ClearStore();
    SharedWorkflows().Reset();
    SharedLinks().Reset();
    SharedEditors().Reset();
    SharedDisplays().Reset();
    // Without the object table factory, the code under test has to obtain services some other way;
    // the other factories are always registered.
    if (withObjectTable)
        Register(CLSID_ULQObjectTable, [] {
            FixtureLog::Calls().push_back("Create(ObjectTable)");
            auto table = ObjectTableFixture::CreateWithServices();
            // Replaces the workflow manager that CreateWithServices inserted, so every table
            // shares the manager a test reaches through Workflows.
            table->Insert(CLSID_ULQWorkflowManager, &Workflows());
            table->Insert(CLSID_ULQLinkManager, &Links());
            table->Insert(CLSID_ULQEditorModule, static_cast<IULQEditorModule*>(&Editors()));
            table->Insert(CLSID_ULQCurrentEditorModule, static_cast<IULQEditorModule*>(&Editors()));
            table->Insert(CLSID_ULQDisplayManager, &Displays());
            // Runs after all built-in services are in place, so the hook's inserts take
            // precedence.
            if (Prepare()) Prepare()(*table.Get());
            // The factory then queries this for the interface the caller requested.
            return ComPtr<IUnknown>(static_cast<IULQObjectTable*>(table.Get()));
        }, cookies_);
    Register(CLSID_ULQStandaloneDisplay, [] {
        FixtureLog::Calls().push_back("Create(StandaloneDisplay)");
        return ComPtr<IUnknown>(static_cast<IULQDisplay*>(DisplayFixture::Create("StandaloneDisplay").Get()));
    }, cookies_);
    // Records the last created instance so a test can inspect it after the code under test has
    // made it.
    Register(CLSID_ULQDataSourceArgDesc, [] {
        FixtureLog::Calls().push_back("Create(ArgDesc)");
        auto desc = ArgDescFixture::Create();
        LastDesc() = desc.Get();
        return ComPtr<IUnknown>(static_cast<IULQDataSourceArgDesc*>(desc.Get()));
    }, cookies_);
    Register(CLSID_ULQDataSourceArgTable, [] {
        FixtureLog::Calls().push_back("Create(ArgTable)");
        auto table = ArgTableFixture::Create();
        LastTable() = table.Get();
        return ComPtr<IUnknown>(static_cast<IULQDataSourceArgTable*>(table.Get()));
    }, cookies_);
    // These three factories create their services without a Create entry in the log.
    Register(CLSID_ULQErrorLog, [] { return ComPtr<IUnknown>(static_cast<IULQErrorLog*>(ErrorLogFixture::Create().Get())); }, cookies_);
    Register(CLSID_ULQStringService, [] { return ComPtr<IUnknown>(static_cast<IULQStringTable*>(StringServiceFixture::Create().Get())); }, cookies_);
    Register(CLSID_ULQSettingsService, [] { return ComPtr<IUnknown>(static_cast<IULQRegistry*>(SettingsServiceFixture::Create().Get())); }, cookies_);
}

// Revokes the factories first so no new fixtures are made while the shared state is being torn
// down.
ToolkitClasses::~ToolkitClasses() {
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    SharedWorkflows().Reset();
    SharedLinks().Reset();
    SharedEditors().Reset();
    SharedDisplays().Reset();
    // Clearing the hook and the last-instance pointers keeps a later test from reaching objects
    // from this scope.
    Prepare() = nullptr;
    LastDesc() = nullptr;
    LastTable() = nullptr;
    FixtureLog::Clear();
    SettingsServiceFixture::ClearStore();
}

}  // namespace quorvine::test
