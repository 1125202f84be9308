/*
 * Finds and deletes the temporary files left by interrupted saves, then words a message when a
 * loan book or configuration save was among them. SavedFiles lists each folder and name to search,
 * tagged with the data file it stands for, including the target folder of a data file that is a
 * symbolic link. RemoveLeftoverSaveFiles scans those folders and reports each file it removed.
 * StoppedSaveMessage reads only the tags of that report.
 */
#include "app/main/leftovers.h"

#include "domain/datafiles.h"
#include "objectlist/atomicfile.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

namespace duebell {

namespace {

namespace fs = std::filesystem;

// The folders and names whose leftovers are looked for, with the data file each stands for:
// the data file itself, and the file it links to (the writer saves beside the link's target).
std::set<std::tuple<fs::path, std::string, std::string>> SavedFiles(const fs::path& folder) {
    // A set, so a link resolving to the same folder, name and tag adds no second scan.
    std::set<std::tuple<fs::path, std::string, std::string>> files;
    for (const char* name : {DataFileName, ConfigurationFileName, HelpTopicsFileName}) {
        const fs::path file = folder / name;
        files.emplace(folder, name, name);
        std::error_code error;
        if (fs::is_symlink(file, error)) {
            // weakly_canonical follows the link; when resolving fails, only the data folder itself
            // is searched for that file.
            const fs::path target = fs::weakly_canonical(file, error);
            if (!error)
                files.emplace(target.parent_path(), target.filename().string(), name);
        }
    }
    files.emplace(folder, PairSaveRecordName, PairSaveRecordName); // never written through a link
    return files;
}

} // namespace

bool IsLeftoverSaveFile(const std::string& fileName, const std::string& dataFileName) {
    return IsTemporaryFileName(fileName, dataFileName);
}

std::vector<LeftoverFile> RemoveLeftoverSaveFiles(const std::string& folder) {
    std::vector<LeftoverFile> removed;
    for (const auto& [place, name, of] : SavedFiles(folder)) {
        std::error_code error;
        // An unreadable folder or a failed step ends that folder's scan quietly; the other folders
        // are still searched.
        for (fs::directory_iterator entry(place, error), end; !error && entry != end;
             entry.increment(error)) {
            // Entries that are symbolic links are skipped even when they point to a matching file.
            if (!entry->is_regular_file(error) || entry->is_symlink(error) ||
                !IsLeftoverSaveFile(entry->path().filename().string(), name))
                continue;
            std::error_code removeError;
            // A removal that fails or finds nothing is left out of the result.
            if (fs::remove(entry->path(), removeError))
                removed.push_back({entry->path().string(), of});
        }
    }
    return removed;
}

std::optional<std::string> StoppedSaveMessage(const std::vector<LeftoverFile>& removed) {
    const auto dropped = [&](const char* name) {
        return std::any_of(removed.begin(), removed.end(),
                           [name](const LeftoverFile& file) { return file.of == name; });
    };
    const bool book = dropped(DataFileName);
    const bool configuration = dropped(ConfigurationFileName);
    // Leftovers only of the help topics or of the pair's record give no message.
    if (!book && !configuration)
        return std::nullopt;
    // Example: leftovers tagged only with the configuration file give "the configuration is as it
    // was".
    const std::string what = book && configuration
                                 ? "the loan book and the configuration are as they were"
                             : book ? "the loan book is as it was"
                                    : "the configuration is as it was";
    return "The last save was stopped before it changed anything, so " + what +
           " saved before.  Enter again the changes made just before Duebell was stopped.";
}

} // namespace duebell
