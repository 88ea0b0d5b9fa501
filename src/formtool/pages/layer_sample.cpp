/*
 * Shows a grid, a label and a button on a canvas whose controls follow its size by rules. `rules_`
 * holds the rule text, while `running_` is built from it and does the moving. `place` notes each
 * control with its designed geometry, so all controls have to be placed before `rebind` fills the
 * grid and starts the resizer.
 */
#include "formtool/pages/layer_sample.h"

#include "uikit/grid/grid.h"

namespace formtool {
namespace {

using Col = uikit::GridColumn;
using datalink::Unit;

constexpr QSize designSize{520, 260};
constexpr const char* firstRules = "picSchichten\t2\t100\t100\t0\t0\rlHinweis\t1\t1\rcbBeispiel\t1\t2\r";

// The keys are the field names of the grid's columns. The first list sets the number of rows for
// all, so the lists must be equally long.
const std::map<QString, datalink::RowValues> exampleLayers = {
    {"Baustoff", {"Kalkgipsputz", "Kalksandstein", "Mineralwolle"}},
    {"Dicke", {0.015F, 0.175F, 0.14F}},
    {"Lambda", {0.7F, 0.99F, 0.035F}},
};

}  // namespace

LayerSample::LayerSample(QWidget* parent)
    : Form("LayerSample", parent, forms::Frame::Bare), canvas_(body().fill(new QWidget)),
      rules_(new uikit::ZQResizer(canvas_, firstRules)) {
    const uikit::Panel holder = forms::Panel::on(place("picSchichten", new QWidget, {10, 10, 500, 200}));
    grid_ = holder.grid("zqtgrSchichten",
                        {Col::text("Baustoff", {.field = "Baustoff", .width = 200}),
                         Col::number("Dicke", {.field = "Dicke", .unit = Unit::Length1, .decimals = 3}),
                         Col::number("Leitfähigkeit", {.field = "Lambda", .unit = "W/mK", .decimals = 3})});
    place("lHinweis", new forms::Label("Schichten von innen nach außen"), {10, 220, 330, 30});
    auto* example = new QPushButton("Beispiel laden");
    place("cbBeispiel", example, {370, 220, 140, 30});
    connect(example, &QPushButton::clicked, this, core::handler([this] { fillTable(); }));

    canvas_->setMinimumSize(designSize);
    canvas_->installEventFilter(this);
    rebind();
}

QWidget* LayerSample::place(const QString& name, QWidget* control, const QRect& geometry) {
    control->setObjectName(name);
    control->setParent(canvas_);
    // The geometry is only noted here; `restartResizer` applies it.
    designed_.emplace_back(control, geometry);
    return control;
}

void LayerSample::rebind() {
    fillTable();
    restartResizer();
}

void LayerSample::fillTable() {
    cm().Free();
    const int rows = static_cast<int>(exampleLayers.begin()->second.size());
    const datalink::DatasourcePtr table = uikit::tableFor(*grid_, rows);
    for (const auto& [field, values] : exampleLayers)
        if (const int column = table->FieldColNameToIndex(field); column >= 0)
            for (int row = 0; row < rows; ++row)
                table->setValueNoConv(column, row, values[row]);
    bind({table});
}

void LayerSample::restartResizer() {
    // Without a running resizer the event filter ignores the change to the design size. The new
    // one thus starts from the designed positions, and going back to the present size then moves
    // the controls: a canvas of 800 by 400 goes to 520 by 260 and back.
    running_.reset();
    const QSize present = canvas_->size();
    canvas_->resize(designSize);
    for (const auto& [control, geometry] : designed_)
        control->setGeometry(geometry);
    running_ = std::make_unique<uikit::ZQResizer>(canvas_, rules_->ResizeCtlProperties());
    running_->Resize();
    canvas_->resize(present);
}

bool LayerSample::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize && running_)
        running_->Resize();
    // The canvas still has to get the event itself.
    return false;
}

}  // namespace formtool
