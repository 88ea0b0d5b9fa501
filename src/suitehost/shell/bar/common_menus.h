/// The menus and the quick-click buttons that the host adds to every module's bar.
#pragma once

#include "platform/forms/bar/bar.h"

namespace suitehost {

inline constexpr const char* windowBand = "bdWindow";
inline constexpr const char* languageBand = "bdZqLanguage";
/// Followed by the window's position, it names an entry of the window list.
inline constexpr const char* windowToolPrefix = "tWindow";
/// Followed by a module code, it names the button that jumps to that module.
inline constexpr const char* quickClickPrefix = "tQuickClicks";

/// Throws for the first way in which a module's own bar breaks the host's rules.
void TestActiveBar(forms::Bar& bar);

void AddABCommon(forms::Bar& bar, const QString& moduleCode);

/// Ticks the language that the program starts in next time: the one last chosen, else the one it runs in.
void markLanguage(forms::Bar& bar);

/// Lists the windows by their captions behind the commands that arrange them.
void fillWindowList(forms::Bar& bar, const QStringList& captions, qsizetype active);

}  // namespace suitehost
