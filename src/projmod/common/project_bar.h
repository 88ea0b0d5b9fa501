/// The menus and the tool bar of the project window.
#pragma once

#include <QStringList>

namespace forms {
class Bar;
}

namespace projmod {

namespace tools {
inline constexpr const char* open = "tProjOpen";
inline constexpr const char* refresh = "tTopical";
inline constexpr const char* zip = "tKomprimieren";
inline constexpr const char* unzip = "tDekomprimieren";
inline constexpr const char* convert = "tOldProjConv";
inline constexpr const char* mail = "tSendEMail";
inline constexpr const char* overview = "tProjUSichtUAlleProj";
inline constexpr const char* repair = "tDBRepComp";
/// Followed by the entry's place in the list, from 0.
inline constexpr const char* recentPrefix = "tLastOpenModul";
}  // namespace tools

inline constexpr const char* projectBand = "bdProject";

/// Which of the tools that act on a tree's selection can be used.
struct ProjectTools {
    bool cutOrCopy = false;
    bool paste = false;
    bool remove = false;
    bool refresh = false;
    bool open = false;
    bool zip = false;
    bool unzip = false;
    bool convert = false;
    bool mail = false;
    bool overview = false;
    bool repair = false;
};

void BuildMenu(forms::Bar& bar);
void SetABToolsEnabled(forms::Bar& bar, const ProjectTools& enabled);
/// Rebuilds the project menu with an entry for each of these module files.
void ShowLastSelectModulsInMenue(forms::Bar& bar, const QStringList& modulePaths);

/// A tool's caption as it reads in a sentence.
QString toolCaption(const forms::Bar& bar, const QString& tool);

}  // namespace projmod
