// What is typed into a number field is what is stored, whether or not an earlier value completes the first key.
#include "bound_form.h"

#include "uikit/input/proposals.h"

#include <QClipboard>

namespace uikit {
namespace {

using namespace datalink;
using namespace testing_support;
using namespace corehub::columns;

/// Keys as a string: "\b" is Backspace, "~" Delete, and what follows "|" is pasted with Ctrl+V.
void typeKeys(const QString& keys) {
    const qsizetype paste = keys.indexOf(u'|');
    for (const QChar key : keys.left(paste)) {
        if (key == u'\b')
            press(Qt::Key_Backspace);
        else if (key == u'~')
            press(Qt::Key_Delete);
        else
            type(key);
    }
    if (paste >= 0) {
        QGuiApplication::clipboard()->setText(keys.mid(paste + 1));
        press(Qt::Key_V, Qt::ControlModifier);
    }
}

class NumberTyping : public testing::Test {
protected:
    NumberTyping() {
        db.add("Zahl", {{"A", 7, 7, 7.0F, 7.0F, 7.0F, 7.0F, 7.0}});
        form = std::make_unique<Form>("Zahlenseite");
        Panel body = form->body();
        body.integer("zqGanz", "Ganz", {.field = "nGanz"});
        body.integer("zqGrad", "Grad", {.field = "nGrad", .min = 0, .max = 100, .maxChars = 3});
        body.number("zqTemperatur", "Temperatur",
                    {.field = "fTemperatur", .decimals = 0, .min = 0, .max = 100, .maxChars = 3});
        body.number("zqEins", "Eins", {.field = "fEins", .decimals = 1});
        body.number("zqZwei", "Zwei", {.field = "fZwei", .decimals = 2, .min = -50, .max = 99});
        body.number("zqDrei", "Drei", {.field = "fDrei", .decimals = 3});
        body.real("zqDoppelt", "Doppelt", {.field = "dDoppelt", .decimals = 2});
        body.text("zqEnde", "Ende", {.type = TypA});
        form->bind({db.table("Zahl")}, db.table("ZqIntelliSense"));
        show(*form);
    }

    /// The field's value as the file holds it after the keys, typed over the value 7 and left with Tab.
    QString typedInto(const QString& field, const QString& keys, const QString& proposal) {
        const QString control = "zq" + field.mid(1);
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

        QWidget& box = testing_support::control<QWidget>(*form, control);
        box.setFocus();
        typeKeys(keys);
        press(Qt::Key_Tab);
        return db.stored("Zahl").front().split('|').at(numbers.position(field));
    }

    TestDatabase db{{{.name = "Zahl",
                      .keys = {text("Nr", 5)},
                      .data = {int32("nGanz"), int32("nGrad"), single("fTemperatur"), single("fEins"), single("fZwei"),
                               single("fDrei"), real("dDoppelt")}}}};
    TestHost host;
    std::unique_ptr<Form> form;
};

TEST_F(NumberTyping, StoresTheNumberTypedWithOrWithoutAProposalThatCompletesTheFirstKey) {
    const QStringList fields{"nGanz", "nGrad", "fTemperatur", "fEins", "fZwei", "fDrei", "dDoppelt"};
    const struct {
        const char* keys;
        const char* proposal;
        QStringList stored;  // in the order of `fields`
    } cases[] = {
        {"50,5", "50", {"50", "50", "50", "50.5", "50.5", "50.5", "50.5"}},
        {"505", "50", {"505", "100", "100", "505", "99", "505", "505"}},
        {"\u221280", "-5", {"-80", "0", "0", "-80", "-50", "-80", "-80"}},
        {"-80", "-5", {"-80", "0", "0", "-80", "-50", "-80", "-80"}},
        {"1.239", "15", {"1", "1", "1", "1.2", "1.23", "1.239", "1.23"}},
        {"12,345", "125", {"12", "12", "12", "12.3", "12.34", "12.345", "12.34"}},
        {"0,5", "05", {"0", "0", "0", "0.5", "0.5", "0.5", "0.5"}},
        {"abc", "1", {"7", "7", "7", "7", "7", "7", "7"}},
        {"12\b3", "125", {"13", "13", "13", "13", "13", "13", "13"}},
        {"5\b", "50", {"0", "0", "0", "0", "0", "0", "0"}},
        {"12~3", "125", {"123", "100", "100", "123", "99", "123", "123"}},
        {"5|5", "50", {"55", "55", "55", "55", "55", "55", "55"}},
    };
    for (const auto& [keys, proposal, stored] : cases)
        for (qsizetype i = 0; i < fields.size(); ++i)
            for (const QString& remembered : {QString(), QString(proposal)}) {
                EXPECT_EQ(typedInto(fields[i], keys, remembered), stored[i])
                    << fields[i].toStdString() << " typed " << QString(keys).replace('\b', "<BS>").toStdString()
                    << " with the proposal \"" << remembered.toStdString() << "\"";
            }
}

}  // namespace
}  // namespace uikit
