/// The page on which each module file of a project is given the standard catalogues or the project's own.
#pragma once

#include "datalink/source/source_types.h"
#include "uikit/form/form.h"

namespace gridctl {
class CGridctlCtrl;
}

namespace projmod {

class Services;

class UCKataloge2_t_ final : public uikit::Form {
    Q_OBJECT
public:
    explicit UCKataloge2_t_(Services& services, QWidget* parent = nullptr);

    void CreateCM(const QString& sProjPath);
    void FreeCM();

private:
    std::vector<datalink::RowValues> readRows() const;
    void decorate(int col, int row);
    /// Runs `work` on the row's module file, and then shows how things stand.
    void act(int row, void (UCKataloge2_t_::*work)(const QString&, int row));
    void switchCatalogue(const QString& file, int row);
    void deleteProjectCatalogue(const QString& file, int row);
    void copyStandardCatalogue(const QString& file, int row);

    Services& services_;
    gridctl::CGridctlCtrl* grid_;
    datalink::DatasourcePtr rows_;
    QString project_;
};

}  // namespace projmod
