/*
 * Gives the test process a throwaway home. The constructor makes a unique folder under TMPDIR or
 * /tmp, creates the home, XDG and runtime subfolders inside it, and points the matching
 * environment variables at them. The destructor deletes the whole tree. A failure during setup
 * ends the process at once. The process ID recorded at construction ties removal to the process
 * that made the folder.
 */
#include "privatehome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kv::test {

PrivateHome::PrivateHome(const char* name, bool ownTemporaryFolder)
{
    // An empty TMPDIR counts as unset; mkdtemp fills in the six X characters in place, so the
    // string's buffer must stay writable.
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    // _Exit ends the process without running static destructors, which matters when this object is
    // itself a static made before main.
    if (!::mkdtemp(folder.data())) {
        std::perror("kv2: no private home");
        std::_Exit(1);
    }
    path_ = folder;
    owner_ = long(::getpid());
    struct Place {
        const char* variable;
        const char* under;
    };
    // XDG_CONFIG_HOME covers QSettings, and with it the file dialog's history
    // under "QtProject"; the runtime folder must be the user's alone.
    static const Place places[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const Place& p : places) {
        // Without its own temporary folder the process keeps the inherited TMPDIR, the same one
        // the folder above was made in.
        if (!ownTemporaryFolder && std::string(p.variable) == "TMPDIR") continue;
        const std::string where = path_ + "/" + p.under;
        std::error_code ec;
        // create_directories also makes the intermediate folders, so home exists before
        // home/.config and the rest.
        fs::create_directories(where, ec);
        if (ec) {
            std::fprintf(stderr, "kv2: cannot make %s: %s\n", where.c_str(), ec.message().c_str());
            std::_Exit(1);
        }
        ::setenv(p.variable, where.c_str(), 1);
    }
    std::error_code ec;
    // Replaces whatever the umask left with owner-only access; the result is not checked.
    fs::permissions(path_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace, ec);
}

PrivateHome::~PrivateHome()
{
    // A forked child inherits this object; comparing the PID keeps the child from deleting the
    // parent's folder when it exits.
    if (path_.empty() || long(::getpid()) != owner_) return;
    std::error_code ec;
    // A test may leave a folder it made unwritable behind; its owner takes it back.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code skip;
        // symlink_status does not follow links, so a link to a folder elsewhere leaves its
        // target's permissions alone.
        if (it->symlink_status(skip).type() == fs::file_type::directory)
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, skip);
    }
    // The walk may have stopped on an error; remove_all is still tried.
    ec.clear();
    fs::remove_all(path_, ec);
    if (ec) std::fprintf(stderr, "kv2: %s was not removed: %s\n", path_.c_str(), ec.message().c_str());
}

} // namespace kv::test
