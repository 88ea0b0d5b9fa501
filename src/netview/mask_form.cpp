#include "netview/mask_form.h"

#include "datalink/source/datasource.h"
#include "netview/net_window.h"
#include "netview/texts.h"
#include "pipecalc/elements/element_base.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/core/ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace netview {

using pipecalc::RcCell;
using pipecalc::RcMaskColumn;

namespace {

constexpr int maskRows = 2;

int columnCount(const std::vector<RcMaskColumn>& columns) {
    int n = 1;
    for (const RcMaskColumn& c : columns)
        n = std::max(n, c.column + 1);
    return n;
}

}  // namespace

std::unique_ptr<datalink::CZQCMDatasource> makeMaskSource(int columns) {
    std::vector<datalink::ColumnSettings> settings(std::size_t(std::max(1, columns)), {.type = datalink::TypA});
    auto source = std::make_unique<datalink::CZQCMDatasource>(std::move(settings), datalink::dstVariantArray);
    source->InitVariantArray(maskRows, false);
    return source;
}

std::optional<core::Variant> convertMaskText(const RcMaskColumn& column, const QString& typed) {
    const QString text = typed.trimmed();
    // Read as every input of the suite reads a number: comma and point are both the decimal separator.
    const auto number = [&](double& value) {
        const std::optional<double> read = core::parseNumber(text);
        value = read.value_or(0);
        return read.has_value() || text.isEmpty();
    };
    double value = 0;
    switch (column.type) {
    case RcCell::Text: return core::Variant(typed.left(column.length > 0 ? column.length : int(typed.size())));
    case RcCell::Boolean: return core::Variant(!text.isEmpty() && text != QStringLiteral("0"));
    case RcCell::Long:
        if (!number(value) || value != std::floor(value) || std::abs(value) > 2147483647.0)
            return std::nullopt;
        return core::Variant(std::int32_t(value));
    case RcCell::Short:
        if (!number(value) || value != std::floor(value) || std::abs(value) > 32767.0)
            return std::nullopt;
        return core::Variant(std::int16_t(value));
    case RcCell::Float:
        if (!number(value))
            return std::nullopt;
        return core::Variant(float(value));
    case RcCell::Double:
        if (!number(value))
            return std::nullopt;
        return core::Variant(value);
    }
    return std::nullopt;
}

QString showMaskCell(const core::Variant& value) {
    // Without grouping: "1.234" would be read back as 1,234.
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    if (const float* f = value.held<float>())
        return german.toString(double(*f), 'g', 7);
    if (const double* d = value.held<double>())
        return german.toString(*d, 'g', 10);
    if (const bool* b = value.held<bool>())
        return *b ? QStringLiteral("Ja") : QStringLiteral("Nein");
    return value.toString(core::Notation::File);
}

MaskForm::MaskForm(NetWindow& window, QWidget* parent) : QWidget(parent), rWindow(window) {
    auto* column = new QVBoxLayout(this);
    pTitle = new QLabel(this);
    pTitle->setObjectName(QStringLiteral("maskTitle"));
    pTitle->setWordWrap(true);
    pScroll = new QScrollArea(this);
    pScroll->setWidgetResizable(true);
    pTake = new QPushButton(QStringLiteral("Übernehmen"), this);
    pTake->setObjectName(QStringLiteral("maskTake"));
    column->addWidget(pTitle);
    column->addWidget(pScroll, 1);
    column->addWidget(pTake, 0, Qt::AlignRight);
    connect(pTake, &QPushButton::clicked, this, [this] { take(); });
    clear();
}

MaskForm::~MaskForm() = default;

void MaskForm::clear() {
    nId = 0;
    aRows.clear();
    pCommon.reset();
    pSpecific.reset();
    if (pRows)
        pRows->deleteLater();
    pRows = new QWidget;
    pScroll->setWidget(pRows);
    pTitle->setText(QStringLiteral("Kein Element gewählt."));
    pTake->setEnabled(false);
}

