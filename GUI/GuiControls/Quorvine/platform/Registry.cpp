/*
 * Emulates the Windows registry in memory as two root trees, HKCR and HKLM, of nodes whose child
 * keys and values are matched without regard to case, reached through heap-allocated handles
 * tracked in a shared set. A key or value call locks a process-wide state and resolves its handle
 * to a node. For most operations it then asks an optional failure hook whether to fail, reads or
 * edits the tree, and stores its result code as the last error. The 8-bit calls convert text to
 * UTF-16 and reach the same helpers, while the wide calls answer ERROR_CALL_NOT_IMPLEMENTED
 * whenever WideCallsStubbed says so. Deleting a key or resetting only unlinks and flags nodes, so
 * handles still open on them answer ERROR_KEY_DELETED until closed, and registration scripts build
 * or remove nested keys with %token% replacement on top of this.
 */
#include "Registry.h"

#include "System.h"
#include "Text.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace quorvine {

struct RegNode;
using NodePtr = std::shared_ptr<RegNode>;

// One stored value: name keeps the casing of its latest set, data holds raw bytes, and text set
// through the 8-bit call is stored as UTF-16 code units.
struct RegValue {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A key in one of the two trees; once deleted it is unlinked from its parent, only handles keep it
// alive, and the deleted flag makes each call through them fail.
struct RegNode {
    std::u16string name;
    std::u16string path;  // full path with the root's short name
    bool deleted = false;
    std::map<std::u16string, NodePtr> children;  // by upper-cased name
    std::map<std::u16string, RegValue> values;   // by upper-cased name; "" is the default value
};

// What an HKEY other than the two predefined roots points to; holding a shared node keeps a
// deleted key valid until its handles close.
struct RegKeyHandle {
    NodePtr node;
};

namespace {

// Process-wide registry state; the mutex being recursive lets a failure hook, which runs while it
// is held, call back into these functions on the same thread.
struct RegistryState {
    std::recursive_mutex lock;
    NodePtr classesRoot;
    NodePtr localMachine;
    // Every handle handed out and not yet closed; membership here is how a raw HKEY is judged
    // valid.
    std::set<RegKeyHandle*> handles;
    RegFailureHook hook;
    RegistryState() { Reset(); }
    // Builds fresh empty roots; RegistryReset flags the old trees deleted before calling this so
    // handles on them stop working.
    void Reset() {
        classesRoot = std::make_shared<RegNode>(RegNode{u"HKCR", u"HKCR", false, {}, {}});
        localMachine = std::make_shared<RegNode>(RegNode{u"HKLM", u"HKLM", false, {}, {}});
    }
};

// Allocated once and never freed, so the state stays valid for calls made during static
// destruction.
RegistryState& State() {
    static RegistryState* state = new RegistryState;
    return *state;
}

// Passes rc to SetLastError and returns it unchanged, so every path through Done leaves the last
// error equal to its result, ERROR_SUCCESS included.
LONG Done(LONG rc) {
    SetLastError(DWORD(rc));
    return rc;
}

// The node behind a handle; null for a bad handle. A deleted key answers through `deleted`.
NodePtr NodeOf(HKEY key) {
    // The roots are checked first, and any other pointer is dereferenced only after it is found in
    // the handle set, so a closed or foreign HKEY yields null.
    auto& s = State();
    if (key == HKEY_CLASSES_ROOT) return s.classesRoot;
    if (key == HKEY_LOCAL_MACHINE) return s.localMachine;
    if (!key || !s.handles.count(key)) return nullptr;
    return key->node;
}

// The live node behind a handle, or the error a call on it answers.
LONG Resolve(HKEY key, NodePtr& node) {
    // A bad handle is reported before a deleted key.
    node = NodeOf(key);
    if (!node) return ERROR_INVALID_HANDLE;
    return node->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

std::vector<std::u16string> SplitPath(std::u16string_view path) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    // The <= lets the last segment, which has no separator after it, be taken through the npos
    // branch; start then passes the end and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Any code other than ERROR_SUCCESS from the hook is returned by the caller before it changes
// anything; without a hook every operation proceeds.
LONG Injected(RegOp op, const std::u16string& path) {
    auto& s = State();
    return s.hook ? s.hook(op, path) : ERROR_SUCCESS;
}

// Names a subkey to the hook before it exists: parent path HKCR and subkey a\b give HKCR\a\b.
std::u16string ChildPath(const NodePtr& parent, std::u16string_view sub) {
    std::u16string p = parent->path;
    for (auto& part : SplitPath(sub)) p += u"\\" + part;
    return p;
}

// Walks the parts by upper-cased name; an empty path returns the starting node itself, and any
// missing part returns null.
NodePtr Find(NodePtr node, std::u16string_view sub) {
    for (auto& part : SplitPath(sub)) {
        auto it = node->children.find(U16ToUpper(part));
        if (it == node->children.end()) return nullptr;
        node = it->second;
    }
    return node;
}

// The caller owns the returned handle until RegCloseKey removes it from the set and frees it.
HKEY NewHandle(NodePtr node) {
    auto* h = new RegKeyHandle{std::move(node)};
    State().handles.insert(h);
    return h;
}

// Flags a whole subtree without unlinking it, so handles held anywhere inside answer
// ERROR_KEY_DELETED.
void MarkDeleted(RegNode& node) {
    node.deleted = true;
    for (auto& [name, child] : node.children) MarkDeleted(*child);
}

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// With a null data buffer only the needed byte count is written to size; with a buffer smaller
// than needed, size becomes the need and ERROR_MORE_DATA is returned with nothing copied, so a
// 10-byte value and a size of 4 leave size at 10. A null size is accepted only without a data
// buffer.
LONG CopyOut(const std::vector<BYTE>& bytes, DWORD type, DWORD* typeOut, BYTE* data, DWORD* size) {
    if (typeOut) *typeOut = type;
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD need = DWORD(bytes.size());
    if (data && *size < need) {
        *size = need;
        return ERROR_MORE_DATA;
    }
    if (data && need) std::memcpy(data, bytes.data(), need);
    *size = need;
    return ERROR_SUCCESS;
}

// For the 8-bit calls, text values are read as UTF-16 with an odd trailing byte dropped, and the
// converted ANSI bytes are what size and the copy refer to, so the reported size can differ from
// the stored byte count.
LONG QueryValue(HKEY key, std::u16string_view name, DWORD* type, BYTE* data, DWORD* size, bool narrow) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    // The hook sees the key path and value name joined by one space; for the default value that is
    // the path with a trailing space.
    if (LONG rc = Injected(RegOp::QueryValue, node->path + u" " + std::u16string(name)); rc != ERROR_SUCCESS) return Done(rc);
    auto it = node->values.find(U16ToUpper(name));
    if (it == node->values.end()) return Done(ERROR_FILE_NOT_FOUND);
    const RegValue& v = it->second;
    if (!narrow || !IsTextType(v.type)) return Done(CopyOut(v.data, v.type, type, data, size));
    std::u16string wide(v.data.size() / 2, u'\0');
    if (!wide.empty()) std::memcpy(wide.data(), v.data.data(), wide.size() * 2);
    std::string ansi = AnsiFromU16(wide);
    return Done(CopyOut(std::vector<BYTE>(ansi.begin(), ansi.end()), v.type, type, data, size));
}

// Creates or replaces the value; because the map key is upper-cased, setting Foo after FOO
// overwrites the same entry and keeps the newer casing.
LONG SetValue(HKEY key, std::u16string_view name, DWORD type, std::vector<BYTE> bytes) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    if (LONG rc = Injected(RegOp::SetValue, node->path + u" " + std::u16string(name)); rc != ERROR_SUCCESS) return Done(rc);
    node->values[U16ToUpper(name)] = RegValue{std::u16string(name), type, std::move(bytes)};
    return Done(ERROR_SUCCESS);
}

// A null 8-bit string widens to an empty one, which as a value name addresses the default value
// and as a subkey addresses the key itself.
std::u16string Widen(const char* text) { return text ? U16FromAnsi(text) : std::u16string(); }

// Appends the key's path, then one line per value in upper-cased name order, then recurses into
// children in the same order, giving a depth-first listing; a value line reads path, space, name
// (@ for the default), =, then the data.
void DumpNode(const RegNode& node, std::vector<std::string>& out) {
    out.push_back(U16ToUtf8(node.path));
    for (auto& [upper, v] : node.values) {
        std::string line = U16ToUtf8(node.path) + " " + (v.name.empty() ? std::string("@") : U16ToUtf8(v.name)) + "=";
        if (IsTextType(v.type)) {
            // Text is read as UTF-16 with an odd trailing byte ignored, and trailing null code
            // units are trimmed before printing.
            std::u16string wide(v.data.size() / 2, u'\0');
            if (!wide.empty()) std::memcpy(wide.data(), v.data.data(), wide.size() * 2);
            while (!wide.empty() && wide.back() == 0) wide.pop_back();
            line += (v.type == REG_SZ ? "\"" : v.type == REG_EXPAND_SZ ? "expand:\"" : "multi:\"") + U16ToUtf8(wide) + "\"";
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
            // Only a REG_DWORD of exactly four bytes prints as dword: with eight upper-case hex
            // digits, so 255 gives dword:000000FF; any other size falls to the hex: form.
            uint32_t d;
            std::memcpy(&d, v.data.data(), 4);
            char buf[16];
            std::snprintf(buf, sizeof buf, "dword:%08X", d);
            line += buf;
        } else {
            // Each byte prints as two hex digits with no separators in stored order, so bytes 1
            // and 2 give hex:0102.
            line += "hex:";
            for (BYTE b : v.data) {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%02X", b);
                line += buf;
            }
        }
        out.push_back(line);
    }
    for (auto& [upper, child] : node.children) DumpNode(*child, out);
}

}  // namespace

