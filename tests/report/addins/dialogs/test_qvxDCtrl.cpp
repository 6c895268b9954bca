// The seventeen dialog-page controls: one table of what each is when new (name, size, palette
// image, description, published properties with their defaults, events with their types), the
// template round trip of every non-default value, what a damaged template does to them, and
// the behaviour they add to their wrapped controls.
#include "dialogs/qvxDCtrl.h"

#include "ClassRegistry.h"
#include "Graphics_picture.h"
#include "RenderHelper.h"
#include "StringList.h"
#include "TypInfo.h"
#include "Variant.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// One row of the table that three of the tests below walk through. A control class added as a row
// is covered by the check of a new object, the round trip of changed values and the container
// check without further code.
struct ControlCase
{
    // The address of the function is stored, not its result, so the class information is first
    // asked for when a test calls Class() and not while the static table is being set up.
    const TClassInfo &(*Class)();
    const char *Name;       // of the first new object on a page
    int Width, Height;      // 0: the size the label gives itself
    int Image;              // palette image
    // The resource key and the text expected under it. The test compares the description with
    // both, so a wrong key and a changed text each show up.
    const char *DescriptionKey;
    const char *Description;
    // The properties the class publishes beyond the dialog control's, in stream order;
    // "=value" is the declared default.
    const char *Published;
    // Event letters: G OnChange, C OnClick, D OnDblClick, E OnEnter/OnExit,
    // K OnKeyDown/OnKeyPress/OnKeyUp, M OnMouseDown/OnMouseMove/OnMouseUp.
    const char *Events;
};

// The strings are compared whole, so the order of their words counts. "AutoSize=True Caption" says
// that AutoSize declares a default and Caption declares none. The names end in 1 because the tests
// that use this table add one object per row to a fresh page.
const ControlCase Cases[] = {
    {&TqvxLabelControl::StaticClassInfo, "Label1", 0, 0, 12, "obLabel", "文本控件",
     "Alignment=taLeftJustify AutoSize=True Caption Color WordWrap=False", "CDM"},
    {&TqvxEditControl::StaticClassInfo, "Edit1", 121, 21, 13, "obEdit", "编辑控件",
     "Color MaxLength PasswordChar ReadOnly=False TabStop=True Text", "GCDEKM"},
    {&TqvxMemoControl::StaticClassInfo, "Memo1", 185, 89, 14, "obMemoC", "Memo控件",
     "Color Lines MaxLength ReadOnly=False ScrollBars=ssNone TabStop=True WordWrap=True", "GCDEKM"},
    {&TqvxButtonControl::StaticClassInfo, "Button1", 75, 25, 15, "obButton", "按钮控件",
     "Cancel=False Caption Default=False ModalResult=0 WordWrap=False TabStop=True", "CEKM"},
    {&TqvxCheckBoxControl::StaticClassInfo, "CheckBox1", 97, 17, 16, "obChBoxC", "复选框控件",
     "Alignment=taRightJustify Caption Checked=False AllowGrayed=False State=cbUnchecked TabStop=True WordWrap=False Color", "CEKM"},
    {&TqvxRadioButtonControl::StaticClassInfo, "RadioButton1", 113, 17, 17, "obRButton", "单选框控件",
     "Alignment=taRightJustify Caption Checked=False TabStop=True WordWrap=False Color", "CDEKM"},
    {&TqvxListBoxControl::StaticClassInfo, "ListBox1", 121, 97, 18, "obLBox", "列表框控件", "Color Items TabStop=True", "CDEKM"},
    {&TqvxComboBoxControl::StaticClassInfo, "ComboBox1", 145, 21, 19, "obCBox", "Combo框控件",
     "Color Items Style=csDropDown TabStop=True Text ItemIndex", "GCDEK"},
    {&TqvxPanelControl::StaticClassInfo, "Panel1", 185, 41, 44, "obPanel", "面板控件",
     "Alignment=taCenter BevelInner=bvNone BevelOuter=bvRaised BevelWidth=1 Caption Color", "CDEM"},
    {&TqvxGroupBoxControl::StaticClassInfo, "GroupBox1", 185, 105, 43, "obGrBox", "组框控件", "Caption Color", "CDEM"},
    {&TqvxDateEditControl::StaticClassInfo, "DateEdit1", 145, 21, 20, "obDateEdit", "日期控件",
     "Color Date DateFormat=dfShort Kind=dtkDate TabStop=True Time WeekNumbers", "GCDEK"},
    {&TqvxImageControl::StaticClassInfo, "Image1", 100, 100, 3, "obImageC", "图像控件",
     "AutoSize=False Center=False Picture Stretch=False", "CDM"},
    {&TqvxBevelControl::StaticClassInfo, "Bevel1", 50, 50, 33, "obBevel", "Bevel对象", "Shape=bsBox Style=bsLowered", ""},
    {&TqvxBitBtnControl::StaticClassInfo, "BitBtn1", 75, 25, 45, "obBBtn", "BitBtn控件",
     "Glyph Kind=bkCustom Caption Layout=blGlyphLeft Margin=-1 ModalResult=0 NumGlyphs=1 Spacing=4 WordWrap=False TabStop=True",
     "CEKM"},
    // GroupIndex keeps the dialog control's slot; it reaches the button (see below).
    {&TqvxSpeedButtonControl::StaticClassInfo, "SpeedButton1", 22, 22, 46, "obSBtn", "SpeedButton控件",
     "AllowAllUp=False Caption Down=False Flat=False Glyph Layout=blGlyphLeft Margin=-1 Spacing=4", "CDM"},
    {&TqvxMaskEditControl::StaticClassInfo, "MaskEdit1", 121, 21, 47, "obMEdit", "掩码编辑框控件",
     "Color EditMask MaxLength ReadOnly=False TabStop=True Text", "GCDEKM"},
    {&TqvxCheckListBoxControl::StaticClassInfo, "CheckListBox1", 121, 97, 48, "obChLB", "复选列表框控件",
     "AllowGrayed=False Color Items Sorted=False TabStop=True", "CDEKM"},
};

