// Script XML: attribute escaping round trips, reading and writing, the reader's error cases.
#include "od_xml.h"

#include "Exceptions.h"
#include "ScriptTestUtil.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Returns the exact bytes the document writes, so that tests can compare them or load them again.
// The returned array shares or copies the data and outlives the local buffer.
QByteArray SaveDoc(const TodXMLDocument &Doc)
{
    QBuffer Buffer;
    Buffer.open(QIODevice::WriteOnly);
    Doc.SaveToStream(Buffer);
    return Buffer.data();
}

// Reads a document from memory. Exceptions from the reader pass through to the caller, which the
// error tests rely on.
void LoadDoc(TodXMLDocument &Doc, const QByteArray &Bytes)
{
    QBuffer Buffer;
    // The data is set before opening, because QBuffer ignores setData while it is open.
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    Doc.LoadFromStream(Buffer);
}

} // namespace

// Every value written through Prop reads back unchanged, the ampersand forms included (a
// literal "&#65;", "&quot;" or "&#T;" inside a script string must survive the IL).
TEST(od_xml, PropRoundTripsEveryValue)
{
    const QString Values[] = {
        QStringLiteral("plain"),
        QStringLiteral("a \"quoted\" word"),
        QStringLiteral("&#65;"),
        QStringLiteral("&quot;"),
        QStringLiteral("&#T;"),
        QStringLiteral("&amp; & &&"),
        QStringLiteral("line1\r\nline2\nline3"),
        QStringLiteral("tab\there"),
        QStringLiteral("<tag> & </tag>"),
        QStringLiteral("中文 текст"),
        QStringLiteral(""),
        QStringLiteral("ends with &"),
    };
    for (const QString &Value : Values) {
        // A new document for each value, so nothing carries over from the previous one.
        TodXMLDocument Doc;
        Doc.Root()->SetName(QStringLiteral("root"));
        TodXMLItem *Item = Doc.Root()->Add();
        Item->SetName(QStringLiteral("string"));
        Item->SetProp(QStringLiteral("text"), Value);
        // A second attribute follows the tested one. A quote that escaped badly would end the
        // first value early and damage this one as well.
        Item->SetProp(QStringLiteral("pos"), QStringLiteral("1:2"));
        // Checked before saving, so a fault in the escaping shows up apart from one in the writer
        // or reader.
        EXPECT_EQ(Item->Prop(QStringLiteral("text")), Value);
        const QByteArray Bytes = SaveDoc(Doc);
        // The saved bytes may contain a tab just when the value itself has one, so the writer adds
        // none.
        EXPECT_FALSE(Bytes.contains('\t') && !Value.contains(QLatin1Char('\t')));
        TodXMLDocument Back;
        LoadDoc(Back, Bytes);
        ASSERT_EQ(Back.Root()->Count(), 1) << Bytes.constData();
        // Asking for TEXT after writing text shows that the lookup ignores case on a loaded
        // document too.
        EXPECT_EQ(Back.Root()->Items(0)->Prop(QStringLiteral("TEXT")), Value) << Bytes.constData();
        EXPECT_EQ(Back.Root()->Items(0)->Prop(QStringLiteral("pos")), QStringLiteral("1:2"));
    }
}

TEST(od_xml, EscapeAndUnescapeTables)
{
    // One pair, checked in both directions. The ampersand must be escaped itself: left bare, the
    // plain text "&#65;" would come back as "A". A tab is not escaped.
    struct Case {
        QString Plain;
        QString Escaped;
    };
    const Case Cases[] = {
        {QStringLiteral("a\"b"), QStringLiteral("a&#34;b")},
        {QStringLiteral("<>"), QStringLiteral("&#60;&#62;")},
        {QStringLiteral("\r\n"), QStringLiteral("&#13;&#10;")},
        {QStringLiteral("a&b"), QStringLiteral("a&#38;b")},
        {QStringLiteral("\t"), QStringLiteral("\t")},
    };
    for (const Case &C : Cases) {
        EXPECT_EQ(EscapeScriptXmlText(C.Plain), C.Escaped);
        EXPECT_EQ(UnescapeScriptXmlText(C.Escaped), C.Plain);
    }
    // Grammar texts are written by hand with these references.
    EXPECT_EQ(UnescapeScriptXmlText(QStringLiteral("&#60;&#62;&#38;&#34;&quot;")), QStringLiteral("<>&\"\""));
    // The last character never starts a reference; an ampersand without a reference stays.
    EXPECT_EQ(UnescapeScriptXmlText(QStringLiteral("a & b &")), QStringLiteral("a & b &"));
    // A code is taken modulo 65536.
    EXPECT_EQ(UnescapeScriptXmlText(QStringLiteral("&#65601;")), QStringLiteral("A"));
    // A reference without ";" before the end of the value is left alone.
    EXPECT_EQ(UnescapeScriptXmlText(QStringLiteral("x&#123")), QStringLiteral("x&#123"));
    // The text between "&#" and ";" has to be a number. "T1" is not, so the conversion fails and
    // nothing is guessed.
    EXPECT_THROW(UnescapeScriptXmlText(QStringLiteral("&#T1;")), EConvertError);
}

