// The report as a document: what a new report holds, what Clear resets, the options a load must
// not change, the stored password, errors shown once, the compressor and crypter hooks, files.
#include "qvxReportTestUtil.h"

#include "BuiltInTexts.h"
#include "IniFiles.h"
#include "Registry.h"
#include "ScriptedDialogs.h"
#include "StringList.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_shapes.h"
#include "qvxDrawText.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace qvxtest;

namespace {

class ReportTest : public ::testing::Test
{
protected:
    // Declared before FReport on purpose: members are built in order and destroyed in reverse, so
    // the factories are registered before the report asks for its engine and stay until it is
    // gone.
    ScopedReportFactories FFactories;
    std::unique_ptr<TqvxReport> FReport = NewSilentReport();

    // The shape is made under the report, which owns it; callers must not keep the pointer past a
    // Clear or a load, and may ignore it and look the shape up by name.
    TqvxShapeView *AddShape(const QString &Name, Extended Left = 0)
    {
        auto *shape = NewComponent<TqvxShapeView>(FReport.get());
        shape->SetName(Name);
        shape->SetBounds(Left, 0, 10, 10);
        return shape;
    }
    // Builds template bytes by plain joining. Nothing is escaped, so the caller supplies valid
    // attribute text. Without children the root closes itself; with children the text ends
    // directly with the closing tag and no line break, which a test that cuts off the tail relies
    // on.
    QByteArray Template(const QString &RootAttributes, const QString &Children = QString())
    {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TqvxReport ")
                       + RootAttributes;
        text += Children.isEmpty() ? QStringLiteral("/>\r\n") : QStringLiteral(">") + Children + QStringLiteral("</TqvxReport>");
        return text.toUtf8();
    }
};

} // namespace

TEST_F(ReportTest, NewReportHoldsItsPartsAndDefaults)
{
    TqvxReport &r = *FReport;
    EXPECT_EQ(r.Version(), QStringLiteral("5.4.6"));
    EXPECT_EQ(r.IniFile(), QStringLiteral("\\Software\\Quorvi Works"));
    EXPECT_EQ(r.ScriptLanguage(), QStringLiteral("RuvereRuvizu"));
    EXPECT_EQ(r.ScriptText(), (QStringList{QStringLiteral("begin"), QString(), QStringLiteral("end.")}));
    EXPECT_TRUE(r.ShowProgress());
    EXPECT_TRUE(r.StoreInDFM());
    EXPECT_FALSE(r.DotMatrixReport());
    EXPECT_TRUE(r.qvComponentStyle().Contains(csHandlesNestedProperties));
    ASSERT_NE(r.Script(), nullptr);
    EXPECT_TRUE(r.Script()->ExtendedCharset());
    EXPECT_NE(r.DataSets(), nullptr);
    EXPECT_NE(r.EnabledDataSets(), nullptr);
    EXPECT_NE(r.Variables(), nullptr);
    EXPECT_NE(r.DrawText(), nullptr);
    EXPECT_NE(r.DrillState(), nullptr);
    // The cast gives the address of the interface part of the report, which is the type that
    // ReportOptions hands out.
    EXPECT_EQ(r.ReportOptions()->Report(), static_cast<TqvxOptionsReport *>(&r));
    EXPECT_EQ(r.GetDescription(), qvxResourceText(QStringLiteral("obReport")));
    // Engine and prepared pages come from the registered factories and know each other.
    ASSERT_NE(r.Engine(), nullptr);
    ASSERT_NE(r.PreviewPages(), nullptr);
    // The link is checked from both sides, since engine and prepared pages come from separate
    // factories and the report has to introduce them to each other.
    EXPECT_EQ(r.Engine()->PreviewPages(), r.PreviewPages());
    EXPECT_EQ(r.PreviewPages()->Engine(), r.Engine());
    EXPECT_EQ(r.Engine()->Report(), &r);
}

// A plain TEST without the fixture, so no factories are registered while it runs.
TEST(ReportFactoryTest, WithoutAnEngineLibraryAReportHasNoEngine)
{
    TqvxReport report(nullptr);
    EXPECT_EQ(report.Engine(), nullptr);
    EXPECT_EQ(report.PreviewPages(), nullptr);
    // Everything else works as usual.
    report.EngineOptions()->SetNewSilentMode(simSilent);
    NewComponent<TqvxShapeView>(&report)->SetName(QStringLiteral("Shape1"));
    const QByteArray bytes = SaveToBytes(report);
    TqvxReport again(nullptr);
    // Silent mode is set on the second report too, since the setting belongs to each report and a
    // load does not bring it.
    again.EngineOptions()->SetNewSilentMode(simSilent);
    LoadFromBytes(again, bytes);
    EXPECT_NE(again.FindObject(QStringLiteral("Shape1")), nullptr);
}

// Everything is first moved away from its default, then Clear is called once. The checks
// afterwards fall into two groups: values back at their defaults, and values that survive.
TEST_F(ReportTest, ClearResetsExactlyItsList)
{
    TqvxReport &r = *FReport;
    AddShape(QStringLiteral("Shape1"));
    auto *ds = NewComponent<TqvxUserDataSet>(&r);
    ds->SetName(QStringLiteral("Users"));
    r.DataSets()->Add(ds);
    r.SetDataSet(ds);
    r.Variables()->SetVariable(QStringLiteral("V"), Variant(1));
    r.EngineOptions()->SetDoublePass(true);
    r.PreviewOptions()->SetOutlineVisible(true);
    r.PrintOptions()->SetCopies(3);
    r.ReportOptions()->SetName(QStringLiteral("Name"));
    r.SetDotMatrixReport(true);
    r.SetScriptLanguage(QStringLiteral("JScript"));
    r.SetScriptText({QStringLiteral("var a;")});
    r.OnRunDialogs = QStringLiteral("Dialogs");
    r.OnStartReport = QStringLiteral("Start");
    r.OnStopReport = QStringLiteral("Stop");
    r.OnReportPrint = QStringLiteral("Print");
    // Not on the list: kept.
    r.SetIniFile(QStringLiteral("settings.ini"));
    r.SetShowProgress(false);
    r.SetFileName(QStringLiteral("/tmp/x.qv3"));
    r.AddError(QStringLiteral("kept"));

    r.Clear();
    EXPECT_TRUE(r.Objects().isEmpty() || r.FindObject(QStringLiteral("Shape1")) == nullptr);
    EXPECT_EQ(r.DataSets()->Count(), 0);
    // The main data set was owned by the report and went with the other objects, so both the
    // pointer and the name must be empty.
    EXPECT_EQ(r.DataSet(), nullptr);
    EXPECT_EQ(r.DataSetName(), QString());
    EXPECT_EQ(r.Variables()->Count(), 0);
    EXPECT_FALSE(r.EngineOptions()->DoublePass());
    EXPECT_FALSE(r.PreviewOptions()->OutlineVisible());
    EXPECT_EQ(r.PrintOptions()->Copies(), 1);
    EXPECT_EQ(r.ReportOptions()->Name(), QString());
    EXPECT_FALSE(r.DotMatrixReport());
    EXPECT_EQ(r.ParentReport(), QString());
    EXPECT_EQ(r.ScriptLanguage(), QStringLiteral("RuvereRuvizu"));
    // The interpreter has to follow the language; resetting only the report's property would leave
    // it parsing JScript.
    EXPECT_EQ(r.Script()->SyntaxType(), QStringLiteral("RuvereRuvizu"));
    EXPECT_EQ(r.ScriptText(), (QStringList{QStringLiteral("begin"), QString(), QStringLiteral("end.")}));
    EXPECT_EQ(r.OnRunDialogs, QString());
    EXPECT_EQ(r.OnStartReport, QString());
    EXPECT_EQ(r.OnStopReport, QString());
    // Of the four event names set above, this is the one that Clear leaves alone.
    EXPECT_EQ(r.OnReportPrint, QStringLiteral("Print"));
    EXPECT_EQ(r.IniFile(), QStringLiteral("settings.ini"));
    EXPECT_FALSE(r.ShowProgress());
    EXPECT_EQ(r.FileName(), QStringLiteral("/tmp/x.qv3"));
    // Clear keeps collected errors, so those found before it runs are still there to be reported;
    // a new load is what empties the list.
    EXPECT_EQ(r.Errors(), QStringList{QStringLiteral("kept")});
}