// Events are set as text, like a caption, so it is the type name that tells them apart:
// TqvxNotifyEvent and TqvxMouseMoveEvent match, whatever lies between prefix and suffix.
bool IsEvent(const TPropInfo &Prop)
{
    return Prop.TypeName().startsWith(QLatin1String("Tqvx")) && Prop.TypeName().endsWith(QLatin1String("Event"));
}

// The properties a class publishes beyond the dialog control's.
std::vector<const TPropInfo *> OwnProperties(const TClassInfo &Class, bool Events)
{
    // Splits a class's properties into events and the rest, keeping the order of Properties(), on
    // which the joined strings of the table depend. A property is left out as soon as the dialog
    // control has one of the same name, which is why GroupIndex is missing from the speed button's
    // row.
    std::vector<const TPropInfo *> own;
    for (const TPropInfo *prop : Class.Properties())
        if (!TqvxDialogControl::StaticClassInfo().FindProperty(prop->Name) && IsEvent(*prop) == Events)
            own.push_back(prop);
    return own;
}

// Writes a default the way the table spells it: an enumeration by the name of its value, as in
// BevelOuter=bvRaised, and other ordinals as a number, as in Margin=-1. Booleans take the
// enumeration path too, which gives AutoSize=True and not 1.
QString OrdinalText(const TPropInfo &Prop, std::int64_t Value)
{
    return Prop.Kind() == tkEnumeration ? Prop.PropType->EnumName(Value) : QString::number(Value);
}

// Expands the event letters into the joined "name:type" text that the test builds from the class.
// "CD" becomes "OnClick:TqvxNotifyEvent OnDblClick:TqvxNotifyEvent". The order of the letters must
// be that of the properties; an empty string, as for the bevel, gives an empty text, and an
// unknown letter makes at() throw.
QString ExpectedEvents(const char *Letters)
{
    const std::map<char, const char *> byLetter = {
        {'G', "OnChange:TqvxNotifyEvent"},
        {'C', "OnClick:TqvxNotifyEvent"},
        {'D', "OnDblClick:TqvxNotifyEvent"},
        {'E', "OnEnter:TqvxNotifyEvent OnExit:TqvxNotifyEvent"},
        {'K', "OnKeyDown:TqvxKeyEvent OnKeyPress:TqvxKeyPressEvent OnKeyUp:TqvxKeyEvent"},
        {'M', "OnMouseDown:TqvxMouseEvent OnMouseMove:TqvxMouseMoveEvent OnMouseUp:TqvxMouseEvent"},
    };
    QStringList parts;
    for (const char *c = Letters; *c; ++c)
        parts << QString::fromUtf8(byLetter.at(*c));
    return parts.join(QLatin1Char(' '));
}

