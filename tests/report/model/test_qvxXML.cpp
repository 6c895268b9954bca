/*
 * Checks how XML bytes become a tree of TqvxXMLItem and how the tree becomes bytes again, through
 * a whole document or through the reader and writer directly. Most checks load from a memory
 * buffer, compare a short text picture of the tree, and often save and load once more. Other
 * checks hold the reader's ways of taking in an element against each other: as a tree, as a raw
 * copy, or tag by tag. The file-based checks deal with elements marked ld="0", whose children stay
 * in the file until they are asked for, so there the order of load, unload and save matters.
 */
#include "qvxXML.h"

#include "FormatSettings.h"
#include "SysUtils.h"
#include "Variant.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Compact picture of a tree: name{text}[children], so a table can state the expected shape.
QString xmlTestShape(const TqvxXMLItem *item)
{
    QString s = item->Name();
    // Text() is the raw attribute text, still escaped, so a shape shows references such as &#34;
    // as they stand in the file. Content between tags does not appear in it.
    if (!item->Text().isEmpty())
        s += QLatin1Char('{') + item->Text() + QLatin1Char('}');
    if (item->Count() > 0) {
        s += QLatin1Char('[');
        for (int i = 0; i < item->Count(); ++i) {
            if (i > 0)
                s += QLatin1Char(',');
            s += xmlTestShape(item->Items(i));
        }
        s += QLatin1Char(']');
    }
    return s;
}

// A document loaded from a stream is read completely, including the children of elements marked
// ld="0". Only the tests that use LoadFromFile see partial loading.
void xmlTestLoad(TqvxXMLDocument &doc, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    doc.LoadFromStream(&buffer);
}

QByteArray xmlTestSave(TqvxXMLDocument &doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SaveToStream(&buffer);
    return buffer.data();
}

} // namespace

TEST(qvxXML, EscapeAndUnescapeTables)
{
    // A one-character string holding NUL. It is joined on at run time because a plain C string
    // would end at that character.
    const QString nul(QChar(0));
    struct Case {
        QString Plain;
        QString Escaped;
    } cases[] = {
        {QStringLiteral("a<b>&\"c"), QStringLiteral("a&#60;b&#62;&#38;&#34;c")},
        {QStringLiteral("x\r\ny"), QStringLiteral("x&#13;&#10;y")},
        // Every ampersand is escaped, so texts that look like references come back as written.
        {QStringLiteral("&quot;"), QStringLiteral("&#38;quot;")},
        {QStringLiteral("say &quot;hi&quot; &amp; &#65; &lt;"),
         QStringLiteral("say &#38;quot;hi&#38;quot; &#38;amp; &#38;#65; &#38;lt;")},
        {QStringLiteral("tab\there 你好"), QStringLiteral("tab\there 你好")},
        {QStringLiteral("ab") + nul, QStringLiteral("ab&#0;")},
        {QString(), QString()},
    };
    // Each row is checked in both directions, so it has to be reversible. Spellings that can only
    // be read stand in the second table.
    for (const Case &c : cases) {
        EXPECT_EQ(EscapeXmlText(c.Plain), c.Escaped) << c.Plain.toStdString();
        EXPECT_EQ(UnescapeXmlText(c.Escaped), c.Plain) << c.Escaped.toStdString();
    }
    // Files written before every ampersand was escaped still read "&quot;" as a double quote.
    EXPECT_EQ(UnescapeXmlText(QStringLiteral("a&quot;b")), QStringLiteral("a\"b"));

    // A NUL survives in a text under 32 characters; in a longer one it comes back as a blank.
    const QString shortText = QString(30, QLatin1Char('a')) + nul;
    // 31 letters and the NUL make 32 characters, the shortest text where the NUL is lost. The one
    // above has 31 and keeps it.
    const QString longText = QString(31, QLatin1Char('a')) + nul;
    EXPECT_EQ(UnescapeXmlText(EscapeXmlText(shortText)), shortText);
    EXPECT_EQ(UnescapeXmlText(EscapeXmlText(longText)), QString(32, QLatin1Char('a')).replace(31, 1, QLatin1Char(' ')));

    // These rows only hold for reading. Decimal codes and hexadecimal ones after x or $ are
    // accepted: 65, x42 and $43 give A, B and C. For 65601 the rest after 65536 is 65, which is A
    // again. What does not form a reference stays as it was.
    struct Unescape {
        const char *In;
        const char *Out;
    } unescapes[] = {
        {"&amp;lt;", "&lt;"},   // a replacement is not examined again
        {"&lt;&gt;&quot;&amp;", "<>\"&"},
        {"&#65;&#x42;&#$43;", "ABC"},
        {"&#65601;", "A"},      // codes are taken modulo 65536
        {"a&", "a&"},           // the last character is never examined
        {"&#1", "&#1"},         // too short for a reference
        {"&#12 no end", "&#12 no end"},
        {"&foo; & x", "&foo; & x"},
        {"AT&T", "AT&T"},
    };
    for (const Unescape &u : unescapes)
        EXPECT_EQ(UnescapeXmlText(QString::fromUtf8(u.In)), QString::fromUtf8(u.Out)) << u.In;
    // A reference that is closed by a semicolon but holds no number raises, unlike the unclosed
    // "&#12 no end" above, which is kept as text.
    EXPECT_THROW(UnescapeXmlText(QStringLiteral("&#1a;x")), EConvertError);
    EXPECT_THROW(UnescapeXmlText(QStringLiteral("&#;;x")), EConvertError);
}

