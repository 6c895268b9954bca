// The designer's code page: the code window and its toolbar, the script language box, script
// files, drops from the data tree and code completion.
#include "window/qvxDesgn.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "UIService.h"
#include "code/qvxCodeUtils.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "controls/qvxDock.h"
#include "od_iinterpreter.h"
#include "od_iinterpreter_helpers.h"
#include "od_itools.h"
#include "od_xml.h"
#include "qvxClass.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "trees/qvxDataTree.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPixmap>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The script file dialogs' filter entry and extension per language.
struct TScriptFileKind
{
    const char *Language;
    int FilterIndex;
    const char *Extension;
};
const TScriptFileKind scriptFileKinds[] = {
    {"RuvereRuvizu", 1, "pas"}, {"Z++Uravev", 2, "cpp"}, {"JScript", 3, "js"}, {"VirizIvizev", 4, "vb"}};

// Returns a copy of the matching row. A language outside the table gets filter entry 5, one past
// the four listed.
TScriptFileKind ScriptFileKind(const QString &Language)
{
    for (const TScriptFileKind &k : scriptFileKinds)
        if (Language.compare(QLatin1String(k.Language), Qt::CaseInsensitive) == 0)
            return k;
    return {"", 5, ""};
}

// A member description of the script engine without its leading kind word, and its kind:
// 1 property, 2 procedure, 3 function, 0 anything else.
TqvxCompletionItem CompletionItemOf(const QString &Description)
{
    const struct
    {
        const char *Prefix;
        int Kind;
    } prefixes[] = {{"index property ", 1}, {"property ", 1}, {"procedure ", 2}, {"function ", 3}};
    // The blank that ends each prefix belongs to the match, so only a whole kind word is cut off:
    // "function Foo: Integer" becomes "Foo: Integer" with kind 3. The comparison is
    // case-sensitive.
    for (const auto &p : prefixes)
        if (Description.startsWith(QLatin1String(p.Prefix)))
            return {Description.mid(qsizetype(qstrlen(p.Prefix))), p.Kind};
    return {Description, 0};
}

} // namespace

void TqvxDesignerForm::CreateCodeWindow()
{
    FCodeWindow = new TqvxSyntaxMemo(FCodePanel);
    FCodeWindow->setObjectName(QStringLiteral("CodeWindow"));
    FCodePanel->layout()->addWidget(FCodeWindow);
    // Filled before OnChangeText is assigned, so loading the report's script cannot reach
    // CodeWindowChanged and mark the report as modified.
    FCodeWindow->SetLines(Report()->ScriptText());
    FCodeWindow->OnChangeText = [this] { CodeWindowChanged(); };
    // Line and column of the caret in the status bar while the code tab is shown.
    FCodeWindow->OnChangePos = [this] {
        if (!Page())
            ShowCaretPosition(FCodeWindow->GetPos().y(), FCodeWindow->GetPos().x());
    };
    FCodeWindow->OnCodeCompletion = [this](const QString &Name, TqvxCompletionList &List) { CodeCompletion(Name, List); };
    FCodeWindow->OnDragOver = [this](const QMimeData *Data) { return CodeDragOver(Data); };
    // The dropped data is not read: InsertDataTreeText asks the data tree for its current field
    // text instead.
    FCodeWindow->OnDragDrop = [this](const QMimeData *) { InsertDataTreeText(); };
}

