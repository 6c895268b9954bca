/*
 * Runs a text editor for a text object and hands the edited text back to the caller, who gives it
 * to the object. Execute builds the form, loads the text, runs the dialog, stores the word wrap
 * choice and passes the result to the two hosted editors before it looks at whether OK was
 * pressed. The hosted editors exist only when there is a text object, so code that uses them
 * checks for null. The format page works from the text as typed, which PageChanged hands over
 * whenever that page comes up.
 */
#include "editors/qvxEditMemo.h"

#include "Graphics.h"
#include "IniFiles.h"
#include "SafeTextEdit.h"
#include "UIService.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "QtGuard.h"
#include "editors/qvxEditFormat.h"
#include "editors/qvxEditHighlight.h"
#include "editors/qvxEditSysMemo.h"
#include "qvxRes.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString IniSection = QStringLiteral("Form5.TqvxMemoEditorForm");

QToolButton *toolButton(QToolBar *Bar, const char *Name, const char *HintKey, int Image)
{
    auto *button = new QToolButton(Bar);
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(qvxEditorText(HintKey));
    // The text stands in only where the image list has no picture.
    button->setText(qvxEditorText(HintKey));
    button->setIcon(qvxButtonIcon(Image));
    Bar->addWidget(button);
    return button;
}

} // namespace

// Only a lone bracketed name is stripped, which the count of "<" decides. With "[,]", "<Total>"
// becomes "[Total]", while "<A> + <B>" holds two and becomes "[<A> + <B>]". Delimiters without a
// comma serve whole as the opening half, with nothing after the expression.
QString qvxDelimitedExpression(const QString &Answer, const QString &Delimiters)
{
    const qsizetype comma = Delimiters.indexOf(QLatin1Char(','));
    const QString open = comma >= 0 ? Delimiters.left(comma) : Delimiters;
    const QString close = comma >= 0 ? Delimiters.mid(comma + 1) : QString();
    QString expr = Answer;
    if (expr.startsWith(QLatin1Char('<')) && expr.endsWith(QLatin1Char('>')) && expr.count(QLatin1Char('<')) == 1)
        expr = expr.mid(1, expr.size() - 2);
    return open + expr + close;
}

