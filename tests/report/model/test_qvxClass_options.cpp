/*
 * Tests the engine, preview, print and report options objects, first alone and then as they are
 * written to and read from a template. The early tests compare published properties with their
 * declared defaults through the property tables, then pin down which fields Clear and Assign
 * touch. Password and connection tests put an OptionsReport behind the report options, which
 * records the errors and connections it is handed. The template tests place one object of each
 * kind in an OptionsHolder, run it through TqvxXMLSerializer and compare the published values on
 * both sides. The last test loads a real TqvxReport, where some of the host's settings outlive the
 * load.
 */
#include "qvxClass_options.h"
#include "qvxClass_report.h"
#include "BuiltInTexts.h"

#include "PictureHelper.h"
#include "Registry.h"
#include "TypInfo_Builder.h"
#include "qvxTestObjects.h"
#include "qvxUtils.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QImage>
#include <QSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The report side of the options: an error list and a record of what was reported.
class OptionsReport : public TqvxOptionsReport
{
public:
    // Collected errors go to Errors and displayed text goes to Shown, so a test can tell an error
    // that was merely recorded from one that was also put before the user.
    void AddError(const QString &AText) override { AddSortedUnique(Errors, AText); }
    QStringList ErrorLines() const override { return Errors; }
    void ShowErrorBySilentMode(const QString &AText) override { Shown.append(AText); }
    // Returns a copy of the current Handler, which is empty until a test sets it. A test can
    // therefore swap or remove the handler between two calls on the same options object.
    std::function<void(const QString &)> SetConnectionHandler() const override { return Handler; }

    // Public so that a test can fill in errors before the call under test as well as read them
    // afterwards.
    QStringList Errors;
    QStringList Shown;
    std::function<void(const QString &)> Handler;
};

// Every ordinal property with a declared default holds it on a new object, so a new report
// writes none of them into its template.
void ExpectOrdinalsAtTheirDefaults(const TPersistent &options)
{
    // A failed ASSERT in this helper returns from the helper alone: the remaining properties of
    // that object go unchecked, but the calling test carries on with its next object.
    for (const TPropInfo *prop : options.ClassInfo().Properties()) {
        SCOPED_TRACE(prop->Name.toStdString());
        // Strings, floats and objects are passed over here. What a new object writes for those is
        // pinned by NewOptionsWriteNoOrdinalOrEmptyAttributes below.
        if (prop->PropType->IsOrdinal()) {
            ASSERT_TRUE(prop->HasDefault());
            EXPECT_EQ(GetOrdProp(options, *prop), prop->Default);
        }
    }
}

} // namespace

// Fixes the name, type and order of each published property. The order matters because it is the
// order in which the attributes appear in a template.
TEST(qvxOptions, PublishedPropertiesInTemplateOrderWithTheirDefaults)
{
    const struct {
        const TClassInfo &info;
        QStringList names;
    } classes[] = {
        {TqvxEngineOptions::StaticClassInfo(),
         {"ConvertNulls:Boolean", "DoublePass:Boolean", "MaxMemSize:Integer", "PrintIfEmpty:Boolean",
          "SilentMode:Boolean", "NewSilentMode:TqvxSilentMode", "TempDir:string", "UseFileCache:Boolean",
          "IgnoreDevByZero:Boolean"}},
        {TqvxPreviewOptions::StaticClassInfo(),
         {"AllowEdit:Boolean", "Buttons:TqvxPreviewButtons", "DoubleBuffered:Boolean", "Maximized:Boolean",
          "MDIChild:Boolean", "Modal:Boolean", "OutlineExpand:Boolean", "OutlineVisible:Boolean",
          "OutlineWidth:Integer", "PagesInCache:Integer", "ShowCaptions:Boolean", "ThumbnailVisible:Boolean",
          "Zoom:Extended", "ZoomMode:TqvxZoomMode", "PictureCacheInFile:Boolean"}},
        {TqvxPrintOptions::StaticClassInfo(),
         {"Copies:Integer", "Collate:Boolean", "PageNumbers:string", "Printer:string", "PrintMode:TqvxPrintMode",
          "PrintOnSheet:Integer", "PrintPages:TqvxPrintPages", "Reverse:Boolean", "ShowDialog:Boolean",
          "SwapPageSize:Boolean"}},
        {TqvxReportOptions::StaticClassInfo(),
         {"Author:string", "Compressed:Boolean", "ConnectionName:string", "CreateDate:TDateTime",
          "Description:TStrings", "InitString:string", "Name:string", "LastChange:TDateTime", "Password:string",
          "Picture:TPicture", "VersionBuild:string", "VersionMajor:string", "VersionMinor:string", "VersionRelease:string"}},
    };
    for (const auto &c : classes) {
        SCOPED_TRACE(c.info.ClassName().toStdString());
        // The whole list is compared as one "Name:Type,Name:Type" string, so a missing, added,
        // renamed, retyped or moved property fails alike.
        EXPECT_EQ(qvxTestPublished(c.info), c.names.join(QLatin1Char(',')));
    }

    // The defaults are read from freshly built objects. Nothing may be set on them before the
    // checks, or the comparison with the declared defaults loses its meaning.
    TqvxEngineOptions engine;
    TqvxPreviewOptions preview;
    TqvxPrintOptions print;
    TqvxReportOptions report;
    ExpectOrdinalsAtTheirDefaults(engine);
    ExpectOrdinalsAtTheirDefaults(preview);
    ExpectOrdinalsAtTheirDefaults(print);
    ExpectOrdinalsAtTheirDefaults(report);

    // 4095 is 2^12 - 1, so a new object has the twelve lowest bits of the set on and the higher
    // ones off, among them bits 12 and 14, which the round-trip test further down switches on.
    EXPECT_EQ(GetOrdProp(preview, u"Buttons"), 4095);
    // Having a declared default is not what keeps this property out of a template: it is never
    // stored, and the round-trip test shows that it stays out even when set to true.
    EXPECT_FALSE(TqvxPrintOptions::StaticClassInfo().FindProperty(u"SwapPageSize")->IsStored(print));
    EXPECT_EQ(GetEnumProp(engine, *TqvxEngineOptions::StaticClassInfo().FindProperty(u"NewSilentMode")),
              QStringLiteral("simMessageBoxes"));
}

