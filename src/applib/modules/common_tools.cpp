#include "applib/modules/common_tools.h"

#include "platform/core/error.h"

namespace applib {

using Names = CZQActiveBar;

const std::vector<forms::ToolDescription>& commonTools() {
    static const std::vector<forms::ToolDescription> tools{
        {Names::MNU_COPY_TOOLNAME, "&Kopieren", "Kopieren", Qt::CTRL | Qt::Key_C, "copy"},
        {Names::MNU_CUT_TOOLNAME, "&Ausschneiden", "Ausschneiden", Qt::CTRL | Qt::Key_X, "cut"},
        {Names::MNU_DELETE_TOOLNAME, "&Löschen", {}, Qt::Key_Delete, "delete"},
        {Names::MNU_PASTE_TOOLNAME, "&Einfügen", "Einfügen", Qt::CTRL | Qt::Key_V, "paste"},
        {Names::MNU_ROWINSERT_TOOLNAME, "&Zeile einfügen", {}, Qt::CTRL | Qt::Key_F, "row_insert"},
        {Names::MNU_EXITMODUL_TOOLNAME, "&Beenden", {}, {}, "exit"},
        {Names::MNU_SELECTIONLIST_TOOLNAME, "Au&swahlliste", {}, Qt::CTRL | Qt::Key_R, "list"},
        {Names::MNU_SELECTIONLISTSORT_TOOLNAME, "Aus&wahlliste sortiert", {}, Qt::CTRL | Qt::Key_I, "sort"},
        {Names::MNU_PROJVERW_TOOLNAME, "&Ravuveverurivuved", "Ravuveverurivuved aufrufen", {}, "module_pr"},
        {Names::MNU_GRPDATKOP_TOOLNAME, "Gruppendaten kopieren"},
        {.name = Names::MNU_ZQINTELLISENSE_TOOLNAME, .caption = "&Intelli-Felder", .checkable = true},
        {Names::MNU_ZQABVERSION_TOOLNAME},
    };
    return tools;
}

QStringList CZQActiveBar::ARRAY_TOOLNAMES() {
    QStringList names;
    for (const forms::ToolDescription& tool : commonTools())
        names << tool.name;
    return names;
}

bool CZQActiveBar::IsToolInArrayToolnames(const QString& sToolname) {
    return ARRAY_TOOLNAMES().contains(sToolname);
}

QString CZQActiveBar::ABKeyCodeToSendKeyStr(int ABKeyCode) {
    constexpr int letters = 26;
    constexpr int functionKeys = 11;
    constexpr int lastFunctionKey = letters + functionKeys;
    static const char* const editingKeys[] = {"^{INSERT}", "+{INSERT}", "{DELETE}", "+{DELETE}", "%{BACKSPACE}"};
    const int code = ABKeyCode;
    if (code == 0)
        return {};
    if (code >= 1 && code <= letters)
        return "^" + QString(QChar('a' + code - 1));
    if (code > letters && code <= lastFunctionKey)
        return QString("{F%1}").arg(code - letters);
    // Each further eleven are the function keys again, with Ctrl, Shift, and both.
    for (const auto& [modifier, block] : {std::pair{"^", 1}, std::pair{"+", 2}, std::pair{"+^", 3}})
        if (code > lastFunctionKey + (block - 1) * functionKeys && code <= lastFunctionKey + block * functionKeys)
            return modifier + ABKeyCodeToSendKeyStr(code - block * functionKeys);
    const int editing = code - (lastFunctionKey + 3 * functionKeys) - 1;
    if (editing >= 0 && editing < static_cast<int>(std::size(editingKeys)))
        return editingKeys[editing];
    throw core::Error("CZQActiveBar->ABKeyCodeToSendKeyStr: Nicht zuweisbarer KeyCode " + QString::number(code));
}

bool CZQActiveBar::IsCMToolName(const QString& sToolname) {
    static const QStringList editing{MNU_CUT_TOOLNAME,
                                     MNU_COPY_TOOLNAME,
                                     MNU_PASTE_TOOLNAME,
                                     MNU_DELETE_TOOLNAME,
                                     MNU_ROWINSERT_TOOLNAME,
                                     MNU_SELECTIONLIST_TOOLNAME,
                                     MNU_SELECTIONLISTSORT_TOOLNAME,
                                     MNU_IMPORT_TOOLNAME,
                                     MNU_EXPORT_TOOLNAME};
    return editing.contains(sToolname, Qt::CaseInsensitive);
}

void addCommonTools(forms::Bar& bar, int version) {
    for (const forms::ToolDescription& tool : commonTools())
        bar.addTool(tool);
    bar.tool(Names::MNU_ZQABVERSION_TOOLNAME).setText(QString::number(version));
}

void addExchangeTools(forms::Bar& bar) {
    bar.addTool({Names::MNU_IMPORT_TOOLNAME, "Import", {}, Qt::CTRL | Qt::Key_M, "import"});
    bar.addTool({Names::MNU_EXPORT_TOOLNAME, "Export", {}, Qt::CTRL | Qt::Key_E, "export"});
}

}  // namespace applib
