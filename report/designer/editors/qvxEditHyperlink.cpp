/*
 * Builds a dialog for an object's hyperlink and writes the result back to that object. The
 * constructor lays out one panel of boxes per link kind, fills the lists from the designer's
 * report and loads the present link. From then on the checked radio button decides which panel
 * shows and which boxes count. Execute calls ApplyToView only once the dialog is accepted, so a
 * cancelled edit leaves the object as it was. The link kind's number indexes parallel arrays in
 * four methods, and these must keep one order.
 */
#include "editors/qvxEditHyperlink.h"

#include "Graphics.h"
#include "UIService.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_views.h"
#include "controls/qvxCtrls_comboedit.h"
#include "qvxRes.h"
#include "qvxVariables.h"

#include <QApplication>
#include <QCheckBox>
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <tuple>

namespace {

// The hand shown over a link in the preview.
constexpr std::int16_t crHandPoint = -21;
constexpr TColor clNavy = 0x800000;

// These follow the radio buttons from top to bottom, not the link kind's number. An anchor is
// entry 1 in the arrays indexed by kind but entry 2 here, so ShowKind maps the kinds one by one
// instead of using them as an index.
const char *const KindHints[] = {"6223", "6224", "6225", "6226", "6227", "6228"};

} // namespace

// Keeps the stored order and takes a leading space as the mark of a category. Entries named "
// Sales", "" and "Region" give just "Region". A null report, or one whose variables are null,
// gives an empty list.
QStringList qvxReportVariableNames(const TqvxReport *Report)
{
    QStringList names;
    const TqvxVariables *variables = Report ? Report->Variables() : nullptr;
    for (int i = 0; variables && i < variables->Count(); ++i) {
        const QString name = variables->Items(i)->Name();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char(' ')))
            names << name;
    }
    return names;
}

// Loads the file into a report of its own and lists that report's variables. The names are
// gathered before the unique_ptr destroys the report. Nothing is kept between calls, so each one
// loads the whole file again.
QStringList qvxTemplateVariableNames(const QString &FileName)
{
    try {
        auto report = std::make_unique<TqvxReport>(nullptr);
        report->AfterConstruction();
        // What the load cannot read it would show as its error list: the editor only wants
        // the names it finds, and a file without any offers none.
        report->EngineOptions()->SetNewSilentMode(simSilent);
        report->LoadFromFile(FileName);
        return qvxReportVariableNames(report.get());
    } catch (const std::exception &) {
        // An unreadable template offers no variables; the author may still type one.
        return {};
    }
}

