/*
 * Builds the questions and messages around the data archive and runs export and import as modal
 * actions that return mrOk or mrCancel. Export chooses a save path, writes the archive under a
 * busy cursor, then shows the archive's full path. Import first asks when unsaved loan book or
 * configuration changes would be lost, then chooses an archive and imports it under a busy cursor.
 * During the import, a callback may drop and re-create that cursor around a question about
 * emptying the book. An EAbort during import becomes mrCancel; on success the message lists the
 * names under which replaced files were kept.
 */
#include "app/main/datatransfer.h"

#include "app/framework/filedialogs.h"
#include "app/framework/longwork.h"
#include "app/main/dataarchive.h"
#include "controls/modalresult.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "objectlist/exceptions.h"

#include <filesystem>
#include <string>
#include <utility>

namespace duebell {

std::string ImportedMessage(const std::vector<std::string>& kept) {
    std::string message = "Duebell Data has been successfully imported.  Duebell will now restart.";
    if (kept.empty())
        return message;
    // A name to a line: a long one is never broken.
    message += "\r\rWhat it replaced is kept in the data folder as:";
    for (const std::string& name : kept)
        message += "\r" + name;
    return message;
}

std::string ExportedMessage(const std::string& archive) {
    // The whole path on a line of its own, so a long one is never broken.
    return "Duebell Data has been successfully exported to:\r" +
           std::filesystem::absolute(archive).lexically_normal().string();
}

std::optional<std::string> ImportLosesChangesQuestion() {
    const bool book = DataModified();
    // A configuration change not written yet: one whose write failed, or one held for the
    // loan book's Save.
    const bool configuration = ConfigurationModified() || ConfigurationHeldForLoanBook();
    if (!configuration)
        return book ? std::optional<std::string>(LoanBookChangesQuestion) : std::nullopt;
    return std::string(book ? "The loan book and the configuration have"
                            : "The configuration has") +
           " changes that have not been saved, and importing loses them.  Do you wish to import "
           "anyway?";
}

std::optional<std::string> ImportEmptiesBookQuestion(std::size_t clients, std::size_t loans) {
    const TMorvaneData* book = Data();
    // An incoming book that holds loans, or no book in memory, never asks.
    if (loans != 0 || book == nullptr)
        return std::nullopt;
    // Loans lost ask, however many clients come; clients lost ask when nothing comes.
    const bool losesLoans = book->Mortgages->Count() != 0;
    // Example: 3 clients and 0 loans over a book of 5 clients and 0 loans asks nothing, while 0
    // clients and 0 loans over that same book asks.
    const bool losesClients = clients == 0 && book->Clients->Count() != 0;
    if (!losesLoans && !losesClients)
        return std::nullopt;
    const auto counted = [](std::size_t count, const char* what) {
        // counted(1, "client") gives "1 client" and counted(2, "loan") gives "2 loans".
        return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    const auto numbers = [&](std::size_t bookClients, std::size_t bookLoans) {
        return counted(bookClients, "client") + " and " + counted(bookLoans, "loan");
    };
    return "The loan book being imported holds " + numbers(clients, loans) +
           "; it replaces the loan book of " +
           numbers(static_cast<std::size_t>(book->Clients->Count()),
                   static_cast<std::size_t>(book->Mortgages->Count())) +
           ".  Do you wish to import it anyway?";
}

int RunDataExport(const std::string& dataFolder) {
    const std::optional<std::string> archive =
        ChooseSaveFile("Save As", DataArchiveFilter, DataArchiveExtension, "");
    if (!archive)
        return mrCancel;
    {
        LongWork work("Exporting...");
        ExportDataArchive(*archive, dataFolder, work.Steps());
    } // the message is no work: no busy cursor over it
    CurrentPrompter().Ask(PromptType::Information, PromptButtons::Ok, ExportedMessage(*archive));
    return mrOk;
}

int RunDataImport(const std::string& dataFolder) {
    if (const std::optional<std::string> question = ImportLosesChangesQuestion();
        question && !AskYesNo(*question))
        return mrCancel;
    const std::optional<std::string> archive = ChooseOpenFile("Open", DataArchiveFilter, "");
    if (!archive)
        return mrCancel;
    std::vector<std::string> kept;
    try {
        // Held in an optional so the confirmation callback can destroy the busy cursor before
        // asking and create it again afterwards.
        std::optional<LongWork> work(std::in_place, "Importing...");
        const WorkProgress steps = [&work](std::size_t done, std::size_t total) {
            // Progress reported while the question is open, when no cursor exists, is dropped
            // rather than dereferencing an empty optional.
            if (work)
                work->Step(done, total);
        };
        kept = ImportDataArchive(
            *archive, dataFolder, steps, [&work](std::size_t clients, std::size_t loans) {
                const std::optional<std::string> question =
                    ImportEmptiesBookQuestion(clients, loans);
                if (!question)
                    return true;
                work.reset(); // the question is no work: no busy cursor over it
                const bool yes =
                    CurrentPrompter().AskDefaultNo(PromptType::Confirmation, PromptButtons::YesNo,
                                                   *question) == PromptAnswer::Yes;
                // Only a Yes brings the busy cursor back for the rest of the import; the answer is
                // returned to ImportDataArchive.
                if (yes)
                    work.emplace("Importing...");
                return yes;
            });
    } catch (const EAbort&) {
        // Only EAbort is turned into a cancel; any other exception leaves this function to its
        // caller.
        return mrCancel;
    }
    CurrentPrompter().Ask(PromptType::Information, PromptButtons::Ok, ImportedMessage(kept));
    return mrOk;
}

} // namespace duebell
