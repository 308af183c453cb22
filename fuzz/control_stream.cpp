// A saved stream from any container, loaded through IPersistStreamInit, against the stream form read
// byte by byte and each value converted to its property's type as a plain table says.
#include "ControlHarness.h"

#include <cstdint>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ComPtr<IULQQuorvine> control = ControlWithEveryPropertySet();
    const std::vector<BYTE> before = State(control);
    auto stream = MemoryStream::Create(std::vector<BYTE>(data, data + size));
    HRESULT hr = As<IPersistStreamInit>(control)->Load(stream.Get());
    CheckLoad(hr, control, before);
    CheckAgainstForm(hr, std::vector<BYTE>(data, data + size), before, State(control));
    return 0;
}
