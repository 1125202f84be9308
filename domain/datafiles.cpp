#include "domain/datafiles.h"

#include "domain/configuration.h"
#include "domain/helpfile.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "objectlist/atomicfile.h"
#include "objectlist/exceptions.h"
#include "objectlist/treeadoption.h"
#include "objectlist/xmlfiler.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace duebell {

namespace {

// The files whose last read failed, by absolute path, with the error of that read.
std::map<std::string, std::string>& UnreadFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

// The file the live loan book and the live configuration were last loaded from, by absolute
// path: while either could not be read, what is in memory is not what it holds.
std::string& LiveFile(bool data) {
    static std::string dataFile;
    static std::string configurationFile;
    return data ? dataFile : configurationFile;
}

std::string FileKey(const std::string& fileName) {
    return std::filesystem::absolute(fileName).lexically_normal().string();
}

bool FileExists(const std::string& fileName) {
    std::error_code error;
    return std::filesystem::exists(fileName, error);
}

// Reads the file into root, remembering whether it could be read.
void ReadInto(const std::string& fileName, TTovObjectItem& root) {
    try {
        LoadObjectFromXMLFile(fileName, root);
    } catch (const Exception& error) {
        UnreadFiles()[FileKey(fileName)] = error.message();
        throw;
    } catch (...) {
        UnreadFiles()[FileKey(fileName)] = "Cannot read \"" + fileName + "\".";
        throw;
    }
    UnreadFiles().erase(FileKey(fileName));
}

// Fills the root from the file, or empties it when there is no file. The root keeps its
// objects, so its lists and whoever listens to them stay; what the file holds moves in only
// once the whole file was read.
void ReadOrEmpty(const std::string& fileName, TTovObjectItem& root) {
    if (FileExists(fileName)) {
        ReadInto(fileName, root);
        return;
    }
    UnreadFiles().erase(FileKey(fileName));
    const std::unique_ptr<TTovObjectItem> empty(root.ItemManager().Create(nullptr));
    AdoptLoadedTree(root, *empty);
}

// Loads into the live root; the first load makes the root and installs it.
template <class T>
void LoadLiveTree(const std::string& fileName, T* live, void (*install)(std::unique_ptr<T>)) {
    if (live != nullptr) {
        ReadOrEmpty(fileName, *live);
        return;
    }
    std::unique_ptr<T> root = MakeItem<T>(nullptr);
    ReadOrEmpty(fileName, *root);
    install(std::move(root));
}

// A file whose last read failed is never written over, nor printed from: what is in memory
// in its place is not what it holds.
void RefuseUnreadFile(const std::string& fileName) {
    const std::string key = FileKey(fileName);
    if (UnreadFiles().count(key) != 0) {
        throw Exception("Cannot save or print: \"" + key +
                        "\" could not be read, and what is in use in its place is not what it "
                        "holds.");
    }
}

TTovObjectItem& RootToWrite(const std::string& fileName, TTovObjectItem* root, const char* what) {
    if (root == nullptr) {
        throw InternalError(std::string("There is no ") + what + " to save.");
    }
    RefuseUnreadFile(fileName);
    return *root;
}

void WriteTree(const std::string& fileName, TTovObjectItem* root, const char* what,
               const WorkProgress& progress = {}) {
    SaveObjectToXMLFile(fileName, RootToWrite(fileName, root, what), progress);
}

// In the list, the record of each held key as the saved list has it, or none when it has none.
void TakeSavedRecords(TTovObjectList& list, TTovObjectList& saved, TTovObjectItem& owner,
                      const std::set<std::string>& keys) {
    for (const std::string& key : keys) {
        if (TTovObjectItem* record = list.Locate(Variant(key))) {
            list.Delete();
            delete record;
        }
        if (const TTovObjectItem* record = saved.LocateNoMove(Variant(key))) {
            std::unique_ptr<TTovObjectItem> copy(record->ItemManager().Create(&owner));
            copy->AssignProperties(*record);
            list.Add(std::move(copy));
        }
    }
}

// The configuration as its file is to hold while parts of it are held for the loan book: the
// live one, with each held part as the file holds it now.
std::unique_ptr<TMorvaneConfiguration> WithHeldPartsAsSaved(const TMorvaneConfiguration& live,
                                                            const std::string& fileName) {
    std::unique_ptr<TMorvaneConfiguration> saved = MakeItem<TMorvaneConfiguration>(nullptr);
    if (FileExists(fileName))
        LoadObjectFromXMLFile(fileName, *saved);
    std::unique_ptr<TMorvaneConfiguration> written = MakeItem<TMorvaneConfiguration>(nullptr);
    written->AssignProperties(live);
    TakeSavedRecords(*written->MortgageRates, *saved->MortgageRates, *written, HeldRateHistories());
    TakeSavedRecords(*written->FeeList, *saved->FeeList, *written, HeldFeeTypes());
    return written;
}

// The paired save's failure when the configuration went in place and could not go back: what
// each file now holds, and how the pair is made whole again.
std::string TornPairMessage(const EPartlyCommitted& torn, const std::string& configurationFile) {
    return torn.failure() + ".  It still holds the loan book as last saved.\r\r\"" +
           configurationFile + "\", put in place before it, could not be put back as it was (" +
           torn.replaced().front().failure +
           ").  It holds the configuration as it is now, which that loan book may not match.\r\r"
           "The loan book and the configuration are marked unsaved: File, Save (or Yes when you "
           "exit) writes them again as a pair.";
}

// What a file of the pair is, by its name.
std::string WhatItHolds(const std::string& name) {
    return name == DataFileName ? "loan book" : "configuration";
}

// The new files of a stopped save or import that were kept, not put in place, for the lender;
// nothing when none was.
std::string KeptFilesText(const StoppedCommit& stopped) {
    if (stopped.kept.empty())
        return "";
    std::string text = "\r\rThe new files it wrote are kept beside them, not in use:";
    for (const StoppedCommit::Kept& kept : stopped.kept)
        text += "\r\"" + kept.path + "\" holds a new " + WhatItHolds(kept.name) + ".";
    return text;
}

// What a save or import stopped between its two renames left, for the lender.
std::string StoppedPairMessage(const StoppedCommit& stopped) {
    std::string files;
    bool anyNew = false;
    for (const StoppedCommit::File& file : stopped.files) {
        const std::string what = WhatItHolds(file.name);
        files += "\r\"" + file.target + "\" holds ";
        if (file.holdsNew)
            files += "the new " + what + ".";
        else if (file.newFileGone)
            files += "the " + what + " as it was before; the new one is gone.";
        else
            files += "the " + what + " as it was before.";
        anyNew = anyNew || file.holdsNew;
    }
    return "Duebell was stopped while it put a new loan book and configuration in place, by a "
           "save or an import, and one of the new files is gone.\r" +
           files + KeptFilesText(stopped) + "\r\r" +
           (anyNew ? "The two may not match: check the changes made just before Duebell was "
                     "stopped and enter again what is missing, then use File, Save."
                   : "Neither was replaced: enter again the changes made just before Duebell "
                     "was stopped, then use File, Save.");
}

// A record refused: nothing was renamed, and what the files in use hold is not known.
std::string RefusedRecordMessage(const StoppedCommit& stopped, const std::string& record) {
    std::string kept = KeptFilesText(stopped);
    if (!kept.empty())
        kept += "\rThe loan book and the configuration in use may not belong together, nor may "
                "the new ones: check the changes made just before Duebell was stopped.";
    if (!stopped.recordRemoved)
        return "Duebell found \"" + record +
               "\", where it keeps the record of a save while it puts the loan book and the "
               "configuration in place, but " +
               stopped.refusal +
               ".  Nothing was renamed, and it stays: the loan book cannot be saved with the "
               "configuration, nor imported, while it is there.  Close Duebell, move it out of "
               "the data folder, and start Duebell again." +
               kept;
    return "Duebell found \"" + record +
           "\", left by a save or an import stopped while it put the loan book and the "
           "configuration in place, but " +
           stopped.refusal +
           ".  Nothing was renamed and the record was removed: the files are read as they are." +
           kept;
}

} // namespace

