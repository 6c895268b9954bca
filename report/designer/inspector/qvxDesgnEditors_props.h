#pragma once
// The property editors of the built-in report objects: lengths in the designer's unit, paper
// sizes and margins, frames, fills, pictures, texts, data sets and fields, display formats,
// styles, printers, paper names, brush and frame styles, Boolean check boxes, and the editor of
// every event, which writes or finds the handler in the script.
#include "base/qvxDesgnUnits.h"
#include "inspector/qvxDsgnIntf_stdprops.h"

#include <QStringList>

#include <functional>
#include <memory>

class TPicture;
class TqvxComponent;
class TqvxCustomDesigner;

// What the editors need of the designer window beyond TqvxCustomDesigner: its unit and its
// code window. A designer that is no host shows lengths as they are stored (pixels, and
// millimetres converted to pixels) and edits the report's script text directly.
class TqvxEditorsHost
{
public:
    virtual ~TqvxEditorsHost() = default;
    virtual TqvxDesignerUnits Units() const = 0;
    // Replaces the code window's lines and repaints it.
    virtual void SetCode(const QStringList &Lines) = 0;
    virtual void SwitchToCodeWindow() = 0;
    // Column and line counted from 1.
    virtual void SetCodeCaretPos(int Column, int Line) = 0;
};

// The designer's unit read on every call.
TqvxDesignerUnits DesignerUnits(const TqvxCustomDesigner *Designer);

// A modal editor dialog started with a value: the edited copy when confirmed, nil otherwise.
// The frame and fill dialogs' units set these at start-up; unset, the editor changes nothing.
using TqvxValueEditorDialog =
    std::function<std::unique_ptr<TPersistent>(const TPersistent *Start, bool IsSimpleFill, TqvxCustomDesigner *Designer)>;
TqvxValueEditorDialog &FrameEditorDialog();
TqvxValueEditorDialog &FillEditorDialog();
// The string-list dialog: Lines go in and, on OK (True), come back changed. Set at start-up by
// the dialog's unit like the ones above.
using TqvxStringsEditorDialog = std::function<bool(QStringList &Lines, TqvxCustomDesigner *Designer)>;
TqvxStringsEditorDialog &StringsEditorDialog();
// A modal dialog on a text: Text goes in and, on OK (True), comes back changed.
using TqvxTextEditorDialog = std::function<bool(QString &Text, TqvxComponent *Object, TqvxCustomDesigner *Designer)>;
TqvxTextEditorDialog &MemoEditorDialog();
// The picture dialog on a copy of the object's picture; True on OK.
using TqvxPictureEditorDialog = std::function<bool(TPicture *Picture, TqvxCustomDesigner *Designer)>;
TqvxPictureEditorDialog &PictureEditorDialog();

// A length stored in pixels at 96 per inch; FRatio is the character cell's width (X) or height (Y).
class TqvxLocSizeXProperty : public TqvxFloatProperty
{
public:
    static constexpr const char *EditorName = "TqvxLocSizeXProperty";
    explicit TqvxLocSizeXProperty(TqvxCustomDesigner *Designer) : TqvxFloatProperty(Designer) {}
    QString GetValue() const override;
    void SetValue(const QString &Value) override;

protected:
    TqvxLocSizeXProperty(TqvxCustomDesigner *Designer, Extended Ratio) : TqvxFloatProperty(Designer), FRatio(Ratio) {}
    Extended FRatio = 9.6L;
};

class TqvxLocSizeYProperty : public TqvxLocSizeXProperty
{
public:
    static constexpr const char *EditorName = "TqvxLocSizeYProperty";
    explicit TqvxLocSizeYProperty(TqvxCustomDesigner *Designer) : TqvxLocSizeXProperty(Designer, 17) {}
};

// A length of the page stored in millimetres.
class TqvxPaperXProperty : public TqvxFloatProperty
{
public:
    static constexpr const char *EditorName = "TqvxPaperXProperty";
    explicit TqvxPaperXProperty(TqvxCustomDesigner *Designer) : TqvxFloatProperty(Designer) {}
    QString GetValue() const override;
    void SetValue(const QString &Value) override;

protected:
    TqvxPaperXProperty(TqvxCustomDesigner *Designer, Extended Ratio) : TqvxFloatProperty(Designer), FRatio(Ratio) {}
    Extended FRatio = 9.6L;
};

class TqvxPaperYProperty : public TqvxPaperXProperty
{
public:
    static constexpr const char *EditorName = "TqvxPaperYProperty";
    explicit TqvxPaperYProperty(TqvxCustomDesigner *Designer) : TqvxPaperXProperty(Designer, 17) {}
};

