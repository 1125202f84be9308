// The data folder's own files, which nothing the lender prints or exports may replace: the loan
// book, the configuration, the lock, the record of a pair's save, the copies an import keeps of
// the files it replaced, the new files of a save the start could not finish, and the
// temporaries of each. Named once the folder is claimed, for every print job of the run, and
// asked by the export.
#pragma once

#include "objectlist/protectedtargets.h"

#include <string>

namespace duebell {

ProtectedTargets DataFolderOwnFiles(const std::string& dataFolder);

} // namespace duebell
