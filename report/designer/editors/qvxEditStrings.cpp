/*
 * A QStringList is edited here as plain text, one entry to a line. Execute joins the list into the
 * memo, runs the form, and splits the text back on acceptance; a cancelled run leaves the caller's
 * list untouched. An event filter on the memo adds the keys that accept or reject.
 */
#include "editors/qvxEditStrings.h"

#include "SafeTextEdit.h"
#include "UIService.h"
#include "qvxRes.h"

#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TqvxStringsEditorForm::TqvxStringsEditorForm(QWidget *Parent) : TqvxEditForm(Parent)
{
    setObjectName(QStringLiteral("TqvxStringsEditorForm"));
    setWindowTitle(GlobalResources().ResourceByNumber(4800));
    // With the fixed-size hint off the form can be resized, and the memo takes the extra height
    // through its stretch of 1.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    const auto button = [this](const char *Name, int ImageIndex, int HintKey) {
        auto *b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(Name));
        const QImage image = GlobalResources().MainButtonImages().Image(ImageIndex);
        if (!image.isNull())
            b->setIcon(QIcon(QPixmap::fromImage(image)));
        b->setToolTip(GlobalResources().ResourceByNumber(HintKey));
        // Speed buttons never take the focus: the keys typed into the open editor are the
        // list's, and a blank must not press Cancel.
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar->addWidget(b);
        return b;
    };
    CancelB = button("CancelB", 55, 2);
    OkB = button("OkB", 56, 1);
    connect(CancelB, &QToolButton::clicked, this, &QDialog::reject);
    connect(OkB, &QToolButton::clicked, this, &QDialog::accept);

    Memo = new TSafePlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter sees each key before the memo does, which lets eventFilter claim some of them.
    Memo->installEventFilter(this);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(ToolBar);
    main->addWidget(Memo, 1);
    resize(400, 300);
}

QStringList TqvxStringsEditorForm::Lines() const
{
    const QString text = Memo->toPlainText();
    // Splitting an empty text would give one empty entry, so it is mapped to an empty list. A
    // trailing break does count: "a\nb\n" gives "a", "b" and an empty third entry.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TqvxStringsEditorForm::SetLines(const QStringList &Value)
{
    // The line break is the only separator, so an entry that itself contains one comes back as
    // two.
    Memo->setPlainText(Value.join(QLatin1Char('\n')));
}

bool TqvxStringsEditorForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // In the memo Enter breaks the line: OK takes Ctrl+Enter, and Esc still cancels.
    if (Watched == Memo && Event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        // Both the main and the keypad Enter count, and other modifiers may be held along with
        // Ctrl. Enter without Ctrl falls through to the memo.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return TqvxEditForm::eventFilter(Watched, Event);
}

bool TqvxStringsEditorForm::Execute(QStringList &Lines, TqvxCustomDesigner *Designer)
{
    TqvxStringsEditorForm form(OwnerOf(Designer));
    form.SetLines(Lines);
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    Lines = form.Lines();
    return true;
}
