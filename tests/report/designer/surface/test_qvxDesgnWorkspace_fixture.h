#pragma once
// A design surface on its own, as the designer window would set it up: a report page 200 by
// 150 mm with 10 mm margins, the page's objects listed bands first, the selection filled by the
// test, and OnModify counted.
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "surface/qvxDesgnWorkspace.h"
#include "qvxDsgnTestObjects.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// The inherited flag of objects that come from an ancestor template, set by the test.
class TInheritedMemo : public TqvxMemoView
{
public:
    using TqvxMemoView::TqvxMemoView;
    void MarkInherited() { SetAncestorFlag(true); }
};

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        Page->SetPaperSize(256);
        Page->SetPaperWidth(200);
        Page->SetPaperHeight(150);
        Page->SetLeftMargin(10);
        Page->SetTopMargin(10);
        Page->SetRightMargin(10);
        Page->SetBottomMargin(10);
        W = MakeWorkspace();
        W->SetPage(Page);
        W->SetShowGrid(false);
        W->SetShowEdges(false);
        W->SetPageDimensions(756, 567, QRect(QPoint(38, 38), QPoint(38, 38)));
        W->OnModify = [this](QObject *) { ++Modified; };
        W->OnInsert = [this](QObject *) { ++Inserted; };
        W->SelectedObjects().emplace_back(Page);
        W->show();
    }

    // The surface under test; the designer's subclass for the tools and guides.
    virtual std::unique_ptr<TqvxDesignerWorkspace> MakeWorkspace() { return std::make_unique<TqvxDesignerWorkspace>(); }

    template <class T>
    T *Band(const QString &Name, Extended Top, Extended Height)
    {
        T *b = NewComponent<T>(Page);
        b->SetName(Name);
        b->SetTop(Top);
        b->SetHeight(Height);
        Relist();
        return b;
    }

    template <class T = TqvxMemoView>
    T *View(TqvxComponent *Parent, const QString &Name, Extended L, Extended T_, Extended Wd, Extended H)
    {
        T *v = NewComponent<T>(Parent ? Parent : Page);
        v->SetName(Name);
        v->SetBounds(L, T_, Wd, H);
        Relist();
        return v;
    }

    // Objects as the designer window lists them: every object of the page, bands first.
    void Relist()
    {
        W->Objects().clear();
        const TqvxComponentList all = Page->AllObjects();
        for (TqvxComponent *c : all)
            if (c->AsBand())
                W->Objects().emplace_back(c);
        for (TqvxComponent *c : all)
            if (!c->AsBand())
                W->Objects().emplace_back(c);
    }

    void Select(std::initializer_list<TqvxComponent *> Objects)
    {
        W->SelectedObjects().clear();
        for (TqvxComponent *c : Objects)
            W->SelectedObjects().emplace_back(c);
    }

    // Mouse events as the platform delivers them, with the buttons held and the modifiers given.
    void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        if (Type == QEvent::MouseButtonPress)
            FButtons |= Button;
        else if (Type == QEvent::MouseButtonRelease)
            FButtons &= ~Button;
        QMouseEvent e(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Button, FButtons, Mods);
        QApplication::sendEvent(W.get(), &e);
    }
    void Move(QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier) { Send(QEvent::MouseMove, P, Qt::NoButton, Mods); }

    QImage Grab() { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Surface pixels of page units at the surface's zoom.
    QPoint Px(Extended X, Extended Y) const { return QPoint(int(X * W->Scale() + 0.5L), int(Y * W->Scale() + 0.5L)); }

    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    TqvxReportPage *Page = nullptr;
    std::unique_ptr<TqvxDesignerWorkspace> W;
    int Modified = 0;
    int Inserted = 0;
    Qt::MouseButtons FButtons;
};
