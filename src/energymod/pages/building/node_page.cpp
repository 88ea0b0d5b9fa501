/*
 * Keeps a building page on the node that is selected in the tree, and holds helpers that store
 * values past the bound controls. Refresh() sets the node and its variant before it calls
 * display(), which may rely on both. After a helper has written to a recordset, refreshing the
 * control is left to the caller.
 */
#include "energymod/pages/building/node_page.h"

#include "platform/core/ui.h"

#include <QLocale>

namespace energymod {

// Without a ShowUC even the node on show is displayed again, with sameNode true. Before the first
// call node_ is empty and equals no node, so that call gets through to display().
void NodePage::Refresh(CShowUC_t_* ShowUC) {
    const CVLIndizes_t_ selected = data().FireOnGetTreeSelVLIndizes();
    const bool sameNode = node_ == selected;
    if (ShowUC && sameNode)
        return;
    node_ = selected;
    data().setVariante(selected);
    display(sameNode);
}

void NodePage::showValues(const uikit::Sources& sources) {
    if (cm().MustCallFree())
        cm().RefreshCtls();
    else
        bind(sources, data().ZqRsIntelligence());
}

void NodePage::readFacade() const {
    const corelib::Values keys = node().GetArrayIndizes();
    data().EVCalc().Fassade()->readBlockOf(keys);
    data().EVCalc().Didiraz()->readBlockOf(keys);
}

bool chooseValue(corelib::IZqRecordset& record, const QString& field, bool (*help)(float&)) {
    float value = record.single(field);
    if (!help(value))
        return false;
    record.setValue(field, value);
    record.update();
    return true;
}

bool calculateValue(corelib::IZqRecordset& record, const QString& field, const QString& xmlField,
                    bool (*calculator)(QString&, float&), std::optional<float> minimum) {
    QString parts = record.text(xmlField);
    float sum = 0;
    if (!calculator(parts, sum))
        return false;
    // The limit itself is accepted: with a minimum of 10, a sum of 9.5 is refused and 10 is
    // stored.
    if (minimum && sum < *minimum) {
        core::ui().message({QString("Die Summe %1 ist kleiner als %2 und wird nicht übernommen.")
                                .arg(QLocale().toString(sum, 'f', 2), QLocale().toString(*minimum, 'f', 2)),
                            core::Icon::Warning, core::Buttons::Ok});
        return false;
    }
    record.setValue(field, sum);
    record.setValue(xmlField, parts);
    record.update();
    return true;
}

// The exclusive or flips the bit, which is right only because the test above has found it
// different. Clearing 4 in 5 leaves 1.
void setFlag(corelib::IZqRecordset& record, int bit, bool set) {
    if (hasFlag(record, bit) == set)
        return;
    record.setValue("eFlag", record.integer("eFlag") ^ bit);
    record.update();
}

bool hasFlag(const corelib::IZqRecordset& record, int bit) {
    return (record.integer("eFlag") & bit) != 0;
}

void addHints(const forms::Panel& panel, const std::vector<Hint>& hints) {
    QStringList paragraphs;
    for (const Hint& hint : hints)
        paragraphs << "<b>" + hint.heading + "</b>\n" + hint.lines.join('\n');
    panel.note(paragraphs.join("\n\n"));
}

}  // namespace energymod
