/*
 * Supplies the machine's printer backend and the out-of-line destructors of the abstract printer
 * classes.
 */
#include "PrinterBackend.h"

#include "QtPrinterBackend.h"

TPrinterDevice::~TPrinterDevice() = default;
TPrinterBackend::~TPrinterBackend() = default;

std::unique_ptr<TPrinterBackend> CreateSystemPrinterBackend()
{
    return std::make_unique<TQtPrinterBackend>();
}
