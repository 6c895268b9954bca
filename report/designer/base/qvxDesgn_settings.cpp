/*
 * Keeps one process-wide pointer to the current settings component and carries formatting between
 * a hidden sample text object and real ones. The component's constructor stores itself in that
 * pointer and the free functions read it, so a restriction check or a newly made sample reflects
 * whichever component is current at that moment. The sample is created from a class descriptor and
 * starts with the font, reading order and parent-font flag of the current settings. Applying the
 * sample and taking a new one go through the same copying routine with source and target
 * exchanged, so both carry the same items.
 */
#include "base/qvxDesgn_settings.h"

#include "ClassRegistry.h"
#include "ColorIdents.h"
#include "TypInfo_Builder.h"
#include "qvxClass.h"
#include "qvxClass_views.h"

namespace {

TqvxDesigner *designerComponent = nullptr;

const QString &dmpMemoClassName()
{
    static const QString name = QStringLiteral("TqvxDMPMemoView");
    return name;
}

// Works through the published property tables, so the two objects may be of different classes. A
// property that either side lacks, or that cannot be read or written, is passed over silently.
void copyOrdinal(const TqvxComponent &From, TqvxComponent &To, QStringView Name)
{
    const TPropInfo *from = From.ClassInfo().FindProperty(Name);
    const TPropInfo *to = To.ClassInfo().FindProperty(Name);
    if (from && to && to->IsWritable() && from->IsReadable())
        SetOrdProp(To, *to, GetOrdProp(From, *from));
}

// The sample's items in their order; Memo is the text object the sample is applied to or taken
// from, and its font is left out when it prints on a character printer.
void copyFormatting(const TqvxComponent &From, TqvxComponent &To, const TqvxComponent &Memo)
{
    const auto *fromView = dynamic_cast<const TqvxView *>(&From);
    auto *toView = dynamic_cast<TqvxView *>(&To);
    if (fromView && toView)
        toView->SetFill(fromView->Fill());
    // The test is on Memo, not on To: when a dot-matrix object is taken as the sample, the sample
    // keeps the font it had.
    if (!Memo.InheritsFrom(dmpMemoClassName()))
        To.SetFont(From.Font());
    if (fromView && toView)
        toView->SetFrame(fromView->Frame());
    copyOrdinal(From, To, u"HAlign");
    copyOrdinal(From, To, u"VAlign");
    copyOrdinal(From, To, u"RTLReading");
    // Set last, so the source's flag stands whatever the font assignment did to it.
    To.SetParentFont(From.ParentFont());
}

} // namespace

TqvxDesigner::TqvxDesigner(TComponent *AOwner)
    : TComponent(AOwner), GradientStart(clWindow), FDefaultFont(std::make_unique<TFont>())
{
    FDefaultFont->SetName(QStringLiteral("Arial"));
    FDefaultFont->SetSize(10);
    designerComponent = this;
}

// Code that puts an earlier component back must do so after this has run, or the pointer it
// restored is cleared again.
TqvxDesigner::~TqvxDesigner()
{
    designerComponent = nullptr;
}

void TqvxDesigner::SetDefaultFont(TFont *Value)
{
    // The owned font object stays the same, so a pointer taken from DefaultFont() remains valid.
    FDefaultFont->Assign(Value);
}

