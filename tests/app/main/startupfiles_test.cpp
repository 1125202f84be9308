// Before the main window: the command line, the lock on the data folder, the leftovers of
// killed saves, and the set-up step the guidance opens.
#include "app/main/commandline.h"
#include "app/main/datafolderlock.h"
#include "app/main/leftovers.h"
#include "app/main/setupguidance.h"
#include "domain/datafiles.h"
#include "objectlist/atomicfile.h"
#include "objectlist/exceptions.h"
#include "support/smallbook.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duebell {
namespace {

namespace fs = std::filesystem;

// Each case gives the arguments (program name first), the environment's folder (empty when unset)
// and the expected folder and splash setting. The precedence is --data-dir, then the environment,
// then the program's folder. Splash waiting stays on unless --no-splash-wait is given.
TEST(CommandLine, TheDataFolderComesFromTheOptionThenTheEnvironmentThenTheProgramsFolder) {
    struct Case {
        QStringList arguments;
        std::string environment;
        std::string folder;
        bool splashWait;
    };
    const std::vector<Case> cases = {
        {{"duebell"}, "", "/opt/duebell", true},
        {{"duebell"}, "/srv/book", "/srv/book", true},
        {{"duebell", "--data-dir", "/home/a/book"}, "/srv/book", "/home/a/book", true},
        {{"duebell", "--data-dir=/home/a/b c"}, "", "/home/a/b c", true},
        {{"duebell", "--no-splash-wait", "--data-dir", "x"}, "", "x", false},
    };
    for (const Case& c : cases) {
        // The third argument is the program's own folder, the last fallback: with no option and an
        // empty environment the first case gets "/opt/duebell".
        const CommandLine line = ReadCommandLine(c.arguments, c.environment, "/opt/duebell");
        EXPECT_EQ(line.dataFolder, c.folder) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.splashWait, c.splashWait) << c.arguments.join(' ').toStdString();
    }
    // Refused: an option with no folder, whether as a separate word or as an empty "=" form; the
    // prefix "--data", which is not taken as short for --data-dir; and a bare word, which is not
    // read as a folder.
    const std::vector<std::pair<QStringList, std::string>> refused = {
        {{"duebell", "--data-dir"}, "The option --data-dir needs a folder."},
        {{"duebell", "--data-dir="}, "The option --data-dir needs a folder."},
        {{"duebell", "--data"}, "Unknown option \"--data\"."},
        {{"duebell", "book"}, "Unknown option \"book\"."},
    };
    for (const auto& [arguments, message] : refused) {
        try {
            ReadCommandLine(arguments, "", "/opt/duebell");
            ADD_FAILURE() << arguments.join(' ').toStdString();
        } catch (const Exception& e) {
            // Every refusal message is the reason, a carriage return, then the one usage line.
            EXPECT_EQ(e.message(), message + "\rStart Duebell as: duebell [--data-dir FOLDER] "
                                             "[--no-splash-wait]");
        }
    }
}

TEST(DataFolderLock, OneCopyAtATimeAndTheLockOfACrashedCopyIsTakenOver) {
    QTemporaryDir temporary;
    // Two folder levels that do not exist yet, so Lock must make the whole path, not just the last
    // folder.
    const std::string folder = (fs::path(temporary.path().toStdString()) / "new" / "book").string();
    {
        DataFolderLock first(folder);
        first.Lock(); // creates the folder
        EXPECT_TRUE(fs::exists(fs::path(folder) / DataFolderLockName));
        DataFolderLock second(folder);
        try {
            // The first lock is still held inside this block, so a second lock on the same folder
            // must throw. Both objects end with the block, before the crash case below.
            second.Lock();
            FAIL() << "two copies locked one folder";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), "Duebell is already running on the data in \"" + folder +
                                       "\".  Close it before starting Duebell again.");
        }
    }
    // A copy that dies holding the lock leaves the lock file behind; its process is gone.
    const pid_t child = fork();
    if (child == 0) {
        QLockFile crashed(QString::fromStdString(folder) + "/" + DataFolderLockName);
        _exit(crashed.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // Reaping the child means its process is really gone before the lock file is checked and taken
    // over.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(fs::path(folder) / DataFolderLockName));
    DataFolderLock after(folder);
    EXPECT_NO_THROW(after.Lock());

    // A folder that cannot be made.
    std::ofstream(fs::path(temporary.path().toStdString()) / "file") << "x";
    // A folder cannot be made under a regular file, so Lock must fail. The message names the path
    // and points the user to --data-dir.
    const std::string impossible = temporary.path().toStdString() + "/file/book";
    DataFolderLock nowhere(impossible);
    try {
        nowhere.Lock();
        FAIL() << "locked a folder under a file";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Duebell cannot write to its data folder \"" + impossible +
                                   "\".  Start it with --data-dir and a folder you may write to.");
    }
}

