/*
 * Supplies the chart's interface texts in three languages to the shared resources and takes them
 * out again. A fixed table holds one row for each key with its three translations; registering
 * turns it by language, so that each language gets a full list of key and text pairs, and adds
 * generated entries for the "Active" property of every series kind. The finished set is handed
 * over in a single call under one owner name, and removal needs nothing but that name. The
 * position within a row, not a label, decides which language a text belongs to.
 */
#include "qvxChartTexts.h"

#include "qvxChartSeries.h"
#include "qvxRes.h"

namespace {

// The name the texts are filed under. Registering and removing both take it from here, because
// removal finds the texts by this name alone: two spellings would leave the chart's texts behind
// in the shared resources.
QString Owner()
{
    return QStringLiteral("qvxChart");
}

// The help texts of the chart's properties in the object inspector: "prop" and the property's
// name, or the name and "." and the exact class where the name means something else there than
// the built-in tables say. Simplified Chinese, Traditional Chinese, English.
struct TTextRow
{
    // Plain ASCII, since the key is converted as Latin-1; a character beyond that would arrive as
    // several wrong ones. The key must match the name being looked up letter for letter, as
    // nothing here checks that such a property exists.
    const char *Key;
    // UTF-8, in the order of Languages: 0 is Simplified Chinese, 1 Traditional Chinese, 2 English.
    // Give all three in every row. A row with fewer still compiles, but the rest become null
    // pointers, which QString::fromUtf8 turns into empty texts without any error.
    const char *Texts[3];
};

const TTextRow Rows[] = {
    // The chart object and the chart.
    {"propHighlightColor", {"预览中鼠标所指数据点的颜色。", "預覽中滑鼠所指資料點的顏色。", "Colour of the point under the mouse in the preview."}},
    {"propAxisVisible", {"是否显示坐标轴。", "是否顯示座標軸。", "Determines whether the axes are shown."}},
    {"propBackWall", {"图表的背墙。", "圖表的背牆。", "Back wall of the chart."}},
    {"propBottomWall", {"三维图表的底墙。", "立體圖表的底牆。", "Bottom wall of a 3D chart."}},
    {"propLeftWall", {"三维图表的左墙。", "立體圖表的左牆。", "Left wall of a 3D chart."}},
    {"propBottomAxis", {"底部坐标轴。", "底部座標軸。", "Bottom axis."}},
    {"propLeftAxis", {"左侧坐标轴。", "左側座標軸。", "Left axis."}},
    {"propRightAxis", {"右侧坐标轴。", "右側座標軸。", "Right axis."}},
    {"propTopAxis", {"顶部坐标轴。", "頂部座標軸。", "Top axis."}},
    {"propDepthAxis", {"三维图表的深度坐标轴。", "立體圖表的深度座標軸。", "Depth axis of a 3D chart."}},
    {"propChart3DPercent", {"三维深度占图表大小的百分比。", "立體深度佔圖表大小的百分比。", "Depth of the 3D view as a percentage of the chart's size."}},
    {"propGradient", {"背景的渐变填充。", "背景的漸層填充。", "Gradient fill of the background."}},
    {"propLegend", {"图表的图例。", "圖表的圖例。", "Legend of the chart."}},
    {"propTitle", {"标题：图表或坐标轴的标题，或序列在图例中的名称。", "標題：圖表或座標軸的標題，或數列在圖例中的名稱。",
                   "Title: the heading of the chart or axis, or the series' name in the legend."}},
    {"propView3D", {"是否以三维方式显示图表。", "是否以立體方式顯示圖表。", "Determines whether the chart is drawn in 3D."}},
    {"propView3DOptions", {"三维视图的设置。", "立體檢視的設定。", "Settings of the 3D view."}},
    {"propView3DWalls", {"三维图表是否显示墙。", "立體圖表是否顯示牆。", "Determines whether a 3D chart shows its walls."}},
    // 3D view.
    {"propElevation", {"三维视图的仰角。", "立體檢視的仰角。", "Elevation of the 3D view."}},
    {"propHorizOffset", {"三维视图的水平偏移。", "立體檢視的水平位移。", "Horizontal offset of the 3D view."}},
    {"propVertOffset", {"三维视图的垂直偏移。", "立體檢視的垂直位移。", "Vertical offset of the 3D view."}},
    {"propOrthogonal", {"三维视图是否为正交投影。", "立體檢視是否為正交投影。", "Determines whether the 3D view is orthogonal."}},
    {"propPerspective", {"三维视图的透视程度。", "立體檢視的透視程度。", "Perspective of the 3D view."}},
    {"propRotation.TView3DOptions", {"三维视图的旋转角度。", "立體檢視的旋轉角度。", "Rotation of the 3D view."}},
    {"propZoom.TView3DOptions", {"三维视图的缩放比例(百分比)。", "立體檢視的縮放比例(百分比)。", "Zoom of the 3D view, in percent."}},
    {"propZoomText", {"缩放时是否同时缩放文本。", "縮放時是否同時縮放文字。", "Determines whether texts are zoomed as well."}},
    // Walls, titles, gradients, pens and brushes.
    {"propDark3D", {"三维侧面是否以较暗的颜色显示。", "立體側面是否以較暗的顏色顯示。", "Determines whether 3D sides are drawn darker."}},
    {"propSize.TChartWall", {"墙的厚度。", "牆的厚度。", "Thickness of the wall."}},
    {"propAdjustFrame", {"边框是否与文本同宽。", "框線是否與文字同寬。", "Determines whether the frame fits the text."}},
    {"propBrush", {"填充的画刷。", "填充的畫刷。", "Brush of the fill."}},
    {"propPen", {"线条的画笔。", "線條的畫筆。", "Pen of the lines."}},
    {"propDirection", {"渐变的方向。", "漸層的方向。", "Direction of the gradient."}},
    {"propStartColor", {"渐变的起始颜色。", "漸層的起始顏色。", "Start colour of the gradient."}},
    {"propEndColor", {"渐变的结束颜色。", "漸層的結束顏色。", "End colour of the gradient."}},
    {"propEndStyle", {"线条端点的样式。", "線條端點的樣式。", "Style of the line ends."}},
    {"propMode", {"画笔颜色与底色的组合方式。", "畫筆顏色與底色的組合方式。", "How the pen's colour combines with what lies below."}},
    {"propPitch", {"字体的字距：固定或可变。", "字型的字距：固定或可變。", "Pitch of the font: fixed or variable."}},
    {"propSmallDots", {"虚线是否以小点绘制。", "虛線是否以小點繪製。", "Determines whether dotted lines use small dots."}},
    // Axes.
    {"propAutomatic", {"坐标轴范围是否自动计算。", "座標軸範圍是否自動計算。", "Determines whether the axis range is calculated automatically."}},
    {"propAutomaticMaximum", {"坐标轴最大值是否自动计算。", "座標軸最大值是否自動計算。", "Determines whether the axis maximum is calculated automatically."}},
    {"propAutomaticMinimum", {"坐标轴最小值是否自动计算。", "座標軸最小值是否自動計算。", "Determines whether the axis minimum is calculated automatically."}},
    {"propMaximum", {"坐标轴的最大值。", "座標軸的最大值。", "Maximum of the axis."}},
    {"propMinimum", {"坐标轴的最小值。", "座標軸的最小值。", "Minimum of the axis."}},
    {"propAxis", {"坐标轴线的画笔。", "座標軸線的畫筆。", "Pen of the axis line."}},
    {"propAxisValuesFormat", {"坐标轴数值标签的格式。", "座標軸數值標籤的格式。", "Format of the axis' value labels."}},
    {"propDateTimeFormat", {"坐标轴日期时间标签的格式。", "座標軸日期時間標籤的格式。", "Format of the axis' date-time labels."}},
    {"propGrid", {"网格线的画笔。", "格線的畫筆。", "Pen of the grid lines."}},
    {"propIncrement", {"坐标轴标签的最小间隔。", "座標軸標籤的最小間隔。", "Smallest step between the axis labels."}},
    {"propInverted", {"是否反向：坐标轴由大到小，图例由后往前。", "是否反向：座標軸由大到小，圖例由後往前。",
                      "Determines whether the order is reversed: an axis from high to low, a legend from last to first."}},
    {"propLabels", {"是否显示坐标轴标签。", "是否顯示座標軸標籤。", "Determines whether the axis labels are shown."}},
    {"propLabelsAngle", {"坐标轴标签的旋转角度。", "座標軸標籤的旋轉角度。", "Rotation of the axis labels."}},
    {"propLabelsFont", {"坐标轴标签的字体。", "座標軸標籤的字型。", "Font of the axis labels."}},
    {"propLabelsOnAxis", {"是否显示位于坐标轴两端的标签。", "是否顯示位於座標軸兩端的標籤。", "Determines whether labels at the ends of the axis are shown."}},
    {"propLabelsSeparation", {"坐标轴标签之间的最小间距(百分比)。", "座標軸標籤之間的最小間距(百分比)。", "Smallest space between the axis labels, in percent."}},
    {"propLabelStyle", {"坐标轴标签的内容：数值、标注或文本。", "座標軸標籤的內容：數值、標記或文字。", "What the axis labels show: values, marks or texts."}},
    {"propLogarithmic", {"坐标轴是否为对数刻度。", "座標軸是否為對數刻度。", "Determines whether the axis is logarithmic."}},
    {"propTicks", {"刻度线的画笔。", "刻度線的畫筆。", "Pen of the ticks."}},
    {"propTicksInner", {"内侧刻度线的画笔。", "內側刻度線的畫筆。", "Pen of the inner ticks."}},
    {"propTickLength", {"刻度线的长度。", "刻度線的長度。", "Length of the ticks."}},
    {"propTickInnerLength", {"内侧刻度线的长度。", "內側刻度線的長度。", "Length of the inner ticks."}},
    {"propMinorTicks", {"次刻度线的画笔。", "次刻度線的畫筆。", "Pen of the minor ticks."}},
    {"propMinorTickCount", {"两个刻度之间次刻度线的数目。", "兩個刻度之間次刻度線的數目。", "Number of minor ticks between two ticks."}},
    {"propMinorTickLength", {"次刻度线的长度。", "次刻度線的長度。", "Length of the minor ticks."}},
    {"propAngle", {"文本的旋转角度。", "文字的旋轉角度。", "Rotation of the text."}},
    {"propCaption.TChartAxisTitle", {"坐标轴标题的文本。", "座標軸標題的文字。", "Text of the axis title."}},
    // Legend.
    {"propAlignment.TChartLegend", {"图例在图表中的位置。", "圖例在圖表中的位置。", "Place of the legend in the chart."}},
    {"propColorWidth", {"图例颜色块的宽度(百分比)。", "圖例顏色塊的寬度(百分比)。", "Width of the legend's colour boxes, in percent."}},
    {"propLegendStyle", {"图例列出的内容：序列或数据点。", "圖例列出的內容：數列或資料點。", "What the legend lists: series or points."}},
    {"propMaxNumRows", {"水平图例的最大行数。", "水平圖例的最大列數。", "Largest number of rows of a horizontal legend."}},
    {"propResizeChart", {"是否为图例缩小绘图区。", "是否為圖例縮小繪圖區。", "Determines whether the plot area makes room for the legend."}},
    {"propShadowSize", {"阴影的大小。", "陰影的大小。", "Size of the shadow."}},
    {"propTextStyle", {"图例文本的内容：标签、数值或百分比。", "圖例文字的內容：標籤、數值或百分比。", "What the legend texts show: labels, values or percentages."}},
    {"propTopPos", {"左右两侧图例的顶端位置(百分比)。", "左右兩側圖例的頂端位置(百分比)。", "Top of a legend at the left or right, in percent."}},
    // Series.
    {"propColorEachPoint", {"是否每个数据点使用不同的颜色。", "是否每個資料點使用不同的顏色。", "Determines whether every point gets a colour of its own."}},
    {"propHorizAxis", {"序列使用的水平坐标轴。", "數列使用的水平座標軸。", "Horizontal axis the series uses."}},
    {"propVertAxis", {"序列使用的垂直坐标轴。", "數列使用的垂直座標軸。", "Vertical axis the series uses."}},
    {"propMarks", {"数据点的标注。", "資料點的標記。", "Marks of the points."}},
    {"propPercentFormat", {"百分比的格式。", "百分比的格式。", "Format of percentages."}},
    {"propValueFormat", {"数值的格式。", "數值的格式。", "Format of values."}},
    {"propSeriesColor", {"序列的颜色。", "數列的顏色。", "Colour of the series."}},
    {"propShowInLegend", {"序列是否列于图例中。", "數列是否列於圖例中。", "Determines whether the series is listed in the legend."}},
    {"propXValues", {"数据点的X值。", "資料點的X值。", "X values of the points."}},
    {"propYValues", {"数据点的Y值。", "資料點的Y值。", "Y values of the points."}},
    {"propDateTime", {"数值是否为日期时间。", "數值是否為日期時間。", "Determines whether the values are date-times."}},
    {"propOrder", {"数值的排序方式。", "數值的排序方式。", "Order of the values."}},
    {"propValueSource", {"数值的来源。", "數值的來源。", "Source of the values."}},
    {"propLinePen", {"线条的画笔。", "線條的畫筆。", "Pen of the line."}},
    {"propPointer", {"数据点的标记符号。", "資料點的標記符號。", "Pointer drawn at each point."}},
    {"propStairs", {"线条是否画成阶梯状。", "線條是否畫成階梯狀。", "Determines whether the line is drawn as stairs."}},
    {"propDrawAllPoints", {"是否绘制全部数据点。", "是否繪製全部資料點。", "Determines whether every point is drawn."}},
    {"propAreaBrush", {"面积的画刷样式。", "面積的畫刷樣式。", "Brush style of the area."}},
    {"propAreaLinesPen", {"面积内分隔线的画笔。", "面積內分隔線的畫筆。", "Pen of the lines inside the area."}},
    {"propMultiArea", {"多个面积序列的排列：重叠、堆积或百分比堆积。", "多個面積數列的排列：重疊、堆疊或百分比堆疊。",
                       "How several area series are laid out: overlapping, stacked or stacked to 100 %."}},
    {"propMultiBar", {"多个柱形序列的排列：并排、堆积或百分比堆积。", "多個長條數列的排列：並排、堆疊或百分比堆疊。",
                      "How several bar series are laid out: side by side, stacked or stacked to 100 %."}},
    {"propAutoMarkPosition", {"是否自动调整标注位置以免重叠。", "是否自動調整標記位置以免重疊。", "Determines whether marks are moved so that they do not overlap."}},
    {"propBarBrush", {"柱形的画刷。", "長條的畫刷。", "Brush of the bars."}},
    {"propBarPen", {"柱形边框的画笔。", "長條框線的畫筆。", "Pen of the bars' outlines."}},
    {"propBarStyle", {"柱形的形状。", "長條的形狀。", "Shape of the bars."}},
    {"propBarWidthPercent", {"柱形宽度占可用宽度的百分比。", "長條寬度佔可用寬度的百分比。", "Width of the bars as a percentage of the room."}},
    {"propOffsetPercent", {"柱形偏移的百分比。", "長條位移的百分比。", "Offset of the bars, in percent."}},
    {"propSideMargins", {"两端的柱形旁是否留有边距。", "兩端的長條旁是否留有邊距。", "Determines whether the outer bars keep a margin."}},
    {"propCircled", {"饼图是否总是画成正圆。", "圓形圖是否總是畫成正圓。", "Determines whether the pie is always a circle."}},
    {"propCustomXRadius", {"饼图的水平半径，0为自动。", "圓形圖的水平半徑，0為自動。", "Horizontal radius of the pie; 0 for automatic."}},
    {"propCustomYRadius", {"饼图的垂直半径，0为自动。", "圓形圖的垂直半徑，0為自動。", "Vertical radius of the pie; 0 for automatic."}},
    {"propRotationAngle", {"饼图的起始角度。", "圓形圖的起始角度。", "Angle the pie starts at."}},
    {"propExplodeBiggest", {"最大扇区分离的距离(百分比)。", "最大扇區分離的距離(百分比)。", "How far the biggest slice stands out, in percent."}},
    {"propPiePen", {"扇区边框的画笔。", "扇區框線的畫筆。", "Pen of the slices' outlines."}},
    {"propPieValues", {"扇区的数值。", "扇區的數值。", "Values of the slices."}},
    {"propUsePatterns", {"扇区是否以图案代替颜色填充。", "扇區是否以圖樣代替顏色填充。", "Determines whether slices are filled with patterns rather than colours."}},
    {"propConnectingPen", {"甘特图任务之间连线的画笔。", "甘特圖工作之間連線的畫筆。", "Pen of the lines between Gantt tasks."}},
    {"propStartValues", {"甘特图任务的开始值。", "甘特圖工作的開始值。", "Start values of the Gantt tasks."}},
    {"propEndValues", {"甘特图任务的结束值。", "甘特圖工作的結束值。", "End values of the Gantt tasks."}},
    {"propNextTask", {"每个甘特图任务的下一个任务。", "每個甘特圖工作的下一個工作。", "The next task of each Gantt task."}},
    {"propStartXValues", {"箭头起点的X值。", "箭頭起點的X值。", "X values of the arrows' starts."}},
    {"propStartYValues", {"箭头起点的Y值。", "箭頭起點的Y值。", "Y values of the arrows' starts."}},
    {"propEndXValues", {"箭头终点的X值。", "箭頭終點的X值。", "X values of the arrows' ends."}},
    {"propEndYValues", {"箭头终点的Y值。", "箭頭終點的Y值。", "Y values of the arrows' ends."}},
    {"propRadiusValues", {"气泡的半径。", "泡泡的半徑。", "Radii of the bubbles."}},
    {"propSquared", {"气泡是否总是画成正圆。", "泡泡是否總是畫成正圓。", "Determines whether bubbles are always round."}},
    {"propX0", {"形状左端的X值。", "形狀左端的X值。", "X value of the shape's left side."}},
    {"propX1", {"形状右端的X值。", "形狀右端的X值。", "X value of the shape's right side."}},
    {"propY0", {"形状上端的Y值。", "形狀上端的Y值。", "Y value of the shape's top."}},
    {"propY1", {"形状下端的Y值。", "形狀下端的Y值。", "Y value of the shape's bottom."}},
    // Marks and pointers.
    {"propArrow", {"标注引线的画笔。", "標記引線的畫筆。", "Pen of the marks' arrows."}},
    {"propBackColor.TSeriesMarks", {"标注的背景颜色。", "標記的背景顏色。", "Background colour of the marks."}},
    {"propClip", {"标注是否限制在绘图区内。", "標記是否限制在繪圖區內。", "Determines whether marks stay inside the plot area."}},
    {"propDraw3D", {"标记符号是否以三维绘制。", "標記符號是否以立體繪製。", "Determines whether pointers are drawn in 3D."}},
    {"propHorizSize", {"标记符号的水平大小。", "標記符號的水平大小。", "Horizontal size of the pointers."}},
    {"propVertSize", {"标记符号的垂直大小。", "標記符號的垂直大小。", "Vertical size of the pointers."}},
    {"propInflateMargins", {"是否为标记符号加大边距。", "是否為標記符號加大邊距。", "Determines whether the margins make room for the pointers."}},
    // The series kinds, in the order of the gallery.
    {"chKind0", {"折线图", "折線圖", "Line"}},
    {"chKind1", {"面积图", "面積圖", "Area"}},
    {"chKind2", {"散点图", "散佈圖", "Point"}},
    {"chKind3", {"柱形图", "直條圖", "Bar"}},
    {"chKind4", {"条形图", "橫條圖", "Horiz. Bar"}},
    {"chKind5", {"饼图", "圓形圖", "Pie"}},
    {"chKind6", {"甘特图", "甘特圖", "Gantt"}},
    {"chKind7", {"快速折线图", "快速折線圖", "Fast Line"}},
    {"chKind8", {"箭头图", "箭頭圖", "Arrow"}},
    {"chKind9", {"气泡图", "泡泡圖", "Bubble"}},
    {"chKind10", {"形状", "形狀", "Shape"}},
};

// The series' "Active" is whether the series is shown, not whether a data set is open.
const char *const SeriesActive[3] = {"是否显示序列。", "是否顯示數列。", "Determines whether the series is shown."};

// The codes the lists are filed under, index for index with the texts of a row and with
// SeriesActive. Index 1 is "zh_TW" and so takes the second text of each row. Swapping two codes
// here would compile and show every text in the wrong language. A fourth language means a fourth
// element here, in SeriesActive and in every row, and a higher bound in the loop of
// RegisterChartTexts.
const char *const Languages[3] = {"zh_CN", "zh_TW", "en"};

} // namespace

