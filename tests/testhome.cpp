// Linked into every test executable: from before main() to the end of the
// process, its home and temporary folder are its own.
#include "privatehome.h"

#include <cerrno>
#include <string>

namespace {
const kv::test::PrivateHome home(("kv2test-" + std::string(program_invocation_short_name)).c_str());
} // namespace
