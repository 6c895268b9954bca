#include "qvxPreview.h"

TqvxPreview::TqvxPreview(QWidget *AParent) : TqvxCustomPreview(AParent) {}

TqvxPreview::~TqvxPreview() = default;

bool TqvxPreview::Init(TqvxReport *aReport, TqvxCustomPreviewPages *aPrevPages)
{
    FReport = aReport;
    FPreviewPages = aPrevPages;
    update();
    return true;
}

void TqvxPreview::UnInit(TqvxCustomPreviewPages *aPreviewPages)
{
    if (FPreviewPages == aPreviewPages)
        FPreviewPages = nullptr;
}

void TqvxPreview::Lock() {}
void TqvxPreview::Unlock() {}
void TqvxPreview::RefreshReport() { update(); }
void TqvxPreview::InternalOnProgressStart(TqvxReport *, TqvxProgressType, int) {}
void TqvxPreview::InternalOnProgress(TqvxReport *, TqvxProgressType, int) {}
void TqvxPreview::InternalOnProgressStop(TqvxReport *, TqvxProgressType, int) { update(); }