TEST(qvxXML, ReaderAcceptsAndRejects)
{
    // End tags match in any case, and the root may lack its end tag, but a wrong one is refused.
    // Text content is dropped. A comment does not end at "--->", so in one row it runs on to the
    // next "-->", and in the other it swallows the root and leaves a nameless item. A leading byte
    // order mark is skipped, while a missing declaration is an error.
    struct Case {
        const char *Xml;
        const char *Shape; // nullptr: "Invalid file format"
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><A><B/></a>", "A[B]"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><A><B/>", "A[B]"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><A><B/></C>", nullptr},
        {"<?xml version=\"1.0\"?><!-- a --><A/>", "A"},
        {"<?xml version=\"1.0\"?><A>text</A>", "A"},
        {"<?xml version=\"1.0\"?><!---->   <A x=\"1\" />", "A{x=\"1\"}"},
        {"<?xml version=\"1.0\"?><!-- x ---> --><A/>", "A"},
        {"<?xml version=\"1.0\"?><!-- x ---><A/>", ""},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><R a=\"1\"><S b=\"2\"/><T></T></R>", "R{a=\"1\"}[S{b=\"2\"},T]"},
        {"", nullptr},
        {"<A/>", nullptr},
        {"<?xml version=\"1.0\"?><A <B/>", nullptr},
        {"<?xml version=\"1.0\"?><A x=\"1", nullptr},
    };
    for (const Case &c : cases) {
        TqvxXMLDocument doc;
        // Nothing is compared after a refusal, since the shape of a half-read document is not part
        // of the rule.
        if (!c.Shape) {
            EXPECT_THROW(xmlTestLoad(doc, QByteArray(c.Xml)), TqvxInvalidXMLException) << c.Xml;
            continue;
        }
        xmlTestLoad(doc, QByteArray(c.Xml));
        EXPECT_EQ(xmlTestShape(doc.Root()), QString::fromUtf8(c.Shape)) << c.Xml;
    }
}

TEST(qvxXML, DeclarationDecidesAttributeEncoding)
{
    struct Case {
        QByteArray Declaration;
        bool Old;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>", false},
        {"<?xml version=\"1.1\" encoding=\"utf-8\"?>", false},
    };
    const QString chinese = QStringLiteral("报表");
    for (const Case &c : cases) {
        // The bytes are encoded as the declaration says, so both formats have to give the same
        // string. Decoding by the wrong rule would garble the two characters.
        const QByteArray attribute = c.Old ? qvxXMLAnsiFromUnicode(chinese) : chinese.toUtf8();
        TqvxXMLDocument doc;
        xmlTestLoad(doc, c.Declaration + "<A t=\"" + attribute + "\"/>");
        EXPECT_EQ(doc.OldVersion(), c.Old);
        EXPECT_EQ(doc.Root()->Prop(QStringLiteral("t")), chinese) << c.Declaration.constData();
    }
    // Element names travel in the ANSI code page in both formats.
    TqvxXMLDocument doc;
    xmlTestLoad(doc, "<?xml version=\"1.1\"?><" + qvxXMLAnsiFromUnicode(chinese) + "/>");
    EXPECT_EQ(doc.Root()->Name(), chinese);
}

