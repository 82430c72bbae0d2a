#pragma once
// A folder of the process's own standing in for the user's home and the
// temporary folder: HOME, the XDG folders and TMPDIR point into it, so what a
// test, the program or Qt writes per user (settings, the file dialog's history,
// the per-user data folder, the runtime folder, temporary files) stays in it.
// Made before the application object exists (Qt reads some of these once),
// removed with everything in it when the process ends.
#include <string>

namespace kv::test {

class PrivateHome {
public:
    // The folder is made in TMPDIR (or /tmp) as name-XXXXXX; a process that
    // cannot have one ends at once rather than write into the real home.
    // Without ownTemporaryFolder, TMPDIR stays as it is.
    explicit PrivateHome(const char* name, bool ownTemporaryFolder = true);
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    long owner_ = 0; // a forked child does not remove its parent's folder
};

} // namespace kv::test
