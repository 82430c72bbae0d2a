#pragma once
// The start-up password gate.
namespace kv {

// Sets CurrentPassword from the store and, while a password is set, asks for it.
// Returns false when the program must end.
bool PasswordGate();

} // namespace kv