// Works in stages: widgets, then the lists, then the present link, since each stage fills what an
// earlier one created. Either pointer may be null: without a view no link is loaded, and without a
// designer the page and variable lists start empty.
TqvxHyperlinkEditorForm::TqvxHyperlinkEditorForm(TqvxView *AView, TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint, false), FView(AView), FDesigner(ADesigner)
{
    setObjectName(QStringLiteral("qvxHyperlinkEditorForm"));
    setWindowTitle(qvxEditorText("6200"));

    KindGB = qvxNamed(new QGroupBox(qvxEditorText("6201"), this), "KindGB");
    UrlRB = qvxNamed(new QRadioButton(qvxEditorText("6202"), KindGB), "UrlRB");
    PageNumberRB = qvxNamed(new QRadioButton(qvxEditorText("6203"), KindGB), "PageNumberRB");
    AnchorRB = qvxNamed(new QRadioButton(qvxEditorText("6204"), KindGB), "AnchorRB");
    ReportRB = qvxNamed(new QRadioButton(qvxEditorText("6205"), KindGB), "ReportRB");
    ReportPageRB = qvxNamed(new QRadioButton(qvxEditorText("6206"), KindGB), "ReportPageRB");
    CustomRB = qvxNamed(new QRadioButton(qvxEditorText("6207"), KindGB), "CustomRB");
    // Checked before the signals are connected below, so ShowKind cannot run while the panels it
    // shows and hides are still null.
    UrlRB->setChecked(true);
    auto *kinds = new QVBoxLayout(KindGB);
    for (QRadioButton *rb : {UrlRB, PageNumberRB, AnchorRB, ReportRB, ReportPageRB, CustomRB}) {
        kinds->addWidget(rb);
        // Switching kinds toggles two buttons, the one going off and the one coming on, so
        // ShowKind runs twice. It reads the buttons anew each time, so the repeat changes nothing.
        connect(rb, &QRadioButton::toggled, this, [this] { ShowKind(); });
    }
    kinds->addStretch();

    PropertiesGB = qvxNamed(new QGroupBox(qvxEditorText("6208"), this), "PropertiesGB");
    auto *properties = new QVBoxLayout(PropertiesGB);
    const auto panel = [this, properties](const char *Name) {
        auto *p = qvxNamed(new QWidget(PropertiesGB), Name);
        new QVBoxLayout(p);
        p->layout()->setContentsMargins(0, 0, 0, 0);
        properties->addWidget(p);
        return p;
    };
    // Appends to the panel's layout, so the order of these calls is the order on screen, whatever
    // the order in which the controls were created.
    const auto labelled = [](QWidget *Panel, const char *LabelName, const char *Key, QWidget *Control) {
        Panel->layout()->addWidget(qvxNamed(new QLabel(qvxEditorText(Key), Panel), LabelName));
        Panel->layout()->addWidget(Control);
    };
    const auto exprEdit = [this](QWidget *Panel, const char *Name) {
        auto *edit = qvxNamed(new TqvxComboEdit(Panel), Name);
        edit->OnButtonClick = [this, edit](TObject *) {
            const QString answer = FDesigner ? FDesigner->InsertExpression(edit->text()) : QString();
            if (!answer.isEmpty())
                edit->setText(answer);
        };
        return edit;
    };

    // A panel of a value box and an expression box, each under its label; the names follow
    // the panel's stem ("Url": UrlP, UrlE, UrlExprE, UrlL, UrlExprL).
    const auto valuePanel = [&](const QString &Stem, const char *ValueKey, const char *ExprKey, QWidget *&Panel,
                                QLineEdit *&Value, TqvxComboEdit *&Expr) {
        const QByteArray stem = Stem.toLatin1();
        // Panel, Value and Expr are references to member pointers: these assignments are what set
        // UrlP, UrlE, UrlExprE and their like.
        Panel = panel((stem + "P").constData());
        Value = qvxNamed(new QLineEdit(Panel), (stem + "E").constData());
        Expr = exprEdit(Panel, (stem + "ExprE").constData());
        labelled(Panel, (stem + "L").constData(), ValueKey, Value);
        labelled(Panel, (stem + "ExprL").constData(), ExprKey, Expr);
    };
    valuePanel(QStringLiteral("Url"), "6209", "6210", UrlP, UrlE, UrlExprE);
    valuePanel(QStringLiteral("PageNumber"), "6211", "6212", PageNumberP, PageNumberE, PageNumberExprE);
    valuePanel(QStringLiteral("Anchor"), "6213", "6214", AnchorP, AnchorE, AnchorExprE);

    ReportP = panel("ReportP");
    ReportNameE = qvxNamed(new TqvxComboEdit(ReportP), "ReportNameE");
    ReportNameE->OnButtonClick = [this](TObject *) { Browse(); };
    ReportParamCB = qvxNamed(new QComboBox(ReportP), "ReportParamCB");
    ReportValueE = qvxNamed(new QLineEdit(ReportP), "ReportValueE");
    ReportExprE = exprEdit(ReportP, "ReportExprE");
    labelled(ReportP, "ReportNameL", "6215", ReportNameE);

    ReportPageP = panel("ReportPageP");
    ReportPageCB = qvxNamed(new QComboBox(ReportPageP), "ReportPageCB");
    ReportPageParamCB = qvxNamed(new QComboBox(ReportPageP), "ReportPageParamCB");
    ReportPageValueE = qvxNamed(new QLineEdit(ReportPageP), "ReportPageValueE");
    ReportPageExprE = exprEdit(ReportPageP, "ReportPageExprE");
    labelled(ReportPageP, "ReportPageL", "6219", ReportPageCB);

    // The detail report and the detail page both hand a variable to what they build.
    const std::tuple<QWidget *, const char *, QComboBox *, QLineEdit *, TqvxComboEdit *> variables[] = {
        {ReportP, "Report", ReportParamCB, ReportValueE, ReportExprE},
        {ReportPageP, "ReportPage", ReportPageParamCB, ReportPageValueE, ReportPageExprE}};
    for (const auto &[p, stem, param, value, expr] : variables) {
        const QByteArray name(stem);
        param->setEditable(true);
        labelled(p, (name + "ParamL").constData(), "6216", param);
        labelled(p, (name + "ValueL").constData(), "6217", value);
        labelled(p, (name + "ExprL").constData(), "6218", expr);
    }

    valuePanel(QStringLiteral("Custom"), "6220", "6221", CustomP, CustomE, CustomExprE);

    Hint1L = qvxNamed(new QLabel(qvxEditorText("6222"), PropertiesGB), "Hint1L");
    Hint1L->setWordWrap(true);
    Hint2L = qvxNamed(new QLabel(PropertiesGB), "Hint2L");
    Hint2L->setWordWrap(true);
    properties->addStretch();
    properties->addWidget(Hint1L);
    properties->addWidget(Hint2L);

    ModifyAppearanceCB = qvxNamed(new QCheckBox(qvxEditorText("6229"), this), "ModifyAppearanceCB");

    auto *groups = new QHBoxLayout;
    groups->addWidget(KindGB);
    groups->addWidget(PropertiesGB, 1);
    QHBoxLayout *buttons = OkCancelRow(OKB, "OKB", CancelB);
    buttons->insertWidget(0, ModifyAppearanceCB, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
    resize(655, 382);

    // The variables and the other report pages of the template being designed.
    TqvxReport *report = FDesigner ? FDesigner->Report() : nullptr;
    ReportPageParamCB->addItems(qvxReportVariableNames(report));
    for (int i = 0; report && i < report->PagesCount(); ++i)
        if (auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i)); page && page != FDesigner->Page())
            ReportPageCB->addItem(page->Name());
    // The first item added to an empty combo box becomes current. Going back to -1 keeps that page
    // from being taken as the link's target when the user has chosen none.
    ReportPageCB->setCurrentIndex(-1);

    const TqvxHyperlink *link = FView ? FView->Hyperlink() : nullptr;
    if (link) {
        const std::pair<QLineEdit *, QLineEdit *> boxes[] = {{UrlE, UrlExprE},       {AnchorE, AnchorExprE},
                                                             {PageNumberE, PageNumberExprE}, {ReportValueE, ReportExprE},
                                                             {ReportPageValueE, ReportPageExprE}, {CustomE, CustomExprE}};
        // Indexed by link kind, in the same order as the boxes above and the arrays of the other
        // methods. A detail page link, kind 4, checks ReportPageRB and fills ReportPageValueE and
        // ReportPageExprE. The kind must lie in 0 to 5, and a new one needs an entry in every such
        // array.
        QRadioButton *buttonsByKind[] = {UrlRB, AnchorRB, PageNumberRB, ReportRB, ReportPageRB, CustomRB};
        const int kind = int(link->Kind());
        buttonsByKind[kind]->setChecked(true);
        boxes[kind].first->setText(link->Value());
        boxes[kind].second->setText(link->Expression());
        if (link->Kind() == hkDetailReport) {
            ReportNameE->setText(link->DetailReport());
            // The names go in before the variable is set, because filling an empty combo box
            // selects its first item and would overwrite the edit text. For an unreadable template
            // the list stays empty and the stored variable still shows.
            ReportParamCB->addItems(qvxTemplateVariableNames(link->DetailReport()));
            ReportParamCB->setEditText(link->ReportVariable());
        } else if (link->Kind() == hkDetailPage) {
            ReportPageCB->setCurrentIndex(ReportPageCB->findText(link->DetailPage()));
            ReportPageParamCB->setEditText(link->ReportVariable());
        }
    }
    // Needed although checking a button calls ShowKind: UrlRB was checked before the connections,
    // so a URL link, or no link at all, fires no signal and would leave all six panels visible.
    ShowKind();
}

