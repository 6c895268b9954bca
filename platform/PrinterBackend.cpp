#include "PrinterBackend.h"

#include "QtPrinterBackend.h"

TPrinterDevice::~TPrinterDevice() = default;
TPrinterBackend::~TPrinterBackend() = default;

const TTypeInfo &TypeInfoTPrinterOrientation()
{
    static const TTypeInfo info = TTypeInfo::Enumeration(QStringLiteral("TPrinterOrientation"),
                                                         {QStringLiteral("poPortrait"), QStringLiteral("poLandscape")});
    return info;
}

std::unique_ptr<TPrinterBackend> CreateSystemPrinterBackend()
{
    return std::make_unique<TQtPrinterBackend>();
}
