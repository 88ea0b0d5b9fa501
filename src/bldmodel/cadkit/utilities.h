/// Small text and file helpers of the toolkit: fitting and comparing texts, and files read and written through a
/// stream with a buffer of its own, as the DXF reader and the writers use them.
#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace cadkit {

/// Sets the first `length` bytes of the field to `byte` (no more than the field holds); gives `length`.
int wq_fill_string(std::span<char> field, int length, char byte);
/// 1 when both texts are there and equal character for character, else 0.
int wq_strings_equal(const std::string* a, const std::string* b);
/// Fits the text to `width` in place; 0 for no text, and for width 0, which empties it.
/// Mode 1: a longer text is cut to `width` (result `width`); a shorter one is filled with blanks and ends after
/// `width` − 1 characters (result its length before). Any other mode: a longer text is cut to `width`, then it ends
/// at its first blank, every blank from its end towards its start being taken as its end; the result is the cut
/// length or the length before.
int wq_fit_string(std::string* text, int width, int mode);

/// A file opened with a buffer of its own of 16384 bytes, through which every block is moved.
class WqFile {
public:
    static constexpr std::size_t kBufferBytes = 16384;
    WqFile(std::FILE* file, std::unique_ptr<char[]> buffer) : file_(file), buffer_(std::move(buffer)) {}
    ~WqFile();
    WqFile(const WqFile&) = delete;
    WqFile& operator=(const WqFile&) = delete;
    std::FILE* stream() const { return file_; }
    /// Closes the file; 0 on success. Afterwards the object holds none.
    int close();

private:
    std::FILE* file_;
    std::unique_ptr<char[]> buffer_;
};

/// Opens the file with the standard mode text ("rb", "wb", "r+b" …) and its buffer; null when it cannot be opened.
std::unique_ptr<WqFile> wq_file_open(const QString& path, const char* mode);
/// 0 on success; a null stream gives −1.
int wq_file_close(WqFile* file);
/// Moves one block of `length` bytes; `length` when the whole block was moved, else 0.
std::size_t wq_file_write(WqFile* file, const void* data, std::size_t length);
std::size_t wq_file_read(WqFile* file, void* buffer, std::size_t length);
/// 0, or −1 when the stream's error indicator is set (or there is no stream).
int wq_file_flush(WqFile* file);
/// Flushes, then moves to `offset` from `origin` (SEEK_SET, SEEK_CUR, SEEK_END); 0 on success.
int wq_file_seek(WqFile* file, std::int64_t offset, int origin);

}  // namespace cadkit