TEST(qvxOptions, DefaultsOfTheFieldsThatAreNotPublished)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    TqvxEngineOptions engine;
    EXPECT_TRUE(engine.DestroyForms());
    EXPECT_TRUE(engine.UseGlobalDataSetList());
    EXPECT_FALSE(engine.EnableThreadSafe());
    EXPECT_EQ(engine.ReportThread(), nullptr);
    EXPECT_EQ(engine.MaxMemSize(), 10);
    EXPECT_EQ(engine.TempDir(), QString());

    TqvxPreviewOptions preview;
    EXPECT_FALSE(preview.RTLPreview());
    EXPECT_EQ(preview.Zoom(), 1.0L);

    TqvxPrintOptions print;
    EXPECT_EQ(print.Printer(), QString::fromUtf8("预设"));
    EXPECT_EQ(print.PagesOnSheet(), 0);
    EXPECT_EQ(print.PrnOutFileName(), QString());
    EXPECT_EQ(print.Duplex(), dmNone);
    EXPECT_EQ(print.SplicingLine(), 3);

    // The constructor takes the creation date from the clock, so it can only be bracketed between
    // two readings. LastChange must equal it exactly, which a second, later reading of the clock
    // would not guarantee.
    const TDateTime before = Now();
    TqvxReportOptions report;
    const TDateTime after = Now();
    EXPECT_GE(report.CreateDate(), before);
    EXPECT_LE(report.CreateDate(), after);
    EXPECT_EQ(report.LastChange(), report.CreateDate());
    EXPECT_EQ(report.Description()->Count(), 0);
    EXPECT_FALSE(report.Info());
}

// SilentMode has no state of its own. It reads true for simSilent alone, so simReThrow reads as
// not silent. Writing true gives simSilent, and writing false gives simMessageBoxes whatever the
// mode was, so a write of false over simReThrow loses the re-throw mode although the Boolean read
// false before and after.
TEST(qvxOptions, SilentModeIsAViewOfNewSilentMode)
{
    const struct {
        TqvxSilentMode mode;
        bool silent;
    } reads[] = {{simMessageBoxes, false}, {simSilent, true}, {simReThrow, false}};
    TqvxEngineOptions options;
    for (const auto &c : reads) {
        options.SetNewSilentMode(c.mode);
        EXPECT_EQ(options.SilentMode(), c.silent) << c.mode;
    }
    const struct {
        TqvxSilentMode before;
        bool write;
        TqvxSilentMode after;
    } writes[] = {{simMessageBoxes, true, simSilent},
                  {simReThrow, true, simSilent},
                  {simReThrow, false, simMessageBoxes},
                  {simSilent, false, simMessageBoxes}};
    for (const auto &c : writes) {
        options.SetNewSilentMode(c.before);
        SetOrdProp(options, u"SilentMode", c.write ? 1 : 0); // as a template sets it
        EXPECT_EQ(options.NewSilentMode(), c.after);
    }
}

// Each object gets values that differ from those a reset would give, so that after Clear a field
// that was reset can be told from one that was left alone. Anyone adding a field to Clear should
// expect the second half of each block to object.
TEST(qvxOptions, ClearResetsOnlyItsOwnFields)
{
    TqvxEngineOptions engine;
    engine.SetConvertNulls(false);
    engine.SetIgnoreDevByZero(true);
    engine.SetDoublePass(true);
    engine.SetMaxMemSize(64);
    engine.SetNewSilentMode(simReThrow);
    engine.SetDestroyForms(false);
    engine.Clear();
    EXPECT_TRUE(engine.ConvertNulls());
    EXPECT_FALSE(engine.IgnoreDevByZero());
    EXPECT_FALSE(engine.DoublePass());
    // From here on the values set above must still be there: Clear leaves the memory limit, the
    // silent mode and the form handling as they were.
    EXPECT_EQ(engine.MaxMemSize(), 64);
    EXPECT_EQ(engine.NewSilentMode(), simReThrow);
    EXPECT_FALSE(engine.DestroyForms());

    TqvxPreviewOptions preview;
    preview.SetOutlineExpand(false);
    preview.SetOutlineVisible(true);
    preview.SetOutlineWidth(300);
    preview.SetPagesInCache(5);
    preview.SetThumbnailVisible(true);
    preview.SetModal(false);
    preview.SetZoom(2);
    preview.Clear();
    EXPECT_TRUE(preview.OutlineExpand());
    EXPECT_FALSE(preview.OutlineVisible());
    EXPECT_EQ(preview.OutlineWidth(), 120);
    EXPECT_EQ(preview.PagesInCache(), 50);
    EXPECT_FALSE(preview.ThumbnailVisible());
    // Modal and Zoom are published like the fields reset above, yet Clear does not touch them.
    EXPECT_FALSE(preview.Modal());
    EXPECT_EQ(preview.Zoom(), 2.0L);

    TqvxPrintOptions print;
    print.SetCopies(3);
    print.SetPrinter(QStringLiteral("Office"));
    print.SetPrintMode(pmJoin);
    print.SetDuplex(dmHorizontal);
    print.SetSplicingLine(9);
    print.SetPagesOnSheet(4);
    print.SetSwapPageSize(true);
    print.SetPrnOutFileName(QStringLiteral("/tmp/x.prn"));
    print.Clear();
    EXPECT_EQ(print.Copies(), 1);
    // The expected name comes from the same resource lookup rather than a literal, so the check
    // holds whatever text the table supplies.
    EXPECT_EQ(print.Printer(), qvxResourceText(QStringLiteral("prDefault")));
    EXPECT_EQ(print.PrintMode(), pmDefault);
    EXPECT_EQ(print.Duplex(), dmNone);
    EXPECT_EQ(print.SplicingLine(), 3);
    EXPECT_EQ(print.PagesOnSheet(), 0);
    // SwapPageSize and the output file name survive Clear, unlike Duplex, SplicingLine and
    // PagesOnSheet, which go back to their starting values.
    EXPECT_TRUE(print.SwapPageSize());
    EXPECT_EQ(print.PrnOutFileName(), QStringLiteral("/tmp/x.prn"));
}