TEST(qvxXML, StreamIsLeftJustAfterTheRootElement)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<R>\r\n  <A/>\r\n</R>";
    // Other data may follow the root in the same stream. It holds a comment and a CDATA section,
    // so a reader that looked further would take it for markup.
    const QByteArray tail = "<DataStruct><!-- notice --><![CDATA[{\"Tables\":[]} <x>]]></DataStruct>";
    // One root ends with an end tag and the other closes itself, as both ways of ending have to
    // stop at the same point.
    for (const QByteArray &body : {head, QByteArray("<?xml version=\"1.0\"?><R/>")}) {
        QBuffer buffer;
        buffer.setData(body + tail);
        buffer.open(QIODevice::ReadOnly);
        TqvxXMLDocument doc;
        doc.LoadFromStream(&buffer);
        // The position has to be exact to the byte, because whoever reads next starts from it.
        // Whatever the reader fetched ahead has to be given back.
        EXPECT_EQ(buffer.pos(), body.size());
        EXPECT_EQ(buffer.readAll(), tail);
    }
}

TEST(qvxXML, NestingDepthIsCapped)
{
    // The tags are never closed. That is enough here, because the end of the input closes open
    // elements, so only the depth can cause a refusal.
    auto nested = [](int depth) {
        QByteArray xml = "<?xml version=\"1.0\"?>";
        for (int i = 0; i < depth; ++i)
            xml += "<a>";
        return xml;
    };
    TqvxXMLDocument doc;
    // With the root at level 0, MaxDepth + 1 tags put the innermost element exactly at level
    // MaxDepth, the last one allowed.
    EXPECT_NO_THROW(xmlTestLoad(doc, nested(TqvxXMLReader::MaxDepth + 1)));
    try {
        xmlTestLoad(doc, nested(100000));
        FAIL() << "deep nesting was accepted";
    } catch (const TqvxInvalidXMLException &e) {
        // The message keeps the general beginning and adds the reason, so the cap can be told
        // apart from other format errors.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Invalid file format")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("nested")));
    }
}