// A 4 x 3 bitmap with a red pixel in its corner.
std::unique_ptr<TBitmap> SmallBitmap()
{
    // Width and height differ so that a swap would be noticed, and the corner differs from the
    // rest because Values() reads pixel (0, 0).
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

// A value other than the default (or, without one, other than what a new control has) for
// every kind of property the controls publish.
void SetNonDefault(TqvxComponent &Object, const TPropInfo &Prop)
{
    const QString name = Prop.Name;
    // Events come first, since by their kind they would be handled as plain texts below. The value
    // has the form of a handler name, such as Edit1OnClick.
    if (IsEvent(Prop)) {
        SetStrProp(Object, Prop, Object.Name() + name);
        return;
    }
    switch (Prop.Kind()) {
    case tkEnumeration: {
        // Steps to the next value and wraps at the end: a Boolean that is True gives (1 + 1) % 2 =
        // 0, False. The step starts from what the object holds now, which a property set earlier
        // may have changed, so the caller compares the result with the default afterwards.
        const std::int64_t now = GetOrdProp(Object, Prop);
        const std::int64_t count = Prop.PropType->MaxValue + 1;
        SetOrdProp(Object, Prop, (now + 1) % count);
        return;
    }
    case tkInteger: {
        // An integer property that is not listed makes at() throw, so a newly published one needs
        // an entry here. ItemIndex 1 relies on Items having been filled already, which holds
        // because the combo box publishes Items first.
        const std::map<QString, int> values = {{QStringLiteral("Color"), 0x123456}, {QStringLiteral("ModalResult"), 2},
                                               {QStringLiteral("MaxLength"), 12},   {QStringLiteral("Margin"), 3},
                                               {QStringLiteral("NumGlyphs"), 2},    {QStringLiteral("Spacing"), 6},
                                               {QStringLiteral("BevelWidth"), 3},   {QStringLiteral("ItemIndex"), 1}};
        SetOrdProp(Object, Prop, values.at(name));
        return;
    }
    case tkWChar:
        SetOrdProp(Object, Prop, '*');
        return;
    case tkFloat:
        // 2023-03-15, six in the morning.
        SetFloatProp(Object, Prop, name == QLatin1String("Date") ? 45000 : 0.25);
        return;
    case tkClass:
        // The three kinds of object property are told apart here: string lists by their class
        // kind, pictures and glyphs by a cast of the object the control holds. The control's own
        // object is filled in place; an object of another type is left as it is.
        if (Prop.ClassKind() == TClassPropKind::Strings) {
            SetStringsProp(Object, Prop, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        } else if (auto *picture = dynamic_cast<TPicture *>(GetObjectProp(Object, Prop))) {
            TPicture source;
            source.TakeGraphic(SmallBitmap());
            picture->Assign(&source);
        } else if (auto *glyph = dynamic_cast<TBitmap *>(GetObjectProp(Object, Prop))) {
            // The temporary bitmap lives until the end of this statement, long enough for Assign
            // to copy from it.
            glyph->Assign(SmallBitmap().get());
        }
        return;
    // The mask edit publishes EditMask before Text, so the digits 123456 arrive when the mask
    // 000-000 is already in force.
    default:
        // Texts: a mask takes digits only.
        if (dynamic_cast<TqvxMaskEditControl *>(&Object) && name == QLatin1String("Text"))
            SetStrProp(Object, Prop, QStringLiteral("123456"));
        else if (name == QLatin1String("EditMask"))
            SetStrProp(Object, Prop, QStringLiteral("000-000;1;_"));
        else
            SetStrProp(Object, Prop, QStringLiteral("Value of ") + name);
        return;
    }
}

// Every property of the object as text; pictures as their size and first pixel.
std::map<QString, QString> Values(const TqvxComponent &Object)
{
    // The snapshot that the round trips compare, keyed by property name. It covers the inherited
    // properties and the events as well, not just the class's own.
    std::map<QString, QString> values;
    for (const TPropInfo *prop : Object.ClassInfo().Properties()) {
        QString text;
        if (prop->Kind() == tkClass && prop->ClassKind() == TClassPropKind::Strings) {
            text = GetStringsProp(Object, *prop).join(QLatin1Char('|'));
        } else if (prop->Kind() == tkClass) {
            // A Picture wraps its graphic, while a Glyph is the graphic itself; both end up in the
            // same variable. A missing graphic and an empty one both read "empty". A font gives an
            // empty text, so the comparison says nothing about fonts.
            const TPersistent *value = GetObjectProp(Object, *prop);
            const auto *picture = dynamic_cast<const TPicture *>(value);
            const TGraphic *graphic = picture ? picture->Graphic() : dynamic_cast<const TGraphic *>(value);
            if (graphic && !graphic->Empty())
                text = QStringLiteral("%1x%2 %3").arg(graphic->Width()).arg(graphic->Height()).arg(graphic->Image().pixel(0, 0), 0, 16);
            else if (!dynamic_cast<const TFont *>(value))
                text = QStringLiteral("empty");
        } else {
            text = GetPropValue(Object, *prop, true).AsString();
        }
        values[prop->Name] = text;
    }
    return values;
}

// Gives each test a new report with a data page and a dialog page, so object numbering starts
// afresh and names such as Edit1 can be relied on.
class DialogControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        // Called by hand after the constructor; the tests do the same for the reports they load
        // into, before LoadFromStream.
        Report->AfterConstruction();
        // A template has its data page first.
        NewComponent<TqvxDataPage>(Report.get())->SetName(QStringLiteral("Data"));
        Page = NewComponent<TqvxDialogPage>(Report.get());
        Page->SetName(QStringLiteral("DialogPage1"));
    }
    // Creates the object from its class information, with the dialog page as the argument, and
    // then names it. The unique name matters where a test adds a class several times, since
    // snapshots are stored under that name and looked up by it after loading.
    TqvxComponent *Add(const TClassInfo &Class)
    {
        auto *object = dynamic_cast<TqvxComponent *>(Class.CreateInstance(Page));
        EXPECT_NE(object, nullptr) << Class.ClassName().toStdString();
        object->CreateUniqueName();
        return object;
    }
    std::unique_ptr<TqvxReport> Report;
    TqvxDialogPage *Page = nullptr;
};

} // namespace

