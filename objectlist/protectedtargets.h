// The files that nothing the lender prints or exports may replace: the program's own files in
// its data folder, named once at start-up by the patterns of their names. A path names one of
// them however it is spelled: through a link to the file or to its folder, with "." and "..",
// in another case, or as another hard link to the same file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace duebell {

class ProtectedTargets {
public:
    ProtectedTargets() = default; // protects nothing
    // The files of `folder` whose names match a pattern ("MV_DATA.XML",
    // "MV_DATA.XML.before-import-*", where "*" stands for any characters) in any case, and the
    // temporaries of each: the name followed by anything that ends in ".tmp".
    ProtectedTargets(std::string folder, std::vector<std::string> patterns);

    // The name, as its folder holds it, of the own file that writing `path` would replace;
    // nothing when it replaces none.
    std::optional<std::string> Replaced(const std::string& path) const;

private:
    bool IsOwnName(const std::string& name) const;

    std::string folder_;
    std::vector<std::string> patterns_;
};

// The program's own files, named at start-up; until then none.
void SetProtectedTargets(ProtectedTargets targets);
const ProtectedTargets& CurrentProtectedTargets();

} // namespace duebell
