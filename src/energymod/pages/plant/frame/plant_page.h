/// The base of all pages that edit a part of a strand. See docs/plant-pages.md.
///
/// A page lists its controls in its constructor, each with the `ModelValue` behind it, and states its lock rules in
/// `EnableUC`. The rest is done here: a changed control is written to the model, the strand is stored, the variant
/// recalculated, and every page of the strand shows the result.
#pragma once

#include "energymod/pages/plant/frame/model_value.h"
#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/panes/page.h"
#include "energymod/plant/standard/choice_lists.h"

#include <map>

namespace corelib {
class CZqErrMsg;
}

namespace plant {
class Device;
}

namespace gridctl {
class CGridctlCtrl;
}

namespace uikit {
struct GridColumn;
}

namespace energymod {

/// The unit of losses, credits and auxiliary energy.
inline constexpr const char* perAreaAndYear = "kWh/m²a";

class PlantPage : public Page {
    Q_OBJECT
public:
    void InitUC(CShowUC_t_* ShowUC) override;
    void Refresh(CShowUC_t_*) override { editor_->reload(); }
    void FreeUC() override;
    /// Shows the model's values and applies the lock rules.
    void RefreshUC();
    /// Puts the cursor into the field that a message of the calculation is about. Most pages have none.
    virtual void pointToError(const corelib::CZqErrMsg&) {}
    /// The strand that the page shows and writes into.
    const StrandEditorPtr& editor() const { return editor_; }

protected:
    using Panel = uikit::Panel;
    using Settings = uikit::Settings;
    using Field = uikit::Placed<forms::LineEdit>;

    PlantPage(StrandEditorPtr editor, const QString& name, forms::Frame frame = forms::Frame::Page);

    plant::C4701Strang& strand() const { return editor_->strand(); }
    plant::PlantKind plantKind() const { return editor_->kind(); }

    // Controls. A `field` in the settings is not needed. One whose value is only shown is locked.
    Field number(const Panel& panel, const QString& name, const QString& caption, Settings settings, ModelValue value);
    Field integer(const Panel& panel, const QString& name, const QString& caption, Settings settings, ModelValue value);
    Field text(const Panel& panel, const QString& name, const QString& caption, Settings settings, ModelValue value);
    /// Entries that a function gives are fetched anew at every refresh.
    uikit::Placed<forms::ComboBox> choice(const Panel& panel, const QString& name, const QString& caption,
                                          uikit::Entries entries, ModelValue value);
    uikit::Placed<QCheckBox> check(const Panel& panel, const QString& name, const QString& caption, ModelValue value);
    /// Just left of the last field: the box that puts the user's value in place of the standard's. Without
    /// `explained` it has no help of its own.
    uikit::Placed<QCheckBox> overrideBox(const Panel& panel, const QString& name, ModelValue flag,
                                         bool explained = true);
    /// The list of calculation bases, named "UCCalcVar". `read` gives `Ignored` for an absent component.
    void basisChoice(const Panel& panel, plant::OfferedBases offered, std::function<plant::Basis()> read,
                     std::function<void(plant::Basis)> choose);
    /// The three rows of keys and names of a product of that group of the manufacturer catalogue.
    void productFields(const Panel& panel, const QString& group, const Part<plant::Device>& device);

    /// A grid of the source `source` as high as its heading lines and `rows` rows, which leaves the room below
    /// to the rest of the page.
    gridctl::CGridctlCtrl* fixedGrid(const Panel& panel, int source, const QString& name,
                                     const std::vector<uikit::GridColumn>& columns, int headingRows, int rows);

    /// px: the width of a grid column that shows each of these texts whole, beside the button of a drop-down list
    /// with `list`.
    int columnRoom(const QStringList& texts, bool list = false) const;

    /// A help text that depends on the model; `nullopt` leaves the control's own.
    void setTip(const QString& name, std::function<std::optional<QString>()> tip);

    // For `EnableUC`
    /// Unlocks or locks.
    void setOpen(const QStringList& names, bool open) { cm().LockedCtls(names, !open); }
    /// Enables or greys out; names that this page does not have, as another plant's fields, are passed over.
    void setActive(const QStringList& names, bool enabled);
    void setShown(const QStringList& names, bool shown) { cm().VisibleCtls(names, shown); }
    /// The box takes input if `allowed`, and the fields if it is also ticked.
    void setOverridable(const QString& box, const QStringList& fields, bool allowed);
    /// Keys are typed for a catalogue product, names for the user's own values.
    void setProductBasis(plant::Basis basis);

    /// What a control of this page holds.
    core::Variant shown(const QString& name) const;
    void focusOn(const QString& name);
    [[noreturn]] void failUnknownMessage() const;
    /// An edit that does not come from one of the controls above. A failure is shown under the routine's name.
    void change(const QString& routine, const std::function<void()>& work);
    /// Takes the change under way back and tells the user why, as a field does with a value beyond its limits: the
    /// strand stays as stored, and nothing is recalculated. Only while `changed` or `cellEdited` runs.
    [[noreturn]] void refuse(const QString& why);
    /// Shows a failure as "<page>-><routine>: …".
    bool guarded(const QString& routine, const std::function<void()>& work) const;

    // What a page adds
    /// Enables, locks and hides controls by the state of the model. Runs at every refresh.
    virtual void EnableUC() {}
    /// What else follows in the model once that control's value is in it. Also called for a control without a
    /// `ModelValue`, and with "zqProdHer" when a product has been picked.
    virtual void changed(const QString& /*name*/) {}
    /// The sources of the page's grids, numbered from 2, or from 1 on a page without single values.
    virtual uikit::Sources gridSources() { return {}; }
    /// Fills whatever has no `ModelValue`.
    virtual void showModel() {}
    /// A cell has been edited; it is in the grid's source.
    virtual void cellEdited(int /*column*/, int /*row*/) {}

    /// Tab and Enter go round the page: the field after its last is its first, and Shift+Tab turns back so.
    bool focusNextPrevChild(bool next) override;

private:
    struct Link {
        QString name;
        ModelValue value;
    };

    Settings linked(const QString& name, Settings settings, ModelValue value);
    void showValues();
    void controlChanged(const QString& name, int column, int row);
    void chooseProduct(const QString& group, const Part<plant::Device>& device);
    void lineUpOverrideBoxes();

    StrandEditorPtr editor_;
    std::vector<Link> links_;
    std::vector<QCheckBox*> overrideBoxes_;
    QStringList changingLists_;
    std::map<QString, std::function<std::optional<QString>()>> tips_;
    datalink::DatasourcePtr values_;
};

}  // namespace energymod