TEST(Leftovers, OnlyTheTemporaryFilesOfOurOwnSavesAreRemoved) {
    // A leftover needs the exact base name in its own case, a dot, exactly six letters or digits,
    // and a lowercase ".tmp" at the very end. Five or seven characters, a dash, a trailing "~",
    // "mv_data.xml" or ".TMP" all fail.
    const std::vector<std::pair<std::string, bool>> names = {
        {"MV_DATA.XML.a1B2c3.tmp", true},   {"MV_CONFIG.XML.zzzzzz.tmp", true},
        {"MV_HELP.XML.000000.tmp", true},   {"MV_DATA.XML.a1B2c.tmp", false},
        {"MV_DATA.XML.a1B2c34.tmp", false}, {"MV_DATA.XML.a1-2c3.tmp", false},
        {"MV_DATA.XML.a1B2c3.tmp~", false}, {"mv_data.xml.a1B2c3.tmp", false},
        {"OTHER.XML.a1B2c3.tmp", false},    {"MV_DATA.XML", false},
        {"MV_DATA.XML.a1B2c3.TMP", false},  {".duebell.saving.Q9w8E7.tmp", true},
    };
    // Each name is checked against the file it would belong to, chosen from its prefix. The
    // ".duebell" names go with the pair-save record.
    for (const auto& [name, leftover] : names)
        EXPECT_EQ(IsLeftoverSaveFile(name, name.rfind("MV_CONFIG", 0) == 0  ? "MV_CONFIG.XML"
                                           : name.rfind("MV_HELP", 0) == 0  ? "MV_HELP.XML"
                                           : name.rfind(".duebell", 0) == 0 ? PairSaveRecordName
                                                                            : "MV_DATA.XML"),
                  leftover)
            << name;

    QTemporaryDir temporary;
    const fs::path folder = temporary.path().toStdString();
    // The pattern is the one the atomic writer really uses.
    std::string writersName;
    {
        // The real writer's temporary name is read here, so this check fails if the writer's
        // naming and the leftover pattern drift apart.
        AtomicFileWriter writer((folder / "MV_DATA.XML").string());
        writersName = fs::path(writer.temporaryPath()).filename().string();
    }
    EXPECT_TRUE(IsLeftoverSaveFile(writersName, "MV_DATA.XML")) << writersName;

    // Every name is created, leftover or not, so the checks below can see which ones survive.
    for (const auto& [name, leftover] : names)
        std::ofstream(folder / name) << "x";
    // A directory with a matching name is kept, because only files count as leftovers.
    fs::create_directory(folder / "MV_DATA.XML.dir123.tmp"); // not a file: kept
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "real.xml") << "<x/>";
    std::ofstream(elsewhere / "real.xml.Q1w2E3.tmp") << "half";
    fs::remove(folder / "MV_DATA.XML");
    // MV_DATA.XML becomes a link into another folder. Leftovers of the link's target are looked
    // for beside the target and reported as belonging to MV_DATA.XML.
    fs::create_symlink(elsewhere / "real.xml", folder / "MV_DATA.XML");

    const std::vector<LeftoverFile> leftovers = RemoveLeftoverSaveFiles(folder.string());
    std::vector<std::string> removed;
    for (const LeftoverFile& file : leftovers)
        removed.push_back(file.path + " of " + file.of);
    // The removed list is sorted, so the comparison does not depend on the order the files are
    // returned in.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{
                           (folder / ".duebell.saving.Q9w8E7.tmp").string() + " of .duebell.saving",
                           (folder / "MV_CONFIG.XML.zzzzzz.tmp").string() + " of MV_CONFIG.XML",
                           (folder / "MV_DATA.XML.a1B2c3.tmp").string() + " of MV_DATA.XML",
                           (folder / "MV_HELP.XML.000000.tmp").string() + " of MV_HELP.XML",
                           (elsewhere / "real.xml.Q1w2E3.tmp").string() + " of MV_DATA.XML",
                       }));
    // MV_DATA.XML counts as existing here because the link's target exists, which matches its
    // expected "not a leftover".
    for (const auto& [name, leftover] : names)
        EXPECT_EQ(fs::exists(folder / name), !leftover) << name;
    EXPECT_TRUE(fs::is_directory(folder / "MV_DATA.XML.dir123.tmp"));
}

