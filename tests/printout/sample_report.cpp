/*
 * Supplies a sample building report and a project with options, logo, description and addresses to
 * print it with. The report's constructor totals the components and then adds form, table, grouped
 * sub-report and charts in the order they print. Project::addParts() hands the frame a step that
 * makes the report from fresh components when it is called. The facade table and the grouped
 * sub-report both start a new group when the facade changes from one component to the next, so
 * components of one facade must stand together.
 */
#include "sample_report.h"

#include "platform/report/table.h"

#include <QPainter>

namespace sample {

using namespace report;

// Gives 44 components, eleven for each of four facades, facade by facade. The three kinds take
// turns and the area grows by 0.35 per step: i = 4 is a window of 2.4 + 4 × 0.35 = 3.8 m².
std::vector<Component> components() {
    const Component kinds[] = {
        {{}, "Außenwand", 14.25, 0.28},
        {{}, "Fenster mit Wärmeschutzverglasung und gedämmtem Rollladenkasten, zweiflügelig", 2.4, 1.3},
        {{}, "Außentür <Eiche> & Glas", 2.1, 1.8}};
    std::vector<Component> all;
    for (const QString facade : {"Nord", "Ost", "Süd", "West"})
        for (int i = 0; i < 11; ++i)
            all.push_back({facade, kinds[i % 3].name, kinds[i % 3].area + i * 0.35, kinds[i % 3].uValue});
    return all;
}

EnvelopeReport::EnvelopeReport(const std::vector<Component>& components) {
    // The totals are needed before anything else is added, because the form that shows them comes
    // ahead of the table.
    double area = 0;
    double loss = 0;
    for (const Component& component : components) {
        area += component.area;
        loss += component.loss();
    }
    addTitle("Gebäudehülle", {"Gebäudehülle"});
    addBuilding(area, loss);
    addComponents(components);
    addFacades(components);
    addCharts();
}

/// A form: controls at their places, one line each.
void EnvelopeReport::addBuilding(double area, double loss) {
    addHeading("Gebäude", {"Gebäudehülle", "Gebäude"});
    // Three lines with a pitch of 340 make up the 1020: their tops are 0, 340 and 680. A further
    // line needs a higher band.
    Section& band = addBand(1020);
    band.label({0, 0, 3400, rowHeight}, "Wärmeübertragende Umfassungsfläche A");
    band.number({3400, 0, 1000, rowHeight}, area, 2).shaded();
    band.label({4400, 0, 900, rowHeight}, "m²");
    band.label({0, 340, 3400, rowHeight}, "Transmissionswärmeverlust H_{T}");
    band.number({3400, 340, 1000, rowHeight}, loss, 2).shaded().bold();
    band.label({4400, 340, 900, rowHeight}, "W/K");
    band.label({0, 680, 3400, rowHeight}, "Verhältnis A/V_{e}");
    band.number({3400, 680, 1000, rowHeight}, 0.7386f, 2).shaded();
    band.label({4400, 680, 900, rowHeight}, "m^{-1}");
    band.checkBox({5800, 0, 4178, rowHeight}, "Wohngebäude", true);
    // Two lines high, as the caption is too long for one; it fills the right half beside the
    // second and third line of numbers.
    band.checkBox({5800, 340, 4178, 2 * rowHeight},
                  "Wärmebrücken pauschal mit ΔU_{WB} = 0,05 W/(m²·K) nach DIN 4108 Beiblatt 2");
    // A spreadsheet would take a leading equals sign for a formula, which makes this text a test
    // of the exports.
    addParagraph("=1+1 ist hier ein Text und bleibt es in jedem Export.").italic();
}

/// A table: gather the rows, then add them.
void EnvelopeReport::addComponents(const std::vector<Component>& components) {
    addHeading("Bauteile", {"Gebäudehülle", "Bauteile"});
    // The order of the columns fixes the order of the values in addRow() and addSum() below. The
    // two columns under "Transmission" are neighbours and share that upper caption.
    Table& table =
        addTable({{.caption = "Nr.", .width = 500, .decimals = 0},
                  {.caption = "Bauteil"},
                  {.caption = "A", .width = 1100, .decimals = 2, .unit = "[m²]"},
                  {.caption = "U-Wert", .width = 1100, .decimals = 3, .unit = "[W/m²K]", .over = "Transmission"},
                  {.caption = "H_{T}", .width = 1100, .decimals = 2, .unit = "[W/K]", .over = "Transmission"},
                  {.caption = "Sonne", .width = 800, .align = Align::Center}});
    // The step is missing here because the inner loop moves the iterator. It takes at least one
    // component, since the facade was read from that very one, so the outer loop ends.
    for (auto component = components.begin(); component != components.end();) {
        const QString facade = component->facade;
        table.addCaptionRow("Fassade " + facade, {"Gebäudehülle", "Bauteile", facade});
        double area = 0;
        double loss = 0;
        for (int line = 1; component != components.end() && component->facade == facade; ++component, ++line) {
            // Comparing with 1.3 exactly works because components() copies the value unchanged
            // from the same literal; the windows get true in the last column.
            table.addRow({line, component->name, component->area, component->uValue, component->loss(),
                          component->uValue == 1.3});
            area += component->area;
            loss += component->loss();
        }
        // The caption covers number and name, the empty cell skips the U-value, which has no
        // meaningful sum, and the loss lands under its own column.
        table.addSum({Cell("Summe").span(2), area, {}, loss});
    }
}

namespace {

/// A report that works row by row: a group per facade, with the area of each facade in its footer.
class FacadeAreas : public Report {
public:
    // The handlers hold this and references to the group and its boxes, so the report has to stay
    // at its address once built; addFacades() creates it on the heap and passes on the pointer.
    explicit FacadeAreas(const std::vector<Component>& components) : components_(components) {
        Group& facade = addGroup(rowHeight + 60, rowHeight + 60);
        TextBox& caption = facade.header.label({0, 60, contentWidth, rowHeight}, {}).bold();
        TextBox& sumCaption = facade.footer.label({300, 0, 6000, rowHeight}, {}).bold();
        TextBox& sum = facade.footer.number({6300, 0, 1200, rowHeight}, 0, 2).bold();
        facade.footer.rule(0);
        detail.height = rowHeight;
        TextBox& name = detail.field({300, 0, 6000, rowHeight});
        TextBox& area = detail.number({6300, 0, 1200, rowHeight}, 0, 2);

        // The headers print before the first row is formatted.
        onStart = [this, &facade = facade] {
            // Starting again at the first component lets the report run more than once. Without
            // components there is no first facade, hence the empty key.
            next_ = 0;
            facade.key = components_.empty() ? QString() : components_.front().facade;
        };
        facade.header.onFormat = [this, &facade = facade, &caption = caption] {
            // Kept for the footer: when the first "Ost" row is formatted the key changes at once,
            // while the footer still to come must read "Summe Nord".
            openFacade_ = facade.key;
            caption.setText("Himmelsrichtung " + facade.key);
        };
        // By then the key is that of the row after the group.
        facade.footer.onFormat = [this, &sumCaption = sumCaption, &sum = sum] {
            sumCaption.setText("Summe " + openFacade_);
            sum.setNumber(std::exchange(printedArea_, 0), 2);
        };
        detail.onFormat = [this, &facade = facade, &name = name, &area = area] {
            // Returning without printAgain() ends the detail band after the last component; an
            // empty list ends it at the first call.
            if (next_ == components_.size())
                return;
            const Component& component = components_[next_++];
            facade.key = component.facade;
            name.setText(component.name);
            area.setNumber(component.area, 2);
            detail.printAgain();
        };
        // Counted once printed, since the format of a new facade's first row comes before the old footer.
        detail.onAfterPrint = [this, &area = area] { printedArea_ += area.number()->value; };
    }

private:
    // A copy, because the handlers read it when the report runs. The vector given to the
    // constructor may be gone by then, as the temporary in Project::addParts() is.
    std::vector<Component> components_;
    std::size_t next_ = 0;
    QString openFacade_;
    // Area of the rows printed since the last footer, which takes the value and leaves 0. The
    // eleven rows of "Nord" come to 92.15; adding at format time would put the first 14.25 of
    // "Ost" on top.
    double printedArea_ = 0;
};

}  // namespace

/// Groups in a sub-report.
void EnvelopeReport::addFacades(const std::vector<Component>& components) {
    addHeading("Flächen nach Himmelsrichtung", {"Gebäudehülle", "Flächen"});
    addReport(std::make_unique<FacadeAreas>(components));
}

void EnvelopeReport::addCharts() {
    using chart::Series;
    addHeading("Diagramme", {"Gebäudehülle", "Diagramme"});
    // The line is the sum of the three stacked series: January has 2410 + 1180 − 610 = 2980. June
    // would come to −25 and is given as 0.
    addChart(chart::BarChart{.title = "Heizwärmebedarf Monatsbilanz",
                             .categories = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun"},
                             .series = {{"Transmission", {2410, 2010, 1770, 1090, 720, 380}},
                                        {"Lüftung", {1180, 985, 865, 535, 355, 185}},
                                        {"Interne Gewinne", {-610, -550, -610, -590, -610, -590}},
                                        {.name = "Heizwärmebedarf",
                                         .values = {2980, 2445, 2025, 1035, 465, 0},
                                         .kind = Series::Kind::Line}},
                             .stacked = true,
                             .left = {.title = "Gewinn / Verlust [kWh/a]"},
                             .valueTable = true},
             4400);

    Section& band = addBand(3800);
    // The two charts share the band's full height, this one up to 4000 and the other from there
    // on. The slices add up to 452, so 4 and 6 are about 0.9 and 1.3 percent and fall under the
    // limit of 3 for grouping.
    band.chart({0, 0, 4000, 3800},
               chart::PieChart{.title = "Flächenanteile",
                               .slices = {{"AW", 210}, {"AF", 48}, {"AT", 4}, {"DA", 96}, {"FB", 88}, {"DL", 6}},
                               .groupUpToPercent = 3});
    // The pressures run into the hundreds and need the right axis, as the left one ends at 24. The
    // coloured bands meet at 1.9 and 4.2, where the temperature curve has its bends, and the note
    // stands at the top of the left axis above 4.2.
    band.chart(
        {4000, 0, 5978, 3800},
        chart::XYChart{
            .title = "Glaserdiagramm",
            .curves =
                {{"Temperatur", {{-0.5, 20}, {0, 18.7}, {1.9, 13.5}, {4.2, -9.6}, {5, -10}}, Qt::red},
                 {"Teildruck", {{0, 1170}, {4.2, 208}}, Qt::black, chart::LineStyle::Dashed, 1.2, chart::Side::Right}},
            .x = {.title = "Luftschichtdicke [m]", .minimum = -0.5, .maximum = 5},
            .left = {.title = "Temperatur [°C]", .minimum = -14, .maximum = 24, .step = 10},
            .right = {.title = "Wasserdampfdruck [Pa]", .minimum = 0},
            .bands = {{0, 1.9, QColor(0xe8c9b0)}, {1.9, 4.2, QColor(0xf3ecb4)}},
            .notes = {{{4.2, 24}, "Tauwasserausfall", Qt::red, chart::Side::Left, true}}});
}

Project::Project()
    : projectFile(testing_support::tempPath("Müllerhof.zq3/Müllerhof_PR.zq3"), corehub::projectDatabase()),
      moduleFile({}, "Müllerhof.zq3/Haus_EV.zq3") {
    service.Init(moduleFile.table("Optionen"), moduleFile.path, "Energieeinsparverordnung");
}

namespace {

// Sets all fields first and then calls update() once, so the values are stored together.
void write(corelib::IZqRecordset& table, std::initializer_list<std::pair<QString, core::Variant>> values) {
    for (const auto& [field, value] : values)
        table.setValue(field, value);
    table.update();
}

}  // namespace

void Project::setOptions(std::initializer_list<std::pair<QString, core::Variant>> values) {
    write(*service.ZqRsOptionen(), values);
}

void Project::furnish() {
    QImage logo(300, 300, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2462a3));
    painter.drawPolygon(QPolygon({{150, 20}, {290, 150}, {250, 150}, {250, 280}, {50, 280}, {50, 150}, {10, 150}}));
    // Ends the painting before the image is saved; the painter would otherwise stay active on it
    // until the method returns.
    painter.end();
    const QString path = testing_support::tempPath("logo.png");
    logo.save(path);
    // The logo is passed as a path, so the file has to be saved before a report is printed with
    // these options.
    setOptions(
        {{"eHeader", printout::heMitLogo},
         {"imgLogoNormal", path},
         {"rtxtHeader", "Ingenieurbüro Größl\r\nTechnische Gebäudeausrüstung\r\nAm Mühlbach 7, 83022 Rosenheim"}});

