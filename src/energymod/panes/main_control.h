/// The window of an energy file: the info pane beside the data pane, and the menus.
#pragma once

#include "applib/modules/module_control.h"
#include "energymod/features.h"

namespace uikit {
class zqSplitter2;
}

namespace energymod {

class CEVUCTDaten;
class CEVUCTInfo;

class CEVUCMain final : public applib::ModuleControl {
    Q_OBJECT

public:
    explicit CEVUCMain(Features features = allFeatures());
    ~CEVUCMain() override;

    bool FormLoad(applib::CZqModulProp& ZqModulProp) override;
    void FormActivate() override;
    bool FormQueryUnload(applib::UnloadMode mode) override;
    void ABToolClick(const QString& sToolName) override;
    void ReceiveZqModulMsg(const QString& sSenderDBPath, corelib::CZqXml& ZqMsgXML) override;
    /// Room for the page that is shown and for the widest pages that users work in, beside the info pane.
    QSize sizeHint() const override;

    // Between a `FormLoad` that has succeeded and `FormQueryUnload`:
    CData_t_& data() const { return *data_; }
    CEVUCTInfo& infoPane() const { return *info_; }
    CEVUCTDaten& dataPane() const { return *pages_; }

private:
    void addPanes();
    void showFirstPage();
    CVLIndizes_t_ nodeToRestore() const;
    void release();

    Features features_;
    std::unique_ptr<CData_t_> data_;
    uikit::zqSplitter2* splitter_ = nullptr;
    CEVUCTInfo* info_ = nullptr;
    CEVUCTDaten* pages_ = nullptr;
    bool activated_ = false;
    mutable QSize roomyPages_;  ///< measured once
};

}  // namespace energymod