void TqvxDesignerForm::CreateCodeToolBar(QToolBar *CodeTB)
{
    TqvxResources &res = GlobalResources();
    auto *langL = new QLabel(res.ResourceByNumber(2306), CodeTB);
    KeepTextKey(langL, 2306);
    langL->setObjectName(QStringLiteral("LangL"));
    // The label goes ahead of whatever the toolbar already holds. On an empty toolbar value(0) is
    // null and Qt appends the label.
    CodeTB->insertWidget(CodeTB->actions().value(0), langL);
    // Qt sends activated only for a choice made by the user, so setting the box from code asks no
    // question. Picking the current language again does send it.
    QObject::connect(FLangCB, &QComboBox::activated, this, [this] { GuardedCall("LangCB", [this] { LangCBChange(); }); });
    // Name, hint key, image of the main button images, handler.
    const struct
    {
        const char *Name;
        int HintKey;
        int Image;
        void (TqvxDesignerForm::*Handler)();
    } buttons[] = {{"OpenScriptB", 2300, 1, &TqvxDesignerForm::OpenScriptExecute},
                   {"SaveScriptB", 2301, 2, &TqvxDesignerForm::SaveScriptExecute},
                   {nullptr, 0, 0, nullptr},
                   {"RunScriptB", 2302, 84, &TqvxDesignerForm::RunScriptExecute},
                   {"RunToCursorB", 2477, 93, &TqvxDesignerForm::RunToCursorExecute},
                   {"StepScriptB", 2303, 91, &TqvxDesignerForm::StepScriptExecute},
                   {"StopScriptB", 2304, 86, &TqvxDesignerForm::StopScriptExecute},
                   {"EvaluateB", 2305, 92, &TqvxDesignerForm::EvaluateExecute},
                   {"BreakPointB", 2476, 83, &TqvxDesignerForm::BreakPointExecute}};
    const TqvxImageList &images = res.MainButtonImages();
    for (const auto &b : buttons) {
        // A row without a name stands for a separator and has no handler to connect.
        if (!b.Name) {
            CodeTB->addSeparator();
            continue;
        }
        auto *button = new QToolButton(CodeTB);
        // CodeButton looks the button up by this name.
        button->setObjectName(QString::fromLatin1(b.Name));
        button->setToolTip(res.ResourceByNumber(b.HintKey));
        KeepHintKey(button, b.HintKey);
        button->setAutoRaise(true);
        // Without an image the button shows its hint as text, so that it does not come out blank.
        const QImage image = images.Image(b.Image);
        if (!image.isNull())
            button->setIcon(QIcon(QPixmap::fromImage(image)));
        else
            button->setText(button->toolTip());
        // Copied because the button table is local and gone by the time of a click. The name may
        // be captured as a pointer, since it points to a string literal.
        const auto handler = b.Handler;
        QObject::connect(button, &QToolButton::clicked, this,
                         [this, handler, name = b.Name] { GuardedCall(name, [&] { (this->*handler)(); }); });
        CodeTB->addWidget(button);
    }
    // The keys that act wherever the focus is, as the window previews every key: the code tab,
    // Run and Stop. Embedded, the window is part of its host's window, where the focus may sit
    // outside it; a host page that hides the designer hides these keys too. The views that
    // preview keys themselves see the others.
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_F2)}) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, key] {
            if (!isVisible())
                return;
            GuardedCall("TqvxDesignerForm::FormKeyDown", [&] {
                // Each of these sequences holds a single combination, so key[0] is the whole
                // shortcut. Handing it to FormKeyDown keeps the meaning of the keys in one place.
                const QKeyCombination combination = key[0];
                FormKeyDown(combination.key(), combination.keyboardModifiers());
            });
        });
    }
}

// Expects the code panel and its layout to exist. CreateCodeWindow adds the editor to the same
// layout, so it has to run first for the editor to come before the splitter and the dock site.
void TqvxDesignerForm::MakeWatchWindow()
{
    FWatchList = new TqvxWatchForm(this);
    KeepHintKey(FWatchList->AddB, 5901);
    KeepHintKey(FWatchList->DeleteB, 5902);
    KeepHintKey(FWatchList->EditB, 5903);
    FWatchList->Script = Report()->Script();
    FCodeDockSite = new TqvxDockSite(FCodePanel, Qt::BottomEdge, QStringLiteral("CodeDockSite"));
    FCodeDockSite->TopParentWin = this;
    FCodeDockSite->Splitter()->setFixedHeight(6);
    // The splitter is added ahead of the site, which puts it between the editor and the docked
    // watch list.
    FCodePanel->layout()->addWidget(FCodeDockSite->Splitter());
    FCodePanel->layout()->addWidget(FCodeDockSite);
    FCodeDockSite->DockWindow(FWatchList);
    FCodeDockSite->SetSiteSize(100);
}

