/*
 * Writes and reads the record CommitTogether leaves beside its files, and computes the
 * size-and-hash fingerprint it stores for each new file. CommitRecordText writes a signature line,
 * then for each file a line of letters, size, hash and name length, followed by the name.
 * ReadCommitRecordText parses this back with RecordReader and ReadFileLine, and accepts only names
 * among the given targets. ContentHasher mixes bytes a block at a time into several lanes, so the
 * fingerprint is the same however the content was split across add() calls.
 */
#include "objectlist/commitrecord.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

namespace duebell {

namespace {

// The first line; then for each file a line of the letters, the size and hash of what the new
// file holds and the length of the target's name, and a line of that name. The earlier form
// gave the target's absolute path in the name's place.
constexpr char Signature[] = "Duebell: files being put in place, version 2";
// Still accepted by ReadCommitRecordText, which then matches the name field against each target's
// path rather than its name.
constexpr char EarlierSignature[] = "Duebell: files being put in place, version 1";
// The longest name field allowed; it needs at most four decimal digits, which is why ReadFileLine
// allows no more than four.
constexpr std::size_t LongestPath = 4096;
constexpr std::size_t LetterCount = 6;

// Reads the text one piece at a time.
class RecordReader {
public:
    explicit RecordReader(const std::string& text) : text_(text) {}

    // Returns nothing when no newline follows, so a record cut off mid-line is refused.
    std::optional<std::string> line() {
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string::npos)
            return std::nullopt;
        std::string line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return line;
    }
    // The next `length` bytes, which end a line.
    std::optional<std::string> bytes(std::size_t length) {
        // Written as size minus position so the test cannot overflow; e.g. at 10 of 15 bytes, a
        // length of 4 fits (four bytes and the newline) but 5 does not.
        if (text_.size() - at_ < length + 1 || text_[at_ + length] != '\n')
            return std::nullopt;
        std::string bytes = text_.substr(at_, length);
        at_ += length + 1;
        return bytes;
    }
    bool done() const { return at_ == text_.size(); }

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A field of decimal (or lower-case hexadecimal) digits only, at most `longest` of them.
std::optional<std::uint64_t> Number(const std::string& field, int base, std::size_t longest) {
    const auto digit = [base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && c >= 'a' && c <= 'f');
    };
    std::uint64_t value = 0;
    // The digit test refuses signs and upper-case hex that from_chars would otherwise take, and
    // the length bound keeps every value within 64 bits, since 19 decimal or 16 hex digits always
    // fit.
    if (field.empty() || field.size() > longest || !std::all_of(field.begin(), field.end(), digit))
        return std::nullopt;
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

struct FileLine {
    std::string letters;
    ContentFingerprint written;
    std::size_t pathLength = 0;
};

std::optional<FileLine> ReadFileLine(const std::string& line) {
    // Splits on each single space, so two spaces in a row make an empty field, which Number
    // refuses.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ' ')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (fields.size() != 4 || fields[0].size() != LetterCount ||
        !std::all_of(fields[0].begin(), fields[0].end(), IsLetterOrDigit) || fields[2].size() != 16)
        return std::nullopt;
    const auto size = Number(fields[1], 10, 19);
    const auto hash = Number(fields[2], 16, 16);
    const auto length = Number(fields[3], 10, 4);
    if (!size || !hash || !length || *length == 0 || *length > LongestPath)
        return std::nullopt;
    return FileLine{fields[0], {*size, *hash}, static_cast<std::size_t>(*length)};
}

} // namespace

namespace {

std::uint64_t Mixed(std::uint64_t state, std::uint64_t word) {
    // Xors the word in and multiplies by the 64-bit FNV prime, then folds the high half into the
    // low half so the upper bits reach later rounds.
    state = (state ^ word) * 1099511628211ull;
    return state ^ (state >> 32);
}

// Eight bytes as one word, the first lowest, whatever the machine's byte order.
std::uint64_t WordAt(const unsigned char* bytes) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i)
            word = (word << 8) | bytes[i];
    }
    return word;
}

} // namespace

