// The two menus of the settings editor.
#include "platform/core/ui.h"
#include "uikit/design/grid_dialogs.h"
#include "uikit/design/named.h"
#include "uikit/design/settings_editor.h"
#include "uikit/dialogs/tooltip_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>

namespace uikit {
namespace {

/// Between the settings string and the tooltip string.
constexpr const char* clipboardSeparator = "/2";

// Maps the tooltip numbers 1 to 3 to the fields of a column: 2 reads index 1 and yields toolTip2.
// Other numbers make at() throw. The result refers to the column itself, so clearing it changes
// the settings.
QString& toolTipOf(Settings& column, int number) {
    return *std::array{&column.toolTip, &column.toolTip2, &column.toolTip3}.at(number - 1);
}

// For tools that need no more than a chosen control, which addTool() tests by itself.
bool always() {
    return true;
}

}  // namespace

void CCMPropPage::addMenus(const forms::Panel& panel) {
    auto* bar = panel.add(new QMenuBar);
    // Keeps the bar inside the page on platforms that would otherwise move it to the top of the
    // screen.
    bar->setNativeMenuBar(false);

    QMenu* tools = named("pbCM", bar->addMenu("CM"));
    const auto columns = [this] {
        // Entries still on the page go into properties_ first, or the dialog would start from
        // older values. The control is shown again afterwards because the dialog works on
        // properties_, not on the page.
        PageToProperties();
        editColumns(*grid(), properties_);
        showControl(control_);
        SetChanged(true);
    };
    const auto headings = [this] {
        PageToProperties();
        if (editHeaderJoinCols(*grid(), properties_))
            SetChanged(true);  // an edit of the page that was not applied yet still counts
    };
    addTool(tools, "tEditCols", "Bearbeiten von Spalten", columns, [this] { return grid() != nullptr; });
    addTool(tools, "tHeaderJoinCols", "Mehrspaltige Überschriften", headings, [this] { return hasPlainGrid(); });
    // Each number needs a field in toolTipOf(), which knows three, so raising toolTipLevels means
    // extending that function too.
    for (int number = 1; number <= datalink::toolTipLevels; ++number)
        addToolTipTools(tools, number);

    QMenu* clipboard = named("pbClipboard", bar->addMenu("Clipboard"));
    const auto hasText = [] { return !QApplication::clipboard()->text().isEmpty(); };
    addTool(
        clipboard, "tCopyWinClip", "Ins Windows-Clipboard kopieren", [this] { copyColumn(); }, always);
    addTool(
        clipboard, "tPasteWinClip", "Aus Windows-Clipboard einfügen", [this] { pasteColumn(); }, hasText);
}

// The condition is tested when the menu opens, to grey out the tool, and again when it is
// triggered, since the state may have changed in between. control_ is tested first, so `enabled`
// may rely on a chosen control. The lambda keeps its own copy of `enabled`, which therefore
// outlives this call.
void CCMPropPage::addTool(QMenu* menu, const QString& name, const QString& caption, forms::Action action,
                          const std::function<bool()>& enabled) {
    QAction* tool = named(name, menu->addAction(caption));
    const auto usable = [this, enabled] { return control_ && enabled(); };
    connect(menu, &QMenu::aboutToShow, tool, [tool, usable] { tool->setEnabled(usable()); });
    connect(tool, &QAction::triggered, this, [usable, action = std::move(action)] {
        if (usable())
            core::guarded("CCMPropPage->ActiveBar1_Click", action);
    });
}

void CCMPropPage::addToolTipTools(QMenu* menu, int number) {
    const auto write = [this, number] {
        frmRTF(properties_, column_, number, this).exec();
        SetChanged(true);
    };
    const auto remove = [this, number] {
        if (!core::ui().confirm("Wirklich löschen?"))
            return;
        // Text and size go together: `exists` accepts either, so a size left behind would keep the
        // delete tool enabled.
        toolTipOf(settings(), number).clear();
        settings().toolTipSizes.at(number - 1) = {};
        SetChanged(true);
    };
    // A tooltip that is declared in code has no size.
    const auto exists = [this, number] {
        return !toolTipOf(settings(), number).isEmpty() || settings().toolTipSizes.at(number - 1).width != 0;
    };
    menu->addSeparator();
    addTool(menu, QString("tTooltip%1").arg(number), QString("Tooltip %1 bearbeiten").arg(number), write, always);
    addTool(menu, QString("tDelTooltip%1").arg(number), QString("Tooltip %1 löschen").arg(number), remove, exists);
}

// Copies the current column into slot 0 of a fresh settings object, so that the two strings
// describe this column alone. pasteColumn() expects them in the same order, settings before
// tooltips.
void CCMPropPage::copyColumn() {
    datalink::CZQCMProperties single;
    single.SetDimension(0);
    single.Assign(0, properties_, column_);
    QApplication::clipboard()->setText(single.GetTagString() + clipboardSeparator + single.GetTooltiptextString());
}

void CCMPropPage::pasteColumn() {
    const QStringList parts = QApplication::clipboard()->text().split(clipboardSeparator);
    // A text without the separator stays in one piece, so parts[1] would not exist.
    if (parts.size() < 2)
        throw core::Error(core::errc::outOfRange, "Die Zwischenablage enthält keine Einstellungen einer Spalte.");
    datalink::CZQCMProperties single;
    single.SetDimension(0);
    // Both strings are read into the temporary object, so if either is refused the properties of
    // the grid remain as they were.
    if (!single.SetTagString(parts[0]) || !single.SetTooltiptextString(parts[1]))
        return;
    // The headings above the columns belong to this grid, not to the pasted column.
    single.setHeaderJoinCols(properties_.HeaderJoinCols());
    properties_.Assign(column_, single, 0);
    PropertiesToPage();
    PageToProperties();
    SetChanged(true);
}

}  // namespace uikit
