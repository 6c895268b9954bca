/*
 * Ties the barcode object to the designer's editing commands. Registration binds the editor class
 * to the barcode's class info; GetMenuItems hands out the tags 1 and 2 and Execute acts on the
 * same numbers, so the two must change together.
 */
#include "qvxBarcodeEditor.h"

#include "UIService.h"
#include "qvxBarcode.h"
#include "qvxBarcodeEditorForm.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"

#include <QApplication>

bool TqvxBarcodeEditor::Edit()
{
    auto *view = dynamic_cast<TqvxBarCodeView *>(Component());
    // An object of another class gives false, the same answer as a cancelled dialog.
    if (!view)
        return false;
    TqvxBarcodeEditorForm form(view, Designer(), QApplication::activeWindow());
    return UIService().ExecuteForm(form) == QDialog::Accepted;
}

void TqvxBarcodeEditor::GetMenuItems()
{
    if (auto *view = dynamic_cast<TqvxBarCodeView *>(Component())) {
        AddMenuItem(GlobalResources().Get(QStringLiteral("bcCalcChecksum")), 1, view->CalcCheckSum());
        AddMenuItem(GlobalResources().Get(QStringLiteral("bcShowText")), 2, view->ShowText());
    }
    TqvxViewEditor::GetMenuItems();
}

bool TqvxBarcodeEditor::Execute(int Tag, bool Checked)
{
    // The base class sees the tag first, and its result stands unless a barcode is changed below.
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    // Only the two barcode items change barcodes here: a cancelled hyperlink dialog or an item
    // of another editor must not come back as a change of every selected barcode.
    if (Tag != 1 && Tag != 2)
        return result;
    // The new state goes to the barcodes in the selection whatever they held before, so mixed
    // settings end up equal; other objects are skipped.
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *view = dynamic_cast<TqvxBarCodeView *>(c);
        if (!view)
            continue;
        if (Tag == 1)
            view->SetCalcCheckSum(Checked);
        else
            view->SetShowText(Checked);
        result = true;
    }
    return result;
}

void RegisterBarcodeEditor()
{
    ComponentEditorRegistry().Register(&TqvxBarCodeView::StaticClassInfo(), ComponentEditorClassOf<TqvxBarcodeEditor>());
}

void UnRegisterBarcodeEditor()
{
    ComponentEditorRegistry().UnRegister(ComponentEditorClassOf<TqvxBarcodeEditor>());
}
