/*
 * Tests the XML writer, the pull reader and the in-memory document, separately and against one
 * another. What the writer saves is loaded as a document, saved again and read by the pull reader,
 * so the three must agree on encoding, number text and escaping. Two tests take Qt's stream
 * classes as the measure: one compares the writer's text with Qt's, the other compares whole
 * walks, including the error that ends them. The rest pin down call order, refusals with their
 * exact messages, cursor movement and the treatment of damaged files.
 */
#include "corelib/xml/document.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <limits>
#include <vector>

namespace corelib {
namespace {

using core::Variant;
using namespace testing_support;
using testing::ElementsAre;

// Turns a refused call into its message, so that a test can compare the exact text in one line.
QString failure(const std::function<void()>& work) {
    return errorOf(work).description();
}

// The version is filled in first and the content last, so a percent sign followed by a digit in
// the content is not taken for a placeholder.
QString wrapped(const QString& content, int version = 100) {
    return QString(R"(<Talvero version="%1">%2</Talvero>)").arg(version).arg(content);
}

// The wrapped version equals the highest one accepted here, 100, so a failure to load comes from
// the content itself.
CZqXml documentOf(const QString& content) {
    CZqXml xml;
    EXPECT_TRUE(xml.initXML(wrapped(content), 100));
    return xml;
}

// Joins the identifiers of the branches at the cursor in document order, so a whole order can be
// compared as one word: rows b, a, c and z give "bacz". The lambda reads from the same object that
// does the walking, which is why it sees the branch of each round.
QString idsOf(CZqXml xml) {
    QString ids;
    xml.forEachBranch({}, [&] { ids += xml.getCurBranchID().toString(); });
    return ids;
}

// The text holds what an attribute value may lose on its way: leading and trailing blanks, both
// kinds of quotes, markup characters, a tab and two kinds of line ends. It serves as a branch
// identifier and as a leaf, so both places must keep it.
TEST(Xml, AwkwardValuesPassThroughWriterReaderAndDocumentInBothLanguages) {
    const QString text = " Tür \"Süd\" <&> 'ß' €\r\nzweite\tZeile\n ";
    // The language decides how numbers look to a user, with a decimal comma in German, but must
    // not change the text in the file.
    for (const auto language : {core::Language::German, core::Language::English}) {
        core::setLanguage(language);
        CZqSaxWrite writer;
        writer.startDocument(105);
        writer.pushBranch("Größe", text);
        writer.addLeave("Text", text);
        writer.addLeave("Plus", 2.5);
        writer.addLeave("Minus", -2.5f);
        writer.addLeave("Whole", 7);
        writer.addLeave("Flag", true);
        writer.popBranch();
        writer.endDocument();
        writer.save(tempPath("written.xml"));

        CZqXml xml;
        ASSERT_TRUE(xml.init(tempPath("written.xml"), 105));
        ASSERT_TRUE(xml.getFirstBranch("Größe", text));
        EXPECT_EQ(xml.getLeave("Text"), Variant(text));
        EXPECT_EQ(xml.leaveNumber("Plus"), 2.5);
        EXPECT_EQ(xml.getLeave("Minus").toFloat(), -2.5f);
        EXPECT_TRUE(xml.leaveBool("Flag"));
        xml.addLeave("Added", 0.125);
        xml.save(tempPath("saved.xml"));

        // Six bytes are compared: the byte-order mark and then "<?" as two little-endian UTF-16
        // units. The length is given because the literal contains zero bytes, at which it would
        // otherwise end.
        for (const char* file : {"written.xml", "saved.xml"})
            EXPECT_TRUE(core::readFile(tempPath(file)).startsWith(QByteArray("\xFF\xFE<\0?\0", 6)));

        CZqSaxRead reader;
        // The second argument is the highest version the caller accepts, not the one expected: 200
        // admits the file, and version() then tells the 105 that stands in it.
        reader.startParse(tempPath("saved.xml"), 200);
        EXPECT_EQ(reader.version(), 105);
        EXPECT_EQ(reader.readBranch("Größe"), text);
        QStringList values;
        while (reader.isParsing())
            values << reader.readLeave();
        // The blank in " 2.5" comes from the stream writer and survives loading and saving. The
        // document itself writes 0.125 without one. True is stored as -1.
        EXPECT_THAT(values, ElementsAre(text, " 2.5", "-2.5", "7", "-1", "0.125"));
    }
}

TEST(Xml, AControlCharacterDoesNotMakeADocumentUnreadable) {
    CZqXml written(100);
    // The explicit length keeps the zero character in the string. Both control characters are then
    // dropped on the way through the file, so "x", 0, 1, "y" comes back as "xy".
    written.addLeave("a", QString::fromLatin1("x\0\1y", 4));
    written.save(tempPath("a.xml"));
    CZqXml read;
    ASSERT_TRUE(read.init(tempPath("a.xml"), 100));
    EXPECT_EQ(read.leaveText("a"), "xy");
}

// Each refused call must leave the writer as it was, because the same object goes on to produce a
// correct document. The text compared at the end would show any trace of a refused call.
TEST(XmlWriter, RefusesCallsOutOfOrderAndStaysUsable) {
    CZqSaxWrite writer;
    EXPECT_EQ(failure([&] { writer.addLeave("a", 1); }), "ZqSaxWrite not started");
    EXPECT_EQ(failure([&] { writer.startDocument(99); }), "ZqSaxWrite: version number to small (min.: 100)");
    writer.startDocument(100);
    EXPECT_EQ(failure([&] { writer.startDocument(100); }), "ZqSaxWrite already started");
    EXPECT_EQ(failure([&] { writer.popBranch(); }), "ZqSaxWrite on root");
    writer.pushBranch("Outer");
    // An empty identifier differs from none: this branch gets I="" in the text, while "Outer",
    // pushed without one, gets no attribute at all.
    writer.pushBranch("Inner", Variant());
    // These names are empty, begin with a digit, contain a blank, or would close the tag or add an
    // attribute if they were written out as they are.
    for (const char* name : {"", "1a", "a b", "a/><b", "ä b='1'"})
        EXPECT_THAT(failure([&] { writer.pushBranch(name); }), HasText("not a valid XML name"));
    // Two open branches are counted, so the five refused names have left nothing on the stack.
    EXPECT_EQ(failure([&] { writer.endDocument(); }), "ZqSaxWrite: 2 branche(s) is(are) not closed. Last was: 'Inner'");
    EXPECT_EQ(failure([&] { writer.save(tempPath("a.xml")); }), "ZqSaxWrite not finished");
    writer.popBranch();
    writer.popBranch();
    const QString text = writer.endDocument();
    EXPECT_EQ(text, R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)" +
                        wrapped(R"(<Outer><Inner I=""/></Outer>)"));
    EXPECT_TRUE(CZqXml().initXML(text, 100));
    // Finishing closes the writer to further questions, yet saving remains possible: the next call
    // fails because of its path, not because of the state.
    EXPECT_EQ(failure([&] { writer.version(); }), "ZqSaxWrite already finished");
    EXPECT_THAT(failure([&] { writer.save(tempPath("no/such.xml")); }), HasText("such.xml' not valid"));
}

// Both writers get the same calls side by side, and the whole texts must match to the character.
// Escaping, dropped characters and the short form of empty elements are thus settled by Qt's
// behaviour rather than by a list in the test.
TEST(XmlWriter, WritesTheBytesOfAStandardStreamWriter) {
    QString awkward;
    for (char16_t c = 0; c < 0x80; ++c)
        awkward += QChar(c);
    // Adds a valid surrogate pair, then a low surrogate without its partner, then U+FFFD, which
    // XML allows, and the two code points after it, which it does not.
    awkward += QString("Tür €") + QChar(0xD834) + QChar(0xDD1E) + QChar(0xDC00) + QChar(0xFFFD) + QChar(0xFFFE) +
               QChar(0xFFFF);
    const QStringList values = {awkward, "", "plain", "x\ty\r\nz", "<&>\"'"};

    CZqSaxWrite writer;
    writer.startDocument(100);
    // The declaration is put in by hand because the standard writer is not asked to start a
    // document. It appends to this string from here on.
    QString expected = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)";
    QXmlStreamWriter standard(&expected);
    standard.writeStartElement("Talvero");
    standard.writeAttribute("version", "100");
    for (const QString& value : values) {
        writer.pushBranch("Größe", value);
        standard.writeStartElement("Größe");
        standard.writeAttribute("I", value);
        writer.addLeave("Text", value);
        standard.writeStartElement("Text");
        standard.writeAttribute("V", value);
        standard.writeEndElement();
        // Nothing is written between start and end, so Qt shortens the element to one tag, and the
        // writer has to do the same.
        writer.pushBranch("Empty");
        standard.writeStartElement("Empty");
        writer.popBranch();
        standard.writeEndElement();
        writer.popBranch();
        standard.writeEndElement();
    }
    standard.writeEndElement();
    EXPECT_EQ(writer.endDocument(), expected);
}

