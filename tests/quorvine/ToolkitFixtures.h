// Stand-ins for the catalog toolkit's components. Every fixture writes its calls into one ordered log,
// answers a failure injected for one of its operations once, and shows its reference count; the object
// table counts every get and give-back by class and by name, so a test can check that each successful
// acquisition was given back exactly once.
#pragma once

#include "toolkit/Components.h"
#include "toolkit/DisplayOps.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvine::test {

class FixtureLog {
public:
    // "Fixture.Operation(arguments)" in call order.
    static std::vector<std::string>& Calls();
    // How many logged calls begin with `prefix`.
    static int Count(const std::string& prefix);
    // Empties the log and forgets every injected failure.
    static void Clear();
    // The next call of `operation` ("ObjectTable.GetObject") answers `code`, once.
    static void FailOnce(const std::string& operation, HRESULT code);
    // The name a log gives a class: the toolkit's components by name, any other as its GUID.
    static std::string ClassName(const GUID& classId);
    static std::string Hex(HRESULT code);
};

class Fixture {
public:
    ULONG RefCount() const { return refs_; }

protected:
    explicit Fixture(std::string name) : name_(std::move(name)) {}
    virtual ~Fixture() = default;
    // Logs the call and answers the failure injected for it, or S_OK.
    HRESULT Call(const char* operation, const std::string& arguments = "");
    // The failure injected for a call that is not logged (the many reads of a rebuild), or S_OK.
    HRESULT Injected(const char* operation);

    std::string name_;
    std::atomic<ULONG> refs_{1};
};

#define QP7_FIXTURE_REFCOUNT                     \
    ULONG AddRef() override { return ++refs_; }  \
    ULONG Release() override {                   \
        ULONG n = --refs_;                       \
        if (n == 0) delete this;                 \
        return n;                                \
    }

class ObjectTableFixture final : public IULQObjectTable,
                                 public IULQNamedObjectTable,
                                 public IULQObjectTableStatus,
                                 public Fixture {
public:
    // A table holding a fresh error log, string service, settings service, workflow manager and command
    // dispatcher.
    static ComPtr<ObjectTableFixture> CreateWithServices();
    static ComPtr<ObjectTableFixture> CreateEmpty();
    // The tables alive now, oldest first, however they were made (the control makes its own).
    static std::vector<ObjectTableFixture*> Alive();

    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT

    HRESULT GetObject(GUID* classId, IUnknown** object) override;
    HRESULT ReleaseObject(GUID* classId) override;
    HRESULT InsertObject(GUID* classId, IUnknown* object) override;

    HRESULT GetNamedObject(GUID* classId, LPCOLESTR name, IUnknown** object) override;
    HRESULT ReleaseNamedObject(GUID* classId, LPCOLESTR name) override;
    HRESULT RegisterNamedObject(GUID* classId, LPCOLESTR name, IUnknown* object) override;
    HRESULT RevokeNamedObject(GUID* classId, LPCOLESTR name) override;

    HRESULT Reserved1() override;
    HRESULT GetStatus(int32_t* status) override;

    void Insert(const GUID& classId, IUnknown* object);
    IUnknown* Service(const GUID& classId) const;
    IUnknown* Registered(const GUID& classId, std::u16string_view name) const;

    // Successful gets and give-backs, by class name and by object name.
    int Gets(const GUID& classId) const;
    int Releases(const GUID& classId) const;
    int NamedGets(std::u16string_view name) const;
    int NamedReleases(std::u16string_view name) const;
    // Every class and every name given back exactly as often as it was got.
    bool Balanced() const;

private:
    ObjectTableFixture();
    ~ObjectTableFixture() override;

    std::map<std::string, ComPtr<IUnknown>> services_;
    std::map<std::pair<std::string, std::u16string>, IUnknown*> named_;  // no counted reference: see Register
    std::map<std::string, int> gets_, releases_;
    std::map<std::u16string, int> namedGets_, namedReleases_;
};

class ErrorLogFixture final : public IULQErrorLog, public Fixture {
public:
    static ComPtr<ErrorLogFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT LogError(HRESULT code, const char* sourceFile, int32_t line) override;
    HRESULT LogWarning(LPCOLESTR message, int32_t severity, const char* sourceFile, int32_t line) override;

private:
    ErrorLogFixture() : Fixture("ErrorLog") {}
};