// Attributes are kept as one raw text and searched in place. "mytext" stands first on purpose: a
// plain search for "text=" would match inside it and return "a" instead of "b".
TEST(od_xml, PropReplacesInPlaceAndSearchesWholeNames)
{
    TodXMLItem Item;
    Item.SetText(QStringLiteral("mytext=\"a\" text=\"b\" pos=\"3\""));
    EXPECT_EQ(Item.Prop(QStringLiteral("text")), QStringLiteral("b"));
    EXPECT_EQ(Item.Prop(QStringLiteral("Text")), QStringLiteral("b"));
    EXPECT_TRUE(Item.PropExists(QStringLiteral("POS")));
    // "os" is the tail of "pos" and must not count as an attribute.
    EXPECT_FALSE(Item.PropExists(QStringLiteral("os")));
    // A missing attribute reads as an empty string, just like an empty one. PropExists is the way
    // to tell them apart.
    EXPECT_EQ(Item.Prop(QStringLiteral("missing")), QString());
    Item.SetProp(QStringLiteral("text"), QStringLiteral("new"));
    // The new value is longer than the old one, and the attributes on either side must stay
    // untouched and in order.
    EXPECT_EQ(Item.Text(), QStringLiteral("mytext=\"a\" text=\"new\" pos=\"3\""));
    Item.SetProp(QStringLiteral("extra"), QStringLiteral("1"));
    EXPECT_EQ(Item.Text(), QStringLiteral("mytext=\"a\" text=\"new\" pos=\"3\" extra=\"1\""));
    TodXMLItem Empty;
    Empty.SetProp(QStringLiteral("a"), QStringLiteral("1"));
    // The first attribute gets no leading space. The separator is added when some text is already
    // there.
    EXPECT_EQ(Empty.Text(), QStringLiteral("a=\"1\""));
}

TEST(od_xml, TreeOperations)
{
    TodXMLDocument Doc;
    TodXMLItem *Root = Doc.Root();
    // The root starts empty, so FindItem creates the child when there is none by that name. The
    // count of 2 further down confirms it.
    TodXMLItem *A = Root->FindItem(QStringLiteral("a"));
    TodXMLItem *B = Root->FindItem(QStringLiteral("b"));
    // The name matches without regard to case, so the existing child is returned and no second one
    // is added.
    EXPECT_EQ(Root->FindItem(QStringLiteral("A")), A);
    EXPECT_EQ(Root->Find(QStringLiteral("B")), 1);
    // Find gives a position and, unlike FindItem, does not create what it misses.
    EXPECT_EQ(Root->Find(QStringLiteral("c")), -1);
    TodXMLItem *C = A->Add();
    C->SetName(QStringLiteral("c"));
    EXPECT_EQ(C->Root(), Root);
    // Adding the last child again leaves the list unchanged; moving across parents re-parents.
    Root->AddItem(B);
    EXPECT_EQ(Root->Count(), 2);
    EXPECT_EQ(Root->Items(1), B);
    // Adding a child that is already in the list moves it to the end, so the order goes from A, B
    // to B, A.
    Root->AddItem(A);
    EXPECT_EQ(Root->Items(0), B);
    EXPECT_EQ(Root->Items(1), A);
    // An element has one parent at a time, so inserting C under B also takes it out of A.
    B->InsertItem(0, C);
    EXPECT_EQ(C->Parent(), B);
    EXPECT_EQ(A->Count(), 0);
    Root->InsertItem(0, A);
    EXPECT_EQ(Root->Items(0), A);
    TodXMLItem Copy;
    Copy.Assign(Root);
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_EQ(Copy.Items(1)->Items(0)->Name(), QStringLiteral("c"));
    // The copy is deep: the same name at the same place, but a different object.
    EXPECT_NE(Copy.Items(1)->Items(0), C);

    // An element made a copy of one of its own elements: the copy is taken before the old
    // children go, so nothing freed is read.
    Root->SetProp(QStringLiteral("k"), QStringLiteral("v"));
    // Gives C a child, so the assignment below has something to bring along.
    C->Add()->SetName(QStringLiteral("d"));
    // The root's old children go here, C among them, so A, B and C must not be used afterwards.
    Root->Assign(C);
    EXPECT_EQ(Root->Name(), QStringLiteral("c"));
    ASSERT_EQ(Root->Count(), 1);
    EXPECT_EQ(Root->Items(0)->Name(), QStringLiteral("d"));
    // The attributes are replaced along with the name and the children, not merged.
    EXPECT_FALSE(Root->PropExists(QStringLiteral("k")));
    // As a persistent object it copies another element and refuses anything else.
    TodXMLItem Other;
    Other.SetName(QStringLiteral("other"));
    // Called through the base class, so the general form of Assign runs and has to find out for
    // itself what it was given.
    TPersistent &AsPersistent = Copy;
    AsPersistent.Assign(&Other);
    EXPECT_EQ(Copy.Name(), QStringLiteral("other"));
    EXPECT_EQ(Copy.Count(), 0);
    TodXMLDocument NotAnElement;
    EXPECT_THROW(AsPersistent.Assign(&NotAnElement), EConvertError);
}