// Runs the same setup with Info off and on. With Info on, Clear spares the author, description,
// version and creation date. The password, previous password, connection name, init string and
// report name are emptied either way, and the host's hidden password is kept either way.
TEST(qvxOptions, ReportOptionsClearKeepsTheDescriptionWhileOnlyInfoIsLoaded)
{
    for (const bool info : {false, true}) {
        SCOPED_TRACE(info);
        TqvxReportOptions options;
        options.SetAuthor(QStringLiteral("Li"));
        options.Description()->Add(QStringLiteral("Monthly invoices"));
        options.SetVersionMajor(QStringLiteral("2"));
        options.SetCreateDate(1000);
        options.SetPassword(QStringLiteral("pw"));
        options.SetPrevPassword(QStringLiteral("pw"));
        options.SetHiddenPassword(QStringLiteral("host"));
        options.SetConnectionName(QStringLiteral("Main"));
        options.SetInitString(QStringLiteral("\\x1b@"));
        options.SetName(QStringLiteral("Invoices"));
        options.SetInfo(info);
        options.Clear();
        EXPECT_EQ(options.Author(), info ? QStringLiteral("Li") : QString());
        EXPECT_EQ(options.Description()->Count(), info ? 1 : 0);
        EXPECT_EQ(options.VersionMajor(), info ? QStringLiteral("2") : QString());
        // Only whether the date is still 1000 is compared, which leaves open what a full Clear
        // stores there instead.
        EXPECT_EQ(options.CreateDate() == 1000, info);
        EXPECT_EQ(options.Password(), QString());
        EXPECT_EQ(options.PrevPassword(), QString());
        EXPECT_EQ(options.ConnectionName(), QString());
        EXPECT_EQ(options.InitString(), QString());
        EXPECT_EQ(options.Name(), QString());
        EXPECT_EQ(options.HiddenPassword(), QStringLiteral("host"));
    }
}

// Assign does not copy everything. The source objects carry non-default values throughout, so a
// field that is skipped shows up as the target's own default. Which fields are skipped does not
// follow from their being published or not: RTLPreview and SplicingLine are unpublished and
// copied, while SwapPageSize is published and not copied.
TEST(qvxOptions, AssignCopiesTheListedFieldsOnly)
{
    TqvxEngineOptions engineSource;
    engineSource.SetDoublePass(true);
    engineSource.SetMaxMemSize(99);
    engineSource.SetTempDir(QStringLiteral("/var/tmp"));
    engineSource.SetNewSilentMode(simSilent);
    engineSource.SetUseGlobalDataSetList(false);
    engineSource.SetDestroyForms(false);
    engineSource.SetEnableThreadSafe(true);
    TqvxEngineOptions engine;
    engine.Assign(&engineSource);
    EXPECT_TRUE(engine.DoublePass());
    EXPECT_EQ(engine.MaxMemSize(), 99);
    EXPECT_EQ(engine.TempDir(), QStringLiteral("/var/tmp"));
    EXPECT_EQ(engine.NewSilentMode(), simSilent);
    // The source has the opposite value in these three fields, so the target still holds the
    // defaults its constructor gave it.
    EXPECT_TRUE(engine.UseGlobalDataSetList());
    EXPECT_TRUE(engine.DestroyForms());
    EXPECT_FALSE(engine.EnableThreadSafe());

    TqvxPreviewOptions previewSource;
    previewSource.SetButtons(TqvxPreviewButtons{pbPrint, pbNoEmail});
    previewSource.SetZoom(1.5L);
    previewSource.SetRTLPreview(true);
    TqvxPreviewOptions preview;
    preview.Assign(&previewSource);
    EXPECT_EQ(preview.Buttons(), (TqvxPreviewButtons{pbPrint, pbNoEmail}));
    EXPECT_EQ(preview.Zoom(), 1.5L);
    EXPECT_TRUE(preview.RTLPreview());

    TqvxPrintOptions printSource;
    printSource.SetCopies(4);
    printSource.SetSplicingLine(7);
    printSource.SetPagesOnSheet(2);
    printSource.SetSwapPageSize(true);
    printSource.SetPrnOutFileName(QStringLiteral("out.prn"));
    printSource.SetDuplex(dmVertical);
    TqvxPrintOptions print;
    print.Assign(&printSource);
    EXPECT_EQ(print.Copies(), 4);
    EXPECT_EQ(print.SplicingLine(), 7);
    // PagesOnSheet, SwapPageSize, the output file name and Duplex stay behind, although
    // SplicingLine, set next to them, came across.
    EXPECT_EQ(print.PagesOnSheet(), 0);
    EXPECT_FALSE(print.SwapPageSize());
    EXPECT_EQ(print.PrnOutFileName(), QString());
    EXPECT_EQ(print.Duplex(), dmNone);

    TqvxReportOptions reportSource;
    reportSource.SetPassword(QStringLiteral("pw"));
    reportSource.SetPrevPassword(QStringLiteral("pw"));
    reportSource.SetHiddenPassword(QStringLiteral("h"));
    reportSource.SetInfo(true);
    reportSource.Description()->Add(QStringLiteral("line"));
    reportSource.SetLastChange(42);
    TqvxReportOptions report;
    report.Assign(&reportSource);
    EXPECT_EQ(report.Password(), QStringLiteral("pw"));
    EXPECT_EQ(report.Description()->Text(), reportSource.Description()->Text());
    EXPECT_EQ(report.LastChange(), 42);
    // The password itself is copied, but neither the previously accepted one nor the host's. A
    // copy of protected options therefore has to pass its own password check.
    EXPECT_EQ(report.PrevPassword(), QString());
    EXPECT_EQ(report.HiddenPassword(), QString());
    EXPECT_FALSE(report.Info());

    // From an object of another class nothing happens.
    engine.Assign(&preview);
    print.Assign(&report);
    EXPECT_EQ(print.Copies(), 4);
}

