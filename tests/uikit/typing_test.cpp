// What is typed into a number field or cell is what is stored, whether or not an earlier value completes the first
// key.
#include "bound_form.h"
#include "gridctl/engine/bound_grid.h"
#include "uikit/grid/grid.h"
#include "uikit/input/proposals.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace uikit {
namespace {

using namespace datalink;
using namespace testing_support;
using namespace corehub::columns;

/// Every kind of number column, with and without limits; the whole and single ones are also columns of a grid.
struct NumberColumn {
    eTyp type;
    Settings settings;
};
const NumberColumn numberColumns[] = {
    {TypI, {.field = "nGanz"}},
    {TypI, {.field = "nGrad", .min = 0, .max = 100, .maxChars = 3}},
    {TypF, {.field = "fTemperatur", .decimals = 0, .min = 0, .max = 100, .maxChars = 3}},
    {TypF, {.field = "fEins", .decimals = 1}},
    {TypF, {.field = "fZwei", .decimals = 2, .min = -50, .max = 99}},
    {TypF, {.field = "fDrei", .decimals = 3}},
    {TypF, {.field = "fDreiBis20", .decimals = 3, .min = 0, .max = 20}},
    {TypDouble, {.field = "dDoppelt", .decimals = 2}},
    {TypDouble, {.field = "dDoppeltBis60", .decimals = 2, .min = -60, .max = 60}},
};

/// Keys as a string: "\b" is Backspace, "~" Delete, ">" End, "<" Shift+Left, and what follows "|" is pasted with
/// Ctrl+V.
const struct {
    const char* keys;
    const char* proposal;  // completes the first key
    QStringList stored;    // in the order of `numberColumns`
} typings[] = {
    {"50,5", "50", {"50", "50", "50", "50.5", "50.5", "50.5", "20", "50.5", "50.5"}},
    {"505", "50", {"505", "100", "100", "505", "99", "505", "20", "505", "60"}},
    {"\u221280", "-5", {"-80", "0", "0", "-80", "-50", "-80", "0", "-80", "-60"}},
    {"-80", "-5", {"-80", "0", "0", "-80", "-50", "-80", "0", "-80", "-60"}},
    {"1.239", "15", {"1", "1", "1", "1.2", "1.23", "1.239", "1.239", "1.23", "1.23"}},
    {"12,345", "125", {"12", "12", "12", "12.3", "12.34", "12.345", "12.345", "12.34", "12.34"}},
    {"0,5", "05", {"0", "0", "0", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5"}},
    {"abc", "1", {"7", "7", "7", "7", "7", "7", "7", "7", "7"}},
    {"12\b3", "125", {"13", "13", "13", "13", "13", "13", "13", "13", "13"}},
    {"5\b", "50", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"12~3", "125", {"123", "100", "100", "123", "99", "123", "20", "123", "60"}},
    {"5|5", "50", {"55", "55", "55", "55", "55", "55", "20", "55", "55"}},
};

void typeKeys(const QString& keys) {
    const qsizetype paste = keys.indexOf(u'|');
    for (const QChar key : keys.left(paste)) {
        if (key == u'\b')
            press(Qt::Key_Backspace);
        else if (key == u'~')
            press(Qt::Key_Delete);
        else if (key == u'>')
            press(Qt::Key_End);
        else if (key == u'<')
            press(Qt::Key_Left, Qt::ShiftModifier);
        else
            type(key);
    }
    if (paste >= 0) {
        QGuiApplication::clipboard()->setText(keys.mid(paste + 1));
        press(Qt::Key_V, Qt::ControlModifier);
    }
}

QString shownKeys(const QString& keys) {
    return QString(keys).replace('\b', "<BS>").replace('~', "<Del>");
}

class NumberTyping : public testing::Test {
protected:
    NumberTyping() {
        db.add("Zahl", {{"A", 7, 7, 7.0F, 7.0F, 7.0F, 7.0F, 7.0F, 7.0, 7.0}});
        form = std::make_unique<Form>("Zahlenseite");
        Panel body = form->body();
        std::vector<GridColumn> cells;
        for (const auto& [type, settings] : numberColumns) {
            const QString name = boxOf(settings.field);
            if (type == TypI) {
                body.integer(name, name, settings);
                cells.push_back(GridColumn::integer(settings.field, settings));
            } else if (type == TypF) {
                body.number(name, name, settings);
                cells.push_back(GridColumn::number(settings.field, settings));
            } else {
                body.real(name, name, settings);
            }
        }
        body.text("zqEnde", "Ende", {.type = TypA});
        grid = body.grid("zqZahlen", cells, {.AllowAddNew = false});
        form->bind({db.table("Zahl")}, db.table("ZqIntelliSense"));
        show(*form, {1200, 700});
    }

    static QString boxOf(const QString& field) { return "zq" + field.mid(1); }

    /// The field's value as the file holds it after the keys, typed into the box or the grid's cell over the value
    /// 7 and left with Tab.
    QString typedInto(const QString& field, const QString& keys, const QString& proposal, bool cell) {
        const QString control = cell ? QString("zqZahlen") : boxOf(field);
        corelib::IZqRecordset& numbers = *db.table("Zahl");
        numbers.setValue(field, 7);
        numbers.update();
        form->cm().RefreshCtl(control);
        // The proposals as the file holds them, in place of those the field remembered when it was left last.
        corelib::IZqRecordset& proposals = *db.table("ZqIntelliSense");
        proposals.seek({form->cm().ParentName(), control, field});
        proposals.setValue("IntelliValues",
                           proposal.isEmpty() ? QString() : "100\r" + QString(proposal).replace(',', '.'));
        proposals.update();

        if (cell) {
            grid->setFocus();
            grid->engine().gotoCell({static_cast<int>(numbers.position(field)) - 1, 0});
            settle();
        } else {
            testing_support::control<QWidget>(*form, control).setFocus();
        }
        typeKeys(keys);
        press(Qt::Key_Tab);
        settle();
        return db.stored("Zahl").front().split('|').at(numbers.position(field));
    }

    void typeEverywhere(bool cells) {
        for (const auto& [keys, proposal, stored] : typings)
            for (std::size_t i = 0; i < std::size(numberColumns); ++i) {
                if (cells && numberColumns[i].type == TypDouble)
                    continue;
                const QString& field = numberColumns[i].settings.field;
                for (const QString& remembered : {QString(), QString(proposal)})
                    EXPECT_EQ(typedInto(field, keys, remembered, cells), stored[static_cast<qsizetype>(i)])
                        << field.toStdString() << " typed " << shownKeys(keys).toStdString() << " with the proposal \""
                        << remembered.toStdString() << "\"";
            }
    }

    TestDatabase db{{{.name = "Zahl",
                      .keys = {text("Nr", 5)},
                      .data = {int32("nGanz"), int32("nGrad"), single("fTemperatur"), single("fEins"), single("fZwei"),
                               single("fDrei"), single("fDreiBis20"), real("dDoppelt"), real("dDoppeltBis60")}}}};
    TestHost host;
    std::unique_ptr<Form> form;
    Grid* grid = nullptr;
};

TEST_F(NumberTyping, AFieldStoresTheNumberTypedWithOrWithoutAProposalThatCompletesTheFirstKey) {
    typeEverywhere(false);
}

TEST_F(NumberTyping, ACellStoresTheNumberTypedWithOrWithoutAProposalThatCompletesTheFirstKey) {
    typeEverywhere(true);
}

TEST_F(NumberTyping, AClickThatBringsTheFocusSelectsTheTextToBeTypedOverAndASecondClickPlacesTheCaret) {
    corelib::IZqRecordset& numbers = *db.table("Zahl");
    const auto clickAndType = [&](const QString& field, int value, int clicks, const QString& keys) {
        numbers.setValue(field, value);
        numbers.update();
        form->cm().RefreshCtl(boxOf(field));
        testing_support::control<QWidget>(*form, "zqEnde").setFocus();
        auto& box = testing_support::control<QLineEdit>(*form, boxOf(field));
        // The first click lands between the first two digits, a second one at the end of the text.
        const auto at = [&box](int caret) {
            for (int x = 0; x < box.width(); ++x)
                if (const QPoint point(x, box.height() / 2); box.cursorPositionAt(point) == caret)
                    return point;
            return QPoint();
        };
        QTest::mouseClick(&box, Qt::LeftButton, {}, at(1));
        for (int i = 1; i < clicks; ++i)
            QTest::mouseClick(&box, Qt::LeftButton, {}, at(static_cast<int>(box.text().size())));
        settle();
        EXPECT_TRUE(box.hasFocus());
        typeKeys(keys);
        press(Qt::Key_Tab);
        settle();
        return db.stored("Zahl").front().split('|').at(numbers.position(field));
    };
    EXPECT_EQ(clickAndType("nGrad", 55, 1, "50"), "50");
    EXPECT_EQ(clickAndType("fTemperatur", 55, 1, "7"), "7");
    EXPECT_EQ(clickAndType("nGanz", 12, 2, "3"), "123");
}

TEST_F(NumberTyping, BackspaceOverAPartSelectedByHandTakesOnlyThatPart) {
    // The completion is taken by moving to its end; selecting its last digit again shows what the completion
    // showed, but Backspace then takes that digit alone.
    for (const bool cell : {false, true})
        EXPECT_EQ(typedInto("nGanz", "5><\b", "50", cell), "5") << (cell ? "in the cell" : "in the field");
}

}  // namespace
}  // namespace uikit
