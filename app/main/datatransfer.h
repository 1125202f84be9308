// File > "&Export..." and File > "&Import..." of the main window: the file choosers, the
// question and the message around the archive of dataarchive.h, the busy cursor while it is
// made or read. Registered as the windows "dlgExportData" and "dlgImportData" (mainwindows.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace duebell {

// The message after an import that kept the files it replaced under the names given: "Duebell
// Data has been successfully imported.  Duebell will now restart.", then those names.
std::string ImportedMessage(const std::vector<std::string>& kept);
// The message after an export, naming the archive's full path: "Duebell Data has been
// successfully exported to:", then the path.
std::string ExportedMessage(const std::string& archive);
inline constexpr const char* LoanBookChangesQuestion =
    "The loan book has changes that have not been saved, and importing replaces it.  Do you "
    "wish to import anyway?";
// The question before an import drops changes its files lack, naming the loan book, the
// configuration or both ("... Do you wish to import anyway?"); nothing when there are none.
std::optional<std::string> ImportLosesChangesQuestion();

// The question before an import replaces a loan book with one of the given numbers that holds
// no loan, when the book in use holds loans, or holds clients and the new one none; it names
// both books' numbers. Nothing otherwise.
std::optional<std::string> ImportEmptiesBookQuestion(std::size_t clients, std::size_t loans);

// The save chooser (asking before it replaces a file), the export, then the message
// ExportedMessage once the archive is written. The modal result: mrOk once the archive is
// written, mrCancel when the user cancelled.
int RunDataExport(const std::string& dataFolder);

// With changes that would be lost first the question (No ends here), then the open chooser,
// the import into the data folder (its book read, ImportEmptiesBookQuestion asked with No as
// its default, No ending the import) and the message ImportedMessage. mrOk means the data files
// were replaced and the program must start again; mrCancel that nothing happened.
int RunDataImport(const std::string& dataFolder);

} // namespace duebell