TEST(qvxOptions, CheckPasswordAsksOnlyWhenItMust)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    // In each row password, prev and hidden are the state before the check, answer is what the
    // prompt returns and entered is the text it leaves behind. The fields asked and result are
    // what must follow. The comparison is case sensitive for the host's password as well as for
    // typed text: "PW" from the host does not match "pw", so the prompt appears. In the cancelled
    // row the right text is entered, but the false answer still makes the check fail.
    const struct {
        const char *what;
        const char *password, *prev, *hidden;
        bool answer;
        const char *entered;
        bool asked, result;
    } cases[] = {
        {"no password", "", "", "", false, "", false, true},
        {"accepted earlier", "pw", "pw", "", false, "", false, true},
        {"given by the host", "pw", "", "pw", false, "", false, true},
        {"host's differs in case", "pw", "", "PW", true, "pw", true, true},
        {"typed right", "pw", "", "", true, "pw", true, true},
        {"typed wrong", "pw", "", "", true, "Pw", true, false},
        {"cancelled", "pw", "", "", false, "pw", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OptionsReport report;
        TqvxReportOptions options(&report);
        options.SetPassword(QString::fromLatin1(c.password));
        options.SetPrevPassword(QString::fromLatin1(c.prev));
        options.SetHiddenPassword(QString::fromLatin1(c.hidden));
        int asked = 0;
        // Stands in for the password dialog: it counts its calls, fills in the text and reports
        // whether the user confirmed. The options object is new for each row, so no accepted
        // password carries over to the next.
        options.AskPassword = [&](QString &text) {
            ++asked;
            text = QString::fromLatin1(c.entered);
            return c.answer;
        };
        EXPECT_EQ(options.CheckPassword(), c.result);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        if (c.result) {
            EXPECT_TRUE(report.Errors.isEmpty());
            EXPECT_TRUE(report.Shown.isEmpty());
            // A password accepted at the prompt is remembered in PrevPassword. The rows that pass
            // without a prompt are not held to this, since the one accepted through the host's
            // password may leave PrevPassword as it was.
            if (c.asked) {
                EXPECT_EQ(options.PrevPassword(), options.Password());
            }
        } else {
            // A failed check both records the error and shows it at once, as a single text made of
            // a heading and one line per error, each ended by CR LF.
            EXPECT_EQ(report.Errors, QStringList{QStringLiteral("Invalid password")});
            EXPECT_EQ(report.Shown,
                      QStringList{QString::fromUtf8("发生下列的错误:\r\nInvalid password\r\n")});
        }
    }
}

TEST(qvxOptions, CheckPasswordAsksOnceWhileTheProgramRuns)
{
    OptionsReport report;
    TqvxReportOptions options(&report);
    int asked = 0;
    options.AskPassword = [&](QString &text) {
        ++asked;
        text = QStringLiteral("pw");
        return true;
    };
    options.SetPassword(QStringLiteral("pw"));
    EXPECT_TRUE(options.CheckPassword());
    // The first call stored the typed password in PrevPassword, so this one finds it equal to the
    // password and returns true without the prompt.
    EXPECT_TRUE(options.CheckPassword());
    EXPECT_EQ(asked, 1);
}

TEST(qvxOptions, ErrorsAlreadyCollectedAreReportedWithTheWrongPassword)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    OptionsReport report;
    // An error left from earlier work is already in the list when the check fails. The text shown
    // then covers the whole list under one heading, so the old error appears together with the new
    // one.
    report.Errors = {QStringLiteral("Field not found")};
    TqvxReportOptions options(&report);
    options.AskPassword = [](QString &) { return false; };
    options.SetPassword(QStringLiteral("pw"));
    EXPECT_FALSE(options.CheckPassword());
    EXPECT_EQ(report.Shown, QStringList{QString::fromUtf8("发生下列的错误:\r\nField not found\r\nInvalid password\r\n")});
}

TEST(qvxOptions, ConnectionNameHandsStoredConnectionsToTheReport)
{
    QTemporaryDir user;
    QTemporaryDir machine;
    const QByteArray oldUser = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldMachine = qgetenv("XDG_CONFIG_DIRS");
    // These two variables name the per-user and the system-wide configuration directories under
    // the XDG convention. They are pointed at temporary directories before the first registry key
    // below is written.
    qputenv("XDG_CONFIG_HOME", user.path().toUtf8());
    qputenv("XDG_CONFIG_DIRS", machine.path().toUtf8());

    // The same value name, Sales, is stored under three keys with different texts, so the received
    // texts show which key each one was read from.
    const struct {
        HKEY root;
        const char *key;
        const char *value;
    } stored[] = {
        {HKEY_LOCAL_MACHINE, "\\Software\\Quorvi Works\\Connections", "machine"},
        {HKEY_CURRENT_USER, "\\Software\\Quorvi Works\\Connections", "user"},
        {HKEY_CURRENT_USER, "\\Software\\Quorvi Works\\ConnectionsFIB", "user fib"},
    };
    for (const auto &s : stored) {
        TRegistry registry;
        registry.SetRootKey(s.root);
        // The second argument lets OpenKey create the key, which the new, empty directories do not
        // have yet. The TRegistry is destroyed at the end of each pass, before SetConnectionName
        // looks anything up.
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(s.key), true));
        registry.WriteString(QStringLiteral("Sales"), QString::fromLatin1(s.value));
    }

    OptionsReport report;
    QStringList received;
    report.Handler = [&](const QString &connection) { received.append(connection); };
    TqvxReportOptions options(&report);
    options.SetConnectionName(QStringLiteral("Sales"));
    EXPECT_EQ(options.ConnectionName(), QStringLiteral("Sales"));
    // The lookup does not stop at the first match: the handler is called once for each stored
    // connection, the machine's first, then the user's, then the one under ConnectionsFIB.
    EXPECT_EQ(received, QStringList({QStringLiteral("machine"), QStringLiteral("user"), QStringLiteral("user fib")}));

    received.clear();
    // A name stored under none of the keys, and an empty name, both end without a call to the
    // handler.
    options.SetConnectionName(QStringLiteral("Unknown"));
    options.SetConnectionName(QString());
    EXPECT_TRUE(received.isEmpty());

    report.Handler = nullptr; // without a handler nothing is looked up
    options.SetConnectionName(QStringLiteral("Sales"));
    EXPECT_EQ(options.ConnectionName(), QStringLiteral("Sales"));

    // Clear and Assign set the name without a lookup.
    report.Handler = [&](const QString &connection) { received.append(connection); };
    // Both objects share the report, whose handler is in place again, so a lookup started by
    // either call would add to received. The source still holds Sales from the assignment made
    // without a handler.
    TqvxReportOptions other(&report);
    other.Assign(&options);
    options.Clear();
    EXPECT_EQ(other.ConnectionName(), QStringLiteral("Sales"));
    EXPECT_TRUE(received.isEmpty());

    qputenv("XDG_CONFIG_HOME", oldUser);
    qputenv("XDG_CONFIG_DIRS", oldMachine);
}

