/*
 * Connects the designer's dialog hooks to the forms for pages, bands, groups, pictures, string
 * lists and display formats. Start-up stores a callable in each hook, and shut-down empties the
 * same hooks, so a hook added to one function belongs in the other as well.
 */
#include "editors/qvxDesgnDialogs.h"

#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "editors/qvxCompEditors.h"
#include "editors/qvxCustomEditors.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "editors/qvxEditDataBand.h"
#include "editors/qvxEditFormat.h"
#include "editors/qvxEditGroup.h"
#include "editors/qvxEditPage.h"
#include "editors/qvxEditPicture.h"
#include "editors/qvxEditStrings.h"

void qvxPageDialogsStartup()
{
    // The hook passes a general component and the form wants a page, so the lambda narrows it. An
    // object of another class arrives at the form's Execute as null.
    PageSetupEditorDialog() = [](TqvxComponent *Object, TqvxCustomDesigner *Designer) {
        return TqvxPageEditorForm::Execute(dynamic_cast<TqvxReportPage *>(Object), Designer);
    };
    DataBandEditorDialog() = [](TqvxComponent *Object, TqvxCustomDesigner *Designer) {
        return TqvxDataBandEditorForm::Execute(dynamic_cast<TqvxDataBand *>(Object), Designer);
    };
    GroupEditorDialog() = [](TqvxComponent *Object, TqvxCustomDesigner *Designer) {
        return TqvxGroupEditorForm::Execute(dynamic_cast<TqvxGroupHeader *>(Object), Designer);
    };
    // These two Execute functions fit their hooks as they are, so no narrowing lambda is needed.
    PictureEditorDialog() = &TqvxPictureEditorForm::Execute;
    StringsEditorDialog() = &TqvxStringsEditorForm::Execute;
    FormatEditorDialog() = [](TqvxComponent *Object, TqvxCustomDesigner *Designer) {
        return TqvxFormatEditorForm::Execute(dynamic_cast<TqvxCustomMemoView *>(Object), Designer);
    };
}

void qvxPageDialogsShutdown()
{
    PageSetupEditorDialog() = nullptr;
    DataBandEditorDialog() = nullptr;
    GroupEditorDialog() = nullptr;
    PictureEditorDialog() = nullptr;
    StringsEditorDialog() = nullptr;
    // An emptied hook tests false, which makes the "mvFormat" menu item do nothing.
    FormatEditorDialog() = nullptr;
}