std::string PairSaveRecordPath(const std::string& dataFile) {
    return (std::filesystem::path(dataFile).parent_path() / PairSaveRecordName).string();
}

bool FinishStoppedPairSave(const std::string& dataFolder) {
    const std::string record = (std::filesystem::path(dataFolder) / PairSaveRecordName).string();
    const std::optional<StoppedCommit> stopped =
        FinishStoppedCommit(record, {DataFileName, ConfigurationFileName});
    if (!stopped)
        return false;
    switch (stopped->outcome) {
    case StoppedCommit::Outcome::Finished:
        CurrentPrompter().Ask(PromptType::Information, PromptButtons::Ok, FinishedPairSaveMessage);
        break;
    case StoppedCommit::Outcome::NewFileGone:
        CurrentPrompter().Ask(PromptType::Warning, PromptButtons::Ok, StoppedPairMessage(*stopped));
        break;
    case StoppedCommit::Outcome::Refused:
        CurrentPrompter().Ask(PromptType::Warning, PromptButtons::Ok,
                              RefusedRecordMessage(*stopped, record));
        break;
    }
    return true;
}

void LoadDataFile(const std::string& fileName) {
    LiveFile(true) = FileKey(fileName);
    TMorvaneData* live = Data();
    LoadLiveTree(fileName, live, &SetData);
    RememberSavedLoanBook(*Data());
    if (live != nullptr) {
        // The alerts were the old loans': a new book has none until it is refreshed.
        live->CurrentAlerts->FreeAll();
        live->HasAlerts = false;
    }
}