// The stored form lowers each character code by 10: "ab" is 97 and 98 and becomes 87 and 88, "WX".
// The lowest code that can be stored is 20, which lands on 10, while 19 would land on 9 and is
// refused.
TEST(qvxOptions, StoredPasswordFormRoundTripsOrRefusesClearly)
{
    const struct {
        QString password;
        QString stored;
    } cases[] = {
        {QStringLiteral("ab"), QStringLiteral("WX")},
        {QStringLiteral("Secret 42!"), QString()},
        {QString::fromUtf8("密码"), QString()},
        {QString(QChar(20)), QString(QChar(10))},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_TRUE(IsStorablePassword(c.password));
        const QString stored = ShiftPasswordDown(c.password);
        // Rows without an expected form still go through the two checks below: no stored code
        // under 10, and an exact return to the original.
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(stored, c.stored);
        }
        for (const QChar ch : stored)
            EXPECT_GE(ch.unicode(), 10);
        EXPECT_EQ(ShiftPasswordUp(stored), c.password);
    }
    // Characters that would be stored as NUL, a control character below 10, or wrap around.
    for (const char16_t code : {u'\0', u'\t', u'\n', u'\r', char16_t(10), char16_t(19)}) {
        SCOPED_TRACE(int(code));
        // The bad character stands after two good ones, so a check that looked only at the start
        // of the password would not pass.
        const QString password = QStringLiteral("pw") + QChar(code);
        EXPECT_FALSE(IsStorablePassword(password));
        // The exception is caught by hand because its message is examined too: it must name the
        // offending code, such as "#19". Coming back normally counts as a failure.
        try {
            ShiftPasswordDown(password);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("#%1").arg(int(code))));
        }
    }
}

namespace {

// The report's side of the template: the four option objects published as sub-objects, so that
// their properties are written as "EngineOptions.DoublePass" and so on.
class OptionsHolder : public TPersistent
{
public:
    // Built on the first call and kept for the rest of the run. The four properties have a getter
    // but no setter, so reading a template can only fill the objects the holder already owns and
    // cannot replace them.
    static const TClassInfo &StaticClassInfo()
    {
        using C = OptionsHolder;
        static const TClassInfo Info(TClassBuilder<C, TPersistent>(QStringLiteral("TOptionsHolder"))
                                         .Prop(QStringLiteral("EngineOptions"), &C::Engine, nullptr)
                                         .Prop(QStringLiteral("PreviewOptions"), &C::Preview, nullptr)
                                         .Prop(QStringLiteral("PrintOptions"), &C::Print, nullptr)
                                         .Prop(QStringLiteral("ReportOptions"), &C::Report, nullptr)
                                         .Take());
        return Info;
    }
    // The serializer gets the holder as a persistent object, and this override is what lets it
    // find the four properties above.
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    // The getters hand out plain pointers that stay owned by the holder. They are valid only as
    // long as it lives, so a holder must outlive any option object taken from it.
    TqvxEngineOptions *Engine() const { return FEngine.get(); }
    TqvxPreviewOptions *Preview() const { return FPreview.get(); }
    TqvxPrintOptions *Print() const { return FPrint.get(); }
    TqvxReportOptions *Report() const { return FReport.get(); }

private:
    std::unique_ptr<TqvxEngineOptions> FEngine = std::make_unique<TqvxEngineOptions>();
    std::unique_ptr<TqvxPreviewOptions> FPreview = std::make_unique<TqvxPreviewOptions>();
    std::unique_ptr<TqvxPrintOptions> FPrint = std::make_unique<TqvxPrintOptions>();
    // Created without a report behind it, unlike the options in the password and connection tests,
    // so no error list or connection handler is involved in the template tests.
    std::unique_ptr<TqvxReportOptions> FReport = std::make_unique<TqvxReportOptions>();
};

// The text comes back as the return value; the buffer is there because the serializer is built on
// a stream. The result is a run of attributes, each with a space before it and with no element
// around them, which is why tests can append another attribute simply by adding to the string.
QString OptionsToXml(OptionsHolder &holder)
{
    QBuffer buffer;
    TqvxXMLSerializer serializer(&buffer);
    return serializer.ObjToXML(&holder);
}

// Any error the reader collects fails the calling test, though without stopping it. A test that
// expects errors has to use the serializer directly, as the one with damaged pictures does.
void OptionsFromXml(const QString &xml, OptionsHolder &holder)
{
    QBuffer buffer;
    TqvxXMLSerializer serializer(&buffer);
    serializer.XMLToObj(xml, &holder);
    EXPECT_TRUE(serializer.Errors().isEmpty()) << serializer.Errors().join(u'\n').toStdString();
}

// Every published value of one option object as text, for comparing two objects.
QStringList PublishedValues(const TPersistent &options)
{
    QStringList values;
    // The kinds are tried in turn and whatever is left over is read as a string. Floats are
    // narrowed to double and printed with 17 significant digits, enough to tell any two doubles
    // apart.
    for (const TPropInfo *prop : options.ClassInfo().Properties()) {
        QString value;
        if (prop->PropType->IsOrdinal())
            value = QString::number(GetOrdProp(options, *prop));
        else if (prop->Kind() == tkFloat)
            value = QString::number(double(GetFloatProp(options, *prop)), 'g', 17);
        else if (prop->ClassKind() == TClassPropKind::Strings)
            value = GetStringsProp(options, *prop).join(u'|');
        else if (prop->ClassKind() == TClassPropKind::Persistent) {
            // A picture counts as its class name plus its bytes in hexadecimal, so two pictures
            // match only if both agree. Without a graphic the value is empty, which no loaded
            // graphic can produce because of the colon.
            const auto *picture = dynamic_cast<const TPicture *>(GetObjectProp(options, *prop));
            value = picture && picture->Graphic() ? picture->Graphic()->ClassName() + u':'
                        + QString::fromLatin1(picture->Graphic()->Bytes().toHex())
                                                  : QString();
        }
        else
            value = GetStrProp(options, *prop);
        values.append(prop->Name + u'=' + value);
    }
    return values;
}

// A PNG of the given size whose pixels differ, so that its bytes do not compress to nothing.
std::unique_ptr<TGraphic> NoisyPng(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    // The seed is fixed, so the same size gives the same pixels on each call.
    quint32 seed = 12345;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // A linear congruential step that relies on unsigned 32-bit wrap-around. The low bits
            // of such a generator repeat quickly, so the shift drops eight of them and leaves 24
            // for red, green and blue. The first step from 12345 gives 87628868, and the pixel
            // becomes 342300, or 05391C in hexadecimal.
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    return qvxtest::PngGraphic(image);
}

} // namespace