// Compares a new object of each class with its row: name, size, registry entry, description, then
// properties and events as one joined string each. A property that is missing, extra, renamed or
// out of order therefore fails the test.
TEST_F(DialogControls, EachClassIsWhatTheTableSaysWhenNew)
{
    for (const ControlCase &c : Cases) {
        const TClassInfo &info = c.Class();
        SCOPED_TRACE(info.ClassName().toStdString());
        TqvxComponent *object = Add(info);
        auto *control = dynamic_cast<TqvxDialogControl *>(object);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(object->Name(), QString::fromLatin1(c.Name));
        // The label's row has no fixed numbers, so the object is held against its wrapped control
        // instead. For the other rows object, wrapped control and widget must agree on the table's
        // size.
        if (c.Width == 0) {
            EXPECT_GT(object->Width(), 0);
            EXPECT_EQ(object->Width(), control->Control()->Width());
            EXPECT_EQ(object->Height(), control->Control()->Height());
        } else {
            EXPECT_EQ(object->Width(), c.Width);
            EXPECT_EQ(object->Height(), c.Height);
            EXPECT_EQ(control->Control()->Widget()->size(), QSize(c.Width, c.Height));
        }
        // Looks the class up in the object registry by the address of its class information.
        // GetClass() further down checks the lookup by name, which must lead to the same address.
        const TqvxObjectItem *entry = nullptr;
        for (int i = 0; i < ObjectRegistry().Count(); ++i)
            if (ObjectRegistry().GetObjectItem(i)->ClassRef == &info)
                entry = ObjectRegistry().GetObjectItem(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->ButtonImageIndex, c.Image);
        EXPECT_EQ(entry->Category, TqvxObjectCategories{ctDialog});
        EXPECT_EQ(GetClass(info.ClassName()), &info);
        EXPECT_EQ(object->GetDescription(), qvxResourceText(QString::fromLatin1(c.DescriptionKey)));
        EXPECT_EQ(object->GetDescription(), QString::fromUtf8(c.Description));

        QStringList published;
        for (const TPropInfo *prop : OwnProperties(info, false)) {
            QString item = prop->Name;
            // A declared default must also be what a new object really holds. For BevelWidth=1 the
            // text goes into the joined list and the live value is compared with 1.
            if (prop->HasDefault()) {
                item += QLatin1Char('=') + OrdinalText(*prop, prop->Default);
                EXPECT_EQ(GetOrdProp(*object, *prop), prop->Default) << prop->Name.toStdString();
            }
            published << item;
        }
        EXPECT_EQ(published.join(QLatin1Char(' ')), QString::fromUtf8(c.Published));
        QStringList events;
        for (const TPropInfo *prop : OwnProperties(info, true))
            events << prop->Name + QLatin1Char(':') + prop->TypeName();
        EXPECT_EQ(events.join(QLatin1Char(' ')), ExpectedEvents(c.Events));
    }
}