// Finds a button by the object name given in CreateCodeToolBar, such as "StopScriptB". The result
// is null when the panel has no button of that name.
QToolButton *TqvxDesignerForm::CodeButton(const QString &Name) const
{
    return FCodePanel->findChild<QToolButton *>(Name);
}

// ---------------------------------------------------------------------------------------------
// The code window's events

void TqvxDesignerForm::CodeWindowChanged()
{
    // No undo point while typing: it follows when the code tab is left.
    if (Page())
        return;
    // Only typing on the code tab gets here, as the method returns at once while a page is shown.
    FCodeModified = true;
    // Unsaved work from now on, for every question asked before the report is dropped.
    MarkModified();
    // Save is enabled only if CheckOp agrees for drDontSaveReport, while Undo has no such
    // condition. Either action may be absent, hence the null checks.
    if (QAction *save = Action(QStringLiteral("SaveCmd")); save && CheckOp(drDontSaveReport))
        save->setEnabled(true);
    if (QAction *undo = Action(QStringLiteral("UndoCmd")))
        undo->setEnabled(true);
}

TqvxDataTreeForm *TqvxDesignerForm::DataTreeForm() const
{
    // Null both without a data tree dock and when the dock holds some other widget, so callers
    // test the result before use.
    return FDataTree ? qobject_cast<TqvxDataTreeForm *>(FDataTree->widget()) : nullptr;
}

bool TqvxDesignerForm::CodeDragOver(const QMimeData *Data) const
{
    const TqvxDataTreeForm *tree = DataTreeForm();
    // Accepts only drags in the data tree's own format, and only while the tree has a field text
    // to give. InsertDataTreeText tests the text again, because it reads the tree afresh at the
    // drop.
    return tree && Data && Data->hasFormat(TqvxDataTreeForm::MimeType()) && !tree->GetFieldName(-1).isEmpty();
}

void TqvxDesignerForm::InsertDataTreeText()
{
    const TqvxDataTreeForm *tree = DataTreeForm();
    if (!tree)
        return;
    const QString text = tree->GetFieldName(-1);
    if (text.isEmpty())
        return;
    FCodeWindow->SetSelText(text);
    // The focus is likely still in the tree after a drop or double click; moving it lets typing go
    // on in the script.
    FCodeWindow->setFocus();
}

void TqvxDesignerForm::DataTreeDblClick()
{
    // No current page means that the code tab is shown, where a double click inserts the field
    // text. On a page it opens the report data command instead, and only from the tree's page 0
    // while the report has no data sets.
    if (!Page()) {
        InsertDataTreeText();
        return;
    }
    const TqvxDataTreeForm *tree = DataTreeForm();
    if (tree && tree->GetActivePage() == 0 && Report()->DataSets()->Count() == 0)
        ReportDataCmdExecute();
}