TEST(qvxOptions, ReportPictureIsClearedAssignedAndKeptWhileOnlyInfoIsLoaded)
{
    TqvxReportOptions source;
    source.Picture()->TakeGraphic(NoisyPng(3, 2));
    // Taken before the source is cleared further down, so the expected bytes do not depend on the
    // source's graphic staying alive.
    const QByteArray bytes = source.Picture()->Graphic()->Bytes();

    TqvxReportOptions target;
    target.Assign(&source);
    ASSERT_NE(target.Picture()->Graphic(), nullptr);
    EXPECT_EQ(target.Picture()->Graphic()->Bytes(), bytes);
    // A copy: clearing the source leaves the target's picture.
    source.Clear();
    EXPECT_EQ(source.Picture()->Graphic(), nullptr);
    ASSERT_NE(target.Picture()->Graphic(), nullptr);

    // With Info on, Clear spares the picture just as it spares the author and the description;
    // with Info off it goes.
    target.SetInfo(true);
    target.Clear();
    EXPECT_NE(target.Picture()->Graphic(), nullptr);
    target.SetInfo(false);
    target.Clear();
    EXPECT_EQ(target.Picture()->Graphic(), nullptr);
    // An empty picture assigned over a full one empties it.
    target.Picture()->TakeGraphic(NoisyPng(1, 1));
    target.Assign(&source);
    EXPECT_EQ(target.Picture()->Graphic(), nullptr);
}

TEST(qvxOptions, ReportPictureOfAnySizeRoundTripsThroughTheTemplate)
{
    // The sizes run from a single pixel to 240000 pixels of 24 noisy bits, about 720000 bytes
    // before packing, so both a tiny value and a very long attribute are covered.
    for (const QSize size : {QSize(1, 1), QSize(64, 48), QSize(600, 400)}) {
        SCOPED_TRACE(size.width());
        OptionsHolder written;
        written.Report()->Picture()->TakeGraphic(NoisyPng(size.width(), size.height()));
        const QString xml = OptionsToXml(written);
        EXPECT_TRUE(xml.contains(QStringLiteral(" ReportOptions.Picture.PropData=\"")));
        OptionsHolder read;
        OptionsFromXml(xml, read);
        const TGraphic *graphic = read.Report()->Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->ClassName(), QStringLiteral("TPngImage"));
        EXPECT_EQ(graphic->Width(), size.width());
        // Equal bytes mean the image data is carried over as it stands, not decoded and encoded
        // again on the way.
        EXPECT_EQ(graphic->Bytes(), written.Report()->Picture()->Graphic()->Bytes());
    }
}

// A damaged or unknown picture does not stop the template: the other options load and the
// reader's errors say what went wrong.
TEST(qvxOptions, DamagedReportPictureLoadsTheRestWithAnError)
{
    OptionsHolder written;
    written.Report()->Picture()->TakeGraphic(NoisyPng(4, 4));
    const QString good = OptionsToXml(written);
    const int at = int(good.indexOf(QStringLiteral("ReportOptions.Picture.PropData=\"")));
    ASSERT_GE(at, 0);
    // The value runs from just after the opening quote to the next quote. Hexadecimal digits
    // contain no quote, so the first one found is the closing one.
    const int valueAt = at + int(qstrlen("ReportOptions.Picture.PropData=\""));
    const int end = int(good.indexOf(u'"', valueAt));
    const QString value = good.mid(valueAt, end - valueAt);
    // The stream: "Data" as a short string, the binary marker, a 32-bit length, the class name.
    QString unknownClass = value;
    // Both class names have nine characters, so the lengths in the stream stay right and only the
    // name is unknown. The digits must be in upper case as the serializer writes them: the
    // replacement is case sensitive and would otherwise leave the good value unchanged.
    const QString pngName = QString::fromLatin1(QByteArray("TPngImage").toHex().toUpper());
    unknownClass.replace(pngName, QString::fromLatin1(QByteArray("TXyzImage").toHex().toUpper()));
    // Forty digits are 20 bytes. The property name, the marker and the length take 5 + 1 + 4 = 10
    // of them, so only 10 bytes of content follow a length that announces the whole picture.
    const struct {
        const char *Name;
        QString Value;
        bool Reported;
    } cases[] = {
        // Text that holds no bytes is no picture data at all: nothing to report.
        {"not hexadecimal", QStringLiteral("ZZZZ"), false},
        {"cut short", value.left(40), true},
        {"unknown graphic class", unknownClass, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QString xml = good;
        xml.replace(valueAt, end - valueAt, c.Value);
        // Added after the damaged value, so it can be read only if the reader goes on past the
        // damage.
        xml += QStringLiteral(" ReportOptions.Name=\"After\"");
        OptionsHolder read;
        QBuffer buffer;
        TqvxXMLSerializer serializer(&buffer);
        EXPECT_NO_THROW(serializer.XMLToObj(xml, &read));
        EXPECT_EQ(serializer.Errors().isEmpty(), !c.Reported) << serializer.Errors().join(u'\n').toStdString();
        EXPECT_EQ(read.Report()->Name(), QStringLiteral("After"));
        EXPECT_EQ(read.Report()->Picture()->Graphic(), nullptr);
    }
}

TEST(qvxOptions, NewOptionsWriteNoOrdinalOrEmptyAttributes)
{
    const BuiltInTexts texts; // the default printer's name comes from the resource table
    OptionsHolder holder;
    const QString xml = OptionsToXml(holder);
    // Floats are always written without an ancestor, and so are a non-empty text and a string
    // list, even an empty one: the zoom, the default printer's name, the two dates and the empty
    // description are all a new report's template carries.
    QStringList names;
    // Collects the attribute names in the order written, so the comparison below checks their
    // order as well as which ones are present.
    static const QRegularExpression attribute(QStringLiteral(" ([A-Za-z.]+)=\""));
    for (auto it = attribute.globalMatch(xml); it.hasNext();)
        names.append(it.next().captured(1));
    EXPECT_EQ(names, QStringList({QStringLiteral("PreviewOptions.Zoom"), QStringLiteral("PrintOptions.Printer"),
                                  QStringLiteral("ReportOptions.CreateDate"),
                                  QStringLiteral("ReportOptions.Description.Text"),
                                  QStringLiteral("ReportOptions.LastChange")}))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QString::fromUtf8("PrintOptions.Printer=\"预设\"")));
}

