#include "objectlist/protectedtargets.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace duebell {

namespace {

namespace fs = std::filesystem;

char Folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `name` matches `pattern`, "*" standing for any characters, in any case.
bool Matches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && Folded(pattern[p]) == Folded(name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Folded(x) == Folded(y);
           });
}

// What the file system knows a file by, whatever path leads to it.
struct Identity {
    dev_t device;
    ino_t inode;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const fs::path& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

// Where a write to `path` lands: in its folder, as the folder is really reached, under the name
// that links at the path lead to (a link that leads nowhere yet: the file it would create).
fs::path Landing(const std::string& path) {
    std::error_code error;
    fs::path at = fs::absolute(path, error);
    if (error)
        at = path;
    for (int hops = 0; hops < 40; ++hops) {
        const fs::path name = at.filename();
        if (name.empty() || name == "." || name == "..")
            return at;
        fs::path folder = fs::weakly_canonical(at.parent_path(), error);
        if (error)
            folder = at.parent_path();
        const fs::path here = folder / name;
        if (!fs::is_symlink(here, error))
            return here;
        const fs::path to = fs::read_symlink(here, error);
        if (error)
            return here;
        at = to.is_absolute() ? to : folder / to;
    }
    return at;
}

ProtectedTargets& current() {
    static ProtectedTargets targets;
    return targets;
}

} // namespace

ProtectedTargets::ProtectedTargets(std::string folder, std::vector<std::string> patterns)
    : folder_(std::move(folder)), patterns_(std::move(patterns)) {}

bool ProtectedTargets::IsOwnName(const std::string& name) const {
    for (const std::string& pattern : patterns_)
        if (Matches(pattern, name) || Matches(pattern + "*.tmp", name))
            return true;
    return false;
}

std::optional<std::string> ProtectedTargets::Replaced(const std::string& path) const {
    if (folder_.empty() || path.empty())
        return std::nullopt;
    const std::optional<Identity> folder = IdentityOf(folder_);
    if (!folder)
        return std::nullopt;
    const fs::path landing = Landing(path);
    const std::string name = landing.filename().string();
    const bool inFolder = IdentityOf(landing.parent_path()) == folder && IsOwnName(name);
    // Otherwise it may be another name of an own file: a hard link, or the file an own name
    // links to.
    const std::optional<Identity> file = IdentityOf(landing);
    if (!inFolder && !file)
        return std::nullopt;
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string own = entry->path().filename().string();
        if (!IsOwnName(own))
            continue;
        if (inFolder ? SameIgnoringCase(own, name) : IdentityOf(entry->path()) == file)
            return own;
    }
    if (inFolder)
        return name;
    return std::nullopt;
}

void SetProtectedTargets(ProtectedTargets targets) {
    current() = std::move(targets);
}

const ProtectedTargets& CurrentProtectedTargets() {
    return current();
}

} // namespace duebell