namespace {

// The 8-bit calls reach the keys through these, so they keep working where the wide calls are stubs.
LONG CreateKey(HKEY key, LPCOLESTR subKey, HKEY* result, DWORD* disposition) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    // After the null check the result is cleared, so any later failure leaves the caller with
    // null.
    if (!result) return Done(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    if (LONG rc = Injected(RegOp::Create, ChildPath(node, U16View(subKey))); rc != ERROR_SUCCESS) return Done(rc);
    // Set when any part along the path had to be made, so creating a\b where only a exists reports
    // REG_CREATED_NEW_KEY, and an empty subkey opens another handle on the key itself.
    bool created = false;
    for (auto& part : SplitPath(U16View(subKey))) {
        // operator[] inserts an empty slot for a missing part, filled just below; an existing node
        // keeps its original casing of name and path.
        auto& slot = node->children[U16ToUpper(part)];
        if (!slot) {
            slot = std::make_shared<RegNode>(RegNode{part, node->path + u"\\" + part, false, {}, {}});
            created = true;
        }
        node = slot;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(node);
    return Done(ERROR_SUCCESS);
}

// Never changes the tree; an empty subkey returns a second handle on the same node, which must be
// closed separately.
LONG OpenKey(HKEY key, LPCOLESTR subKey, HKEY* result) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    if (!result) return Done(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    if (LONG rc = Injected(RegOp::Open, ChildPath(node, U16View(subKey))); rc != ERROR_SUCCESS) return Done(rc);
    NodePtr found = Find(node, U16View(subKey));
    if (!found) return Done(ERROR_FILE_NOT_FOUND);
    *result = NewHandle(found);
    return Done(ERROR_SUCCESS);
}

LONG Stubbed() { return Done(ERROR_CALL_NOT_IMPLEMENTED); }

}  // namespace

// The unnamed arguments are ignored; only key, subkey, result and disposition matter.
LONG RegCreateKeyExW(HKEY key, LPCOLESTR subKey, DWORD, LPOLESTR, DWORD, DWORD, void*, HKEY* result, DWORD* disposition) {
    if (WideCallsStubbed()) return Stubbed();
    return CreateKey(key, subKey, result, disposition);
}

// The widened subkey lives in a local that outlives the CreateKey call receiving its pointer.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, DWORD, void*, HKEY* result, DWORD* disposition) {
    std::u16string sub = Widen(subKey);
    return CreateKey(key, sub.c_str(), result, disposition);
}

