// Reading and writing the program's three data files: the loan book (MV_DATA.XML), the
// configuration (MV_CONFIG.XML) and the help topics (MV_HELP.XML, only read).
//
// A file is read into a new tree whose records move into the process-wide objects only when
// the whole file was read; on failure the error names the file, line and column and the
// records in memory stay as they were. A file that failed to read is never saved over: its
// save is refused until it has been read.
#pragma once

#include "objectlist/workprogress.h"

#include <optional>
#include <string>

namespace duebell {

inline constexpr const char* DataFileName = "MV_DATA.XML";
inline constexpr const char* ConfigurationFileName = "MV_CONFIG.XML";
inline constexpr const char* HelpTopicsFileName = "MV_HELP.XML";

// The record a save of the loan book with the configuration, or an import, keeps in the data
// folder while it puts the two files in place, one after the other.
inline constexpr const char* PairSaveRecordName = ".duebell.saving";
// The record beside the data file of that name.
std::string PairSaveRecordPath(const std::string& dataFile);

// At start, before the files are read: the loan book and the configuration that a save or an
// import was putting in place when it was stopped are both put in place, and the lender is told
// so (FinishedPairSaveMessage). When a new file of that pair is gone, nothing is renamed and the
// lender is told what each file holds; a record that names anything but the folder's two files,
// or is none that Duebell writes, is refused with a message and nothing is renamed. A pair not
// put in place keeps its new files beside the old, under names that say what they are, and the
// message names them. All messages go to the prompter. Raises Exception when a file cannot be
// put in place or kept (the record then stays for the next start). Gives whether a record of
// such a save was found, and so the lender told of it.
bool FinishStoppedPairSave(const std::string& dataFolder);
inline constexpr const char* FinishedPairSaveMessage =
    "The last save (or import) of the loan book and the configuration was stopped before it "
    "ended, and has now been completed: both files hold what it wrote.";

// The loan book and the configuration from their files; a missing file gives an empty one.
// Once they exist, the process-wide objects stay the same objects across loads (their lists
// hear ckListCleared, then one ckItemAdded per record), so windows watching them survive a
// reload. Loading the loan book drops the current alerts of the loans it replaces.
void LoadDataFile(const std::string& fileName);
void LoadConfigurationFile(const std::string& fileName);
// The help topics from their file, into the process-wide help topics; a missing file leaves
// them as they are.
void LoadHelpTopicsFile(const std::string& fileName);

struct UnreadFile {
    std::string fileName; // absolute
    std::string error;    // the load's error: the file, and why (line, column)
};
// The file the loan book, else the configuration, in memory was last loaded from, while that
// load failed: what is in memory is then not what the file holds.
std::optional<UnreadFile> UnreadLiveFile();
// Whether the configuration in memory stands in for its file, which could not be read: it then
// holds none of the lender's settings, so no alert is raised from it and nothing is saved.
bool LiveConfigurationUnread();
// Raises the refusal that Save gives while the configuration in use stands in for its file,
// which could not be read: no letter, statement or label is printed from it either.
void RefuseUnreadConfiguration();

// Write the process-wide loan book or configuration to the file, atomically; `progress` hears
// the loan book's bytes written (AtomicFileWriter).
void SaveDataFile(const std::string& fileName, const WorkProgress& progress = {});
void SaveConfigurationFile(const std::string& fileName);

// The settings windows' write of the configuration to its own file: at once, with the parts
// held for the loan book (processobjects.h) as the file holds them. A write that fails leaves
// the configuration marked unsaved, and raises.
void SaveConfigurationNow(const std::string& fileName);
// Save: the loan book to its own file, with the configuration when it holds unsaved or held
// changes. Both are on disk whole before either is put in place, the configuration first:
// should the loan book then fail, the configuration's file goes back to what it held. Both marks
// are cleared and the holds end once both are in place; a failure leaves them as they were, but
// for a configuration that could not go back: the message then says what each file holds, and
// both are marked unsaved so the next Save writes the pair again. While they are put in place
// the record PairSaveRecordName beside them names both, so that a program stopped between the
// two is finished at its next start. Nothing is written while the configuration's file could not
// be read. `progress` hears the loan book's bytes written (AtomicFileWriter).
void SaveLoanBookAndConfiguration(const std::string& dataFile, const std::string& configurationFile,
                                  const WorkProgress& progress = {});

} // namespace duebell