// An ordinal at its default is not written at all, so a property proves something here only when
// it is given another value. A new published property needs a line of its own below.
TEST(qvxOptions, EveryPublishedValueRoundTripsThroughTheTemplate)
{
    OptionsHolder written;
    TqvxEngineOptions &engine = *written.Engine();
    engine.SetConvertNulls(false);
    engine.SetDoublePass(true);
    engine.SetMaxMemSize(32);
    engine.SetPrintIfEmpty(false);
    engine.SetNewSilentMode(simReThrow);
    // The quotes here, the angle brackets in the printer name and the ampersand in the author's
    // name have special meaning in XML, and must come back unchanged.
    engine.SetTempDir(QStringLiteral("/var/tmp/qv \"reports\""));
    engine.SetUseFileCache(true);
    engine.SetIgnoreDevByZero(true);
    TqvxPreviewOptions &preview = *written.Preview();
    preview.SetAllowEdit(false);
    preview.SetButtons(TqvxPreviewButtons{pbPrint, pbZoom, pbNoClose, pbNoEmail});
    preview.SetDoubleBuffered(false);
    preview.SetMaximized(false);
    preview.SetMDIChild(true);
    preview.SetModal(false);
    preview.SetOutlineExpand(false);
    preview.SetOutlineVisible(true);
    preview.SetOutlineWidth(240);
    preview.SetPagesInCache(7);
    preview.SetShowCaptions(true);
    preview.SetThumbnailVisible(true);
    preview.SetZoom(1.25L);
    preview.SetZoomMode(zmManyPages);
    preview.SetPictureCacheInFile(true);
    TqvxPrintOptions &print = *written.Print();
    print.SetCopies(3);
    print.SetCollate(false);
    print.SetPageNumbers(QStringLiteral("1,3,5-12"));
    print.SetPrinter(QStringLiteral("Office <2nd floor>"));
    print.SetPrintMode(pmScale);
    print.SetPrintOnSheet(9);
    print.SetPrintPages(ppEven);
    print.SetReverse(true);
    print.SetShowDialog(false);
    TqvxReportOptions &report = *written.Report();
    report.SetAuthor(QString::fromUtf8("李明 & Co"));
    report.SetCompressed(true);
    // Quarters and halves of a day are exact in binary, so the dates can be compared without a
    // tolerance.
    report.SetCreateDate(45000.25);
    report.SetLastChange(45001.5);
    report.Description()->Add(QStringLiteral("Monthly invoices"));
    report.Description()->Add(QString::fromUtf8("第二行"));
    report.SetInitString(QStringLiteral("#27@"));
    report.SetName(QStringLiteral("Invoices"));
    report.SetPassword(QStringLiteral("pw"));
    report.SetVersionBuild(QStringLiteral("4"));
    report.SetVersionMajor(QStringLiteral("1"));
    report.SetVersionMinor(QStringLiteral("2"));
    report.SetVersionRelease(QStringLiteral("3"));

    const QString xml = OptionsToXml(written);
    OptionsHolder read;
    OptionsFromXml(xml, read);
    EXPECT_EQ(PublishedValues(*read.Engine()), PublishedValues(engine)) << xml.toStdString();
    EXPECT_EQ(PublishedValues(*read.Preview()), PublishedValues(preview));
    EXPECT_EQ(PublishedValues(*read.Print()), PublishedValues(print));
    EXPECT_EQ(PublishedValues(*read.Report()), PublishedValues(report));
    EXPECT_TRUE(xml.contains(QStringLiteral("EngineOptions.NewSilentMode=\"simReThrow\"")));
    // Under simReThrow the old Boolean reads false, which is its default, so it is left out. Had
    // it been written, reading it would set simMessageBoxes.
    EXPECT_FALSE(xml.contains(QStringLiteral("SilentMode=\"False\"")));
    // A set is written as the decimal sum of its bits: 1 + 16 + 4096 + 16384 = 20497.
    EXPECT_TRUE(xml.contains(QStringLiteral("PreviewOptions.Buttons=\"20497\""))); // bits 0, 4, 12, 14

    // Never written: SwapPageSize, whatever its value.
    print.SetSwapPageSize(true);
    // The reference named print still points into the holder, so this second writing sees the
    // changed value.
    EXPECT_FALSE(OptionsToXml(written).contains(QStringLiteral("SwapPageSize")));
}

// An empty printer name is not written; it reads as the name a new report has, so the template
// reads back as it was written.
TEST(qvxOptions, AnEmptyPrinterNameIsTheDefaultPrinter)
{
    OptionsHolder written;
    written.Print()->SetPrinter(QString());
    EXPECT_EQ(written.Print()->Printer(), qvxResourceText(QStringLiteral("prDefault")));
    const QString xml = OptionsToXml(written);
    OptionsHolder read;
    OptionsFromXml(xml, read);
    // The whole text is compared, including the two dates, so the creation time the second holder
    // got from its own constructor must have been replaced by the one read.
    EXPECT_EQ(OptionsToXml(read), xml);
}