// Single precision is written with up to 7 significant digits and double with up to 15, so
// 12345678.0F becomes 1.234568E+07 and a third becomes 0.333333333333333. Negative zero counts as
// having no sign and gets the blank, as does infinity.
TEST(XmlWriter, WritesNumbersInTheirFileTextWithAPlaceForTheSign) {
    // Fractions keep a blank where a minus would stand; whole numbers and texts do not.
    const std::vector<std::pair<Variant, QString>> cases = {
        {Variant(0.5F), " 0.5"},
        {Variant(-2.5F), "-2.5"},
        {Variant(0.1F), " 0.1"},
        {Variant(-0.0F), " 0"},
        {Variant(3.0F), " 3"},
        {Variant(12345678.0F), " 1.234568E+07"},
        {Variant(1.5e-7F), " 1.5E-07"},
        {Variant(1.0 / 3), " 0.333333333333333"},
        {Variant(-1e20), "-1E+20"},
        {Variant(4294967295.0), " 4294967295"},
        {Variant(-0.0), " 0"},
        {Variant(std::numeric_limits<double>::infinity()), " inf"},
        {Variant(std::int16_t(-3)), "-3"},
        {Variant(42), "42"},
        {Variant(QString("2.5")), "2.5"},
    };
    for (const auto language : {core::Language::German, core::Language::English}) {
        core::setLanguage(language);
        CZqSaxWrite writer;
        writer.startDocument(100);
        QString expected;
        for (const auto& [value, text] : cases) {
            writer.addLeave("N", value);
            expected += "<N V=\"" + text + "\"/>";
        }
        // A plain leaf takes its text as given, with no blank in front and no change to the
        // exponent, but markup characters are still escaped: a<b is written as a&lt;b.
        writer.addPlainLeave("P", QLatin1String("1e+20"));
        writer.addPlainLeave("Q", QLatin1String("a<b"));
        expected += R"(<P V="1e+20"/><Q V="a&lt;b"/>)";
        EXPECT_EQ(writer.endDocument(),
                  R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)" + wrapped(expected));
    }
    // The loop ends in English and the setting belongs to no object of this test, so it is put
    // back here.
    core::setLanguage(core::Language::German);
}

