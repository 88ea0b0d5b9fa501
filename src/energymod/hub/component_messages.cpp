/*
 * Exchanges XML messages with the building-components module so that a facade component can take
 * over an element chosen there. The request is filled from the current component, and the answer
 * is checked for its sender and its branch before it touches any data. Both directions use the
 * same element number and the same two fields.
 */
#include "energymod/hub/component_messages.h"

#include "applib/modules/module_properties.h"
#include "energymod/hub/data_hub.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace energymod {
namespace {

constexpr int messageVersion = 100;
constexpr int selectElement = 1;  ///< identifies both the request and its answer

}  // namespace

void SendBauteilMsg(const CData_t_& data, bool onDataRow) {
    const corelib::RecordsetPtr components = data.EVCalc().Didiraz();
    corelib::CZqXml message(messageVersion);
    message.addBranch("MMMTyp", [&] { message.addLeave("Modul", "EV"); });
    message.addLeave("MMMTyp", "BT");
    message.addBranch("BT_SMMM", selectElement, [&] {
        // The empty last line has no record of its own, so 0 and an empty text go out instead of
        // the values of whichever component the recordset stands on.
        message.addLeave("BtElemGroup", onDataRow ? components->integer("Gruppe") : 0);
        message.addLeave("Kurzbez", onDataRow ? components->text("Kurzbez") : QString());
    });
    data.ZqModulProp().SendZqModulMsg(corelib::ZqModulBT, message);
}

bool ReceiveBauteilMsg(corelib::ZqModul_t_ ZqModul, const CData_t_& data, const QString& sSenderDBPath,
                       corelib::CZqXml& ZqMsgXML, bool onDataRow, const InsertRow& insertRow) {
    // Only the project's own components module answers: its folder must be the project's as spelt, case and all,
    // whichever separators the paths use.
    const auto spelt = [](const QString& path) { return QDir::cleanPath(QString(path).replace('\\', '/')); };
    // Cleaning also drops a trailing separator: a sender "C:\Bau\Haus\a.zq3" gives "C:/Bau/Haus",
    // which equals a project path "C:\Bau\Haus\".
    const QString senderProject = QFileInfo(spelt(sSenderDBPath)).path();
    if (ZqModul != corelib::ZqModulBT || senderProject != spelt(data.ZqModulProp().ProjektPfad()))
        return false;

    const QStringList fields{"Gruppe", "Kurzbez"};
    corelib::Values element;
    // The values must stand in the same order as the field names above, because they are paired by
    // index.
    const auto read = [&] { element = {ZqMsgXML.getLeave("BtElemGroup").toInt(), ZqMsgXML.leaveText("Kurzbez")}; };
    ZqMsgXML.reset();
    // Without the expected branch the component stays untouched and the caller learns that the
    // message was not taken.
    if (!ZqMsgXML.inBranch("BT_RMMM", selectElement, read))
        return false;

    if (!onDataRow) {
        insertRow(fields, element);
        return true;
    }
    const corelib::RecordsetPtr components = data.EVCalc().Didiraz();
    for (qsizetype i = 0; i < fields.size(); ++i)
        components->setValue(fields[i], element[i]);
    components->update();
    components->updateBlock();
    return true;
}

}  // namespace energymod