// Changes the properties of one object per class, saves, loads into a second report and saves
// again. The values are compared as well as the bytes, because a value dropped by the first save
// would be missing from both streams and the bytes would still agree.
TEST_F(DialogControls, EveryNonDefaultValueSurvivesSaveLoadSaveByteForByte)
{
    std::map<QString, std::map<QString, QString>> expected;
    for (const ControlCase &c : Cases) {
        TqvxComponent *object = Add(c.Class());
        SCOPED_TRACE(object->Name().toStdString());
        object->SetBounds(10, 20, 120, 30);
        // The speed button is down only in a group; the group index reaches it first.
        SetPropValue(*object, u"GroupIndex", Variant(2));
        // Hint and GroupIndex belong to the dialog control, so OwnProperties() leaves them out and
        // they are set by hand.
        SetPropValue(*object, u"Hint", Variant(QStringLiteral("short|long")));
        for (const TPropInfo *prop : OwnProperties(object->ClassInfo(), false)) {
            SetNonDefault(*object, *prop);
            // Guards the test itself: a property that had come back to its default would prove
            // nothing about the round trip.
            if (prop->HasDefault()) {
                EXPECT_NE(GetOrdProp(*object, *prop), prop->Default) << prop->Name.toStdString();
            }
        }
        for (const TPropInfo *prop : OwnProperties(object->ClassInfo(), true))
            SetNonDefault(*object, *prop);
        // The expectation is read back from the object, not taken from the values handed in, so
        // whatever a control makes of a value is what has to survive.
        expected[object->Name()] = Values(*object);
    }
    EXPECT_EQ(dynamic_cast<TqvxSpeedButtonControl *>(Report->FindObject(QStringLiteral("SpeedButton1")))->Wrapped()->GroupIndex(), 2);

    QBuffer first;
    first.open(QIODevice::ReadWrite);
    Report->SaveToStream(&first);
    TqvxReport loaded(nullptr);
    loaded.AfterConstruction();
    // After saving, the buffer stands at its end; without going back to the start there would be
    // nothing to load.
    first.seek(0);
    loaded.LoadFromStream(&first);
    EXPECT_TRUE(loaded.Errors().isEmpty()) << loaded.Errors().join(QLatin1Char('\n')).toStdString();
    for (const auto &[name, values] : expected) {
        SCOPED_TRACE(name.toStdString());
        TqvxComponent *object = loaded.FindObject(name);
        ASSERT_NE(object, nullptr);
        const std::map<QString, QString> got = Values(*object);
        // at() throws when the loaded object lacks a property, so a missing one cannot pass as an
        // empty value.
        for (const auto &[prop, value] : values)
            EXPECT_EQ(got.at(prop), value) << prop.toStdString();
    }
    QBuffer second;
    second.open(QIODevice::ReadWrite);
    loaded.SaveToStream(&second);
    EXPECT_EQ(second.data().toStdString(), first.data().toStdString());
}