// Copying an element without building it must give exactly what reading it into a tree and
// writing the tree gives, and must fail (or end the enclosing element) where reading does.
TEST(qvxXML, CopiedElementIsWhatTheWriterWritesOfTheReadElement)
{
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>";
    const QByteArray ansi = "<?xml version=\"1.0\"?>";
    const QByteArray chinese = QStringLiteral("报表").toUtf8();
    const QByteArray chineseAnsi = qvxXMLAnsiFromUnicode(QStringLiteral("报表"));
    // Inside <a> at level 0 the innermost of these stands at level MaxDepth + 2, beyond the cap,
    // so the copy has to refuse it just as the tree reader does.
    QByteArray deep;
    for (int i = 0; i < TqvxXMLReader::MaxDepth + 2; ++i)
        deep += "<d>";
    // The rows vary blanks around names and attributes, the place of the ld="0" mark, empty
    // elements with and without an end tag, dropped text and comments, and both attribute
    // encodings, including bytes that are not valid UTF-8. The last ones are broken or end early.
    const QByteArray cases[] = {
        utf8 + "<a/>",
        utf8 + "<a x=\"1\"/>",
        utf8 + "<a x=\"1\" />",
        utf8 + "<a  x=\"1\"  >\r\n</a>",
        utf8 + "<a></a>",
        utf8 + "<a ></a >",
        utf8 + "<a ld=\"0\"></a>",
        utf8 + "<a x=\"1\" LD=\"0\"><b ld=\"0\"/><c ld=\"0\"><d/></c></a>",
        utf8 + "<a   x=\"1\"   ><b    /><c   ></c><d  ld=\"0\"/><e x=\"1\"  ld=\"0\"  /></a>",
        utf8 + "<a  ld=\"0\"><b ld=\"0\" x=\"1\"><c/></b></a>",
        utf8 + "<a/ x=\"1\">",
        utf8 + "<a>text<b y=\"&#60;\"/> more </A>",
        utf8 + "<a><!-- <no/> --><b></b>\r\n  <c z=\"q\"/><!----></a>",
        utf8 + "<a><b t=\"" + chinese + "\"><" + chineseAnsi + " u=\"\xFF\xFE\"/></b></a>",
        ansi + "<a><b t=\"" + chineseAnsi + "\"/></a>",
        utf8 + "<a><b></c></a>",
        utf8 + "<a><b>",
        utf8 + "<a><b></b><>",
        utf8 + "</a>",
        utf8 + "<a x=\"1",
        utf8 + "<a <b/>",
        utf8 + "<a>" + deep,
    };
    for (const QByteArray &xml : cases) {
        SCOPED_TRACE(xml.mid(utf8.size(), 80).toStdString());
        QBuffer treeIn;
        treeIn.setData(xml);
        treeIn.open(QIODevice::ReadOnly);
        TqvxXMLReader treeReader(&treeIn);
        // The declaration has to be read first, since it decides how the attribute bytes are
        // decoded.
        treeReader.ReadHeader();
        TqvxXMLItem item;
        // Three outcomes are kept apart: an element was read, an end tag stood there instead
        // (false without an exception), or the input was refused.
        bool treeRead = false;
        bool treeFailed = false;
        QByteArray written;
        try {
            treeRead = treeReader.ReadRootItem(&item);
            QBuffer out(&written);
            out.open(QIODevice::WriteOnly);
            TqvxXMLWriter writer(&out);
            writer.WriteItem(&item, 0);
            // Hands over what the writer still holds. Without it the expected bytes could be
            // incomplete.
            writer.Flush();
        } catch (const TqvxInvalidXMLException &) {
            treeFailed = true;
        }

        QBuffer copyIn;
        copyIn.setData(xml);
        copyIn.open(QIODevice::ReadOnly);
        TqvxXMLReader copyReader(&copyIn);
        copyReader.ReadHeader();
        QByteArray copied;
        // Once the tree reader has refused the input, the copy only has to refuse it too. Bytes
        // and positions are not compared then.
        if (treeFailed) {
            EXPECT_THROW(copyReader.CopyItem(copied, 0), TqvxInvalidXMLException);
            continue;
        }
        ASSERT_EQ(copyReader.CopyItem(copied, 0), treeRead);
        // Equal positions let a caller mix copied and parsed elements within one stream.
        EXPECT_EQ(copyReader.Position(), treeReader.Position());
        if (treeRead)
            EXPECT_EQ(copied.toStdString(), written.toStdString());
        else
            EXPECT_TRUE(copied.isEmpty());
    }
}

// The attribute text is what the writer writes back: blanks after the name and before the end of
// the tag are dropped (the writer puts back one separator), and so is the partial-loading mark
// wherever the writer puts it, on elements with or without children or attributes. Otherwise an
// element read, written and read again came back with other text.
TEST(qvxXML, AttributeTextReadsBackAsWritten)
{
    // Blanks between two attributes are kept, as in x="1"  y="2", and only those at the ends go.
    // Taking the mark out of the middle leaves one blank: x="1" ld="0" y="2" becomes x="1" y="2".
    struct Case {
        const char *Element;
        const char *Shape;
    } cases[] = {
        {"<B   x=\"1\"   ></B>", "R[B{x=\"1\"}]"},
        {"<B    ><C   /></B>", "R[B[C]]"},
        {"<B  x=\"1\"  y=\"2\"  />", "R[B{x=\"1\"  y=\"2\"}]"},
        {"<B  ld=\"0\"/>", "R[B]"},
        {"<B  ld=\"0\"><C/></B>", "R[B[C]]"},
        {"<B x=\"1\" ld=\"0\"/>", "R[B{x=\"1\"}]"},
        {"<B x=\"1\"  ld=\"0\"><C/></B>", "R[B{x=\"1\"}[C]]"},
        {"<B ld=\"0\" x=\"1\"></B>", "R[B{x=\"1\"}]"},
        {"<B x=\"1\" ld=\"0\" y=\"2\"></B>", "R[B{x=\"1\" y=\"2\"}]"},
    };
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><R>";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Element);
        TqvxXMLDocument doc;
        xmlTestLoad(doc, head + c.Element + "</R>");
        EXPECT_EQ(xmlTestShape(doc.Root()), QString::fromUtf8(c.Shape));
        // Written with the mark, as a store writes its later pages, and read again.
        doc.Root()->Items(0)->SetUnloadable(true);
        // The bytes now carry the mark again. Were it kept in the text on reading, each further
        // save would add another one.
        const QByteArray saved = xmlTestSave(doc);
        TqvxXMLDocument again;
        xmlTestLoad(again, saved);
        EXPECT_EQ(xmlTestShape(again.Root()), QString::fromUtf8(c.Shape)) << saved.toStdString();
    }
}

