/// The quick valve-sizing module as the host sees it: one sizing sheet, a tool that prints the basket and one
/// that opens the valve catalogue.
#pragma once

#include "applib/modules/module_control.h"

namespace valvemod {

class RvData_t_;
class UCMain;

class CRVUCMain final : public applib::ModuleControl {
    Q_OBJECT

public:
    CRVUCMain();
    ~CRVUCMain() override;

    bool FormLoad(applib::CZqModulProp& ZqModulProp) override;
    bool FormQueryUnload(applib::UnloadMode mode) override;
    /// The first activation takes the current basket row into the sheet.
    void FormActivate() override;
    void ABToolClick(const QString& sToolName) override;
    QSize sizeHint() const override;

    /// Where the window's tool bars stand, to be handed back through `SetActiveBarLayoutData`.
    QByteArray GetActiveBarLayoutData() { return GetActiveBar().layoutData(); }
    void SetActiveBarLayoutData(const QByteArray& vLayoutData) { GetActiveBar().setLayoutData(vLayoutData); }

    UCMain* sheet() const { return sheet_; }
    RvData_t_& data() const { return *data_; }

private:
    void fillBar();
    void release();

    std::unique_ptr<RvData_t_> data_;
    UCMain* sheet_ = nullptr;
    bool activated_ = false;
    bool loaded_ = false;
};

}  // namespace valvemod