TEST(SetupGuidance, TheFirstMissingStepInOrderAndTheBookOnlyOnceTheConfigurationIsDone) {
    std::unique_ptr<TMorvaneConfiguration> configuration = test::SetUpConfiguration();
    std::unique_ptr<TMorvaneData> book = test::BookWithAlerts();
    // 0 means no step is missing.
    EXPECT_EQ(SetupHelpContext(*configuration, *book), 0);

    struct Step {
        std::function<void()> undo;
        int context;
    };
    TMorvaneSystemConfiguration& periods = *configuration->SystemConfiguration;
    // Each step has its own help context, except the periods, the street address and the post
    // code, which all share 520.
    const std::vector<Step> steps = {
        // Undone from the last step back: each undo makes its step the first one missing.
        {[&] { book->Mortgages->FreeAll(); }, 570},
        {[&] { book->Properties->FreeAll(); }, 560},
        {[&] { book->Clients->FreeAll(); }, 550},
        {[&] { configuration->PublicHolidayList->FreeAll(); }, 540},
        {[&] { configuration->RecurringPublicHolidayList->FreeAll(); }, 530},
        {[&] { configuration->InstallmentFeePenalties->FreeAll(); }, 525},
        {[&] {
             periods.DefaultPeriod = 2;
             periods.ForeclosePeriod = 1;
             periods.EvictionPeriod = 1;
             periods.InstallmentFeePeriod = 0; // 4 days in all
         },
         520},
        {[&] { configuration->Address->UnstructuredAddress.clear(); }, 520},
        {[&] { configuration->Address->PostCode.clear(); }, 520},
        {[&] { configuration->ContactDetails->PhoneNo.clear(); }, 510},
    };
    // The undos add up: each step is removed on top of all the later ones, so the check shows the
    // earliest missing step wins.
    for (const Step& step : steps) {
        step.undo();
        EXPECT_EQ(SetupHelpContext(*configuration, *book), step.context);
    }

    // Five days pass; periods whose sum passes the largest integer are a long wait, not a
    // negative one. A complete configuration with an empty book asks for a client first.
    configuration = test::SetUpConfiguration();
    book = test::BookWithAlerts();
    // Clients are emptied but properties kept, and 550 comes back: clients are asked for before
    // properties.
    book->Mortgages->FreeAll();
    book->Clients->FreeAll();
    configuration->SystemConfiguration->DefaultPeriod = 2;
    configuration->SystemConfiguration->ForeclosePeriod = 1;
    configuration->SystemConfiguration->EvictionPeriod = 1;
    // The four periods now sum to five days, which is enough; the four days above were not.
    configuration->SystemConfiguration->InstallmentFeePeriod = 1;
    EXPECT_EQ(SetupHelpContext(*configuration, *book), 550);
    // The sum now goes past the largest int, and the periods must still count as long enough.
    configuration->SystemConfiguration->DefaultPeriod = 2147483647;
    EXPECT_EQ(SetupHelpContext(*configuration, *book), 550);
    configuration->InstallmentFeePenalties->FreeAll();
    // With the book still incomplete, missing penalties give 525: configuration steps are asked
    // for before the book's.
    EXPECT_EQ(SetupHelpContext(*configuration, *book), 525);
}

} // namespace
} // namespace duebell