LONG RegOpenKeyExW(HKEY key, LPCOLESTR subKey, DWORD, DWORD, HKEY* result) {
    if (WideCallsStubbed()) return Stubbed();
    return OpenKey(key, subKey, result);
}

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, DWORD, HKEY* result) {
    std::u16string sub = Widen(subKey);
    return OpenKey(key, sub.c_str(), result);
}

// Closing a predefined root succeeds without effect; erasing from the set before deleting makes a
// second close of the same pointer answer ERROR_INVALID_HANDLE. Dropping the handle releases its
// share of the node, so a deleted subtree goes once no handle holds it.
LONG RegCloseKey(HKEY key) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    if (key == HKEY_CLASSES_ROOT || key == HKEY_LOCAL_MACHINE) return Done(ERROR_SUCCESS);
    if (!key || !s.handles.erase(key)) return Done(ERROR_INVALID_HANDLE);
    delete key;
    return Done(ERROR_SUCCESS);
}

// Stores the bytes exactly as given, so a string's terminating null is kept only if counted in
// bytes; a null buffer with zero bytes stores an empty value.
LONG RegSetValueExW(HKEY key, LPCOLESTR name, DWORD, DWORD type, const BYTE* data, DWORD bytes) {
    if (WideCallsStubbed()) return Stubbed();
    if (!data && bytes) return Done(ERROR_INVALID_PARAMETER);
    std::vector<BYTE> copy(data, data + (data ? bytes : 0));
    return SetValue(key, U16View(name), type, std::move(copy));
}

