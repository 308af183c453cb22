// A storage from any container, loaded through IPersistStorage.
//
// Input: how the storage names its stream, then the stream's bytes.
#include "ControlHarness.h"

#include <cstdint>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    static const char16_t* const Names[] = {u"Contents", u"CONTENTS", u"contents", u"Contents2", nullptr};
    const char16_t* name = Names[data[0] % 5];
    auto storage = MemoryStorage::Create();
    if (name) storage->PutStream(name, std::vector<BYTE>(data + 1, data + size));

    ComPtr<IULQQuorvine> control = ControlWithEveryPropertySet();
    const std::vector<BYTE> before = State(control);
    HRESULT hr = As<IPersistStorage>(control)->Load(storage.Get());
    CheckLoad(hr, control, before);
    // Only a stream named "Contents", whatever the case, holds the control.
    std::u16string upper = name ? name : u"";
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    if (upper == u"CONTENTS")
        CheckAgainstForm(hr, std::vector<BYTE>(data + 1, data + size), before, State(control));
    else
        FUZZ_REQUIRE(hr == STG_E_FILENOTFOUND);
    if (Failed(hr)) return 0;

    // Saved into a storage, the state comes back through one.
    auto saved = MemoryStorage::Create();
    FUZZ_REQUIRE(As<IPersistStorage>(control)->Save(saved.Get(), TRUE) == S_OK);
    ComPtr<IULQQuorvine> again = NewControl();
    FUZZ_REQUIRE(As<IPersistStorage>(again)->Load(saved.Get()) == S_OK);
    FUZZ_REQUIRE(State(again) == State(control));
    return 0;
}
