/*
 * Edits the page options of a print service and shows their effect in a preview on each of three
 * tabs. Most controls are bound by field name to the options recordset; the logo choice, the file
 * buttons and the current date and time write to it through `store`. After a change, the dependent
 * controls are updated first and the preview is rebuilt from the service second. The previews
 * share one document, and just the view on the current tab is told of a new one.
 */
#include "printout/dialogs/page_setup_dialog.h"

#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "printout/dialogs/paper_dialog.h"
#include "printout/frame/report_frame.h"
#include "printout/help.h"
#include "printout/preview/page_view.h"
#include "printout/print_service.h"

#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>

namespace printout {
namespace {

// The values are tab positions and also index `views_`, so they must keep the order in which the
// constructor adds the tabs.
enum Tab { GeneralTab, HeaderTab, FooterTab };

constexpr int dialogWidth = 620;
// An estimate for the first size, before the window has a frame to measure; `fitToScreen` corrects
// it later.
constexpr int titleBarHeight = 40;

constexpr auto logoFilter = "Bitmaps (*.bmp; *.dip);;GIF-Bilder (*.gif);;JPEG-Bilder (*.jpg);;"
                            "Metafile-Dateien (*.wmf; *.emf);;Symbole (*.ico; *.cur)";

}  // namespace

// The control and field names for one footer entry: whether it is printed, whether it takes the
// current moment, and the fixed value. Date and time can so share their code.
struct frmPageSetup::Moment {
    QString printBox;
    QString printField;
    QString currentBox;
    QString currentField;
    QString fixedBox;
    QString fixedField;
};

// `updateControls` recognises the date by the address of this object, so it has to be passed by
// reference and not as a copy.
const frmPageSetup::Moment frmPageSetup::date{"zqchkDate", "bDate", "zqcbActDate", "bActDate", "zqtbDate", "dteDate"};
const frmPageSetup::Moment frmPageSetup::time{"zqchkTime", "bTime", "zqcbActTime", "bActTime", "zqtbTime", "dteTime"};

frmPageSetup::frmPageSetup(CZqPrint& ZqPrint, QWidget* parent)
    : Dialog("frmPageSetup", "Seite einrichten", parent), service_(ZqPrint) {
    forms::setHelpTopic(this, helpTopic(HelpContext::PageSetup));
    addGeneralTab();
    addHeaderTab();
    addFooterTab();
    // "Schliessen" and "Einrichten..." at the bottom left, "Hilfe" at the bottom right.
    const uikit::Panel buttons = body().row();
    buttons.button("Schliessen", [this] { accept(); })->setDefault(true);
    buttons.button("Einrichten...", [this] { setUpPrinter(); });
    buttons.stretch();
    buttons.button("Hilfe", [this] { forms::showHelpFor(this); });
    resize(dialogWidth, screen()->availableSize().height() - titleBarHeight);

    // Follows the tabs, since the controls must exist before they can be bound to the recordset.
    bind({service_.ZqRsOptionen()});
    updateControls(date);
    updateControls(time);
    RefreshPreview();

    // Registered last, so the filling of the controls above does not reach it. `updateControls`
    // may store a new date or time and therefore runs before the preview is drawn.
    cm().onChange([this](const QString& name) {
        for (const Moment* moment : {&date, &time})
            if (name == moment->printBox || name == moment->currentBox)
                updateControls(*moment);
        RefreshPreview();
    });
    // The preview depends on the tab, and the view on a newly opened tab may still show an older
    // state.
    connect(tabs_, &QTabWidget::currentChanged, this, core::handler([this] { RefreshPreview(); }));
    new QShortcut(QKeySequence("Ctrl+Alt+M"), this, this, core::handler([this] {
                      service_.setShowCalculatedWith(false);
                      RefreshPreview();
                  }));
}

void frmPageSetup::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    fitToScreen();
}

void frmPageSetup::moveEvent(QMoveEvent* event) {
    Dialog::moveEvent(event);
    // The desktop frames a window only once it is shown, and then moves its inside down by the title bar: sized
    // before, the window would reach that far below the screen, and the buttons with it.
    if (isVisible())
        fitToScreen();
}