// Number to text: a text set for the number, otherwise the number's decimal text.
class StringServiceFixture final : public IULQStringTable, public IULQStringLookup, public Fixture {
public:
    static ComPtr<StringServiceFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT GetString(int32_t number, BSTR* text) override;
    std::map<int32_t, std::u16string> strings;

private:
    StringServiceFixture() : Fixture("StringService") {}
};

// %APP% expands to the test's application name; preferences live in one store for the whole process.
class SettingsServiceFixture final : public IULQPathExpander, public IULQRegistry, public Fixture {
public:
    static constexpr const char16_t* AppName = u"QuorvineTest";
    static ComPtr<SettingsServiceFixture> Create();
    static void ClearStore();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT ExpandPath(LPCOLESTR path, BSTR* expanded) override;
    HRESULT ReadValue(const char* keyPath, const char* valueName, VARIANT defaultValue, VARIANT* value) override;
    HRESULT WriteValue(const char* keyPath, const char* valueName, VARIANT value) override;

private:
    SettingsServiceFixture() : Fixture("SettingsService") {}
};

// Records Exec and QueryStatus ("<name>.Exec(command, wparam, lparam)", numbers in decimal); QueryStatus
// reports the enabled flag.
class CommandTargetFixture final : public IULQCommandTarget, public Fixture {
public:
    static ComPtr<CommandTargetFixture> Create(std::string name);
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT Exec(int32_t command, WPARAM wParam, LPARAM lParam) override;
    HRESULT QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) override;
    bool enabled = true;

private:
    explicit CommandTargetFixture(std::string name) : Fixture(std::move(name)) {}
};

// A catalog item: kind, flags, attributes by id (a missing one reads as S_FALSE without a value) and an
// editable object. Reads are not logged; "<name>.GetAttribute" and the others can still be made to fail.
class ItemFixture final : public IULQCatalogItem, public Fixture {
public:
    static ComPtr<ItemFixture> Create(std::string name);
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT GetKind(int32_t* kind) override;
    HRESULT GetFlags(uint32_t* flags) override;
    HRESULT GetAttribute(int32_t attributeId, VARIANT* value) override;
    HRESULT GetEditableObject(IUnknown** object) override;
    int32_t kind = 0;
    uint32_t flags = 0;
    std::map<int32_t, Variant> attributes;
    ComPtr<IUnknown> editable;

private:
    explicit ItemFixture(std::string name) : Fixture(std::move(name)) {}
};

// What a workflow step or a named data source gives the control: a data source, answering the catalog and
// the enabled-state interface when asked to. The catalog's items are `items`, their marks `states`;
// SetItemState and Notify are logged, the reads are not.
class SourceFixture final : public IULQDataSource, public IULQCatalog, public IULQEnabledState, public Fixture {
public:
    static ComPtr<SourceFixture> Create(std::string name = "Source");
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    // IULQDataSource
    HRESULT QueryProducts(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) override;
    HRESULT QueryRequirements(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) override;
    HRESULT SetArgTable(IULQDataSourceArgTable* ifc) override;
    HRESULT GetArgTable(IULQDataSourceArgTable** ifc) override;
    HRESULT SetHandle(uint32_t dataSrcHandle) override;
    HRESULT SetDirty(int32_t argIndex, int32_t nEnumIndex, _BroadcastPackage* pBPPackage) override;
    // IULQCatalog
    HRESULT GetCount(int32_t* count) override;
    HRESULT GetItem(int32_t index, IULQCatalogItem** item) override;
    HRESULT SetItemState(int32_t index, uint32_t mark, int32_t set) override;
    HRESULT GetItemState(int32_t index, uint32_t* state) override;
    HRESULT Notify(_BroadcastPackage* package) override;
    // IULQEnabledState
    HRESULT GetState(int32_t* state) override;

    bool hasCatalog = true;
    bool hasEnabledState = true;
    int32_t state = 1;
    std::vector<ComPtr<ItemFixture>> items;
    std::vector<uint32_t> states;
    // Adds an item named "Item<n>" with that title and returns it.
    ItemFixture& AddItem(std::u16string_view title);

private:
    explicit SourceFixture(std::string name) : Fixture(std::move(name)) {}
};

