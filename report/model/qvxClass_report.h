#pragma once
// The report as the component base sees it: the root of a template with its error list and the
// serializer of a load in progress. The report's own life cycle, options, data sets, script and
// run entry points are built on this class elsewhere.
#include "qvxClass.h"

#include <QStringList>

class TqvxReport : public TqvxComponent
{
public:
    explicit TqvxReport(TComponent *AOwner);
    ~TqvxReport() override;

    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    TqvxReport *AsReport() override { return this; }

    // Problems met while loading and building: sorted, duplicates ignored.
    const QStringList &Errors() const { return FErrors; }
    void AddError(const QString &Text);
    void ClearErrors() { FErrors.clear(); }
    // The name of the object whose expression or event the engine is running: it begins the
    // error lines of data sets and expressions.
    const QString &CurObject() const { return FCurObject; }
    void SetCurObject(const QString &Value) { FCurObject = Value; }
    // The serializer of the template read in progress (nil otherwise).
    TqvxXMLSerializer *XMLSerializer() const { return FXMLSerializer; }

    void AttachSerializer(TqvxXMLSerializer *Serializer, TqvxComponent *Target, bool Loading) override;
    void AddLoadErrors(const QStringList &Errors) override;

private:
    QStringList FErrors;
    QString FCurObject;
    TqvxXMLSerializer *FXMLSerializer = nullptr;
};