// Keeps left edge and width, and lets the window with its frame fill the height of the screen.
// With 1040 pixels from 0, a title bar of 31 and a lower border of 8, the inside starts at 31 and
// is 1040 - 39 = 1001 high, so the frame ends at 1040.
void frmPageSetup::fitToScreen() {
    const QRect area = screen()->availableGeometry();
    const int above = geometry().top() - frameGeometry().top();
    const QRect fitting(geometry().left(), area.top() + above, width(),
                        area.height() - (frameGeometry().height() - height()));
    // `setGeometry` can cause another move event, which leads back here; the comparison ends that
    // circle once the window fits.
    if (fitting != geometry())
        setGeometry(fitting);
}

frmPageSetup::~frmPageSetup() {
    // The tabs outlive this part of the object, and announce their end as changes.
    tabs_->disconnect(this);
}

void frmPageSetup::addGeneralTab() {
    const uikit::Panel tab = body().tab("Allgemein");
    tabs_ = tab.tabWidget();
    tab.integer("zqtxtObererRand", "Oberer Rand", {.field = "lPageTopMargin", .unit = "mm", .min = 0, .max = 50});
    tab.integer("zqtxtLinkerRand", "Linker Rand", {.field = "lPageLeftMargin", .unit = "mm", .min = 0, .max = 20});
    addPreview(tab, "PagePreview");
}

void frmPageSetup::addHeaderTab() {
    const uikit::Panel tab = body().tab("Kopfbereich");
    tab.check("zqchkHeader", "Kopfbereich ausgeben", {.field = "bHeader"});

    const uikit::Panel layout = tab.group("Layout");
    forms::Options* logo = layout.row().options(
        {{heOhneLogo, "ohne Logo"}, {heMitLogo, "mit Logo"}, {heKompKopfGrafik, "kompletter Kopf als Grafik"}});
    // This group is not bound to a field, so its value is read and written by hand. An empty field
    // gives -1 instead of being converted to a number.
    const core::Variant stored = service_.ZqRsOptionen()->Value("eHeader");
    logo->setValue(stored.hasValue() ? stored.toInt() : -1);
    // Connected after the value is set, so showing the stored choice does not write it back.
    connect(logo, &QButtonGroup::idClicked, this, core::handler([this, logo] {
                store("eHeader", logo->value());
                RefreshPreview();
            }));
    addLogoPath(layout, "zqtxtPathToLogo", "Logo", "imgLogoNormal");
    addLogoPath(layout, "zqtxtPathToWideLogo", "Kopfgrafik", "imgLogoWide");

    tab.group("Kopfzeile (auf maximal 5 Zeilen beschränkt):").memo("zqtxtHeader", "Text", {.field = "rtxtHeader"}, 5);
    addPreview(tab, "HeaderPreview");
}

void frmPageSetup::addFooterTab() {
    const uikit::Panel tab = body().tab("Fußbereich");
    tab.check("zqchkFooter", "Fußbereich ausgeben", {.field = "bFooter"});

    // Begins a footer line with its check box and returns the row for further controls. The shared
    // minimum width lets those controls start at the same place in each line.
    const auto addLine = [&](const QString& name, const QString& text, const QString& field) {
        const uikit::Panel line = tab.row();
        line.check(name, text, {.field = field})->setMinimumWidth(2 * fontMetrics().horizontalAdvance("Uhrzeit"));
        return line;
    };
    const uikit::Panel dates = addLine(date.printBox, "Datum", date.printField);
    dates.date(date.fixedBox, {}, {.field = date.fixedField});
    dates.check(date.currentBox, "aktuelles Datum", {.field = date.currentField});
    const uikit::Panel times = addLine(time.printBox, "Uhrzeit", time.printField);
    times.time(time.fixedBox, {}, {.field = time.fixedField});
    times.check(time.currentBox, "aktuelle Zeit", {.field = time.currentField});
    const uikit::Panel pages = addLine("zqchkPage", "Seite", "bPage");
    pages.integer("zqtxtPage", "Nummer der ersten Seite", {.field = "lPage", .maxChars = 3});
    // The stretch comes after the last control of a line and so pushes them all to the left.
    for (const uikit::Panel& line : {dates, times, pages})
        line.stretch();
    addPreview(tab, "FooterPreview");
}