// The object of an update step: SetValue and SetDirty are logged.
class ValueTargetFixture final : public IULQValueTarget, public IULQDataSource, public Fixture {
public:
    static ComPtr<ValueTargetFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT SetValue(int32_t index, VARIANT value) override;
    HRESULT QueryProducts(int32_t*, IULQDataSourceArgDesc**) override { return E_NOTIMPL; }
    HRESULT QueryRequirements(int32_t*, IULQDataSourceArgDesc**) override { return E_NOTIMPL; }
    HRESULT SetArgTable(IULQDataSourceArgTable*) override { return E_NOTIMPL; }
    HRESULT GetArgTable(IULQDataSourceArgTable**) override { return E_NOTIMPL; }
    HRESULT SetHandle(uint32_t) override { return E_NOTIMPL; }
    HRESULT SetDirty(int32_t argIndex, int32_t nEnumIndex, _BroadcastPackage* pBPPackage) override;

private:
    ValueTargetFixture() : Fixture("ValueTarget") {}
};

// A plug-in answering one of the two plug-in interfaces: it logs the text it is handed and, when
// `replacement` is set, puts a new text in its place (freeing the one it was given).
class PlugInFixture final : public IULQZorvexPlugIn, public IULQDralithPlugIn, public Fixture {
public:
    static ComPtr<PlugInFixture> Create(std::string name, bool zorvex);
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT HandOver(BSTR* text) override;
    std::optional<std::u16string> replacement;

private:
    PlugInFixture(std::string name, bool zorvex) : Fixture(std::move(name)), zorvex_(zorvex) {}
    bool zorvex_;
};

// Links are logged with the dependent named "control" when it is the one in `control`, else "other".
// A data source's handle is the one set for it in `handles`, or 77.
class LinkManagerFixture final : public IULQLinkManager, public Fixture {
public:
    static ComPtr<LinkManagerFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT AddLink(uint32_t sourceHandle, int32_t sourceIndex, IULQDataSource* dependent, int32_t dependentIndex) override;
    HRESULT RemoveLink(uint32_t sourceHandle, int32_t sourceIndex, IULQDataSource* dependent, int32_t dependentIndex) override;
    HRESULT GetDataSourceHandle(IULQDataSource* source, uint32_t* handle) override;
    std::vector<std::string> links;  // the log of AddLink and RemoveLink alone
    std::vector<IULQDataSource*> dependents;
    // Tells every dependent still linked, as the toolkit does when a source changes.
    void Broadcast(_BroadcastPackage package);

private:
    LinkManagerFixture() : Fixture("LinkManager") {}
    std::string Describe(uint32_t sourceHandle, int32_t sourceIndex, int32_t dependentIndex) const;
};

// The argument description and the argument table: every call logged.
class ArgDescFixture final : public IULQDataSourceArgDesc, public IULQModule, public Fixture {
public:
    static ComPtr<ArgDescFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT SetDataType(GUID* typeGuid) override;
    HRESULT GetDataType(GUID* typeGuid) override;
    HRESULT SetDataContext(BSTR context) override;
    HRESULT GetDataContext(BSTR* context) override;
    HRESULT SetMinValue(VARIANT) override { return Call("SetMinValue"); }
    HRESULT GetMinValue(VARIANT*) override { return Call("GetMinValue"); }
    HRESULT SetMaxValue(VARIANT) override { return Call("SetMaxValue"); }
    HRESULT GetMaxValue(VARIANT*) override { return Call("GetMaxValue"); }
    HRESULT SetDefaultValue(VARIANT) override { return Call("SetDefaultValue"); }
    HRESULT GetDefaultValue(VARIANT*) override { return Call("GetDefaultValue"); }
    HRESULT GetOptionalFlag(int32_t*) override { return Call("GetOptionalFlag"); }
    HRESULT SetOptionalFlag(int32_t) override { return Call("SetOptionalFlag"); }
    HRESULT SetControlType(GUID*) override { return Call("SetControlType"); }
    HRESULT GetControlType(GUID*) override { return Call("GetControlType"); }
    HRESULT Init(IULQObjectTable* table) override;
    HRESULT GetULQType(uint32_t*) override { return Call("GetULQType"); }
    HRESULT GetULQName(BSTR*) override { return Call("GetULQName"); }
    HRESULT TestMethods(int32_t, int32_t) override { return Call("TestMethods"); }
    GUID dataType{};
    std::u16string context;

private:
    ArgDescFixture() : Fixture("ArgDesc") {}
};