TqvxMemoEditorForm::TqvxMemoEditorForm(TqvxCustomMemoView *AMemoView, TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      FMemoView(AMemoView),
      FDesigner(ADesigner)
{
    setObjectName(QStringLiteral("qvxMemoEditorForm"));
    setWindowTitle(qvxEditorText("3900"));
    resize(528, 400);
    setMinimumSize(520, 352);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TextTS = new QWidget(PageControl1);
    TextTS->setObjectName(QStringLiteral("TextTS"));
    PageControl1->addTab(TextTS, qvxEditorText("3905"));

    ToolBar = new QToolBar(TextTS);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ExprB = toolButton(ToolBar, "ExprB", "3901", 70);
    AggregateB = toolButton(ToolBar, "AggregateB", "3902", 85);
    WordWrapB = toolButton(ToolBar, "WordWrapB", "3904", 25);
    WordWrapB->setCheckable(true);
    Memo = new TSafePlainTextEdit(TextTS);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->installEventFilter(this);
    // Both hosted editors work on the text object itself. Without one the dialog has just its text
    // page, and FFormat and FHighlight stay null.
    if (FMemoView) {
        FormatTS = new QWidget(PageControl1);
        FormatTS->setObjectName(QStringLiteral("FormatTS"));
        PageControl1->addTab(FormatTS, qvxEditorText("3906"));
        FFormat = std::make_unique<TqvxFormatEditorForm>(TqvxEditForm::OwnerOf(FDesigner));
        FFormat->SetMemo(FMemoView);
        FFormat->HostControls(FormatTS);
        HighlightTS = new QWidget(PageControl1);
        HighlightTS->setObjectName(QStringLiteral("HighlightTS"));
        PageControl1->addTab(HighlightTS, qvxEditorText("3907"));
        FHighlight = std::make_unique<TqvxHighlightEditorForm>(FMemoView, FDesigner);
        FHighlight->HostControls(HighlightTS);
    }
    auto *textLayout = new QVBoxLayout(TextTS);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(ToolBar);
    textLayout->addWidget(Memo, 1);

    connect(ExprB, &QToolButton::clicked, this, Guarded("TqvxMemoEditorForm::ExprB", [this] { InsertExpression(); }));
    connect(AggregateB, &QToolButton::clicked, this, Guarded("TqvxMemoEditorForm::AggregateB", [this] { InsertAggregate(); }));
    connect(WordWrapB, &QToolButton::toggled, this, Guarded("TqvxMemoEditorForm::WordWrapB", [this](bool Down) { SetWordWrap(Down); }));
    // Connected after the tabs are added, since adding the first tab already emits currentChanged,
    // which would reach PageChanged during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            Guarded("TqvxMemoEditorForm::PageControl1", [this](int Index) { PageChanged(Index); }));

    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    TqvxReport *report = FDesigner ? FDesigner->Report() : nullptr;
    RememberPlace(report, QStringLiteral("TqvxMemoEditorForm"));
    // Called even without a report: a plain text edit wraps by default, and this call is what
    // turns wrapping off when no setting says otherwise.
    SetWordWrap(report && report->GetIniFile()->ReadBool(IniSection, QStringLiteral("WordWrap"), false));

    if (FDesigner && FDesigner->UseObjectFont && FMemoView && FMemoView->Font()) {
        const TFont *font = FMemoView->Font();
        QFont qfont(font->Name());
        // The height may be negative, and its size is taken as pixels either way: -13 gives 13. A
        // height of 0 keeps the default size.
        if (font->Height() != 0)
            qfont.setPixelSize(qAbs(font->Height()));
        Memo->setFont(qfont);
    } else if (FDesigner && !FDesigner->MemoFontName.isEmpty()) {
        Memo->setFont(QFont(FDesigner->MemoFontName, FDesigner->MemoFontSize));
    }
    if (FMemoView)
        SetText(FMemoView->Text());
    Memo->setFocus();
}

// Defined here because the header only forward-declares the two editors, and unique_ptr needs
// their full types to destroy them.
TqvxMemoEditorForm::~TqvxMemoEditorForm() = default;

QString TqvxMemoEditorForm::Text() const { return Memo->toPlainText(); }

// Line ends become single line feeds, the form in which Text gives them back. The replacement
// works on a copy, so the caller's string keeps its own line ends.
void TqvxMemoEditorForm::SetText(const QString &Value)
{
    QString text = Value;
    Memo->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    Memo->moveCursor(QTextCursor::Start);
    Memo->ensureCursorVisible();
}

bool TqvxMemoEditorForm::WordWrap() const { return Memo->lineWrapMode() != QPlainTextEdit::NoWrap; }

void TqvxMemoEditorForm::SetWordWrap(bool Value)
{
    // setChecked emits toggled, which calls this method again with the same value. By then the
    // button matches, so the nested call goes no deeper. The wrap mode below is set even when the
    // button already matched.
    if (WordWrapB->isChecked() != Value)
        WordWrapB->setChecked(Value);
    Memo->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TqvxMemoEditorForm::PageChanged(int Index)
{
    // With no tab current the index is -1 and widget gives null, which is not FormatTS, so that
    // case returns here too.
    if (!FFormat || PageControl1->widget(Index) != FormatTS)
        return;
    FFormat->SetMemoText(Text());
    FFormat->ReloadFormats();
}

void TqvxMemoEditorForm::ReplaceSelection(const QString &Value)
{
    // insertText replaces a selection, or inserts at the caret when there is none. textCursor is a
    // copy, so the moved cursor must be set back.
    QTextCursor cursor = Memo->textCursor();
    cursor.insertText(Value);
    Memo->setTextCursor(cursor);
}

void TqvxMemoEditorForm::InsertExpression()
{
    if (!FDesigner)
        return;
    const QString answer = FDesigner->InsertExpression(QString());
    if (answer.isEmpty())
        return;
    const QString delimiters = FMemoView ? FMemoView->ExpressionDelimiters() : QStringLiteral("[,]");
    ReplaceSelection(qvxDelimitedExpression(answer, delimiters));
}

// ResultText goes in as it comes, without qvxDelimitedExpression, unlike the answer in
// InsertExpression.
void TqvxMemoEditorForm::InsertAggregate()
{
    TqvxSysMemoEditorForm form(FDesigner, this);
    form.SetAggregateOnly(true);
    if (UIService().ExecuteForm(form) == QDialog::Accepted)
        ReplaceSelection(form.ResultText());
}

void TqvxMemoEditorForm::SaveSettings()
{
    if (TqvxReport *report = FDesigner ? FDesigner->Report() : nullptr) {
        std::unique_ptr<TCustomIniFile> ini = report->GetIniFile();
        ini->WriteBool(IniSection, QStringLiteral("WordWrap"), WordWrap());
    }
}

bool TqvxMemoEditorForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Memo && Event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        // An exact comparison: Ctrl+Shift+A does not count and goes on to the text edit. Returning
        // true below keeps a handled key from reaching it, so Ctrl+Enter adds no line.
        const bool ctrl = key->modifiers() == Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_A) {
            Memo->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

bool TqvxMemoEditorForm::Execute(QString &Text, TqvxCustomMemoView *MemoView, TqvxCustomDesigner *Designer)
{
    TqvxMemoEditorForm form(MemoView, Designer, QApplication::activeWindow());
    form.SetText(Text);
    const int result = UIService().ExecuteForm(form);
    // Word wrap is kept after Cancel as well. The hosted editors also get the result in both
    // cases, while the form that holds their controls still exists. Only Text depends on OK.
    form.SaveSettings();
    if (form.Format())
        form.Format()->UnhostControls(result);
    if (form.Highlight())
        form.Highlight()->UnhostControls(result);
    if (result != QDialog::Accepted)
        return false;
    // The object splits the text into its lines at the line feeds.
    Text = form.Text();
    return true;
}
