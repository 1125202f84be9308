/*
 * Gives ProtectedTargets the data folder with its fixed own file names and patterns for both
 * files' suffixed copies.
 */
#include "app/main/ownfiles.h"

#include "app/main/dataarchive.h"
#include "app/main/datafolderlock.h"
#include "domain/datafiles.h"
#include "objectlist/atomicfile.h"

namespace duebell {

ProtectedTargets DataFolderOwnFiles(const std::string& dataFolder) {
    // Held as std::string so that + appends the suffixes; the names themselves are C strings.
    const std::string data = DataFileName;
    const std::string configuration = ConfigurationFileName;
    // Each suffixed entry ends in "*", so names that continue past the suffix are covered too.
    return ProtectedTargets(dataFolder, {data, configuration, DataFolderLockName,
                                         PairSaveRecordName, data + BeforeImportSuffix + "*",
                                         configuration + BeforeImportSuffix + "*",
                                         data + UnfinishedSaveSuffix + "*",
                                         configuration + UnfinishedSaveSuffix + "*"});
}

} // namespace duebell
