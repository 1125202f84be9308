#include "objectlist/atomicfile.h"
#include "objectlist/exceptions.h"
#include "testfiles.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
int umaskCalls = 0;
} // namespace

// The umask is the whole process's: every thread's new files take it. This test program's
// umask counts its callers, so a save that changes it, even for a moment, is seen.
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace duebell {
namespace {

namespace fs = std::filesystem;
using namespace testfiles;

class AtomicFileWriterTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (folder_ / name).string(); }
    static void writeFile(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    fs::path folder_ = FreshFolder("atomicfile_test");
};

TEST_F(AtomicFileWriterTest, CommitReplacesTheFileOrCreatesItAndLeavesNothingElse) {
    const std::string target = path("MV_DATA.XML");
    writeFile(target, "old content");
    {
        AtomicFileWriter writer(target);
        writer.stream() << "new content";
        EXPECT_EQ(ReadFile(target), "old content"); // nothing visible before commit
        writer.commit();
    }
    EXPECT_EQ(ReadFile(target), "new content");
    EXPECT_EQ(Entries(folder_), 1);
    AtomicFileWriter writer(path("new.xml"));
    writer.stream() << "first";
    writer.commit();
    EXPECT_EQ(ReadFile(path("new.xml")), "first");
}

TEST_F(AtomicFileWriterTest, WithoutCommitTheOldFileStaysAndTheTemporaryFileBesideItGoes) {
    const std::string target = path("MV_DATA.XML");
    writeFile(target, "old content");
    try {
        AtomicFileWriter writer(target);
        writer.stream() << std::string(1 << 20, 'x');
        const fs::path temporary = writer.temporaryPath();
        EXPECT_TRUE(fs::exists(temporary));
        EXPECT_EQ(temporary.parent_path(), folder_);
        EXPECT_EQ(temporary.filename().string().rfind("MV_DATA.XML.", 0), 0u);
        throw std::runtime_error("save failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Entries(folder_), 1);
}

TEST_F(AtomicFileWriterTest, KeepsThePermissionsOfTheFileItReplaces) {
    const std::string target = path("shared.xml");
    writeFile(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    AtomicFileWriter writer(target);
    writer.stream() << "new";
    writer.commit();
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileWriterTest, ANewFileTakesTheUmaskWithoutTheUmaskBeingTouched) {
    const auto before = static_cast<mode_t>(::syscall(SYS_umask, 027));
    umaskCalls = 0;
    AtomicFileWriter writer(path("new.xml"));
    writer.stream() << "new";
    writer.commit();
    ::syscall(SYS_umask, before);
    EXPECT_EQ(umaskCalls, 0);
    struct stat info {};
    ASSERT_EQ(::stat(path("new.xml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u); // 0666 less the umask's 027
}

TEST_F(AtomicFileWriterTest, SavingThroughASymbolicLinkReplacesTheFileItPointsAt) {
    const std::string real = path("real.xml");
    const std::string link = path("link.xml");
    writeFile(real, "old");
    fs::create_symlink(real, link);
    AtomicFileWriter writer(link);
    writer.stream() << "new";
    writer.commit();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "new");
}

TEST_F(AtomicFileWriterTest, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
    // A file size limit makes write() fail with EFBIG exactly as a full disk fails with ENOSPC.
    const std::string target = path("MV_DATA.XML");
    writeFile(target, "old content");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        AtomicFileWriter writer(target);
        writer.stream() << std::string(1 << 20, 'x');
        writer.commit();
    } catch (const Exception& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, "Cannot save \"" + target + "\": File too large");
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Entries(folder_), 1);
}

TEST_F(AtomicFileWriterTest, AMissingFolderIsReportedWithTheFileName) {
    const std::string target = path("no/such/folder/MV_DATA.XML");
    try {
        AtomicFileWriter writer(target);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot save \"" + target + "\": No such file or directory");
    }
}

// Both new files are on disk whole before the first is put in place, and so is the record of
// the commit; the renames follow one another, the folder is synced, and the record goes last.
// When the second cannot go in place and the first cannot go back either, both failures are
// told, with what each file holds.
TEST_F(AtomicFileWriterTest, APairIsOnDiskWholeBeforeEitherGoesInPlaceAndATornPairSaysSo) {
    writeFile(path("a"), "old a");
    writeFile(path("b"), "old b");
    const char* const names[] = {"create", "write", "sync", "close", "rename", "remove", "folder"};
    std::vector<std::string> steps;
    int renames = 0;
    bool failRenames = false;
    const ScopedFileStepFault fault([&](FileStep step, const std::string& file) {
        const std::string name = fs::path(file).filename().string();
        steps.push_back(names[static_cast<int>(step)] + (" " + name));
        return failRenames && step == FileStep::Rename && name != "record" && ++renames > 1 ? EIO
                                                                                            : 0;
    });
    const auto commit = [&](const char* a, const char* b) {
        AtomicFileWriter first(path("a"));
        AtomicFileWriter second(path("b"));
        first.stream() << a;
        second.stream() << b;
        CommitTogether({&first, &second}, path("record"));
    };
    commit("new a", "new b");
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "create a",      "create b",      "write a",       "sync a",
                         "close a",       "write b",       "sync b",        "close b",
                         "create record", "write record",  "sync record",   "close record",
                         "rename record", "folder record", "rename a",      "rename b",
                         "folder a",      "folder b",      "remove record", "folder record"}));
    EXPECT_EQ(ReadFile(path("a")) + ReadFile(path("b")), "new anew b");

    failRenames = true;
    try {
        commit("third a", "third b");
        ADD_FAILURE() << "no error";
    } catch (const EPartlyCommitted& e) {
        EXPECT_EQ(e.message(), "Cannot save \"" + path("b") +
                                   "\": Input/output error.  It still holds what it held before."
                                   "\r\r\"" +
                                   path("a") +
                                   "\", replaced before it, could not be put back as it was "
                                   "(Cannot save \"" +
                                   path("a") + "\": Input/output error).  It holds the new file.");
    }
    EXPECT_EQ(ReadFile(path("a")) + ReadFile(path("b")), "third anew b");
    EXPECT_EQ(Entries(folder_), 2);
}

