#include "objectlist/atomicfile.h"

#include "objectlist/commitrecord.h"
#include "objectlist/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace duebell {

namespace {

// Empty in the program: only a test's ScopedFileStepFault fills it.
FileStepFault& InstalledFault() {
    static FileStepFault fault;
    return fault;
}

// 0, or the errno a test has the step fail with.
int FaultAt(FileStep step, const std::string& path) {
    const FileStepFault& fault = InstalledFault();
    return fault ? fault(step, path) : 0;
}

std::string errorText(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void raiseSaveError(const std::string& path, int error) {
    throw Exception("Cannot save \"" + path + "\": " + errorText(error));
}

// Saving through a symbolic link replaces the file it points at, not the link.
std::string resolveLink(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec))
        return path;
    auto resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

// Creates a file of a new name beginning with the prefix (six random letters and digits, then
// ".tmp"), never opening one that exists. Mode 0666 less the process umask, as any new file:
// the umask is applied by the system, never read (reading it means changing it, for every
// thread). Gives the descriptor and the path, or -1 with errno set.
int createTemporary(const std::string& target, const std::string& prefix, std::string& path) {
    if (const int fault = FaultAt(FileStep::Create, target)) {
        errno = fault;
        return -1;
    }
    static std::minstd_rand random(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string candidate = prefix + "XXXXXX.tmp";
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = prefix.size(); i < prefix.size() + 6; ++i)
            candidate[i] = Letters[random() % (sizeof Letters - 1)];
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1; // errno is EEXIST
}

void syncFolder(const std::string& target) {
    if (FaultAt(FileStep::SyncFolder, target) != 0)
        return;
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the rename itself has happened; durability of the entry is best effort
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// A stream buffer over a file descriptor that remembers the first write error.
class AtomicFileWriter::FileBuffer : public std::streambuf {
public:
    FileBuffer() : storage_(256 * 1024) {
        setp(storage_.data(), storage_.data() + storage_.size());
    }

    void attach(int fd, const std::string& target) {
        fd_ = fd;
        target_ = &target;
    }
    void report(WorkProgress progress, std::size_t expected) {
        progress_ = std::move(progress);
        expected_ = expected;
    }
    int fd() const { return fd_; }
    int error() const { return error_; }
    ContentFingerprint written() const { return written_.fingerprint(); }

    void release() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Closes the descriptor, reporting the error close() gives (some file systems report
    // write failures only there).
    int close() {
        const int fault = FaultAt(FileStep::Close, *target_);
        const int result = ::close(fd_);
        fd_ = -1;
        if (fault != 0)
            return fault;
        return result == 0 ? 0 : errno;
    }

protected:
    int_type overflow(int_type ch) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        const char* data = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        const bool any = left > 0;
        if (left > 0 && error_ == 0)
            error_ = FaultAt(FileStep::Write, *target_);
        if (error_ == 0)
            written_.add(data, left);
        while (left > 0 && error_ == 0) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0) {
                if (errno != EINTR)
                    error_ = errno;
                continue;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        setp(storage_.data(), storage_.data() + storage_.size());
        if (error_ == 0 && any) {
            startWriteBack();
            if (progress_)
                progress_(static_cast<std::size_t>(written_.size()), expected_);
        }
        return error_ == 0;
    }

    // The disk starts on what is written while the rest is made, so that the sync before the
    // rename waits for little: on a slow disk that wait would freeze the window.
    void startWriteBack() {
        constexpr std::uint64_t Piece = 8 * 1024 * 1024;
        const std::uint64_t size = written_.size();
        if (size - writtenBack_ < Piece)
            return;
        ::sync_file_range(fd_, static_cast<off_t>(writtenBack_),
                          static_cast<off_t>(size - writtenBack_), SYNC_FILE_RANGE_WRITE);
        writtenBack_ = size;
    }

    int fd_ = -1;
    int error_ = 0;
    ContentHasher written_;
    const std::string* target_ = nullptr;
    WorkProgress progress_;
    std::size_t expected_ = 0;
    std::uint64_t writtenBack_ = 0; // the bytes the disk was told to start on
    std::vector<char> storage_;
};

AtomicFileWriter::AtomicFileWriter(std::string targetPath, WorkProgress progress)
    : givenPath_(std::move(targetPath)), targetPath_(resolveLink(givenPath_)) {
    std::filesystem::path target(targetPath_);
    std::string folder = target.parent_path().string();
    if (folder.empty())
        folder = ".";
    const std::string prefix = (std::filesystem::path(folder) / target.filename()).string() + ".";
    // Everything that can fail to allocate is made before the file exists, so from the moment
    // it is created the destructor closes and removes it, whatever happens.
    buffer_ = std::make_unique<FileBuffer>();
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    const int fd = createTemporary(targetPath_, prefix, temporaryPath_);
    if (fd < 0)
        raiseSaveError(targetPath_, errno);
    buffer_->attach(fd, targetPath_);
    // A file being replaced keeps its permissions.
    struct stat info {};
    const bool replacing = ::stat(targetPath_.c_str(), &info) == 0;
    if (replacing && ::fchmod(fd, info.st_mode & 07777) != 0) {
        const int error = errno;
        discard();
        raiseSaveError(targetPath_, error);
    }
    buffer_->report(std::move(progress), replacing ? static_cast<std::size_t>(info.st_size) : 0);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_)
        discard();
}

std::ostream& AtomicFileWriter::stream() {
    return *stream_;
}

ContentFingerprint AtomicFileWriter::written() const {
    return buffer_->written();
}

void AtomicFileWriter::commit() {
    sync();
    replace();
    syncFolder(targetPath_);
}

void AtomicFileWriter::sync() {
    if (committed_)
        throw InternalError("A file save was committed twice.");
    if (synced_)
        return;
    stream_->flush();
    int error = buffer_->error();
    if (error == 0 && !*stream_)
        error = EIO;
    if (error == 0) {
        error = FaultAt(FileStep::Sync, targetPath_);
        if (error == 0 && ::fsync(buffer_->fd()) != 0)
            error = errno;
    }
    if (error == 0)
        error = buffer_->close();
    if (error != 0) {
        discard();
        raiseSaveError(targetPath_, error);
    }
    synced_ = true;
}

void AtomicFileWriter::replace() {
    int error = FaultAt(FileStep::Rename, targetPath_);
    if (error == 0 && ::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        raiseSaveError(targetPath_, error);
    }
    committed_ = true;
}

void AtomicFileWriter::discard() noexcept {
    if (buffer_)
        buffer_->release();
    if (!temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

EPartlyCommitted::EPartlyCommitted(const std::string& failure, std::vector<Replaced> replaced)
    : Exception([&] {
          std::string message = failure + ".  It still holds what it held before.";
          for (const Replaced& file : replaced)
              message += "\r\r\"" + file.path +
                         "\", replaced before it, could not be put back as it was (" +
                         file.failure + ").  It holds the new file.";
          return message;
      }()),
      failure_(failure), replaced_(std::move(replaced)) {}

namespace {

// What the file holds; nothing when there is no file. Raises Exception when it cannot be read.
std::optional<std::string> ReadFileIfPresent(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    std::ifstream input(path, std::ios::binary);
    std::ostringstream content;
    content << input.rdbuf();
    if (!input)
        throw Exception("Cannot read \"" + path + "\".");
    return content.str();
}

// Puts each file back as it was; gives those that could not be.
std::vector<EPartlyCommitted::Replaced>
PutBack(const std::vector<std::pair<std::string, std::optional<std::string>>>& replaced) {
    std::vector<EPartlyCommitted::Replaced> left;
    for (const auto& [target, before] : replaced) {
        try {
            if (!before) {
                const int fault = FaultAt(FileStep::Remove, target);
                if (fault != 0 || ::unlink(target.c_str()) != 0)
                    throw Exception("Cannot remove \"" + target +
                                    "\": " + errorText(fault != 0 ? fault : errno));
                continue;
            }
            AtomicFileWriter writer(target);
            writer.stream() << *before;
            writer.commit();
        } catch (const std::exception& failure) {
            left.push_back({target, failure.what()});
        }
    }
    return left;
}

namespace fs = std::filesystem;

constexpr std::uintmax_t LongestRecord = 64 * 1024;

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The letters of the writer's new file: what its name has after the target's and a dot.
std::string LettersOf(const AtomicFileWriter& writer) {
    const std::size_t nameLength = fs::path(writer.targetPath()).filename().string().size();
    return fs::path(writer.temporaryPath()).filename().string().substr(nameLength + 1, 6);
}

void WriteRecord(const std::string& recordPath, const std::vector<AtomicFileWriter*>& writers) {
    const fs::path folder = fs::path(AbsolutePath(recordPath)).parent_path();
    std::vector<CommitRecordFile> files;
    for (const AtomicFileWriter* writer : writers) {
        const fs::path given(AbsolutePath(writer->givenPath()));
        if (given.parent_path() != folder)
            throw InternalError("A file committed with others is not beside their record.");
        files.push_back({given.filename().string(), LettersOf(*writer), writer->written()});
    }
    ::unlink(recordPath.c_str()); // a link left there is not followed
    AtomicFileWriter record(recordPath);
    record.stream() << CommitRecordText(files);
    record.commit();
}

// Whether the record is gone: what is no file (a folder) may not be removable.
bool RemoveRecord(const std::string& recordPath) {
    if (FaultAt(FileStep::Remove, recordPath) != 0 || ::unlink(recordPath.c_str()) != 0)
        return false;
    syncFolder(recordPath);
    return true;
}

// The files of the record at the path, or nothing with why.
std::optional<std::vector<CommitRecordFile>> ReadRecord(const std::string& recordPath,
                                                        const std::vector<CommitTarget>& targets,
                                                        std::string& refusal) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(recordPath, error))) {
        refusal = "it is a folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(fs::symlink_status(recordPath, error)) ||
        fs::file_size(recordPath, error) > LongestRecord || error) {
        refusal = NotACommitRecord;
        return std::nullopt;
    }
    std::ifstream input(recordPath, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    if (!input) {
        refusal = "it cannot be read";
        return std::nullopt;
    }
    return ReadCommitRecordText(text.str(), targets, refusal);
}

// What a regular file holds; nothing when there is none (a link is none) or it cannot be read.
std::optional<ContentFingerprint> FingerprintOf(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return std::nullopt;
    std::ifstream input(path, std::ios::binary);
    ContentHasher content;
    std::vector<char> block(256 * 1024);
    while (input.read(block.data(), static_cast<std::streamsize>(block.size())) ||
           input.gcount() > 0)
        content.add(block.data(), static_cast<std::size_t>(input.gcount()));
    if (input.bad())
        return std::nullopt;
    return content.fingerprint();
}

} // namespace

void CommitTogether(const std::vector<AtomicFileWriter*>& writers, const std::string& recordPath) {
    // Every new file whole on disk before any is put in place: a stop between two renames is
    // the only moment the files do not make a pair, and the record covers it.
    for (AtomicFileWriter* writer : writers)
        writer->sync();
    // Only a file replaced before another may need putting back.
    std::vector<std::pair<std::string, std::optional<std::string>>> replaced;
    for (AtomicFileWriter* writer : writers)
        if (writer != writers.back())
            replaced.emplace_back(writer->targetPath(), ReadFileIfPresent(writer->targetPath()));
    const bool recorded = writers.size() > 1;
    if (recorded)
        WriteRecord(recordPath, writers);
    for (std::size_t i = 0; i < writers.size(); ++i) {
        try {
            writers[i]->replace();
        } catch (const Exception& failure) {
            replaced.resize(i);
            std::vector<EPartlyCommitted::Replaced> left = PutBack(replaced);
            if (recorded)
                RemoveRecord(recordPath);
            if (!left.empty())
                throw EPartlyCommitted(failure.message(), std::move(left));
            throw;
        }
    }
    for (AtomicFileWriter* writer : writers)
        syncFolder(writer->targetPath());
    if (recorded)
        RemoveRecord(recordPath);
}

std::string ReplacedFilePath(const std::string& path) {
    return AbsolutePath(resolveLink(path));
}

bool IsTemporaryFileName(const std::string& fileName, const std::string& targetName) {
    const std::string suffix = ".tmp";
    const std::size_t expected = targetName.size() + 1 + 6 + suffix.size();
    if (fileName.size() != expected || fileName.compare(0, targetName.size(), targetName) != 0 ||
        fileName[targetName.size()] != '.' ||
        fileName.compare(expected - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return std::all_of(fileName.begin() + static_cast<std::ptrdiff_t>(targetName.size() + 1),
                       fileName.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char c) {
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                  (c >= '0' && c <= '9');
                       });
}

namespace {

// Every new file a writer of each target left beside it, renamed to say what it is. Raises
// Exception naming the file when one cannot be kept.
std::vector<StoppedCommit::Kept> KeepNewFiles(const std::vector<CommitTarget>& targets) {
    std::vector<StoppedCommit::Kept> kept;
    for (const CommitTarget& target : targets) {
        const fs::path replaced(target.path);
        const std::string targetName = replaced.filename().string();
        std::vector<fs::path> found;
        std::error_code error;
        for (fs::directory_iterator entry(replaced.parent_path(), error), end;
             !error && entry != end; entry.increment(error)) {
            std::error_code typeError;
            if (entry->is_regular_file(typeError) && !entry->is_symlink(typeError) &&
                IsTemporaryFileName(entry->path().filename().string(), targetName))
                found.push_back(entry->path());
        }
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) {
            const std::string letters = file.filename().string().substr(targetName.size() + 1, 6);
            const fs::path keptPath =
                replaced.parent_path() / (targetName + UnfinishedSaveSuffix + letters);
            int failure = FaultAt(FileStep::Rename, keptPath.string());
            if (failure == 0 && ::rename(file.c_str(), keptPath.c_str()) != 0)
                failure = errno;
            if (failure != 0)
                throw Exception("Cannot keep the new file of the save that was stopped: \"" +
                                file.string() + "\" cannot be renamed to \"" + keptPath.string() +
                                "\": " + errorText(failure));
            kept.push_back({target.name, keptPath.string()});
        }
        if (!found.empty())
            syncFolder(target.path);
    }
    return kept;
}

} // namespace

std::optional<StoppedCommit> FinishStoppedCommit(const std::string& recordPath,
                                                 const std::vector<std::string>& targetNames) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(recordPath, error)))
        return std::nullopt;
    const fs::path folder = fs::path(AbsolutePath(recordPath)).parent_path();
    std::vector<CommitTarget> targets;
    for (const std::string& name : targetNames)
        targets.push_back({name, ReplacedFilePath((folder / name).string())});
    StoppedCommit found;
    const std::optional<std::vector<CommitRecordFile>> files =
        ReadRecord(recordPath, targets, found.refusal);
    if (!files) {
        found.outcome = StoppedCommit::Outcome::Refused;
        found.kept = KeepNewFiles(targets);
        found.recordRemoved = RemoveRecord(recordPath);
        return found;
    }
    std::vector<std::string> temporaries;
    for (const CommitRecordFile& file : *files) {
        StoppedCommit::File& state = found.files.emplace_back();
        state.name = file.name;
        state.target = ReplacedFilePath((folder / file.name).string());
        temporaries.push_back(state.target + "." + file.letters + ".tmp");
        state.holdsNew = FingerprintOf(state.target) == file.written;
        state.newFileGone = !state.holdsNew && FingerprintOf(temporaries.back()) != file.written;
        if (state.newFileGone)
            found.outcome = StoppedCommit::Outcome::NewFileGone;
    }
    if (found.outcome == StoppedCommit::Outcome::Finished) {
        for (std::size_t i = 0; i < files->size(); ++i) {
            StoppedCommit::File& file = found.files[i];
            if (file.holdsNew)
                continue;
            int failure = FaultAt(FileStep::Rename, file.target);
            if (failure == 0 && ::rename(temporaries[i].c_str(), file.target.c_str()) != 0)
                failure = errno;
            if (failure != 0)
                throw Exception("Cannot finish the save that was stopped: \"" + temporaries[i] +
                                "\" cannot be put in place of \"" + file.target +
                                "\": " + errorText(failure));
            file.holdsNew = true;
        }
        for (const StoppedCommit::File& file : found.files)
            syncFolder(file.target);
    } else {
        found.kept = KeepNewFiles(targets);
    }
    found.recordRemoved = RemoveRecord(recordPath);
    return found;
}

ScopedFileStepFault::ScopedFileStepFault(FileStepFault fault)
    : previous_(std::exchange(InstalledFault(), std::move(fault))) {}

ScopedFileStepFault::~ScopedFileStepFault() {
    InstalledFault() = std::move(previous_);
}

} // namespace duebell