/// Walks a document as the fuzz target does: what each element is, and how the walk ended.
QStringList walk(const QString& text, std::uint8_t skipping) {
    QStringList trace;
    CZqSaxRead reader;
    try {
        // Starting belongs inside the try block, since a document can be refused before its first
        // element is reached.
        reader.startParseXML(text, 100);
        for (int step = 0; reader.isParsing(); ++step) {
            if (reader.testBranch()) {
                // takeBranch reads the identifier without moving on, so the branch can afterwards
                // be either skipped or entered.
                trace << "branch " + reader.getCurBranchName() + " " + reader.takeBranch();
                // Bit number step modulo 8 decides whether this branch is skipped. With 0x55 the
                // even steps skip and the odd ones enter. Leaves count as steps too, elements
                // inside a skipped branch do not.
                if (skipping & (1 << (step % 8)))
                    reader.skipBranch();
                else
                    reader.nextParse();
            } else {
                // The name has to be fetched first, because readLeave moves the reader on to the
                // next element.
                const QString name = reader.getCurLeaveName();
                trace << "leaf " + name + " " + reader.readLeave();
            }
        }
    } catch (const core::Error& error) {
        // The refusal becomes the last entry, so the comparison covers where and why a walk
        // stopped as well as what it saw.
        trace << error.description();
    }
    return trace;
}

