#include "energymod/panes/main_control.h"

#include "corehub/database/file_check.h"
#include "energycalc/databases.h"

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "corelib/project/naming.h"
#include "energymod/hub/facade_iterator.h"
#include "energymod/panes/data_pane.h"
#include "energymod/panes/info_pane.h"
#include "energymod/tree/variants_tree.h"
#include "platform/core/twips.h"
#include "platform/forms/layout_check.h"
#include "uikit/helpers/errors.h"
#include "uikit/layout/splitter.h"

#include <QEvent>
#include <QScrollArea>
#include <QTabBar>

namespace energymod {
namespace {

constexpr int barVersion = 1;
/// Where the bar stands until the window has its size. Twips.
constexpr int infoPaneWidth = 3525;
constexpr int splitterTop = 1080;
/// The data pane keeps this width when the window grows or the bar moves; the info pane takes the rest. Twips.
constexpr int dataPaneWidth = 9950;

void fillBar(forms::Bar& bar, const std::vector<Command>& commands) {
    using Kind = forms::Band::Kind;
    using Tools = applib::CZQActiveBar;
    const QString line = forms::Band::separator;
    applib::addCommonTools(bar, barVersion);
    CVariantenTree_t_::addTools(bar);

    std::map<Command::Menu, QStringList> own;
    QStringList buttons{Tools::MNU_CUT_TOOLNAME, Tools::MNU_COPY_TOOLNAME, Tools::MNU_PASTE_TOOLNAME, line};
    for (const Command& command : commands) {
        bar.addTool(command.tool);
        own[command.menu] << command.tool.name;
        if (!command.tool.icon.isEmpty())
            buttons << command.tool.name;
    }
    const QStringList editing{Tools::MNU_CUT_TOOLNAME,           Tools::MNU_COPY_TOOLNAME,
                              Tools::MNU_PASTE_TOOLNAME,         Tools::MNU_DELETE_TOOLNAME,
                              Tools::MNU_ROWINSERT_TOOLNAME,     line,
                              Tools::MNU_SELECTIONLIST_TOOLNAME, Tools::MNU_SELECTIONLISTSORT_TOOLNAME};

    QStringList menus;
    const auto addMenu = [&](const QString& caption, const QStringList& tools) {
        const QString name = QString(caption).remove('&');
        bar.addBand({"bd" + name, name, Kind::Popup, tools});
        bar.addTool({.name = "t" + name, .caption = caption, .subBand = "bd" + name});
        menus << "t" + name;
    };
    addMenu("&Datei",
            own[Command::Menu::File] << line << Tools::MNU_PROJVERW_TOOLNAME << line << Tools::MNU_EXITMODUL_TOOLNAME);
    addMenu("&Bearbeiten", editing);
    addMenu("&Kataloge", own[Command::Menu::Catalogues]);
    addMenu("&Optionen", {Tools::MNU_ZQINTELLISENSE_TOOLNAME});
    bar.addBand({"bdMainMenu", "Menüleiste", Kind::MenuBar, menus});
    bar.addBand({Tools::MNU_ZQPOPUP_BANDNAME, "ZQPopup", Kind::Popup, editing});
    bar.addBand({"Standard", "Standard", Kind::ToolBar, buttons});
}

/// The page shown at the bottom of the containers.
const Page* innermostPage(const PageHolder& holder) {
    const Page* page = holder.page();
    while (page)
        if (const auto* inner = page->findChild<PageHolder*>(); inner && inner->page())
            page = inner->page();
        else
            break;
    return page;
}

QSize roomFor(const QWidget& page) {
    return page.sizeHint().expandedTo(page.minimumSizeHint());
}

/// Holds the data pane. A page follows the pane's size down to the least it needs, and scrolls sideways beyond that.
class DataPaneScroller final : public QScrollArea {
public:
    explicit DataPaneScroller(QWidget* pages) {
        setObjectName("dataPaneScroller");
        // It only scrolls and shows no focus of its own; Tab goes from the tree straight to the page's controls.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidget(pages);
        pages->installEventFilter(this);
        forms::markScrollingSideways(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            fit();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    void fit() {
        QWidget* pages = widget();
        // The pages scroll down by themselves, but sideways only here: each is given the width at which its
        // content has the least room it needs.
        int wanted = pages->minimumSizeHint().width();
        for (const QScrollArea* own : pages->findChildren<QScrollArea*>())
            if (own->isVisible() && own->widgetResizable() && own->widget())
                wanted = std::max(wanted,
                                  pages->width() + own->widget()->minimumSizeHint().width() - own->viewport()->width());
        const QSize size{std::max(viewport()->width(), wanted),
                         std::max(viewport()->height(), pages->minimumSizeHint().height())};
        if (size != pages->size())
            pages->resize(size);
    }
};

}  // namespace

CEVUCMain::CEVUCMain(Features features) : features_(std::move(features)) {
    (new QVBoxLayout(this))->setContentsMargins({});
}

CEVUCMain::~CEVUCMain() {
    release();
}

bool CEVUCMain::FormLoad(applib::CZqModulProp& ZqModulProp) {
    try {
        corehub::requireSoundFile(ZqModulProp.FullModulPath(), energycalc::moduleDatabase());
        data_ = std::make_unique<CData_t_>(ZqModulProp);
    } catch (const core::Refusal& refusal) {
        uikit::ShowLoadError(refusal.text());
        return false;
    } catch (const core::Error& error) {
        uikit::ShowLoadError(error.description());
        return false;
    }
    if (data_->usesGlobalCatalogue())
        for (const auto& import : features_.waitingImports)
            core::guarded([&] { import(*data_); });

    fillBar(GetActiveBar(), features_.commands);
    addPanes();
    splitter_->setFixRightOrBottomSize(dataPaneWidth);
    ZqModulProp.setMDIChildCaption(applib::CZqModulDefs::GetZqSpecDesc(ZqModulProp.Modul()) + "/Anlage " +
                                   ZqModulProp.Modulname() + " - " + ZqModulProp.ProjektPfad());
    return true;
}

void CEVUCMain::addPanes() {
    // Moving the bar widens or narrows the window, so that the data pane keeps its width.
    splitter_ = new uikit::zqSplitter2({.SplitterTop = splitterTop,
                                        .SplitterLeft = infoPaneWidth,
                                        .SplitterOrientation = uikit::zqVertical,
                                        .ResizeStyle = uikit::zqResizeLeftOrTopControl,
                                        .JumpButton = uikit::zqjbLeft,
                                        .ResizeForm = true});
    layout()->addWidget(splitter_);
    info_ = new CEVUCTInfo(*data_);
    pages_ = new CEVUCTDaten(*data_, features_.containers);
    splitter_->setPanes(info_, new DataPaneScroller(pages_));

    connect(splitter_, &uikit::zqSplitter2::BeforeMoveJumpButton, this, [this](int& left, int& top, int& width) {
        left = splitter_->SplitterLeft() + splitter_->SplitterWidth() - width;
        top = 0;
    });
    connect(data_.get(), &CData_t_::OnDoErrorSignal, splitter_, &uikit::zqSplitter2::setErrorSignal);
    connect(data_.get(), &CData_t_::OnShowUC, pages_, [this](CShowUC_t_& request) {
        ++request.m_nIndex;
        pages_->Refresh(&request);
    });
}

QSize CEVUCMain::sizeHint() const {
    const Page* shown = pages_ ? innermostPage(*pages_) : nullptr;
    if (!shown)
        return ModuleControl::sizeHint();
    if (!roomyPages_.isValid()) {
        roomyPages_ = QSize(0, 0);
        for (const PageFactory& make : features_.roomyPages)
            roomyPages_ = roomyPages_.expandedTo(roomFor(*make(*data_)));
    }
    const QSize page = roomyPages_.expandedTo(roomFor(*shown));
    // What the containers put round the page, such as their tabs.
    const QSize around = (roomFor(*pages_) - roomFor(*shown)).expandedTo({0, 0});
    // The data pane has its fixed width; what a page needs beyond it is reached by scrolling.
    return {core::toPixels(infoPaneWidth + splitter_->SplitterWidth() + dataPaneWidth),
            std::max(info_->sizeHint().height(), around.height() + page.height())};
}

void CEVUCMain::FormActivate() {
    if (std::exchange(activated_, true))
        pages_->Refresh();
    else
        showFirstPage();
}

void CEVUCMain::showFirstPage() {
    CVariantenTree_t_& tree = info_->GetVariantenTree();
    tree.ExpandAllNodes();
    tree.SelectNode(nodeToRestore());
    tree.setFocus();
}

/// For a facade that is gone, the project's first; in a project without any, the variant where the search for one
/// ended.
CVLIndizes_t_ CEVUCMain::nodeToRestore() const {
    const CVLIndizes_t_ last = data_->XMLStartConfig().ReadLastVar();
    CFassadenIterator_t_ facades(*data_->Variante(), *data_->EVCalc().Fassade());
    if (last.kind() != evFassade || facades.GotoFassade(last.variant(), last.name()))
        return last;
    facades.FirstFassade();
    if (facades.ExistFassade())
        return CVLIndizes_t_(facades.Variante(), evFassade, facades.Fassade());
    return facades.Variante().isEmpty() ? CVLIndizes_t_() : CVLIndizes_t_(facades.Variante());
}

bool CEVUCMain::FormQueryUnload(applib::UnloadMode) {
    release();
    return true;
}

void CEVUCMain::release() {
    if (activated_ && pages_) {
        core::guarded("CEVUCMain->FreeUC", [this] {
            data_->XMLStartConfig().WriteLastVar(data_->FireOnGetTreeSelVLIndizes());
            pages_->FreePage();
        });
    }
    info_ = nullptr;
    pages_ = nullptr;
    delete std::exchange(splitter_, nullptr);
    data_.reset();
}

void CEVUCMain::ABToolClick(const QString& sToolName) {
    core::guarded("CEVUCMain->ABToolClick", [&] {
        if (info_->GetVariantenTree().ABToolClick(sToolName))
            return;
        for (const Command& command : features_.commands) {
            if (command.tool.name.compare(sToolName, Qt::CaseInsensitive) != 0)
                continue;
            pages_->finishEditing();
            command.run(*data_);
            data_->setVariante(data_->FireOnGetTreeSelVLIndizes());
            pages_->Refresh();
        }
    });
}

void CEVUCMain::ReceiveZqModulMsg(const QString& sSenderDBPath, corelib::CZqXml& ZqMsgXML) {
    if (!activated_)
        FormActivate();
    // A request of the drawing program comes without a sender's file: no module sent it, and none waits for an
    // answer, so no page has anything to take from it.
    if (sSenderDBPath.isEmpty())
        return;
    const corelib::ZqModul_t_ sender =
        applib::CZqModulDefs::StrToModul(corelib::CPRFunc_t_::FileNameToModul(sSenderDBPath));
    Q_EMIT data_->OnReceiveZqModulMsg(sender, sSenderDBPath, ZqMsgXML);
}

}  // namespace energymod
