/*
 * Checks the free helper functions that the report model shares: cutting expressions out of text,
 * page lists, number texts, hex streams, rectangles, message boxes and component names. Most tests
 * run a table of inputs through one function and put the offending input into the failure message.
 * Some touch state of the whole process, such as the format settings and the application's global
 * forms, and have to put it back or let it go before they end. The last two belong together: one
 * checks how a reference is named and found, the other that a saved report relies on that name.
 */
#include "qvxUtils.h"

#include "qvxTestObjects.h"

#include "BuiltInTexts.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "Forms.h"
#include "ScriptedDialogs.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>


// Positions count from 1, and J is the last character of the closing bracket: in "<<a>>tail" the
// closing pair stands at 4 and 5, so J is 5. Inner brackets are counted, and those inside single
// or double quotes are ignored, which is why "[a ']" is never closed. "[]" and a missing
// expression both give an empty text; only J, 2 against 1, tells them apart.
TEST(qvxUtils, ExtractBracketedText)
{
    struct Case {
        QString Str;
        QString Open, Close;
        int I;
        QString Result;
        int J; // 1-based; equal to I when no expression starts there
    } cases[] = {
        {QStringLiteral("[a[b]c]"), QStringLiteral("["), QStringLiteral("]"), 1, QStringLiteral("a[b]c"), 7},
        {QStringLiteral("['x]']"), QStringLiteral("["), QStringLiteral("]"), 1, QStringLiteral("'x]'"), 6},
        {QStringLiteral("x [\"a]\"] y"), QStringLiteral("["), QStringLiteral("]"), 3, QStringLiteral("\"a]\""), 8},
        {QStringLiteral("ab[c]"), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 1},
        {QStringLiteral("<<a>>tail"), QStringLiteral("<<"), QStringLiteral(">>"), 1, QStringLiteral("a"), 5},
        {QStringLiteral("SUM(<a>(b))"), QStringLiteral("("), QStringLiteral(")"), 4, QStringLiteral("<a>(b)"), 11},
        {QStringLiteral("[]"), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 2},
        // Never closed: no expression, the text stays literal.
        {QStringLiteral("[abc"), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 1},
        {QStringLiteral("[a[b]c"), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 1},
        {QStringLiteral("[a ']"), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 1},
        {QStringLiteral("["), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 1},
        {QString(), QStringLiteral("["), QStringLiteral("]"), 1, QString(), 1},
        {QStringLiteral("ab"), QStringLiteral("["), QStringLiteral("]"), 5, QString(), 5},
    };
    for (const Case &c : cases) {
        // The case is const, so the start is copied into a variable that can be passed on.
        int i = c.I;
        // No case expects 0, so a call that left the position unset would be noticed.
        int j = 0;
        EXPECT_EQ(ExtractBracketedText(c.Str, c.Open, c.Close, i, j), c.Result) << c.Str.toStdString();
        EXPECT_EQ(j, c.J) << c.Str.toStdString();
    }
}

TEST(qvxUtils, ParsePageNumbers)
{
    // An open range runs to the last page, so "8-" with 10 pages gives 8, 9 and 10. A reversed
    // range gives nothing, and a page named twice appears twice. A range without a start, an empty
    // entry between commas and a letter are errors, while an entirely empty text is not.
    struct Case {
        const char *Text;
        int LastPage;
        const char *Pages; // nullptr: conversion error
    } cases[] = {
        {"1,3,5-7", 10, "1,3,5,6,7"},
        {"8-", 10, "8,9,10"},
        {"2 - 4 , 9", 10, "2,3,4,9"},
        {"7-5", 10, ""},
        {"", 10, ""},
        {"3,3", 10, "3,3"},
        // Ranges are clamped to the pages that exist; a hostile range costs nothing.
        {"1-2000000000", 3, "1,2,3"},
        {"0-2", 5, "1,2"},
        {"-3", 5, nullptr},
        {"1,,3", 5, nullptr},
        {"a-3", 5, nullptr},
    };
    for (const Case &c : cases) {
        QStringList pages;
        // The null pointer marks a text that must raise; it has to be tested before Pages is used
        // as a string.
        if (!c.Pages) {
            EXPECT_THROW(ParsePageNumbers(QString::fromLatin1(c.Text), pages, c.LastPage), EConvertError) << c.Text;
            continue;
        }
        ParsePageNumbers(QString::fromLatin1(c.Text), pages, c.LastPage);
        EXPECT_EQ(pages.join(QLatin1Char(',')), QString::fromLatin1(c.Pages)) << c.Text;
    }
}