// Turns the radio buttons into the link kind's number by their position in the array. With
// PageNumberRB checked the loop stops at 2; with none checked the answer falls back to hkURL.
int TqvxHyperlinkEditorForm::CheckedKind() const
{
    const QRadioButton *buttonsByKind[] = {UrlRB, AnchorRB, PageNumberRB, ReportRB, ReportPageRB, CustomRB};
    for (int kind = 0; kind < 6; ++kind)
        if (buttonsByKind[kind]->isChecked())
            return kind;
    return hkURL;
}

// Only visibility changes here. Text in the hidden boxes is kept, so going back to a kind during
// the same run brings back what was typed there.
void TqvxHyperlinkEditorForm::ShowKind()
{
    QWidget *panelsByKind[] = {UrlP, AnchorP, PageNumberP, ReportP, ReportPageP, CustomP};
    const int kind = CheckedKind();
    for (int k = 0; k < 6; ++k)
        panelsByKind[k]->setVisible(k == kind);
    Hint2L->setText(qvxEditorText(KindHints[kind == hkURL           ? 0
                                      : kind == hkPageNumber  ? 1
                                      : kind == hkAnchor      ? 2
                                      : kind == hkDetailReport ? 3
                                      : kind == hkDetailPage  ? 4
                                                              : 5]));
}

