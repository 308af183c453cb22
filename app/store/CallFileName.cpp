/*
 * Copies the call, replacing each slash and backslash by an underscore.
 */
#include "store/CallFileName.h"

namespace zelk {

std::string CallForFileName(std::string_view myCall)
{
    std::string call(myCall);
    for (char& c : call)
        if (c == '/' || c == '\\') c = '_';
    return call;
}

}  // namespace zelk