/// The same walk straight on the standard stream reader.
QStringList walkWithStandardReader(const QString& text, std::uint8_t skipping) {
    QStringList trace;
    QXmlStreamReader reader(text);
    int depth = 0;
    // Moves to the next tag and keeps the depth: 1 for a start tag, -1 for an end tag, 0 at the
    // end or after an error. A document type declaration is turned into an error here, because Qt
    // alone would accept it.
    const auto step = [&] {
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::DTD)
                reader.raiseError("A document type declaration is not allowed.");
            if (reader.isStartElement())
                return ++depth, 1;
            if (reader.isEndElement())
                return --depth, -1;
        }
        return 0;
    };
    // Steps over the root, which the walk being compared does not report either.
    step();
    bool afterLeaf = false;
    for (int element = 0;; ++element) {
        int token = step();
        // Passes over end tags, among them the one of a leaf just reported, until an element
        // starts or the input ends.
        while (token == -1)
            token = step();
        if (token == 0)
            break;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString first = attributes.isEmpty() ? QString() : attributes.first().value().toString();
        // An element is a leaf if its first attribute is called V. One without attributes, or with
        // another one first, is a branch.
        afterLeaf = !attributes.isEmpty() && attributes.first().name() == u"V";
        if (afterLeaf) {
            trace << "leaf " + reader.name().toString() + " " + first;
            continue;
        }
        trace << "branch " + reader.name().toString() + " " + first;
        // Reads on until the depth is back to that of the branch's parent, which means its own end
        // tag has been passed. The second condition ends the loop if the input breaks off before
        // that.
        if (skipping & (1 << (element % 8)))
            for (const int outer = depth - 1; depth > outer && step() != 0;) {
            }
    }
    // A leaf is read together with the way to the next element, so a fault on that way takes it along.
    if (reader.hasError() && afterLeaf)
        trace.removeLast();
    // Rebuilds the message of the reader under test, so line, column and reason must agree as
    // well.
    if (reader.hasError())
        trace << QString("ZqSaxRead: error in XML, line %1, column %2: %3")
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber())
                     .arg(reader.errorString());
    return trace;
}

// For the first body, entering everything gives "branch A 1", "leaf b 1", "leaf c ", "branch D ",
// "leaf e 2". Skipping the first branch leaves just "branch A 1" and "leaf e 2".
TEST(XmlReader, ReadsEveryDocumentAsTheStandardStreamReaderDoes) {
    // Plain parts that the quick path reads, and others that it leaves to the full parser, early and late.
    const QStringList bodies = {
        R"(<A I="1"><b V="1"/><c V=""/><D/></A><e V="2"/>)",
        R"(<A I='1' ><b  V = "&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#9;&#10;&#13;" /></A ><e V="3"/>)",
        "<A I=\"1\"><b V=\"x\ty\r\nz\"/></A><c V=\"1\"/>",
        R"(<A I="1"><b V="1"/><!-- note --><c V="2"/><D><e V="3"/></D></A><f V="4"/>)",
        R"(<A I="1"><b V="1"/><?pi x?><c V="2"/></A><d V="3"/>)",
        R"(<A I="1">text<b V="1"/><![CDATA[x]]></A><c V="2"/>)",
        R"(<A xmlns="urn:a" I="1"><p:b xmlns:p="urn:p" V="1"/></A><c V="2"/>)",
        R"(<Größe I="ä"><b V="€ 𝄞"/></Größe><c V="&#xFFFE;"/>)",
        R"(<A I="1"><b V="1"/></B><c V="2"/>)",
        R"(<A I="1"><b V="1" V="2"/></A>)",
        R"(<A I="1"><b V="1"W="2"/></A>)",
        R"(<A I="1"><b V="&x;"/><b V="&#0;"/></A>)",
        R"(<A I="1"><b V="<"/></A>)",
        "<A I=\"1\"><b V=\"\x01\"/></A>",
        R"(<A I="1"><b V="1"/>)",
        R"(<A I="1"/><b V="1"/>)",
    };
    // Each body is tried without and with the declaration the writer produces, since a walk may
    // begin differently in the two cases.
    QStringList documents;
    for (const QString& body : bodies)
        documents << wrapped(body) << R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)" + wrapped(body);
    // The remaining documents vary what stands around the root: another declaration, a comment, a
    // second root or loose text after it, and a blank before it.
    documents << R"(<?xml version="1.0"?>)" + wrapped(bodies[0]) << wrapped(bodies[0]) + "<!-- end -->"
              << wrapped(bodies[0]) + "<second/>" << wrapped(bodies[0]) + " junk"
              << " " + wrapped(bodies[0]);
    // The three masks enter every branch, skip every branch, and skip on every other step, so
    // faults are met both while entering and while skipping.
    for (const QString& document : documents)
        for (const std::uint8_t skipping : {0x00, 0xFF, 0x55}) {
            SCOPED_TRACE(document.toStdString() + " skipping " + std::to_string(skipping));
            EXPECT_EQ(walk(document, skipping), walkWithStandardReader(document, skipping));
        }
}

