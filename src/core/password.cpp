#include "core/password.h"

#include "core/sharedstate.h"

namespace kv {

bool PasswordGate()
{
    // No password can be set yet, so the gate always lets the start go on.
    CurrentPassword = NoPasswordMarker;
    return true;
}

} // namespace kv
