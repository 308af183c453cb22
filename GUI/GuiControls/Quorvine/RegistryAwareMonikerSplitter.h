// A moniker splitter that first replaces every registry reference "{:" key ":}" by the REG_SZ value the key
// names under HKEY_LOCAL_MACHINE, then splits the expanded moniker as ULQMonikerSplitter does. A key with
// directories names its own subkey; a key of one name is read from the toolkit's root key, which the
// settings service completes.
#pragma once

#include "StringUtilities.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorvine {

// Reads one REG_SZ value under HKEY_LOCAL_MACHINE; a value that cannot be read gives the empty text.
using RegistryValueReader = std::function<std::u16string(const std::u16string& subkey, const char16_t* valueName)>;

// The value through the ANSI/Unicode layer, read into a 512-byte buffer: at most 255 characters and a
// terminator; a value of another type, missing, or too large for the buffer reads as nothing.
std::u16string ReadRegistryText(const std::u16string& subkey, const char16_t* valueName);

class ULQRegistryAwareMonikerSplitter : public ULQMonikerSplitter {
public:
    static constexpr const char16_t* ToolkitRootKey = u"SOFTWARE\\ULQ\\%APP%\\1.0\\Morvel Toolkit";
    static constexpr int KeyBufferChars = 256;

    ULQRegistryAwareMonikerSplitter();
    explicit ULQRegistryAwareMonikerSplitter(RegistryValueReader reader);
    ~ULQRegistryAwareMonikerSplitter() override;

    // Throws MessageFailure for a malformed reference and RaisedResult when the root key cannot be had.
    bool split(const char16_t* text, bool withMachine) override;

    void append(const char16_t* text, size_t count);
    void AppendRegistryValue(const std::u16string& subkey, const char16_t* valueName);

private:
    RegistryValueReader reader_;
    std::u16string expansion_;
};

}  // namespace quorvine
