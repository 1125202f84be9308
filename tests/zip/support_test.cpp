// The lower layer: the mask matcher, the buffered stream, the folder search, the code page
// and the small helpers.
#include "support/scriptedzipcallbacks.h"
#include "support/testfiles.h"
#include "support/throws.h"
#include "zip/bufferstream.h"
#include "zip/dirsearch.h"
#include "zip/filehelpers.h"
#include "zip/objectcontainer.h"
#include "zip/oemcodepage.h"
#include "zip/wildcard.h"
#include "zip/zipexceptions.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace duebell::zip {
namespace {

using namespace ziptest;

// Matching ignores case, a star also runs across slashes, "?" needs exactly one character, and a
// set in angle brackets takes a list or a range, with "!" or "^" in front to negate it.
TEST(IsMatch, MasksOfTheComponents) {
    EXPECT_TRUE(IsMatch("*.XML", "MV_DATA.XML"));
    EXPECT_TRUE(IsMatch("*.XML", "mv_data.xml"));
    EXPECT_TRUE(IsMatch("A<B-D>", "AC"));
    EXPECT_FALSE(IsMatch("A<!B-D>", "AC"));
    EXPECT_TRUE(IsMatch("A<^B-D>", "AE"));
    EXPECT_TRUE(IsMatch("A<D-B>", "AB")); // a range in either order
    EXPECT_TRUE(IsMatch("<xyz>", "Y"));
    EXPECT_FALSE(IsMatch("?", ""));
    EXPECT_TRUE(IsMatch("*", ""));
    EXPECT_TRUE(IsMatch("a*b*c", "aXXbYYbc"));
    EXPECT_FALSE(IsMatch("a*b*c", "aXXbYYbcd"));
    EXPECT_TRUE(IsMatch("sub/*.txt", "SUB/deeper/leaf.TXT"));
    EXPECT_FALSE(IsMatch("*.txt", "a.txt.bak"));
    EXPECT_TRUE(IsMatch("a<b", "A<B")); // an unclosed set is a plain character
}

// Fifty stars before a "b" that never comes, against 2000 letters: a matcher that retried every
// split of the text at each star would have to try a very large number of splits. The test checks
// only the false answer, so a slow matcher shows up as a long run, not as a failure.
TEST(IsMatch, ManyStarsStayCheap) {
    const std::string text(2000, 'a');
    EXPECT_FALSE(IsMatch(std::string(50, '*') + "b", text));
}

// An object that counts how many of its kind were freed.
struct Counted {
    static constexpr const char* ClassName = "Counted";
    // Holds a reference to a counter outside the object, so the counter must outlive every item in
    // the list.
    explicit Counted(int& freed) : freed_(freed) {}
    ~Counted() { ++freed_; }
    int& freed_;
};

// Add and Insert at the front alternate so that both paths grow the list. Capacity goes 0 to 4, 4
// to 8, 8 to 16, and then up by 16 each time: 32 once the count passes 16, and 48 once it passes
// 32.
TEST(ObjectContainer, GrowsByFourEightThenSixteenAndKeepsCountAndCapacityInBounds) {
    int freed = 0;
    TObjectList<Counted> list;
    std::vector<int> capacities;
    for (int i = 0; i < 34; ++i) {
        if (i % 2 == 0)
            list.Add(new Counted(freed));
        else
            list.Insert(0, new Counted(freed));
        capacities.push_back(list.Capacity());
    }
    std::vector<int> expected;
    for (int count = 1; count <= 34; ++count)
        expected.push_back(count <= 4    ? 4
                           : count <= 8  ? 8
                           : count <= 16 ? 16
                           : count <= 32 ? 32
                                         : 48);
    EXPECT_EQ(capacities, expected);

    // A larger count fills with nothing; a smaller one frees what it drops.
    list.SetCount(50);
    EXPECT_EQ(list.Capacity(), 50);
    EXPECT_EQ(list.Items(49), nullptr);
    list.SetCount(30);
    EXPECT_EQ(freed, 4);
    // A capacity below the current count of 30 is refused, as is one too large, and neither
    // failure changes the capacity of 50.
    EXPECT_TRUE(ThrowsWithMessage<EListError>([&] { list.SetCapacity(29); },
                                              "List capacity out of bounds (29)"));
    EXPECT_TRUE(ThrowsWithMessage<EListError>([&] { list.SetCapacity(0x1FFFFFFF); },
                                              "List capacity out of bounds (536870911)"));
    EXPECT_TRUE(
        ThrowsWithMessage<EListError>([&] { list.SetCount(-1); }, "List count out of bounds (-1)"));
    EXPECT_EQ(list.Capacity(), 50);
    // FreeAll frees the 30 objects still held, which brings the total to all 34, and the capacity
    // drops back to 0.
    list.FreeAll();
    EXPECT_EQ(freed, 34);
    EXPECT_EQ(list.Capacity(), 0);
    // A null item is accepted and counts like any other, so the first growth step happens again.
    list.Add(nullptr);
    EXPECT_EQ(list.Capacity(), 4);
}

// Ten bytes behind a 4-byte buffer. Seeking to three before the end gives 7, a read of 8 returns
// only the 3 left, and a read at the end returns 0.
TEST(BufferStream, SeekOriginsAndReadingPastTheEnd) {
    TMemoryStream memory(std::string("0123456789").data(), 10);
    TS_BufferStream buffered(memory, 4);
    char c[8] = {};
    EXPECT_EQ(buffered.Seek(-3, soFromEnd), 7);
    EXPECT_EQ(buffered.Read(c, 8), 3);
    EXPECT_EQ(std::string(c, 3), "789");
    EXPECT_EQ(buffered.Read(c, 8), 0);
    EXPECT_EQ(buffered.Seek(2, soFromBeginning), 2);
    EXPECT_EQ(buffered.Seek(3, soFromCurrent), 5);
    EXPECT_TRUE(
        ThrowsWithMessage<Exception>([&] { buffered.Seek(0, 3); }, "Invalid seek origin (3)"));
}

// Random reads, writes and seeks, with a fixed seed so every run is the same. A buffer of 7 makes
// the operations cross buffer edges, and each step is checked against a plain stream.
TEST(BufferStream, MixedReadsWritesAndSeeksMatchAnUnbufferedStream) {
    TMemoryStream plain;
    TMemoryStream underlying;
    {
        TS_BufferStream buffered(underlying, 7);
        std::mt19937 engine(3);
        for (int step = 0; step < 3000; ++step) {
            const int what = static_cast<int>(engine() % 3);
            if (what == 0) {
                std::string data(engine() % 20, static_cast<char>('a' + step % 26));
                EXPECT_EQ(plain.Write(data.data(), std::ssize(data)),
                          buffered.Write(data.data(), std::ssize(data)));
            } else if (what == 1) {
                char a[32], b[32];
                const int n = static_cast<int>(engine() % 32);
                const std::int64_t got = plain.Read(a, n);
                ASSERT_EQ(buffered.Read(b, n), got);
                ASSERT_EQ(std::string(a, got), std::string(b, got));
            } else {
                // Seek targets run from 0 to the current size, so a seek never goes past the end.
                const std::int64_t to = static_cast<std::int64_t>(engine() % (plain.Size() + 1));
                EXPECT_EQ(buffered.Seek(to, soFromBeginning), plain.Seek(to, soFromBeginning));
            }
            ASSERT_EQ(buffered.Position(), plain.Position());
            ASSERT_EQ(buffered.Size(), plain.Size());
        }
    }
    // The bytes are compared only after the buffered stream has gone out of scope, so anything
    // still in its buffer must be written out when it is destroyed.
    EXPECT_EQ(underlying.Data(), plain.Data());
}

TEST(BufferStream, AFileStreamOwnedAndFlushed) {
    TempFolder folder;
    {
        // The stream is closed at the end of this block, before the file is read back.
        TLFNFileStream out(folder / "f.bin", 8192, true, TFileMode::Create);
        out.WriteBuffer("hello", 5);
        EXPECT_GT(out.Handle(), 0);
    }
    EXPECT_EQ(ReadFile(folder / "f.bin"), "hello");
    EXPECT_THROW(TLFNFileStream(folder / "missing", 10, false, TFileMode::OpenRead), EFOpenError);

    // A full disk: the write that falls short, buffered or not, names the file and says why.
    const std::string full = "Cannot write \"/dev/full\". No space left on device";
    TLFNFileStream buffered("/dev/full", 4, false, TFileMode::OpenReadWrite);
    // Three bytes fit in the 4-byte buffer, so nothing reaches the device yet. The failure only
    // appears when the seek writes the buffer out.
    buffered.WriteBuffer("hel", 3); // still in the buffer
    EXPECT_TRUE(ThrowsWithMessage<EWriteError>([&] { buffered.Seek(0, soFromBeginning); }, full));
    EXPECT_TRUE(ThrowsWithMessage<EWriteError>([&] { buffered.WriteBuffer("hello", 5); }, full));
    TFileStream plain("/dev/full", TFileMode::OpenReadWrite);
    EXPECT_TRUE(ThrowsWithMessage<EWriteError>([&] { plain.WriteBuffer("hello", 5); }, full));
}

// Files are written in a scrambled order, so the sorted results below come from the search and not
// from the order of creation.
TEST(DirSearch, WalksDepthFirstWithFoldersBeforeTheirContents) {
    TempFolder folder;
    for (const char* name :
         {"a.txt", "b.xml", "README", "sub/c.txt", "sub/deep/d.txt", "other/e.txt"}) {
        WriteFile(folder / name, name);
    }
    auto walk = [&](const std::string& start, bool recurse, const std::string& mask) {
        std::vector<std::string> names;
        TDirSearch search(start, recurse, mask);
        while (const auto found = search.NextFile()) {
            names.push_back(found->name.substr(folder.Path().size() + 1));
        }
        return names;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(walk(folder.Path(), false, "*.txt"), (V{"a.txt"}));
    // "*.*" also matches README, a name with no dot.
    EXPECT_EQ(walk(folder.Path(), false, "*.*"), (V{"README", "a.txt", "b.xml"}));
    // The mask matches case-insensitively, and each folder is listed with a trailing slash just
    // before its contents. A trailing slash on the start folder leaves the relative names the same
    // as without one.
    EXPECT_EQ(
        walk(folder.Path() + "/", true, "*.TXT"),
        (V{"a.txt", "other/", "other/e.txt", "sub/", "sub/c.txt", "sub/deep/", "sub/deep/d.txt"}));
    // Wildcards in the start folder are followed level by level.
    EXPECT_EQ(walk(folder / "s*/d*", false, "*"), (V{"sub/deep/d.txt"}));
    // A start folder that does not exist gives an empty walk, not an exception.
    EXPECT_TRUE(walk(folder / "none", true, "*").empty());
}

// All 256 bytes go to UTF-8 and come back unchanged. A character the code page lacks becomes "?".
TEST(OemCodePage, EveryByteHasAUtf8FormAndComesBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToOem(OemToUtf8(all)), all);
    EXPECT_EQ(OemToUtf8("\x82\x9C\xE1"), "\u00e9\u00a3\u00df"); // é £ ß
    EXPECT_EQ(Utf8ToOem("\u20ac uro"), "? uro");                // no euro sign in 437
    EXPECT_EQ(OemRoundTrip("caf\u00e9 \u20ac"), "caf\u00e9 ?");
}

// The extension change only touches the last path part, so a dot in a folder name stays.
// Percentages round half to even, stop at 100, give 0 for a zero total, and work with 64-bit
// sizes.
TEST(FileHelpers, PathsAndPercentages) {
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(ChangeFileExt("/a.b/export.mvd", ".001"), "/a.b/export.001");
    EXPECT_EQ(ChangeFileExt("/a.b/export", ".zfc"), "/a.b/export.zfc");
    EXPECT_EQ(DosToUnixFilename("a\\b\\c"), "a/b/c");
    EXPECT_EQ(UnixToDosFilename("a/b/c"), "a\\b\\c");
    EXPECT_TRUE(HasWildcards("a*.txt"));
    EXPECT_FALSE(HasWildcards("a.txt"));
    EXPECT_EQ(Percentage(1, 3), 33);
    EXPECT_EQ(Percentage(2, 3), 67);
    EXPECT_EQ(Percentage(1, 8), 12); // 12.5 to the even 12
    EXPECT_EQ(Percentage(3, 8), 38); // 37.5 to the even 38
    EXPECT_EQ(Percentage(5, 4), 100);
    EXPECT_EQ(Percentage(5, 0), 0);
    EXPECT_EQ(Percentage(std::int64_t{3} << 40, std::int64_t{4} << 40), 75);
}

// Counts are in characters, not bytes: the first four of "cafés.txt" take five bytes, ending with
// the whole of the é. A count of zero or less gives the empty string.
TEST(FileHelpers, LeftAndRightCharactersNeverCutAUtf8Character) {
    const struct {
        const char* text;
        int n;
        const char* left;
        const char* right;
    } cases[] = {
        {"MV_DATA.XML", 4, "MV_D", ".XML"},
        {"MV_DATA.XML", 40, "MV_DATA.XML", "MV_DATA.XML"},
        {"MV_DATA.XML", 0, "", ""},
        {"MV_DATA.XML", -2, "", ""},
        {"caf\u00e9s.txt", 4, "caf\u00e9", ".txt"},
        {"x\u20ac\u00e9", 2, "x\u20ac", "\u20ac\u00e9"},
        {"", 3, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeftStr(c.text, c.n), c.left) << c.text << " " << c.n;
        EXPECT_EQ(RightStr(c.text, c.n), c.right) << c.text << " " << c.n;
    }
}

TEST(FileHelpers, CurrentDirIsTheProcesssWorkingFolder) {
    TempFolder folder;
    const std::string before = CurrentDir();
    ASSERT_FALSE(before.empty());
    // The original folder is restored before any comparison, so a failing check cannot leave the
    // process in the temporary folder.
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    const std::string inside = CurrentDir();
    ASSERT_EQ(::chdir(before.c_str()), 0);
    char resolved[PATH_MAX];
    // The folder is resolved with realpath because the temporary path may go through a symbolic
    // link, and CurrentDir reports the resolved path.
    ASSERT_NE(::realpath(folder.Path().c_str(), resolved), nullptr);
    EXPECT_EQ(inside, resolved);
    EXPECT_EQ(CurrentDir(), before);
}

TEST(FileHelpers, FoldersTemporaryFilesAndCopies) {
    TempFolder folder;
    EXPECT_TRUE(ForceDirs(folder / "x/y/z"));
    EXPECT_TRUE(DirExists(folder / "x/y/z"));
    // FileExists is false for a folder.
    EXPECT_FALSE(FileExists(folder / "x/y/z"));
    const std::string temp = TempFileName(folder / "x");
    EXPECT_TRUE(FileExists(temp));
    // Each call creates a new file, so two calls never return the same name.
    EXPECT_NE(TempFileName(folder / "x"), temp);

    WriteFile(folder / "src.txt", "content");
    WriteFile(folder / "dest.txt", "old");
    ScriptedZipCallbacks callbacks;
    // The copy overwrites the existing target and then removes the source, so it acts as a move.
    EXPECT_TRUE(CopyFileTo(folder / "src.txt", folder / "dest.txt", callbacks));
    EXPECT_EQ(ReadFile(folder / "dest.txt"), "content");
    EXPECT_FALSE(PathExists(folder / "src.txt"));
    // A missing source returns false and reports exactly one "Error" message naming both paths,
    // and it leaves the target as it was.
    EXPECT_FALSE(CopyFileTo(folder / "gone.txt", folder / "dest.txt", callbacks));
    ASSERT_EQ(callbacks.messages.size(), 1u);
    EXPECT_EQ(callbacks.messages[0].caption, "Error");
    EXPECT_EQ(callbacks.messages[0].text,
              "Could not copy from " + folder / "gone.txt" + " -> " + folder / "dest.txt");
    EXPECT_EQ(ReadFile(folder / "dest.txt"), "content");
}

} // namespace
} // namespace duebell::zip
