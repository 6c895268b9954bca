#pragma once
// An engine that builds nothing, for tests that need a report with an engine: each test
// overrides only what it watches (the bands shown, what Run does).
#include "qvxClass_services.h"

#include "Variant.h"

#include <QString>

class TStubEngine : public TqvxCustomEngine
{
public:
    using TqvxCustomEngine::TqvxCustomEngine;
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TqvxBand *) override {}
    void ShowBand(const TClassInfo *) override {}
    Extended HeaderHeight() override { return 0; }
    Extended FooterHeight() override { return 0; }
    Extended FreeSpace() override { return 0; }
    Variant GetAggregateValue(const QString &, const QString &, TqvxBand *, int) override { return {}; }
    bool Run(bool, bool, TqvxPage *) override { return true; }
};