TEST(XmlReader, ReadsNumbersInPlaceAsTheirTextWouldBeRead) {
    // Each value read as a number and as a whole number, on the quick path and, after a comment, on the full
    // parser's; the answer or the refusal must be that of the value's own text.
    const QStringList values = {"12",   "-7",        "007",        " 5 ",         "1.5",       "2,5",
                                "-2.5", "1E+03",     "1e3",        "&#49;2",      "",          "abc",
                                "-",    "999999999", "2147483648", "-2147483649", "1234567890"};
    // Brings answers and refusals into one form, so that two calls can be compared even when both
    // of them throw.
    const auto asText = [](const std::function<Variant()>& read) {
        try {
            return read().toString(core::Notation::File);
        } catch (const core::Error& error) {
            return "refused: " + error.description();
        }
    };
    for (const QString& before : {QString(), QString("<!-- note -->")}) {
        QString body = before;
        for (const QString& value : values)
            body += "<n V=\"" + value + "\"/><i V=\"" + value + "\"/>";
        // Two readers go through the same body in step. One converts in place, the other fetches
        // the text first and converts it afterwards.
        CZqSaxRead inPlace;
        CZqSaxRead asTexts;
        inPlace.startParseXML(wrapped(body), 100);
        asTexts.startParseXML(wrapped(body), 100);
        for (const QString& value : values) {
            SCOPED_TRACE((before + value).toStdString());
            // Each value stands in two leaves, n and i, and both readers must take both. A refused
            // value must therefore still be passed over, or the next read would meet the wrong
            // name and the answers would differ.
            EXPECT_EQ(asText([&] { return Variant(inPlace.readLeaveNumber("n")); }),
                      asText([&] { return Variant(Variant(asTexts.readLeave("n")).toDouble()); }));
            EXPECT_EQ(asText([&] { return Variant(inPlace.readLeaveInt("i")); }),
                      asText([&] { return Variant(Variant(asTexts.readLeave("i")).toInt()); }));
        }
        // The body is used up exactly, which shows that no refusal left a leaf behind.
        EXPECT_FALSE(inPlace.isParsing());
    }
}

TEST(XmlReader, SkipsBranchesAndChecksKindAndName) {
    CZqSaxRead reader;
    reader.startParseXML(wrapped(R"(<A><B I="1"><c V="x"/><D/></B></A> <e V="1"/><f V="2"/>)"), 100);
    EXPECT_EQ(failure([&] { reader.startParseXML(wrapped(""), 100); }), "ZqSaxRead is parsing");
    // A branch without an identifier answers with an empty text. Taking it does not move the
    // reader, so the next two calls still deal with A.
    EXPECT_EQ(reader.takeBranch("A"), "");
    EXPECT_EQ(failure([&] { reader.takeLeave(); }), "ZqSaxRead: isn't a leave");
    // Passes B and everything inside it along with A, and arrives at e. The blank before e is no
    // element.
    reader.skipBranch();
    EXPECT_EQ(failure([&] { reader.takeLeave("f"); }), "ZqSaxRead: name is: 'e' not: 'f'");
    EXPECT_EQ(failure([&] { reader.getCurBranchName(); }), "ZqSaxRead: isn't a branch");
    // Works on a leaf as well: it passes e and arrives at f, which the two refused calls before it
    // had not done.
    reader.skipBranch();
    EXPECT_EQ(reader.readLeave("f"), "2");
    // Reading the last leaf ended the parsing by itself, so there is no version left to ask for.
    EXPECT_EQ(failure([&] { reader.version(); }), "ZqSaxRead isn't parsing");

    // A refused start must not leave the reader in its parsing state, otherwise the following
    // starts would fail with "is parsing".
    EXPECT_EQ(failure([&] { reader.startParseXML(wrapped("", 105), 104); }), "ZqSaxRead: ZqXml has future version");
    EXPECT_EQ(failure([&] { reader.startParseXML("<Other version='100'/>", 100); }), "ZqSaxRead: not an ZqXml");
    reader.startParseXML(wrapped(""), 100);
    EXPECT_FALSE(reader.isParsing());
}

