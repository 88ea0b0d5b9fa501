/// The strand that the user is working on, shared by all pages that show a part of it.
#pragma once

#include "energymod/plant/choices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace plant {
class C4701Strang;
}
namespace uikit {
class CzqControlManager;
}

namespace energymod {

class CData_t_;

class StrandEditor : public QObject {
    Q_OBJECT
public:
    /// Loads a strand of the current variant. Throws if it is missing or cannot be read.
    StrandEditor(CData_t_& data, plant::PlantKind kind, const QString& name);

    CData_t_& data() const { return data_; }
    plant::PlantKind kind() const { return kind_; }
    const QString& variant() const { return variant_; }
    const QString& name() const { return name_; }
    /// A new object after every edit, so that pages show what was stored: keep no pointer into it.
    plant::C4701Strang& strand() const { return *strand_; }

    /// Lets `work` change the strand, stores it, recalculates the variant and reloads, in one transaction of the
    /// file. If `work` fails, leaves a strand that the model refuses, or one with which the variant cannot be
    /// calculated, nothing is stored and the failure is passed on.
    void edit(const std::function<void()>& work);
    /// The same as one change of a page's control manager: a variant that cannot be calculated with the strand
    /// refuses the change with the reason, and nothing is stored.
    void edit(uikit::CzqControlManager& manager, const std::function<void()>& work);
    /// Reads the strand again, and makes its row the current one.
    void reload();

Q_SIGNALS:
    void reloaded();

private:
    bool load();
    /// Runs the transaction of an edit on the strand's own variant, and reloads after it in any case.
    void inTurn(const std::function<void()>& transaction);
    void store(const std::function<void()>& work);
    /// Gives the messages of the strand's check on the edit back to the recalculated variant.
    void keepCorrections();

    CData_t_& data_;
    plant::PlantKind kind_;
    QString variant_;
    QString name_;
    std::shared_ptr<plant::C4701Strang> strand_;
    QStringList corrections_;  ///< what the strand's check said while it stored the last edit
};

using StrandEditorPtr = std::shared_ptr<StrandEditor>;

/// Runs `work` and then the recalculation of the variant in one transaction of the file, so that what it stores is
/// stored with its results. If the variant cannot be calculated, the transaction is taken back and the reason given:
/// within a change of `manager` the change is refused with it, outside one it is shown. A failure of `work` itself is
/// passed on. Returns whether it was stored.
bool storeRecalculated(CData_t_& data, uikit::CzqControlManager& manager, const std::function<void()>& work);

}  // namespace energymod