// Templates as authors make them, one or more per class: the control as the author left it is
// saved, loaded, saved and loaded again. Each save writes what the one before wrote, byte for
// byte, and every published property reads back as it was set, in whatever order the writer puts
// the attributes (a combo box's typed text before its item index, for one).
TEST_F(DialogControls, EveryControlAsTheAuthorLeftItSurvivesLoadSaveLoadSave)
{
    // Separate from ControlCase because a class may need several rows: the combo box has five, for
    // typed text, text from the list, an index, a fixed list and no list.
    struct Case
    {
        const TClassInfo &(*Class)();
        // "Name=value" settings in the order the author made them; lists as "a|b|c".
        QStringList Settings;
    };
    // The order within a row matters where one setting depends on another: Items before ItemIndex,
    // EditMask before Text, AllowGrayed before State=cbGrayed, GroupIndex before Down.
    const Case cases[] = {
        {&TqvxLabelControl::StaticClassInfo, {"AutoSize=False", "Caption=Name:", "Alignment=taRightJustify", "WordWrap=True"}},
        {&TqvxEditControl::StaticClassInfo, {"Text=typed", "MaxLength=8", "ReadOnly=True", "Color=255"}},
        {&TqvxMemoControl::StaticClassInfo, {"Lines=first|second", "WordWrap=False", "ScrollBars=ssBoth"}},
        {&TqvxButtonControl::StaticClassInfo, {"Caption=OK", "Default=True", "ModalResult=1"}},
        {&TqvxCheckBoxControl::StaticClassInfo, {"Caption=Maybe", "AllowGrayed=True", "State=cbGrayed"}},
        {&TqvxCheckBoxControl::StaticClassInfo, {"Caption=Yes", "Checked=True"}},
        {&TqvxRadioButtonControl::StaticClassInfo, {"Caption=B", "Checked=True"}},
        {&TqvxListBoxControl::StaticClassInfo, {"Items=a|b|c"}},
        {&TqvxComboBoxControl::StaticClassInfo, {"Items=a|b|c", "Text=typed"}},
        {&TqvxComboBoxControl::StaticClassInfo, {"Items=a|b|c", "Text=b"}},
        {&TqvxComboBoxControl::StaticClassInfo, {"Items=a|b|c", "ItemIndex=2"}},
        {&TqvxComboBoxControl::StaticClassInfo, {"Style=csDropDownList", "Items=a|b|c", "ItemIndex=1"}},
        {&TqvxComboBoxControl::StaticClassInfo, {"Text=no list"}},
        {&TqvxPanelControl::StaticClassInfo, {"Caption=Panel", "BevelInner=bvLowered", "BevelWidth=2"}},
        {&TqvxGroupBoxControl::StaticClassInfo, {"Caption=Group"}},
        {&TqvxDateEditControl::StaticClassInfo, {"Date=45000", "Kind=dtkTime", "Time=0.75", "WeekNumbers=True"}},
        {&TqvxImageControl::StaticClassInfo, {"Center=True", "Stretch=True"}},
        {&TqvxBevelControl::StaticClassInfo, {"Shape=bsFrame", "Style=bsRaised"}},
        {&TqvxBitBtnControl::StaticClassInfo, {"Kind=bkCancel", "Caption=Stop", "Spacing=2"}},
        {&TqvxSpeedButtonControl::StaticClassInfo, {"GroupIndex=1", "AllowAllUp=True", "Down=True", "Flat=True"}},
        {&TqvxMaskEditControl::StaticClassInfo, {"EditMask=000-000;1;_", "Text=123456"}},
        {&TqvxCheckListBoxControl::StaticClassInfo, {"AllowGrayed=True", "Items=c|a|b", "Sorted=True"}},
    };
    std::map<QString, std::map<QString, QString>> expected;
    for (const Case &c : cases) {
        TqvxComponent *object = Add(c.Class());
        SCOPED_TRACE(object->Name().toStdString());
        for (const QString &setting : c.Settings) {
            // Splits at the first equals sign only; the value is everything behind it, so
            // "EditMask=000-000;1;_" gives EditMask and "000-000;1;_".
            const QString name = setting.section(QLatin1Char('='), 0, 0);
            const QString value = setting.section(QLatin1Char('='), 1);
            const TPropInfo *prop = object->ClassInfo().FindProperty(name);
            ASSERT_NE(prop, nullptr) << name.toStdString();
            // The class properties used in these rows are string lists, so the value is split at
            // the bars. A row that sets a picture or glyph would need a branch of its own.
            if (prop->Kind() == tkClass)
                SetStringsProp(*object, *prop, value.split(QLatin1Char('|')));
            else
                SetPropValue(*object, *prop, Variant(value));
        }
        expected[object->Name()] = Values(*object);
    }

    // Three saves and two loads. Round 0 saves the author's report and loads it into loaded[0],
    // round 1 saves that and loads it into loaded[1], and round 2 saves once more and stops. The
    // array is declared outside the loop because source points into it during the next round.
    QByteArray saved[3];
    TqvxReport *source = Report.get();
    std::unique_ptr<TqvxReport> loaded[2];
    for (int round = 0; round < 3; ++round) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        source->SaveToStream(&buffer);
        saved[round] = buffer.data();
        // Compared with the first save, not just the previous one, so a slow drift over the rounds
        // would show too.
        if (round > 0)
            EXPECT_EQ(saved[round].toStdString(), saved[0].toStdString()) << "save " << round + 1;
        if (round == 2)
            break;
        loaded[round] = std::make_unique<TqvxReport>(nullptr);
        loaded[round]->AfterConstruction();
        buffer.seek(0);
        loaded[round]->LoadFromStream(&buffer);
        EXPECT_TRUE(loaded[round]->Errors().isEmpty()) << loaded[round]->Errors().join(QLatin1Char('\n')).toStdString();
        for (const auto &[name, values] : expected) {
            SCOPED_TRACE(name.toStdString() + " load " + std::to_string(round + 1));
            TqvxComponent *object = loaded[round]->FindObject(name);
            ASSERT_NE(object, nullptr);
            const std::map<QString, QString> got = Values(*object);
            for (const auto &[prop, value] : values)
                EXPECT_EQ(got.at(prop), value) << prop.toStdString();
        }
        source = loaded[round].get();
    }
}