TEST(qvxUtils, SplitFunctions)
{
    // SplitToStrings drops the empty piece after a final separator but keeps the one before a
    // leading separator. SplitValues does not split at a separator that is the first or last
    // character: ";a;b" gives ";a" and "b". A text without any separator gives it no values.
    struct Case {
        const char *Text;
        const char *Split;  // SplitToStrings, joined with |
        const char *Values; // SplitValues, joined with |
        // Joining hides the difference between an empty list and a list with one empty string, so
        // the count is checked on its own.
        int ValueCount;
    } cases[] = {
        {"a;b;c", "a|b|c", "a|b|c", 3},
        {"abc", "abc", "", 0},
        {"a;", "a", "a;", 1},
        {"a;b;", "a|b", "a|b;", 2},
        {";a;b", "|a|b", ";a|b", 2},
        {";", "", "", 0},
        {"", "", "", 0},
    };
    for (const Case &c : cases) {
        QStringList list;
        SplitToStrings(QString::fromLatin1(c.Text), list, QLatin1Char(';'));
        EXPECT_EQ(list.join(QLatin1Char('|')), QString::fromLatin1(c.Split)) << c.Text;
        // The list still holds the pieces of the first call. SplitValues has to clear it, or "abc"
        // would leave one entry where none is expected.
        SplitValues(list, QString::fromLatin1(c.Text), QLatin1Char(';'));
        EXPECT_EQ(list.size(), c.ValueCount) << c.Text;
        EXPECT_EQ(list.join(QLatin1Char('|')), QString::fromLatin1(c.Values)) << c.Text;
    }
    QStringList list;
    // Empty pieces at the start and in the middle stay; only the one after the last comma is
    // dropped.
    SplitToStrings(QStringLiteral(",a,,b,"), list, QLatin1Char(','));
    EXPECT_EQ(list, QStringList({QString(), QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

TEST(qvxUtils, FloatTexts)
{
    // Comma and point both serve as the decimal separator and spaces are dropped, so "1 234,5" is
    // 1234.5. More than one separator makes the text invalid, since neither is taken as a
    // thousands mark.
    struct Case {
        const char *Text;
        long double Value;
        bool Valid;
    } cases[] = {
        {"1 234,5", 1234.5L, true}, {"1234.5", 1234.5L, true}, {"-0,25", -0.25L, true},
        {"1e3", 1000, true}, {" 7 ", 7, true}, {".5", 0.5L, true},
        {"abc", 0, false}, {"", 0, false}, {"1.2.3", 0, false}, {"1,2,3", 0, false},
    };
    for (const Case &c : cases) {
        // IsFloatText and ParseFloatText have to agree: what the first refuses, the second raises
        // on.
        EXPECT_EQ(IsFloatText(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
        if (c.Valid)
            EXPECT_EQ(ParseFloatText(QString::fromLatin1(c.Text)), c.Value) << c.Text;
        else
            EXPECT_THROW(ParseFloatText(QString::fromLatin1(c.Text)), EConvertError) << c.Text;
    }
    // Whole numbers are shown without decimals, others with two.
    EXPECT_EQ(FloatToDisplayText(10), QStringLiteral("10"));
    EXPECT_EQ(FloatToDisplayText(2.5L), QStringLiteral("2.50"));
    // The separator is a setting of the whole process. It is put back below, or later tests would
    // format and read numbers with a comma.
    const QChar saved = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(FloatToDisplayText(2.5L), QStringLiteral("2,50"));
    // A point is still read as the decimal separator while the setting is a comma.
    EXPECT_EQ(ParseFloatText(QStringLiteral("1.5")), 1.5L);
    FormatSettings().DecimalSeparator = saved;
    // The exponent is beyond the range of long double; this counts as an error and does not become
    // infinity.
    EXPECT_THROW(ParseFloatText(QStringLiteral("1e99999")), EConvertError);

    // Whole numbers, short and long, signed and zero: the value and the sign of zero are the
    // C library's.
    for (const char *text : {"0", "-0", "+12", "-780", "00042", "999999999999999999", "-999999999999999999",
                             "1234567890123456789", "123456789012345678901234567", "- 5", "-", "+", "--1"}) {
        // ParseFloatText drops spaces and strtold does not, so they are removed first: "- 5" is
        // expected to be -5.
        const std::string digits = QString::fromLatin1(text).remove(QLatin1Char(' ')).toStdString();
        char *end = nullptr;
        const long double expected = std::strtold(digits.c_str(), &end);
        // The text is invalid if strtold stops before its end or takes nothing. A lone sign and
        // "--1" end up here.
        if (digits.empty() || *end != '\0' || end == digits.c_str()) {
            EXPECT_THROW(ParseFloatText(QString::fromLatin1(text)), EConvertError) << text;
            continue;
        }
        const Extended value = ParseFloatText(QString::fromLatin1(text));
        EXPECT_EQ(value, expected) << text;
        // Zero and minus zero compare equal, so the check above cannot tell them apart and the
        // sign bit is compared separately.
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

TEST(qvxUtils, CrcAndHexStreams)
{
    QBuffer buffer;
    buffer.setData("123456789");
    buffer.open(QIODevice::ReadWrite);
    // The position is moved away from the start on purpose: checksum and hex text must both cover
    // the whole stream, and the checksum must put the position back.
    buffer.seek(4);
    // This is the well-known CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(StreamCrc32(buffer), 0xCBF43926u);
    EXPECT_EQ(buffer.pos(), 4);
    EXPECT_EQ(StreamToHex(buffer), QStringLiteral("313233343536373839"));

    // Reading stops at the first pair that is not hexadecimal, so "4142zz43" gives only two bytes,
    // and a single digit left at the end is dropped. Both letter cases are accepted.
    struct Case {
        const char *Hex;
        QByteArray Bytes;
    } cases[] = {
        {"00ff7Fab", QByteArray("\x00\xff\x7f\xab", 4)},
        {"4142zz43", QByteArray("AB")},
        {"414", QByteArray("A")},
        {"", QByteArray()},
    };
    for (const Case &c : cases) {
        // The stream held a longer value before: nothing of it may remain.
        QBuffer target;
        target.open(QIODevice::ReadWrite);
        target.write("0123456789abcdef");
        HexToStream(QString::fromLatin1(c.Hex), target);
        EXPECT_EQ(target.data(), c.Bytes) << c.Hex;
        // The stream is left at its start, ready to be read.
        EXPECT_EQ(target.pos(), 0);
    }
    // The same on a real file, where the old contents also have to be cut off: 20 bytes shrink to
    // 2.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("hex")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("longer earlier value");
    HexToStream(QStringLiteral("4142"), file);
    EXPECT_EQ(file.size(), 2);
}

TEST(qvxUtils, RectAreaIntercepts)
{
    struct Case {
        Extended A0, A1, B0, B1;
        bool Intercepts;
    } cases[] = {
        {0, 10, 10, 20, false},
        {0, 10.00005L, 10, 20, false},
        {0, 10.001L, 10, 20, true},
        {5, 15, 0, 20, true},
    };
    for (const Case &c : cases) {
        // The same bounds are used across and down, so one table serves both directions.
        const TqvxRectArea a(c.A0, c.A0, c.A1, c.A1);
        const TqvxRectArea b(c.B0, c.B0, c.B1, c.B1);
        EXPECT_EQ(a.InterceptsX(b), c.Intercepts);
        EXPECT_EQ(a.InterceptsY(b), c.Intercepts);
        // Without an overlap InterceptX returns null, so its result must be tested before use.
        EXPECT_EQ(a.InterceptX(b) != nullptr, c.Intercepts);
    }
    // The common part runs from the larger start to the smaller end, 5 to 10. Only the horizontal
    // extent is worked out: Y1 is 0, not the 10 or 4 of the two areas.
    const auto common = TqvxRectArea(0, 0, 10, 10).InterceptX(TqvxRectArea(5, 3, 20, 4));
    ASSERT_TRUE(common);
    EXPECT_EQ(common->X, 5);
    EXPECT_EQ(common->X1, 10);
    EXPECT_EQ(common->Y1, 0);
}

TEST(qvxUtils, TempFileNamesAndModuleFolder)
{
    QTemporaryDir dir;
    const QString name = MakeTempFileName(dir.path());
    // The call creates the file as well as naming it. The name is thereby taken, and the second
    // call has to return another one.
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QLatin1String("qv")));
    EXPECT_NE(MakeTempFileName(dir.path()), name);
    // The folder ends with a slash, so a file name can be appended directly.
    EXPECT_TRUE(ModuleFolder().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(ModuleFileName().startsWith(ModuleFolder()));
}

TEST(qvxUtils, MessageBoxesAndSilentMode)
{
    const BuiltInTexts texts;
    qvxtest::ScriptedDialogs dialogs;
    // One answer for each box expected to open, in order: error, confirmation, information, and
    // the error shown by simMessageBoxes.
    dialogs.Message(mrOk).Message(mrYes).Message(mrOk).Message(mrOk);
    ErrorMessageBox(QStringLiteral("bad"));
    EXPECT_EQ(ConfirmMessageBox(QStringLiteral("sure?"), MB_YESNO), IDYES);
    InfoMessageBox(QStringLiteral("note"));
    ShowErrorBySilentMode(simMessageBoxes, QStringLiteral("shown"));
    ShowErrorBySilentMode(simSilent, QStringLiteral("not shown"));
    try {
        // In this mode the text travels as an exception and no box opens.
        ShowErrorBySilentMode(simReThrow, QStringLiteral("raised"));
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("raised"));
    }
    const QList<TUICall> &calls = dialogs.Calls();
    // Four calls for six requests show that the silent and the raising mode opened nothing. The
    // check is an ASSERT because the loop below indexes the list.
    ASSERT_EQ(calls.size(), 4);
    struct Expected {
        const char *Caption;
        const char *Text;
        TMsgDlgType Type;
    } expected[] = {
        {"错误", "bad", mtError}, {"确认", "sure?", mtConfirmation}, {"资讯", "note", mtInformation}, {"错误", "shown", mtError},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].Message.Caption, QString::fromUtf8(expected[i].Caption)) << i;
        EXPECT_EQ(calls[i].Message.Text, QString::fromUtf8(expected[i].Text)) << i;
        EXPECT_EQ(calls[i].Message.Type, expected[i].Type) << i;
    }
}

TEST(qvxUtils, ReferenceNamesAndTheirLookup)
{
    qvxTestRegisterClasses();
    // The form owns the report and the report owns the memo, so destroying the form at the end
    // frees them.
    TComponent form(nullptr);
    form.SetName(QStringLiteral("Form1"));
    auto *report = NewComponent<TqvxReport>(&form);
    auto *memo = NewComponent<TqvxTestView>(report);
    memo->SetName(QStringLiteral("Memo1"));
    auto *onForm = NewComponent<TqvxTestView>(&form);
    onForm->SetName(QStringLiteral("Table1"));
    // A data module and a form of the application, with a frame on each: the global forms and
    // data modules that qualified names start from.
    auto *module = NewComponent<TDataModule>(nullptr);
    // The module has no owner, so the guard frees it together with the objects on it. It is
    // released early, near the end of the test, to see its names disappear.
    std::unique_ptr<TComponent> moduleGuard(module);
    module->SetName(QStringLiteral("Data"));
    auto *inModule = NewComponent<TqvxTestView>(module);
    inModule->SetName(QStringLiteral("Customers"));
    auto *frame = NewComponent<TFrame>(module);
    frame->SetName(QStringLiteral("Frame1"));
    auto *inFrame = NewComponent<TqvxTestView>(frame);
    inFrame->SetName(QStringLiteral("Orders"));
    auto *mainForm = NewComponent<TForm>(nullptr);
    std::unique_ptr<TComponent> mainFormGuard(mainForm);
    mainForm->SetName(QStringLiteral("MainForm"));
    auto *formFrame = NewComponent<TFrame>(mainForm);
    formFrame->SetName(QStringLiteral("Lines"));
    auto *inFormFrame = NewComponent<TqvxTestView>(formFrame);
    inFormFrame->SetName(QStringLiteral("Items"));
    // A frame without an owner. Its name can start a written reference, as in "Loose.Items", but
    // the lookup further down does not find that name again.
    auto *looseFrame = NewComponent<TFrame>(nullptr);
    std::unique_ptr<TComponent> looseGuard(looseFrame);
    looseFrame->SetName(QStringLiteral("Loose"));
    auto *inLooseFrame = NewComponent<TqvxTestView>(looseFrame);
    inLooseFrame->SetName(QStringLiteral("Items"));
    TComponent other(nullptr);
    auto *elsewhere = NewComponent<TqvxTestView>(&other);
    elsewhere->SetName(QStringLiteral("Elsewhere"));

    // The expected names are seen from the report: a plain name for its own objects and those of
    // its form, otherwise the path of owners from the outermost one down.
    struct Case {
        const TComponent *Obj;
        const char *RefName;
    } cases[] = {
        {nullptr, ""},
        {memo, "Memo1"},
        {onForm, "Table1"},            // owned by the form that holds the report
        {inModule, "Data.Customers"},
        {inFrame, "Data.Frame1.Orders"},
        {inFormFrame, "MainForm.Lines.Items"},
        {inLooseFrame, "Loose.Items"},
        {elsewhere, ""},               // any other owner: not written
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComponentRefName(report, c.Obj), QString::fromLatin1(c.RefName)) << c.RefName;

    // Plain names are found among the report's objects, then on the form that holds it;
    // qualified names from the application's global forms and data modules, without regard to
    // case. A frame is no global form: a name that starts with one finds nothing.
    struct Lookup {
        // Where the search starts. Null leaves only qualified names to be found, and from the
        // memo, two levels below the form, "Table1" is out of reach. Each part of a path must
        // match: an empty part, as in "Data." or ".Customers", finds nothing.
        TComponent *Owner;
        const char *Name;
        TComponent *Found;
    } lookups[] = {
        {report, "memo1", memo}, {report, "Table1", onForm}, {report, "Nobody", nullptr},
        {nullptr, "Memo1", nullptr}, {memo, "Table1", nullptr},
        {report, "Data.Customers", inModule}, {nullptr, "data.customers", inModule},
        {report, "Data.Frame1.Orders", inFrame}, {report, "MainForm.Lines.Items", inFormFrame},
        {report, "Loose.Items", nullptr}, {report, "Nobody.Customers", nullptr}, {report, "Data.Nobody", nullptr},
        {report, "Data.Frame1.Nobody", nullptr}, {report, "Data.Customers.Orders", nullptr}, {report, "Data.", nullptr},
        {report, ".Customers", nullptr},
    };
    for (const Lookup &l : lookups)
        EXPECT_EQ(FindComponentByPath(l.Owner, QString::fromLatin1(l.Name)), l.Found) << l.Name;

    // Once the data module is gone, its names find nothing.
    moduleGuard.reset();
    EXPECT_EQ(FindComponentByPath(report, QStringLiteral("Data.Customers")), nullptr);
}

TEST(qvxUtils, QualifiedReferencesSurviveSaveAndLoad)
{
    qvxTestRegisterClasses();
    // Declared first so that it outlives the reports of the loop: a link is stored as a name, and
    // loading can only resolve it while the module exists.
    auto module = std::make_unique<TDataModule>(nullptr);
    module->SetName(QStringLiteral("Data"));
    auto *customers = NewComponent<TqvxTestView>(module.get());
    customers->SetName(QStringLiteral("Customers"));
    auto *frame = NewComponent<TFrame>(module.get());
    frame->SetName(QStringLiteral("Frame1"));
    auto *orders = NewComponent<TqvxTestView>(frame);
    orders->SetName(QStringLiteral("Orders"));

    // One target lies directly on the module and one in a frame on it, so names of two and of
    // three parts are both saved and loaded.
    for (TqvxTestView *target : {customers, orders}) {
        SCOPED_TRACE(target->Name().toStdString());
        TqvxReport report(nullptr);
        report.AfterConstruction();
        auto *view = NewComponent<TqvxTestView>(&report);
        view->SetName(QStringLiteral("View1"));
        view->Link = target;
        QBuffer saved;
        saved.open(QIODevice::WriteOnly);
        report.SaveToStream(&saved);
        // The buffer was opened for writing only. It has to be closed before it can be opened
        // again for reading; the bytes stay in it.
        saved.close();
        // The file holds the qualified name as ComponentRefName gives it, seen from the saving
        // report.
        EXPECT_TRUE(saved.data().contains(ComponentRefName(&report, target).toUtf8()));

        TqvxReport loaded(nullptr);
        loaded.AfterConstruction();
        saved.open(QIODevice::ReadOnly);
        loaded.LoadFromStream(&saved);
        // The cast gives null both when no object has this name and when it is of another class,
        // so the ASSERT below covers the two.
        auto *again = dynamic_cast<TqvxTestView *>(loaded.FindObject(QStringLiteral("View1")));
        ASSERT_NE(again, nullptr);
        // The pointers are compared: the loaded link must lead to the living object on the module,
        // not to a copy made while loading.
        EXPECT_EQ(again->Link.Get(), target);
    }
}