class ArgTableFixture final : public IULQDataSourceArgTable, public IULQModule, public Fixture {
public:
    static ComPtr<ArgTableFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT InitArray(int32_t count) override;
    HRESULT SetArgument(int32_t index, IUnknown* ifc, int32_t prodIndex) override;
    HRESULT GetArgument(int32_t, IUnknown**, int32_t*) override { return Call("GetArgument"); }
    HRESULT GetCount(int32_t*) override { return Call("GetCount"); }
    HRESULT SetDataSource(IULQDataSource* ifc) override;
    HRESULT GetDataSource(IULQDataSource**) override { return Call("GetDataSource"); }
    HRESULT GetSmartArgGenerator(IULQSmartArgGenerator**) override { return Call("GetSmartArgGenerator"); }
    HRESULT SetSmartArgGenerator(IULQSmartArgGenerator*) override { return Call("SetSmartArgGenerator"); }
    HRESULT GetRealParent(int32_t, IUnknown**, int32_t*) override { return Call("GetRealParent"); }
    HRESULT GetArgumentHandle(int32_t, uint32_t*) override { return Call("GetArgumentHandle"); }
    HRESULT SetArgumentHandle(int32_t, uint32_t) override { return Call("SetArgumentHandle"); }
    HRESULT Init(IULQObjectTable* table) override;
    HRESULT GetULQType(uint32_t*) override { return Call("GetULQType"); }
    HRESULT GetULQName(BSTR*) override { return Call("GetULQName"); }
    HRESULT TestMethods(int32_t, int32_t) override { return Call("TestMethods"); }
    ComPtr<IUnknown> argument;
    IULQDataSource* dataSource = nullptr;  // not counted: the data source holds the table

private:
    ArgTableFixture() : Fixture("ArgTable") {}
};

// A workflow: itself a command target (step -1), and its steps, made on first asking, each a command target
// named "<workflow>.Step<n>" with handle 100 + n.
class WorkflowFixture final : public IULQWorkflow, public Fixture {
public:
    static ComPtr<WorkflowFixture> Create(std::string name);
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT GetStep(int32_t step, IUnknown** stepObject, uint32_t* handle) override;
    CommandTargetFixture* Target() const { return target_.Get(); }
    CommandTargetFixture* Step(int32_t step);
    // Puts another object at a step, with the handle GetStep gives for it.
    void SetStep(int32_t step, IUnknown* object, uint32_t handle);

private:
    explicit WorkflowFixture(std::string name);
    ComPtr<CommandTargetFixture> target_;
    std::map<int32_t, ComPtr<CommandTargetFixture>> steps_;
    std::map<int32_t, std::pair<ComPtr<IUnknown>, uint32_t>> placed_;
};

// Workflows by class and id, one object for each pair, named "Workflow(<class>, <id>)"; handles count up
// from 1 unless `zeroHandles` is set. Every close is logged and kept.
class WorkflowManagerFixture final : public IULQWorkflowManager, public Fixture {
public:
    static ComPtr<WorkflowManagerFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT OpenWorkflow(GUID* workflowClass, LPCOLESTR workflowId, IUnknown** workflow, uint32_t* handle) override;
    HRESULT CloseWorkflow(GUID* workflowClass, LPCOLESTR workflowId, uint32_t handle) override;
    WorkflowFixture* Find(const GUID& workflowClass, std::u16string_view workflowId) const;
    // The workflow of the pair, made now when it does not exist yet.
    WorkflowFixture* Workflow(const GUID& workflowClass, std::u16string_view workflowId);
    bool zeroHandles = false;
    std::vector<std::string> closes;  // "<class>, <id>, <handle>"
    int Opened() const { return int(nextHandle_ - 1); }

private:
    WorkflowManagerFixture() : Fixture("WorkflowManager") {}
    std::map<std::pair<std::string, std::u16string>, ComPtr<WorkflowFixture>> workflows_;
    uint32_t nextHandle_ = 1;
};

