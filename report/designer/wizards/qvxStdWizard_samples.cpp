// The wizard's built-in style sheet and the three small layouts its Style and Layout pages draw.
// Colours are 0x00BBGGRR in decimal; 536870911 is no colour; "Frame.Typ" 8 is a bottom line and
// 4 a top line; "Font.Style" 1 is bold.
#include "wizards/qvxStdWizard.h"

#include <QLatin1String>
#include <QString>

namespace {

// Each of the four styles defines the same six item names, and the sample memos refer to them by
// these names in their Style attribute, so a name changed here must change in the layouts too.
// Worked colours: 16053492 is 0xF4F4F4, a near white; 128 is 0x000080, red 128 with no green or
// blue; 52479 is 0x00CCFF, red 255 and green 204. The XML declaration follows the opening of the
// raw string directly, because XML allows nothing before it, not even a line break.
const char *const BuiltInStyleSheet = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<stylesheet>
  <style Name="Quorvi">
    <item Name="Title" Color="8421504" Font.Color="16777215" Font.Height="-16" Font.Style="1"/>
    <item Name="Header" Color="536870911" Font.Color="128" Font.Style="1"/>
    <item Name="Group header" Color="16053492" Font.Color="128" Font.Style="1"/>
    <item Name="Data" Color="536870911"/>
    <item Name="Group footer" Color="536870911" Font.Style="1"/>
    <item Name="Header line" Color="536870911" Frame.Typ="8" Frame.Width="2"/>
  </style>
  <style Name="Standard">
    <item Name="Title" Color="536870911" Font.Height="-16" Font.Style="1"/>
    <item Name="Header" Color="536870911" Font.Style="1"/>
    <item Name="Group header" Color="536870911" Frame.Typ="8"/>
    <item Name="Data" Color="536870911"/>
    <item Name="Group footer" Color="536870911" Frame.Typ="4"/>
    <item Name="Header line" Color="536870911" Frame.Typ="8" Frame.Width="2"/>
  </style>
  <style Name="Soft gray">
    <item Name="Title" Color="14211288" Font.Height="-16" Font.Style="1"/>
    <item Name="Header" Color="15790320" Font.Style="1"/>
    <item Name="Group header" Color="15790320" Font.Style="1"/>
    <item Name="Data" Color="536870911" Font.Style="0"/>
    <item Name="Group footer" Color="536870911" Frame.Typ="4"/>
    <item Name="Header line" Color="536870911" Frame.Width="2"/>
  </style>
  <style Name="Corporate">
    <item Name="Title" Color="0" Font.Color="16777215" Font.Height="-16" Font.Style="1"/>
    <item Name="Header" Color="0" Font.Color="16777215" Font.Style="1"/>
    <item Name="Group header" Color="52479" Font.Style="1"/>
    <item Name="Data" Color="536870911"/>
    <item Name="Group footer" Color="536870911" Font.Style="1"/>
    <item Name="Header line" Color="536870911" Frame.Width="2"/>
  </style>
</stylesheet>
)";

// The sample layouts: text objects in one band at the page's top left, positions in pixels.
const char *const LayoutHead = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TqvxReport Version="5.4.6">
  <TqvxDataPage Name="Data"/>
  <TqvxReportPage Name="Page1">
    <TqvxReportTitle Name="Sample" Left="0" Top="0" Width="460" Height="300">
)";
// Closes the report title, the page and the report that LayoutHead leaves open, innermost first. A
// body placed between the two can therefore hold only complete sibling elements.
const char *const LayoutTail = R"(    </TqvxReportTitle>
  </TqvxReportPage>
</TqvxReport>
)";

// Uses all six style items, so a change of style shows in each part of the picture. Line comes
// before the captions and covers the same strip, 253 wide like their 126 plus 127. The footer is
// fixed text, not a calculation: 100.00 + 250.00 + 75.50 = 425.50, so an edited amount needs a new
// total by hand.
const char *const StyleSample = R"(
      <TqvxMemoView Name="Title" Left="0" Top="0" Width="439.65" Height="26" HAlign="haCenter" VAlign="vaCenter" Style="Title" Text="Report"/>
      <TqvxMemoView Name="Line" Left="0" Top="34" Width="253" Height="20" Style="Header line"/>
      <TqvxMemoView Name="Caption1" Left="0" Top="34" Width="126" Height="20" Style="Header" Text="Name"/>
      <TqvxMemoView Name="Caption2" Left="126" Top="34" Width="127" Height="20" HAlign="haRight" Style="Header" Text="Amount"/>
      <TqvxMemoView Name="Group" Left="0" Top="58" Width="253" Height="20" Style="Group header" Text="Group 1"/>
      <TqvxMemoView Name="Name1" Left="0" Top="78" Width="126" Height="20" Style="Data" Text="Item 1"/>
      <TqvxMemoView Name="Value1" Left="126" Top="78" Width="127" Height="20" HAlign="haRight" Style="Data" Text="100.00"/>
      <TqvxMemoView Name="Name2" Left="0" Top="98" Width="126" Height="20" Style="Data" Text="Item 2"/>
      <TqvxMemoView Name="Value2" Left="126" Top="98" Width="127" Height="20" HAlign="haRight" Style="Data" Text="250.00"/>
      <TqvxMemoView Name="Name3" Left="0" Top="118" Width="126" Height="20" Style="Data" Text="Item 3"/>
      <TqvxMemoView Name="Value3" Left="126" Top="118" Width="127" Height="20" HAlign="haRight" Style="Data" Text="75.50"/>
      <TqvxMemoView Name="Footer" Left="0" Top="142" Width="253" Height="20" HAlign="haRight" Style="Group footer" Text="425.50"/>
)";

