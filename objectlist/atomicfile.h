// Saving a file without ever leaving a half-written one behind: the content goes to a
// temporary file beside the target, is flushed to disk, and only then renamed over the target.
// A crash, a full disk or an exception before commit() leaves the previous file as it was.
#pragma once

#include "objectlist/commitrecord.h"
#include "objectlist/exceptions.h"
#include "objectlist/workprogress.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace duebell {

class AtomicFileWriter;
void CommitTogether(const std::vector<AtomicFileWriter*>& writers, const std::string& recordPath);

class AtomicFileWriter {
public:
    // Creates the temporary file in the target's folder; raises Exception when it cannot.
    // `progress` hears the bytes written as each block goes to the file, of as many as the file
    // it replaces holds (0 when there is none).
    explicit AtomicFileWriter(std::string targetPath, WorkProgress progress = {});
    // Without commit() the temporary file is removed and the target stays untouched.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    std::ostream& stream();
    // Flushes, syncs and renames over the target; raises Exception naming the file on any
    // write failure (the target then keeps its previous content).
    void commit();

    // What the stream has put in the file so far.
    ContentFingerprint written() const;
    const std::string& temporaryPath() const { return temporaryPath_; }
    // The file replaced: the one a link leads to.
    const std::string& targetPath() const { return targetPath_; }
    // The path the writer was given.
    const std::string& givenPath() const { return givenPath_; }

private:
    class FileBuffer;
    friend void CommitTogether(const std::vector<AtomicFileWriter*>& writers,
                               const std::string& recordPath);

    // The whole content on disk and the temporary file closed; then the rename.
    void sync();
    void replace();
    void discard() noexcept;

    std::string givenPath_;
    std::string targetPath_;
    std::string temporaryPath_;
    std::unique_ptr<FileBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
    bool synced_ = false;
    bool committed_ = false;
};

// Raised by CommitTogether when a commit failed after other files were replaced, and not all of
// them could be put back: the message gives the commit's failure, then each file left replaced
// with why it could not go back.
class EPartlyCommitted : public Exception {
public:
    struct Replaced {
        std::string path;
        std::string failure; // why it could not be put back
    };
    EPartlyCommitted(const std::string& failure, std::vector<Replaced> replaced);
    // The commit's own failure, and the files that hold the new content.
    const std::string& failure() const { return failure_; }
    const std::vector<Replaced>& replaced() const { return replaced_; }

private:
    std::string failure_;
    std::vector<Replaced> replaced_;
};

// Commits the writers as one change of their files: every new file is on disk whole before the
// first is renamed over its target, the renames follow one another, and then the folders are
// synced. Should a rename fail, the files already replaced get back what they held before (one
// that did not exist goes again) and the rename's failure is raised; when one of them cannot go
// back, EPartlyCommitted. What each target but the last holds is read before the first rename,
// so the smallest files go first.
//
// A stop of the process between two renames would leave the files of two different saves side
// by side. So, with more than one writer, a record of the commit (each target by its name, its
// new file and what that holds) is put at recordPath and synced, file and folder, before the
// first rename, and removed once the commit has ended, whole or failed; FinishStoppedCommit
// completes a commit whose record is left. The writers are given paths in the record's folder.
// When the record cannot be written the commit fails, nothing renamed.
void CommitTogether(const std::vector<AtomicFileWriter*>& writers, const std::string& recordPath);

// The file a save of the path replaces, absolute: the one a link leads to.
std::string ReplacedFilePath(const std::string& path);

// Whether a file name is that of a new file a writer of `targetName` makes: the target's name,
// a dot, six letters or digits and ".tmp".
bool IsTemporaryFileName(const std::string& fileName, const std::string& targetName);

// A new file of a commit that was stopped and could not be finished is kept beside its target
// under the target's name, this and the new file's six letters:
// "MV_DATA.XML.new-from-unfinished-save-a1B2c3".
inline constexpr const char* UnfinishedSaveSuffix = ".new-from-unfinished-save-";

// What FinishStoppedCommit found of a commit that was stopped before its end.
struct StoppedCommit {
    enum class Outcome {
        Finished,    // every target holds its new file now
        NewFileGone, // a new file is nowhere: nothing was renamed, and files tell what each holds
        Refused,     // the record is none that CommitTogether writes: nothing was renamed
    };
    struct File {
        std::string name;         // in the record's folder
        std::string target;       // the file it stands for (a link followed), absolute
        bool holdsNew = false;    // the target holds the file the commit wrote
        bool newFileGone = false; // neither the target nor a file beside it holds that file
    };
    // A new file beside a target, kept under UnfinishedSaveSuffix.
    struct Kept {
        std::string name; // the target's name in the record's folder
        std::string path; // where it is kept, absolute
    };
    Outcome outcome = Outcome::Finished;
    std::vector<File> files;   // in the order the commit renamed them
    std::string refusal;       // why the record was refused
    std::vector<Kept> kept;    // when it was not finished, in the targets' order
    bool recordRemoved = true; // false for what is no file and could not be removed (a folder)
};
// Looks for the record of a commit at recordPath; nothing when there is none. A record that
// names only the targets given, by their names in the record's folder, is carried out: when the
// new file of each target is either in place or beside it as written, those left are renamed in
// order; otherwise nothing is. A record that names anything else, or is not one CommitTogether
// writes, is refused and nothing is renamed. A commit not finished so deletes no new file: every
// file beside a target that a writer of it makes is kept under UnfinishedSaveSuffix. The record
// is then removed; it stays only when a rename or a keeping fails, which raises Exception naming
// the file.
std::optional<StoppedCommit> FinishStoppedCommit(const std::string& recordPath,
                                                 const std::vector<std::string>& targetNames);

// The steps a save takes on disk, each for the target's path.
enum class FileStep { Create, Write, Sync, Close, Rename, Remove, SyncFolder };
using FileStepFault = std::function<int(FileStep step, const std::string& path)>;
// For tests only: while it lives, the fault is asked before each step is taken, and an errno
// other than 0 fails that step as the system would have. The program never makes one, and
// without one every step is simply taken: the seam then changes nothing a save does.
class ScopedFileStepFault {
public:
    explicit ScopedFileStepFault(FileStepFault fault);
    ~ScopedFileStepFault();
    ScopedFileStepFault(const ScopedFileStepFault&) = delete;
    ScopedFileStepFault& operator=(const ScopedFileStepFault&) = delete;

private:
    FileStepFault previous_;
};

} // namespace duebell