// Builds the whole set locally and touches the shared resources only in the last statement, so an
// exception on the way leaves them as they were. The series kinds must be available by then: the
// class of each kind is dereferenced without a test for null. UnRegisterChartTexts is the
// counterpart.
void RegisterChartTexts()
{
    TqvxResources::TLanguageTexts texts;
    // The table is stored by key but handed over by language, so the language is the outer loop
    // and the rows are walked three times. The one index l picks the code, the text within the row
    // and the "Active" text, which keeps the three in step.
    for (int l = 0; l < 3; ++l) {
        // Indexing with a new code creates its empty list. The reference is good for the whole
        // pass, as no other language is added before the next one begins.
        auto &list = texts[QLatin1String(Languages[l])];
        // Key and text are converted differently on purpose: the Chinese texts take several bytes
        // a character and would fall apart as Latin-1. With l at 2 the row propPen becomes the
        // pair "propPen" and "Pen of the lines.". Both conversions copy the characters, so the
        // registered strings do not point into the table.
        for (const TTextRow &row : Rows)
            list.emplace_back(QLatin1String(row.Key), QString::fromUtf8(row.Texts[l]));
        // Gives each language one more entry for each kind, all with the same text. The class name
        // comes from the class itself, so a renamed class or an added kind is covered without
        // touching this code; the gallery label of an added kind still needs its chKind row by
        // hand. The key names the class because a bare "propActive" would also reach objects where
        // Active means something else.
        for (int kind = 0; kind < ChartSeriesKindCount; ++kind)
            list.emplace_back(QStringLiteral("propActive.") + ChartSeriesClassOfKind(kind)->ClassName(),
                              QString::fromUtf8(SeriesActive[l]));
    }
    // The lists are moved, not copied, and texts must not be used after this. All three languages
    // go in together under the one owner, so a single removal covers them.
    GlobalResources().AddLanguageTexts(Owner(), std::move(texts));
}

// Takes back what RegisterChartTexts added, for all languages at once. It does not look at the
// table, so rows can be added or dropped without a change here. If this code sits in a library
// that is unloaded, call it before that: the characters of the owner name are static data of the
// library, and a string sharing them would be left pointing at unmapped memory.
void UnRegisterChartTexts()
{
    GlobalResources().RemoveLanguageTexts(Owner());
}
