#pragma once
// The standard property editors: one per kind of published property, and the editors of the
// platform's named types (colours, fonts, modal results, short cuts, cursors, dates), which the
// unit's start-up registers.
#include "PlatformTypes.h"
#include "inspector/qvxDsgnIntf_props.h"

#include <QStringList>

#define QVX_PROPERTY_EDITOR(Name, Base)                                                            \
    static constexpr const char *EditorName = #Name;                                               \
    using Base::Base;

// A float typed by hand: "." and "," both stand for the decimal separator, blanks at both ends
// are trimmed; anything else raises the platform's conversion error.
Extended StrToFloatEitherSeparator(const QString &Text);

class TFont;

// The font dialog on Font: True when the user chose, Font then holding the choice.
bool qvxChooseFont(TFont &Font);

class TqvxIntegerProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxIntegerProperty, TqvxPropertyEditor)
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

class TqvxFloatProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxFloatProperty, TqvxPropertyEditor)
    QString GetValue() const override;
    // "." and "," both stand for the decimal separator; blanks at both ends are trimmed.
    void SetValue(const QString &Value) override;
};

class TqvxCharProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxCharProperty, TqvxPropertyEditor)
    // Codes 33 to 255 as the character, others as "#" and the decimal code.
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

class TqvxStringProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxStringProperty, TqvxPropertyEditor)
    QString GetValue() const override { return ReadText(); }
    void SetValue(const QString &Value) override { WriteText(Value); }
};

class TqvxEnumProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxEnumProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxSetProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxSetProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paMultiSelect, paSubProperties, paReadOnly}; }
    // "[" + the members present joined by "," + "]".
    QString GetValue() const override;
};

// One member of a set: "True" or "False", named after the member.
class TqvxSetElementProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxSetElementProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetName() const override;
    QString GetValue() const override;
    void GetValues() override;
    // The first object's set with the member added or removed goes to every object.
    void SetValue(const QString &Value) override;

    int FElement = 0;
};

class TqvxClassProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxClassProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paMultiSelect, paSubProperties, paReadOnly}; }
    QString GetValue() const override;
};

// A reference to another object of the report, chosen by name.
class TqvxComponentProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxComponentProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    // Empty: nil. Otherwise the object of that name must be of the property's class: a name
    // typed into a data-set reference never stores a text object there.
    void SetValue(const QString &Value) override;
};

class TqvxNameProperty : public TqvxStringProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxNameProperty, TqvxStringProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {}; }
};

class TqvxColorProperty : public TqvxIntegerProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxColorProperty, TqvxIntegerProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect, paOwnerDraw}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
    // The colour dialog, preset with the value.
    bool Edit() override;
    void OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected) override;
    void OnDrawItem(QPainter *Canvas, const QRect &ARect) override;
};

class TqvxFontProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxFontProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override
    {
        return {paDialog, paMultiSelect, paSubProperties, paReadOnly};
    }
    // The font dialog on the font; True when confirmed.
    bool Edit() override;
};

class TqvxFontNameProperty : public TqvxStringProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxFontNameProperty, TqvxStringProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paSortList, paMultiSelect}; }
    void GetValues() override;
};

class TqvxFontCharsetProperty : public TqvxIntegerProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxFontCharsetProperty, TqvxIntegerProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxModalResultProperty : public TqvxIntegerProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxModalResultProperty, TqvxIntegerProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxShortCutProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxShortCutProperty, TqvxPropertyEditor)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxCursorProperty : public TqvxIntegerProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxCursorProperty, TqvxIntegerProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() const override;
    void GetValues() override;
    void SetValue(const QString &Value) override;
};

class TqvxDateTimeProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxDateTimeProperty, TqvxPropertyEditor)
    // Empty for 0.
    QString GetValue() const override;
    // Empty text stores 0.
    void SetValue(const QString &Value) override;
};

class TqvxDateProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxDateProperty, TqvxPropertyEditor)
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

class TqvxTimeProperty : public TqvxPropertyEditor
{
public:
    QVX_PROPERTY_EDITOR(TqvxTimeProperty, TqvxPropertyEditor)
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

// The modal-result names, index 0 ("mrNone") to 14 ("mrYesToAll").
const QStringList &ModalResultNames();
