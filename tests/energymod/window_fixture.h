/// The whole energy window on a new file, shown at the size of a small screen.
#pragma once

#include "energy_fixture.h"
#include "energymod/panes/data_pane.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/variants_tree.h"

#include <QTabBar>
#include <QTest>

namespace energymod {

/// One opening of a file, in the order in which the host does it.
struct OpenedWindow {
    OpenedWindow(const applib::ModuleFile& file, Features features)
        : main(std::make_unique<CEVUCMain>(std::move(features))), properties(file, main->GetActiveBar()) {
        if (!main->FormLoad(properties))
            throw core::Error(testing_support::ui().shown());
        main->FormActivate();
        testing_support::show(*main, {1272, 700});
    }
    ~OpenedWindow() {
        main->FormQueryUnload(applib::UnloadMode::Program);
        main.reset();
    }

    std::unique_ptr<CEVUCMain> main;
    applib::CZqModulProp properties;
};

class EnergyWindow : public testing::Test, protected EnergyProject {
protected:
    void SetUp() override { reopen(); }
    virtual Features features() { return allFeatures(); }

    void reopen() {
        opened.reset();
        opened.emplace(file, features());
    }

    CEVUCMain& window() const { return *opened->main; }
    CData_t_& data() const { return window().data(); }
    CVariantenTree_t_& tree() const { return window().infoPane().GetVariantenTree(); }

    /// As a click on the node would.
    void select(const CVLIndizes_t_& node) const {
        tree().SelectNode(node);
        testing_support::settle();
    }

    QStringList messages() const {
        QStringList texts;
        for (const corelib::CZqErrMsg& message : data().ErrList().m_colErrMsg)
            texts << message.m_sMsg;
        return texts;
    }

    /// A double click on a row of the message list.
    void jumpToMessage(int row) const {
        Q_EMIT data().ErrList().ZqErrSelect(corelib::CZqErrMsg(data().ErrList().m_colErrMsg.at(row)));
        testing_support::settle();
    }

    /// A control of the window by its name.
    template <class Widget = QWidget>
    Widget& get(const QString& name) const {
        return testing_support::control<Widget>(window(), name);
    }

    /// As a click on the tab of that caption in the tab bar of that name would.
    void openTab(const QString& bar, const QString& caption) const {
        auto& tabs = get<QTabBar>(bar);
        for (int tab = 0; tab < tabs.count(); ++tab)
            if (tabs.tabText(tab) == caption)
                QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
        testing_support::settle();
    }

    /// What a field of the result box or of the page shows.
    QString shown(const QString& name) const { return testing_support::control<QLineEdit>(window(), name).text(); }

    std::optional<OpenedWindow> opened;
};

}  // namespace energymod
