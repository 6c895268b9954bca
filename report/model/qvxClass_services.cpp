/*
 * Shared plumbing behind a report's designer, engine, outline, export filters, compressor and
 * crypter. Export filters enter a process-wide registry when constructed and leave it when
 * destroyed, and callers reach them there by index. The compressor and the crypter each prepare a
 * stream to work on, in memory or, for the compressor, possibly in a temporary file it later
 * removes. The factory accessors return references to single shared slots, so code that fills a
 * slot and code that reads it see the same object. Class descriptions for the engine, outline and
 * filter are built on first request and then reused.
 */
#include "qvxClass_services.h"

#include "qvxClass_pages.h"

#include "qvxUtils.h"

#include "TypInfo_Builder.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

// One hook shared by all designers; SetModified tests it first, so it may stay empty.
std::function<void(TqvxReport *)> TqvxCustomDesigner::MarkReportModified;

void TqvxCustomDesigner::SetModified(bool Value)
{
    FModified = Value;
    // Only a change to true travels on to the report. Clearing the designer's flag leaves the
    // report's own mark as it was.
    if (Value && MarkReportModified)
        MarkReportModified(FReport);
}

void TqvxCustomDesigner::SetPage(TqvxPage *Value)
{
    FPage = Value;
}

// The outline holds no engine of its own: it asks the preview pages, and gives null while it has
// none.
TqvxCustomEngine *TqvxCustomOutline::Engine() const
{
    return FPreviewPages ? FPreviewPages->Engine() : nullptr;
}

TqvxCustomPreviewPages::~TqvxCustomPreviewPages() = default;

const TClassInfo &TqvxCustomEngine::StaticClassInfo()
{
    using T = TqvxCustomEngine;
    // Built once, on the first call. Most entries bind straight to a field, but writing PageHeight
    // goes through SetPageHeight, so a write by property name runs that method too.
    static const TClassInfo Info(TClassBuilder<T, TPersistent>(QStringLiteral("TqvxCustomEngine"))
                                     .Prop(QStringLiteral("CurColumn"), &T::CurColumn, &T::CurColumn).Default(0)
                                     .Prop(QStringLiteral("CurVColumn"), &T::CurVColumn, &T::CurVColumn).Default(0)
                                     .Prop(QStringLiteral("CurX"), &T::CurX, &T::CurX)
                                     .Prop(QStringLiteral("CurY"), &T::CurY, &T::CurY)
                                     .Prop(QStringLiteral("CurLine"), &T::CurLine, &T::CurLine).Default(0)
                                     .Prop(QStringLiteral("CurLineThrough"), &T::CurLineThrough, &T::CurLineThrough).Default(0)
                                     .Prop(QStringLiteral("FinalPass"), &T::FinalPass, &T::FinalPass).Default(false)
                                     .Prop(QStringLiteral("PageHeight"), &T::PageHeight, &T::SetPageHeight)
                                     .Prop(QStringLiteral("PageWidth"), &T::PageWidth, &T::PageWidth)
                                     .Prop(QStringLiteral("Running"), &T::Running, &T::Running).Default(false)
                                     .Prop(QStringLiteral("SecondScriptCall"), &T::SecondScriptCall, &T::SecondScriptCall).Default(false)
                                     .Prop(QStringLiteral("StartDate"), TypeInfoDateTime(), &T::StartDate, &T::StartDate)
                                     .Prop(QStringLiteral("StartTime"), TypeInfoDateTime(), &T::StartTime, &T::StartTime)
                                     .Prop(QStringLiteral("TotalPages"), &T::TotalPages, &T::TotalPages).Default(0)
                                     .Take());
    return Info;
}

const TClassInfo &TqvxCustomOutline::StaticClassInfo()
{
    // Count has no setter, which makes it read-only through the class description.
    static const TClassInfo Info(TClassBuilder<TqvxCustomOutline, TPersistent>(QStringLiteral("TqvxCustomOutline"))
                                     .Prop(QStringLiteral("Count"), &TqvxCustomOutline::Count, nullptr)
                                     .Take());
    return Info;
}

TqvxCustomExportFilter::TqvxCustomExportFilter(TComponent *AOwner) : TComponent(AOwner)
{
    // The derived part of the filter does not exist yet at this point, so Register must go on
    // storing the pointer only and not call into the filter.
    ExportFilterRegistry().Register(this);
}

// A filter made this way has no owner and stays out of the registry; the flag tells the destructor
// that there is nothing to take out.
TqvxCustomExportFilter::TqvxCustomExportFilter(NoRegister) : TComponent(nullptr), FNoRegister(true) {}