// The document must answer false for each of these files, and the pull reader may throw at the
// start or on the way but must not remain in its parsing state.
TEST(Xml, CutOffBinaryAndHostileFilesAreRefused) {
    const QString path = tempPath("bad.xml");
    core::writeFile(tempPath("secret"), "secret");
    documentOf(R"(<A I="1"><b V="ü"/></A>)").save(path);
    const QByteArray whole = core::readFile(path);

    // The bytes come from a formula, so each run tests the same noise.
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>(i * i * 31 + i);
    // Noise without and with a byte-order mark, 200000 elements that are opened and not closed,
    // and a declaration whose entity points to the file written above.
    QList<QByteArray> files = {
        noise, "\xFF\xFE" + noise, "<Talvero version='100'>" + QByteArray("<a>").repeated(200'000),
        ("<!DOCTYPE Talvero [<!ENTITY x SYSTEM 'file://" + tempPath("secret") + "'>]>" + wrapped("<a>&x;</a>"))
            .toUtf8()};
    // Begins with an empty file and grows in steps of 7, so every other cut goes through the
    // middle of a two-byte character. At least six bytes are missing each time.
    for (qsizetype size = 0; size < whole.size() - 5; size += 7)
        files << whole.first(size);
    // A second byte-order mark: the quick scanner reads past it, the full parser refuses the declaration behind it,
    // so when the scanner hands over it must not wait for start tags that the full parser never reaches.
    files << "\xFF\xFE\xFF\xFE" +
                 core::toUtf16LE(
                     QString(R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?><Talvero version="100">)"
                             R"(<a V="1"/>x</Talvero>)"));

    for (const QByteArray& bytes : files) {
        core::writeFile(path, bytes);
        EXPECT_FALSE(CZqXml().init(path, 100));
        CZqSaxRead reader;
        // The error itself does not matter here. It is caught so that the state after it can be
        // checked.
        errorOf([&] {
            for (reader.startParse(path, 100); reader.isParsing();)
                reader.nextParse();
        });
        EXPECT_FALSE(reader.isParsing());
    }
    // This text is well formed, so it is the depth of nesting alone that gets it refused.
    EXPECT_FALSE(CZqXml().initXML(wrapped(QString("<a>").repeated(200'000) + QString("</a>").repeated(200'000)), 100));
}

// Loading fails without an exception and leaves an empty document that still knows its path.
// Saving then puts a valid file there, while the unreadable content is kept under another name.
TEST(XmlDocument, AMalformedFileSurvivesTheNextSave) {
    const QString path = tempPath("plant.xml");
    for (const char* content : {"<Talvero version='100'><first", "<second"}) {
        core::writeFile(path, content);
        EXPECT_FALSE(CZqXml().init(path, 100));
        CZqXml xml;
        EXPECT_FALSE(xml.init(path, 100));
        EXPECT_TRUE(xml.isEmpty());
        xml.save();
        EXPECT_TRUE(CZqXml().init(path, 100));
    }
    // The first free name is used: the second content finds ".damaged" taken and goes to
    // ".damaged2". Although each content failed to load twice, there is one copy of each.
    EXPECT_EQ(core::readFile(path + ".damaged"), "<Talvero version='100'><first");
    EXPECT_EQ(core::readFile(path + ".damaged2"), "<second");
    EXPECT_FALSE(core::fileExists(path + ".damaged3"));
}

TEST(XmlDocument, InitChecksPathRootAndVersion) {
    CZqXml xml;
    EXPECT_EQ(failure([&] { xml.XML(); }), "ZqXml not initialized");
    EXPECT_THAT(failure([&] { xml.init(tempPath("no/such.xml"), 100); }), HasText("' not valid"));
    // A wrong root and a missing version get the same answer, since both are needed to recognise a
    // document.
    for (const char* text : {"<Other version='100'/>", "<Talvero/>"})
        EXPECT_EQ(failure([&] { xml.initXML(text, 100); }), "not a ZqXml");
    // The error comes after loading, so the document is in place with its version 101, and another
    // start is refused until clear is called.
    EXPECT_EQ(failure([&] { xml.initXML(wrapped("", 101), 100); }), "ZqXml has future version");
    EXPECT_EQ(xml.version(), 101);
    EXPECT_EQ(failure([&] { xml.initXML({}, 100); }), "ZqXml already initialized");
    // A document started from text has no path, so saving needs one as argument.
    EXPECT_EQ(failure([&] { xml.save(); }), "path is empty");

    xml.clear();
    // A file that does not exist is no error as long as its directory does. The answer is false,
    // nothing is created yet, and the path is kept for the later save.
    EXPECT_FALSE(xml.init(tempPath("new.xml"), 102));
    EXPECT_FALSE(core::fileExists(tempPath("new.xml")));
    // The version set last is the one written. With 102 in the file, the second document could not
    // open it with a limit of 100.
    xml.setVersion(100);
    xml.save();
    CZqXml again;
    EXPECT_TRUE(again.init(tempPath("new.xml"), 100));
    EXPECT_EQ(again.version(), 100);
}

