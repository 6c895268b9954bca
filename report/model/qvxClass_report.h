#pragma once
// The report as the component base sees it: the root of a template with its error list and the
// serializer of a load in progress. The report's own life cycle, options, data sets, script and
// run entry points are built on this class elsewhere.
#include "qvxClass.h"

#include "Variant.h"

#include <QStringList>

#include <memory>

class TqvxCustomDesigner;
class TqvxCustomPreviewPages;
class TqvxDrawText;
class TqvxStyles;
class TqvxVariables;

class TqvxReport : public TqvxComponent
{
public:
    explicit TqvxReport(TComponent *AOwner);
    ~TqvxReport() override;

    QVX_CLASS_INFO;

    TqvxReport *AsReport() override { return this; }

    // Problems met while loading and building: sorted, duplicates ignored.
    const QStringList &Errors() const { return FErrors; }
    void AddError(const QString &Text);
    void ClearErrors() { FErrors.clear(); }
    // The name of the object whose expression or event the engine is running: it begins the
    // error lines of data sets and expressions.
    const QString &CurObject() const { return FCurObject; }
    void SetCurObject(const QString &Value) { FCurObject = Value; }
    // Set to stop a run (the engine's StopReport, the progress window's Cancel); the engine
    // checks it between bands and clears it when a run starts.
    bool Terminated() const { return FTerminated; }
    void SetTerminated(bool Value) { FTerminated = Value; }
    // The serializer of the template read in progress (nil otherwise).
    TqvxXMLSerializer *XMLSerializer() const { return FXMLSerializer; }

    void AttachSerializer(TqvxXMLSerializer *Serializer, TqvxComponent *Target, bool Loading) override;
    void AddLoadErrors(const QStringList &Errors) override;

    // ---- What views ask of the report while it is built and shown. ----
    // The report variables (hyperlinks hand values to them).
    TqvxVariables *Variables() const { return FVariables.get(); }
    // The language literals of hyperlink expressions are written in.
    const QString &ScriptLanguage() const { return FScriptLanguage; }
    void SetScriptLanguage(const QString &Value) { FScriptLanguage = Value; }
    // The designer while one is open, and the prepared pages of the report's runs (nil: none).
    TqvxCustomDesigner *Designer() const { return FDesigner; }
    void SetDesigner(TqvxCustomDesigner *Value) { FDesigner = Value; }
    TqvxCustomPreviewPages *PreviewPages() const { return FPreviewPages; }
    void SetPreviewPages(TqvxCustomPreviewPages *Value) { FPreviewPages = Value; }
    // The value of an expression; the report's script and expression cache answer it. Without
    // them nothing is known: Null.
    virtual Variant Calc(const QString &Expr);
    // The script variable "Self" becomes the object about to be printed.
    virtual void SetSelfValue(TqvxComponent *Value) { Q_UNUSED(Value); }
    // The script variable "Value": the value of the text object being printed.
    virtual Variant LocalValue() const { return FLocalValue; }
    virtual void SetLocalValue(const Variant &Value) { FLocalValue = Value; }
    // The report's own text-layout object: its text objects lay out through it.
    TqvxDrawText *DrawText() const { return FDrawText.get(); }
    // The report's style set. Nil empties it; another set is copied, then applied to the objects.
    TqvxStyles *Styles() const { return FStyles.get(); }
    void SetStyles(TqvxStyles *Value);

private:
    QStringList FErrors;
    QString FCurObject;
    bool FTerminated = false;
    TqvxXMLSerializer *FXMLSerializer = nullptr;
    std::unique_ptr<TqvxVariables> FVariables;
    QString FScriptLanguage = QStringLiteral("RuvereRuvizu");
    TqvxCustomDesigner *FDesigner = nullptr;
    TqvxCustomPreviewPages *FPreviewPages = nullptr;
    Variant FLocalValue;
    std::unique_ptr<TqvxDrawText> FDrawText;
    std::unique_ptr<TqvxStyles> FStyles;
};
