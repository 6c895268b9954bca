/*
 * Checks a list of wide strings and the charset helpers around it. Text is split into lines, the
 * lines are edited by index, and they travel through plain streams and through the component
 * stream's reader and writer. The expected results are mostly held in tables and compared line by
 * line. Streams are written first, then rewound and read into a second list, since the reading
 * form has to match the writing form: the list does not mark its own output.
 */
#include "qvxUnicodeUtils.h"

#include "ComponentStream.h"
#include "Exceptions.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Reads through Count and Get, so these two have to agree for the other comparisons to mean
// anything.
QStringList wideLines(const TqvxWideStrings &list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Get(i);
    return lines;
}

// Builds UTF-16 with the low byte first and without a byte order mark; a test that needs the mark
// puts FF FE in front. A character outside the basic plane goes out as its two surrogates.
QByteArray wideUtf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

TEST(qvxUnicodeUtils, SetTextSplitsAtEveryLineEnd)
{
    // CR LF counts as one line end, a single CR or LF as one each, so LF CR makes two and leaves
    // an empty line between. U+2028 also splits. A null character ends the text, so "b" and "c"
    // are lost in the fourth case. An end after the last line adds no further line, but a lone CR
    // LF gives one empty line, and an empty text gives none.
    struct Case {
        QString Text;
        QStringList Lines;
    } cases[] = {
        {QStringLiteral("a\r\nb\nc\r"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b\r\nc"), {QStringLiteral("a")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        TqvxWideStrings list;
        list.SetText(c.Text);
        EXPECT_EQ(wideLines(list), c.Lines) << c.Text.toStdString();
    }
    TqvxWideStrings list;
    list.SetText(QStringLiteral("x\ny"));
    // GetText puts CR LF after each line, the last included, so the text given to SetText does not
    // come back unchanged.
    EXPECT_EQ(list.GetText(), QStringLiteral("x\r\ny\r\n"));
}

TEST(qvxUnicodeUtils, StorageRules)
{
    TqvxWideStrings list;
    list.SetText(QStringLiteral("a\r\nb\r\nc"));
    // Reading outside the list gives an empty string on either side, while Insert and Delete
    // raise.
    EXPECT_EQ(list.Get(5), QString());
    EXPECT_EQ(list.Get(-1), QString());
    list.Insert(1, QStringLiteral("x")); // overwrites, inserts nothing
    EXPECT_EQ(wideLines(list), QStringList({QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("c")}));
    // An index equal to Count appends: 3 with three lines makes four. Any index beyond that, such
    // as 9, is refused.
    list.Insert(3, QStringLiteral("d"));
    EXPECT_EQ(list.Count(), 4);
    try {
        list.Insert(9, QStringLiteral("e"));
        FAIL();
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Wide String Out of Bounds"));
    }
    EXPECT_THROW(list.Delete(4), EStringListError);
    // A stack object that the lists only point to. It is destroyed before the first list, so a
    // list must neither free its objects nor touch them when it goes.
    TObject marker;
    list.PutObject(0, &marker);
    list.PutObject(10, &marker); // ignored
    EXPECT_EQ(list.GetObject(0), &marker);
    EXPECT_EQ(list.GetObject(10), nullptr);
    // The case of letters counts here, so "X" does not find the line "x".
    EXPECT_EQ(list.IndexOf(QStringLiteral("X")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("x")), 1);

    TStringList plain;
    list.AssignTo(plain);
    EXPECT_EQ(plain.Count(), 4);
    EXPECT_EQ(plain.Objects(0), &marker);
    TqvxWideStrings copy;
    // Objects travel with their lines in both directions, to the plain list and back.
    copy.Assign(plain);
    EXPECT_EQ(wideLines(copy), wideLines(list));
    EXPECT_EQ(copy.GetObject(0), &marker);
}

TEST(qvxUnicodeUtils, StreamsAndByteOrderMarks)
{
    // The mark FF FE selects UTF-16; without it the bytes are read in the ANSI code page. In the
    // second case an odd byte follows "ab" and is dropped, as it is only half a character.
    struct Case {
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {QByteArray("\xFF\xFE") + wideUtf16(QStringLiteral("你好\r\nabc")), {QStringLiteral("你好"), QStringLiteral("abc")}},
        {QByteArray("\xFF\xFE") + wideUtf16(QStringLiteral("ab")) + 'x', {QStringLiteral("ab")}},
        {QByteArray("abc\r\ndef"), {QStringLiteral("abc"), QStringLiteral("def")}},
        {UnicodeToCodePage(CP_ACP, QStringLiteral("报表")), {QStringLiteral("报表")}},
        // Two bytes only: no room for a mark, so they are ANSI text.
        {QByteArray("\xFF\xFE"), {CodePageToUnicode(CP_ACP, QByteArray("\xFF\xFE"))}},
        {QByteArray(), {}},
    };
    for (const Case &c : cases) {
        QBuffer buffer;
        buffer.setData(c.Bytes);
        buffer.open(QIODevice::ReadOnly);
        TqvxWideStrings list;
        list.LoadFromStream(buffer);
        EXPECT_EQ(wideLines(list), c.Lines) << c.Bytes.toHex().constData();
    }

    TqvxWideStrings list;
    list.SetText(QStringLiteral("你好\r\nabc"));
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    list.SaveToStream(out);
    EXPECT_EQ(out.data(), wideUtf16(QStringLiteral("你好\r\nabc\r\n")));
    // Writing left the position at the end; without the rewind the load would find nothing.
    out.seek(0);
    TqvxWideStrings back;
    // LoadFromWStream takes the bytes as UTF-16 without looking for a mark, which makes it the
    // counterpart of SaveToStream.
    back.LoadFromWStream(out);
    EXPECT_EQ(wideLines(back), wideLines(list));
    out.seek(0);
    back.LoadFromStream(out); // no mark written: read as ANSI, not the same lines
    EXPECT_NE(wideLines(back), wideLines(list));
}

TEST(qvxUnicodeUtils, CharsetConversions)
{
    EXPECT_EQ(CodePageOfCharset(GB2312_CHARSET), 936);
    EXPECT_EQ(CodePageOfCharset(DEFAULT_CHARSET), GetACP());
    EXPECT_EQ(CodePageOfCharset(MAC_CHARSET), 2);
    EXPECT_EQ(CodePageOfCharset(OEM_CHARSET), 1);
    // A charset the function does not know raises instead of falling back to a default page.
    EXPECT_THROW(CodePageOfCharset(99), EOSError);
    EXPECT_EQ(CharsetToLocale(GB2312_CHARSET), 2052);
    EXPECT_EQ(CharsetToLocale(ARABIC_CHARSET), 13313);
    const QString text = QStringLiteral("中文 abc");
    EXPECT_EQ(AnsiToWideText(WideToAnsiText(text, GB2312_CHARSET, 0), GB2312_CHARSET, 0), text);
    // A code page that is given decides over the charset: the Greek text comes back whole through
    // 1253 although the charset is 0.
    EXPECT_EQ(AnsiToWideText(WideToAnsiText(QStringLiteral("Ωμέγα"), 0, 1253), 0, 1253), QStringLiteral("Ωμέγα"));
    EXPECT_EQ(AnsiToWideText(QByteArray(), 1, 0), QString());
}

TEST(qvxUnicodeUtils, LegacyStreamForms)
{
    TqvxWideStrings source;
    source.SetText(QStringLiteral("第一行\r\nsecond"));
    // There is something to write only if the list has lines and they differ from the list passed
    // in: compared with itself, or when empty, it reports nothing.
    EXPECT_TRUE(source.HasUTF8WData(nullptr));
    EXPECT_FALSE(source.HasUTF8WData(&source));
    EXPECT_FALSE(TqvxWideStrings().HasUTF8WData(nullptr));

    // Each row writes the same two lines in one stored form, and the loop reads them back with the
    // method for that form. The lambdas refer to the local source list, so the table must not
    // outlive it.
    struct Case {
        const char *Form;
        std::function<void(TWriter &)> Write;
    } cases[] = {
        {"UTF8W", [&](TWriter &w) { source.WriteUTF8WForm(w); }},
        {"Strings", [&](TWriter &w) {
             w.WriteListBegin();
             w.WriteString(QStringLiteral("第一行"));
             w.WriteString(QStringLiteral("second"));
             w.WriteListEnd();
         }},
        {"UTF8", [&](TWriter &w) {
             w.WriteListBegin();
             w.WriteUTF8String(QStringLiteral("第一行"));
             w.WriteUTF8String(QStringLiteral("second"));
             w.WriteListEnd();
         }},
    };
    for (const Case &c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            // The writer lives in its own block so that it is finished with the buffer before the
            // reader starts.
            TWriter writer(buffer);
            c.Write(writer);
        }
        buffer.seek(0);
        TqvxWideStrings target;
        TReader reader(buffer);
        // The reading method is picked by the row's name, and a name not tested for falls through
        // to ReadUTF8WForm; a new row needs its own branch.
        if (QLatin1String(c.Form) == QLatin1String("UTF8"))
            target.ReadUTF8Form(reader);
        else if (QLatin1String(c.Form) == QLatin1String("Strings"))
            target.ReadStringsForm(reader);
        else
            target.ReadUTF8WForm(reader);
        EXPECT_EQ(wideLines(target), wideLines(source)) << c.Form;
    }
}