void TqvxDesignerForm::ShowScriptError()
{
    TodScript *script = Report()->Script();
    QPoint pos(1, 1);
    try {
        pos = ScriptPosToPoint(script->ErrorPos());
    } catch (const Exception &) {
        // A position the compiler could not give: the message alone, at the top.
    }
    // Switches to the code tab before the caret is placed, because the OnChangePos handler shows
    // line and column only when no page is current.
    SetPage(nullptr);
    FCodeWindow->SetPos(pos.x(), pos.y());
    FCodeWindow->ShowMessage(script->ErrorMsg());
    FCodeWindow->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Language and script files

void TqvxDesignerForm::ApplyScriptLanguage()
{
    // Reads the language from the report, so the report must have its new language before this is
    // called. The index and extension kept here serve both the open and the save dialog.
    const TScriptFileKind kind = ScriptFileKind(Report()->ScriptLanguage());
    FScriptFilterIndex = kind.FilterIndex;
    FScriptDefaultExt = QString::fromLatin1(kind.Extension);
    // A language this program does not know leaves the code uncoloured; its name is kept.
    FCodeWindow->SetSyntax(Report()->ScriptLanguage());
}

void TqvxDesignerForm::LangCBChange()
{
    TMessageRequest request;
    request.Caption = GlobalResources().Get(QStringLiteral("mbConfirm"));
    request.Text = GlobalResources().Get(QStringLiteral("dsClearScript"));
    request.Type = mtConfirmation;
    request.Buttons = mbYesNo;
    // Changing the language throws the present script away, so it needs a Yes. Any other answer
    // puts the box back to the report's language and changes nothing else.
    if (UIService().ShowMessage(request) != mrYes) {
        // Keeps the box from signalling while it is put back.
        const QSignalBlocker block(FLangCB);
        const int index = FLangCB->findText(Report()->ScriptLanguage());
        FLangCB->setCurrentIndex(index);
        // findText gives -1 for a language that is not in the list, and index -1 leaves the box
        // empty, so the name is written in as edit text.
        if (index < 0)
            FLangCB->setEditText(Report()->ScriptLanguage());
        return;
    }
    const QString language = FLangCB->currentText();
    // Stored in the report first, since ApplyScriptLanguage further down reads it back from there
    // to choose the colouring and the dialog settings.
    Report()->SetScriptLanguage(language);
    QStringList lines;
    MakeEmptyScript(lines, language);
    FCodeWindow->SetLines(lines);
    ApplyScriptLanguage();
    SetModified(true);
    FCodeWindow->setFocus();
}

void TqvxDesignerForm::OpenScriptExecute()
{
    TFileDialogRequest request;
    request.Filter = GlobalResources().ResourceByNumber(2472);
    request.FilterIndex = FScriptFilterIndex;
    request.DefaultExt = FScriptDefaultExt;
    // A cancelled dialog or an empty file name leaves the script as it was.
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return;
    QString error;
    // A failed load shows the reason and returns before SetModified. The report's language is not
    // switched here to suit the file, so the text is coloured as the current language.
    if (!FCodeWindow->LoadFromFile(request.FileName, &error)) {
        ShowError(error);
        return;
    }
    SetModified(true);
}

void TqvxDesignerForm::SaveScriptExecute()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = GlobalResources().ResourceByNumber(2473);
    request.FilterIndex = FScriptFilterIndex;
    request.DefaultExt = FScriptDefaultExt;
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return;
    // Writes the editor's text to a separate file. The report is not saved by this, so its
    // modified state is left alone.
    if (!FCodeWindow->SaveToFile(request.FileName))
        ShowError(QStringLiteral("Cannot write the file \"%1\"").arg(request.FileName));
}

// ---------------------------------------------------------------------------------------------
// Completion

QString TqvxDesignerForm::CompletionClassOf(const QString &Name) const
{
    // Goes from the fixed names to the report's objects and last to the script's variables, so a
    // report object hides a variable of the same name. The variables come last because finding
    // them takes a compile of the whole script. An empty result means that the class is unknown.
    TqvxReport *report = Report();
    if (Name.compare(QLatin1String("Report"), Qt::CaseInsensitive) == 0)
        return report->ClassName();
    if (Name.compare(QLatin1String("Engine"), Qt::CaseInsensitive) == 0)
        return report->Engine() ? report->Engine()->ClassName() : QString();
    if (Name.compare(QLatin1String("Outline"), Qt::CaseInsensitive) == 0) {
        TqvxCustomPreviewPages *pages = report->PreviewPages();
        return pages && pages->Outline() ? pages->Outline()->ClassName() : QString();
    }
    if (TqvxComponent *object = report->FindObject(Name))
        return object->ClassName();
    return DeclaredClassOf(Name);
}

