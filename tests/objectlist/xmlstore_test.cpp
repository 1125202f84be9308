/*
 * Tests saving a record tree of books, loans, payments, addresses and notes to XML and loading it
 * back. Writing is pinned by a hand-typed golden file, and round trips check that save, load and
 * save again give identical bytes for edge values and awkward texts. Reading tests cover names,
 * skipped elements, attributes, read-only properties, placement at end tags, progress, AfterLoad,
 * ownership and list notifications. Failure tests require an exception naming line and column,
 * with the tree left as it was; file tests each work in their own folder.
 */
#include "addressspacelimit.h"
#include "expandingdocument.h"
#include "objectlist/exceptions.h"
#include "objectlist/xmlfiler.h"
#include "testfiles.h"
#include "xmltestrecords.h"
#include "xmltextio.h"

#include <gtest/gtest.h>
#include <sstream>

namespace duebell {
namespace {

using namespace xmltest;
using namespace testfiles;

// Walks the Loans list from its start, so index must lie below its count. The tests expect loans
// in LoanNumber order, so index 0 holds the smallest key.
TXmlTestLoan& LoanAt(TXmlTestBook& book, int index) {
    auto it = book.Loans->begin();
    std::advance(it, index);
    return static_cast<TXmlTestLoan&>(**it);
}

// Gathers the LoanNumbers in list order so that a whole ordering can be compared at once.
std::vector<std::string> LoanNumbers(const TXmlTestBook& book) {
    std::vector<std::string> numbers;
    for (TTovObjectItem* loan : *book.Loans)
        numbers.push_back(static_cast<TXmlTestLoan*>(loan)->LoanNumber);
    return numbers;
}

// The tree of the golden file, built by hand.
std::unique_ptr<TXmlTestBook> SmallBook() {
    auto book = NewBook();
    book->Title = "Smith & Sons \"Loans\"";
    book->Saved = TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0));
    book->Office->Street = "1 Caf\xC3\xA9 Lane";

    // L2 is added before L1 and has only its key set; the loaded list still starts with L1, and
    // L2's Grade comes back as '\0'.
    auto second = MakeItem<TXmlTestLoan>(book.get());
    second->LoanNumber = "L2";
    book->Loans->Add(std::move(second));

    auto first = MakeItem<TXmlTestLoan>(book.get());
    first->LoanNumber = "L1";
    first->Term = 25;
    first->Active = true;
    first->Status = xsClosed;
    first->Grade = 'B';
    first->Ratio = 0.075;
    first->Start = TDate(EncodeDate(2024, 3, 5));
    first->Created = TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0));
    // fromUnits(1250) has raw value 12,500,000, as the golden-file test checks, so one unit is
    // 10,000 raw; the payment's 12,505,000 raw is 1250.5 units.
    first->Principal = Currency::fromUnits(1250);
    first->Rate = TPercentage{Currency::fromRaw(72500)};
    // Lies below the 32-bit range, so the file must carry a full 64-bit integer.
    first->Counter = -9'000'000'000LL;
    first->Address->Street = "12 Main St";
    first->Address->Suburb = "Hilltop";
    first->Address->PostCode = "4000";
    auto payment = MakeItem<TXmlTestPayment>(first.get());
    payment->Day = TDate(EncodeDate(2024, 4, 5));
    payment->Amount = Currency::fromRaw(12505000);
    // Holds CR LF, which must survive writing and reading.
    payment->Note = "first\r\nsecond";
    first->Payments->Add(std::move(payment));
    book->Loans->Add(std::move(first));

    // Notes are added "zeta" before "alpha" and load back in that same order, showing that the
    // notes list keeps file order.
    for (const char* text : {"zeta", "alpha"}) {
        auto note = MakeItem<TXmlTestNote>(book.get());
        note->Text = text;
        book->Notes->Add(std::move(note));
    }
    return book;
}

// Writing ------------------------------------------------------------------------------------

TEST(XmlStoreWriting, WritesTheDocumentFormOfTheRecordTree) {
    // Property order, omitted empty texts, zero dates and empty lists, Booleans, money,
    // dates with the fixed offset, read-only values and the empty sub-record are all in the
    // hand-typed golden file.
    auto book = SmallBook();
    // A byte-for-byte comparison, so any change in spacing, order or formatting made by the writer
    // fails this test.
    EXPECT_EQ(Save(*book), ReadFile(DUEBELL_TEST_DATA_DIR "/xmlstore_golden.xml"));
}