// Text types are converted from the ANSI code page to UTF-16, so the stored size is twice the
// converted length; other types are copied byte for byte.
LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD bytes) {
    if (!data && bytes) return Done(ERROR_INVALID_PARAMETER);
    std::vector<BYTE> copy;
    if (IsTextType(type) && data) {
        std::u16string wide = U16FromAnsi(std::string_view(reinterpret_cast<const char*>(data), bytes));
        copy.resize(wide.size() * 2);
        if (!wide.empty()) std::memcpy(copy.data(), wide.data(), copy.size());
    } else if (data) {
        copy.assign(data, data + bytes);
    }
    return SetValue(key, Widen(name), type, std::move(copy));
}

LONG RegQueryValueExW(HKEY key, LPCOLESTR name, DWORD*, DWORD* type, BYTE* data, DWORD* bytes) {
    if (WideCallsStubbed()) return Stubbed();
    return QueryValue(key, U16View(name), type, data, bytes, false);
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* bytes) {
    return QueryValue(key, Widen(name), type, data, bytes, true);
}

// The hook is asked before the existence check, so an injected failure wins even for a missing
// value.
LONG RegDeleteValueW(HKEY key, LPCOLESTR name) {
    if (WideCallsStubbed()) return Stubbed();
    auto& s = State();
    std::lock_guard guard(s.lock);
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    if (LONG rc = Injected(RegOp::DeleteValue, node->path + u" " + std::u16string(U16View(name))); rc != ERROR_SUCCESS)
        return Done(rc);
    return Done(node->values.erase(U16ToUpper(U16View(name))) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
}

namespace {

// A named subkey is found part by part from the handle's key; without wholeTree it must have no
// children or the call answers ERROR_ACCESS_DENIED, and the subtree is flagged deleted before
// being unlinked.
LONG DeleteKey(HKEY key, std::u16string_view subKey, bool wholeTree) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    auto parts = SplitPath(subKey);
    // An empty subkey addresses the handle's own key: the tree delete empties it of children and
    // values but leaves it live, while the plain delete refuses.
    if (parts.empty()) {
        if (!wholeTree) return Done(ERROR_ACCESS_DENIED);
        if (LONG rc = Injected(RegOp::DeleteKey, node->path); rc != ERROR_SUCCESS) return Done(rc);
        // Children are flagged before the map is cleared so handles open inside them stop working.
        for (auto& [name, child] : node->children) MarkDeleted(*child);
        node->children.clear();
        node->values.clear();
        return Done(ERROR_SUCCESS);
    }
    std::u16string last = parts.back();
    parts.pop_back();
    NodePtr parent = node;
    for (auto& part : parts) {
        auto it = parent->children.find(U16ToUpper(part));
        if (it == parent->children.end()) return Done(ERROR_FILE_NOT_FOUND);
        parent = it->second;
    }
    auto it = parent->children.find(U16ToUpper(last));
    if (it == parent->children.end()) return Done(ERROR_FILE_NOT_FOUND);
    if (!wholeTree && !it->second->children.empty()) return Done(ERROR_ACCESS_DENIED);
    // The hook is asked only once the key is known to exist, so a missing key still reports
    // ERROR_FILE_NOT_FOUND.
    if (LONG rc = Injected(RegOp::DeleteKey, it->second->path); rc != ERROR_SUCCESS) return Done(rc);
    MarkDeleted(*it->second);
    parent->children.erase(it);
    return Done(ERROR_SUCCESS);
}

}  // namespace

