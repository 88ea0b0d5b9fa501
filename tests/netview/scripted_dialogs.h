/// The window's dialogs for tests: each question is recorded by name and answered from a script.
#pragma once

#include "bldmodel/records/canvas.h"

#include <QStringList>

namespace netview_tests {

class ScriptedDialogs : public bldmodel::Dialogs {
public:
    QStringList asked;
    bool answer = false;  ///< the answer to every yes/no question

    bool acceptDxf = true;  ///< whether the DXF file name question keeps the proposed path, else cancels
    QString askDxfFileName(const QString& proposed) override {
        return note("askDxfFileName"), acceptDxf ? proposed : QString();
    }
    bool editGroupData(corelib::CZqXml&) override { return note("editGroupData"); }
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_&) override { return note("askRotateMirror"); }
    void saveFailed() override { note("saveFailed"); }
    std::uint32_t chooseRoot(const QString&) override { return note("chooseRoot"), 0; }
    bool allowRootChange() override { return note("allowRootChange"); }
    bool editFlags(corelib::CZqXml&) override { return note("editFlags"); }
    bool editColors(corelib::CZqXml&) override { return note("editColors"); }
    bool showOptions(bldmodel::ZqOptions_t_&) override { return note("showOptions"); }
    bool showView(bldmodel::ZqViewValues_t_&, corelib::IZqRecordset*) override { return note("showView"); }
    /// Notes the scope proposed and keeps it.
    bool showFlagMove(std::int32_t& scope, std::int32_t&) override {
        return note(QString("showFlagMove %1").arg(scope));
    }
    void noRoot() override { note("noRoot"); }
    bool querySelection(bool empty) override { return note(empty ? "querySelection empty" : "querySelection kept"); }
    bool queryDelSelection(std::int32_t count) override { return note(QString("queryDelSelection %1").arg(count)); }
    bool querySaveNow(const QString&, const QString&) override { return note("querySaveNow"); }
    bool queryAllVisible() override { return note("queryAllVisible"); }
    /// How deep the wait cursor stands now; what the dialogs' work left behind is checked against 0.
    int busy = 0;
    int busyTimes = 0;
    void setBusy(bool on) override {
        busy += on ? 1 : -1;
        busyTimes += on ? 1 : 0;
    }

private:
    bool note(const QString& question) {
        asked << question;
        return answer;
    }
};

}  // namespace netview_tests
