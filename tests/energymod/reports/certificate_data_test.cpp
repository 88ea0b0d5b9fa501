/*
 * Checks how the certificate's entries travel between the project's sEnergieausweis text and the
 * print driver: which values a new document gets, how older texts are completed, and how
 * unreadable or later ones are treated. Stored text reaches print.certificate() through open() and
 * goes back into the field through close(). A test that prepares a text or a variant therefore
 * closes the driver first and opens it afterwards, except where it plays a second writer on
 * purpose.
 */
#include "print_fixture.h"

namespace energymod {
namespace {

using enum CertEntry;

class CertificateEntries : public Printing {
protected:
    QString stored() const { return data->Projekt()->text("sEnergieausweis"); }

    // Writes past the driver, straight into the project record with key 1. An open driver would
    // replace this text with its own entries on closing, so close() has to come first.
    void store(const QString& text) { testing_support::put(data->Projekt(), {1}, {{"sEnergieausweis", text}}); }

    /// Closes the driver, which stores the entries, and the file; then opens both again.
    void reopenPrint() {
        // Closing has to come before reopen(), so that what is read after open() comes from the
        // stored text and not from the entries held in memory.
        close();
        reopen();
        open();
    }
};

TEST_F(CertificateEntries, ANewDocumentHasTheDefaultsAndThePlannersAddress) {
    close();
    // An empty text counts as a new document, so open() fills in the defaults. The exhaust air
    // plant set next is what makes MindestluftMech true.
    store({});
    testing_support::put(data->Variante(), {"Standard"}, {{"eLuftAnlage", energycalc::EV_AbluftAnlage}});
    open();
    const CertificateData& entries = print.certificate();
    EXPECT_TRUE(entries.flag(MindestluftMech));
    EXPECT_FALSE(entries.flag(MindestluftAnders));
    EXPECT_EQ(entries.text(MindestluftAndersText), "");
    // The year of the last change starts out as the year of construction.
    EXPECT_EQ(entries.text(ObjektbeschrJahrBauAend), QString::number(data->Projekt()->integer("nBaujahr")));
    EXPECT_EQ(entries.EnergietraegerName(1), "Heizöl EL");
    // Carrier 12 is the last one with a name. Reading number 13 gives an empty text, while writing
    // to it throws.
    EXPECT_EQ(entries.EnergietraegerName(12), "benutzerdefiniert");
    EXPECT_EQ(entries.EnergietraegerName(13), "");
    EXPECT_EQ(entries.text(AdresseZeile1), "Dipl.-Ing. A. Muster");
    EXPECT_EQ(entries.text(AdresseZeile3), "Hauptstr. 1\r\nD-12345 Berlin");
    EXPECT_THROW(print.certificate().setEnergietraegerName(13, "x"), core::Error);
}

// Element 2 of the result is the third address line: street, CR LF, place. The hyphen comes with
// the country alone, so "D" without a postcode gives "D- Berlin", and with neither of them the
// city stands without a leading blank.
TEST(CertificateAddress, ThePlacePartLeavesOutWhatIsMissing) {
    const struct {
        const char *country, *postcode, *expected;
    } cases[] = {
        {"D", "12345", "D-12345 Berlin"}, {"", "12345", "12345 Berlin"}, {"", "", "Berlin"}, {"D", "", "D- Berlin"}};
    for (const auto& test : cases)
        EXPECT_EQ(responsibleFrom("", "", "Hauptstr. 1", test.country, test.postcode, "Berlin", "")[2],
                  QString("Hauptstr. 1\r\n") + test.expected);
}

TEST_F(CertificateEntries, ClosingTheDriverStoresItsEntriesEvenWhereNothingChanged) {
    // Makes sure that a text is stored and that the driver has read it back unchanged.
    reopenPrint();
    const QString kept = stored();
    // Another writer changes the stored entries behind the open driver, which still holds them unchanged.
    const corelib::RecordsetPtr other = data->Projekt()->clone();
    testing_support::put(other, {1}, {{"sEnergieausweis", QString("<fremd/>")}});
    close();
    // The other record set wrote the change, so the block is read again before the field is
    // compared.
    data->Projekt()->readBlock(0);
    EXPECT_EQ(stored(), kept);
    open();
}

TEST_F(CertificateEntries, TextsWithLineBreaksSurviveReopening) {
    print.certificate().set(AusnahmenAusnahmeText, "erste Zeile\r\nzweite Zeile");
    // 12.5 has an exact binary form, so the comparison after the trip through the text needs no
    // tolerance.
    print.certificate().set(ObjektbeschrNutzErneuerAnteil, 12.5f);
    print.certificate().set(AusnahmenBefreiung, true);
    print.certificate().setEnergietraegerName(2, "Erdgas aus dem Netz");
    reopenPrint();
    const CertificateData& entries = print.certificate();
    EXPECT_EQ(entries.text(AusnahmenAusnahmeText), "erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(entries.number(ObjektbeschrNutzErneuerAnteil), 12.5f);
    EXPECT_TRUE(entries.flag(AusnahmenBefreiung));
    EXPECT_EQ(entries.EnergietraegerName(2), "Erdgas aus dem Netz");
}

// A stored entry outranks the variant when the driver opens: MindestluftMech stays false although
// the variant now has supply and exhaust air. Only reloadXml() takes the value from the variant
// again.
TEST_F(CertificateEntries, AStoredDocumentKeepsItsVentilationEntries) {
    print.certificate().set(MindestluftMech, false);
    close();
    testing_support::put(data->Variante(), {"Standard"}, {{"eLuftAnlage", energycalc::EV_ZuUndAbluftAnlage}});
    open();
    EXPECT_FALSE(print.certificate().flag(MindestluftMech));
    print.reloadXml();
    EXPECT_TRUE(print.certificate().flag(MindestluftMech));
}

TEST_F(CertificateEntries, AnOlderDocumentIsCompleted) {
    // The project database is leased in a block of its own, so the lease is given back before
    // open().
    close();
    {
        // The date of the entries does not depend on a planner's address.
        const corehub::ConnectionLease project(applib::CZqGlobals().ZqDbContainer(),
                                               file.sProjectPfad + "/Haus_PR.zq3");
        const corelib::RecordsetPtr addresses = project->getTable("AdressKartei");
        ASSERT_TRUE(addresses->seek({"Planer"}));
        addresses->del();
    }
    // Here the place still stands in Zeile4. Completion appends it to Zeile3 after a CR LF and
    // puts the current date into Zeile4.
    store("<Talvero version=\"100\"><Objekt><Traeger V=\"Gas\"/></Objekt>"
          "<AdrFunk><Zeile1 V=\"A. Muster\"/><Zeile2 V=\"Büro\"/><Zeile3 V=\"Hauptstr. 1\"/>"
          "<Zeile4 V=\"12345 Berlin\"/></AdrFunk></Talvero>");
    open();
    const CertificateData& entries = print.certificate();
    EXPECT_EQ(entries.text(ObjektbeschrEnergietraeger), "Gas");
    EXPECT_EQ(entries.text(AdresseZeile1), "A. Muster");
    EXPECT_EQ(entries.text(AdresseZeile3), "Hauptstr. 1\r\n12345 Berlin");
    EXPECT_NE(entries.text(AdresseZeile4), "12345 Berlin");
    EXPECT_THAT(entries.text(AdresseZeile4), testing_support::HasText(QString::number(QDate::currentDate().day())));
    EXPECT_EQ(entries.EnergietraegerName(10), "Strom (Mix)");
    EXPECT_FALSE(entries.flag(AusnahmenBescheide));
    // Setting an entry without an element in the text would throw, so this shows that completion
    // added the element and not just a default for reading.
    EXPECT_NO_THROW(print.certificate().set(AusnahmenBescheide, true));
}

TEST_F(CertificateEntries, AnOlderDocumentGetsEveryEntryItLacks) {
    // It had neither the summer thermal protection nor what was attached, nor the share of renewable energies.
    close();
    store("<Talvero version=\"100\"><Objekt><Traeger V=\"Gas\"/></Objekt><Anlage><Protokoll V=\"1\"/></Anlage>"
          "<AdrFunk><Zeile1 V=\"A. Muster\"/><Zeile2 V=\"\"/><Zeile3 V=\"\"/><Zeile4 V=\"\"/></AdrFunk></Talvero>");
    open();
    CertificateData& entries = print.certificate();
    EXPECT_EQ(entries.text(ObjektbeschrEnergietraeger), "Gas");
    EXPECT_TRUE(entries.flag(AnlagentechnikBerechBlatt));
    EXPECT_FALSE(entries.flag(WaermeschutzSonne));
    EXPECT_EQ(entries.number(ObjektbeschrNutzErneuerAnteil), 0.0f);
    // The dialog's "Ok" writes them all.
    for (int entry = 0; entry <= static_cast<int>(AdresseZeile4); ++entry)
        EXPECT_NO_THROW(entries.set(static_cast<CertEntry>(entry), entries.text(static_cast<CertEntry>(entry))))
            << entry;
}

TEST_F(CertificateEntries, TheOldestDocumentKeepsItsEntriesWhereTheyStand) {
    // Its entries stand directly below the root, without the branches of later documents.
    close();
    store("<Talvero version=\"100\"><Traeger V=\"Gas\"/><Zeile1 V=\"A. Muster\"/><Zeile2 V=\"B\u00fcro\"/>"
          "<Zeile3 V=\"Hauptstr. 1\"/><Zeile4 V=\"12345 Berlin\"/></Talvero>");
    open();
    const QString year = QString::number(data->Projekt()->integer("nBaujahr"));
    // The second pass reads what closing after the first one stored. Joining again would append
    // the new content of Zeile4 to the address.
    for (int opening = 0; opening < 2; ++opening) {
        const CertificateData& entries = print.certificate();
        EXPECT_EQ(entries.text(ObjektbeschrJahrBauAend), year) << opening;
        EXPECT_EQ(entries.text(ObjektbeschrEnergietraeger), "Gas") << opening;
        EXPECT_EQ(entries.text(AdresseZeile1), "A. Muster") << opening;
        // Joined once, when the document is completed, not at every opening.
        EXPECT_EQ(entries.text(AdresseZeile3), "Hauptstr. 1\r\n12345 Berlin") << opening;
        EXPECT_EQ(entries.EnergietraegerName(2), "Erdgas H") << opening;
        reopenPrint();
    }
    // Entries must also be writable after completion, both one the old text had and one it lacked.
    EXPECT_NO_THROW(print.certificate().set(ObjektbeschrEnergietraeger, QString("Strom")));
    EXPECT_NO_THROW(print.certificate().set(ObjektbeschrWohnflaeche, QString("120")));
    reopenPrint();
    EXPECT_EQ(print.certificate().text(ObjektbeschrEnergietraeger), "Strom");
    EXPECT_EQ(print.certificate().text(ObjektbeschrWohnflaeche), "120");
}

TEST_F(CertificateEntries, AnUnreadableTextIsReportedAndKeptUntilTheEntriesAreEdited) {
    close();
    // The root element is never closed, so the text cannot be parsed.
    const QString damaged = "<Talvero version=\"100\"><Objekt><AenderJahr V=\"1999\"/>";
    store(damaged);
    open();
    EXPECT_THAT(testing_support::ui().shown(), testing_support::HasText("nicht lesbar"));
    EXPECT_TRUE(print.certificate().keepsUnreadable());
    // Closing normally writes the entries, but while keepsUnreadable() holds and nothing is
    // edited, the damaged text stays as it was.
    reopenPrint();
    EXPECT_EQ(stored(), damaged);

    // The first edit ends that protection, and the next closing replaces the damaged text.
    print.certificate().set(AusnahmenAusnahme, true);
    reopenPrint();
    EXPECT_NE(stored(), damaged);
    EXPECT_TRUE(print.certificate().flag(AusnahmenAusnahme));
}

TEST_F(CertificateEntries, ADocumentOfALaterVersionIsRefusedAndLeftAlone) {
    close();
    // The other tests store version 100, and 101 is already refused. Init() throws before anything
    // is written back.
    const QString later = "<Talvero version=\"101\"><Objekt/></Talvero>";
    store(later);
    EXPECT_THROW(print.Init(*data), core::Error);
    EXPECT_EQ(stored(), later);
}

}  // namespace
}  // namespace energymod
