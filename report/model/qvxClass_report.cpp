#include "qvxClass_report.h"

#include "TypInfo_Builder.h"
#include "qvxXMLSerializer.h"
#include "qvxUtils.h"

TqvxReport::TqvxReport(TComponent *AOwner) : TqvxComponent(AOwner)
{
}

TqvxReport::~TqvxReport() = default;

const TClassInfo &TqvxReport::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxReport, TqvxComponent>(QStringLiteral("TqvxReport")).Take());
    return Info;
}

void TqvxReport::AddError(const QString &Text)
{
    AddSortedUnique(FErrors, Text);
}

void TqvxReport::AttachSerializer(TqvxXMLSerializer *Serializer, TqvxComponent *Target, bool Loading)
{
    Q_UNUSED(Target);
    if (Loading)
        FXMLSerializer = Serializer;
}

void TqvxReport::AddLoadErrors(const QStringList &Errors)
{
    for (const QString &e : Errors)
        AddError(e);
}
