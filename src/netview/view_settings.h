/// The flag and colour settings of a net window as the settings dialogs edit them: read from the window's
/// settings document, changed in place, and written back into the same branches. The dialogs neither add nor
/// remove entries; a document whose layout does not match is refused as a whole.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace corelib {
class CZqXml;
}

namespace netview {

struct FlagLine {
    std::int32_t name = -1;
    QString userName;
    bool visible = false;
    bool unitOn = false;
};

/// An element kind with its lines, or a heading without lines.
struct FlagKind {
    std::int32_t name = -1;
    bool element = false;
    bool visible = false;
    std::int32_t level = 0;
    std::vector<FlagLine> lines;
};

struct FlagSettings {
    bool visible = false;         ///< flags shown at all
    std::int32_t info = 0;        ///< the list the flags show
    std::int32_t quickInfo = -1;  ///< a list, or -1 like the flags, -2 off, -3 like the colouring
    std::vector<std::vector<FlagKind>> lists;

    /// False when a branch the settings need is missing.
    bool read(corelib::CZqXml& xml);
    void write(corelib::CZqXml& xml) const;
};

/// A colouring the user can choose: an entry of the first list and a line of it, both counted from 1.
struct ColorChoice {
    std::int32_t name = 0;
    QString userName;
    std::int32_t entry = 0;
    std::int32_t line = 0;
};

struct ColorSettings {
    bool visible = false;
    std::int32_t current = 0;  ///< position in `choices`
    std::int32_t inNetType = 0;
    std::int32_t outNetType = 0;
    std::vector<ColorChoice> choices;
    /// The thresholds of the current colouring when its line holds numbers: below `below` it takes the low
    /// colour, above `above` the high one, and in between the colours run from one to the other unless
    /// `same` is 0, which gives the middle colour.
    bool hasLevels = false;
    float below = 0;
    float same = -1;
    float above = 0;

    /// The name of the line the current colouring shows, -1 when it names none.
    std::int32_t currentLine(corelib::CZqXml& xml) const;
    /// Reads the thresholds of the current colouring.
    void readLevels(corelib::CZqXml& xml);
    bool read(corelib::CZqXml& xml);
    /// Writes the switches and the choice, and the thresholds into every entry offering the current line.
    void write(corelib::CZqXml& xml) const;
};

}  // namespace netview
