/// The DXF group stream on a file: opening in the six modes, positioning, closing, reading one group of two lines,
/// and finding the start of a section. The drawing reader works on the file's bytes in memory; these operations
/// serve those who walk a file group by group.
#pragma once

#include "bldmodel/cadkit/utilities.h"

#include <QString>

#include <memory>
#include <string>

namespace cadkit {

/// Mode 0 "rt", 1 "wt", 2 "at", 3 "r+t", 4 "w+t", 5 "a+t". Null, with the toolkit's NOFILE message, when the file
/// cannot be opened or the mode is none of these.
std::unique_ptr<WqFile> wq_dxf_open(const QString& path, int mode);
/// 0 when the stream was closed, −1 when closing failed or there was none.
int wq_dxf_close(WqFile* stream);
/// 0 when the stream stands at its first byte, or at its end; non-zero when positioning failed.
int wq_dxf_rewind(WqFile* stream);
int wq_dxf_seek_end(WqFile* stream);

/// The longest line a group holds; the rest of a longer line is read as the next line.
inline constexpr std::size_t kGroupLineChars = 255;

/// Reads one group: 0 with `code` and `value` (its line end taken away, blanks kept) when both lines were read; 1
/// when the stream ended or failed first, `code` then holding the code line's value when that line was read. A
/// code line without a leading number gives code 0.
int wq_dxf_read_group(WqFile* stream, int& code, std::string& value);
/// Takes the trailing run of CR and LF away.
void wq_dxf_trim_line_end(std::string& line);

/// The search for a section: 0 found, the stream then right behind the line that named it; 1 no stream or a failed
/// rewind; 2 the stream ended first. With `resume` 0 the stream is rewound first, else the search goes on from where
/// it stands. A name counts only as the value of a group 2 right after a group 0 "SECTION", so that a block or a
/// layer whose name begins with a section's name does not end the search. HEADER, TABLES and ENTITIES match names
/// that begin with them, BLOCKS only itself.
int wq_dxfi_find_header_section(WqFile* stream, int resume);
int wq_dxfi_find_tables_section(WqFile* stream, int resume);
int wq_dxfi_find_blocks_section(WqFile* stream, int resume);
int wq_dxfi_find_entities_section(WqFile* stream, int resume);

}  // namespace cadkit
