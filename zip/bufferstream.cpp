/*
 * Keeps one buffer in front of another stream and uses it either for read-ahead or for delayed
 * writes, with state_ saying which. base_ is where the buffer's first byte sits in the underlying
 * stream and pos_ the offset inside it, so the logical position is base_ plus pos_. Changing
 * direction settles the buffer first: Read flushes pending writes, Write rewinds past unread
 * read-ahead, and Seek either moves inside read data or settles and seeks the underlying stream.
 */
#include "zip/bufferstream.h"

#include "zip/zipexceptions.h"

#include <algorithm>
#include <cstring>

namespace duebell::zip {

// A zero or negative bufSize still gets a one-byte buffer; base_ starts at the stream's current
// position, so buffering begins where the caller left it.
TS_BufferStream::TS_BufferStream(TStream& stream, int bufSize)
    : stream_(&stream), buffer_(static_cast<std::size_t>(std::max(bufSize, 1))) {
    base_ = stream_->Position();
}

TS_BufferStream::TS_BufferStream(std::unique_ptr<TStream> stream, int bufSize)
    : owned_(std::move(stream)), stream_(owned_.get()),
      buffer_(static_cast<std::size_t>(std::max(bufSize, 1))) {
    base_ = stream_->Position();
}

// The disk sync runs only when the last flush took every byte, something was ever written, and the
// underlying stream is a TFileStream.
TS_BufferStream::~TS_BufferStream() {
    const bool flushed = FlushBuffer();
    if (flushed && flushOnClose_ && written_) {
        if (auto* file = dynamic_cast<TFileStream*>(stream_)) {
            file->FlushToDisk();
        }
    }
}

// With nothing pending this succeeds at once. The buffer is emptied even on a short write; base_
// grows only by the bytes taken, and the underlying stream is seeked to that point.
bool TS_BufferStream::FlushBuffer() {
    if (state_ != State::Writing) {
        return true;
    }
    const std::int64_t put = stream_->Write(buffer_.data(), static_cast<std::int64_t>(pos_));
    const bool complete = put == static_cast<std::int64_t>(pos_);
    base_ += std::max<std::int64_t>(put, 0);
    pos_ = 0;
    end_ = 0;
    state_ = State::Empty;
    if (!complete) {
        stream_->Seek(base_, soFromBeginning);
    }
    return complete;
}

// The underlying stream stands behind the read data; bring it back to the logical position.
void TS_BufferStream::DropReadData() {
    if (state_ == State::Reading) {
        base_ += static_cast<std::int64_t>(pos_);
        stream_->Seek(base_, soFromBeginning);
        pos_ = 0;
        end_ = 0;
        state_ = State::Empty;
    }
}

// Before each refill base_ moves past the whole old buffer, since the underlying stream stands
// there now. A refill of zero bytes ends the loop, so the count is short only at the end of data.
// Example: a 4096-byte buffer at base 0 and Read of 10 fills 4096, copies 10 and leaves pos_ at
// 10.
std::int64_t TS_BufferStream::Read(void* buffer, std::int64_t count) {
    if (state_ == State::Writing) {
        FlushBuffer();
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        if (state_ != State::Reading || pos_ == end_) {
            if (state_ == State::Reading) {
                base_ += static_cast<std::int64_t>(end_);
            }
            const std::int64_t got = stream_->Read(buffer_.data(), std::ssize(buffer_));
            pos_ = 0;
            end_ = static_cast<std::size_t>(std::max<std::int64_t>(got, 0));
            state_ = end_ > 0 ? State::Reading : State::Empty;
            if (end_ == 0) {
                break;
            }
        }
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::int64_t>(count - done, end_ - pos_));
        std::memcpy(out + done, buffer_.data() + pos_, n);
        pos_ += n;
        done += static_cast<std::int64_t>(n);
    }
    return done;
}

// Bytes reach the underlying stream only when the buffer fills; a failed flush stops the loop and
// returns the count so far.
std::int64_t TS_BufferStream::Write(const void* buffer, std::int64_t count) {
    DropReadData();
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        if (pos_ == buffer_.size() && !FlushBuffer()) {
            break;
        }
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::int64_t>(count - done, buffer_.size() - pos_));
        std::memcpy(buffer_.data() + pos_, in + done, n);
        pos_ += n;
        done += static_cast<std::int64_t>(n);
        state_ = State::Writing;
        written_ = true;
    }
    return done;
}

std::int64_t TS_BufferStream::Seek(std::int64_t offset, int origin) {
    std::int64_t target = 0;
    switch (origin) {
    case soFromBeginning:
        target = offset;
        break;
    case soFromCurrent:
        target = LogicalPosition() + offset;
        break;
    case soFromEnd:
        target = Size() - std::abs(offset);
        break;
    default:
        throw Exception("Invalid seek origin (" + std::to_string(origin) + ")");
    }
    if (target == LogicalPosition()) {
        return target;
    }
    // A move inside the data already read needs no trip to the underlying stream.
    if (state_ == State::Reading && target >= base_ &&
        target <= base_ + static_cast<std::int64_t>(end_)) {
        // Example: base_ 100, end_ 4096 and target 150 give pos_ 50 with no call to the underlying
        // stream; target base_ plus end_ just marks the buffer used up.
        pos_ = static_cast<std::size_t>(target - base_);
        return target;
    }
    if (state_ == State::Writing && !FlushBuffer()) {
        const std::string failure = WriteFailure();
        throw EWriteError(failure.empty() ? "\nSeek error" : failure);
    }
    base_ = stream_->Seek(target, soFromBeginning);
    pos_ = 0;
    end_ = 0;
    state_ = State::Empty;
    return base_;
}

// Pending writes can reach past the underlying end: 50 bytes buffered at base_ 80 over a 100-byte
// stream give 130.
std::int64_t TS_BufferStream::Size() {
    return std::max(stream_->Size(), LogicalPosition());
}

TLFNFileStream::TLFNFileStream(const std::string& fileName, int bufSize, bool flushOnClose,
                               TFileMode mode)
    : TS_BufferStream(std::make_unique<TFileStream>(fileName, mode), bufSize) {
    SetFlushOnClose(flushOnClose && mode != TFileMode::OpenRead);
}

int TLFNFileStream::Handle() {
    // The cast holds because the constructor always wraps a TFileStream.
    return static_cast<TFileStream&>(Underlying()).Handle();
}

} // namespace duebell::zip