TEST_F(ReportTest, OptionObjectsAreAssignedByCopy)
{
    TqvxEngineOptions engine;
    engine.SetDoublePass(true);
    TqvxPreviewOptions preview;
    preview.SetZoom(2);
    TqvxPrintOptions print;
    print.SetCopies(4);
    TqvxReportOptions options;
    options.SetAuthor(QStringLiteral("A"));
    // Remembered to prove that the setter copies values into the existing object. Pointers handed
    // out earlier by EngineOptions() therefore stay valid.
    TqvxEngineOptions *ownEngine = FReport->EngineOptions();
    FReport->SetEngineOptions(&engine);
    FReport->SetPreviewOptions(&preview);
    FReport->SetPrintOptions(&print);
    FReport->SetReportOptions(&options);
    EXPECT_EQ(FReport->EngineOptions(), ownEngine);
    EXPECT_TRUE(FReport->EngineOptions()->DoublePass());
    EXPECT_EQ(FReport->PreviewOptions()->Zoom(), 2);
    EXPECT_EQ(FReport->PrintOptions()->Copies(), 4);
    EXPECT_EQ(FReport->ReportOptions()->Author(), QStringLiteral("A"));
    // The copy is the report's: changing the source later changes nothing.
    engine.SetDoublePass(false);
    EXPECT_TRUE(FReport->EngineOptions()->DoublePass());
}

// The version in a template is read past, not adopted: loading 1.0 and saving again writes 5.4.6,
// while the other attribute of the same root is taken over.
TEST_F(ReportTest, VersionIsAlwaysTheWritersOwn)
{
    LoadFromBytes(*FReport, Template(QStringLiteral("Version=\"1.0\" ReportOptions.Name=\"n\"")));
    EXPECT_EQ(FReport->Version(), QStringLiteral("5.4.6"));
    EXPECT_EQ(FReport->ReportOptions()->Name(), QStringLiteral("n"));
    EXPECT_TRUE(SaveToBytes(*FReport).contains("Version=\"5.4.6\""));
}

namespace {

// One option: the host's value before the load, the template's attribute, and whether the
// template's value is the one that stays.
struct KeptOptionCase
{
    const char *Attribute;
    // Puts the option at HostValue before the load, the way an application would.
    std::function<void(TqvxReport &)> SetHostValue;
    // Gives the option as text, so that flags, numbers and strings fit one table; a flag reads as
    // 0 or 1.
    std::function<QString(const TqvxReport &)> Read;
    const char *HostValue;
    const char *TemplateValue;
    bool TemplateWins;
    // What such an option holds after a load that failed once the report was cleared.
    const char *ClearedValue = nullptr;
};

// To add an option, give a template value that differs from the host's, or the test can't tell
// which one stayed. ClearedValue is needed only where TemplateWins is true; elsewhere the host
// value is expected after both loads. The silent mode row sets nothing, because NewSilentReport
// already leaves it at 1.
const KeptOptionCase keptOptionCases[] = {
    {"EngineOptions.UseFileCache=\"True\"", [](TqvxReport &r) { r.EngineOptions()->SetUseFileCache(false); },
     [](const TqvxReport &r) { return QString::number(r.EngineOptions()->UseFileCache()); }, "0", "1", false},
    {"EngineOptions.DoublePass=\"True\"", [](TqvxReport &r) { r.EngineOptions()->SetDoublePass(false); },
     [](const TqvxReport &r) { return QString::number(r.EngineOptions()->DoublePass()); }, "0", "1", true, "0"},
    {"EngineOptions.ConvertNulls=\"False\"", [](TqvxReport &r) { r.EngineOptions()->SetConvertNulls(true); },
     [](const TqvxReport &r) { return QString::number(r.EngineOptions()->ConvertNulls()); }, "1", "0", true, "1"},
    {"EngineOptions.IgnoreDevByZero=\"True\"", [](TqvxReport &r) { r.EngineOptions()->SetIgnoreDevByZero(false); },
     [](const TqvxReport &r) { return QString::number(r.EngineOptions()->IgnoreDevByZero()); }, "0", "1", true, "0"},
    {"EngineOptions.MaxMemSize=\"99\"", [](TqvxReport &r) { r.EngineOptions()->SetMaxMemSize(7); },
     [](const TqvxReport &r) { return QString::number(r.EngineOptions()->MaxMemSize()); }, "7", "99", false},
    {"EngineOptions.NewSilentMode=\"simMessageBoxes\"", [](TqvxReport &) {},
     [](const TqvxReport &r) { return QString::number(int(r.EngineOptions()->NewSilentMode())); }, "1", "0", false},
    {"PreviewOptions.OutlineVisible=\"True\"", [](TqvxReport &r) { r.PreviewOptions()->SetOutlineVisible(false); },
     [](const TqvxReport &r) { return QString::number(r.PreviewOptions()->OutlineVisible()); }, "0", "1", true, "0"},
    {"PreviewOptions.OutlineWidth=\"300\"", [](TqvxReport &r) { r.PreviewOptions()->SetOutlineWidth(50); },
     [](const TqvxReport &r) { return QString::number(r.PreviewOptions()->OutlineWidth()); }, "50", "300", true, "120"},
    {"PreviewOptions.OutlineExpand=\"False\"", [](TqvxReport &r) { r.PreviewOptions()->SetOutlineExpand(true); },
     [](const TqvxReport &r) { return QString::number(r.PreviewOptions()->OutlineExpand()); }, "1", "0", true, "1"},
    {"PreviewOptions.PagesInCache=\"5\"", [](TqvxReport &r) { r.PreviewOptions()->SetPagesInCache(80); },
     [](const TqvxReport &r) { return QString::number(r.PreviewOptions()->PagesInCache()); }, "80", "5", true, "50"},
    {"PreviewOptions.ThumbnailVisible=\"True\"", [](TqvxReport &r) { r.PreviewOptions()->SetThumbnailVisible(false); },
     [](const TqvxReport &r) { return QString::number(r.PreviewOptions()->ThumbnailVisible()); }, "0", "1", true, "0"},
    {"PreviewOptions.Modal=\"False\"", [](TqvxReport &r) { r.PreviewOptions()->SetModal(true); },
     [](const TqvxReport &r) { return QString::number(r.PreviewOptions()->Modal()); }, "1", "0", false},
    {"PreviewOptions.Zoom=\"3\"", [](TqvxReport &r) { r.PreviewOptions()->SetZoom(2); },
     [](const TqvxReport &r) { return QString::number(double(r.PreviewOptions()->Zoom())); }, "2", "3", false},
    {"IniFile=\"other.ini\"", [](TqvxReport &r) { r.SetIniFile(QStringLiteral("host.ini")); },
     [](const TqvxReport &r) { return r.IniFile(); }, "host.ini", "other.ini", false},
    {"OldStyleProgress=\"True\"", [](TqvxReport &r) { r.SetOldStyleProgress(false); },
     [](const TqvxReport &r) { return QString::number(r.OldStyleProgress()); }, "0", "1", false},
    {"ShowProgress=\"False\"", [](TqvxReport &r) { r.SetShowProgress(true); },
     [](const TqvxReport &r) { return QString::number(r.ShowProgress()); }, "1", "0", false},
    {"StoreInDFM=\"False\"", [](TqvxReport &r) { r.SetStoreInDFM(true); },
     [](const TqvxReport &r) { return QString::number(r.StoreInDFM()); }, "1", "0", false},
    {"PrintOptions.Copies=\"6\"", [](TqvxReport &r) { r.PrintOptions()->SetCopies(2); },
     [](const TqvxReport &r) { return QString::number(r.PrintOptions()->Copies()); }, "2", "6", true, "1"},
};

} // namespace