// The fingerprint a writer takes of what it writes is the one taken of the same bytes in pieces
// of any size, and it tells apart contents that differ by a byte or by their length. Its
// progress hears the bytes in the file as each block goes there, of those of the file replaced.
TEST_F(AtomicFileWriterTest, WhatAWriterWroteIsFingerprintedAsTheSameBytesInAnyPieces) {
    std::string content(600 * 1024, '\0'); // past two of the writer's blocks
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 131 % 251);
    writeFile(path("MV_DATA.XML"), std::string(1000, 'x'));
    std::vector<std::pair<std::size_t, std::size_t>> heard;
    AtomicFileWriter writer(path("MV_DATA.XML"), [&](std::size_t done, std::size_t total) {
        heard.emplace_back(done, total);
    });
    writer.stream() << content;
    writer.commit();
    EXPECT_EQ(heard, (std::vector<std::pair<std::size_t, std::size_t>>{
                         {256 * 1024, 1000}, {512 * 1024, 1000}, {600 * 1024, 1000}}));
    const auto inPieces = [](const std::string& bytes, std::size_t piece) {
        ContentHasher hasher;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            hasher.add(bytes.data() + at, std::min(piece, bytes.size() - at));
        return hasher.fingerprint();
    };
    const ContentFingerprint whole = inPieces(content, content.size());
    EXPECT_EQ(writer.written(), whole);
    EXPECT_EQ(whole.size, content.size());
    for (std::size_t piece = 1; piece <= 17; ++piece)
        EXPECT_EQ(inPieces(content, piece), whole) << piece;
    std::string changed = content;
    changed[300 * 1024 + 3] ^= 1;
    EXPECT_NE(inPieces(changed, 4096).hash, whole.hash);
    EXPECT_NE(inPieces(content + std::string(1, '\0'), 4096), whole);
    EXPECT_NE(inPieces("ab", 1), inPieces("ba", 1));
}

