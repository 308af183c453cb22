// The module's version block.
#pragma once

namespace quorvine::version {

inline constexpr unsigned FileVersion[4] = {4, 0, 0, 909};
inline constexpr unsigned ProductVersion[4] = {4, 0, 0, 909};
inline constexpr const char16_t* FileDescription = u"Quorvine Module";
inline constexpr const char16_t* ProductName = u"Quorvine Module";
inline constexpr const char16_t* InternalName = u"QUORVINE";
inline constexpr const char16_t* OriginalFilename = u"QP7Quorvine.dll";
// Present and empty: marks the module as self-registering.
inline constexpr const char16_t* OLESelfRegister = u"";
inline constexpr const char16_t* CodePageBlock = u"040904B0";

}  // namespace quorvine::version
