// A save that was killed midway leaves its temporary file beside the data file: the file's
// name, a dot, six letters or digits and ".tmp" (the atomic writer's pattern). Repeated
// crashes would fill the disk, so start-up removes such leftovers of the three data files and
// of the record of a pair's save, matching nothing else, and tells the lender of a save whose
// new files it drops. Runs once the data folder is locked, when no save is under way, and once
// a pair's save that was stopped has been finished.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace duebell {

// Whether a file name is a temporary file of a save of `dataFileName`.
bool IsLeftoverSaveFile(const std::string& fileName, const std::string& dataFileName);

struct LeftoverFile {
    std::string path;
    std::string of; // the data file (or record) whose save left it: "MV_DATA.XML"
};

// Removes the leftovers of MV_DATA.XML, MV_CONFIG.XML, MV_HELP.XML and the record of a pair's
// save in the folder (and beside the file a data file links to); gives those removed.
std::vector<LeftoverFile> RemoveLeftoverSaveFiles(const std::string& folder);

// When new files of the loan book or the configuration were among the leftovers removed, and no
// record of a pair's save was found, the save that wrote them was stopped before it changed
// anything: what the lender is told of it. Nothing otherwise.
std::optional<std::string> StoppedSaveMessage(const std::vector<LeftoverFile>& removed);

} // namespace duebell