void LoadConfigurationFile(const std::string& fileName) {
    LiveFile(false) = FileKey(fileName);
    LoadLiveTree(fileName, Configuration(), &SetConfiguration);
    SetConfigurationModified(false);
}

void LoadHelpTopicsFile(const std::string& fileName) {
    if (FileExists(fileName)) {
        ReadInto(fileName, HelpFile());
    }
}

std::optional<UnreadFile> UnreadLiveFile() {
    for (const bool data : {true, false}) {
        const auto found = UnreadFiles().find(LiveFile(data));
        if (found != UnreadFiles().end())
            return UnreadFile{found->first, found->second};
    }
    return std::nullopt;
}

bool LiveConfigurationUnread() {
    return UnreadFiles().count(LiveFile(false)) != 0;
}

void RefuseUnreadConfiguration() {
    if (!LiveFile(false).empty())
        RefuseUnreadFile(LiveFile(false));
}

void SaveDataFile(const std::string& fileName, const WorkProgress& progress) {
    WriteTree(fileName, Data(), "loan book", progress);
}

void SaveConfigurationFile(const std::string& fileName) {
    WriteTree(fileName, Configuration(), "configuration");
}

void SaveConfigurationNow(const std::string& fileName) {
    SetConfigurationModified(true); // until the write is done
    TTovObjectItem& live = RootToWrite(fileName, Configuration(), "configuration");
    if (ConfigurationHeldForLoanBook())
        SaveObjectToXMLFile(
            fileName, *WithHeldPartsAsSaved(static_cast<TMorvaneConfiguration&>(live), fileName));
    else
        SaveObjectToXMLFile(fileName, live);
    SetConfigurationModified(false);
}

void SaveLoanBookAndConfiguration(const std::string& dataFile, const std::string& configurationFile,
                                  const WorkProgress& progress) {
    // The loan book was worked out with the configuration: not saved without it.
    RefuseUnreadFile(configurationFile);
    TTovObjectItem& book = RootToWrite(dataFile, Data(), "loan book");
    if (!ConfigurationModified() && !ConfigurationHeldForLoanBook()) {
        SaveObjectToXMLFile(dataFile, book, progress);
    } else {
        // Both written beside their files first, then put in place together, the smaller
        // first: a loan book that cannot be put in place takes the configuration back with it.
        AtomicFileWriter configuration(configurationFile);
        SaveObjectToXMLStream(configuration.stream(),
                              RootToWrite(configurationFile, Configuration(), "configuration"));
        AtomicFileWriter data(dataFile, progress);
        SaveObjectToXMLStream(data.stream(), book);
        try {
            CommitTogether({&configuration, &data}, PairSaveRecordPath(dataFile));
        } catch (const EPartlyCommitted& torn) {
            // The configuration's file holds what is in memory, the loan book's what was last
            // saved: neither is saved as a pair until both are written again.
            SetDataModified(true);
            SetConfigurationModified(true);
            throw Exception(TornPairMessage(torn, configurationFile));
        }
        SetConfigurationModified(false);
    }
    SetDataModified(false);
    RememberSavedLoanBook(*Data());
}

} // namespace duebell