// The element-by-element reading of a document: a start tag, children taken one way or the
// other, the end tag, which may be required.
TEST(qvxXML, StreamedDocumentEndsWhereTheTreeReaderEnds)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>";
    struct Case {
        QByteArray Xml;
        // All rows with nullptr lack a proper </R>. The tree reader tolerates a missing end tag,
        // so a caller who needs a complete document has to ask for it.
        const char *Shape; // nullptr: refused when the end tag is required
    } cases[] = {
        {head + "<R a=\"1\"><S><T/></S><U x=\"2\" ld=\"0\"><V/></U></R>", "R{a=\"1\"}[S[T],U{x=\"2\"}[V]]"},
        {head + "<R><S><T/></S></r>", "R[S[T]]"},
        {head + "<R><S><T/></S>", nullptr},
        {head + "<R><S><T/>", nullptr},
        {head + "<R><S/><>", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Xml.mid(head.size()).toStdString());
        QBuffer in;
        in.setData(c.Xml);
        in.open(QIODevice::ReadOnly);
        TqvxXMLReader reader(&in);
        reader.ReadHeader();
        TqvxXMLItem root;
        // Reads only the start tag. The caller then has to take the children itself and finish
        // with ReadEndTag.
        ASSERT_EQ(reader.ReadStartTag(&root, 0), TqvxXMLReader::TTag::Open);
        for (;;) {
            auto child = std::make_unique<TqvxXMLItem>();
            // End means that no further child follows. This covers a real end tag as well as the
            // end of the input, which is why the loop also stops on the truncated rows and the
            // difference shows only in ReadEndTag.
            const TqvxXMLReader::TTag tag = reader.ReadStartTag(child.get(), 1);
            if (tag == TqvxXMLReader::TTag::End)
                break;
            // An element that closed itself has no content. Calling ReadContent for it would take
            // the following siblings as its children.
            if (tag == TqvxXMLReader::TTag::Open)
                reader.ReadContent(child.get(), 1);
            root.AddItem(std::move(child));
        }
        if (!c.Shape) {
            // With true the end tag of the root has to be there, so input that just stops is
            // refused here.
            EXPECT_THROW(reader.ReadEndTag(&root, true), TqvxInvalidXMLException);
            continue;
        }
        reader.ReadEndTag(&root, true);
        EXPECT_EQ(xmlTestShape(&root), QString::fromUtf8(c.Shape));
        EXPECT_EQ(reader.Position(), c.Xml.size());
    }
}