    const corelib::RecordsetPtr description = projectFile.table("Beschreibung");
    description->readBlock(0);
    write(*description, {{"ID", 1}, {"Beschreibung", "Neubau eines Wohnhauses\r\nmit Einliegerwohnung"}});
    const corelib::RecordsetPtr addresses = projectFile.table("AdressKartei");
    addresses->readBlock(0);
    // The addresses differ in awkward ways: a name of blanks alone, a postcode with a leading
    // blank, and one entry without a country.
    write(*addresses, {{"AdressBez", "Architekt"}, {"Name", "  "}, {"Ort", "Nirgendwo"}});
    write(*addresses, {{"AdressBez", "Bauherr"},
                       {"Name", "Jürgen Müller"},
                       {"Land", "D"},
                       {"Plz", " 83043"},
                       {"Ort", "Bad Aibling"}});
    write(*addresses, {{"AdressBez", "Planer"},
                       {"Name", "Ingenieurbüro Größl"},
                       {"Telefon", "08031 1234"},
                       {"Plz", "83022"},
                       {"Ort", "Rosenheim"}});
}

void Project::addParts(printout::ReportFrame& frame) {
    frame.addDescription();
    // The step captures nothing and so does not depend on this project staying alive. The
    // components live until the report is constructed.
    frame.addStep([] { return std::make_unique<EnvelopeReport>(components()); });
}

}  // namespace sample