// Saves a sound report, spoils three values in its text and loads the result. Loading must go on
// past each of them, report it and leave the property as it is in a new object.
TEST_F(DialogControls, AnUnknownNameOrADamagedPictureGoesToErrorsAndKeepsTheDefault)
{
    auto *bitBtn = dynamic_cast<TqvxBitBtnControl *>(Add(TqvxBitBtnControl::StaticClassInfo()));
    bitBtn->Wrapped()->SetGlyph(SmallBitmap().get());
    auto *image = dynamic_cast<TqvxImageControl *>(Add(TqvxImageControl::StaticClassInfo()));
    TPicture source;
    source.TakeGraphic(SmallBitmap());
    image->Wrapped()->SetPicture(&source);
    auto *bevel = dynamic_cast<TqvxBevelControl *>(Add(TqvxBevelControl::StaticClassInfo()));
    bevel->Wrapped()->SetShape(bsFrame);
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    Report->SaveToStream(&saved);
    QString text = QString::fromUtf8(saved.data());

    // "BM" of both bitmaps becomes "XX": in a picture's data behind the class name, in a
    // glyph's right behind its length. The bevel's shape gets a name its type does not have.
    const auto damage = [&text](const QString &Attribute, int ByteOffset) {
        // The leading space keeps the search from hitting the tail of a longer attribute name.
        const qsizetype at = text.indexOf(QLatin1Char(' ') + Attribute + QStringLiteral("=\""));
        ASSERT_GE(at, 0) << Attribute.toStdString();
        // Skips the space, the name and the two characters =" (name length + 3), then two hex
        // digits for each byte of the offset.
        const qsizetype hex = at + Attribute.size() + 3 + 2 * ByteOffset;
        // Makes sure that the offset really points at "BM", 42 4D in hex. If the stream's layout
        // changes, the test fails here and not later with a puzzling result.
        ASSERT_EQ(text.mid(hex, 4), QStringLiteral("424D")) << Attribute.toStdString();
        // "XX" is as long as "BM", so the lengths stored in the data stay right and just the
        // bitmap's signature is wrong.
        text.replace(hex, 4, QStringLiteral("5858"));
    };
    // "Data", a binary value and its length, then the class name as a short string.
    damage(QStringLiteral("Picture.PropData"), 6 + 4 + 8 + 4);
    // The glyph has no class name in front of its data, so "BM" lies 6 + 4 + 4 = 14 bytes in. For
    // the picture it is 22, the extra 8 being the seven letters of TBitmap and their length byte.
    damage(QStringLiteral("Glyph.PropData"), 6 + 4 + 4);
    // Without this check a changed spelling would make the replacement below do nothing, and the
    // bevel would load undamaged.
    ASSERT_TRUE(text.contains(QStringLiteral(" Shape=\"bsFrame\"")));
    text.replace(QStringLiteral(" Shape=\"bsFrame\""), QStringLiteral(" Shape=\"bsRound\""));
    TqvxReport loaded(nullptr);
    loaded.AfterConstruction();
    loaded.EngineOptions()->SetNewSilentMode(simSilent);
    QBuffer damaged;
    damaged.setData(text.toUtf8());
    damaged.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(&damaged);

    const QStringList errors = loaded.Errors();
    EXPECT_TRUE(errors.contains(QStringLiteral("Invalid property value Shape=\"bsRound\""))) << errors.join(QLatin1Char('\n')).toStdString();
    // Each damaged picture is named as the object it belongs to.
    EXPECT_EQ(errors.filter(QStringLiteral("Invalid TBitmap data")).size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    for (const char *name : {" BitBtn1: Invalid TBitmap data", " Image1: Invalid TBitmap data"})
        EXPECT_EQ(errors.filter(QLatin1String(name)).size(), 1) << name << "\n" << errors.join(QLatin1Char('\n')).toStdString();
    auto *loadedBevel = dynamic_cast<TqvxBevelControl *>(loaded.FindObject(QStringLiteral("Bevel1")));
    ASSERT_NE(loadedBevel, nullptr);
    EXPECT_EQ(loadedBevel->Wrapped()->Shape(), bsBox);
    auto *loadedImage = dynamic_cast<TqvxImageControl *>(loaded.FindObject(QStringLiteral("Image1")));
    auto *loadedBitBtn = dynamic_cast<TqvxBitBtnControl *>(loaded.FindObject(QStringLiteral("BitBtn1")));
    ASSERT_TRUE(loadedImage && loadedBitBtn);
    // The two look different when nothing was loaded: the picture has no graphic, while the glyph
    // object exists and is empty.
    EXPECT_EQ(loadedImage->Wrapped()->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(loadedBitBtn->Wrapped()->Glyph()->Empty());
}

// Changes the source after handing it over. The list must still have two lines and the glyph its
// width of 4, so a caller may free or reuse what it passed.
TEST_F(DialogControls, ListsAndPicturesAreCopiedIntoTheControl)
{
    auto *list = dynamic_cast<TqvxListBoxControl *>(Add(TqvxListBoxControl::StaticClassInfo()));
    TStringList lines;
    lines.SetText(QStringLiteral("one\ntwo"));
    list->Wrapped()->SetItems(&lines);
    lines.Add(QStringLiteral("three"));
    EXPECT_EQ(list->Wrapped()->Items()->Count(), 2);

    auto *speed = dynamic_cast<TqvxSpeedButtonControl *>(Add(TqvxSpeedButtonControl::StaticClassInfo()));
    std::unique_ptr<TBitmap> glyph = SmallBitmap();
    SetObjectProp(*speed, u"Glyph", glyph.get());
    glyph->SetImage(QImage());
    EXPECT_EQ(speed->Wrapped()->Glyph()->Width(), 4);
}

// Draws the same label twice, first with its width following the caption, then with AutoSize off
// and a width of 50, where the drawing must stop at the object's edge.
TEST_F(DialogControls, ALabelFollowsItsCaptionOrIsClippedToItsObject)
{
    auto *label = dynamic_cast<TqvxLabelControl *>(Add(TqvxLabelControl::StaticClassInfo()));
    label->SetCaption(QStringLiteral("A caption much longer than fifty pixels"));
    QImage canvas(400, 60, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is filled or read again.
        QPainter painter(&canvas);
        label->Draw(&painter, 1, 1, 0, 0);
    }
    const int followed = int(label->Width());
    EXPECT_GT(followed, 150);

    // AutoSize goes off before the width is set, since the width would otherwise follow the long
    // caption. BeforeStartReport() then has to bring the object's 50 pixels to the wrapped label.
    label->Wrapped()->SetAutoSize(false);
    label->SetWidth(50);
    label->BeforeStartReport();
    EXPECT_EQ(label->Wrapped()->Width(), 50);
    // Wipes the first drawing, which reached beyond 150 pixels and would spoil the check of the
    // area to the right.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        label->Draw(&painter, 1, 1, 0, 0);
    }
    EXPECT_EQ(label->Width(), 50);
    // Nothing of the label right of its fifty pixels.
    for (int x = 50; x < 400; ++x)
        for (int y = 0; y < 60; ++y)
            ASSERT_EQ(canvas.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// Adding one object per row also provides the Panel1 and Edit1 used at the end, where setting the
// parent of the object must reach the wrapped control.
TEST_F(DialogControls, PanelsAndGroupBoxesHoldControls)
{
    for (const ControlCase &c : Cases) {
        auto *control = dynamic_cast<TqvxDialogControl *>(Add(c.Class()));
        const bool container = &c.Class() == &TqvxPanelControl::StaticClassInfo() || &c.Class() == &TqvxGroupBoxControl::StaticClassInfo();
        EXPECT_EQ(control->AcceptsControls(), container) << c.Name;
    }
    auto *panel = dynamic_cast<TqvxPanelControl *>(Report->FindObject(QStringLiteral("Panel1")));
    auto *edit = dynamic_cast<TqvxEditControl *>(Report->FindObject(QStringLiteral("Edit1")));
    edit->SetParent(panel);
    EXPECT_EQ(edit->Control()->Parent(), panel->Control());
}

// Shows the calendar's window directly, once before and once after week numbers are turned on. The
// header and the width are read while the window is shown, and it is hidden in between so that the
// second show is a new drop-down.
TEST_F(DialogControls, TheDateEditShowsWeekNumbersWhenItsCalendarDropsDown)
{
    auto *date = dynamic_cast<TqvxDateEditControl *>(Add(TqvxDateEditControl::StaticClassInfo()));
    QCalendarWidget *calendar = date->Wrapped()->CalendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->window()->show();
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    const int narrow = calendar->window()->width();
    calendar->window()->hide();

    date->SetWeekNumbers(true);
    calendar->window()->show();
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    // The week column needs room: the window must be at least as wide as the calendar now asks
    // for, and no narrower than it was without the column.
    EXPECT_GE(calendar->window()->width(), calendar->minimumSizeHint().width());
    EXPECT_GE(calendar->window()->width(), narrow);
    calendar->window()->hide();
}