TEST(qvxXML, PropReadWriteDelete)
{
    TqvxXMLItem item;
    item.SetProp(QStringLiteral("Name"), QStringLiteral("v"));
    // The first attribute gets no blank in front, as the writer puts in the separator after the
    // element name.
    EXPECT_EQ(item.Text(), QStringLiteral("Name=\"v\""));
    // The last value has no closing quote. Such an attribute counts as existing but reads as
    // empty. Looking for "ame" must not hit the end of "Name", while case makes no difference.
    item.SetText(QStringLiteral("Name=\"Memo1\" Left=\"1\" Top=\"2\" Bad=\"x"));
    struct Case {
        const char *Name;
        const char *Value;
        bool Exists;
    } cases[] = {
        {"left", "1", true}, {"TOP", "2", true}, {"Name", "Memo1", true},
        {"Bad", "", true}, {"ame", "", false}, {"Width", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(item.Prop(QString::fromLatin1(c.Name)), QString::fromLatin1(c.Value)) << c.Name;
        EXPECT_EQ(item.PropExists(QString::fromLatin1(c.Name)), c.Exists) << c.Name;
    }
    item.SetText(QStringLiteral("Name=\"Memo1\" Left=\"1\""));
    // The value is replaced in place and its quote is escaped, otherwise it would end the
    // attribute early. Prop undoes the escaping.
    item.SetProp(QStringLiteral("Left"), QStringLiteral("a\"b"));
    EXPECT_EQ(item.Text(), QStringLiteral("Name=\"Memo1\" Left=\"a&#34;b\""));
    EXPECT_EQ(item.Prop(QStringLiteral("LEFT")), QStringLiteral("a\"b"));
    item.SetProp(QStringLiteral("Top"), QStringLiteral("5"));
    EXPECT_EQ(item.Text(), QStringLiteral("Name=\"Memo1\" Left=\"a&#34;b\" Top=\"5\""));
    // The blank beside the attribute goes with it, whether it stood in the middle or first, so the
    // text neither starts with a blank nor holds a double one.
    item.DeleteProp(QStringLiteral("left"));
    EXPECT_EQ(item.Text(), QStringLiteral("Name=\"Memo1\" Top=\"5\""));
    item.DeleteProp(QStringLiteral("Name"));
    EXPECT_EQ(item.Text(), QStringLiteral("Top=\"5\""));
}

TEST(qvxXML, TreeEditing)
{
    TqvxXMLItem root;
    TqvxXMLItem *a = root.Add(QStringLiteral("a"));
    TqvxXMLItem *b = root.Add(QStringLiteral("b"));
    TqvxXMLItem *c = root.Add(QStringLiteral("c"));
    // Adding an item that is already a child moves it to the end instead of listing it twice. For
    // c, which is last, nothing changes.
    root.AddItem(c);
    EXPECT_EQ(xmlTestShape(&root), QStringLiteral("[a,b,c]"));
    root.AddItem(a);
    EXPECT_EQ(xmlTestShape(&root), QStringLiteral("[b,c,a]"));
    root.InsertItem(0, a);
    EXPECT_EQ(xmlTestShape(&root), QStringLiteral("[a,b,c]"));
    // An item has one parent, so adding c to b takes it out of root. That is why IndexOf gives -1
    // below while Root() still climbs to root.
    b->AddItem(c);
    EXPECT_EQ(xmlTestShape(&root), QStringLiteral("[a,b[c]]"));
    EXPECT_EQ(c->Root(), &root);
    EXPECT_EQ(root.Find(QStringLiteral("B")), 1);
    EXPECT_EQ(root.IndexOf(c), -1);
    // FindItem adds an item when the name is not found, unlike Find, so the count rises from 2 to
    // 3.
    EXPECT_EQ(root.FindItem(QStringLiteral("d"))->Name(), QStringLiteral("d"));
    EXPECT_EQ(root.Count(), 3);
    b->SetUnloadable(true);
    b->Clear();
    // Clearing an item marked unloadable also resets its loaded state, so its children count as
    // still to be fetched.
    EXPECT_FALSE(b->Loaded());
    // The offset does not keep all 64 bits: of 2^40 + 5 only the 5 comes back.
    b->SetOffset((std::int64_t(1) << 40) + 5);
    EXPECT_EQ(b->Offset(), 5);
}

TEST(qvxXML, WriterLayout)
{
    TqvxXMLDocument doc;
    doc.Root()->SetName(QStringLiteral("R"));
    doc.Root()->SetText(QStringLiteral("a=\"1\""));
    TqvxXMLItem *x = doc.Root()->Add(QStringLiteral("X"));
    // The text brings its own leading blank, and the writer then adds none, so the result is <X
    // b="2"> with a single separator.
    x->SetText(QStringLiteral(" b=\"2\""));
    // An element with a value stays on one line even with AutoIndent, since a line break inside
    // would become part of the value.
    x->Add(QStringLiteral("Y"))->SetValue(QStringLiteral("v<"));
    doc.Root()->Add(QStringLiteral("页"))->SetUnloadable(true);

    doc.AutoIndent = true;
    EXPECT_EQ(xmlTestSave(doc),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                         "<R a=\"1\">\r\n"
                         "  <X b=\"2\">\r\n"
                         "    <Y>v<</Y>\r\n"
                         "  </X>\r\n"
                         "  <") + qvxXMLAnsiFromUnicode(QStringLiteral("页")) + "  ld=\"0\"/>\r\n"
                         "</R>\r\n");
    // Without AutoIndent there are no line breaks at all, not even after the declaration.
    doc.AutoIndent = false;
    EXPECT_EQ(xmlTestSave(doc),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"
                         "<R a=\"1\"><X b=\"2\"><Y>v<</Y></X><") + qvxXMLAnsiFromUnicode(QStringLiteral("页")) + "  ld=\"0\"/></R>");
}

