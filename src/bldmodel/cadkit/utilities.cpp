/*
 * Fills, compares and fits texts, and moves whole blocks through a buffered stdio stream.
 * wq_file_open makes the WqFile that the other file calls take by pointer; it owns both the stream
 * and its buffer. Once closed it holds no stream, and later calls report failure instead of using
 * it.
 */
#include "bldmodel/cadkit/utilities.h"

#include "platform/core/paths.h"

#include <QFile>

#include <algorithm>

namespace cadkit {

// A negative length fills nothing. The result is the length asked for, not the count written:
// length 10 on a field of 4 fills 4 bytes and gives 10.
int wq_fill_string(std::span<char> field, int length, char byte) {
    const std::size_t n = std::min(field.size(), std::size_t(std::max(length, 0)));
    std::fill_n(field.begin(), n, byte);
    return length;
}

int wq_strings_equal(const std::string* a, const std::string* b) {
    return a && b && *a == *b ? 1 : 0;
}

int wq_fit_string(std::string* text, int width, int mode) {
    if (!text)
        return 0;
    if (width <= 0) {
        text->clear();
        return 0;
    }
    const int before = int(text->size());
    const std::size_t wide = std::size_t(width);
    if (mode == 1) {
        if (text->size() > wide) {
            text->resize(wide);
            return width;
        }
        // With width 5, "AB" gets two blanks, four characters in all, and the result is 2.
        text->resize(wide - 1, ' ');
        return before;
    }
    // The cut comes before the search for a blank, and the result reflects only the cut: with
    // width 5, "AB CDEFG" becomes "AB CD", then "AB", and gives 5.
    const bool cut = text->size() > wide;
    if (cut)
        text->resize(wide);
    // Every blank, met from the end towards the start, becomes the end: the text ends at its first blank.
    if (const std::size_t blank = text->find(' '); blank != std::string::npos)
        text->resize(blank);
    return cut ? width : before;
}

WqFile::~WqFile() {
    close();
}

int WqFile::close() {
    if (!file_)
        return -1;
    const int result = std::fclose(file_);
    // Without this the destructor would close the stream a second time after an explicit close.
    file_ = nullptr;
    return result == 0 ? 0 : -1;
}

std::unique_ptr<WqFile> wq_file_open(const QString& path, const char* mode) {
    std::FILE* file = std::fopen(QFile::encodeName(core::resolvePath(path)).constData(), mode);
    if (!file)
        return nullptr;
    // The buffer must be set before any other use of the stream and must outlive it, so WqFile
    // keeps both and its destructor closes the stream before the buffer is freed.
    auto buffer = std::make_unique<char[]>(WqFile::kBufferBytes);
    if (std::setvbuf(file, buffer.get(), _IOFBF, WqFile::kBufferBytes) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::make_unique<WqFile>(file, std::move(buffer));
}

int wq_file_close(WqFile* file) {
    return file ? file->close() : -1;
}

std::size_t wq_file_write(WqFile* file, const void* data, std::size_t length) {
    if (!file || !file->stream())
        return 0;
    return std::fwrite(data, length, 1, file->stream()) == 1 ? length : 0;
}

std::size_t wq_file_read(WqFile* file, void* buffer, std::size_t length) {
    if (!file || !file->stream())
        return 0;
    // The block is read as one item: a file that ends inside it gives 0, although part of the
    // buffer may already be overwritten.
    return std::fread(buffer, length, 1, file->stream()) == 1 ? length : 0;
}

int wq_file_flush(WqFile* file) {
    if (!file || !file->stream())
        return -1;
    std::fflush(file->stream());
    return std::ferror(file->stream()) ? -1 : 0;
}

int wq_file_seek(WqFile* file, std::int64_t offset, int origin) {
    if (!file || !file->stream())
        return -1;
    std::fflush(file->stream());
    return std::fseek(file->stream(), long(offset), origin);
}

}  // namespace cadkit
