/// The strand that the user is working on, shared by all pages that show a part of it.
#pragma once

#include "energymod/plant/choices.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace plant {
class C4701Strang;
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

    /// Lets `work` change the strand, stores it, recalculates the variant and reloads.
    /// If `work` fails, or leaves a strand that the model refuses, nothing is stored and the failure is passed on.
    void edit(const std::function<void()>& work);
    /// Reads the strand again, and makes its row the current one.
    void reload();

Q_SIGNALS:
    void reloaded();

private:
    bool load();

    CData_t_& data_;
    plant::PlantKind kind_;
    QString variant_;
    QString name_;
    std::shared_ptr<plant::C4701Strang> strand_;
};

using StrandEditorPtr = std::shared_ptr<StrandEditor>;

}  // namespace energymod