// One record per row under a single line of captions. The captions start at 30 and are 22.68 high,
// so the first row is at 52.68; each later row adds 18.9, down to 147.18 for the sixth. The second
// column begins at 151.18, the width of the first, so a change to that width has to be repeated in
// each Left of the second column.
const char *const TabularSample = R"(
      <TqvxMemoView Name="Title" Left="0" Top="0" Width="338.11" Height="22.68" HAlign="haCenter" VAlign="vaCenter" Style="Title" Text="Report"/>
      <TqvxMemoView Name="Caption1" Left="0" Top="30" Width="151.18" Height="22.68" Style="Header" Text="Name"/>
      <TqvxMemoView Name="Caption2" Left="151.18" Top="30" Width="139.84" Height="22.68" Style="Header" Text="Amount"/>
      <TqvxMemoView Name="Name1" Left="0" Top="52.68" Width="151.18" Height="18.9" Style="Data" Text="Item 1"/>
      <TqvxMemoView Name="Value1" Left="151.18" Top="52.68" Width="139.84" Height="18.9" Style="Data" Text="100.00"/>
      <TqvxMemoView Name="Name2" Left="0" Top="71.58" Width="151.18" Height="18.9" Style="Data" Text="Item 2"/>
      <TqvxMemoView Name="Value2" Left="151.18" Top="71.58" Width="139.84" Height="18.9" Style="Data" Text="250.00"/>
      <TqvxMemoView Name="Name3" Left="0" Top="90.48" Width="151.18" Height="18.9" Style="Data" Text="Item 3"/>
      <TqvxMemoView Name="Value3" Left="151.18" Top="90.48" Width="139.84" Height="18.9" Style="Data" Text="75.50"/>
      <TqvxMemoView Name="Name4" Left="0" Top="109.38" Width="151.18" Height="18.9" Style="Data" Text="Item 4"/>
      <TqvxMemoView Name="Value4" Left="151.18" Top="109.38" Width="139.84" Height="18.9" Style="Data" Text="12.00"/>
      <TqvxMemoView Name="Name5" Left="0" Top="128.28" Width="151.18" Height="18.9" Style="Data" Text="Item 5"/>
      <TqvxMemoView Name="Value5" Left="151.18" Top="128.28" Width="139.84" Height="18.9" Style="Data" Text="310.25"/>
      <TqvxMemoView Name="Name6" Left="0" Top="147.18" Width="151.18" Height="18.9" Style="Data" Text="Item 6"/>
      <TqvxMemoView Name="Value6" Left="151.18" Top="147.18" Width="139.84" Height="18.9" Style="Data" Text="42.10"/>
)";

// One record per block, captions at the left and values beside them. Blocks start 45 apart, at 30,
// 75 and 120, and 7.2 stays free between them: the second line ends at 48.9 + 18.9 = 67.8 and the
// next block starts at 75. The caption texts repeat, but the object names run from Caption1 to
// Caption6 so that they stay unique.
const char *const ColumnarSample = R"(
      <TqvxMemoView Name="Title" Left="0" Top="0" Width="338.11" Height="22.68" HAlign="haCenter" VAlign="vaCenter" Style="Title" Text="Report"/>
      <TqvxMemoView Name="Caption1" Left="0" Top="30" Width="64" Height="18.9" Style="Header" Text="Name"/>
      <TqvxMemoView Name="Name1" Left="68" Top="30" Width="225" Height="18.9" Style="Data" Text="Item 1"/>
      <TqvxMemoView Name="Caption2" Left="0" Top="48.9" Width="64" Height="18.9" Style="Header" Text="Amount"/>
      <TqvxMemoView Name="Value1" Left="68" Top="48.9" Width="114" Height="18.9" Style="Data" Text="100.00"/>
      <TqvxMemoView Name="Caption3" Left="0" Top="75" Width="64" Height="18.9" Style="Header" Text="Name"/>
      <TqvxMemoView Name="Name2" Left="68" Top="75" Width="225" Height="18.9" Style="Data" Text="Item 2"/>
      <TqvxMemoView Name="Caption4" Left="0" Top="93.9" Width="64" Height="18.9" Style="Header" Text="Amount"/>
      <TqvxMemoView Name="Value2" Left="68" Top="93.9" Width="114" Height="18.9" Style="Data" Text="250.00"/>
      <TqvxMemoView Name="Caption5" Left="0" Top="120" Width="64" Height="18.9" Style="Header" Text="Name"/>
      <TqvxMemoView Name="Name3" Left="68" Top="120" Width="225" Height="18.9" Style="Data" Text="Item 3"/>
      <TqvxMemoView Name="Caption6" Left="0" Top="138.9" Width="64" Height="18.9" Style="Header" Text="Amount"/>
      <TqvxMemoView Name="Value3" Left="68" Top="138.9" Width="114" Height="18.9" Style="Data" Text="75.50"/>
)";

} // namespace

// The caller gets its own copy of the text, so changing it leaves the built-in sheet as it was.
QByteArray qvxWizardBuiltInStyleSheet()
{
    return QByteArray(BuiltInStyleSheet);
}

// Sets one body between the shared head and tail, so the three samples differ only in their memos.
QByteArray qvxWizardSampleLayout(TqvxWizardSample Sample)
{
    // Columnar is the fallback: a value other than wsStyle and wsTabular ends up there too.
    const char *body = Sample == wsStyle ? StyleSample : Sample == wsTabular ? TabularSample : ColumnarSample;
    // Wrapping the head in a QByteArray first makes both plus signs byte array concatenation; two
    // plain char pointers cannot be added.
    return QByteArray(LayoutHead) + body + LayoutTail;
}