TEST(XmlDocument, EachStepToASiblingEntersItAndOnePopLeadsToTheParent) {
    CZqXml xml = documentOf(R"(<Row><P/><Q V="1"/><R/><S/></Row>)");
    ASSERT_TRUE(xml.getFirstBranch("Row"));
    ASSERT_TRUE(xml.takeFirstBranch("P"));
    // Leaf Q lies between the two branches and is passed over, because the step looks at branches
    // alone.
    ASSERT_TRUE(xml.takeNextBranch("R"));
    ASSERT_TRUE(xml.takeNextBranch());
    EXPECT_EQ(xml.getCurBranchName(), "S");
    EXPECT_FALSE(xml.takeNextBranch());
    // A pop goes to the parent of the current element, not back to the sibling visited before:
    // from S it leads to Row and not to R.
    xml.popBranch();
    EXPECT_EQ(xml.getCurBranchName(), "Row");
    xml.popBranch();
    EXPECT_EQ(xml.getBranchCount(), 1);
    // The two sibling steps are still on the stack: two more pops before the root refuses.
    xml.popBranch();
    xml.popBranch();
    EXPECT_EQ(failure([&] { xml.popBranch(); }), "ZqXml on root");
}

TEST(XmlDocument, NestedWalksKeepTheirPlaces) {
    CZqXml xml = documentOf(R"(<Row I="a"><P/><x V="0"/><Q/></Row><Other/><Row I="b"><R/><S/><T/></Row><Row I="c"/>)");
    QString seen;
    for (bool row = xml.getFirstBranch("Row"); row; row = xml.getNextBranch("Row")) {
        seen += xml.getCurBranchID().toString();
        // A branch without children is not entered, so there is no level to give back and the pop
        // must be left out.
        if (!xml.takeFirstBranch())
            continue;
        do
            seen += xml.getCurBranchName();
        while (xml.takeNextBranch());
        xml.popBranch();
    }
    EXPECT_EQ(seen, "aPQbRSTc");
    // Each step to a sibling laid a level on the stack (one in "a", two in "b"), which the walk leaves there.
    for (int surplus = 0; surplus < 3; ++surplus) {
        xml.popBranch();
        EXPECT_EQ(xml.getBranchCount(), 4) << surplus;
    }
    // The outer walk has given back its own level when it found no further Row, so nothing but the
    // three surplus levels was left.
    EXPECT_EQ(failure([&] { xml.popBranch(); }), "ZqXml on root");
    // With a name, the take call insists that the very next branch bears it and throws otherwise.
    // It does not search on as getFirstBranch does. The cursor stays where it was.
    EXPECT_EQ(failure([&] { xml.takeFirstBranch("Other"); }), "ZqXml name of current branch isn't 'Other'");
    EXPECT_EQ(xml.getBranchCount(), 4);
    // Position -1 stands for the last branch of that name.
    ASSERT_TRUE(xml.getBranchNo(-1, "Row"));
    EXPECT_EQ(xml.getCurBranchID(), Variant("c"));
}