// The shown text of a length: two decimals when it has a fraction, else the shortest text.
QString LengthText(Extended Value);
// Designer unit conversions of the two kinds of stored lengths.
Extended PixelsToUnits(Extended Pixels, TqvxDesignerUnits Units, Extended Ratio);
Extended UnitsToPixels(Extended Value, TqvxDesignerUnits Units, Extended Ratio);
Extended MillimetresToUnits(Extended Millimetres, TqvxDesignerUnits Units, Extended Ratio);
Extended UnitsToMillimetres(Extended Value, TqvxDesignerUnits Units, Extended Ratio);

// --- dialog editors: their dialogs come with the editor dialogs; until then Edit changes nothing.

class TqvxMemoProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxMemoProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paReadOnly}; }
    QString GetValue() const override { return QStringLiteral("(TWideStrings)"); }
    // The text dialog on the first object; OK gives that object the new text.
    bool Edit() override;
};

class TqvxFrameProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxFrameProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paMultiSelect, paReadOnly}; }
    QString GetValue() const override { return QStringLiteral("(TqvxFrame)"); }
    // The first object's frame only.
    bool Edit() override;
};

class TqvxFillProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxFillProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paMultiSelect, paReadOnly}; }
    QString GetValue() const override;
    // Every selected object's fill.
    bool Edit() override;
};

class TqvxPictureProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxPictureProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paReadOnly}; }
    QString GetValue() const override;
    // The picture dialog on the first object's picture.
    bool Edit() override;
};

class TqvxBitmapProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxBitmapProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paReadOnly}; }
    QString GetValue() const override;
    // The picture dialog; the first object's bitmap takes the picture as a bitmap.
    bool Edit() override;
};

class TqvxStringsProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxStringsProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paReadOnly}; }
    QString GetValue() const override;
    // The string-list dialog with the first object's lines.
    bool Edit() override;
};

class TqvxDisplayFormatProperty : public TqvxStringProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxDisplayFormatProperty, TqvxStringProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paDialog, paMultiSelect, paReadOnly}; }
    // The format's fields show as sub-rows.
    QString GetValue() const override { return {}; }
    void SetValue(const QString &) override {}
    // The display-format dialog on the first object; the selection's text objects take its formats.
    bool Edit() override;
};

// --- list editors -----------------------------------------------------------------------------

class TqvxDataSetProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxDataSetProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    // Empty: nil; an unknown name raises "prInvProp".
    void SetValue(const QString &Value) override;
};

class TqvxDataFieldProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxDataFieldProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect}; }
    QString GetValue() const override { return ReadText(); }
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxStyleProperty : public TqvxStringProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxStyleProperty, TqvxStringProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect}; }
    void GetValues() override;
};

class TqvxPrinterProperty : public TqvxStringProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxPrinterProperty, TqvxStringProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList}; }
    // The text of "prDefault" first, then the printers.
    void GetValues() override;
};

// A paper number shown by the current printer's name for it.
class TqvxPaperProperty : public TqvxIntegerProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxPaperProperty, TqvxIntegerProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxBrushProperty : public TqvxEnumProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxBrushProperty, TqvxEnumProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect, paOwnerDraw}; }
    void OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected) override;
    void OnDrawItem(QPainter *Canvas, const QRect &ARect) override;
};

class TqvxFrameStyleProperty : public TqvxEnumProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxFrameStyleProperty, TqvxEnumProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect, paOwnerDraw}; }
    int GetExtraLBSize() const override { return 36; }
    void OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected) override;
    void OnDrawItem(QPainter *Canvas, const QRect &ARect) override;
};

class TqvxBooleanProperty : public TqvxEnumProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxBooleanProperty, TqvxEnumProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect, paOwnerDraw}; }
    // "False", "True", in that order.
    void GetValues() override;
    void OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected) override;
    void OnDrawItem(QPainter *Canvas, const QRect &ARect) override;
};

// The value is the name of a script procedure.
class TqvxEventProperty : public TqvxStringProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxEventProperty, TqvxStringProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect}; }
    // The script's procedures whose parameter list fits the event.
    void GetValues() override;
    // Jumps to the handler, or names and writes a new one; True when the value changed.
    bool Edit() override;
};

// Start-up of the unit: the code templates and the property editors, in their order.
void qvxDesgnEditorsPropsStartup();
