#include "energymod/pages/plant/frame/plant_page.h"

#include "datalink/source/datasource.h"
#include "energymod/pages/plant/catalogue_access.h"
#include "energymod/plant/components/component.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error_context.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "platform/grid/cells/drop_list.h"

#include "uikit/grid/grid.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>

#include <map>

namespace energymod {

using plant::Basis;
using plant::Device;

namespace {

/// The names of the pages' control managers, which their error messages quote; a page not listed has "cm" and its
/// own name.
QString managerOf(const QString& page) {
    static const std::map<QString, QString> names{
        {"CEVUC4701TSysErz", "cmTSysErz"},       {"CEVUC4701TSysVer", "cm4701TSysVer"},
        {"CEVUC4701TSysSpeich", "cmTSysSpeich"}, {"CEVUC4701ErzKessel", "cmErzKessel"},
        {"CEVUC4701ErzFern", "cm4701ErzFern"},   {"CEVUC4701ErzHeizReg", "cmErzHeizReg"},
        {"CEVUC4701ErzWRG", "cmErzWRG"},         {"CEVUC4701ErzWPWW", "cm4701ErzWPWW"},
        {"CEVUC4701ErzWPLW", "cm4701ErzWPLW"},   {"CEVUC4701ErzWPLL", "cm4701ErzWPLL"},
        {"CEVUC4701ErzWPAW", "cm4701ErzWPAW"},   {"CEVUC4701ErzSolar", "cmErzSolar"}};
    const auto found = names.find(page);
    return found != names.end() ? found->second : "cm" + page;
}

}  // namespace

PlantPage::PlantPage(StrandEditorPtr editor, const QString& name, forms::Frame frame)
    : Page(editor->data(), name, frame), editor_(std::move(editor)) {
    cm().setObjectName(managerOf(name));
    connect(&cm(), &uikit::CzqControlManager::DoCalc, this,
            [this](const QString& control, bool, int column, int row) { controlChanged(control, column, row); });
    connect(&cm(), &uikit::CzqControlManager::BeforeShowZqToolTip, this,
            [this](const QString& control, int, int, QString& tip) {
                if (tips_.contains(control))
                    guarded(cm().objectName() + "_BeforeShowZqToolTip",
                            [&] { tip = tips_.at(control)().value_or(tip); });
            });
}

void PlantPage::InitUC(CShowUC_t_*) {
    // The single values are source 1 where there are any; a page of a grid alone has the grid's source there.
    uikit::Sources sources = gridSources();
    if (!links_.empty()) {
        values_ = cm().variables();
        sources.insert(sources.begin(), values_);
    }
    if (!sources.empty())
        bind(sources, data().ZqRsIntelligence());
    connect(editor_.get(), &StrandEditor::reloaded, this, &PlantPage::RefreshUC);
    lineUpOverrideBoxes();
    RefreshUC();
}

void PlantPage::FreeUC() {
    Page::FreeUC();
    editor_->disconnect(this);
}

void PlantPage::RefreshUC() {
    const QString before = strand().createXML().XML();
    // A value that cannot be worked out must not keep the user from the input that would mend it.
    guarded("RefreshUC", [this] { showValues(); });
    guarded("RefreshUC", [this] { showModel(); });
    guarded("EnableUC", [this] { EnableUC(); });
    // What an edit corrects is stored with it, so working out what a page shows leaves the strand as stored. Should
    // a refresh still store something, the variant's figures must follow, or the window would show those of the
    // strand before.
    if (strand().createXML().XML() != before)
        data().calcEnEVAll();
}

void PlantPage::showValues() {
    QStringList names;
    const auto display = qScopeGuard([&] { cm().RefreshCtls(names); });
    for (const QString& list : changingLists_)
        cm().RefreshCombobox(list);
    for (const auto& [name, value] : links_) {
        const core::Variant current = value.read();
        values_->setValueNoConv(name, datalink::currentRow,
                                current.isEmpty() ? values_->GetDefValue(values_->GetIndexCol(name)) : current);
        names << name;
    }
}

void PlantPage::controlChanged(const QString& name, int column, int row) {
    change(cm().objectName() + "_DoCalc", [&] {
        const auto link = std::ranges::find(links_, name, &Link::name);
        if (link != links_.end() && link->value.write)
            link->value.write(shown(name));
        else if (row >= 0)
            cellEdited(column, row);
        changed(name);
    });
}

namespace {

/// Ends a change that `refuse` has taken back, which is neither an error nor a recalculation.
struct Refused {};

}  // namespace

void PlantPage::change(const QString& routine, const std::function<void()>& work) {
    guarded(routine, [&] {
        try {
            editor_->edit(cm(), work);
        } catch (const Refused&) {
        }
    });
}

void PlantPage::refuse(const QString& why) {
    if (cm().isChanging())
        cm().refuse(why);
    else
        core::ui().warn(why);
    throw Refused();
}

bool PlantPage::guarded(const QString& routine, const std::function<void()>& work) const {
    return core::guardedWith(objectName() + "->" + routine + ": ", work);
}

uikit::Settings PlantPage::linked(const QString& name, Settings settings, ModelValue value) {
    settings.field = name;
    settings.source = 1;
    settings.locked |= !value.write;
    links_.push_back({name, std::move(value)});
    return settings;
}

PlantPage::Field PlantPage::number(const Panel& panel, const QString& name, const QString& caption, Settings settings,
                                   ModelValue value) {
    return panel.number(name, caption, linked(name, std::move(settings), std::move(value)));
}

PlantPage::Field PlantPage::integer(const Panel& panel, const QString& name, const QString& caption, Settings settings,
                                    ModelValue value) {
    return panel.integer(name, caption, linked(name, std::move(settings), std::move(value)));
}

PlantPage::Field PlantPage::text(const Panel& panel, const QString& name, const QString& caption, Settings settings,
                                 ModelValue value) {
    return panel.text(name, caption, linked(name, std::move(settings), std::move(value)));
}

uikit::Placed<forms::ComboBox> PlantPage::choice(const Panel& panel, const QString& name, const QString& caption,
                                                 uikit::Entries entries, ModelValue value) {
    if (entries.fixed().GetDicEnums().empty())
        changingLists_ << name;
    return panel.choice(name, caption, linked(name, {}, std::move(value)), std::move(entries));
}

uikit::Placed<QCheckBox> PlantPage::check(const Panel& panel, const QString& name, const QString& caption,
                                          ModelValue value) {
    return panel.check(name, caption, linked(name, {}, std::move(value)));
}

uikit::Placed<QCheckBox> PlantPage::overrideBox(const Panel& panel, const QString& name, ModelValue flag,
                                                bool explained) {
    Settings settings;
    if (explained)
        settings.toolTip = "markieren Sie dieses Feld wenn Sie einen Wert von Hand eintragen möchten";
    // The box shows no caption of its own: it stands in the column before the values, which its help explains.
    auto box = panel.appended().check(name, {}, linked(name, settings, std::move(flag)));
    box->setAccessibleName("manuell");
    overrideBoxes_.push_back(box);
    return box;
}

namespace {

/// The row of the page's layout in which the widget stands beside its caption; null if it stands in none.
QBoxLayout* cellOf(const QWidget* widget) {
    const auto* grid = widget->parentWidget() ? qobject_cast<QGridLayout*>(widget->parentWidget()->layout()) : nullptr;
    for (int item = 0; grid && item < grid->count(); ++item)
        if (auto* cell = qobject_cast<QBoxLayout*>(grid->itemAt(item)->layout()); cell && cell->indexOf(widget) >= 0)
            return cell;
    return nullptr;
}

}  // namespace

// Each override box stands just left of its value, and a value without one keeps the box's room before it, so that
// the values of a group, and of the groups one below the other, start at one place.
void PlantPage::lineUpOverrideBoxes() {
    if (overrideBoxes_.empty())
        return;
    int room = 0;
    for (QCheckBox* box : overrideBoxes_) {
        QBoxLayout* cell = cellOf(box);
        if (!cell)
            continue;
        cell->removeWidget(box);
        cell->insertWidget(0, box);
        room = std::max(room, box->sizeHint().width() + cell->spacing());
    }
    for (const Link& link : links_) {
        auto* field = findChild<QWidget*>(link.name);
        if (!field || (!qobject_cast<forms::LineEdit*>(field) && !qobject_cast<forms::ComboBox*>(field)))
            continue;
        QBoxLayout* cell = cellOf(field);
        if (cell && cell->indexOf(field) == 0)
            cell->insertSpacing(0, room);
    }
}

void PlantPage::basisChoice(const Panel& panel, plant::OfferedBases offered, std::function<Basis()> read,
                            std::function<void(Basis)> choose) {
    datalink::CEnumsCollection bases;
    plant::FillEnumColCalcValue(bases, offered);
    choice(panel, "UCCalcVar", "Berechnung", bases,
           {[read] { return toCell(read()); }, [choose](const core::Variant& cell) { choose(fromCell<Basis>(cell)); }});
}

void PlantPage::productFields(const Panel& panel, const QString& group, const Part<Device>& device) {
    const auto withCatalogue = [&](const Field& key) {
        if (plantCatalogues().chooseProduct)
            key.valueHelp([this, group, device] { chooseProduct(group, device); }, forms::icon("catalogue"));
    };
    withCatalogue(text(panel, "zqProdHer", "Hersteller", {.maxChars = 3}, device(&Device::KeyProdHerst)));
    text(panel.beside(), "zqHersteller", {}, {.maxChars = 30}, device(&Device::Hersteller));
    withCatalogue(
        integer(panel, "zqProdHauptI", "Warenhauptgruppe", {.blankZero = true}, device(&Device::KeyProdHauptI)));
    text(panel.beside(), "zqProdBezHauptI", {}, {.maxChars = 60}, device(&Device::HerstellerHaupt));
    withCatalogue(integer(panel, "zqProdHauptII", "Produkt", {.blankZero = true}, device(&Device::KeyProdHauptII)));
    text(panel.beside(), "zqHerstellerTyp", {}, {.maxChars = 60}, device(&Device::HerstellerTyp));

    const int keyWidth = findChild<QWidget*>("zqProdHauptI")->sizeHint().width();
    for (const char* key : {"zqProdHer", "zqProdHauptI", "zqProdHauptII"})
        findChild<QWidget*>(key)->setFixedWidth(keyWidth);
}

void PlantPage::chooseProduct(const QString& group, const Part<Device>& device) {
    cm().WriteValueFocus();
    if (!device)
        return;
    const plant::ProductKey current = *device.get();
    // A catalogue that failed has shown why; the product stays. A cancelled choice gives the old key back, which
    // is taken again because the products may have been edited.
    const std::optional<plant::ProductKey> chosen = plantCatalogues().chooseProduct(data(), group, current);
    if (!chosen)
        return;
    const plant::ProductKey key = *chosen;
    change("chooseProduct", [&] {
        device->setProductKey(key);
        changed("zqProdHer");
    });
}

gridctl::CGridctlCtrl* PlantPage::fixedGrid(const Panel& panel, int source, const QString& name,
                                            const std::vector<uikit::GridColumn>& columns, int headingRows, int rows) {
    constexpr int frame = 8;  // px, border and scroll margin
    auto* host = new QWidget;
    gridctl::CGridctlCtrl* grid =
        Panel(forms::Panel::on(host), source)
            .grid(name, columns, {.AllowAddNew = false, .AllowDelete = false, .AllowZqClipboard = false});
    host->setFixedHeight((headingRows + rows) * grid->GetDefRowHeight() + frame);
    panel.add(host);
    return grid;
}

void PlantPage::setTip(const QString& name, std::function<std::optional<QString>()> tip) {
    tips_[name] = std::move(tip);
}

int PlantPage::columnRoom(const QStringList& texts, bool list) const {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    // The button sits inside the cell's frame, a few px off its lines.
    constexpr int buttonInsetAndLines = 5;
    const int button = list ? grid::DropListType::buttonWidth() + buttonInsetAndLines : 1;
    return widest + 2 * grid::textMargins + button;
}

void PlantPage::setActive(const QStringList& names, bool enabled) {
    QStringList bound;
    for (const QString& name : names)
        if (cm().FindZQCMClass(name))
            bound << name;
    cm().SetEnabledCtls(enabled, bound);
}

void PlantPage::setOverridable(const QString& box, const QStringList& fields, bool allowed) {
    setOpen({box}, allowed);
    setOpen(fields, allowed && shown(box).toBool());
}

void PlantPage::setProductBasis(Basis basis) {
    setOpen({"zqProdHer", "zqProdHauptI", "zqProdHauptII"}, basis == Basis::Catalogue);
    setOpen({"zqHersteller", "zqProdBezHauptI", "zqHerstellerTyp"}, isOneOf(basis, Basis::Manual, Basis::Direct));
}

core::Variant PlantPage::shown(const QString& name) const {
    return values_ ? values_->ValueNoConv(name) : core::Variant();
}

void PlantPage::focusOn(const QString& name) {
    uikit::ControlRef(name).in(*this)->setFocus();
}

bool PlantPage::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from))
        return Page::focusNextPrevChild(next);
    const auto takesTab = [](const QWidget* widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->focusProxy() &&
               widget->isVisibleTo(widget->window());
    };
    // Where the window's order would go; a move that stays on the page is the window's to make.
    QWidget* to = from;
    do
        to = next ? to->nextInFocusChain() : to->previousInFocusChain();
    while (to != from && !takesTab(to));
    QWidget* round = cm().GetTabCtrl(next ? uikit::tcFirst : uikit::tcLast);
    if (to == from || isAncestorOf(to) || !round)
        return Page::focusNextPrevChild(next);
    round->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PlantPage::failUnknownMessage() const {
    throw core::Error(objectName() + "->pointToError:Fehlernummer nicht gefunden");
}

}  // namespace energymod
