// How a failure travels inside an operation: a failing result code is raised and caught at the operation's
// edge, where it becomes the operation's result; any other failure there becomes E_FAIL.
#pragma once

#include "platform/Com.h"

#include <exception>

namespace quorvine {

// A failing result code on its way to the edge of the operation that met it.
struct RaisedResult {
    HRESULT code;
};

[[noreturn]] inline void Raise(HRESULT code) { throw RaisedResult{code}; }
inline HRESULT RaiseIfFailed(HRESULT code) {
    if (Failed(code)) Raise(code);
    return code;
}

// A failure carrying one of the fixed message texts of the string utilities.
class MessageFailure : public std::exception {
public:
    explicit MessageFailure(const char* message) noexcept : message_(message) {}
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

// Runs an operation's body: a raised code is the result, anything else thrown is E_FAIL. What the body
// owns is given back by unwinding before the result is answered.
template <class Body>
HRESULT CatchAtEdge(Body&& body) noexcept {
    try {
        return body();
    } catch (const RaisedResult& raised) {
        return raised.code;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace quorvine