LONG RegDeleteKeyW(HKEY key, LPCOLESTR subKey) {
    if (WideCallsStubbed()) return Stubbed();
    if (!subKey) return Done(ERROR_INVALID_PARAMETER);
    return DeleteKey(key, U16View(subKey), false);
}

LONG RegDeleteKeyA(HKEY key, const char* subKey) {
    if (!subKey) return Done(ERROR_INVALID_PARAMETER);
    return DeleteKey(key, Widen(subKey), false);
}

LONG RegDeleteTreeW(HKEY key, LPCOLESTR subKey) {
    if (WideCallsStubbed()) return Stubbed();
    return DeleteKey(key, U16View(subKey), true); }

// Enumerates children in upper-cased name order, returning each stored casing; chars counts UTF-16
// units including the terminator, so a child named Foo needs at least 4, and a null or short
// buffer answers ERROR_MORE_DATA. It is not gated by WideCallsStubbed.
LONG RegEnumKeyW(HKEY key, DWORD index, LPOLESTR name, DWORD chars) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    NodePtr node;
    if (LONG rc = Resolve(key, node); rc != ERROR_SUCCESS) return Done(rc);
    if (index >= node->children.size()) return Done(ERROR_NO_MORE_ITEMS);
    auto it = node->children.begin();
    // std::advance walks the map, so each call costs time linear in index.
    std::advance(it, index);
    const std::u16string& n = it->second->name;
    if (!name || chars < n.size() + 1) return Done(ERROR_MORE_DATA);
    std::copy(n.begin(), n.end(), name);
    name[n.size()] = 0;
    return Done(ERROR_SUCCESS);
}

// Reports false rather than an error for a bad handle, a deleted key or a missing subkey, and
// leaves the last error untouched.
bool RegHasSubkeys(HKEY key, LPCOLESTR subKey) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    NodePtr node = NodeOf(key);
    if (node && !node->deleted) node = Find(node, U16View(subKey));
    return node && !node->deleted && !node->children.empty();
}

// The first call learns type and byte size, the second fills size/2 code units; trailing nulls are
// trimmed, so a stored ab with terminator (6 bytes) yields ab, and a non-text value answers
// ERROR_INVALID_PARAMETER.
LONG RegQueryStringValue(HKEY key, LPCOLESTR name, std::u16string& value) {
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    if (!IsTextType(type)) return Done(ERROR_INVALID_PARAMETER);
    std::u16string text(size / 2, u'\0');
    rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    if (rc != ERROR_SUCCESS) return rc;
    text.resize(size / 2);
    while (!text.empty() && text.back() == 0) text.pop_back();
    value = text;
    return ERROR_SUCCESS;
}

// Always stores REG_SZ with its terminating null, so ab is written as 6 bytes.
LONG RegSetStringValue(HKEY key, LPCOLESTR name, std::u16string_view value) {
    std::u16string text(value);
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD((text.size() + 1) * 2));
}

// The hook receives the operation and its target path, and any return other than ERROR_SUCCESS
// fails that call with the returned code; an empty hook turns injection off.
void RegistrySetFailureHook(RegFailureHook hook) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.hook = std::move(hook);
}

// Old trees are flagged before fresh roots replace them, so open handles answer ERROR_KEY_DELETED
// yet stay registered until closed.
void RegistryReset() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    MarkDeleted(*s.classesRoot);
    MarkDeleted(*s.localMachine);
    s.Reset();
}