// The quote in "it's" is compared as a plain character and the number 3 matches the text "3". The
// last identifier looks like part of a query but equals none of the three, so nothing is found.
TEST(XmlDocument, AnIdentifierIsOnlyEverCompared) {
    CZqXml xml = documentOf(R"(<Row I="it's"/><Row I="3"/><Row I="3"/>)");
    EXPECT_EQ(xml.getBranchCount("Row", "it's"), 1);
    EXPECT_EQ(xml.getBranchCount("Row", 3), 2);
    EXPECT_FALSE(xml.getFirstBranch("Row", "x' or @I='3"));
}

TEST(XmlDocument, BranchesMoveAndPositionsFollow) {
    const QString rows = R"(<Row I="a"/><Row I="b"/><Row I="c"/><End I="z"/>)";
    // Row b is moved, and positions count the other branches of the given name: 0 puts it before
    // a, 1 between a and c, and 9 or -1 behind the last Row. With an empty name all branches
    // count, so -1 puts it behind z.
    const struct {
        int position;
        const char* name;
        const char* order;
    } moves[] = {{0, "Row", "bacz"}, {1, "Row", "abcz"}, {9, "Row", "acbz"}, {-1, "Row", "acbz"}, {-1, "", "aczb"}};
    for (const auto& move : moves) {
        CZqXml xml = documentOf(rows);
        xml.getBranchNo(1, "Row");
        xml.moveCurBranch(move.position, move.name);
        EXPECT_EQ(idsOf(xml), move.order);
    }

    CZqXml xml = documentOf(rows);
    xml.getBranchNo(1, "Row");
    // After the copy the cursor stands on the first of the two equal rows, so renaming it gives a,
    // n, b, c, z. Deleting Row number 2 removes b, and number 2 then means c.
    xml.copyCurBranch();
    xml.setCurBranchID("n");
    xml.popBranch();
    xml.getBranchNo(2, "Row");
    // Deleting leaves the branch as well, so the next search starts at the root without a pop.
    xml.delCurBranch();
    xml.getBranchNo(2, "Row");
    EXPECT_EQ(xml.getCurBranchXML(), R"(<Row I="c"/>)");
    EXPECT_EQ(idsOf(xml), "ancz");
}

TEST(XmlDocument, LeavesAreWalkedChangedAndOutliveTheirRemoval) {
    CZqXml xml = documentOf(R"(<B><v V="1"/><Sub/><w V="Wahr"/><v V="2"/></B>)");
    EXPECT_EQ(failure([&] { xml.getCurLeave(); }), "ZqXml no current leave");
    xml.takeFirstBranch();
    // setLeave changes a leaf that exists and does not create one. Reading with a default, as two
    // lines further on, accepts a missing leaf.
    EXPECT_EQ(failure([&] { xml.setLeave("x", 1); }), "ZqXml has no leave: x");
    EXPECT_TRUE(xml.leaveBool("w"));
    EXPECT_EQ(xml.leaveInt("x", 9), 9);

    int sum = 0;
    Variant value;
    for (bool more = xml.getFirstLeave("v", value); more; more = xml.getNextLeave("v", value))
        sum += value.toInt();
    EXPECT_EQ(sum, 3);

    xml.takeFirstLeave("v");
    // Of the two equal leaves the current one becomes 5 and moves behind the last, so the 1 stays
    // at the front and the 5 ends up at the back.
    xml.copyCurLeave();
    xml.setCurLeave(5);
    xml.moveCurLeave(-1);
    xml.takeFirstLeave();
    xml.takeNextLeave("w");
    xml.delCurLeave();
    // The deleted leaf remains the current one and can still be asked for its name.
    EXPECT_EQ(xml.getCurLeaveName(), "w");
    EXPECT_EQ(xml.getCurBranchXML(), R"(<B><v V="1"/><Sub/><v V="2"/><v V="5"/></B>)");

    // Makes the first v the current leaf. Its value must still be readable after the whole branch
    // around it is gone.
    xml.getLeave("v");
    xml.delCurBranch();
    EXPECT_EQ(xml.getCurLeave(), Variant("1"));
    EXPECT_TRUE(xml.isEmpty());
}

TEST(XmlDocument, TakesABareElementAsBranch) {
    CZqXml xml(100);
    EXPECT_EQ(failure([&] { xml.pushBranchXML(""); }), "XML is empty");
    EXPECT_EQ(failure([&] { xml.pushBranchXML("<a>"); }), "error in XML");
    // The declaration counts as a node next to the element, so this is more than the one child
    // that is accepted.
    EXPECT_EQ(failure([&] { xml.pushBranchXML("<?xml version='1.0'?><a/>"); }), "XML hasn't one child");
    // A whole document goes in as an ordinary branch, root included. Its version 101 is not held
    // against the 100 of the outer one, and the cursor stands inside it afterwards, where the leaf
    // is added.
    xml.pushBranchXML(wrapped("<A/>", 101));
    xml.addLeave("b", 1);
    EXPECT_EQ(xml.XML(), wrapped(wrapped(R"(<A/><b V="1"/>)", 101)));
}

TEST(XmlDocument, WorkInABranchAlwaysBringsTheCursorBack) {
    CZqXml xml(100);
    for (const int id : {1, 2, 3})
        xml.addBranch("Row", id, [&] { xml.pushBranch("LeftOpen"); });
    errorOf([&] { xml.inBranch("Row", 2, [&] { xml.getLeave("missing"); }); });
    // Deletes during the walk: the rows 1 and 3 go, and the walk still has to reach each row once.
    xml.forEachBranch("Row", [&] {
        if (xml.getCurBranchID().toInt() != 2)
            xml.delCurBranch();
    });
    EXPECT_EQ(xml.getCurBranchXML(), wrapped(R"(<Row I="2"><LeftOpen/></Row>)"));
}

}  // namespace
}  // namespace corelib