TEST(qvxXML, PartialLoadingAndUnloading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("report.qp3"));
    // Both pages carry the mark, page1 after an attribute and page3 without one, which gives two
    // blanks in front of it. The element info has no mark and is read at once.
    const QByteArray source = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"
                              "<preparedreport><page1 Name=\"p\" ld=\"0\"><M x=\"1\"/><M x=\"2\"/></page1>"
                              "<page3  ld=\"0\"><Q/></page3><info/></preparedreport>";
    {
        QFile f(fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(source);
    }
    TqvxXMLDocument doc;
    doc.TempDir = dir.path();
    doc.LoadFromFile(fileName);
    TqvxXMLItem *page1 = doc.Root()->Items(0);
    TqvxXMLItem *page3 = doc.Root()->Items(1);
    // The marked pages appear without children and without the mark in their text, although the
    // file holds both.
    EXPECT_EQ(xmlTestShape(doc.Root()), QStringLiteral("preparedreport[page1{Name=\"p\"},page3,info]"));
    EXPECT_TRUE(page1->Unloadable());
    EXPECT_FALSE(page1->Loaded());
    // The offset points at the opening bracket of the element, counted from the start of the file,
    // so LoadItem can read the whole element from there.
    EXPECT_EQ(page3->Offset(), source.indexOf("<page3") );
    doc.LoadItem(page3);
    EXPECT_EQ(xmlTestShape(page3), QStringLiteral("page3[Q]"));
    EXPECT_TRUE(page3->Loaded());

    // An element built in memory goes to the unload file and comes back unchanged.
    page3->Add(QStringLiteral("Z"))->SetText(QStringLiteral("z=\"&#34;\""));
    doc.UnloadItem(page3);
    EXPECT_FALSE(page3->Loaded());
    EXPECT_EQ(page3->Count(), 0);
    // Writing fetches both kinds of unloaded elements from their own streams.
    doc.AutoIndent = false;
    // At this point page1 has not been loaded and lies in the source file, while page3 lies in the
    // unload file with its added Z. The output has to contain both in full.
    const QByteArray saved = xmlTestSave(doc);
    EXPECT_EQ(saved, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"
                                "<preparedreport><page1 Name=\"p\" ld=\"0\"><M x=\"1\"/><M x=\"2\"/></page1>"
                                "<page3  ld=\"0\"><Q/><Z z=\"&#34;\"/></page3><info/></preparedreport>"));
    // Saving passes the children through without attaching them, so memory use does not grow with
    // the unloaded pages.
    EXPECT_FALSE(page3->Loaded());
    // Loading works after the save and in any order, as each element keeps its own stream and
    // offset.
    doc.LoadItem(page3);
    doc.LoadItem(page1);
    EXPECT_EQ(xmlTestShape(page1), QStringLiteral("page1{Name=\"p\"}[M{x=\"1\"},M{x=\"2\"}]"));
    EXPECT_EQ(xmlTestShape(page3), QStringLiteral("page3[Q,Z{z=\"&#34;\"}]"));

    // SaveToFile replaces the file and reloads it partially, pointing into the new file.
    doc.UnloadItem(page1);
    doc.SaveToFile(fileName);
    EXPECT_FALSE(QFile::exists(fileName + QLatin1String(".tmp")));
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file equals the earlier save to memory, because AutoIndent is still off and unloading
    // page1 did not change its content.
    EXPECT_EQ(f.readAll(), saved);
    EXPECT_EQ(doc.Root()->Count(), 3);
    // The element is taken from the root again and not through page1, since SaveToFile has read
    // the tree anew.
    doc.LoadItem(doc.Root()->Items(0));
    EXPECT_EQ(xmlTestShape(doc.Root()->Items(0)), QStringLiteral("page1{Name=\"p\"}[M{x=\"1\"},M{x=\"2\"}]"));
}

