/*
 * Compresses and decompresses with libbz2, piece by piece. Codec wraps one stream: each step takes
 * some input and returns the output that it put into the caller's buffer. compress pulls from a
 * source and pushes to a callback, while DecompressedBytes is itself a source that pulls from a
 * file. Both keep the input that a step leaves over and fetch more only when it is used up.
 */
#include "LogParser/Bzip2.h"

#include <bzlib.h>

#include <optional>

#include "Platform/Failure.h"

namespace LogParser {
namespace {

/// One of libbz2's streams, in either direction.
class Codec {
 public:
  enum Direction { compressing, decompressing };

  explicit Codec(Direction direction) : direction_(direction) {
    constexpr int block_size = 9;
    const int status = direction == compressing ? BZ2_bzCompressInit(&stream_, block_size, 0, 0)
                                                : BZ2_bzDecompressInit(&stream_, 0, 0);
    if (status != BZ_OK) throw std::bad_alloc();
  }
  // A copy would release the same library state a second time in its destructor.
  Codec(const Codec&) = delete;
  ~Codec() {
    direction_ == compressing ? BZ2_bzCompressEnd(&stream_) : BZ2_bzDecompressEnd(&stream_);
  }

  bool ended() const { return status_ == BZ_STREAM_END; }
  bool failed() const { return status_ < 0; }

  /// Takes some of `input` and returns the part of `buffer` that it filled.
  /// Empty input ends a compression.
  std::string_view step(std::string_view& input, PieceBuffer& buffer) {
    stream_.next_in = const_cast<char*>(input.data());
    // The cap keeps the size within the range of avail_in; the rest stays in `input` for a later
    // step.
    stream_.avail_in = static_cast<unsigned>(std::min(input.size(), buffer.size()));
    stream_.next_out = buffer.data();
    stream_.avail_out = static_cast<unsigned>(buffer.size());
    status_ = direction_ == compressing
                  ? BZ2_bzCompress(&stream_, input.empty() ? BZ_FINISH : BZ_RUN)
                  : BZ2_bzDecompress(&stream_);
    // The library has moved next_in past what it took.
    input.remove_prefix(stream_.next_in - input.data());
    return {buffer.data(), stream_.next_out};
  }

 private:
  Direction direction_;
  bz_stream stream_{};
  int status_ = BZ_OK;
};

class DecompressedBytes : public ByteSource {
 public:
  explicit DecompressedBytes(const std::string& path) : path_(path), file_(path) {}

  std::string_view next() override {
    for (;;) {
      if (input_.empty()) input_ = file_.next();
      const bool file_ended = input_.empty();
      if (codec_->ended()) {
        if (file_ended) return {};
        codec_.emplace(Codec::decompressing);  // Files may be joined end to end.
      }
      const std::string_view piece = codec_->step(input_, buffer_);
      // At the end of the file, a step that yields nothing and does not end the stream can get no
      // further. An empty file fails here too, since its first stream never ends.
      const bool cut = file_ended && piece.empty() && !codec_->ended();
      if (codec_->failed() || cut) throw Platform::UserFailure(path_ + " is damaged");
      // An empty piece would tell the caller that all is read, so a step that only took input is
      // followed by another.
      if (!piece.empty()) return piece;
    }
  }

 private:
  std::string path_;
  FileBytes file_;
  std::string_view input_;
  std::optional<Codec> codec_{Codec::decompressing};
  PieceBuffer buffer_;
};

}  // namespace

void compress(ByteSource& plain, const std::function<void(std::string_view)>& write) {
  Codec codec(Codec::compressing);
  PieceBuffer buffer;
  for (std::string_view input; !codec.ended();) {
    // Once `plain` has ended this asks it again before every finishing step, so a source must keep
    // returning empty pieces after its end.
    if (input.empty()) input = plain.next();
    write(codec.step(input, buffer));
    if (codec.failed()) throw Platform::ProgramFailure("bzip2 compression failed");
  }
}

std::unique_ptr<ByteSource> open_compressed(const std::string& path) {
  return std::make_unique<DecompressedBytes>(path);
}

}  // namespace LogParser
