/*
 * Keeps the window's state as an XML document in memory. The constructor parses it from the
 * project's sStartConfig column, and SaveXML writes it back; the Write methods alter only the
 * document, so their changes are lost unless SaveXML follows. Readers descend into a branch and
 * keep their default if it is absent. Writers replace a whole branch through replaceBranch, so
 * that repeated writing does not pile up copies.
 */
#include "energymod/hub/start_config.h"

#include "platform/core/error.h"

namespace energymod {
namespace {

constexpr int documentVersion = 100;
constexpr const char* column = "sStartConfig";

}  // namespace

CXMLStartConfig_t_::CXMLStartConfig_t_(corelib::RecordsetPtr project, const QString& file)
    : project_(std::move(project)) {
    try {
        xml_.initXML(project_->text(column), documentVersion);
    } catch (const std::exception&) {
        // The document stays loaded after that refusal, and tells its version.
        if (xml_.isInitialized() && xml_.version() > documentVersion)
            throw core::refusedFile(file, QString("Der Zustand ihres Fensters (die Startkonfiguration) wurde von einer "
                                                  "neueren Programm-Version gespeichert (Version %1; dieses Programm "
                                                  "kennt Version %2).")
                                              .arg(xml_.version())
                                              .arg(documentVersion));
        // Other failures, such as a text that cannot be parsed, go on with their own type and
        // message.
        throw;
    }
}

void CXMLStartConfig_t_::SaveXML() {
    // Reads the project's row first, because setValue and update act on the row at hand.
    project_->readBlock(0);
    project_->setValue(column, xml_.XML());
    project_->update();
}

int CXMLStartConfig_t_::Read4108(ElemVar_t_ kind, int lTabIndex) {
    // The argument serves as default and result at once. The inner work runs only if both branches
    // exist, so a gap at either level leaves lTabIndex as it was passed.
    xml_.inBranch("EV4108",
                  [&] { xml_.inBranch("ELemVL", kind, [&] { lTabIndex = xml_.leaveInt("TabIndex", lTabIndex); }); });
    return lTabIndex;
}

void CXMLStartConfig_t_::Write4108(ElemVar_t_ kind, int lTabIndex) {
    const auto write = [&] { replaceBranch("ELemVL", kind, [&] { xml_.addLeave("TabIndex", lTabIndex); }); };
    // inBranch answers false if there is no EV4108 branch yet, and only then is one added with the
    // same work. The tabs stored for other kinds of node stay, since just the branch of this kind
    // is replaced.
    if (!xml_.inBranch("EV4108", write))
        xml_.addBranch("EV4108", write);
}

CVLIndizes_t_ CXMLStartConfig_t_::ReadLastVar() {
    CVLIndizes_t_ node;
    xml_.inBranch("Fassade", [&] {
        node = CVLIndizes_t_(xml_.leaveText("Variante"));
        // A missing or foreign number is not cast to a node kind; the answer then stays at the
        // variant.
        const int kind = xml_.leaveInt("SuccVarianteElemVar", evPseudoNode);
        if (kind >= evFassade && kind <= evAnlage)
            node = node.child(static_cast<ElemVar_t_>(kind), xml_.leaveText("SuccVariante"));
    });
    return node;
}

void CXMLStartConfig_t_::WriteLastVar(const CVLIndizes_t_& node) {
    replaceBranch("Fassade", {}, [&] {
        xml_.addLeave("Variante", node.variant());
        xml_.addLeave("SuccVarianteElemVar", node.GetSuccVariante());
        xml_.addLeave("SuccVariante", node.GetIndex(node.GetSuccVariante()));
    });
}

QString CXMLStartConfig_t_::readView(const QString& page, QString view) {
    xml_.inBranch(page, [&] { view = xml_.leaveText("Darstellung", view); });
    return view;
}

void CXMLStartConfig_t_::writeView(const QString& page, const QString& view) {
    replaceBranch(page, {}, [&] { xml_.addLeave("Darstellung", view); });
}

void CXMLStartConfig_t_::replaceBranch(const QString& name, const core::Variant& id,
                                       const corelib::CZqXml::Work& fill) {
    // The search also makes the found branch the current one, which delCurBranch then removes.
    // Without a match nothing may be deleted, as the current branch would be another.
    if (xml_.getFirstBranch(name, id))
        xml_.delCurBranch();
    xml_.addBranch(name, id, fill);
}

}  // namespace energymod
