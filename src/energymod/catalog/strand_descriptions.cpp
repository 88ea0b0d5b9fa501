/*
 * Keeps the descriptions of strands in four read-only boxes, laid out two by two. The constructor
 * creates the boxes and fills `texts_`; the other methods reach them by stage index. The boxes
 * themselves are the only store: `append` reads a box back, adds to its text and writes it again,
 * so descriptions pile up in call order until `clearForm`.
 */
#include "energymod/catalog/strand_descriptions.h"

#include "energymod/plant/strand/strand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace energymod {
namespace {

constexpr std::array<const char*, 4> stageTitles{"Übergabe", "Verteilung", "Speicherung", "Erzeugung"};

}  // namespace

StrandDescriptions::StrandDescriptions(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    for (std::size_t stage = 0; stage < texts_.size(); ++stage) {
        auto* frame = new QGroupBox(stageTitles[stage], this);
        auto* text = new QPlainTextEdit(frame);
        text->setReadOnly(true);
        text->setObjectName(QString("txtBeschreibung%1").arg(stage));
        (new QVBoxLayout(frame))->addWidget(text);
        grid->addWidget(frame, static_cast<int>(stage / 2), static_cast<int>(stage % 2));
        texts_[stage] = text;
    }
}

void StrandDescriptions::clearForm() {
    for (QPlainTextEdit* text : texts_)
        text->clear();
}

void StrandDescriptions::append(const plant::C4701Strang& strand) {
    // The index is cast straight to `plant::Stage`, so the titles, the boxes and the enum must
    // keep the same order.
    for (std::size_t stage = 0; stage < texts_.size(); ++stage) {
        const QString description = strand.getBeschreibung(static_cast<plant::Stage>(stage)).trimmed();
        if (description.isEmpty())
            continue;
        QString text = texts_[stage]->toPlainText();
        if (bShowName)
            text += strand.Bezeichnung + ":\n";
        texts_[stage]->setPlainText(text + description + "\n\n");
    }
}

// A stage outside 0 to 3 makes `at` throw; a negative one becomes a huge index.
QString StrandDescriptions::text(int stage) const {
    return texts_.at(static_cast<std::size_t>(stage))->toPlainText();
}

}  // namespace energymod
