/*
 * Serves an ITypeInfo over one type of a type library description held in memory. CreateTypeInfo
 * copies the whole description into one shared, immutable block, and each TypeInfoObject holds
 * that block plus the index of its type. Objects made by GetRefTypeInfo share the same block, so
 * following references never copies it again. Queries read the type and its members. GetTypeAttr
 * and GetFuncDesc hand out heap structures that must come back through ReleaseTypeAttr and
 * ReleaseFuncDesc. Calls that would need compiled code or a containing library answer E_NOTIMPL
 * with their outputs cleared.
 */
#include "TypeInfo.h"

#include "Text.h"

#include <memory>
#include <new>

namespace quorvine {

namespace {

class TypeInfoObject final : public ITypeInfo {
public:
    // index is not checked here; CreateTypeInfo and GetRefTypeInfo check it against the library's
    // types before constructing, and Type() relies on that.
    TypeInfoObject(std::shared_ptr<const TypeLibDescription> lib, UINT index) : lib_(std::move(lib)), index_(index) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_ITypeInfo, this}}, iid, out);
    }
    QP7_REFCOUNTED(TypeInfoObject);

    // Fields not set below, such as cVars, cbSizeVft and lpstrSchema, stay zero from the
    // value-initialisation.
    HRESULT GetTypeAttr(TYPEATTR** attr) override {
        if (!attr) return E_POINTER;
        *attr = new (std::nothrow) TYPEATTR{};
        if (!*attr) return E_OUTOFMEMORY;
        const TypeDescription& t = Type();
        TYPEATTR& a = **attr;
        a.guid = t.guid;
        a.lcid = lib_->lcid;
        a.memidConstructor = MEMBERID_NIL;
        a.memidDestructor = MEMBERID_NIL;
        a.cbSizeInstance = t.size;
        a.typekind = t.kind;
        a.cFuncs = WORD(t.members.size());
        a.cImplTypes = WORD(t.implemented.size());
        a.cbAlignment = 4;
        a.wTypeFlags = t.flags;
        a.wMajorVerNum = lib_->major;
        a.wMinorVerNum = lib_->minor;
        return S_OK;
    }

    HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override {
        if (!desc) return E_POINTER;
        *desc = nullptr;
        const TypeDescription& t = Type();
        if (index >= t.members.size()) return TYPE_E_ELEMENTNOTFOUND;
        // A member with the INVOKE_FUNC bit reports as a method and any other as a property get;
        // no optional parameters and no flags are reported.
        const MemberDescription& m = t.members[index];
        *desc = new (std::nothrow) FUNCDESC{m.id, FUNC_DISPATCH,
                                            (m.invokeKinds & INVOKE_FUNC) ? INVOKE_FUNC : INVOKE_PROPERTYGET,
                                            int16_t(m.parameters.size()), 0, 0};
        return *desc ? S_OK : E_OUTOFMEMORY;
    }

    // Writes the member's name, then its parameter names, stopping at maxNames; e.g. a member with
    // two parameters and maxNames 2 gives the name and the first parameter, count 2. Each BSTR
    // belongs to the caller.
    HRESULT GetNames(MEMBERID id, BSTR* names, UINT maxNames, UINT* count) override {
        if (!count || (!names && maxNames)) return E_POINTER;
        *count = 0;
        const MemberDescription* m = Member(id);
        if (!m) return TYPE_E_ELEMENTNOTFOUND;
        if (maxNames == 0) return S_OK;
        names[(*count)++] = SysAllocString(m->name.c_str());
        for (const std::u16string& p : m->parameters) {
            if (*count >= maxNames) break;
            names[(*count)++] = SysAllocString(p.c_str());
        }
        return S_OK;
    }

    // The HREFTYPE is the index of the implemented type's description in the library, found by
    // name, so GetRefTypeInfo can turn it straight back into a type info.
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override {
        if (!ref) return E_POINTER;
        *ref = 0;
        const TypeDescription& t = Type();
        if (index >= t.implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
        int found = FindTypeDescription(*lib_, t.implemented[index].name);
        if (found < 0) return TYPE_E_ELEMENTNOTFOUND;
        *ref = HREFTYPE(found);
        return S_OK;
    }

    HRESULT GetImplTypeFlags(UINT index, int32_t* flags) override {
        if (!flags) return E_POINTER;
        *flags = 0;
        const TypeDescription& t = Type();
        if (index >= t.implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
        *flags = t.implemented[index].flags;
        return S_OK;
    }

    // The first name is the member's, the others its parameters', all without regard to letter case.
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
        if (!names || !ids) return E_POINTER;
        if (count == 0) return E_INVALIDARG;
        // Every id starts as MEMBERID_NIL, so unmatched names come back as NIL even when the call
        // fails.
        for (UINT i = 0; i < count; ++i) ids[i] = MEMBERID_NIL;
        const MemberDescription* member = nullptr;
        // Scans all members, so if two names match without regard to case the later one wins.
        for (const MemberDescription& m : Type().members)
            if (U16EqualNoCase(U16View(names[0]), m.name)) member = &m;
        if (!member) return DISP_E_UNKNOWNNAME;
        ids[0] = member->id;
        HRESULT hr = S_OK;
        // Parameter ids are zero-based positions; e.g. names {"Move", "y"} on Move(x, y) give
        // {Move's id, 1}. An unknown parameter name keeps its id NIL and makes the result
        // DISP_E_UNKNOWNNAME, but the other ids are still filled.
        for (UINT i = 1; i < count; ++i) {
            for (size_t p = 0; p < member->parameters.size(); ++p)
                if (U16EqualNoCase(U16View(names[i]), member->parameters[p])) ids[i] = MEMBERID(p);
            if (ids[i] == MEMBERID_NIL) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }

    HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override {
        if (name) *name = nullptr;
        if (docString) *docString = nullptr;
        if (helpContext) *helpContext = 0;
        if (helpFile) *helpFile = nullptr;
        const std::u16string* text = nullptr;
        const std::u16string* help = nullptr;
        // MEMBERID_NIL asks about the type itself.
        if (id == MEMBERID_NIL) {
            text = &Type().name;
            help = &Type().helpString;
        } else if (const MemberDescription* m = Member(id)) {
            text = &m->name;
            help = &m->helpString;
        } else {
            return TYPE_E_ELEMENTNOTFOUND;
        }
        if (name) *name = SysAllocString(text->c_str());
        // An empty help string leaves docString null rather than an empty text; help context and
        // file are reported as none.
        if (docString && !help->empty()) *docString = SysAllocString(help->c_str());
        return S_OK;
    }

    HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (ref >= lib_->types.size()) return TYPE_E_ELEMENTNOTFOUND;
        *info = new (std::nothrow) TypeInfoObject(lib_, ref);
        return *info ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT GetTypeComp(ITypeComp** comp) override { return NotImplemented(comp); }
    HRESULT GetVarDesc(UINT, VARDESC** desc) override { return NotImplemented(desc); }
    HRESULT Invoke(void*, MEMBERID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR* dllName, BSTR* name, WORD* ordinal) override {
        if (dllName) *dllName = nullptr;
        if (name) *name = nullptr;
        if (ordinal) *ordinal = 0;
        return E_NOTIMPL;
    }
    HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void** address) override { return NotImplemented(address); }
    HRESULT CreateInstance(IUnknown*, REFIID, void** out) override { return NotImplemented(out); }
    HRESULT GetMops(MEMBERID, BSTR* mops) override { return NotImplemented(mops); }
    HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) override {
        if (index) *index = 0;
        return NotImplemented(lib);
    }
    // These pair with the new (nothrow) in GetTypeAttr and GetFuncDesc; no VARDESC is ever handed
    // out.
    void ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
    void ReleaseFuncDesc(FUNCDESC* desc) override { delete desc; }
    void ReleaseVarDesc(VARDESC*) override {}

private:
    // A private destructor keeps the object from being deleted directly or made on the stack; its
    // lifetime goes through the reference count.
    ~TypeInfoObject() = default;

    template <class T> static HRESULT NotImplemented(T** out) {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    const TypeDescription& Type() const { return lib_->types[index_]; }
    const MemberDescription* Member(MEMBERID id) const {
        for (const MemberDescription& m : Type().members)
            if (m.id == id) return &m;
        return nullptr;
    }

    std::shared_ptr<const TypeLibDescription> lib_;
    UINT index_;
};

}  // namespace

HRESULT CreateTypeInfo(const TypeLibDescription& lib, UINT index, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index >= lib.types.size()) return TYPE_E_ELEMENTNOTFOUND;
    // Unlike the members' new (nothrow), make_shared and new here throw on failure, so bad_alloc
    // becomes E_OUTOFMEMORY.
    try {
        *out = new TypeInfoObject(std::make_shared<const TypeLibDescription>(lib), index);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace quorvine
