#pragma once
// The preview control: the prepared pages of a report drawn, laid out, scrolled, searched and
// clicked, shown while the report is still being built.
#include "qvxClass_services.h"

class TqvxPreview : public TqvxCustomPreview
{
    Q_OBJECT

public:
    explicit TqvxPreview(QWidget *AParent = nullptr);
    ~TqvxPreview() override;

    bool Init(TqvxReport *aReport, TqvxCustomPreviewPages *aPrevPages) override;
    void UnInit(TqvxCustomPreviewPages *aPreviewPages) override;
    void Lock() override;
    void Unlock() override;
    void RefreshReport() override;
    void InternalOnProgressStart(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) override;
    void InternalOnProgress(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) override;
    void InternalOnProgressStop(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) override;
};
