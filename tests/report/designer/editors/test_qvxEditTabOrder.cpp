// The tab order editor: the windowed dialog controls of the page (or of the selected container)
// listed with their descriptions, Up and Down swapping two of them among the parent's children
// while the others keep their places, the live controls' tab order following, OK kept and an
// undo point, Cancel restoring the order of the moment the editor opened.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ClassRegistry.h"
#include "ExtCtrls.h"
#include "ScriptedDialogs.h"
#include "StdCtrls.h"
#include "TypInfo_Builder.h"
#include "editors/qvxEditTabOrder.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Dialog controls as the add-ins make them: windowed (edit, panel) and not (label).
template <typename TWrapped, const char *ClassNameText>
class TqvxOrderTestControl : public TqvxDialogControl
{
public:
    explicit TqvxOrderTestControl(TComponent *AOwner)
        : TqvxDialogControl(AOwner)
    {
        BindControl(std::make_unique<TWrapped>(nullptr));
    }
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TqvxOrderTestControl, TqvxDialogControl>(QString::fromLatin1(ClassNameText)).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    QString GetDescription() const override { return QString::fromLatin1(ClassNameText).mid(4); }
};

constexpr char EditName[] = "TqvxOrderEditControl";
constexpr char LabelName[] = "TqvxOrderLabelControl";
constexpr char PanelName[] = "TqvxOrderPanelControl";
using TEditControl = TqvxOrderTestControl<TEdit, EditName>;
using TLabelControl = TqvxOrderTestControl<TLabel, LabelName>;
using TPanelControl = TqvxOrderTestControl<TPanel, PanelName>;

class TabOrderEditorTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        RegisterClasses({&TEditControl::StaticClassInfo(), &TLabelControl::StaticClassInfo(), &TPanelControl::StaticClassInfo()});
        DesignerCommandsTest::SetUp();
        Dialog = Add<TqvxDialogPage>(Report.get(), QStringLiteral("DialogPage1"));
        // Children: A, a label, B, Panel1 (with C inside), a label, D.
        A = Add<TEditControl>(Dialog, QStringLiteral("A"), 8, 8, 100, 21);
        Add<TLabelControl>(Dialog, QStringLiteral("Label1"), 8, 40, 60, 17);
        B = Add<TEditControl>(Dialog, QStringLiteral("B"), 8, 70, 100, 21);
        Panel = Add<TPanelControl>(Dialog, QStringLiteral("Panel1"), 120, 8, 150, 100);
        C = Add<TEditControl>(Panel, QStringLiteral("C"), 4, 4, 100, 21);
        Add<TLabelControl>(Dialog, QStringLiteral("Label2"), 8, 100, 60, 17);
        D = Add<TEditControl>(Dialog, QStringLiteral("D"), 8, 130, 100, 21);
        Open();
        Designer->ReloadPages(2);
    }
    void TearDown() override
    {
        DesignerCommandsTest::TearDown();
        UnRegisterClasses({&TEditControl::StaticClassInfo(), &TLabelControl::StaticClassInfo(), &TPanelControl::StaticClassInfo()});
    }
    QStringList Children(TqvxComponent *Parent) const
    {
        QStringList names;
        for (TqvxComponent *c : Parent->Objects())
            names << c->Name();
        return names;
    }
    static QStringList Entries(QDialog &Form)
    {
        QStringList entries;
        auto *list = Form.findChild<QListWidget *>(QStringLiteral("ControlsLB"));
        for (int i = 0; list && i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }
    // Runs the editor from the page's pop-up; Play plays the user and says how it closes.
    void RunFromPopup(const std::function<int(QDialog &)> &Play)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            Form.show();
            return Play(Form);
        });
        Designer->PagePopupShow();
        Designer->PagePopup()->findChild<QAction *>(QStringLiteral("TabOrderMI"))->trigger();
    }
    static void Click(QDialog &Form, const char *Button)
    {
        QTest::mouseClick(Form.findChild<QPushButton *>(QLatin1String(Button)), Qt::LeftButton);
    }
    static void Pick(QDialog &Form, int Row)
    {
        Form.findChild<QListWidget *>(QStringLiteral("ControlsLB"))->setCurrentRow(Row);
    }

    TqvxDialogPage *Dialog = nullptr;
    TqvxDialogControl *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr, *Panel = nullptr;
};

int TabPosition(TqvxDialogControl *Control)
{
    return static_cast<TWinControl *>(Control->Control())->TabOrder();
}

} // namespace

TEST_F(TabOrderEditorTest, SwapsListedControlsAroundTheOthersAndOkKeepsIt)
{
    const int before = UndoCount();
    RunFromPopup([&](QDialog &Form) {
        EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(5400));
        // The page's windowed controls with their descriptions; labels and C (the panel's) not.
        EXPECT_EQ(Entries(Form), (QStringList{"A: OrderEditControl", "B: OrderEditControl", "Panel1: OrderPanelControl",
                                              "D: OrderEditControl"}));
        // D moves up past the panel, then B down past D: the labels keep their places.
        Pick(Form, 3);
        Click(Form, "UpB");
        EXPECT_EQ(Entries(Form).at(2), QStringLiteral("D: OrderEditControl"));
        Pick(Form, 1);
        Click(Form, "DownB");
        Pick(Form, 0);
        Click(Form, "UpB"); // the first stays first
        Pick(Form, 3);
        Click(Form, "DownB"); // the last stays last
        EXPECT_EQ(Children(Dialog), (QStringList{"A", "Label1", "D", "B", "Label2", "Panel1"}));
        EXPECT_EQ(TabPosition(A), 0);
        EXPECT_EQ(TabPosition(D), 1);
        EXPECT_EQ(TabPosition(B), 2);
        EXPECT_EQ(TabPosition(Panel), 3);
        Click(Form, "OkB");
        return Form.result();
    });
    EXPECT_EQ(Children(Dialog), (QStringList{"A", "Label1", "D", "B", "Label2", "Panel1"}));
    EXPECT_EQ(UndoCount(), before + 1);
}

TEST_F(TabOrderEditorTest, CancelRestoresTheOrderOfWhenItOpened)
{
    const int before = UndoCount();
    RunFromPopup([&](QDialog &Form) {
        for (int i = 0; i < 3; ++i) {
            Pick(Form, 0);
            Click(Form, "DownB");
            Pick(Form, 3);
            Click(Form, "UpB");
        }
        EXPECT_NE(Children(Dialog), (QStringList{"A", "Label1", "B", "Panel1", "Label2", "D"}));
        Click(Form, "CancelB");
        return Form.result();
    });
    EXPECT_EQ(Children(Dialog), (QStringList{"A", "Label1", "B", "Panel1", "Label2", "D"}));
    EXPECT_EQ(UndoCount(), before);
}

TEST_F(TabOrderEditorTest, ASelectedPanelOrdersItsOwnControls)
{
    auto *E = Add<TEditControl>(Panel, QStringLiteral("E"), 4, 40, 100, 21);
    Designer->ReloadPages(2);
    Select({Panel});
    RunFromPopup([&](QDialog &Form) {
        EXPECT_EQ(Entries(Form), (QStringList{"C: OrderEditControl", "E: OrderEditControl"}));
        Pick(Form, 1);
        Click(Form, "UpB");
        Click(Form, "OkB");
        return Form.result();
    });
    EXPECT_EQ(Children(Panel), (QStringList{"E", "C"}));
    EXPECT_EQ(TabPosition(E), 0);
}