// A display with both companions; every operation is logged ("<name>.Display7(1, 2, 3, 4, 5)"). Its colour
// state and colour are set by the test; without `hasOverlay` it lacks the second companion.
class DisplayFixture final : public IULQDisplay, public IULQDisplayFrame, public IULQDisplayOverlay, public Fixture {
public:
    static ComPtr<DisplayFixture> Create(std::string name);
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT GetColourState(int32_t* state) override;
    HRESULT Display2() override { return Call("Display2"); }
    HRESULT GetColour(intptr_t a1, intptr_t a2, COLORREF* colour) override;
#define QP7_LOGGED_OP(name, count, lazy) \
    HRESULT name(QP7_ARGS_##count) override { return Call(#name, Arguments({QP7_NAMES_##count})); }
    QP7_DISPLAY_FRAME_OPS(QP7_LOGGED_OP)
    QP7_DISPLAY_OVERLAY_OPS(QP7_LOGGED_OP)
    QP7_DISPLAY_OPS(QP7_LOGGED_OP)
#undef QP7_LOGGED_OP
    int32_t colourState = 0;
    COLORREF colour = 0;
    bool hasOverlay = true;

private:
    explicit DisplayFixture(std::string name) : Fixture(std::move(name)) {}
    static std::string Arguments(std::initializer_list<intptr_t> values);
};

// Displays by index; GetDisplay of an index it lacks fails with E_INVALIDARG.
class DisplayManagerFixture final : public IULQDisplayList, public Fixture {
public:
    static ComPtr<DisplayManagerFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT GetDisplay(int32_t index, IULQDisplay** display) override;
    HRESULT ReleaseDisplay(int32_t index) override;
    std::map<int32_t, ComPtr<DisplayFixture>> displays;

private:
    DisplayManagerFixture() : Fixture("DisplayManager") {}
};

// The editor module finds an editor of any type unless `noEditor`; the current-editor module answers
// `currentType`.
class EditorModuleFixture final : public IULQEditorModule, public IULQCurrentEditor, public Fixture {
public:
    static ComPtr<EditorModuleFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT FindEditor(IUnknown** editor, int32_t editorType) override;
    HRESULT OpenInEditor(IUnknown* object, int32_t a, int32_t b, int32_t c) override;
    HRESULT GetCurrentEditor(IUnknown** editor, int32_t* editorType) override;
    bool noEditor = false;
    int32_t currentType = 0;

private:
    EditorModuleFixture() : Fixture("Editor") {}
};

// Broadcasts are logged; QueryInterface for IULQCommandTarget answers its sending target, "DispatcherTarget".
class CommandDispatcherFixture final : public IULQCommandDispatcher, public Fixture {
public:
    static ComPtr<CommandDispatcherFixture> Create();
    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_FIXTURE_REFCOUNT
    HRESULT BroadcastCommand(int32_t command, WPARAM wParam, LPARAM lParam) override;
    HRESULT QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) override;
    CommandTargetFixture* Target() const { return target_.Get(); }
    bool enabled = true;

private:
    CommandDispatcherFixture();
    ComPtr<CommandTargetFixture> target_;
};

// Registers the fixtures' classes in the layer's class table for as long as it lives, so the control
// module creates them by class identifier; the log starts empty and so does the preference store. Each
// creation is logged as "Create(<class>)".
class ToolkitClasses {
public:
    // Without the object table's class, the control cannot join the toolkit.
    explicit ToolkitClasses(bool withObjectTable = true);
    // Every table the control makes shares these services, so a test sets them up before the control
    // makes its table.
    static WorkflowManagerFixture& Workflows();
    static LinkManagerFixture& Links();
    // Both the editor module and the current-editor module.
    static EditorModuleFixture& Editors();
    static DisplayManagerFixture& Displays();
    // Runs on every table the control makes, before the control sees it (named objects, failures).
    static std::function<void(ObjectTableFixture&)>& Prepare();
    // The argument description and table the control made last.
    static ArgDescFixture* LastArgDesc();
    static ArgTableFixture* LastArgTable();
    ~ToolkitClasses();
    ToolkitClasses(const ToolkitClasses&) = delete;
    ToolkitClasses& operator=(const ToolkitClasses&) = delete;

private:
    std::vector<DWORD> cookies_;
};

}  // namespace quorvine::test
