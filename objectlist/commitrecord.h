// The record a commit of several files keeps beside them while it renames them one after the
// other (atomicfile.h): its form, written and read back, without touching a file. A record names
// each target by its name in the record's own folder, so that it holds however that folder is
// reached (a link to it, another name for it, the folder moved), with the letters of its new
// file's name (the target's name, a dot, the letters and ".tmp") and what the new file holds.
// Records of the earlier form named each target by its absolute path; they are still read.
#pragma once

#include <array>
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

// Works out the fingerprint of bytes given in pieces, the same however they are split. Blocks
// of four eight-byte words go to four lanes that do not wait on one another, so that a large
// loan book costs its save little.
class ContentHasher {
public:
    static constexpr std::size_t Lanes = 4;
    static constexpr std::size_t BlockSize = 8 * Lanes;

    void add(const char* data, std::size_t length);
    ContentFingerprint fingerprint() const;
    std::uint64_t size() const { return size_; } // the bytes added

private:
    void mixBlock(const unsigned char* block);

    std::uint64_t size_ = 0;
    std::array<std::uint64_t, Lanes> lanes_{14695981039346656037ull, 1099511628211ull,
                                            0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full};
    std::array<unsigned char, BlockSize> pending_{}; // the bytes of a block not yet whole
};

struct CommitRecordFile {
    std::string name;    // the target's name in the record's folder
    std::string letters; // of its new file: six letters or digits
    ContentFingerprint written;
};

// A file a record may name: its name in the record's folder, and the absolute path by which a
// record of the earlier form named it (the folder as this start reaches it).
struct CommitTarget {
    std::string name;
    std::string path;
};

// The record of the files, in the order they are renamed.
std::string CommitRecordText(const std::vector<CommitRecordFile>& files);

// The files of a record, when the text is one CommitRecordText gives (or one of the earlier
// form) and names only targets of the list, each once; otherwise nothing, with why in
// `refusal`. A name is taken as it is, never as a path: "..", another folder or another name is
// refused; an earlier record's path only when it is a target's path exactly.
std::optional<std::vector<CommitRecordFile>>
ReadCommitRecordText(const std::string& text, const std::vector<CommitTarget>& targets,
                     std::string& refusal);

// The refusal of a text that is no record at all.
inline constexpr const char* NotACommitRecord = "it is not a record Duebell writes";

} // namespace duebell
