#include "app/main/ownfiles.h"

#include "app/main/dataarchive.h"
#include "app/main/datafolderlock.h"
#include "domain/datafiles.h"

namespace duebell {

ProtectedTargets DataFolderOwnFiles(const std::string& dataFolder) {
    const std::string data = DataFileName;
    const std::string configuration = ConfigurationFileName;
    return ProtectedTargets(dataFolder, {data, configuration, DataFolderLockName,
                                         PairSaveRecordName, data + BeforeImportSuffix + "*",
                                         configuration + BeforeImportSuffix + "*"});
}

} // namespace duebell
