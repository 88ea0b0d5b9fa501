/// DXF text for the benchmarks, written group by group.
#pragma once

#include <string>

namespace dxfgroups {

/// Appends one group: its code and its value, each on a line of its own.
inline void group(std::string& out, int code, const std::string& value) {
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

inline void beginSection(std::string& out, const std::string& name) {
    group(out, 0, "SECTION");
    group(out, 2, name);
}

inline void endSection(std::string& out) {
    group(out, 0, "ENDSEC");
}

}  // namespace dxfgroups