TEST(qvxOptions, OldSilentModeAttributeSetsTheNewOne)
{
    const struct {
        const char *xml;
        TqvxSilentMode mode;
    } cases[] = {
        {" EngineOptions.SilentMode=\"True\"", simSilent},
        {" EngineOptions.SilentMode=\"False\"", simMessageBoxes},
        {" EngineOptions.NewSilentMode=\"simReThrow\"", simReThrow},
        {" EngineOptions.SilentMode=\"True\" EngineOptions.NewSilentMode=\"simSilent\"", simSilent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        OptionsHolder holder;
        // Starting from simReThrow means the old attribute has to change the mode in both
        // directions: "False" must give simMessageBoxes and not leave the mode as it was.
        holder.Engine()->SetNewSilentMode(simReThrow);
        OptionsFromXml(QString::fromLatin1(c.xml), holder);
        EXPECT_EQ(holder.Engine()->NewSilentMode(), c.mode);
    }
}

TEST(qvxOptions, StoredPasswordSurvivesTheTemplate)
{
    // Every storable character below "*" lands on a control character when shifted; the
    // template must carry them all back, short and long passwords alike.
    QString lowest;
    // Codes 20 to 41 are 22 characters that shift down to 10 to 31, line feed and carriage return
    // among them. Doubled, they make a password of 44 characters.
    for (char16_t code = 20; code < 42; ++code)
        lowest += QChar(code);
    const QString passwords[] = {
        QStringLiteral("Secret 1!"),
        lowest,
        lowest + lowest, // longer than 32 characters
        QString::fromUtf8("密码 \"<&>\""),
    };
    for (const QString &password : passwords) {
        SCOPED_TRACE(password.toStdString());
        OptionsHolder written;
        // The test shifts the password itself before storing it and shifts it back after reading.
        // The property carries the text as given.
        written.Report()->SetPassword(ShiftPasswordDown(password));
        OptionsHolder read;
        OptionsFromXml(OptionsToXml(written), read);
        EXPECT_EQ(ShiftPasswordUp(read.Report()->Password()), password);
    }
}

// Every enumerated property of the four option objects reads each of its values by the name it
// is written with, whatever value the property held before and whichever attribute comes first.
TEST(qvxOptions, EnumerationsAreReadByTheirNames)
{
    const struct
    {
        const char *Prefix;
        const TClassInfo &Class;
    } classes[] = {{"EngineOptions", TqvxEngineOptions::StaticClassInfo()},
                   {"PreviewOptions", TqvxPreviewOptions::StaticClassInfo()},
                   {"PrintOptions", TqvxPrintOptions::StaticClassInfo()},
                   {"ReportOptions", TqvxReportOptions::StaticClassInfo()}};
    // The enumerations other than Booleans, so that a new one is not left out unseen.
    QStringList enumerations;
    for (const auto &c : classes)
        for (const TPropInfo *prop : c.Class.Properties()) {
            // Integers, strings and the button set are left out; Booleans stay in, since they are
            // enumerations here.
            if (prop->Kind() != tkEnumeration)
                continue;
            if (prop->TypeName() != QLatin1String("Boolean"))
                enumerations << prop->Name + QLatin1Char(':') + prop->TypeName();
            // Tries each ordered pair of values, so a Boolean gives 4 cases and an enumeration of
            // three values gives 9. Pairs with equal values are included, and both holders are new
            // for each pair.
            for (std::int64_t before = prop->PropType->MinValue; before <= prop->PropType->MaxValue; ++before)
                for (std::int64_t value = prop->PropType->MinValue; value <= prop->PropType->MaxValue; ++value) {
                    const QString attribute = QStringLiteral(" %1.%2=\"%3\"")
                                                  .arg(QLatin1String(c.Prefix), prop->Name, prop->PropType->EnumName(value));
                    SCOPED_TRACE(attribute.toStdString() + " over " + prop->PropType->EnumName(before).toStdString());
                    OptionsHolder holder;
                    TPersistent *options = GetObjectProp(holder, *holder.ClassInfo().FindProperty(QString::fromLatin1(c.Prefix)));
                    ASSERT_NE(options, nullptr);
                    SetOrdProp(*options, *prop, before);
                    OptionsFromXml(attribute, holder);
                    EXPECT_EQ(GetOrdProp(*options, *prop), value);
                    // Read after the other properties of the object, as a template lists them.
                    OptionsHolder late;
                    TPersistent *lateOptions = GetObjectProp(late, *late.ClassInfo().FindProperty(QString::fromLatin1(c.Prefix)));
                    SetOrdProp(*lateOptions, *prop, before);
                    // Renames the property's own attribute, as in PrintOptions.OldPrintMode, so
                    // that the one appended at the end is the only one to set it. The leading
                    // space and full prefix in the pattern keep SilentMode from matching inside
                    // NewSilentMode. This relies on the reader passing over an unknown name
                    // without an error.
                    OptionsFromXml(OptionsToXml(late).replace(QStringLiteral(" %1.%2=\"").arg(QLatin1String(c.Prefix), prop->Name),
                                                              QStringLiteral(" %1.Old%2=\"").arg(QLatin1String(c.Prefix), prop->Name))
                                       + attribute,
                                   late);
                    EXPECT_EQ(GetOrdProp(*lateOptions, *prop), value);
                }
        }
    EXPECT_EQ(enumerations, (QStringList{QStringLiteral("NewSilentMode:TqvxSilentMode"), QStringLiteral("ZoomMode:TqvxZoomMode"),
                                         QStringLiteral("PrintMode:TqvxPrintMode"), QStringLiteral("PrintPages:TqvxPrintPages")}));
}

// A report reads the same names from its root element; a load then gives the host back the
// engine and preview options it had set (the silent mode and the zoom mode among them), while
// the print options are the template's.
TEST(qvxOptions, ALoadTakesThePrintEnumerationsAndKeepsTheHostsModes)
{
    TqvxReport report(nullptr);
    // C++ does not call this after the constructor by itself, so it is done by hand before the
    // report is used.
    report.AfterConstruction();
    // The host's two modes differ from those in the text below, so it is clear afterwards which
    // side won.
    report.EngineOptions()->SetNewSilentMode(simReThrow);
    report.PreviewOptions()->SetZoomMode(zmPageWidth);
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                            "<TqvxReport EngineOptions.NewSilentMode=\"simSilent\" PreviewOptions.ZoomMode=\"zmManyPages\""
                            " PrintOptions.PrintMode=\"pmJoin\" PrintOptions.PrintPages=\"ppOdd\"/>\r\n";
    QBuffer buffer;
    // The data goes in before the buffer is opened, because QBuffer ignores setData while it is
    // open.
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    report.LoadFromStream(&buffer);
    EXPECT_TRUE(report.Errors().isEmpty()) << report.Errors().join(u'\n').toStdString();
    EXPECT_EQ(report.PrintOptions()->PrintMode(), pmJoin);
    EXPECT_EQ(report.PrintOptions()->PrintPages(), ppOdd);
    EXPECT_EQ(report.EngineOptions()->NewSilentMode(), simReThrow);
    EXPECT_EQ(report.PreviewOptions()->ZoomMode(), zmPageWidth);
}