TEST(qvxXML, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The target is a non-empty folder: the rename over it fails after the new file was written.
    const QString target = dir.filePath(QStringLiteral("busy"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy")));
    // The file inside keeps the folder from being replaced by the rename, and its survival shows
    // that the target was left alone.
    QFile keep(target + QLatin1String("/keep"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    TqvxXMLDocument doc;
    doc.Root()->SetName(QStringLiteral("R"));
    EXPECT_THROW(doc.SaveToFile(target), EFCreateError);
    EXPECT_TRUE(QFile::exists(target + QLatin1String("/keep")));
    // The temporary file is removed after the failure, so repeated attempts leave nothing behind.
    EXPECT_FALSE(QFile::exists(target + QLatin1String(".tmp")));
    EXPECT_EQ(doc.Root()->Name(), QStringLiteral("R"));

    // A document that reads its unloaded elements from a file still has them after a failure.
    const QString fileName = dir.filePath(QStringLiteral("a.qp3"));
    {
        QFile f(fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><R><P  ld=\"0\"><C/></P></R>");
    }
    TqvxXMLDocument partial;
    partial.LoadFromFile(fileName);
    // By now the new file had been written, so the document has to return to its old source, with
    // offsets that still fit it.
    EXPECT_THROW(partial.SaveToFile(target), EFCreateError);
    // The child C was not in memory before, so this only works if the old file can still be read.
    partial.LoadItem(partial.Root()->Items(0));
    EXPECT_EQ(xmlTestShape(partial.Root()), QStringLiteral("R[P[C]]"));
}

TEST(qvxXML, WrittenFilesAreWellFormedForXmllint)
{
    // The result is negative when the program cannot be started, so a machine without it skips the
    // test instead of failing.
    if (QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--version")}) != 0)
        GTEST_SKIP() << "xmllint not installed";
    QTemporaryDir dir;
    TqvxXMLDocument doc;
    doc.AutoIndent = true;
    doc.Root()->SetName(QStringLiteral("TqvxReport"));
    TqvxXMLItem *item = doc.Root()->Add(QStringLiteral("TqvxMemoView"));
    item->SetProp(QStringLiteral("Name"), QStringLiteral("Memo1"));
    // The text mixes tags, quotes, a line break, characters outside ASCII and two texts that
    // already look like references. Any of them left unescaped could break the file or change the
    // value.
    item->SetProp(QStringLiteral("Text"), QStringLiteral("<b>&amp; \"q\" 'a' \r\n 你好 &quot;"));
    const QString fileName = dir.filePath(QStringLiteral("t.qv3"));
    doc.SaveToFile(fileName);
    EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fileName}), 0);
}

TEST(qvxXML, ValueToXmlTextByVariantKind)
{
    // Integers up to 32 bits and doubles give their number, but a 64-bit integer gives an empty
    // text, as do empty and Null. The sum 0.1 + 0.2 is slightly more than 0.3 in binary and is
    // written rounded. Booleans become 1 and 0, and strings are escaped.
    struct Case {
        Variant Value;
        QString Text;
    } cases[] = {
        {Variant(std::int16_t(-7)), QStringLiteral("-7")},
        {Variant(std::int32_t(123456)), QStringLiteral("123456")},
        {Variant(std::uint8_t(200)), QStringLiteral("200")},
        {Variant(2.5), QStringLiteral("2.5")},
        {Variant(0.1 + 0.2), QStringLiteral("0.3")},
        {Variant(QStringLiteral("a<\"b\">")), QStringLiteral("a&#60;&#34;b&#34;&#62;")},
        {Variant(true), QStringLiteral("1")},
        {Variant(false), QStringLiteral("0")},
        {Variant(), QString()},
        {Variant::Null(), QString()},
        {Variant(std::int64_t(5)), QString()},
        {Variant::FromString(QStringLiteral("x&y"), varOleStr), QStringLiteral("x&#38;y")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValueToXmlText(c.Value), c.Text) << c.Text.toStdString();
    // The settings are shared by the whole program, so the separator has to be put back for later
    // tests. The check in between is an EXPECT, which goes on after a failure and so still reaches
    // the restore.
    const QChar saved = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(ValueToXmlText(Variant(1.25)), QStringLiteral("1,25"));
    FormatSettings().DecimalSeparator = saved;
    // A date counts in days, so adding 0.5 means noon. The text holds the date alone and the time
    // is dropped.
    const TDateTime noon = EncodeDate(2024, 3, 5) + 0.5;
    EXPECT_EQ(ValueToXmlText(Variant::FromDate(noon)), DateToStr(EncodeDate(2024, 3, 5)));
    double held = 4.5;
    // The value is read through the pointer, so held has to stay alive until the call is done.
    EXPECT_EQ(ValueToXmlText(Variant::ByRef(&held)), QStringLiteral("4.5"));
}