// A bad root or missing path gives an empty list; the deleted flag is not checked here.
std::vector<std::string> RegistryDump(HKEY root, std::u16string_view under) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    std::vector<std::string> out;
    NodePtr node = NodeOf(root);
    if (node) node = Find(node, under);
    if (node) DumpNode(*node, out);
    return out;
}

int RegistryOpenHandles() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return int(s.handles.size());
}

namespace {

// Replacements apply in list order, so later ones also act on text made by earlier ones; within
// one token the search resumes after the inserted value, so token X with value %X%1 turns %X% into
// %X%1 and stops.
std::u16string Expand(std::u16string text, const std::vector<RegReplacement>& replacements) {
    for (auto& r : replacements) {
        std::u16string token = u"%" + r.token + u"%";
        for (size_t at = text.find(token); at != std::u16string::npos; at = text.find(token, at + r.value.size()))
            text.replace(at, token.size(), r.value);
    }
    return text;
}

// ForceRemove first deletes any existing tree of that name, ignoring only a missing key; then the
// key is created, its default, values and subkeys are written until the first failure, and the
// handle is closed before that code is returned.
LONG RegisterKey(HKEY parent, const RegScriptKey& k, const std::vector<RegReplacement>& repl) {
    std::u16string name = Expand(k.name, repl);
    if (k.mode == RegScriptKey::Mode::ForceRemove) {
        LONG rc = RegDeleteTreeW(parent, name.c_str());
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return rc;
    }
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    if (k.hasDefault) rc = RegSetStringValue(key, u"", Expand(k.defaultValue, repl));
    for (size_t i = 0; rc == ERROR_SUCCESS && i < k.values.size(); ++i)
        rc = RegSetStringValue(key, Expand(k.values[i].first, repl).c_str(), Expand(k.values[i].second, repl));
    for (size_t i = 0; rc == ERROR_SUCCESS && i < k.subkeys.size(); ++i) rc = RegisterKey(key, k.subkeys[i], repl);
    RegCloseKey(key);
    return rc;
}

// ForceRemove deletes the tree outright; otherwise script subkeys are removed recursively, keeping
// the first error other than ERROR_FILE_NOT_FOUND, and only a Plain key left childless is deleted.
// An open failure, a missing key included, goes back to the caller to judge.
LONG UnregisterKey(HKEY parent, const RegScriptKey& k, const std::vector<RegReplacement>& repl) {
    std::u16string name = Expand(k.name, repl);
    if (k.mode == RegScriptKey::Mode::ForceRemove) return RegDeleteTreeW(parent, name.c_str());
    HKEY key = nullptr;
    LONG rc = RegOpenKeyExW(parent, name.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) return rc;
    LONG first = ERROR_SUCCESS;
    for (auto& sub : k.subkeys) {
        LONG r = UnregisterKey(key, sub, repl);
        if (first == ERROR_SUCCESS && r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) first = r;
    }
    // Checked before closing, so a key that still has children, unscripted or kept, is left in
    // place.
    bool hasSubkeys = RegHasSubkeys(key, nullptr);
    RegCloseKey(key);
    if (k.mode == RegScriptKey::Mode::Plain && !hasSubkeys) {
        LONG r = RegDeleteKeyW(parent, name.c_str());
        if (first == ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) first = r;
    }
    return first;
}

}  // namespace

// Registration stops at the first failing top-level key and returns its code as an HRESULT;
// unregistration visits every key, ignores ERROR_FILE_NOT_FOUND and returns the first other
// failure, or S_OK.
HRESULT RunRegistrationScript(HKEY root, const std::vector<RegScriptKey>& script, bool doRegister,
                              const std::vector<RegReplacement>& replacements) {
    HRESULT first = S_OK;
    for (auto& k : script) {
        LONG rc = doRegister ? RegisterKey(root, k, replacements) : UnregisterKey(root, k, replacements);
        if (doRegister && rc != ERROR_SUCCESS) return HresultFromWin32(rc);
        if (!doRegister && rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND && first == S_OK) first = HresultFromWin32(rc);
    }
    return first;
}

}  // namespace quorvine
