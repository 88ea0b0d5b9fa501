/// What the input and result pages of the building have in common.
#pragma once

#include "energymod/panes/page.h"

#include <optional>

namespace energymod {

/// A page that shows the node which is selected in the tree.
class NodePage : public Page {
public:
    using Page::Page;

    /// A request for the node that is on show already changes nothing.
    void Refresh(CShowUC_t_* ShowUC) final;

protected:
    /// Shows `node()`, whose variant is the current one.
    virtual void display(bool sameNode) = 0;
    const CVLIndizes_t_& node() const { return node_.value(); }

    /// Binds the controls the first time, and afterwards shows their values anew.
    void showValues(const uikit::Sources& sources);
    /// Puts the recordsets of the facades and of their components on the node's facade.
    void readFacade() const;

private:
    std::optional<CVLIndizes_t_> node_;
};

/// Runs a value help that takes the field's number and answers whether it has changed it. True if it is stored.
bool chooseValue(corelib::IZqRecordset& record, const QString& field, bool (*help)(float&));
/// The same for the area or volume calculator, whose parts are kept in `xmlField`. A total below `minimum` is
/// refused with a word, as a typed one would be, and nothing is stored.
bool calculateValue(corelib::IZqRecordset& record, const QString& field, const QString& xmlField,
                    bool (*calculator)(QString&, float&), std::optional<float> minimum = std::nullopt);

void setFlag(corelib::IZqRecordset& record, int bit, bool set);
bool hasFlag(const corelib::IZqRecordset& record, int bit);

/// An explanation beside the fields of a page.
struct Hint {
    QString heading;
    QStringList lines;
};
void addHints(const forms::Panel& panel, const std::vector<Hint>& hints);

}  // namespace energymod