void MaskForm::showElement(std::uint32_t id) {
    // A take in progress fills the form itself when it is done; its sources must live until then.
    if (bTaking)
        return;
    core::guarded("MaskForm::showElement", [&] {
        NetView& view = rWindow.Zq3d();
        auto* element = view.isOpen()
                            ? dynamic_cast<pipecalc::RcElementsABC_t_*>(view.container().elements().getElem(id))
                            : nullptr;
        if (!element) {
            clear();
            return;
        }
        const pipecalc::RcMaskLayout layout = pipecalc::describeMask(*element, view.container());
        // The same columns again keep their editors, and the place the user scrolled to.
        const bool same = id == nId && sameColumns(layout);
        if (!same)
            clear();
        pCommon = makeMaskSource(columnCount(layout.common));
        pSpecific = makeMaskSource(columnCount(layout.specific));
        rWindow.copyMaskData(id, pCommon.get(), pSpecific.get(), true);
        nId = id;
        pTitle->setText(QStringLiteral("%1 %2").arg(elementKindName(std::int32_t(element->getKind()))).arg(id));
        if (!same)
            build(layout);
        fillEditors();
        pTake->setEnabled(true);
    });
}

bool MaskForm::sameColumns(const pipecalc::RcMaskLayout& layout) const {
    std::size_t i = 0;
    for (const auto* part : {&layout.common, &layout.specific})
        for (const RcMaskColumn& c : *part) {
            if (i >= aRows.size() || aRows[i].column.column != c.column || aRows[i].column.row != c.row ||
                aRows[i].column.type != c.type || aRows[i].column.label != c.label)
                return false;
            ++i;
        }
    return i == aRows.size();
}

void MaskForm::build(const pipecalc::RcMaskLayout& layout) {
    auto* column = new QVBoxLayout(pRows);
    const auto group = [&](const QString& title, const std::vector<RcMaskColumn>& columns, bool common) {
        auto* box = new QGroupBox(title, pRows);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (const RcMaskColumn& c : columns) {
            QWidget* editor = nullptr;
            if (c.type == RcCell::Boolean) {
                auto* check = new QCheckBox(box);
                check->setEnabled(c.input);
                editor = check;
            } else {
                auto* line = new QLineEdit(box);
                line->setReadOnly(!c.input);
                if (c.type == RcCell::Text && c.length > 0)
                    line->setMaxLength(c.length);
                editor = line;
            }
            editor->setObjectName(QStringLiteral("%1%2%3")
                                      .arg(common ? u'c' : u's')
                                      .arg(c.column)
                                      .arg(c.row == 1 ? QStringLiteral("r1") : QString()));
            form->addRow(c.label, editor);
            aRows.push_back({c, common, editor});
        }
        column->addWidget(box);
    };
    group(QStringLiteral("Allgemein"), layout.common, true);
    if (!layout.specific.empty())
        group(QStringLiteral("Element"), layout.specific, false);
    column->addStretch(1);
}

void MaskForm::fillEditors() {
    for (const Row& r : aRows) {
        datalink::CZQCMDatasource& source = r.common ? *pCommon : *pSpecific;
        const core::Variant value = source.VA(r.column.column, r.column.row);
        if (auto* check = qobject_cast<QCheckBox*>(r.editor))
            check->setChecked(value.held<bool>() && *value.held<bool>());
        else if (auto* line = qobject_cast<QLineEdit*>(r.editor))
            line->setText(r.column.type == RcCell::Text ? value.toString(core::Notation::File).trimmed()
                                                        : showMaskCell(value));
    }
}

bool MaskForm::take() {
    if (!nId || !pCommon || !pSpecific)
        return false;
    // Everything converts first: a form takes all its inputs or none.
    std::vector<std::pair<const Row*, core::Variant>> cells;
    for (const Row& r : aRows) {
        if (!r.column.input)
            continue;
        if (auto* check = qobject_cast<QCheckBox*>(r.editor)) {
            cells.emplace_back(&r, core::Variant(check->isChecked()));
            continue;
        }
        const QString text = static_cast<QLineEdit*>(r.editor)->text();
        const std::optional<core::Variant> value = convertMaskText(r.column, text);
        if (!value) {
            core::ui().fail(QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" ist keine gültige Zahl. Es wurde "
                                           "nichts übernommen.")
                                .arg(text, r.column.label));
            r.editor->setFocus();
            return false;
        }
        cells.emplace_back(&r, *value);
    }
    for (const auto& [r, value] : cells)
        (r->common ? *pCommon : *pSpecific).setVA(r->column.column, r->column.row, value);
    const std::uint32_t id = nId;
    bTaking = true;
    const bool ok =
        core::guarded("MaskForm::take", [&] { rWindow.copyMaskData(id, pCommon.get(), pSpecific.get(), false); });
    bTaking = false;
    showElement(id);
    return ok;
}

QWidget* MaskForm::editor(bool common, int column) const {
    for (const Row& r : aRows)
        if (r.common == common && r.column.column == column && r.column.row == 0)
            return r.editor;
    return nullptr;
}

}  // namespace netview
