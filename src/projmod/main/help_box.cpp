#include "projmod/main/help_box.h"

#include "platform/forms/controls.h"
#include "platform/forms/style.h"

#include <QResizeEvent>
#include <QStackedLayout>

namespace projmod {
namespace {

constexpr const char* allProjectsHint =
    "Der Planungsstand aller Projekte eines Verzeichnisses wird über das Menü \"Projekt / Übersicht aller Projekte\" "
    "ausgegeben. Je nach Umfang der Projekte kann die Zusammenstellung der Daten einige Zeit in Anspruch nehmen.";

/// In the order of `HelpPage`.
std::vector<QStringList> paragraphs() {
    return {
        {"1. Wählen Sie den Bearbeiter.", "2. Wählen Sie den Pfad aus, in dem Sie ein  Projekt bearbeiten wollen.",
         "3. Klicken Sie auf 'Neues Projekt' oder Starten per Doppelkick das Berechnungsmodul einer bereits "
         "bearbeiteten Anlage.",
         "4. Mit der rechten Maustaste können Sie Befehle zum Kopieren und Löschen von Projekten und Anlagen aufrufen.",
         "Beim Neuanlegen eines Projektes bzw. Berechnungsmoduls werden die Daten des Vorgabe-Projektes eines "
         "Benutzers kopiert. "},
        {"Hier können Sie optional eine Beschreibung für das Projekt bzw. für die gewählte Anlage eingeben."},
        {"Hier wird eine Übersicht des Planungsstandes für die aktuell bearbeitete Anlage ausgegeben. Für jede Anlage "
         "können verschiedene Termine verwaltet und der Bearbeitungsfortschritt dokumentiert werden.",
         "Ein Überblick über den aktuellen Planungsstand aller Anlagen eines Projektes wird in der Projektübersicht "
         "ausgegeben. Klicken Sie hierzu auf das Projekt und auf den Reiter \"Projektübersicht\".",
         allProjectsHint},
        {"Hier wird eine Übersicht des Planungsstandes für alle Anlagen eines Projektes ausgegeben. Für jede Anlage "
         "können verschiedene Termine verwaltet und der Bearbeitungsfortschritt dokumentiert werden.",
         "Einen Überblick über den aktuellen Planungsstand einer einzigen Anlage erhalten Sie, indem Sie auf die "
         "Anlage und auf den Reiter \"Bearbeitungsstand\" klicken.",
         allProjectsHint},
        {"Bei der Bearbeitung der Projekte wird zwischen Standard- und Projekt-Katalog unterschieden. Die Daten im "
         "Standard-Katalog stehen allen Projekten zur Verfügung, Daten im Projektkatalog werden ausschließlich im "
         "Projekt verwendet.",
         "Ein Projekt-Katalog hat den Vorteil, dass das Projekt unabhängig vom Standard-Katalog ist. Das Verändern des "
         "Projekt-Kataloges, z.B. durch Einlesen neuer Herstellerdaten wirkt sich nur auf das aktuelle Projekt aus. "
         "Der Nachteil ist ein z.T. erheblicher zusätzlicher Speicherplatzverbrauch und die zusätzliche Pflege des "
         "Kataloges.",
         "<b>Wichtig:</b> Lesen Sie die weiteren Hinweise in der Hilfe, um Standard- und Projektkataloge effizient "
         "einzusetzen."},
    };
}

/// A wrapped paragraph that takes the width the box is given. A wrapped label works out the width it would like by
/// laying its text out at several trial widths, which here nobody uses: the pages below make the pane wider than any
/// word, and only the height for the given width counts. So it answers with one line and lays its text out only
/// for the widths it is actually asked about.
class Paragraph final : public forms::Label {
public:
    explicit Paragraph(const QString& text) : forms::Label(text) { setWordWrap(true); }

    QSize minimumSizeHint() const override {
        ensurePolished();
        const QMargins frame = contentsMargins();
        return {frame.left() + frame.right(), fontMetrics().height() + frame.top() + frame.bottom()};
    }
    /// Proposes to keep the width it has, whose height is known already once it has been laid out. Until then
    /// its width is one it is never given, and the box works out its height from the width it does have.
    QSize sizeHint() const override {
        const int width = std::max(QWidget::width(), minimumSizeHint().width());
        return {width, testAttribute(Qt::WA_Resized) ? heightForWidth(width) : minimumSizeHint().height()};
    }
};

/// A page of the box. Its height is only ever asked for the width the box has, so its size hint does not work one
/// out for the width the hint proposes.
class Page final : public QWidget {
public:
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

/// Fills a page that already stands in the box. The box shows the first page it is given straight away, which lays
/// the page out at whatever size it has; an empty page costs nothing to lay out.
void fillPage(QWidget& page, const QStringList& texts) {
    auto* layout = new QVBoxLayout(&page);
    layout->setSpacing(forms::metrics::rowGap);
    for (const QString& text : texts)
        layout->addWidget(new Paragraph(text));
    layout->addStretch();
}

}  // namespace

HelpBox::HelpBox() : pages_(new QStackedLayout(this)) {
    setObjectName("picSelection");
    setStyleSheet(QString("#picSelection { background: %1; border: 1px solid %2; border-radius: 3px; }")
                      .arg(forms::colors::note.name(), forms::colors::line.name()));
    for (const QStringList& texts : paragraphs()) {
        auto* page = new Page;
        pages_->addWidget(page);
        fillPage(*page, texts);
    }
}

void HelpBox::ShowHelpPage(HelpPage page) {
    pages_->setCurrentIndex(static_cast<int>(page));
}

HelpPage HelpBox::page() const {
    return static_cast<HelpPage>(pages_->currentIndex());
}

QSize HelpBox::sizeHint() const {
    return {minimumSizeHint().width(), minimumHeight()};
}

void HelpBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (event->size().width() == event->oldSize().width())
        return;
    const QMargins frame = contentsMargins();
    const int width = event->size().width() - frame.left() - frame.right();
    int tallest = 0;
    for (int i = 0; i < pages_->count(); ++i)
        tallest = std::max(tallest, pages_->widget(i)->heightForWidth(width));
    setFixedHeight(tallest + frame.top() + frame.bottom());
}

}  // namespace projmod
