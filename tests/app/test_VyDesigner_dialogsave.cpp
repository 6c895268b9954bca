// A template with a dialog page opened and saved as another file through the application, as
// the author does it: the file written is the file read (apart from the save's time stamp), for
// every control class with its colour set and without one, on the form and inside a coloured
// panel in a group box; and the dialog the template runs looks the same before and after.
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VySamples.h"
#include "VyTestSupport.h"

#include "dialogs/qvxDCtrl.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_report.h"
#include "qvxDialogForm.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vytest;

// A colour no control has of its own.
constexpr TColor SetColour = TColor(0x80C0FF);

// Every control class twice in a row from (Left, Top): as the palette makes it, and with its
// colour set (where it has one) and a caption of its own (where it shows one). Each is named
// after its class, its variant and Suffix.
void PutEveryClass(TqvxComponent *Parent, TqvxComponent *Owner, int Left, int Top, const QString &Suffix)
{
    int slot = 0;
    for (const TqvxDialogControlEntry &entry : DialogControlEntries())
        for (const bool set : {false, true}) {
            auto *control = dynamic_cast<TqvxDialogControl *>(entry.Class->CreateOwned(Owner).release());
            ASSERT_NE(control, nullptr);
            control->SetParent(Parent);
            QString name = entry.Class->ClassName().mid(4);
            name.chop(7);
            control->SetName(name + (set ? QStringLiteral("Set") : QStringLiteral("Plain")) + Suffix);
            control->SetLeft(Left + (slot % 6) * 100);
            control->SetTop(Top + (slot / 6) * 40);
            if (!dynamic_cast<TqvxLabelControl *>(control)) {
                control->SetWidth(std::min<Extended>(control->Width(), 90));
                control->SetHeight(std::min<Extended>(control->Height(), 34));
            }
            if (set) {
                if (control->ClassInfo().FindProperty(QStringLiteral("Color")))
                    control->SetColor(SetColour);
                if (control->ClassInfo().FindProperty(QStringLiteral("Caption")))
                    control->SetCaption(QStringLiteral("设 %1").arg(slot));
            }
            ++slot;
        }
}

// The dialog page as its XML element: the controls above on the form, and again inside a
// coloured panel in a group box.
QByteArray DialogPageElement()
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *page = NewComponent<TqvxDialogPage>(&report);
    page->SetName(QStringLiteral("DialogPage1"));
    page->SetClientWidth(640);
    page->SetClientHeight(560);
    PutEveryClass(page, page, 8, 8, QString());
    auto *group = NewComponent<TqvxGroupBoxControl>(page);
    group->SetParent(page);
    group->SetName(QStringLiteral("Holder"));
    group->SetCaption(QStringLiteral("组"));
    group->SetBounds(4, 250, 630, 300);
    auto *panel = NewComponent<TqvxPanelControl>(page);
    panel->SetParent(group);
    panel->SetName(QStringLiteral("Coloured"));
    panel->SetCaption(QString());
    panel->SetColor(TColor(0xC0FFC0));
    panel->SetBounds(6, 18, 616, 274);
    PutEveryClass(panel, page, 4, 4, QStringLiteral("In"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(&buffer);
    const QByteArray xml = buffer.data();
    const qsizetype from = xml.indexOf("<TqvxDialogPage ");
    const qsizetype to = xml.indexOf("</TqvxDialogPage>");
    if (from < 0 || to < 0)
        return {};
    return xml.mid(from, to + qsizetype(strlen("</TqvxDialogPage>")) - from);
}

// The start tag of the element of the object named Name.
QString StartTag(const QByteArray &File, const QString &Name)
{
    const QRegularExpression tag(QStringLiteral("<Tqvx\\w+ Name=\"%1\"[^>]*>").arg(Name));
    return tag.match(QString::fromUtf8(File)).captured(0);
}

class VyDialogSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.IsValid());
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->resize(1200, 800);
        FWindow->show();
        ASSERT_NE(VyReport(), nullptr);
    }
    void TearDown() override { FWindow.reset(); }

    // Opens FileName through the File menu; the dialog the open runs shows and is closed
    // with Cancel, its picture kept in Running.
    void Open(const QString &FileName, QImage &Running)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({FileName}).Form([&Running](QDialog &Form) {
            Form.show();
            QApplication::processEvents();
            // Without the blinking caret of the control the focus went to.
            if (QWidget *focus = QApplication::focusWidget())
                focus->clearFocus();
            QApplication::processEvents();
            Running = Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
            return int(QDialog::Rejected);
        });
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(dialogs.Calls().size(), 2);
        EXPECT_EQ(VyReport()->FileName(), FileName);
    }
    bool SaveAs(const QString &FileName)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(FileName);
        FWindow->MenuItem(QStringLiteral("SaveasMI"))->trigger();
        return QFileInfo::exists(FileName);
    }

    TCurrentFolder FFolder;
    std::unique_ptr<TFormDesigner> FWindow;
};

} // namespace

TEST_F(VyDialogSaveTest, DialogPageSavesWhatItLoaded)
{
    const QByteArray page = DialogPageElement();
    ASSERT_FALSE(page.isEmpty());
    QByteArray bytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    const qsizetype end = bytes.lastIndexOf("</TqvxReport>");
    ASSERT_GT(end, 0);
    // Where and as the writer puts it: indented in the report, a line of its own.
    bytes.insert(end, "  " + page + "\r\n");
    const QString a = QFileInfo(FFolder.Path(QStringLiteral("a.qv3"))).absoluteFilePath();
    ASSERT_TRUE(WriteFile(a, bytes));

    QImage before;
    Open(a, before);
    ASSERT_FALSE(before.isNull());
    const QString copy = QFileInfo(FFolder.Path(QStringLiteral("copy.qv3"))).absoluteFilePath();
    ASSERT_TRUE(SaveAs(copy));
    const QByteArray saved = ReadFile(copy);
    EXPECT_EQ(WithoutLastChange(TemplateOf(saved)).toStdString(), WithoutLastChange(TemplateOf(bytes)).toStdString());
    EXPECT_EQ(SectionOf(saved).toStdString(), SectionOf(bytes).toStdString());

    // A colour is written where one was set and nowhere else, on the form and in the panel.
    for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
        QString name = entry.Class->ClassName().mid(4);
        name.chop(7);
        for (const QString &suffix : {QString(), QStringLiteral("In")}) {
            const QString plain = StartTag(saved, name + QStringLiteral("Plain") + suffix);
            ASSERT_FALSE(plain.isEmpty()) << name.toStdString();
            EXPECT_FALSE(plain.contains(QStringLiteral(" Color="))) << plain.toStdString();
            if (entry.Class->FindProperty(QStringLiteral("Color")))
                EXPECT_TRUE(StartTag(saved, name + QStringLiteral("Set") + suffix)
                                .contains(QStringLiteral(" Color=\"%1\"").arg(int(SetColour))));
        }
    }

    // The dialog of the file saved looks as the one of the file read did.
    QImage after;
    Open(copy, after);
    ASSERT_EQ(after.size(), before.size());
    int differ = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            differ += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differ, 0);
    // Saved once more, it is still the same file.
    const QString again = QFileInfo(FFolder.Path(QStringLiteral("again.qv3"))).absoluteFilePath();
    ASSERT_TRUE(SaveAs(again));
    EXPECT_EQ(WithoutLastChange(TemplateOf(ReadFile(again))).toStdString(), WithoutLastChange(TemplateOf(bytes)).toStdString());
}
