/// What the window remembers per file, so that it opens as it was left. It is kept in the project's row.
#pragma once

#include "corelib/records/recordset.h"
#include "corelib/xml/document.h"
#include "energymod/tree/key_path.h"

namespace energymod {

/// The readers answer their argument if nothing is stored.
class CXMLStartConfig_t_ {
public:
    /// A state that a newer program has stored is refused by the name of `file`, as it is not ours to overwrite.
    CXMLStartConfig_t_(corelib::RecordsetPtr project, const QString& file);
    void SaveXML();

    /// The tab of the building pages for a kind of node, counted from 1.
    int Read4108(ElemVar_t_ kind, int lTabIndex = 1);
    void Write4108(ElemVar_t_ kind, int lTabIndex);

    // The view that a result page shows, by the name of its option button.
    QString Read4108FassadeErg(const QString& sCtlName = {}) { return readView("FassadeErg", sCtlName); }
    void Write4108FassadeErg(const QString& sCtlName) { writeView("FassadeErg", sCtlName); }
    QString Read4108VarianteErg(const QString& sCtlName = {}) { return readView("VarianteErg", sCtlName); }
    void Write4108VarianteErg(const QString& sCtlName) { writeView("VarianteErg", sCtlName); }

    /// The node that was selected last; the project if none is stored.
    CVLIndizes_t_ ReadLastVar();
    void WriteLastVar(const CVLIndizes_t_& node);

private:
    QString readView(const QString& page, QString view);
    void writeView(const QString& page, const QString& view);
    void replaceBranch(const QString& name, const core::Variant& id, const corelib::CZqXml::Work& fill);

    corelib::RecordsetPtr project_;
    corelib::CZqXml xml_;
};

}  // namespace energymod