void ContentHasher::mixBlock(const unsigned char* block) {
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        lanes_[lane] = Mixed(lanes_[lane], WordAt(block + 8 * lane));
}

void ContentHasher::add(const char* data, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t at = 0;
    // Bytes left over from an earlier call sit at the start of pending_; e.g. with size_ three
    // bytes past a block boundary, this call first fills pending_ from index 3.
    std::size_t held = size_ % BlockSize;
    if (held != 0) {
        const std::size_t taken = std::min(length, BlockSize - held);
        std::copy(bytes, bytes + taken, pending_.begin() + static_cast<std::ptrdiff_t>(held));
        at = taken;
        if (held + taken == BlockSize)
            mixBlock(pending_.data());
    }
    for (; length - at >= BlockSize; at += BlockSize)
        mixBlock(bytes + at);
    // The remainder always belongs at index 0: either a partial block left earlier was completed
    // above, or this call's bytes all went into it and this copy is empty.
    std::copy(bytes + at, bytes + length, pending_.begin());
    size_ += length;
}

ContentFingerprint ContentHasher::fingerprint() const {
    // Pads with zeros rather than with stale bytes still in pending_ past the held ones.
    std::array<unsigned char, BlockSize> last{};
    const std::size_t held = size_ % BlockSize;
    std::copy(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(held), last.begin());
    // Mixing a copy leaves the hasher unchanged, so bytes can still be added after taking a
    // fingerprint.
    ContentHasher closing = *this;
    if (held != 0)
        closing.mixBlock(last.data());
    // Seeding with the size separates contents that differ only by trailing zero bytes, which the
    // padding would otherwise hide.
    std::uint64_t hash = size_;
    for (const std::uint64_t lane : closing.lanes_)
        hash = Mixed(hash, lane);
    return {size_, hash};
}

std::string CommitRecordText(const std::vector<CommitRecordFile>& files) {
    std::string text = Signature + std::string("\n");
    for (const CommitRecordFile& file : files) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(file.written.hash));
        // For letters a1B2c3, 120 bytes, hash 255 and name MV_DATA.XML, this appends "a1B2c3 120
        // 00000000000000ff 11", a newline, the name and a newline.
        text += file.letters + " " + std::to_string(file.written.size) + " " + hash + " " +
                std::to_string(file.name.size()) + "\n" + file.name + "\n";
    }
    return text;
}

std::optional<std::vector<CommitRecordFile>>
ReadCommitRecordText(const std::string& text, const std::vector<CommitTarget>& targets,
                     std::string& refusal) {
    RecordReader reader(text);
    // Every structural failure returns with this message; only an unknown or repeated name
    // replaces it.
    refusal = NotACommitRecord;
    const std::optional<std::string> signature = reader.line();
    const bool earlier = signature == EarlierSignature;
    // A signature with no file after it is refused as well, so an accepted record names at least
    // one file.
    if ((signature != Signature && !earlier) || reader.done())
        return std::nullopt;
    std::vector<CommitRecordFile> files;
    while (!reader.done()) {
        const std::optional<std::string> line = reader.line();
        const std::optional<FileLine> file = line ? ReadFileLine(*line) : std::nullopt;
        const std::optional<std::string> target =
            file ? reader.bytes(file->pathLength) : std::nullopt;
        if (!target)
            return std::nullopt;
        const auto named = std::find_if(targets.begin(), targets.end(), [&](const auto& each) {
            return *target == (earlier ? each.path : each.name);
        });
        if (named == targets.end()) {
            refusal =
                "it names \"" + *target + "\", which is not one of the files it may put in place";
            return std::nullopt;
        }
        for (const CommitRecordFile& before : files)
            if (before.name == named->name) {
                refusal = "it names \"" + *target + "\" twice";
                return std::nullopt;
            }
        // Either form stores the target's name, which is also what the duplicate check above
        // compares.
        files.push_back({named->name, file->letters, file->written});
    }
    refusal.clear();
    return files;
}

} // namespace duebell
