/// The left pane: the variants tree above the result box, the messages, and the plausibility texts.
#pragma once

#include "energymod/hub/data_hub.h"

#include <QTabWidget>
#include <QTimer>

class QPlainTextEdit;

namespace uikit {
class CzqErrListView;
}

namespace energymod {

class CVariantenTree_t_;

class CEVUCTInfo final : public QTabWidget {
    Q_OBJECT

public:
    enum Tab { VariantsTab, MessagesTab, PlausibilityTab };

    explicit CEVUCTInfo(CData_t_& data);

    CVariantenTree_t_& GetVariantenTree() const { return *tree_; }

private:
    void listen();
    void NodeClick(const CVLIndizes_t_& node);
    void showMessages();
    void ZqErrSelect(const corelib::CZqErrMsg& errMsg);
    void showPlausibility();
    void blink();

    CData_t_& data_;
    CVariantenTree_t_* tree_;
    uikit::CzqErrListView* messages_;
    QPlainTextEdit* plausibility_;
    QStringList shownMessages_;
    QTimer timBlink_;
    bool lit_ = false;
};

}  // namespace energymod
