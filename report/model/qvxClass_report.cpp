#include "qvxClass_report.h"

#include "TypInfo_Builder.h"
#include "qvxClass_services.h"
#include "qvxDrawText.h"
#include "qvxStyles.h"
#include "qvxXMLSerializer.h"
#include "qvxUtils.h"
#include "qvxVariables.h"

TqvxReport::TqvxReport(TComponent *AOwner)
    : TqvxComponent(AOwner)
    , FVariables(std::make_unique<TqvxVariables>())
    , FDrawText(std::make_unique<TqvxDrawText>())
    , FStyles(std::make_unique<TqvxStyles>(this))
{
}

void TqvxReport::SetStyles(TqvxStyles *Value)
{
    if (!Value) {
        FStyles->Clear();
        return;
    }
    if (Value == FStyles.get())
        return;
    FStyles->Assign(Value);
    FStyles->SetName(Value->Name());
    FStyles->Apply();
}

TqvxReport::~TqvxReport() = default;

// ---- what the engine asks of its report ----

void TqvxCustomEngine::ShowBandByName(const QString &BandName)
{
    // A name that is not a band of the report shows nothing: a script may name any object.
    TqvxReport *report = Report();
    if (!report)
        return;
    if (TqvxComponent *found = report->FindObject(BandName))
        if (TqvxBand *band = found->AsBand())
            ShowBand(band);
}

void TqvxCustomEngine::StopReport()
{
    if (TqvxReport *report = Report())
        report->SetTerminated(true);
}

const TClassInfo &TqvxReport::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxReport, TqvxComponent>(QStringLiteral("TqvxReport")).Take());
    return Info;
}

Variant TqvxReport::Calc(const QString &Expr)
{
    Q_UNUSED(Expr);
    return Variant::Null();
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