// Without indentation the whole document is one line. With it, every tag gets its own line ending
// in a carriage return and line feed, with two spaces for each level. An element without children
// is closed in its own tag either way.
TEST(od_xml, WritesDeclarationIndentAndOneLineForm)
{
    TodXMLDocument Doc;
    Doc.Root()->SetName(QStringLiteral("language"));
    Doc.Root()->SetProp(QStringLiteral("text"), QStringLiteral("x"));
    Doc.Root()->Add()->SetName(QStringLiteral("empty"));
    EXPECT_EQ(SaveDoc(Doc), QByteArray("<?xml version=\"1.0\"?><language text=\"x\"><empty/></language>"));
    Doc.SetAutoIndent(true);
    EXPECT_EQ(SaveDoc(Doc), QByteArray("<?xml version=\"1.0\"?>\r\n<language text=\"x\">\r\n  <empty/>\r\n</language>\r\n"));
}

TEST(od_xml, ReaderCasesIncludingErrors)
{
    struct Case {
        const char *Input;
        bool Fails;
        // Compared for inputs that load. Rows that fail carry 0 here.
        int RootChildren;
    };
    const Case Cases[] = {
        {"<?xml version=\"1.0\"?><a><b x=\"1\"/><c></c></a>", false, 2},
        {"<?xml?>\r\n<a>\r\n<!-- a comment with <b/> inside -->\r\n<b/>\r\n</a>", false, 1},
        {"<?xml?><a><b/>", false, 1},                 // missing end tags are accepted
        {"<?xml?><a><b/></A >", false, 1},            // end tag compared without regard to case
        {"<?xml?><a>text is dropped<b/></a>", false, 1},
        {"", true, 0},                                // no declaration
        {"<root/>", true, 0},
        {"<?xml?><a><b</a>", true, 0},                // "<" inside a tag
        {"<?xml?><a><b x=\"1\"", true, 0},            // stream ends inside a tag
        {"<?xml?><a><b></c></a>", true, 0},           // end tag does not match
    };
    for (const Case &C : Cases) {
        TodXMLDocument Doc;
        if (C.Fails) {
            EXPECT_THROW(LoadDoc(Doc, C.Input), Exception) << C.Input;
            // EXPECT_THROW cannot show the message, so the load is repeated. If nothing is thrown,
            // the check above has already reported it.
            try {
                LoadDoc(Doc, C.Input);
            } catch (const Exception &E) {
                EXPECT_EQ(E.Message(), QStringLiteral("Invalid file format"));
            }
        } else {
            EXPECT_NO_THROW(LoadDoc(Doc, C.Input)) << C.Input;
            // Each input that loads has a root named "a".
            EXPECT_EQ(Doc.Root()->Name(), QStringLiteral("a"));
            EXPECT_EQ(Doc.Root()->Count(), C.RootChildren) << C.Input;
        }
    }
}

// The reader must not read ahead past the root's closing tag, so that a caller can go on with
// whatever follows in the same stream.
TEST(od_xml, LoadStopsJustAfterTheRoot)
{
    QBuffer Buffer;
    Buffer.setData("<?xml version=\"1.0\"?><a><b/></a>TRAILER");
    Buffer.open(QIODevice::ReadOnly);
    TodXMLDocument Doc;
    Doc.LoadFromStream(Buffer);
    EXPECT_EQ(Buffer.readAll(), QByteArray("TRAILER"));
}

// The tags are never closed, but missing end tags are accepted, as the table above shows. The
// depth of 100000 levels is therefore what must be refused, with an exception before nested calls
// could exhaust the stack.
TEST(od_xml, DeepNestingIsRefusedNotACrash)
{
    QByteArray Bytes = "<?xml?>";
    for (int i = 0; i < 100000; ++i)
        Bytes += "<a>";
    TodXMLDocument Doc;
    EXPECT_THROW(LoadDoc(Doc, Bytes), Exception);
}
