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

// What a file holds, in brief: its size and a hash of its bytes (FNV-1a, 64 bits), the same
// however the bytes are split. Two contents that differ differ here too, but by a chance too
// small to matter.
struct ContentFingerprint {
    std::uint64_t size = 0;
    std::uint64_t hash = 14695981039346656037ull; // nothing added yet

    void add(const char* data, std::size_t length);
    bool operator==(const ContentFingerprint&) const = default;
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