// Each option is loaded twice, once from whole bytes and once from bytes with a broken end.
// PreviewOptions.OutlineWidth, for instance, starts at 50 and becomes 300 after the good load but
// 120 after the failed one, whereas EngineOptions.MaxMemSize stays 7 in both.
TEST_F(ReportTest, ALoadKeepsTheHostsOptions)
{
    for (const KeptOptionCase &c : keptOptionCases) {
        SCOPED_TRACE(c.Attribute);
        for (bool brokenTail : {false, true}) {
            SCOPED_TRACE(brokenTail ? "failed load" : "good load");
            auto report = NewSilentReport();
            c.SetHostValue(*report);
            // Makes sure that the host value was really in place, so that finding it after the
            // load means something.
            ASSERT_EQ(c.Read(*report), QString::fromUtf8(c.HostValue));
            // A load that fails after the root was read restores the options all the same.
            QByteArray bytes = Template(QString::fromUtf8(c.Attribute),
                                        QStringLiteral("<TqvxShapeView Name=\"S\"/>"));
            if (brokenTail)
                bytes.chop(5);
            LoadFromBytes(*report, bytes);
            EXPECT_EQ(report->Errors().isEmpty(), !brokenTail) << report->Errors().join(u'|').toStdString();
            // A host option keeps its value whatever happens. For the others the outcome tells how
            // far the load came: the template's value when it finished, the default left by Clear
            // when it broke off.
            const char *expected = !c.TemplateWins ? c.HostValue : brokenTail ? c.ClearedValue : c.TemplateValue;
            EXPECT_EQ(c.Read(*report), QString::fromUtf8(expected));
        }
    }
}

TEST_F(ReportTest, PreviewControlIsKeptByALoadAndNotWritten)
{
    // The preview control is the host's: a load keeps it, a save does not write it, and the
    // report lets go of it when it is destroyed.
    auto preview = std::make_unique<RecordingPreview>();
    FReport->SetPreview(preview.get());
    LoadFromBytes(*FReport, Template(QStringLiteral("Version=\"5.4.6\"")));
    EXPECT_EQ(FReport->Preview(), preview.get());
    // A save must leave the control out of the bytes without dropping the pointer, hence the same
    // check again on the next line.
    EXPECT_FALSE(SaveToBytes(*FReport).contains("Preview="));
    EXPECT_EQ(FReport->Preview(), preview.get());
    preview.reset();
    // The control was destroyed first, so the report must have been told; a kept pointer would now
    // dangle.
    EXPECT_EQ(FReport->Preview(), nullptr);
}

// ---- password ----

namespace {

struct PasswordCase
{
    const char *Name;
    const char *Password;
    // Set on the loading report beforehand; when it equals the stored password, the window isn't
    // shown at all.
    const char *Hidden;
    // What the password window answers: nothing asked when empty.
    std::vector<const char *> Entered;
    bool Loaded;
};

// A nullptr answer means that the window was cancelled, while an empty list means that it must not
// appear. The last row makes sure that passwords outside Latin-1 survive the shift and the UTF-8
// file.
const PasswordCase passwordCases[] = {
    {"no password", "", "", {}, true},
    {"hidden password opens", "pw", "pw", {}, true},
    {"right entry opens", "pw", "", {"pw"}, true},
    {"wrong entry clears", "pw", "", {"px"}, false},
    {"cancel clears", "pw", "", {nullptr}, false},
    {"unicode password", "密码", "", {"密码"}, true},
};

} // namespace

// Each row saves a report with the password, checks the stored form in the bytes, then loads them
// into a second report whose password window answers from the table.
TEST_F(ReportTest, PasswordIsStoredTenLowerAndAskedForOnLoad)
{
    for (const PasswordCase &c : passwordCases) {
        SCOPED_TRACE(c.Name);
        auto source = NewSilentReport();
        NewComponent<TqvxShapeView>(source.get())->SetName(QStringLiteral("Shape1"));
        const QString password = QString::fromUtf8(c.Password);
        source->ReportOptions()->SetPassword(password);
        const QByteArray bytes = SaveToBytes(*source);
        // Saving keeps the plain password and remembers it as the previous one.
        EXPECT_EQ(source->ReportOptions()->Password(), password);
        // PrevPassword is compared as well, since a save sets it to the password just written.
        EXPECT_EQ(source->ReportOptions()->PrevPassword(), password);
        QString stored;
        // Every UTF-16 unit is lowered by 10, so "pw" is stored as "fm". Loading adds the 10 back.
        for (QChar ch : password)
            stored += QChar(ch.unicode() - 10);
        if (!password.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("ReportOptions.Password=\"") + stored + u'"'));
        }

        auto report = NewSilentReport();
        report->ReportOptions()->SetHiddenPassword(QString::fromUtf8(c.Hidden));
        std::vector<const char *> answers = c.Entered;
        int asked = 0;
        report->ReportOptions()->AskPassword = [&](QString &Entered) {
            // A recorded failure does not end the lambda. The code below then answers as if
            // cancelled, so a load that asks too often still comes to an end.
            if (asked >= int(answers.size()))
                ADD_FAILURE() << "password asked once too often";
            const char *answer = asked < int(answers.size()) ? answers[std::size_t(asked)] : nullptr;
            ++asked;
            if (!answer)
                return false;
            Entered = QString::fromUtf8(answer);
            return true;
        };
        LoadFromBytes(*report, bytes);
        // Catches a window that never appeared as well; the check inside the lambda notices only
        // extra questions.
        EXPECT_EQ(asked, int(answers.size()));
        EXPECT_EQ(report->FindObject(QStringLiteral("Shape1")) != nullptr, c.Loaded);
        EXPECT_EQ(report->Errors().contains(QStringLiteral("Invalid password")), !c.Loaded);
        if (c.Loaded) {
            EXPECT_EQ(report->ReportOptions()->Password(), password);
        }
    }
}

