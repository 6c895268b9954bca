/*
 * Gives scripts access to the edit control inside a rich-text view. The constructor registers both
 * classes and one property under an id, and Perform answers that id with the live control.
 */
#include "qvxRichRTTI.h"

#include "RxRichEdit.h"
#include "od_ibindingsStartup.h"
#include "qvxRich.h"

namespace qvxRichRTTI {

namespace {

enum : int { RichViewRichEdit };

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    Class(TRxRichEdit::StaticClassInfo(), QStringLiteral("TWinControl"));
    TodClassVariable *view = Class(TqvxRichView::StaticClassInfo(), QStringLiteral("TqvxView"));
    Prop(view, QStringLiteral("RichEdit"), QStringLiteral("TrxRichEdit"), RichViewRichEdit, false);
}

Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    // Self raises a script error for a nil or wrong instance, so RichEdit() runs only on a real
    // view.
    case RichViewRichEdit: return Variant::FromObject(Self<TqvxRichView>(Call).RichEdit());
    default: break;
    }
    return Variant::Null();
}

} // namespace qvxRichRTTI

void RegisterRichTextRTTI()
{
    RegisterBindingModule(mpRichText, &CreateRTTIModule<qvxRichRTTI::TFunctions>);
}

void UnRegisterRichTextRTTI()
{
    UnregisterBindingModule(&CreateRTTIModule<qvxRichRTTI::TFunctions>);
}