const TClassInfo &TqvxCustomExportFilter::StaticClassInfo()
{
    using T = TqvxCustomExportFilter;
    static const TClassInfo Info(TClassBuilder<T, TComponent>(QStringLiteral("TqvxCustomExportFilter"))
                                     .Prop(QStringLiteral("ShowDialog"), &T::ShowDialog, &T::ShowDialog).Default(true)
                                     .Prop(QStringLiteral("FileName"), &T::FileName, &T::FileName)
                                     .Prop(QStringLiteral("ExportNotPrintable"), &T::ExportNotPrintable, &T::ExportNotPrintable).Default(false)
                                     .Prop(QStringLiteral("UseFileCache"), &T::UseFileCache, &T::UseFileCache).Default(true)
                                     .Prop(QStringLiteral("DefaultPath"), &T::DefaultPath, &T::DefaultPath)
                                     .Prop(QStringLiteral("ShowProgress"), &T::ShowProgress, &T::ShowProgress).Default(true)
                                     .Prop(QStringLiteral("OverwritePrompt"), &T::OverwritePrompt, &T::OverwritePrompt).Default(false)
                                     .Prop(QStringLiteral("CreationTime"), TypeInfoDateTime(), &T::CreationTime, &T::CreationTime)
                                     .Prop(QStringLiteral("DataOnly"), &T::DataOnly, &T::DataOnly).Default(false)
                                     .Event(QStringLiteral("OnBeforeExport"), TypeInfoTNotifyEvent(), &T::OnBeforeExport, &T::OnBeforeExport)
                                     .Event(QStringLiteral("OnBeginExport"), TypeInfoTNotifyEvent(), &T::OnBeginExport, &T::OnBeginExport)
                                     .Take());
    return Info;
}

TqvxCustomExportFilter::~TqvxCustomExportFilter()
{
    // Without this the registry would keep a pointer to a destroyed filter.
    if (!FNoRegister)
        ExportFilterRegistry().Unregister(this);
}

TqvxCustomCompressor::~TqvxCustomCompressor()
{
    // The stream goes first so that the file is closed before it is removed; some platforms refuse
    // to delete an open file.
    FStream.reset();
    if (!FTempFile.isEmpty())
        QFile::remove(FTempFile);
}

void TqvxCustomCompressor::CreateStream(bool UseFileCache, const QString &TempDir)
{
    // IsQV3File outranks the cache setting: with UseFileCache true and IsQV3File true the stream
    // is still a memory buffer, and TempDir is not used.
    if (IsQV3File || !UseFileCache) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        FStream = std::move(buffer);
        return;
    }
    // The name is kept in the member because the destructor needs it to remove the file.
    FTempFile = MakeTempFileName(TempDir);
    auto file = std::make_unique<QFile>(FTempFile);
    if (!file->open(QIODevice::ReadWrite))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FTempFile, file->errorString()));
    // Reached only once the file is open; when opening fails, the exception leaves FStream as it
    // was.
    FStream = std::move(file);
}

// Always in memory, so unlike the compressor there is no file to clean up.
void TqvxCustomCrypter::CreateStream()
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    FStream = std::move(buffer);
}

TqvxCompressorFactory &CompressorClass()
{
    static TqvxCompressorFactory factory;
    return factory;
}

TqvxCrypterFactory &CrypterClass()
{
    static TqvxCrypterFactory factory;
    return factory;
}

// An empty slot means that no designer is available: the report tests for that before it calls the
// factory.
TqvxDesignerFactory &DesignerClass()
{
    static TqvxDesignerFactory factory;
    return factory;
}

void TqvxExportFilterCollection::Register(TqvxCustomExportFilter *Filter)
{
    if (!Filter)
        return;
    // A filter is listed once, however often it is registered; a repeat keeps its first position.
    for (const auto &item : FItems)
        if (item.Filter == Filter)
            return;
    FItems.push_back({Filter});
}

void TqvxExportFilterCollection::Unregister(TqvxCustomExportFilter *Filter)
{
    // The remaining filters keep their order, but those behind the removed one move down: of
    // three, removing index 1 turns index 2 into index 1. A filter that is not listed changes
    // nothing.
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [Filter](const TqvxExportFilterItem &i) {
                     return i.Filter == Filter;
                 }),
                 FItems.end());
}

TqvxExportFilterItem *TqvxExportFilterCollection::GetExportFilterItem(int Index)
{
    // With three filters, 0 to 2 are valid, while -1 and 3 give null. The result points into the
    // list itself, so don't hold it across a Register or Unregister call.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return &FItems[size_t(Index)];
}

TqvxExportFilterCollection &ExportFilterRegistry()
{
    // Created on first use, so a filter constructed during static initialisation already finds it.
    // As it is complete before that filter's constructor ends, it also outlives the filter at
    // exit.
    static TqvxExportFilterCollection registry;
    return registry;
}
