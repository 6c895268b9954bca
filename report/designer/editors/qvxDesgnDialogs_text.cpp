/*
 * Connects the designer's hooks to the dialogs for expressions, text, system text, hyperlinks,
 * frames and fills. Some hooks forward to a form's own Execute; the others build the form on the
 * stack, load the start value, run it and hand the result back only after OK. Frame and fill
 * results are returned as new objects owned by the caller. Shut-down empties each hook that
 * start-up sets.
 */
#include "editors/qvxDesgnDialogs.h"

#include "UIService.h"
#include "qvxClass_memo.h"
#include "qvxClass_views.h"
#include "editors/qvxCompEditors.h"
#include "editors/qvxCustomEditors.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "editors/qvxEditFill.h"
#include "editors/qvxEditFrame.h"
#include "editors/qvxEditHyperlink.h"
#include "editors/qvxEditExpr.h"
#include "editors/qvxEditMemo.h"
#include "editors/qvxEditSysMemo.h"

#include <QApplication>

#include <memory>

namespace {

// A copy of the dialog's result of the same class, for the caller to keep.
template <class T>
std::unique_ptr<TPersistent> copyOf(const TPersistent *Value)
{
    // The forms are locals that are destroyed when the hook returns, so the result has to be an
    // object of its own. T must match the class of Value for nothing to be lost in Assign.
    auto copy = std::make_unique<T>();
    copy->Assign(Value);
    return copy;
}

} // namespace

void qvxTextDialogsStartup()
{
    ExpressionEditorDialog() = [](TqvxCustomDesigner *Designer, const QString &Expr) {
        return TqvxExprEditorForm::Execute(Designer, Expr);
    };
    MemoEditorDialog() = [](QString &Text, TqvxComponent *Object, TqvxCustomDesigner *Designer) {
        return TqvxMemoEditorForm::Execute(Text, dynamic_cast<TqvxCustomMemoView *>(Object), Designer);
    };
    SysMemoEditorDialog() = [](QString &Text, TqvxComponent *, TqvxCustomDesigner *Designer) {
        TqvxSysMemoEditorForm form(Designer, QApplication::activeWindow());
        form.SetText(Text);
        // Text is written only after OK, so a cancelled dialog leaves the caller's string as it
        // was.
        if (UIService().ExecuteForm(form) != QDialog::Accepted)
            return false;
        Text = form.ResultText();
        return true;
    };
    HyperlinkEditorDialog() = [](TqvxComponent *Object, TqvxCustomDesigner *Designer) {
        // An object that is no view returns false without opening the dialog.
        auto *view = dynamic_cast<TqvxView *>(Object);
        return view && TqvxHyperlinkEditorForm::Execute(view, Designer);
    };
    FrameEditorDialog() = [](const TPersistent *Start, bool, TqvxCustomDesigner *) -> std::unique_ptr<TPersistent> {
        TqvxFrameEditorForm form(QApplication::activeWindow());
        // When Start is null or no frame, SetFrame is skipped and the form keeps the frame it was
        // created with.
        if (auto *frame = dynamic_cast<const TqvxFrame *>(Start))
            form.SetFrame(frame);
        // Null tells the caller that the dialog was cancelled, as distinct from a confirmed but
        // unchanged frame.
        if (UIService().ExecuteForm(form) != QDialog::Accepted)
            return nullptr;
        return copyOf<TqvxFrame>(form.Frame());
    };
    FillEditorDialog() = [](const TPersistent *Start, bool IsSimpleFill,
                            TqvxCustomDesigner *) -> std::unique_ptr<TPersistent> {
        TqvxFillEditorForm form(QApplication::activeWindow());
        form.SetIsSimpleFill(IsSimpleFill);
        // Unlike the frame above, this is called even when Start is null or no fill; the form then
        // receives null.
        form.SetFill(dynamic_cast<const TqvxCustomFill *>(Start));
        if (UIService().ExecuteForm(form) != QDialog::Accepted)
            return nullptr;
        // The page confirmed decides the kind of fill the object gets.
        TqvxCustomFill *fill = form.Fill();
        // The copy must be made as the concrete class, so each kind is tested in turn. A fill that
        // is neither gradient nor glass is copied as a brush fill.
        if (dynamic_cast<TqvxGradientFill *>(fill))
            return copyOf<TqvxGradientFill>(fill);
        if (dynamic_cast<TqvxGlassFill *>(fill))
            return copyOf<TqvxGlassFill>(fill);
        return copyOf<TqvxBrushFill>(fill);
    };
}

void qvxTextDialogsShutdown()
{
    ExpressionEditorDialog() = nullptr;
    MemoEditorDialog() = nullptr;
    SysMemoEditorDialog() = nullptr;
    HyperlinkEditorDialog() = nullptr;
    FrameEditorDialog() = nullptr;
    FillEditorDialog() = nullptr;
}
