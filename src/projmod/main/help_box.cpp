#include "projmod/main/help_box.h"

#include "platform/forms/style.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTextLayout>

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

/// A wrapped paragraph that takes the width the box is given. A label would work out the width it would like by
/// laying its text out at several trial widths, which here nobody uses, and for the one marked word on the page of
/// the catalogues it would build a whole text document. The paragraph lays its text out itself, once for each width
/// it is given, in the lines and at the heights a plain label would.
class Paragraph final : public QWidget {
public:
    /// `<b>` and `</b>` mark what is set in bold.
    explicit Paragraph(QString text) {
        QList<QTextLayout::FormatRange> bold;
        for (qsizetype start = text.indexOf("<b>"); start >= 0; start = text.indexOf("<b>", start)) {
            text.remove(start, 3);
            const qsizetype end = text.indexOf("</b>", start);
            text.remove(end, 4);
            QTextCharFormat format;
            format.setFontWeight(QFont::Bold);
            bold.append({static_cast<int>(start), static_cast<int>(end - start), format});
        }
        layout_.setText(text);
        layout_.setFormats(bold);
        layout_.setCacheEnabled(true);
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        layout_.setTextOption(wrapping);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QString text() const { return layout_.text(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        if (width != laidOutFor_)
            layOut(width);
        return height_;
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
    /// Proposes to keep the width it has, whose height is known already once it has been laid out. Until then
    /// its width is one it is never given, and the box works out its height from the width it does have.
    QSize sizeHint() const override {
        return {width(), testAttribute(Qt::WA_Resized) ? heightForWidth(width()) : minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        heightForWidth(width());
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout_.draw(&painter, {0, 0});
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) {
            laidOutFor_ = -1;
            updateGeometry();
        }
        QWidget::changeEvent(event);
    }

private:
    /// Each line starts on a whole pixel, below the font's leading.
    void layOut(int width) const {
        layout_.setFont(font());
        const qreal leading = fontMetrics().leading();
        qreal height = 0;
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(width);
            height = std::ceil(height + leading);
            line.setPosition({0, height});
            height += line.height();
        }
        layout_.endLayout();
        height_ = static_cast<int>(std::ceil(height));
        laidOutFor_ = width;
    }

    mutable QTextLayout layout_;
    mutable int laidOutFor_ = -1;
    mutable int height_ = 0;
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
