/// Small DXF files built group by group for the toolkit's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace cadkit_test {

using Group = std::pair<int, std::string>;

/// The groups as file text, LF-ended.
inline std::string groups(std::initializer_list<Group> list) {
    std::string out;
    for (const auto& [code, value] : list)
        out += std::to_string(code) + "\n" + value + "\n";
    return out;
}

inline std::string section(const std::string& name, const std::string& body) {
    return groups({{0, "SECTION"}, {2, name}}) + body + groups({{0, "ENDSEC"}});
}

inline std::string eof() {
    return groups({{0, "EOF"}});
}

inline std::string line(const std::string& layer, double x1, double y1, double x2, double y2) {
    return groups({{0, "LINE"},
                   {8, layer},
                   {10, std::to_string(x1)},
                   {20, std::to_string(y1)},
                   {11, std::to_string(x2)},
                   {21, std::to_string(y2)}});
}

/// A drawing of two walls on the layer "WALLS": one `length` long along X from the origin, one 500 up from its end.
inline std::string twoWalls(double length) {
    return section("ENTITIES", line("WALLS", 0, 0, length, 0) + line("WALLS", length, 0, length, 500)) + eof();
}

}  // namespace cadkit_test
