// What runs when a catalog item is chosen: its button handler text read once into ready commands that hold
// the toolkit objects they need, run on request through the workflow manager, the named-object table and the
// command dispatcher. Faults in the catalog's data go to the toolkit's error log as warnings.
#pragma once

#include "InterfaceHolder.h"

#include <memory>
#include <vector>

namespace quorvine {

enum ButtonCommandKind : int { Workflow = 1, NamedObject = 2, Dispatcher = 3 };

struct ButtonCommand {
    ButtonCommand() = default;
    ButtonCommand(const ButtonCommand&) = delete;
    ButtonCommand& operator=(const ButtonCommand&) = delete;
    ~ButtonCommand();

    int kind = 0;
    BSTR text = nullptr;  // NamedObject: the object's name; Dispatcher: the text of a "STR " LPARAM
    GUID classId{};       // Workflow and NamedObject
    ComPtr<IULQCommandTarget> target;  // Workflow, resolved when the record is built
    BSTR workflowId = nullptr;
    uint32_t workflowHandle = 0;  // given back through CloseWorkflow when the record goes
    int broadcast = 0;
    int command = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;  // for a "STR " parameter: the address of `text`
};

// A button parameter: a leading decimal number, an "RGB r|g|b" colour, or flag words joined by blanks or
// "|". E_INVALIDARG for a null or empty text, E_FAIL for a colour without three parts.
HRESULT ParseButtonParam(const char16_t* text, WPARAM* result);

class ButtonHelper {
public:
    // Flags of ParseButtonHandler.
    static constexpr int DirectMode = 0x1;   // the text names one dispatcher command; no records
    static constexpr int DirectBroadcast = 0x2;

    ButtonHelper() = default;
    ButtonHelper(const ButtonHelper&) = delete;
    ButtonHelper& operator=(const ButtonHelper&) = delete;
    ~ButtonHelper();

    HRESULT Init(IULQObjectTable* objectTable);
    // Any failure answers E_FAIL and leaves no record behind.
    HRESULT ParseButtonHandler(BSTR handlerId, int handlerStep, int command, int flags, const char16_t* wparamText,
                               const char16_t* lparamText);
    HRESULT Execute(int, int, bool onlyIfEnabled);
    void ClearCommands();

    // Raise their failure codes; used inside the public operations.
    void ResolveHandlerId(const char16_t* text);
    void AddWorkflowCommand(const char16_t* workflowId, int step, int command, WPARAM wParam, LPARAM lParam);
    ButtonCommand& AddObjectCommand(const GUID& classId, const char16_t* name, int command, WPARAM wParam, LPARAM lParam);
    ButtonCommand& AddDispatcherCommand(bool broadcast, int command, WPARAM wParam, LPARAM lParam);
    HRESULT SendToDispatcher(bool broadcast, int command, WPARAM wParam, LPARAM lParam, bool onlyIfEnabled);

    const std::vector<std::unique_ptr<ButtonCommand>>& Commands() const { return commands_; }
    bool Initialised() const { return initialised_ != 0; }
    bool Parsed() const { return parsed_ != 0; }
    int Flags() const { return flags_; }
    int DirectCommand() const { return directCommand_; }
    WPARAM DirectWParam() const { return directWParam_; }
    LPARAM DirectLParam() const { return directLParam_; }

private:
    void ReleaseCommands(IULQWorkflowManager* manager);
    void Warn(const char16_t* text, HRESULT code, int line);
    // The pair's parameter, or 0 with the warning when the text cannot be read.
    WPARAM ReadParam(const char16_t* text, const char16_t* warning, int line);

    std::vector<std::unique_ptr<ButtonCommand>> commands_;
    int initialised_ = 0;
    int parsed_ = 0;
    int flags_ = 0;
    int directCommand_ = 0;
    WPARAM directWParam_ = 0;
    LPARAM directLParam_ = 0;
    IULQObjectTable* objectTable_ = nullptr;  // borrowed: the control keeps it alive past every helper
    ErrorLogHolder errorLog_;
    IULQNamedObjectTable* namedObjects_ = nullptr;  // no reference of its own: the table keeps it alive
};

}  // namespace quorvine