QString TqvxDesignerForm::DeclaredClassOf(const QString &Name) const
{
    // A variable the script declares: the script is compiled apart, without the caret's line
    // (it holds the expression being typed), with the report's objects known by name.
    TqvxReport *report = Report();
    // A copy, so blanking a line leaves the editor's text untouched.
    QStringList lines = FCodeWindow->Lines();
    const int caretLine = FCodeWindow->GetPos().y();
    if (caretLine >= 1 && caretLine <= lines.size())
        lines[caretLine - 1].clear();
    TodScript script;
    script.SetExtendedCharset(true);
    script.SetParent(report->Script());
    // Objects without a name are left out, as a script could not refer to them.
    for (TqvxComponent *object : report->AllObjects())
        if (!object->Name().isEmpty())
            script.AddObject(object->Name(), object);
    script.AddObject(QStringLiteral("Report"), report);
    if (report->Engine())
        script.AddObject(QStringLiteral("Engine"), report->Engine());
    // Declares Value and Self so that scripts using them still compile. Null will do for both,
    // because the script is only compiled here and never run.
    script.AddVariable(QStringLiteral("Value"), QStringLiteral("Variant"), Variant::Null());
    script.AddVariable(QStringLiteral("Self"), QStringLiteral("TqvxView"), Variant::Null());
    script.SetSyntaxType(report->ScriptLanguage());
    script.SetLines(lines);
    // A script that does not compile yields no class, so an error on any other line leaves the
    // variable without completions.
    if (!script.Compile())
        return {};
    // The main program's variables, then those of the procedures.
    if (TodCustomVariable *v = script.FindLocal(Name); v && !dynamic_cast<TodProcVariable *>(v))
        return v->TypeName();
    // Items that are not procedures are skipped. The first procedure with a local of this name
    // decides the type, wherever the caret is.
    for (int i = 0; i < script.Count(); ++i)
        if (auto *proc = dynamic_cast<TodProcVariable *>(script.Items(i)))
            if (TodCustomVariable *v = proc->Prog()->FindLocal(Name))
                return v->TypeName();
    return {};
}

// Resolves a dotted expression from left to right and lists the members of the class it ends in.
// For "Report.Engine.Cu" the class of Report is found first, then the type of its member Engine,
// and the list keeps that class's members beginning with "Cu". Whenever a step cannot be resolved,
// List stays empty.
void TqvxDesignerForm::CodeCompletion(const QString &Text, TqvxCompletionList &List)
{
    List.clear();
    TqvxReport *report = Report();
    QStringList parts = Text.split(QLatin1Char('.'));
    for (QString &part : parts)
        part = part.trimmed();
    // Splitting empty text gives one empty part, so this is the case of nothing typed yet: every
    // object of the report is offered as "name : class", in the report's own order.
    if (parts.size() == 1 && parts.first().isEmpty()) {
        for (TqvxComponent *object : report->AllObjects())
            List.append({object->Name() + QStringLiteral(" : ") + object->ClassName(), 0});
        return;
    }
    // What follows the last dot is the beginning of the member being typed: it narrows the list.
    const QString typed = parts.size() > 1 ? parts.takeLast() : QString();
    TodScript *script = report->Script();
    QString className = CompletionClassOf(parts.first());
    // Starts at 1 because the first part is already resolved. A class or member the script does
    // not know empties className, which ends the loop.
    for (qsizetype i = 1; i < parts.size() && !className.isEmpty(); ++i) {
        const TodClassVariable *cls = script->FindClass(className);
        const TodCustomHelper *member = cls ? cls->Find(parts.at(i)) : nullptr;
        className = member ? member->TypeName() : QString();
    }
    const TodClassVariable *cls = className.isEmpty() ? nullptr : script->FindClass(className);
    if (!cls)
        return;
    TodXMLItem root;
    ClassMembersToXml(script, cls, &root);
    QStringList seen;
    for (int i = 0; i < root.Count(); ++i) {
        const TqvxCompletionItem item = CompletionItemOf(root.Items(i)->Prop(QStringLiteral("text")));
        // The typed beginning is compared after the kind word has been cut off, so "Fo" finds
        // "function Foo". With nothing typed every member passes. A text that comes up twice is
        // listed once.
        if (item.Text.isEmpty() || seen.contains(item.Text) || !item.Text.startsWith(typed, Qt::CaseInsensitive))
            continue;
        seen << item.Text;
        List.append(item);
    }
    // Sorted without regard to case, matching the way the typed beginning is compared.
    std::sort(List.begin(), List.end(),
              [](const TqvxCompletionItem &a, const TqvxCompletionItem &b) { return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0; });
}
