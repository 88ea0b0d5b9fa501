/*
 * Reads a DXF file as pairs of lines, a group code and its value, straight from the C stream
 * inside a `WqFile`. The section searches share one loop that pulls groups until a section's name
 * turns up. The file position is the only state kept between calls, so a search or read starts
 * where the previous one stopped unless it rewinds.
 */
#include "bldmodel/cadkit/dxf_stream.h"

#include "bldmodel/cadkit/messages.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace cadkit {
namespace {

constexpr std::array<const char*, 6> kModes{"rt", "wt", "at", "r+t", "w+t", "a+t"};

/// One line of at most `kGroupLineChars` characters with its line end; false when nothing could be read.
bool readLine(std::FILE* file, std::string& line) {
    std::array<char, kGroupLineChars + 1> buffer{};
    if (!std::fgets(buffer.data(), int(buffer.size()), file))
        return false;
    line.assign(buffer.data());
    // A line of exactly the longest length still owns its line end; a longer one goes on as the next line.
    if (!line.ends_with('\n')) {
        // With 254 characters and CR LF, fgets stops after the CR and the LF is taken here. Left
        // in the file, it would read as an empty line and swap codes and values from then on.
        const int next = std::fgetc(file);
        if (next == '\r') {
            const int after = std::fgetc(file);
            if (after != '\n' && after != EOF)
                std::ungetc(after, file);
        } else if (next != '\n' && next != EOF) {
            std::ungetc(next, file);
        }
    }
    wq_dxf_trim_line_end(line);
    return true;
}

// from_chars skips neither blanks nor a plus sign, so both are passed over first: "  62" gives 62,
// "+5" gives 5. A number too large for int gives 0.
int codeOf(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    if (line[at] == '+')
        ++at;
    int code = 0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), code);
    return error == std::errc() ? code : 0;
}

// A resumed search must start at a group's code line, and it never looks back at sections already
// passed.
int findSection(WqFile* stream, int resume, std::string_view name, bool prefix) {
    if (!stream || !stream->stream() || (resume == 0 && wq_dxf_rewind(stream) != 0))
        return 1;
    int code = 0;
    std::string value;
    bool afterSection = false;
    while (wq_dxf_read_group(stream, code, value) == 0) {
        if (code == 2 && afterSection &&
            (prefix ? std::string_view(value).starts_with(name) : std::string_view(value) == name))
            return 0;
        // Set anew for each group, so the mark lasts for just the next one.
        afterSection = code == 0 && value == "SECTION";
    }
    return 2;
}

}  // namespace

std::unique_ptr<WqFile> wq_dxf_open(const QString& path, int mode) {
    std::unique_ptr<WqFile> file =
        mode >= 0 && mode < int(kModes.size()) ? wq_file_open(path, kModes[std::size_t(mode)]) : nullptr;
    if (!file)
        wq_error_message(QStringLiteral("NOFILE"), 1, QStringLiteral("wq_dxf_open"));
    return file;
}

int wq_dxf_close(WqFile* stream) {
    return wq_file_close(stream);
}

int wq_dxf_rewind(WqFile* stream) {
    // fseek also clears the end-of-file state, so a search that ran out can start again.
    return stream && stream->stream() ? std::fseek(stream->stream(), 0, SEEK_SET) : 1;
}

int wq_dxf_seek_end(WqFile* stream) {
    return stream && stream->stream() ? std::fseek(stream->stream(), 0, SEEK_END) : 1;
}

void wq_dxf_trim_line_end(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

int wq_dxf_read_group(WqFile* stream, int& code, std::string& value) {
    if (!stream || !stream->stream())
        return 1;
    std::string line;
    if (!readLine(stream->stream(), line))
        return 1;
    code = codeOf(line);
    // If this read fails, `value` keeps its earlier content.
    return readLine(stream->stream(), value) ? 0 : 1;
}

int wq_dxfi_find_header_section(WqFile* stream, int resume) {
    return findSection(stream, resume, "HEADER", true);
}

int wq_dxfi_find_tables_section(WqFile* stream, int resume) {
    return findSection(stream, resume, "TABLES", true);
}

int wq_dxfi_find_blocks_section(WqFile* stream, int resume) {
    return findSection(stream, resume, "BLOCKS", false);
}

int wq_dxfi_find_entities_section(WqFile* stream, int resume) {
    return findSection(stream, resume, "ENTITIES", true);
}

}  // namespace cadkit
