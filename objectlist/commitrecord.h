// The record a commit of several files keeps beside them while it renames them one after the
// other (atomicfile.h): its form, written and read back, without touching a file. A record names
// each target by its absolute path, the letters of its new file's name (the target's name, a
// dot, the letters and ".tmp") and what the new file holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duebell {

// What a file holds, in brief: its size and a 64-bit hash of its bytes. Two contents that differ
// differ here too, but for a chance too small to matter.
struct ContentFingerprint {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const ContentFingerprint&) const = default;
};

// Works out the fingerprint of bytes given in pieces, the same however they are split; a word
// of eight bytes at a time, so that a large loan book costs its save little.
class ContentHasher {
public:
    void add(const char* data, std::size_t length);
    ContentFingerprint fingerprint() const;

private:
    void mix(std::uint64_t word);

    std::uint64_t size_ = 0;
    std::uint64_t state_ = 14695981039346656037ull;
    std::uint64_t word_ = 0; // the bytes of a word not yet whole, the first lowest
};

struct CommitRecordFile {
    std::string target;    // absolute
    std::string temporary; // the target's path, a dot, six letters or digits and ".tmp"
    ContentFingerprint written;
};

// The record of the files, in the order they are renamed.
std::string CommitRecordText(const std::vector<CommitRecordFile>& files);

// The files of a record, when the text is one CommitRecordText gives and names only targets of
// the list, each once; otherwise nothing, with why in `refusal`.
std::optional<std::vector<CommitRecordFile>>
ReadCommitRecordText(const std::string& text, const std::vector<std::string>& targets,
                     std::string& refusal);

// The refusal of a text that is no record at all.
inline constexpr const char* NotACommitRecord = "it is not a record Duebell writes";

} // namespace duebell