// A process killed between the renames of a pair leaves its record; the next start finishes
// the renames from it, whatever path it reaches the folder by: the folder itself, a link to it,
// the folder moved, or the path an earlier release's record named. With a new file gone nothing
// is renamed, and what each target holds is told. A record that is not one a commit writes, or
// that names any file but the targets given, is refused and renames nothing. A commit not
// finished keeps its new files under names that say what they are. The record goes, but for a
// folder in its place, which stays and says so.
TEST_F(AtomicFileWriterTest, APairKilledBetweenItsRenamesIsFinishedFromItsRecordAndNoOtherFile) {
    const std::string a = path("a");
    const std::string b = path("b");
    const std::string record = path(".record");
    const std::vector<std::string> targets = {"a", "b"};
    // The files of the folder whose names begin so, in order.
    const auto named = [&](const std::string& start) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().rfind(start, 0) == 0)
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    };
    // Commits "new a" and "new b" in a process killed as b is about to go in place.
    const auto killedCommit = [&] {
        writeFile(a, "old a");
        writeFile(b, "old b");
        const pid_t child = ::fork();
        if (child == 0) {
            const ScopedFileStepFault kill([&](FileStep step, const std::string& file) {
                if (step == FileStep::Rename && file == b)
                    ::_exit(0);
                return 0;
            });
            AtomicFileWriter first(a);
            AtomicFileWriter second(b);
            first.stream() << "new a";
            second.stream() << "new b";
            CommitTogether({&first, &second}, record);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadFile(a) + ReadFile(b), "new aold b");
        EXPECT_EQ(Entries(folder_), 4); // the record and b's new file beside the pair
        return named("b.").at(0);
    };
    using Outcome = StoppedCommit::Outcome;

    // The folder reached by its own path, through a link to it, moved, and by the absolute
    // paths a record of the earlier form gave.
    const fs::path link = folder_.parent_path() / (folder_.filename().string() + "-link");
    const fs::path moved = folder_.parent_path() / (folder_.filename().string() + "-moved");
    fs::remove(link);
    fs::create_directory_symlink(folder_, link);
    const std::string earlierHeading = "Duebell: files being put in place, version 1\n";
    // A line of the record as a commit writes it, for a new file of those letters and content.
    const auto line = [](const std::string& letters, const std::string& content,
                         const std::string& target) {
        ContentHasher hasher;
        hasher.add(content.data(), content.size());
        const ContentFingerprint written = hasher.fingerprint();
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(written.hash));
        return letters + " " + std::to_string(written.size) + " " + hash + " " +
               std::to_string(target.size()) + "\n" + target + "\n";
    };
    for (const std::string how : {"itself", "a link", "moved", "an earlier record"}) {
        SCOPED_TRACE(how);
        const std::string newB = killedCommit();
        fs::path place = folder_;
        if (how == "a link")
            place = link;
        if (how == "moved") {
            fs::rename(folder_, moved);
            place = moved;
        }
        if (how == "an earlier record") {
            const std::string letters = fs::path(newB).filename().string().substr(2, 6);
            writeFile(record, earlierHeading + line(letters, "new a", ReplacedFilePath(a)) +
                                  line(letters, "new b", ReplacedFilePath(b)));
        }
        std::optional<StoppedCommit> found =
            FinishStoppedCommit((place / ".record").string(), targets);
        if (how == "moved")
            fs::rename(moved, folder_);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->outcome, Outcome::Finished) << found->refusal;
        ASSERT_EQ(found->files.size(), 2u);
        EXPECT_EQ(found->files[1].name, "b");
        EXPECT_EQ(found->files[1].target, ReplacedFilePath((place / "b").string()));
        EXPECT_TRUE(found->recordRemoved);
        EXPECT_EQ(ReadFile(a) + ReadFile(b), "new anew b");
        EXPECT_EQ(Entries(folder_), 2);
        EXPECT_FALSE(FinishStoppedCommit(record, targets)); // no record, nothing to do
    }

    fs::remove(killedCommit());
    std::optional<StoppedCommit> found = FinishStoppedCommit(record, targets);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->outcome, Outcome::NewFileGone);
    ASSERT_EQ(found->files.size(), 2u);
    EXPECT_EQ(found->files[0].target, ReplacedFilePath(a));
    EXPECT_TRUE(found->files[0].holdsNew);
    EXPECT_EQ(found->files[1].target, ReplacedFilePath(b));
    EXPECT_FALSE(found->files[1].holdsNew);
    EXPECT_TRUE(found->files[1].newFileGone);
    EXPECT_TRUE(found->kept.empty());
    EXPECT_EQ(ReadFile(a) + ReadFile(b), "new aold b");
    EXPECT_EQ(Entries(folder_), 2);

    // Hostile records, each beside a pair killed midway and a file outside the folder with a
    // new file beside it that a record could name.
    const fs::path outside = folder_.parent_path() / (folder_.filename().string() + "-outside");
    fs::create_directories(outside);
    const std::string victim = (outside / "victim").string();
    const std::string heading = "Duebell: files being put in place, version 2\n";
    const std::string notOurs = "it is not a record Duebell writes";
    const auto names = [](const std::string& target) {
        return "it names \"" + target + "\", which is not one of the files it may put in place";
    };
    const std::string dotDot = (folder_ / "x" / ".." / "b").string();
    const std::string up = "../" + folder_.filename().string() + "/b";
    const struct {
        std::string what;
        std::string text;
        std::string refusal;
    } hostile[] = {
        {"garbage", "PK\x03\x04\x14\0\0\0", notOurs},
        {"no file", heading, notOurs},
        {"a file outside", heading + line("a1B2c3", "new victim", victim), names(victim)},
        {"a path with ..", earlierHeading + line("a1B2c3", "new b", dotDot), names(dotDot)},
        {"a name alone, the earlier way", earlierHeading + line("a1B2c3", "new b", "b"),
         names("b")},
        {"a path, the new way", heading + line("a1B2c3", "new b", ReplacedFilePath(b)),
         names(ReplacedFilePath(b))},
        {"a name by way of ..", heading + line("a1B2c3", "new b", up), names(up)},
        {"a name in a folder", heading + line("a1B2c3", "new b", "x/b"), names("x/b")},
        {"another name", heading + line("a1B2c3", "new b", "c"), names("c")},
        {"letters that lead away", heading + line("/../..", "new b", "b"), notOurs},
        {"a length past the name", heading + line("a1B2c3", "new b", "b") + "x", notOurs},
        {"one file twice", heading + line("a1B2c3", "new a", "a") + line("a1B2c3", "new a", "a"),
         "it names \"a\" twice"},
        {"a folder", "", "it is a folder"},
    };
    for (const auto& c : hostile) {
        SCOPED_TRACE(c.what);
        const std::string newB = killedCommit();
        writeFile(victim, "old victim");
        writeFile(victim + ".a1B2c3.tmp", "new victim");
        writeFile(path("b.a1B2c3.tmp"), "new b");
        if (c.what == "a folder") {
            fs::remove(record);
            fs::create_directories(fs::path(record) / "inside");
        } else {
            writeFile(record, c.text);
        }
        found = FinishStoppedCommit(record, targets);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->outcome, Outcome::Refused);
        EXPECT_EQ(found->refusal, c.refusal);
        EXPECT_EQ(ReadFile(a) + ReadFile(b), "new aold b");
        EXPECT_EQ(ReadFile(victim), "old victim");
        EXPECT_EQ(ReadFile(victim + ".a1B2c3.tmp"), "new victim");
        // Both new files of b are kept, by their letters; nothing else is touched.
        const std::string keptB = path("b.new-from-unfinished-save-");
        const std::string letters = fs::path(newB).filename().string().substr(2, 6);
        std::vector<std::string> kept = {keptB + "a1B2c3", keptB + letters};
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(named("b."), kept);
        ASSERT_EQ(found->kept.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(found->kept[i].name, "b");
            EXPECT_EQ(found->kept[i].path, kept[i]);
            EXPECT_EQ(ReadFile(kept[i]), "new b");
            fs::remove(kept[i]);
        }
        EXPECT_EQ(found->recordRemoved, c.what != "a folder");
        EXPECT_EQ(fs::exists(record), c.what == "a folder");
        fs::remove_all(record);
        EXPECT_EQ(Entries(folder_), 2);
    }
    // A link in the record's place is no record, and what it leads to stays.
    killedCommit();
    fs::remove(record);
    fs::create_symlink(victim, record);
    found = FinishStoppedCommit(record, targets);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->refusal, notOurs);
    EXPECT_EQ(ReadFile(victim), "old victim");
    EXPECT_EQ(ReadFile(a) + ReadFile(b), "new aold b");
    fs::remove_all(outside);
    fs::remove(link);
}

} // namespace
} // namespace duebell