TEST(XmlStoreWriting, ReferencesToOtherRecordsAreNotWritten) {
    auto book = SmallBook();
    // Previous points at another loan in the same tree, yet the saved text must not contain the
    // name at all.
    LoanAt(*book, 0).Previous = &LoanAt(*book, 1);
    EXPECT_EQ(Save(*book).find("Previous"), std::string::npos);
}

// Round trips --------------------------------------------------------------------------------

TEST(XmlStoreRoundTrip, TheGoldenFileLoadsIntoTheRecordsItWasWrittenFrom) {
    auto book = NewBook();
    // Loads into a new book, so each value checked here comes only from the file.
    Load(ReadFile(DUEBELL_TEST_DATA_DIR "/xmlstore_golden.xml"), *book);
    EXPECT_EQ(book->Title, "Smith & Sons \"Loans\"");
    EXPECT_EQ(book->Saved.value, EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0));
    EXPECT_EQ(book->Office->Street, "1 Caf\xC3\xA9 Lane");
    ASSERT_EQ(LoanNumbers(*book), (std::vector<std::string>{"L1", "L2"}));
    const TXmlTestLoan& loan = LoanAt(*book, 0);
    EXPECT_EQ(loan.Term, 25);
    EXPECT_TRUE(loan.Active);
    EXPECT_EQ(loan.Status, xsClosed);
    EXPECT_EQ(loan.Grade, 'B');
    EXPECT_DOUBLE_EQ(loan.Ratio, 0.075);
    EXPECT_EQ(loan.Start.value, EncodeDate(2024, 3, 5));
    EXPECT_EQ(loan.Principal.raw(), 12500000);
    EXPECT_EQ(loan.Rate.value.raw(), 72500);
    EXPECT_EQ(loan.Counter, -9'000'000'000LL);
    EXPECT_EQ(loan.Address->Suburb, "Hilltop");
    ASSERT_EQ(loan.Payments->Count(), 1);
    const auto& payment = static_cast<const TXmlTestPayment&>(*loan.Payments->PeekFirst());
    EXPECT_EQ(payment.Amount.raw(), 12505000);
    EXPECT_EQ(payment.Note, "first\r\nsecond");
    // Added was never set in SmallBook and loads back as 0.0, the zero date.
    EXPECT_EQ(payment.Added.value, 0.0);
    EXPECT_EQ(LoanAt(*book, 1).Grade, '\0');
    ASSERT_EQ(book->Notes->Count(), 2);
    EXPECT_EQ(static_cast<TXmlTestNote*>(book->Notes->PeekFirst())->Text, "zeta");
}

TEST(XmlStoreRoundTrip, EveryKindOfValueSavesLoadsAndSavesToIdenticalBytes) {
    // The six texts go both into new notes and into the Suburb of loans 0 to 5, so this book must
    // hold at least six loans.
    auto book = MakeBook(30, 4, 7);
    const char* texts[] = {"   ",
                           " leading and trailing ",
                           "quote \" apostrophe ' amp &",
                           "<tag> ]]> &amp;",
                           "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x8F\xA0",
                           "CRLF\r\nLF\nCR\rTAB\t"};
    int i = 0;
    for (const char* text : texts) {
        auto note = MakeItem<TXmlTestNote>(book.get());
        note->Text = text;
        book->Notes->Add(std::move(note));
        LoanAt(*book, i++).Address->Suburb = text;
    }
    LoanAt(*book, 0).Created = TDateTime(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0));
    LoanAt(*book, 1).Ratio = 1.0 / 3.0;
    LoanAt(*book, 2).Principal = Currency::fromRaw(-1);
    // INT64_MIN and INT32_MIN, the negative extremes, must come back unchanged, as must Principal
    // at raw -1.
    LoanAt(*book, 3).Counter = INT64_MIN;
    LoanAt(*book, 4).Term = INT32_MIN;

    const std::string first = Save(*book);
    auto copy = NewBook();
    Load(first, *copy);
    // A second save equal to the first shows that loading loses nothing the writer puts out. This
    // includes 1/3, whose 15-digit text reloads to a value that writes the same 15 digits again.
    EXPECT_EQ(Save(*copy), first);

    int n = 0;
    for (TTovObjectItem* note : *copy->Notes)
        EXPECT_EQ(static_cast<TXmlTestNote*>(note)->Text, texts[n++]);
    EXPECT_EQ(LoanAt(*copy, 0).Created.value, EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0));
    EXPECT_DOUBLE_EQ(LoanAt(*copy, 1).Ratio, 0.333333333333333); // 15 digits
    EXPECT_EQ(LoanAt(*copy, 2).Principal.raw(), -1);
    EXPECT_EQ(LoanAt(*copy, 3).Counter, INT64_MIN);
    EXPECT_EQ(LoanAt(*copy, 4).Term, INT32_MIN);
    EXPECT_EQ(LoanAt(*copy, 5).Payments->Count(), 4);
}

