#pragma once
// The designer window on a small template, for the palette, pop-up and editor tests: a data
// page and a report page "Page1" with A4 defaults; the window shown offscreen.
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"
#include "qvxRes.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

class DesignerCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        auto *data = NewComponent<TqvxDataPage>(Report.get());
        data->SetParent(Report.get());
        data->SetName(QStringLiteral("Data"));
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetParent(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        Page->SetDefaults();
    }
    void TearDown() override
    {
        if (Designer) {
            Report->SetDesigner(nullptr);
            Designer.reset();
        }
    }
    // Opens the designer on the template as it stands; objects added before are listed.
    void Open()
    {
        Designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
        Report->SetDesigner(Designer.get());
        Designer->FormShow();
        // The default layout opens the editor of every object inserted; these tests insert
        // without it unless they keep what the store gave.
        if (!KeepStoredOptions)
            Designer->EditAfterInsert = false;
        Designer->ReloadPages(1);
    }
    bool KeepStoredOptions = false;
    template <class T>
    T *Add(TqvxComponent *Parent, const QString &Name, Extended Left = 0, Extended Top = 0, Extended Width = 0,
           Extended Height = 0)
    {
        auto *c = NewComponent<T>(Report.get());
        c->SetParent(Parent);
        c->SetName(Name);
        if (Width > 0 || Height > 0)
            c->SetBounds(Left, Top, Width, Height);
        return c;
    }
    void Select(std::initializer_list<TqvxComponent *> Objects)
    {
        Designer->SelectedObjects().clear();
        for (TqvxComponent *c : Objects)
            Designer->SelectedObjects().emplace_back(c);
        Designer->HandleSelectionChanged(Designer.get());
    }
    // The component editor's part of the object pop-up, as its captions ("-" for a separator).
    QList<QAction *> EditorItems()
    {
        Designer->PagePopupShow();
        QList<QAction *> items;
        const QList<QAction *> all = Designer->PagePopup()->actions();
        for (qsizetype i = 3; i < all.size() && all[i]->objectName() != QLatin1String("SepMI12"); ++i)
            items << all[i];
        return items;
    }
    QStringList EditorCaptions()
    {
        QStringList captions;
        for (QAction *item : EditorItems())
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }
    static QStringList Texts(std::initializer_list<const char *> Keys)
    {
        QStringList texts;
        for (const char *key : Keys)
            texts << GlobalResources().Get(QLatin1String(key));
        return texts;
    }
    int UndoCount() const { return Designer->UndoBuffer()->UndoCount(); }

    std::unique_ptr<TqvxReport> Report;
    TqvxReportPage *Page = nullptr;
    std::unique_ptr<TqvxDesignerForm> Designer;
};
