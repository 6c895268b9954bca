#include "qvxClass_services.h"

#include "qvxUtils.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

std::function<void(TqvxReport *)> TqvxCustomDesigner::MarkReportModified;

void TqvxCustomDesigner::SetModified(bool Value)
{
    FModified = Value;
    if (Value && MarkReportModified)
        MarkReportModified(FReport);
}

TqvxCustomExportFilter::TqvxCustomExportFilter()
{
    ExportFilterRegistry().Register(this);
}

TqvxCustomExportFilter::TqvxCustomExportFilter(NoRegister) : FNoRegister(true) {}

TqvxCustomExportFilter::~TqvxCustomExportFilter()
{
    if (!FNoRegister)
        ExportFilterRegistry().Unregister(this);
}

TqvxCustomCompressor::~TqvxCustomCompressor()
{
    FStream.reset();
    if (!FTempFile.isEmpty())
        QFile::remove(FTempFile);
}

void TqvxCustomCompressor::CreateStream(bool UseFileCache, const QString &TempDir)
{
    if (IsQV3File || !UseFileCache) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        FStream = std::move(buffer);
        return;
    }
    FTempFile = MakeTempFileName(TempDir);
    auto file = std::make_unique<QFile>(FTempFile);
    if (!file->open(QIODevice::ReadWrite))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FTempFile, file->errorString()));
    FStream = std::move(file);
}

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

TqvxDesignerFactory &DesignerClass()
{
    static TqvxDesignerFactory factory;
    return factory;
}

void TqvxExportFilterCollection::Register(TqvxCustomExportFilter *Filter)
{
    if (!Filter)
        return;
    for (const auto &item : FItems)
        if (item.Filter == Filter)
            return;
    FItems.push_back({Filter});
}

void TqvxExportFilterCollection::Unregister(TqvxCustomExportFilter *Filter)
{
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [Filter](const TqvxExportFilterItem &i) {
                     return i.Filter == Filter;
                 }),
                 FItems.end());
}

TqvxExportFilterItem *TqvxExportFilterCollection::GetExportFilterItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return &FItems[size_t(Index)];
}

TqvxExportFilterCollection &ExportFilterRegistry()
{
    static TqvxExportFilterCollection registry;
    return registry;
}