const TClassInfo &TqvxDesigner::StaticClassInfo()
{
    // Built on the first call and kept, so registering and unregistering refer to the same object.
    static const TClassInfo Info(TClassBuilder<TqvxDesigner, TComponent>("TqvxDesigner")
        .Prop("CloseQuery", &TqvxDesigner::CloseQuery, &TqvxDesigner::CloseQuery).Default(true)
        .Prop("DefaultScriptLanguage", &TqvxDesigner::DefaultScriptLanguage, &TqvxDesigner::DefaultScriptLanguage)
        .Prop("DefaultFont", &TqvxDesigner::DefaultFont, &TqvxDesigner::SetDefaultFont)
        .Prop("DefaultLeftMargin", &TqvxDesigner::DefaultLeftMargin, &TqvxDesigner::DefaultLeftMargin)
        .Prop("DefaultRightMargin", &TqvxDesigner::DefaultRightMargin, &TqvxDesigner::DefaultRightMargin)
        .Prop("DefaultTopMargin", &TqvxDesigner::DefaultTopMargin, &TqvxDesigner::DefaultTopMargin)
        .Prop("DefaultBottomMargin", &TqvxDesigner::DefaultBottomMargin, &TqvxDesigner::DefaultBottomMargin)
        .Prop("DefaultPaperSize", &TqvxDesigner::DefaultPaperSize, &TqvxDesigner::DefaultPaperSize)
        .Prop("DefaultOrientation", &TqvxDesigner::DefaultOrientation, &TqvxDesigner::DefaultOrientation)
        .Prop("Gradient", &TqvxDesigner::Gradient, &TqvxDesigner::Gradient).Default(false)
        .Prop("GradientEnd", TypeInfoTColor(), &TqvxDesigner::GradientEnd, &TqvxDesigner::GradientEnd)
        .Prop("GradientStart", TypeInfoTColor(), &TqvxDesigner::GradientStart, &TqvxDesigner::GradientStart)
        .Prop("OpenDir", &TqvxDesigner::OpenDir, &TqvxDesigner::OpenDir)
        .Prop("SaveDir", &TqvxDesigner::SaveDir, &TqvxDesigner::SaveDir)
        .Prop("TemplatesExt", &TqvxDesigner::TemplatesExt, &TqvxDesigner::TemplatesExt)
        .Prop("TemplateDir", &TqvxDesigner::TemplateDir, &TqvxDesigner::TemplateDir)
        .Prop("Standalone", &TqvxDesigner::Standalone, &TqvxDesigner::Standalone).Default(false)
        .Prop("Restrictions", &TqvxDesigner::Restrictions, &TqvxDesigner::Restrictions)
        .Prop("RTLLanguage", &TqvxDesigner::RTLLanguage, &TqvxDesigner::RTLLanguage)
        .Prop("MemoParentFont", &TqvxDesigner::MemoParentFont, &TqvxDesigner::MemoParentFont)
        .Take());
    return Info;
}

TqvxDesigner *DesignerComponent()
{
    return designerComponent;
}

void SetDesignerComponent(TqvxDesigner *Value)
{
    designerComponent = Value;
}

bool CheckOp(TqvxDesignerRestriction Op)
{
    // The set lists what is forbidden: with only drDontSaveReport in it, saving gives false and
    // loading gives true.
    return !designerComponent || !designerComponent->Restrictions.Contains(Op);
}

QString TemplatesExtension(const QString &TemplatesExt)
{
    // ".qv3" becomes "qv3", while "qv3" and a lone "." come back unchanged.
    return TemplatesExt.size() > 1 && TemplatesExt.startsWith(QLatin1Char('.')) ? TemplatesExt.mid(1) : TemplatesExt;
}

// --- TSampleFormat ----------------------------------------------------------------------------

TSampleFormat::TSampleFormat(const TClassInfo *MemoClass)
    : FMemoClass(MemoClass ? MemoClass : GetClass(u"TqvxMemoView"))
{
    CreateMemo();
}

TSampleFormat::~TSampleFormat() = default;

void TSampleFormat::CreateMemo()
{
    // The old object goes first, so pointers taken from Memo() before this call are no longer
    // valid. If no new one can be made, the sample stays empty and both copying methods do
    // nothing.
    FMemo.reset();
    if (!FMemoClass || !FMemoClass->CanCreate())
        return;
    std::unique_ptr<TPersistent> made = FMemoClass->CreateOwned(nullptr);
    if (auto *memo = dynamic_cast<TqvxComponent *>(made.get())) {
        // made must let go before FMemo takes over, or the object would be deleted twice. An
        // object that fails the cast stays with made and is deleted with it.
        made.release();
        FMemo.reset(memo);
    }
    TqvxDesigner *settings = DesignerComponent();
    if (!FMemo || !settings)
        return;
    FMemo->SetFont(settings->DefaultFont());
    if (const TPropInfo *p = FMemo->ClassInfo().FindProperty(u"RTLReading"); p && p->IsWritable())
        SetOrdProp(*FMemo, *p, settings->RTLLanguage);
    FMemo->SetParentFont(settings->MemoParentFont);
}

void TSampleFormat::ApplySample(TqvxComponent *Memo) const
{
    if (FMemo && Memo)
        copyFormatting(*FMemo, *Memo, *Memo);
}

void TSampleFormat::SetAsSample(TqvxComponent *Memo)
{
    if (FMemo && Memo)
        copyFormatting(*Memo, *FMemo, *Memo);
}

void qvxDesgnSettingsStartup()
{
    RegisterClass(TqvxDesigner::StaticClassInfo());
}

void qvxDesgnSettingsShutdown()
{
    UnRegisterClass(TqvxDesigner::StaticClassInfo());
}
