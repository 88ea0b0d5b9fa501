// The description and results tabs of a strand: what its stages are, in words and in figures.
#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/results/sheet_view.h"
#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"

#include <QPlainTextEdit>

namespace energymod {
namespace {

using namespace plant;

// Description and results

class CEVUC4701TSysBesch final : public PlantPage {
public:
    explicit CEVUC4701TSysBesch(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysBesch") {
        auto [left, right] = body().columns<2>();
        // The order is that of the stages in showModel(), which pairs the two by index: a field
        // moved here must move there too.
        texts_ = {left.group("Übergabe").textArea({}, 5), left.group("Verteilung").textArea({}, 5),
                  right.group("Speicherung").textArea({}, 5), right.group("Erzeugung").textArea({}, 5)};
        for (QPlainTextEdit* text : texts_)
            text->setReadOnly(true);
    }

private:
    void showModel() override {
        // Place 2, for instance, puts the text of Stage::Storage into the group "Speicherung".
        const std::array stages{Stage::Transfer, Stage::Distribution, Stage::Storage, Stage::Generation};
        for (std::size_t place = 0; place < stages.size(); ++place)
            texts_[place]->setPlainText(strand().getBeschreibung(stages[place]).trimmed());
    }

    std::array<QPlainTextEdit*, 4> texts_{};
};

class CEVUC4701Ergeb final : public PlantPage {
public:
    // The base class is built before view_, so body() can already be used here to place the sheet
    // view.
    explicit CEVUC4701Ergeb(StrandEditorPtr editor)
        : PlantPage(std::move(editor), "CEVUC4701Ergeb", forms::Frame::Bare), view_(body().fill(new SheetView)) {}

private:
    // Builds the three sheets anew from the strand on each call; the page keeps no figures of its
    // own.
    void showModel() override {
        view_->showSheets({heatSheet(strand()), auxiliarySheet(strand()), summarySheet(strand())});
    }

    SheetView* view_;
};

}  // namespace

// The page classes are local to this file, so other code gets them through these functions, as a
// PlantPage. The constructor takes the editor by value: the caller keeps its pointer and the page
// moves a copy into its base.
std::unique_ptr<PlantPage> makeDescriptionPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701TSysBesch>(editor);
}

std::unique_ptr<PlantPage> makeResultsPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701Ergeb>(editor);
}

}  // namespace energymod