void frmPageSetup::addLogoPath(const uikit::Panel& panel, const QString& name, const QString& caption,
                               const QString& field) {
    const forms::LineEdit* path = panel.text(name, caption, {.field = field});
    // The lambda copies the name and the field, because the references passed in may be gone by
    // the time the button is clicked.
    QPushButton* browse = panel.beside().button("...", [=, this] {
        // Without a logo yet, the choice starts where the user keeps documents rather than in the folder the
        // program happened to be started from.
        const QString start = path->text().trimmed().isEmpty() ? core::documentsFolder() : path->text();
        const QString chosen = core::ui().chooseFile({.title = "Logo auswählen", .start = start, .filter = logoFilter});
        if (chosen.isEmpty())
            return;
        // The path goes straight into the recordset, so the edit has to be refreshed from there,
        // and the preview called for explicitly.
        store(field, chosen);
        cm().RefreshCtl(name);
        RefreshPreview();
    });
    browse->setFixedWidth(32);
}

void frmPageSetup::addPreview(const uikit::Panel& tab, const QString& name) {
    // Each call appends one view, so the calls must come in the order of the tabs for
    // `views_[tab]` to fit.
    auto* view = views_.emplace_back(new PageView(preview_));
    view->setObjectName(name);
    const uikit::Panel line = tab.row();
    line.heading("Vorschau:");
    line.stretch();
    forms::ComboBox* zoom = line.combo("Zoomfaktor:", {{50, "50%"},
                                                       {100, "100%"},
                                                       {PageView::wholePage, "ganze Seite"},
                                                       {120, "120%"},
                                                       {PageView::pageWidth, "ganze Seitenbreite"}});
    // Takes over the view's own zoom before the signal is connected, so this does not set it
    // again.
    zoom->setValue(view->zoom());
    connect(zoom, &QComboBox::currentIndexChanged, view, [view, zoom] { view->setZoom(zoom->value()); });
    tab.fill(view);
}

// The box for the current moment needs printing switched on; the fixed value also needs that box
// to be off. With both on, the fixed value is greyed and shows the present date or time.
void frmPageSetup::updateControls(const Moment& moment) {
    const corelib::IZqRecordset& options = *service_.ZqRsOptionen();
    const bool printed = options.flag(moment.printField);
    const bool current = options.flag(moment.currentField);
    cm().SetEnabledCtls(printed, {moment.currentBox});
    cm().SetEnabledCtls(printed && !current, {moment.fixedBox});
    if (!current)
        return;
    const double now = core::Date::now().days;
    // Whole days are the date and the fraction is the time: 45000.75 gives day 45000 and 0.75,
    // which is 18:00.
    store(moment.fixedField, core::Date{&moment == &date ? std::floor(now) : now - std::floor(now)});
    cm().RefreshCtl(moment.fixedBox);
}

// Writes the field and updates the recordset at once, so a preview drawn next can read the new
// value.
void frmPageSetup::store(const QString& field, const core::Variant& value) {
    service_.ZqRsOptionen()->setValue(field, value);
    service_.ZqRsOptionen()->update();
}

void frmPageSetup::setUpPrinter() {
    // A dialog that `choosePaper` reports as not accepted leaves the preview alone.
    if (choosePaper(service_.gPrinter(), this))
        RefreshPreview();
}

void frmPageSetup::RefreshPreview() {
    const int tab = tabs_->currentIndex();
    ReportFrame frame(service_);
    // `&=` can hide a band but not show one that the options switch off. The general tab keeps
    // both as they are set.
    frame.pageHeader.visible &= tab != FooterTab;
    frame.pageFooter.visible &= tab != HeaderTab;
    if (tab != GeneralTab) {
        // Only a strip of the page, so that the band can be read at every zoom.
        const int band = tab == HeaderTab ? frame.pageHeader.height : frame.pageFooter.height;
        // With margins of 100 each, a band of 300 and rows of 50, the strip is 100 + 300 + 150 +
        // 100 = 650 high.
        frame.page.height = frame.page.topMargin + band + 3 * report::rowHeight + frame.page.bottomMargin;
    }
    frame.run();
    // The frame ends with this method, so its document is kept in the member that the views were
    // given. It must be in place before the view is notified.
    preview_ = frame.document();
    views_[tab]->documentChanged();
}

}  // namespace printout