TEST(XmlStoreRoundTrip, TextsXmlCannotCarryNeverMakeAnUnreadableFile) {
    auto book = NewBook();
    // The explicit length 14 keeps the NUL inside the string. NUL, BEL and ESC cannot appear in
    // XML text, and \xE9 standing alone is not valid UTF-8.
    book->Title = std::string("nul\0bell\x07 esc\x1B", 14) + " latin1 caf\xE9 end";
    book->Office->Street = "\xFF\xFE";
    const std::string document = Save(*book);
    auto copy = NewBook();
    ASSERT_NO_THROW(Load(document, *copy));
    // The control characters are expected to be dropped (the space after BEL stays) and the lone
    // byte replaced by a three-byte sequence. The loaded text differs from what was set, but Load
    // must not throw.
    EXPECT_EQ(copy->Title, "nulbell esc latin1 caf\xEF\xBF\xBD end");
    // Each of the two invalid bytes becomes its own three-byte sequence.
    EXPECT_EQ(copy->Office->Street, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(XmlStoreRoundTrip, DateTimeKeysTheListTellsApartStayApartInTheFile) {
    // Files hold whole seconds. Around each of many second boundaries, moments one millisecond
    // apart: every pair the payment list keeps as different keys must be written as different
    // seconds, or the file could never be read back.
    auto book = NewBook();
    auto made = MakeItem<TXmlTestLoan>(book.get());
    made->LoanNumber = "L1";
    TXmlTestLoan* loan = book->Loans->Add(std::move(made));
    for (int second = 0; second < 2000; ++second) {
        // day advances by one whole day per step; the moment then sits second + 1 seconds into
        // that day.
        const double day = EncodeDate(2000, 1, 1) + second;
        for (int ms = -20; ms <= 20; ++ms) {
            std::unique_ptr<TXmlTestPayment> payment(CreateItem<TXmlTestPayment>(loan));
            payment->Day = TDate(day);
            // Example: second 0 gives 41 moments, from 20 ms before to 20 ms after one second past
            // midnight of the first day; the list may reject some of them as equal keys.
            payment->Added = TDateTime(day + (second + 1) / 86400.0 + ms / 86400000.0);
            try {
                loan->Payments->Add(std::move(payment));
            } catch (const std::exception&) {
                // the same key for the list: nothing to keep apart
            }
        }
    }
    // At least 4,000 kept payments across 2,000 boundaries. The reload must keep as many, so no
    // two kept keys may be written as the same second.
    ASSERT_GE(loan->Payments->Count(), 2 * 2000);
    auto copy = NewBook();
    ASSERT_NO_THROW(Load(Save(*book), *copy));
    EXPECT_EQ(LoanAt(*copy, 0).Payments->Count(), loan->Payments->Count());
}

// Reading rules ------------------------------------------------------------------------------

TEST(XmlStoreReading, ElementNamesMatchIgnoringCase) {
    auto book = NewBook();
    // Every element name here differs in case from the writer's form, yet all are read.
    Load("<xmltestbook><TITLE>t</TITLE><loans><XMLTESTLOAN><loannumber>A</loannumber>"
         "<ADDRESS><suburb>S</suburb></ADDRESS></XMLTESTLOAN></loans></xmltestbook>",
         *book);
    EXPECT_EQ(book->Title, "t");
    ASSERT_EQ(LoanNumbers(*book), std::vector<std::string>{"A"});
    EXPECT_EQ(LoanAt(*book, 0).Address->Suburb, "S");
}

TEST(XmlStoreReading, UnknownElementsAreSkippedWithTheirContents) {
    auto book = NewBook();
    // OldThing's Title and Loans are skipped along with it, so only the later Title and loan A
    // count; Gone's Term 99 inside loan A is skipped likewise.
    Load("<XmlTestBook><OldThing><Title>wrong</Title><Loans><XmlTestLoan><LoanNumber>X"
         "</LoanNumber></XmlTestLoan></Loans></OldThing><Title>right</Title>"
         "<Loans><XmlTestLoan><Gone><Term>99</Term></Gone><Term>5</Term><LoanNumber>A"
         "</LoanNumber></XmlTestLoan></Loans></XmlTestBook>",
         *book);
    EXPECT_EQ(book->Title, "right");
    ASSERT_EQ(LoanNumbers(*book), std::vector<std::string>{"A"});
    EXPECT_EQ(LoanAt(*book, 0).Term, 5);
}

TEST(XmlStoreReading, ReadOnlyPropertiesAreWrittenButNotRead) {
    auto book = NewBook();
    // Summary and FullText are given values here that the reader must ignore.
    Load("<XmlTestBook><Loans><XmlTestLoan><LoanNumber>A</LoanNumber><Term>3</Term>"
         "<Summary>tampered</Summary><Address><FullText>tampered</FullText></Address>"
         "</XmlTestLoan></Loans></XmlTestBook>",
         *book);
    // Summary is computed from LoanNumber and Term, so "A (3)" shows that both were read and that
    // the tampered text was not.
    EXPECT_EQ(LoanAt(*book, 0).Summary(), "A (3)");
    EXPECT_EQ(LoanAt(*book, 0).Address->FullText(), "");
}

TEST(XmlStoreReading, RecordsGoIntoTheirListAtTheirEndTag) {
    // The key comes last in each element, so each record can only be placed once it is
    // complete; sorted lists come back in key order, unsorted ones in file order.
    auto book = NewBook();
    Load("<XmlTestBook><Loans>"
         "<XmlTestLoan><Term>1</Term><LoanNumber>C</LoanNumber></XmlTestLoan>"
         "<XmlTestLoan><Term>2</Term><LoanNumber>A</LoanNumber></XmlTestLoan>"
         "<XmlTestLoan><Term>3</Term><LoanNumber>B</LoanNumber></XmlTestLoan>"
         "</Loans><Notes><XmlTestNote><Text>z</Text></XmlTestNote>"
         "<XmlTestNote><Text>a</Text></XmlTestNote></Notes></XmlTestBook>",
         *book);
    EXPECT_EQ(LoanNumbers(*book), (std::vector<std::string>{"A", "B", "C"}));
    // Term 2 travelled with key A, so each record keeps its own values while the list sorts them.
    EXPECT_EQ(LoanAt(*book, 0).Term, 2);
    EXPECT_EQ(static_cast<TXmlTestNote*>(book->Notes->PeekFirst())->Text, "z");
}

// A long document tells how far its reading has come every 4096 elements, of a total not known.
TEST(XmlStoreReading, ALongDocumentTellsItsProgressEveryFewThousandElements) {
    // 3,000 loans give 9,000 elements plus XmlTestBook and Loans, 9,002 in all. Progress is
    // therefore heard at 4,096 and 8,192, and not at 12,288.
    std::string document = "<XmlTestBook><Loans>";
    for (int i = 0; i < 3000; ++i) // three elements a loan, and the two around them
        document += "<XmlTestLoan><Term>1</Term><LoanNumber>" + std::to_string(i) +
                    "</LoanNumber></XmlTestLoan>";
    document += "</Loans></XmlTestBook>";
    auto book = NewBook();
    std::istringstream input(document);
    std::vector<std::pair<std::size_t, std::size_t>> heard;
    LoadObjectFromXMLStream(input, *book, [&](std::size_t done, std::size_t total) {
        heard.emplace_back(done, total);
    });
    // The second value is 0 in every call when reading from a stream.
    EXPECT_EQ(heard, (std::vector<std::pair<std::size_t, std::size_t>>{{4096, 0}, {8192, 0}}));
    EXPECT_EQ(book->Loans->Count(), 3000);
}

TEST(XmlStoreReading, AttributesNamingPropertiesAreStoredOthersIgnored) {
    auto book = NewBook();
    // The root's name is not checked, and its attributes, even Title, are not read; Loans' count
    // attribute is ignored too.
    Load(R"(<AnyRootName version="9" Title="not read">)"
         R"(<Loans count="1"><XmlTestLoan LoanNumber="A" Term="7" Bogus="x" xsi:Grade="Q">)"
         R"(<Address Suburb="S"/></XmlTestLoan></Loans></AnyRootName>)",
         *book);
    EXPECT_EQ(book->Title, "");
    const TXmlTestLoan& loan = LoanAt(*book, 0);
    EXPECT_EQ(loan.LoanNumber, "A");
    EXPECT_EQ(loan.Term, 7);
    EXPECT_EQ(loan.Grade, 'Q'); // the local name counts
    EXPECT_EQ(loan.Address->Suburb, "S");
}

TEST(XmlStoreReading, TextsKeepTheirBlanksAndLineEnds) {
    auto book = NewBook();
    // &#13; becomes a CR before the literal newline; the blanks in Title are kept as they are.
    Load("<XmlTestBook><Title>   </Title><Office><Street> a\n b&#13;\n</Street></Office>"
         "</XmlTestBook>",
         *book);
    EXPECT_EQ(book->Title, "   ");
    EXPECT_EQ(book->Office->Street, " a\n b\r\n");
}

TEST(XmlStoreReading, AListThatWasNeverCreatedAndAReferenceAreSkipped) {
    auto book = NewBook();
    // Archive names a list the book never created, so its contents are skipped. Previous is a
    // reference, so its nested LoanNumber B makes no loan. Title, after both, is still read.
    Load("<XmlTestBook><Archive><XmlTestNote><Text>x</Text></XmlTestNote></Archive>"
         "<Loans><XmlTestLoan><LoanNumber>A</LoanNumber><Previous><LoanNumber>B</LoanNumber>"
         "</Previous></XmlTestLoan></Loans><Title>after</Title></XmlTestBook>",
         *book);
    EXPECT_EQ(book->Title, "after");
    EXPECT_EQ(LoanNumbers(*book), std::vector<std::string>{"A"});
    EXPECT_EQ(LoanAt(*book, 0).Previous, nullptr);
}

TEST(XmlStoreReading, AfterLoadRunsForEveryClosedRecordButNeverTheRoot) {
    auto book = NewBook();
    Load(ReadFile(DUEBELL_TEST_DATA_DIR "/xmlstore_golden.xml"), *book);
    // The root is the caller's book and gets no AfterLoad call; the office, each loan and each
    // loan's address get exactly one.
    EXPECT_EQ(book->AfterLoadCalls, 0);
    EXPECT_EQ(book->Office->AfterLoadCalls, 1);
    for (TTovObjectItem* item : *book->Loans) {
        auto* loan = static_cast<TXmlTestLoan*>(item);
        EXPECT_EQ(loan->AfterLoadCalls, 1);
        EXPECT_EQ(loan->Address->AfterLoadCalls, 1);
    }
}

TEST(XmlStoreReading, LoadedRecordsBelongToTheCallersTree) {
    auto book = NewBook();
    TXmlTestAddress* office = book->Office.get();
    TTovObjectList* loans = book->Loans.get();
    Load(ReadFile(DUEBELL_TEST_DATA_DIR "/xmlstore_golden.xml"), *book);
    // Load fills the caller's existing Office object and Loans list rather than replacing them.
    EXPECT_EQ(book->Office.get(), office);
    EXPECT_EQ(book->Loans.get(), loans);
    for (TTovObjectItem* item : *book->Loans) {
        // Each loaded item's Owner is the record that holds its list.
        EXPECT_EQ(item->Owner(), book.get());
        auto* loan = static_cast<TXmlTestLoan*>(item);
        EXPECT_EQ(loan->Address->Owner(), loan);
        for (TTovObjectItem* payment : *loan->Payments)
            EXPECT_EQ(payment->Owner(), loan);
    }
    for (TTovObjectItem* note : *book->Notes)
        EXPECT_EQ(note->Owner(), book.get());
}

class ListLog : public ITovListListener {
public:
    // The kind of each change the list reports, in order.
    std::vector<TTovChangeKind> kinds;
    void ListChanged(TTovObjectList*, TTovObjectItem*, TTovChangeKind kind) override {
        kinds.push_back(kind);
    }
};

TEST(XmlStoreReading, LoadingReplacesTheRecordsAndTellsTheListsListeners) {
    auto book = SmallBook();
    ListLog log;
    book->Loans->AddListener(&log);
    Load("<XmlTestBook><Loans><XmlTestLoan><LoanNumber>N1</LoanNumber></XmlTestLoan>"
         "<XmlTestLoan><LoanNumber>N2</LoanNumber></XmlTestLoan></Loans></XmlTestBook>",
         *book);
    EXPECT_EQ(LoanNumbers(*book), (std::vector<std::string>{"N1", "N2"}));
    EXPECT_EQ(book->Title, "");         // absent from the file: the fresh value
    EXPECT_EQ(book->Notes->Count(), 0); // likewise
    // One clear for all of the old loans, then one addition per loaded loan.
    EXPECT_EQ(log.kinds, (std::vector<TTovChangeKind>{ckListCleared, ckItemAdded, ckItemAdded}));
    // log is destroyed before book, so the listener must be removed first.
    book->Loans->RemoveListener(&log);
}

// Failures -----------------------------------------------------------------------------------

TEST(XmlStoreFailures, ABadDocumentNamesLineAndColumnAndLeavesTheTreeAsItWas) {
    struct Case {
        const char* what;
        std::string document;
        std::string message;
    };
    // Columns are one-based positions where the reader stopped. Conversion and duplicate-key
    // errors point at the "<" of the end tag that completes the value or record:
    // "<Loans><XmlTestLoan><Term>abc" ends at column 29, so </Term> starts at 30. Mismatched tags
    // point at the name after "</" (column 10), and the DOCTYPE at its "[".
    const Case cases[] = {
        {"malformed", "<XmlTestBook><Title>x</Title>\n<Loans></Notes></XmlTestBook>",
         "Error at Line 2 Column 10: mismatched tag"},
        {"truncated", "<XmlTestBook>\n<Title>x</Title>\n<Loans>",
         "Error at Line 3 Column 8: no element found"},
        {"empty", "", "Error at Line 1 Column 1: no element found"},
        {"foreign", std::string("PK\x03\x04\x14\0\0\0", 8),
         "Error at Line 1 Column 3: not well-formed (invalid token)"},
        {"bad number", "<XmlTestBook>\n<Loans><XmlTestLoan><Term>abc</Term>",
         "Error at Line 2 Column 30: Could not convert variant of type (String) into type "
         "(Integer)"},
        {"number too large", "<XmlTestBook>\n<Loans><XmlTestLoan><Term>2147483648</Term>",
         "Error at Line 2 Column 37: Term cannot hold 2147483648; it holds whole numbers from "
         "-2147483648 to 2147483647."},
        {"bad date",
         "<XmlTestBook>\n<Loans><XmlTestLoan><LoanNumber>A</LoanNumber>\n"
         "<Start>2024-13-45</Start></XmlTestLoan></Loans></XmlTestBook>",
         "Error at Line 3 Column 18: '2024-13-45' is not a valid date and time"},
        {"document type",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE XmlTestBook [<!ENTITY t \"x\">]>\n"
         "<XmlTestBook><Title>&t;</Title></XmlTestBook>",
         "Error at Line 2 Column 23: document type declaration not accepted"},
        {"duplicate key",
         "<XmlTestBook>\n<Loans>\n<XmlTestLoan><LoanNumber>A</LoanNumber></XmlTestLoan>\n"
         "<XmlTestLoan><LoanNumber>A</LoanNumber></XmlTestLoan>\n</Loans></XmlTestBook>",
         "Error at Line 4 Column 40: Duplicate nodes in list containing classes of "
         "\"TXmlTestLoan\""},
    };
    // Each case starts from SmallBook, records its saved text and watches its Loans list.
    for (const Case& c : cases) {
        auto book = SmallBook();
        const std::string before = Save(*book);
        ListLog log;
        book->Loans->AddListener(&log);
        try {
            Load(c.document, *book);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
        // After the error, the saved text must match the one from before, Loans must have reported
        // no change, and Office must have had no AfterLoad call.
        EXPECT_EQ(Save(*book), before) << c.what;
        EXPECT_TRUE(log.kinds.empty()) << c.what;
        EXPECT_EQ(book->Office->AfterLoadCalls, 0) << c.what;
        book->Loans->RemoveListener(&log);
    }
}

class XmlStoreFiles : public ::testing::Test {
protected:
    // Builds a path inside this test's folder.
    std::string path(const char* name) const { return (folder_ / name).string(); }
    std::filesystem::path folder_ = FreshFolder("xmlstore_test");
};

TEST_F(XmlStoreFiles, AFileHoldsExactlyWhatTheStreamFormWrites) {
    auto book = MakeBook(5, 3);
    const std::string file = path("MV_DATA.XML");
    SaveObjectToXMLFile(file, *book);
    // The file must hold exactly the bytes of the in-memory save, and loading it must rebuild a
    // book that saves the same.
    EXPECT_EQ(ReadFile(file), Save(*book));
    auto copy = NewBook();
    LoadObjectFromXMLFile(file, *copy);
    EXPECT_EQ(Save(*copy), Save(*book));
}

TEST_F(XmlStoreFiles, LoadErrorsNameTheFile) {
    const std::string missing = path("missing.xml");
    auto book = NewBook();
    try {
        LoadObjectFromXMLFile(missing, *book);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message quotes the path, then two spaces, then the system's reason.
        EXPECT_EQ(e.what(), "Cannot read \"" + missing + "\".  No such file or directory");
    }
    const std::string bad = path("bad.xml");
    std::ofstream(bad) << "<XmlTestBook>\n  <Title>";
    try {
        LoadObjectFromXMLFile(bad, *book);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // Parse errors get the same "Cannot read" prefix as open errors.
        EXPECT_EQ(e.what(), "Cannot read \"" + bad +
                                "\".  Error at Line 2 Column 10: no "
                                "element found");
    }
}

TEST_F(XmlStoreFiles, AShortFileOfHugeExpansionsIsRefusedByNameHoweverLittleTheMemory) {
    if (!testlimits::AddressSpaceCanBeLimited)
        GTEST_SKIP() << "no address space limit under the sanitizers";
    // 2,000 <e/> elements, each given by the DTD an attribute of 1,000 x 60 x 100 = 6,000,000
    // bytes: 12 GB of events in all. The document type is refused at its declaration (line 2,
    // its "[" in column 16), before one of them is read.
    const std::string file = path("MV_DATA.XML");
    const std::string text =
        testdocuments::ExpandingDocument{.fanOut = {60, 100}}.text("<Title>the end</Title>");
    // The file stays small, so only its expansions, not its size, could exhaust memory.
    ASSERT_LT(text.size(), 9'700u);
    std::ofstream(file, std::ios::binary) << text;
    // Each outcome comes back as a distinct nonzero exit code of the limited run.
    enum Outcome { Loaded = 1, RefusedByName, RefusedOtherwise };
    // From too little memory for the parser to hold one value, through enough for it but not
    // for the reader, to plenty.
    for (const std::size_t megabytes : {0, 4, 8, 12, 16, 20, 256}) {
        const int outcome =
            testlimits::ExitCodeWithAddressSpaceOf(megabytes * testlimits::MiB, [&] {
                auto book = NewBook();
                try {
                    LoadObjectFromXMLFile(file, *book);
                } catch (const Exception& e) {
                    return e.what() == "Cannot read \"" + file +
                                           "\".  Error at Line 2 Column 16: document type "
                                           "declaration not accepted"
                               ? RefusedByName
                               : RefusedOtherwise;
                }
                return Loaded;
            });
        // At every limit from 0 MiB up, the load must end with the declaration error naming the
        // file, never loading and never failing in some other way.
        EXPECT_EQ(outcome, RefusedByName) << megabytes << " MiB";
    }
}

TEST_F(XmlStoreFiles, AFailedSaveLeavesThePreviousFile) {
    const std::string file = path("MV_DATA.XML");
    auto book = MakeBook(3, 2);
    SaveObjectToXMLFile(file, *book);
    const std::string before = ReadFile(file);
    // The target's folder does not exist, so the save throws.
    EXPECT_THROW(SaveObjectToXMLFile(path("no-such-folder/MV_DATA.XML"), *book), Exception);
    EXPECT_EQ(ReadFile(file), before);
    // The folder still holds one entry, so the failed save left nothing else behind.
    EXPECT_EQ(Entries(folder_), 1);
}

} // namespace
} // namespace duebell
