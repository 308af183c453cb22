/*
 * Turns a button's handler text into command records and later sends those commands. Init must run
 * first, since Execute answers E_UNEXPECTED without it. ParseButtonHandler runs once: in direct
 * mode it keeps a single dispatcher command in the direct fields, and otherwise ResolveHandlerId
 * or AddWorkflowCommand fill commands_ with workflow, named-object or dispatcher records. Execute
 * walks those records in order. Workflow records keep their workflow open until ReleaseCommands
 * closes it, and that call also clears parsed_ so that another parse is allowed.
 */
#include "ButtonHelper.h"

#include "StringUtilities.h"
#include "platform/Text.h"

#include <new>
#include <string_view>

namespace quorvine {

namespace {

// Each warning is logged through Warn at severity 3, followed by the failing code.
constexpr const char16_t* InvalidHandlerWarning =
    u"Warning: A button has specified an invalid WorkflowID/WorkflowStep in the HandlerID field. This button will not "
    u"function properly.";
constexpr const char16_t* InvalidWParamWarning = u"Warning: A button has specified an invalid WPARAM - using 0";
constexpr const char16_t* InvalidLParamWarning = u"Warning: A button has specified an invalid LPARAM - using 0";
constexpr const char16_t* InvalidStepWarning =
    u"Warning: A button in your catalog has specified an invalid HandlerID and/or HandlerStep field. This button "
    u"will not function properly.";

struct FlagName {
    const char16_t* name;
    WPARAM value;
};
// In this order: a word counts as the first name it contains, so "FOF_AllSupported" is not "FOF_All".
constexpr FlagName FlagNames[] = {
    {u"FOF_Images", 0x1},  {u"FOF_Layouts", 0x2},      {u"FOF_Albums", 0x4},
    {u"FOF_SlideShows", 0x8}, {u"FOF_Media", 0x10},    {u"FOF_AllSupported", 0x40},
    {u"FOF_All", 0x20},    {u"FOF_ExplicitLPARAM", 0x80000000u}, {u"FOF_Default", 0x40000000u},
};

// This is a plain substring search, so a flag name counts even inside a longer word.
bool Contains(const char16_t* text, std::u16string_view part) { return U16View(text).find(part) != std::u16string_view::npos; }

// A null pointer and an empty string are treated alike.
bool IsEmpty(const char16_t* text) { return !text || !*text; }

// The caller owns the copy. Records free theirs in ~ButtonCommand.
BSTR CopyText(const char16_t* text) {
    BSTR copy = SysAllocString(text);
    if (!copy) Raise(E_OUTOFMEMORY);
    return copy;
}

// Any failure to parse the class id is reported as E_INVALIDARG.
GUID ClassIdOf(const char16_t* text) {
    CLSID classId{};
    if (Failed(CLSIDFromString(text, &classId))) Raise(E_INVALIDARG);
    return classId;
}

// Only when asked: the command runs when the target reports it enabled. QueryStatus's own result is not used.
template <class Target> bool Enabled(Target* target, int command, bool onlyIfEnabled) {
    if (!onlyIfEnabled) return true;
    ULQCOMMANDSTATE state{command, 0};
    target->QueryStatus(1, &state);
    // Only the ULQCMDF_ENABLED bit (0x2) is checked, so flags of 0x3 count as enabled and 0x1 does
    // not.
    return (state.flags & ULQCMDF_ENABLED) != 0;
}

}  // namespace

// For a dispatcher record built from "STR " text, lParam points into text, so that lParam is valid
// only while the record lives.
ButtonCommand::~ButtonCommand() {
    SysFreeString(text);
    SysFreeString(workflowId);
}

// Accepts three forms. A leading digit gives a number ("255" gives 255). Text containing "RGB"
// gives a colour. Anything else is read as FOF_ flag words ORed together, so unknown words add
// nothing and still return S_OK. A leading '-' is not a digit, so "-1" falls through to the flag
// path and gives 0.
HRESULT ParseButtonParam(const char16_t* text, WPARAM* result) {
    if (IsEmpty(text) || !result) return E_INVALIDARG;
    *result = 0;
    return CatchAtEdge([&]() -> HRESULT {
        if (text[0] >= u'0' && text[0] <= u'9') {
            *result = WPARAM(intptr_t(U16LeadingInt(text)));
            return S_OK;
        }
        if (Contains(text, u"RGB")) {
            CULQStrTok words(text, u" ");
            // The colour is taken from the second space-separated word, so "RGB" with nothing
            // after it fails.
            if (words.TokenCount() < 2) return E_FAIL;
            CULQStrTok parts(words.GetToken(1), u"|");
            if (parts.TokenCount() < 3) return E_FAIL;
            // Each component keeps only its low byte, so 300 becomes 44.
            WPARAM red = WPARAM(U16LeadingInt(parts.GetToken(0))) & 0xFF;
            WPARAM green = WPARAM(U16LeadingInt(parts.GetToken(1))) & 0xFF;
            WPARAM blue = WPARAM(U16LeadingInt(parts.GetToken(2))) & 0xFF;
            *result = red + green * 256 + blue * 65536;
            return S_OK;
        }
        // Spaces and bars both separate flag words, so "FOF_Images|FOF_Media" gives 0x11.
        CULQStrTok words(text, u" |");
        WPARAM value = 0;
        for (int i = 0; i < words.TokenCount(); ++i)
            for (const FlagName& flag : FlagNames)
                if (Contains(words.GetToken(i), flag.name)) {
                    value |= flag.value;
                    // Only the first matching name counts for each word, which is why the order of
                    // FlagNames matters.
                    break;
                }
        *result = value;
        return S_OK;
    });
}

// ClearCommands needs the object table to close open workflows, so it runs before the log
// reference is dropped.
ButtonHelper::~ButtonHelper() {
    ClearCommands();
    errorLog_.Release();
}

// Once Init has succeeded, later calls do nothing. If the named-object table cannot be reached,
// initialised_ stays 0 and Init can be called again.
HRESULT ButtonHelper::Init(IULQObjectTable* objectTable) {
    if (initialised_) return S_OK;
    if (!objectTable) return E_FAIL;
    return CatchAtEdge([&]() -> HRESULT {
        objectTable_ = objectTable;
        errorLog_.Acquire(objectTable);
        ComPtr<IULQNamedObjectTable> named;
        RaiseIfFailed(objectTable->QueryInterface(IID_IULQNamedObjectTable, named.PutVoid()));
        namedObjects_ = named.Get();
        initialised_ = 1;
        return S_OK;
    });
}

// Without an error log nothing is reported. Otherwise the warning and then the code are logged,
// both with this file and the caller's line.
void ButtonHelper::Warn(const char16_t* text, HRESULT code, int line) {
    if (!errorLog_) return;
    errorLog_->LogWarning(text, 3, __FILE__, line);
    errorLog_->LogError(code, __FILE__, line);
}

// Empty text gives 0 with no warning. A parse failure is warned about and also gives 0, so a bad
// parameter never stops the parse.
WPARAM ButtonHelper::ReadParam(const char16_t* text, const char16_t* warning, int line) {
    WPARAM value = 0;
    if (IsEmpty(text)) return 0;
    if (HRESULT hr = ParseButtonParam(text, &value); Failed(hr)) {
        Warn(warning, hr, line);
        return 0;
    }
    return value;
}

// Parses only once per ClearCommands. Every failure is reported as E_FAIL. A null handlerId marks
// the helper as parsed with no commands and leaves flags_ unchanged, so a later Execute does
// nothing and returns S_OK.
HRESULT ButtonHelper::ParseButtonHandler(BSTR handlerId, int handlerStep, int command, int flags,
                                         const char16_t* wparamText, const char16_t* lparamText) {
    HRESULT hr = CatchAtEdge([&]() -> HRESULT {
        WorkflowManagerHolder manager;  // held for the whole parse
        manager.Acquire(objectTable_);
        if (parsed_) return E_FAIL;
        if (!handlerId) {
            parsed_ = 1;
            return S_OK;
        }
        flags_ = flags;
        // Text with a comma goes to full resolution. A non-empty text without one is taken whole
        // as a workflow id, using handlerStep and command. An empty text is marked parsed with no
        // records.
        if (!(flags & DirectMode)) {
            if (Contains(handlerId, u",")) {
                try {
                    ResolveHandlerId(handlerId);
                } catch (const RaisedResult& raised) {
                    Warn(InvalidHandlerWarning, raised.code, __LINE__);
                    // The exception is rethrown after the warning so the parse fails and parsed_
                    // stays 0. ResolveHandlerId has already cleared every record.
                    throw;
                } catch (...) {
                    Warn(InvalidHandlerWarning, E_FAIL, __LINE__);
                    throw;
                }
            } else if (*handlerId) {
                WPARAM wParam = ReadParam(wparamText, InvalidWParamWarning, __LINE__);
                LPARAM lParam = LPARAM(ReadParam(lparamText, InvalidLParamWarning, __LINE__));
                try {
                    AddWorkflowCommand(handlerId, handlerStep, command, wParam, lParam);
                } catch (const RaisedResult& raised) {
                    Warn(InvalidStepWarning, raised.code, __LINE__);
                    throw;
                } catch (...) {
                    Warn(InvalidStepWarning, E_FAIL, __LINE__);
                    throw;
                }
            }
        } else {
            // A command of 0 is taken from the third field of a single entry, so "a,b,42" gives
            // 42. The first two fields are ignored here, because broadcasting comes from
            // DirectBroadcast in flags_.
            int number = command;
            if (number == 0) {
                CULQStrTok entries(handlerId, u";");
                if (entries.TokenCount() != 1) return E_FAIL;
                CULQStrTok fields(entries.GetToken(0), u",");
                if (fields.TokenCount() != 3) return E_FAIL;
                number = U16LeadingInt(fields.GetToken(2));
            }
            WPARAM wParam = ReadParam(wparamText, InvalidWParamWarning, __LINE__);
            LPARAM lParam = LPARAM(ReadParam(lparamText, InvalidLParamWarning, __LINE__));
            directCommand_ = number;
            directWParam_ = wParam;
            directLParam_ = lParam;
        }
        parsed_ = 1;
        return S_OK;
    });
    // Any failure is reduced to E_FAIL, while success codes pass through.
    return Failed(hr) ? E_FAIL : hr;
}

// Entries are separated by ';' and fields by ','. Each entry has 3 to 5 fields: a target, a second
// field, the command, and an optional wParam and lParam. The first field picks the kind:
// "CommandDispatcher", a '{' class id with an object name, or else a workflow id with its step.
void ButtonHelper::ResolveHandlerId(const char16_t* text) {
    if (!text) Raise(E_INVALIDARG);
    try {
        CULQStrTok entries(text, u";");
        for (int e = 0; e < entries.TokenCount(); ++e) {
            CULQStrTok fields(entries.GetToken(e), u",");
            const int count = fields.TokenCount();
            if (count < 3 || count > 5) Raise(E_INVALIDARG);
            const int command = U16LeadingInt(fields.GetToken(2));
            WPARAM wParam = 0;
            WPARAM lParam = 0;
            // Unlike ReadParam, a bad parameter here aborts the whole text.
            if (count >= 4) RaiseIfFailed(ParseButtonParam(fields.GetToken(3), &wParam));
            if (count >= 5) RaiseIfFailed(ParseButtonParam(fields.GetToken(4), &lParam));
            const std::u16string_view first = U16View(fields.GetToken(0));
            if (first == u"CommandDispatcher") {
                const bool broadcast = U16View(fields.GetToken(1)) == u"Broadcast";
                ButtonCommand& record = AddDispatcherCommand(broadcast, command, wParam, LPARAM(lParam));
                const std::u16string_view fifth = U16View(fields.GetToken(4));
                // For example, "CommandDispatcher,Send,7,0,STR hello" parses the fifth field to 0
                // because it holds no flag names. The record's lParam then points at its own copy
                // of "hello".
                if (count >= 5 && fifth.substr(0, 4) == u"STR " && lParam == 0) {
                    record.text = CopyText(fields.GetToken(4) + 4);
                    record.lParam = reinterpret_cast<LPARAM>(record.text);
                }
            } else if (first.substr(0, 1) == u"{") {
                AddObjectCommand(ClassIdOf(fields.GetToken(0)), fields.GetToken(1), command, wParam, LPARAM(lParam));
            } else {
                AddWorkflowCommand(fields.GetToken(0), U16LeadingInt(fields.GetToken(1)), command, wParam,
                                   LPARAM(lParam));
            }
        }
    } catch (...) {
        // Records made from earlier entries of the same text are removed too.
        ClearCommands();  // a failed text leaves no record behind
        throw;
    }
}

// The workflow is opened through the manager and must give a non-zero handle. A step of -1 makes
// the workflow itself the command target; any other step uses that step's object. If anything
// fails after the open, the catch block closes the workflow again, so only stored records hold
// workflows open.
void ButtonHelper::AddWorkflowCommand(const char16_t* workflowId, int step, int command, WPARAM wParam,
                                      LPARAM lParam) {
    WorkflowManagerHolder manager;
    manager.Acquire(objectTable_);
    // A '{' prefix means the id names a workflow class. Otherwise the default workflow class is
    // used.
    GUID classId = U16View(workflowId).substr(0, 1) == u"{" ? ClassIdOf(workflowId) : CLSID_ULQDefaultWorkflow;
    ComPtr<IUnknown> workflowObject;
    uint32_t handle = 0;
    RaiseIfFailed(manager->OpenWorkflow(&classId, workflowId, workflowObject.Put(), &handle));
    if (handle == 0) Raise(E_UNEXPECTED);
    try {
        if (!workflowObject) Raise(E_FAIL);
        ComPtr<IULQWorkflow> workflow;
        RaiseIfFailed(workflowObject->QueryInterface(IID_IULQWorkflow, workflow.PutVoid()));
        // The record is owned by unique_ptr from the start, so a raise before push_back frees it.
        auto record = std::unique_ptr<ButtonCommand>(new (std::nothrow) ButtonCommand);
        if (!record) Raise(E_OUTOFMEMORY);
        record->kind = Workflow;
        record->classId = classId;
        record->workflowHandle = handle;
        record->workflowId = CopyText(workflowId);
        record->command = command;
        record->wParam = wParam;
        record->lParam = lParam;
        if (step == -1) {
            RaiseIfFailed(workflow->QueryInterface(IID_IULQCommandTarget, record->target.PutVoid()));
        } else {
            ComPtr<IUnknown> stepObject;
            uint32_t stepHandle = 0;
            RaiseIfFailed(workflow->GetStep(step, stepObject.Put(), &stepHandle));
            if (!stepObject) Raise(E_FAIL);
            RaiseIfFailed(stepObject->QueryInterface(IID_IULQCommandTarget, record->target.PutVoid()));
        }
        if (!record->target) Raise(E_FAIL);
        commands_.push_back(std::move(record));
    } catch (...) {
        manager->CloseWorkflow(&classId, workflowId, handle);
        throw;
    }
}

// Only the class id and name are stored here. The object itself is looked up again on every
// Execute.
ButtonCommand& ButtonHelper::AddObjectCommand(const GUID& classId, const char16_t* name, int command, WPARAM wParam,
                                              LPARAM lParam) {
    if (IsEmpty(name)) Raise(E_INVALIDARG);
    auto record = std::unique_ptr<ButtonCommand>(new (std::nothrow) ButtonCommand);
    if (!record) Raise(E_OUTOFMEMORY);
    record->kind = NamedObject;
    record->classId = classId;
    record->text = CopyText(name);
    record->command = command;
    record->wParam = wParam;
    record->lParam = lParam;
    commands_.push_back(std::move(record));
    return *commands_.back();
}

// The reference is returned so ResolveHandlerId can attach "STR " text to the record.
ButtonCommand& ButtonHelper::AddDispatcherCommand(bool broadcast, int command, WPARAM wParam, LPARAM lParam) {
    auto record = std::unique_ptr<ButtonCommand>(new (std::nothrow) ButtonCommand);
    if (!record) Raise(E_OUTOFMEMORY);
    record->kind = Dispatcher;
    record->broadcast = broadcast ? 1 : 0;
    record->command = command;
    record->wParam = wParam;
    record->lParam = lParam;
    commands_.push_back(std::move(record));
    return *commands_.back();
}

// Returns S_FALSE before a parse. Workflow records run in order and their Exec failures do not
// stop the loop. A named-object or dispatcher failure stops it at once. The result comes from the
// last record run, and an empty list gives S_OK.
HRESULT ButtonHelper::Execute(int, int, bool onlyIfEnabled) {
    if (!initialised_) return E_UNEXPECTED;
    if (!parsed_) return S_FALSE;
    return CatchAtEdge([&]() -> HRESULT {
        if (flags_ & DirectMode)
            return SendToDispatcher((flags_ & DirectBroadcast) != 0, directCommand_, directWParam_, directLParam_,
                                    onlyIfEnabled);
        HRESULT result = S_OK;
        for (auto& record : commands_) {
            switch (record->kind) {
            case Workflow:
                if (!record->target) return E_FAIL;
                if (Enabled(record->target.Get(), record->command, onlyIfEnabled))
                    result = record->target->Exec(record->command, record->wParam, record->lParam);
                break;
            case NamedObject: {
                if (!namedObjects_) return E_FAIL;
                ComPtr<IUnknown> object;
                // The object is fetched from the named-object table each time, and each successful
                // get is released below.
                if (Failed(namedObjects_->GetNamedObject(&record->classId, record->text, object.Put())) || !object)
                    return E_FAIL;
                ComPtr<IULQCommandTarget> target;
                if (Failed(object->QueryInterface(IID_IULQCommandTarget, target.PutVoid())) || !target) {
                    namedObjects_->ReleaseNamedObject(&record->classId, record->text);  // every get is given back
                    return E_FAIL;
                }
                if (Enabled(target.Get(), record->command, onlyIfEnabled))
                    target->Exec(record->command, record->wParam, record->lParam);
                // Our reference is dropped before the named object is given back. Exec's own
                // result is not used.
                target.Reset();
                result = namedObjects_->ReleaseNamedObject(&record->classId, record->text);
                if (Failed(result)) return result;
                break;
            }
            case Dispatcher:
                result = SendToDispatcher(record->broadcast != 0, record->command, record->wParam, record->lParam,
                                          onlyIfEnabled);
                if (Failed(result)) return result;
                break;
            default:
                break;
            }
        }
        return result;
    });
}

// The dispatcher is acquired anew on each call. A broadcast asks the dispatcher itself for its
// status; a plain send goes through its command-target interface. A disabled command returns S_OK
// without sending anything.
HRESULT ButtonHelper::SendToDispatcher(bool broadcast, int command, WPARAM wParam, LPARAM lParam, bool onlyIfEnabled) {
    CommandDispatcherHolder dispatcher;
    dispatcher.Acquire(objectTable_);
    if (broadcast) {
        if (!Enabled(dispatcher.operator->(), command, onlyIfEnabled)) return S_OK;
        return dispatcher->BroadcastCommand(command, wParam, lParam);
    }
    ComPtr<IULQCommandTarget> target;
    RaiseIfFailed(dispatcher->QueryInterface(IID_IULQCommandTarget, target.PutVoid()));
    if (!target) Raise(E_FAIL);
    if (!Enabled(target.Get(), command, onlyIfEnabled)) return S_OK;
    return target->Exec(command, wParam, lParam);
}

void ButtonHelper::ClearCommands() {
    if (!objectTable_) return;
    WorkflowManagerHolder manager;
    // If no workflow manager can be acquired, the records and parsed_ are left as they are.
    if (Failed(CatchAtEdge([&] { return manager.Acquire(objectTable_); }))) return;
    ReleaseCommands(manager.Get());
}

// Records are popped from the back, so workflows close in the reverse order of their opening.
// Afterwards the direct-mode state and parsed_ are reset, which lets ParseButtonHandler run again.
void ButtonHelper::ReleaseCommands(IULQWorkflowManager* manager) {
    while (!commands_.empty()) {
        std::unique_ptr<ButtonCommand> record = std::move(commands_.back());
        commands_.pop_back();
        if (record->kind == Workflow && record->workflowHandle != 0 && manager)
            manager->CloseWorkflow(&record->classId, record->workflowId, record->workflowHandle);
    }
    flags_ = 0;
    directCommand_ = 0;
    directWParam_ = 0;
    directLParam_ = 0;
    parsed_ = 0;
}

}  // namespace quorvine
