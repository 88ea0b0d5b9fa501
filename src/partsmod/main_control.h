/// The building-components module as the host sees it. It also answers other modules that ask the user to choose
/// an element.
#pragma once

#include "applib/modules/module_control.h"
#include "partsmod/data_context.h"

namespace partsmod {

class CUCBTElement;

class CBTUCMain final : public applib::ModuleControl {
    Q_OBJECT

public:
    CBTUCMain();
    ~CBTUCMain() override;

    bool FormLoad(applib::CZqModulProp& ZqModulProp) override;
    bool FormQueryUnload(applib::UnloadMode mode) override;
    /// The first activation shows the editor and switches editing on, unless a request came before it.
    void FormActivate() override;
    void ABToolClick(const QString& sToolName) override;
    /// "BT_SMMM" names the element to start from. "Übernehmen" answers with "BT_RMMM".
    void ReceiveZqModulMsg(const QString& sSenderDBPath, corelib::CZqXml& ZqMsgXML) override;
    /// Room for the editor shown and for the widest editor.
    QSize sizeHint() const override;

private:
    void fillBar();
    void editMaterials();
    void answerRequest(BtElemGroup_t_ group, const QString& shortName);
    void setSender(const QString& path);
    void minimiseWindow();

    std::optional<CBTData_t_> data_;
    std::unique_ptr<CUCBTElement> elements_;
    QString senderPath_;  ///< of the module that waits for an answer
    bool activated_ = false;
};

}  // namespace partsmod