void TqvxHyperlinkEditorForm::Browse()
{
    TFileDialogRequest request;
    request.Filter = qvxEditorText("2471");
    request.FileName = ReportNameE->text();
    if (!UIService().ExecuteFileDialog(request))
        return;
    ReportNameE->setText(request.FileName);
    // The earlier template's names must go first. addItems then makes the first new name current,
    // and the empty edit text undoes that, so no variable is set unless the user picks or types
    // one.
    ReportParamCB->clear();
    ReportParamCB->addItems(qvxTemplateVariableNames(request.FileName));
    ReportParamCB->setEditText(QString());
}

void TqvxHyperlinkEditorForm::ApplyToView()
{
    if (!FView)
        return;
    TqvxHyperlink *link = FView->Hyperlink();
    const std::pair<QLineEdit *, QLineEdit *> boxes[] = {{UrlE, UrlExprE},       {AnchorE, AnchorExprE},
                                                         {PageNumberE, PageNumberExprE}, {ReportValueE, ReportExprE},
                                                         {ReportPageValueE, ReportPageExprE}, {CustomE, CustomExprE}};
    const int kind = CheckedKind();
    link->SetKind(TqvxHyperlinkKind(kind));
    link->SetValue(boxes[kind].first->text());
    link->SetExpression(boxes[kind].second->text());
    if (kind == hkDetailReport) {
        link->SetDetailReport(ReportNameE->text());
        link->SetReportVariable(ReportParamCB->currentText());
    } else if (kind == hkDetailPage) {
        link->SetDetailPage(ReportPageCB->currentText());
        link->SetReportVariable(ReportPageParamCB->currentText());
        // The page is built on demand from the link, no longer with the main report.
        TqvxReport *report = FDesigner ? FDesigner->Report() : nullptr;
        // The empty-name test keeps a link without a chosen page from hiding a page that has no
        // name itself. A null designer skips the loop.
        for (int i = 0; report && i < report->PagesCount(); ++i)
            if (auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i));
                page && !link->DetailPage().isEmpty() && page->Name() == link->DetailPage())
                page->SetVisible(false);
    }
    // An unticked box leaves cursor and font as they are. When ticked, the cursor is set on the
    // view itself, the font only if the view is a TqvxCustomMemoView.
    if (ModifyAppearanceCB->isChecked()) {
        FView->SetCursor(crHandPoint);
        if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(FView)) {
            memo->Font()->SetColor(clNavy);
            // Underline is added to the styles already set, so bold text stays bold.
            TFontStyles style = memo->Font()->Style();
            style.Include(fsUnderline);
            memo->Font()->SetStyle(style);
        }
    }
}

// A null View still gives true after OK, though ApplyToView then writes nothing.
bool TqvxHyperlinkEditorForm::Execute(TqvxView *View, TqvxCustomDesigner *Designer)
{
    TqvxHyperlinkEditorForm form(View, Designer, QApplication::activeWindow());
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    form.ApplyToView();
    return true;
}
