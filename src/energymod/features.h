/// The one place that knows the module's pages, dialogs and catalogues. The window and its panes do not.
#pragma once

#include "energymod/panes/page.h"
#include "platform/forms/bar/bar.h"

namespace energymod {

/// A menu entry that opens a dialog. Afterwards the current page is shown afresh.
struct Command {
    enum class Menu { File, Catalogues };

    Menu menu;
    forms::ToolDescription tool;  ///< with an icon it is also on the tool bar
    std::function<void(CData_t_&)> run;
};

struct Features {
    /// What the data pane shows: `CEVUC4108` for the building's nodes, `CEVUC4701` for those of the plants.
    std::map<PageKind, PageFactory> containers;
    /// The largest of the input pages that users spend their time in: the window opens tall enough for them where
    /// the screen allows. Sideways the data pane keeps its width, and a wider page scrolls in it.
    std::vector<PageFactory> roomyPages;
    std::vector<Command> commands;
    /// Run in this order when a file that uses the program's catalogue has been opened.
    std::vector<std::function<void(CData_t_&)>> waitingImports;
};

Features allFeatures();

}  // namespace energymod