// A tab is unit 9, and 9 - 10 wraps round to 0xFFFF, a character that XML does not allow. The save
// has to refuse it, because the file could not be read back.
TEST_F(ReportTest, APasswordThatCannotBeStoredIsAnErrorNotBrokenXml)
{
    AddShape(QStringLiteral("Shape1"));
    FReport->ReportOptions()->SetPassword(QStringLiteral("a\tb"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(FReport->SaveToStream(&buffer), Exception);
    // The refusal must come before the first byte is written, or the caller would be left with
    // half a template.
    EXPECT_TRUE(buffer.data().isEmpty());
    // The password is shifted only for writing; the report must hold the plain one again even when
    // the save throws.
    EXPECT_EQ(FReport->ReportOptions()->Password(), QStringLiteral("a\tb"));

    // Through a file the old template survives.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.qv3"));
    WriteBytes(path, "old template");
    // The target may be replaced only by a finished save, so the earlier content must still be
    // there.
    EXPECT_THROW(FReport->SaveToFile(path), Exception);
    EXPECT_EQ(ReadBytes(path), QByteArray("old template"));
}

// With Info set, a load is used to look at a template: the author arrives, the shape does not, and
// the protected template asks for no password.
TEST_F(ReportTest, InfoLoadKeepsOnlyTheDescriptiveOptions)
{
    auto source = NewSilentReport();
    NewComponent<TqvxShapeView>(source.get())->SetName(QStringLiteral("Shape1"));
    source->ReportOptions()->SetAuthor(QStringLiteral("Author"));
    source->ReportOptions()->SetPassword(QStringLiteral("secret"));
    const QByteArray bytes = SaveToBytes(*source);
    FReport->ReportOptions()->SetInfo(true);
    FReport->ReportOptions()->AskPassword = [](QString &) {
        ADD_FAILURE() << "an info load asks nothing";
        return false;
    };
    LoadFromBytes(*FReport, bytes);
    EXPECT_EQ(FReport->FindObject(QStringLiteral("Shape1")), nullptr);
    EXPECT_EQ(FReport->ReportOptions()->Author(), QStringLiteral("Author"));
}

TEST_F(ReportTest, ReloadingAsksNoPassword)
{
    auto source = NewSilentReport();
    source->ReportOptions()->SetPassword(QStringLiteral("secret"));
    const QByteArray bytes = SaveToBytes(*source);
    // Marks the load as a repeat of a template already opened; the password is still read back in
    // plain form, though nobody is asked.
    FReport->SetReloading(true);
    FReport->ReportOptions()->AskPassword = [](QString &) {
        ADD_FAILURE() << "a reload asks nothing";
        return false;
    };
    LoadFromBytes(*FReport, bytes);
    EXPECT_EQ(FReport->ReportOptions()->Password(), QStringLiteral("secret"));
}

// A refused password is a load that did not happen: LoadFromFile says so, and the report keeps
// the template and the name it had.
TEST_F(ReportTest, ARefusedPasswordLeavesTheReportAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("secret.qv3"));
    {
        auto source = NewSilentReport();
        NewComponent<TqvxShapeView>(source.get())->SetName(QStringLiteral("Secret"));
        source->ReportOptions()->SetPassword(QStringLiteral("pw"));
        source->SaveToFile(path);
    }
    // These three values, a shape, a file name and a password, stand for the state that a refused
    // load must leave untouched.
    AddShape(QStringLiteral("Kept"));
    FReport->SetFileName(QStringLiteral("/old/name.qv3"));
    FReport->ReportOptions()->SetPassword(QStringLiteral("own"));
    // The order matters, as all cases share one report: the right entry comes last because it
    // replaces the shape, name and password that the refusals must preserve.
    const struct
    {
        const char *What;
        const char *Entered;  // nullptr: cancelled
        bool Loaded;
    } cases[] = {{"wrong entry", "px", false}, {"cancelled", nullptr, false}, {"right entry", "pw", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        int asked = 0;
        FReport->ReportOptions()->AskPassword = [&](QString &Entered) {
            ++asked;
            // A nullptr gives a null string here, and the return value below reports the cancel.
            Entered = QString::fromLatin1(c.Entered);
            return c.Entered != nullptr;
        };
        EXPECT_EQ(FReport->LoadFromFile(path), c.Loaded);
        // There is no second try: one wrong entry is enough to refuse the load.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(FReport->FindObject(QStringLiteral("Kept")) != nullptr, !c.Loaded);
        EXPECT_EQ(FReport->FindObject(QStringLiteral("Secret")) != nullptr, c.Loaded);
        EXPECT_EQ(FReport->FileName(), c.Loaded ? path : QStringLiteral("/old/name.qv3"));
        EXPECT_EQ(FReport->ReportOptions()->Password(), QLatin1String(c.Loaded ? "pw" : "own"));
        // The list must be empty of this message after the last case although the two before it
        // added it, so a load does not carry over old errors.
        EXPECT_EQ(FReport->Errors().contains(QStringLiteral("Invalid password")), !c.Loaded);
    }
}

// ---- errors ----

TEST_F(ReportTest, ErrorsAreShownOnceAsClErrorsAndTheLines)
{
    // Built directly and not with NewSilentReport, because the message window is what is being
    // tested.
    auto report = std::make_unique<TqvxReport>(nullptr);
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    LoadFromBytes(*report, "This is not a template");
    EXPECT_EQ(report->Errors(), QStringList{QStringLiteral("Invalid file format")});
    ASSERT_EQ(dialogs.Calls().size(), 1);
    // All errors go into one message: the heading, then each error on its own line ending in CR
    // LF.
    EXPECT_EQ(dialogs.Calls().at(0).Message.Text,
              qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\nInvalid file format\r\n"));
}

TEST_F(ReportTest, ErrorsOfATemplateAreLinesNeverAStop)
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    // In this mode the text that would be shown is thrown as an exception, so the test can read it
    // without a window.
    report->EngineOptions()->SetNewSilentMode(simReThrow);
    try {
        // Holds two mistakes, an unknown class and a Left that is not a number, followed by a
        // correct shape that must still be read.
        LoadFromBytes(*report, Template(QStringLiteral("Version=\"5.4.6\""),
                                        QStringLiteral("<TqvxNoSuch Name=\"X\"/><TqvxShapeView Name=\"S\" Left=\"x\"/>"
                                                       "<TqvxShapeView Name=\"T\"/>")));
        ADD_FAILURE() << "the re-throwing silent mode raises the shown text";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\n")));
        // Three line ends: one after the heading and one after each of the two errors.
        EXPECT_EQ(e.Message().count(QStringLiteral("\r\n")), 3);
    }
    EXPECT_EQ(report->Errors().size(), 2);
    // The bad Left costs the shape only that value, not its place in the report.
    EXPECT_NE(report->FindObject(QStringLiteral("S")), nullptr);
    EXPECT_NE(report->FindObject(QStringLiteral("T")), nullptr);
}

TEST_F(ReportTest, ASilentReportCollectsAndShowsNothing)
{
    // The text stops inside the root tag, so the header looks right and only parsing finds the
    // fault. Silent mode leaves the error in the list without a window.
    LoadFromBytes(*FReport, "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TqvxReport");
    EXPECT_EQ(FReport->Errors(), QStringList{QStringLiteral("Invalid file format")});
    // The next load starts with an empty list.
    LoadFromBytes(*FReport, Template(QStringLiteral("Version=\"5.4.6\"")));
    EXPECT_TRUE(FReport->Errors().isEmpty());
}

// ---- compressor and crypter ----

namespace {

// Hooks that can fail or pass a stream through, recording what they were given.
struct HookLog
{
    // The two Fail flags are input, set by a test before the load; the other fields are output,
    // written by the hooks.
    bool FailDecompress = false;
    bool Compressed = false;
    bool FailDecrypt = false;
    bool Decrypted = false;
    // The keys are kept as the raw bytes the hook received, so a test can see exactly what the
    // report passed on.
    QByteArray DecryptKey;
    QByteArray CryptKey;
};

// The report creates its compressor and crypter itself through the registered factories, so a test
// has no object to ask. This one shared log is the way to steer them and to see what they did;
// ScopedHooks resets it.
HookLog &hookLog()
{
    static HookLog log;
    return log;
}

// Packs by putting "Z:" in front of the data, which leaves the content readable and shows in which
// order the hooks were applied.
class TestCompressor : public TqvxCustomCompressor
{
public:
    bool Decompress(QIODevice *Source) override
    {
        if (hookLog().FailDecompress)
            throw Exception(QStringLiteral("broken"));
        const QByteArray data = Source->readAll();
        if (!data.startsWith("Z:")) {
            // Data without the mark is not for this hook. The source is wound back before
            // returning false, since reading it has used it up and the next reader needs it from
            // the start.
            Source->seek(0);
            return false;
        }
        // The unpacked result goes into the hook's own stream, from which the load continues.
        Stream()->write(data.mid(2));
        return true;
    }
    void Compress(QIODevice *Dest) override
    {
        hookLog().Compressed = true;
        Dest->write("Z:" + Stream()->readAll());
    }
};

// Works like the compressor, with "C:" as its mark. The key is only recorded and never compared,
// so decrypting succeeds with any key.
class TestCrypter : public TqvxCustomCrypter
{
public:
    bool Decrypt(QIODevice *Source, const QByteArray &Key) override
    {
        // Recorded before the possible throw, so the key is known even for a failing decryption.
        hookLog().DecryptKey = Key;
        if (hookLog().FailDecrypt)
            throw Exception(QStringLiteral("broken"));
        const QByteArray data = Source->readAll();
        if (!data.startsWith("C:")) {
            Source->seek(0);
            return false;
        }
        // Set only once the mark was found; a plain template passing through leaves it false.
        hookLog().Decrypted = true;
        Stream()->write(data.mid(2));
        return true;
    }
    void Crypt(QIODevice *Dest, const QByteArray &Key) override
    {
        hookLog().CryptKey = Key;
        Dest->write("C:" + Stream()->readAll());
    }
};

// Registers the chosen hooks for one scope. The factories are global, so without the destructor a
// failed assertion, which returns early, would leave them active for the tests that follow.
class ScopedHooks
{
public:
    ScopedHooks(bool Compressor, bool Crypter)
    {
        // Starts with an empty log, so flags and keys of an earlier scope can't leak in. Set the
        // Fail flags after creating this object, not before.
        hookLog() = HookLog();
        if (Compressor)
            CompressorClass() = [] { return std::make_unique<TestCompressor>(); };
        if (Crypter)
            CrypterClass() = [] { return std::make_unique<TestCrypter>(); };
    }
    ~ScopedHooks()
    {
        CompressorClass() = nullptr;
        CrypterClass() = nullptr;
    }
    // A copy would unregister the hooks when it died, while the first object still counts on them.
    ScopedHooks(const ScopedHooks &) = delete;
    ScopedHooks &operator=(const ScopedHooks &) = delete;
};

} // namespace

// The same report is saved twice, first without hooks and then with both, and the packed bytes are
// loaded into a second report.
TEST_F(ReportTest, HooksRunOnlyWhenRegistered)
{
    AddShape(QStringLiteral("Shape1"));
    // Asking for compression has no effect by itself: with no compressor registered the save stays
    // plain.
    FReport->ReportOptions()->SetCompressed(true);
    FReport->ReportOptions()->SetPassword(QStringLiteral("pw"));
    // Neither registered: plain XML with the stored password.
    EXPECT_TRUE(SaveToBytes(*FReport).startsWith("<?xml"));

    ScopedHooks hooks(true, true);
    const QByteArray packed = SaveToBytes(*FReport);
    // The marks show the order: the XML is encrypted first and the result is compressed, so a load
    // has to decompress before it decrypts.
    EXPECT_TRUE(packed.startsWith("Z:C:<?xml")) << packed.left(20).toStdString();
    // With a crypter the password is the crypter's key, not written in its stored form.
    EXPECT_EQ(hookLog().CryptKey, QByteArray("pw"));
    EXPECT_TRUE(packed.contains("ReportOptions.Password=\"pw\""));

    auto report = NewSilentReport();
    // The hidden password serves as the key for decryption, and no window appears.
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    LoadFromBytes(*report, packed);
    EXPECT_TRUE(hookLog().Decrypted);
    EXPECT_EQ(hookLog().DecryptKey, QByteArray("pw"));
    EXPECT_NE(report->FindObject(QStringLiteral("Shape1")), nullptr);
    // A decrypted template's password is not shifted back.
    EXPECT_EQ(report->ReportOptions()->Password(), QStringLiteral("pw"));
}

// The loaded bytes are a plain template, so the hooks are consulted even for data that is not
// packed, and either one can stop the load.
TEST_F(ReportTest, FailingHooksEndTheLoadBeforeClear)
{
    for (bool compressorFails : {true, false}) {
        SCOPED_TRACE(compressorFails ? "compressor" : "crypter");
        ScopedHooks hooks(true, true);
        // Exactly one hook fails in each round, so the expected message shows which of the two
        // stopped the load.
        hookLog().FailDecompress = compressorFails;
        hookLog().FailDecrypt = !compressorFails;
        auto report = NewSilentReport();
        NewComponent<TqvxShapeView>(report.get())->SetName(QStringLiteral("Kept"));
        LoadFromBytes(*report, Template(QStringLiteral("Version=\"5.4.6\"")));
        EXPECT_EQ(report->Errors(), QStringList{qvxResourceText(compressorFails ? QStringLiteral("clDecompressError")
                                                                                 : QStringLiteral("clDecryptError"))});
        // The old shape survives because both hooks run before the report is cleared.
        EXPECT_NE(report->FindObject(QStringLiteral("Kept")), nullptr);
    }
}

// Text that decrypts but isn't a template most likely had the wrong key, so the error speaks of
// the password. Without a crypter the same kind of text gives "Invalid file format".
TEST_F(ReportTest, DecryptedGarbageIsAnInvalidPassword)
{
    ScopedHooks hooks(false, true);
    LoadFromBytes(*FReport, "C:not xml at all");
    EXPECT_EQ(FReport->Errors(), QStringList{QStringLiteral("Invalid password")});
}

// ---- child elements ----

TEST_F(ReportTest, ChildElementsOnlyWhenNotEmptyAndBeforeThePages)
{
    AddShape(QStringLiteral("Shape1"));
    QByteArray bytes = SaveToBytes(*FReport);
    EXPECT_FALSE(bytes.contains("<Datasets>"));
    EXPECT_FALSE(bytes.contains("<Variables>"));
    EXPECT_FALSE(bytes.contains("<Styles>"));

    auto *ds = NewComponent<TqvxUserDataSet>(FReport.get());
    ds->SetName(QStringLiteral("Users"));
    FReport->DataSets()->Add(ds);
    FReport->Variables()->SetVariable(QStringLiteral("V"), Variant(5));
    bytes = SaveToBytes(*FReport);
    const qsizetype datasets = bytes.indexOf("<Datasets>");
    const qsizetype variables = bytes.indexOf("<Variables>");
    const qsizetype shape = bytes.indexOf("<TqvxShapeView");
    // Stops when the element is missing: indexOf would give -1, and the order checks after it
    // could pass for the wrong reason.
    ASSERT_GE(datasets, 0);
    EXPECT_LT(datasets, variables);
    EXPECT_LT(variables, shape);

    auto report = NewSilentReport();
    LoadFromBytes(*report, bytes);
    ASSERT_EQ(report->DataSets()->Count(), 1);
    // The list entry must lead to the data set of the loaded report, found by name, and not to the
    // one in the source report.
    EXPECT_EQ(report->DataSets()->GetItem(0)->DataSet(), report->FindObject(QStringLiteral("Users")));
    EXPECT_EQ(report->Variables()->GetVariable(QStringLiteral("V")).AsString(), QStringLiteral("5"));
    // The name is matched without regard to case.
    EXPECT_EQ(report->GetDataset(QStringLiteral("users")), report->FindObject(QStringLiteral("Users")));
    EXPECT_EQ(report->GetAlias(report->GetDataset(QStringLiteral("Users"))), QStringLiteral("Users"));
}

TEST_F(ReportTest, DataSetAccess)
{
    auto *listed = NewComponent<TqvxUserDataSet>(FReport.get());
    listed->SetName(QStringLiteral("Listed"));
    auto *other = NewComponent<TqvxUserDataSet>(FReport.get());
    other->SetName(QStringLiteral("Other"));
    FReport->DataSets()->Add(listed);
    EXPECT_EQ(FReport->GetAlias(listed), QStringLiteral("Listed"));
    // An existing data set that isn't in the list gets a notice as its alias, whereas nullptr
    // gives an empty string.
    EXPECT_EQ(FReport->GetAlias(other), qvxResourceText(QStringLiteral("clDSNotIncl")));
    EXPECT_EQ(FReport->GetAlias(nullptr), QString());
    // The lookup goes through the report's list, not through its objects, so "Other" is not found
    // although the report contains it.
    EXPECT_EQ(FReport->GetDataset(QStringLiteral("Other")), nullptr);
    TStringList list;
    FReport->GetDataSetList(list);
    EXPECT_EQ(list.Count(), 1);
    // The list is filled anew on each call, not added to: the entry from the call before is gone.
    FReport->GetDataSetList(list, true);
    EXPECT_EQ(list.Count(), 0);

    FReport->SetDataSet(listed);
    EXPECT_EQ(FReport->DataSetName(), QStringLiteral("Listed"));
    // A data set that goes leaves neither the list nor the main data set dangling.
    delete listed;
    // The report must hear of the deletion itself, as nobody called SetDataSet(nullptr) or removed
    // the list entry.
    EXPECT_EQ(FReport->DataSet(), nullptr);
    EXPECT_EQ(FReport->GetDataset(QStringLiteral("Listed")), nullptr);
    FReport->GetDataSetList(list);
    EXPECT_EQ(list.Count(), 0);
}

// A data set the report owns is part of the template: freed, it leaves the report's list, so
// that the template neither names it nor fails its next run for want of it. A data set of the
// host keeps its entry, which finds the host's next data set of that name.
TEST_F(ReportTest, FreeingADataSetTheReportOwnsRemovesItsEntry)
{
    auto *owned = NewComponent<TqvxUserDataSet>(FReport.get());
    owned->SetName(QStringLiteral("Owned"));
    // Made without an owner, so it belongs to the host and only its entry belongs to the report.
    auto hosts = std::make_unique<TqvxUserDataSet>(nullptr);
    hosts->SetUserName(QStringLiteral("Hosts"));
    FReport->DataSets()->Add(owned);
    FReport->DataSets()->Add(hosts.get());
    ASSERT_TRUE(SaveToBytes(*FReport).contains("DataSetName=\"Owned\""));
    delete owned;
    ASSERT_EQ(FReport->DataSets()->Count(), 1);
    EXPECT_EQ(FReport->DataSets()->GetItem(0)->DataSetName(), QStringLiteral("Hosts"));
    const QByteArray saved = SaveToBytes(*FReport);
    EXPECT_FALSE(saved.contains("Owned"));
    EXPECT_TRUE(saved.contains("DataSetName=\"Hosts\""));
    // The object is gone but the entry stays, and the save still writes the name that the entry
    // remembers.
    hosts.reset();
    EXPECT_EQ(FReport->DataSets()->Count(), 1);
    EXPECT_TRUE(SaveToBytes(*FReport).contains("DataSetName=\"Hosts\""));
}

// The script language is written whenever it is not the default, an empty one too: an absent
// attribute reads back as the default language.
TEST_F(ReportTest, TheScriptLanguageComesBackWhateverItIs)
{
    for (const char *language : {"", "JScript", "RuvereRuvizu", "NoSuchLanguage"}) {
        SCOPED_TRACE(language);
        FReport->SetScriptLanguage(QString::fromLatin1(language));
        const QByteArray bytes = SaveToBytes(*FReport);
        auto again = NewSilentReport();
        // None of the four languages in the loop, so a match afterwards can only come from the
        // load.
        again->SetScriptLanguage(QStringLiteral("VirizIvizev"));
        LoadFromBytes(*again, bytes);
        // The empty language and the unknown one must come back unchanged too; neither may be
        // replaced by a default.
        EXPECT_EQ(again->ScriptLanguage(), QLatin1String(language));
        const QByteArray attribute = QByteArray(" ScriptLanguage=\"") + language + '"';
        EXPECT_TRUE(bytes.contains(attribute));
        EXPECT_TRUE(SaveToBytes(*again).contains(attribute));
    }
}

// ---- files ----

TEST_F(ReportTest, LoadFromFileOfAMissingFile)
{
    AddShape(QStringLiteral("Shape1"));
    FReport->SetFileName(QStringLiteral("/old/name.qv3"));
    // A missing file is treated as an empty report: the objects and the file name are gone and the
    // result is false. This differs from a refused password, which leaves both in place.
    EXPECT_FALSE(FReport->LoadFromFile(QStringLiteral("/no/such/file.qv3")));
    EXPECT_EQ(FReport->FindObject(QStringLiteral("Shape1")), nullptr);
    EXPECT_EQ(FReport->FileName(), QString());
    // With the second argument true the same situation raises an exception.
    EXPECT_THROW(FReport->LoadFromFile(QStringLiteral("/no/such/file.qv3"), true), Exception);
}

TEST_F(ReportTest, SaveToFileReplacesTheOldFileOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.qv3"));
    WriteBytes(path, "old template");
    AddShape(QStringLiteral("Shape1"));
    // A failure in the middle of writing.
    FReport->OnSaveCustomData = [](TqvxXMLItem *) { throw Exception(QStringLiteral("disk full")); };
    // The handler throws while the template is being produced, so the save is already under way
    // when it fails.
    EXPECT_THROW(FReport->SaveToFile(path), Exception);
    EXPECT_EQ(ReadBytes(path), QByteArray("old template"));
    // The target is the only file in the folder, so the failed save has also cleared away its
    // temporary.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.qv3")});

    FReport->OnSaveCustomData = nullptr;
    FReport->SaveToFile(path);
    // A save to a file and a save to a stream must give the same bytes.
    EXPECT_EQ(ReadBytes(path), SaveToBytes(*FReport));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.qv3")});
    QString lint;
    EXPECT_TRUE(XmlLintAccepts(path, &lint)) << lint.toStdString();

    auto again = NewSilentReport();
    EXPECT_TRUE(again->LoadFromFile(path));
    EXPECT_EQ(again->FileName(), path);
    EXPECT_NE(again->FindObject(QStringLiteral("Shape1")), nullptr);
}

TEST_F(ReportTest, SaveToFileStoresAnAbsoluteParentRelativeToTheNewFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const QString base = dir.filePath(QStringLiteral("base.qv3"));
    {
        auto parent = NewSilentReport();
        NewComponent<TqvxShapeView>(parent.get())->SetName(QStringLiteral("Shape1"));
        parent->SaveToFile(base);
    }
    FReport->SetParentReport(base);
    // Setting the parent already loads its content, so the shape is there before anything is
    // saved.
    ASSERT_NE(FReport->FindObject(QStringLiteral("Shape1")), nullptr);
    const QString child = dir.filePath(QStringLiteral("sub/child.qv3"));
    FReport->SaveToFile(child);
    // The parent was given as an absolute path. Seen from the folder "sub" it is one level up,
    // hence "..\base.qv3", with a backslash as separator. The property itself changes, not only
    // the written text.
    EXPECT_EQ(FReport->ParentReport(), QStringLiteral("..\\base.qv3"));
    EXPECT_TRUE(ReadBytes(child).contains("ParentReport=\"..\\base.qv3\""));

    auto again = NewSilentReport();
    // Reading back proves that the relative path is resolved from the folder of the child file,
    // and that the backslash is understood.
    ASSERT_TRUE(again->LoadFromFile(child));
    EXPECT_TRUE(again->Errors().isEmpty()) << again->Errors().join(u'|').toStdString();
    EXPECT_NE(again->FindObject(QStringLiteral("Shape1")), nullptr);
    // The mark tells inherited objects from those the child adds itself.
    EXPECT_TRUE(again->FindObject(QStringLiteral("Shape1"))->IsAncestor());
}

TEST_F(ReportTest, GetIniFileByTheFormOfIniFile)
{
    FReport->SetIniFile(QStringLiteral("\\Software\\Quorvi Works"));
    // The form of the text decides: a leading backslash selects the registry, a file path selects
    // an ini file. The returned object lives until the end of this statement, long enough for the
    // type check.
    EXPECT_NE(dynamic_cast<TRegistryIniFile *>(FReport->GetIniFile().get()), nullptr);
    QTemporaryDir dir;
    FReport->SetIniFile(dir.filePath(QStringLiteral("designer.ini")));
    EXPECT_NE(dynamic_cast<TIniFile *>(FReport->GetIniFile().get()), nullptr);
    EXPECT_TRUE(FReport->GetApplicationFolder().endsWith(u'/'));
}

TEST_F(ReportTest, ANewDataPageTakesAFreeName)
{
    struct Case
    {
        QStringList Taken;
        const char *Name;
    };
    // "Data" is tried first, then "DataPage" with a number counted up from 1. Case is ignored, so
    // "data" blocks "Data"; in the third row "DataPage1" is taken too, which leads to "DataPage2".
    // The names are held by shapes, so any kind of object counts.
    const Case cases[] = {
        {{}, "Data"},
        {{QStringLiteral("Data")}, "DataPage1"},
        {{QStringLiteral("data"), QStringLiteral("DataPage1")}, "DataPage2"},
        {{QStringLiteral("DataPage1")}, "Data"},
    };
    for (const Case &c : cases) {
        auto report = NewSilentReport();
        for (const QString &name : c.Taken)
            NewComponent<TqvxShapeView>(report.get())->SetName(name);
        EXPECT_EQ(qvxReportDataPageName(report.get()), QString::fromUtf8(c.Name)) << c.Taken.join(u',').toStdString();
    }
}

// After a load the report has a data page first among its pages, and every non-visual
// component elsewhere sits on it, side by side in the order found.
TEST_F(ReportTest, ALoadGivesTheReportADataPageWithTheDataSetsOnIt)
{
    struct Case
    {
        const char *Name;
        QString Children;
        const char *DataPage;
        QStringList Moved;
    };
    // The three data sets lie at different depths: A on a page, B inside a band on that page, C
    // directly under the report. They are expected in that order.
    const QString dataSets = QStringLiteral("<TqvxReportPage Name=\"Page1\"><TqvxUserDataSet Name=\"A\"/>"
                                            "<TqvxMasterData Name=\"Band1\"><TqvxUserDataSet Name=\"B\"/></TqvxMasterData>"
                                            "</TqvxReportPage><TqvxUserDataSet Name=\"C\"/>");
    // In the second row a shape holds the name "Data", so the new page needs another one. In the
    // third the template's own page is used and no page is made.
    const Case cases[] = {
        {"none yet", dataSets, "Data", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"an object called Data", dataSets + QStringLiteral("<TqvxShapeView Name=\"Data\"/>"), "DataPage1",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"a data page of its own, last", dataSets + QStringLiteral("<TqvxDataPage Name=\"Mine\"><TqvxUserDataSet Name=\"D\" "
                                                                  "PropData=\"05704C65667402050470546F700206\"/></TqvxDataPage>"),
         "Mine", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"nothing to move", QString(), "Data", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto report = NewSilentReport();
        LoadFromBytes(*report, Template(QStringLiteral("Version=\"5.4.6\""), c.Children));
        EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(u'|').toStdString();
        auto *dataPage = dynamic_cast<TqvxDataPage *>(report->FindObject(QString::fromUtf8(c.DataPage)));
        ASSERT_NE(dataPage, nullptr);
        int dataPages = 0;
        // Counts the data pages directly under the report; a second one would mean that an
        // existing page was overlooked.
        for (TqvxComponent *page : report->Objects())
            dataPages += dynamic_cast<TqvxDataPage *>(page) != nullptr;
        EXPECT_EQ(dataPages, 1);
        if (dataPage->Name() != QLatin1String("Mine")) {
            EXPECT_EQ(report->Objects().first(), dataPage);
        }
        // The moved components stand in one row at top 20, each 64 further right: A at 60, B at
        // 124, C at 188.
        Extended left = 60;
        for (const QString &name : c.Moved) {
            TqvxComponent *moved = report->FindObject(name);
            ASSERT_NE(moved, nullptr) << name.toStdString();
            EXPECT_EQ(moved->Parent(), dataPage) << name.toStdString();
            EXPECT_EQ(double(moved->Top()), 20.0) << name.toStdString();
            EXPECT_EQ(double(moved->Left()), double(left)) << name.toStdString();
            left += 64;
        }
        // One already on the data page keeps its place.
        if (TqvxComponent *own = report->FindObject(QStringLiteral("D"))) {
            EXPECT_EQ(own->Parent(), dataPage);
            EXPECT_EQ(double(own->Left()), 5.0);
            EXPECT_EQ(double(own->Top()), 6.0);
        }
        // Saved and loaded again, nothing moves and no second page appears.
        const QByteArray saved = SaveToBytes(*report);
        auto again = NewSilentReport();
        LoadFromBytes(*again, saved);
        // The comparison names the first differing place, which is easier to read in a failure
        // than two whole templates.
        EXPECT_EQ(FirstDifference(SaveToBytes(*again), saved), "");
    }
}

TEST_F(ReportTest, CustomDataTravelsWithTheTemplateOnly)
{
    AddShape(QStringLiteral("Shape1"));
    // The handler receives an item of its own and sets attributes on it; the element is written
    // below the root.
    FReport->OnSaveCustomData = [](TqvxXMLItem *Item) { Item->SetProp(QStringLiteral("Host"), QStringLiteral("42")); };
    const QByteArray bytes = SaveToBytes(*FReport);
    EXPECT_TRUE(bytes.contains("<QvxCustomData Host=\"42\"/>")) << bytes.toStdString();
    // An object copied on its own carries none.
    QBuffer single;
    single.open(QIODevice::WriteOnly);
    // Uses the component's own SaveToStream, the path for a single object, where the handler must
    // not take part.
    FReport->FindObject(QStringLiteral("Shape1"))->SaveToStream(&single);
    EXPECT_FALSE(single.data().contains("QvxCustomData"));

    auto report = NewSilentReport();
    QString seen;
    report->OnGetCustomData = [&seen](TqvxXMLItem *Item) { seen = Item->Prop(QStringLiteral("Host")); };
    LoadFromBytes(*report, bytes);
    EXPECT_EQ(seen, QStringLiteral("42"));
    EXPECT_NE(report->FindObject(QStringLiteral("Shape1")), nullptr);
}

TEST_F(ReportTest, AncestorLookupAnswersFromTheParentCopy)
{
    TPersistent *ancestor = nullptr;
    // Without a parent report there is nothing to answer from, so the result is nullptr.
    FReport->GetAncestorObject(QStringLiteral("Shape1"), ancestor);
    EXPECT_EQ(ancestor, nullptr);

    QTemporaryDir dir;
    {
        auto parent = NewSilentReport();
        NewComponent<TqvxShapeView>(parent.get())->SetName(QStringLiteral("Shape1"));
        parent->SaveToFile(dir.filePath(QStringLiteral("base.qv3")));
    }
    FReport->SetName(QStringLiteral("Report1"));
    FReport->SetParentReport(dir.filePath(QStringLiteral("base.qv3")));
    TqvxReport *copy = FReport->ParentReportObject();
    ASSERT_NE(copy, nullptr);
    // The report's own name stands for the root and gives the parent copy as a whole; here too
    // case is ignored.
    FReport->GetAncestorObject(QStringLiteral("report1"), ancestor);
    EXPECT_EQ(ancestor, copy);
    FReport->GetAncestorObject(QStringLiteral("Shape1"), ancestor);
    EXPECT_EQ(ancestor, copy->FindObject(QStringLiteral("Shape1")));
    // Both reports have a "Shape1". The answer must be the one in the copy, since comparing an
    // object with itself would show no change.
    EXPECT_NE(ancestor, FReport->FindObject(QStringLiteral("Shape1")));
    // The variable still holds the shape found before, so the call has to set it to nullptr and
    // not just leave it.
    FReport->GetAncestorObject(QStringLiteral("Nothing"), ancestor);
    EXPECT_EQ(ancestor, nullptr);
    // Clearing the parent lets go of the copy and of the marks.
    FReport->SetParentReport(QString());
    EXPECT_EQ(FReport->ParentReportObject(), nullptr);
    // The shape stays in the report but now counts as its own.
    EXPECT_FALSE(FReport->FindObject(QStringLiteral("Shape1"))->IsAncestor());
}

TEST_F(ReportTest, TheDesignersModifiedReachesTheReport)
{
    FakeDesigner designer(FReport.get(), false);
    EXPECT_FALSE(FReport->Modified());
    designer.SetModified(true);
    EXPECT_TRUE(FReport->Modified());
}

// A save killed before it renamed its temporary leaves "<name>.<six letters or digits>" beside
// the template; the next save of that template removes it, and nothing that may be another's.
TEST_F(ReportTest, ASaveRemovesWhatKilledSavesOfItsTemplateLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("sales.qv3"));
    const QByteArray templateStart = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TqvxReport";
    // An hour back, well away from the time of the save, so these files count as abandoned and not
    // as still being written.
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool old;      // last written an hour ago
        bool removed;
    };
    // A file is removed only when everything fits: the exact template name, a suffix of six
    // letters or digits, content that is empty or starts like a template, and enough age. Each row
    // marked false breaks one or more of these conditions.
    const Case cases[] = {
        {"sales.qv3.Ab12Cd", templateStart, true, true},
        {"sales.qv3.XYZ789", QByteArray(), true, true},           // killed before writing a byte
        {"sales.qv3.k3Lm9P", "\x1F\x8B\x08\x00", true, true},     // a packed template
        {"sales.qv3.Qw3rTy", templateStart, false, false},        // a save may still be writing it
        {"sales.qv3.Ab12C", templateStart, true, false},          // five characters
        {"sales.qv3.Ab12Cde", templateStart, true, false},        // seven
        {"sales.qv3.Ab-2Cd", templateStart, true, false},         // not a letter or digit
        {"sales.qv3.backup", "not a template", true, false},      // another program's
        {"other.qv3.Ab12Cd", templateStart, true, false},         // another template's
        {"Sales.qv3.Ab12Cd", templateStart, true, false},         // another name in another case
    };
    for (const Case &c : cases) {
        QFile file(dir.filePath(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        ASSERT_TRUE(file.flush()); // closing must not write again after the time is set
        // The time is set while the file is still open and after the flush, so that the later
        // close does not replace it.
        if (c.old)
            ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    // A link of that name to a template elsewhere is not followed.
    QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath(QStringLiteral("kept.qv3"));
    {
        QFile file(linked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(templateStart);
    }
    // The link's name fits the pattern and its target starts like a template, so only its being a
    // link can keep it from being removed.
    ASSERT_TRUE(QFile::link(linked, dir.filePath(QStringLiteral("sales.qv3.L1nk00"))));

    FReport->SaveToFile(target);
    // Runs after a single save, which has to clear all the leftovers at once.
    for (const Case &c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromUtf8(c.name))), !c.removed) << c.name;
    // Asks about the link itself, as exists() would follow it and say something about its target.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("sales.qv3.L1nk00"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(linked));
    EXPECT_TRUE(QFileInfo::exists(target));
}
