#!/usr/bin/env python3
"""Writes the help pages shipped beside the program: resources/help/<code>/<page>.htm.

One page per topic of the resource table's help topics plus a start page (index.htm), in
Simplified Chinese, Traditional Chinese (converted from the Simplified texts with OpenCC, s2twp)
and English. The pages are committed, so a build needs neither Python nor OpenCC.
"""
import html, os, subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "help")

# (page, (Simplified Chinese title, paragraphs), (English title, paragraphs))
PAGES = [
("index.htm",
 ("青梧云报表设计器帮助", [
  "青梧云报表设计器用来制作打印模板(.qv3 文件)：在设计页面上放置文本、图片、条形码、二维码、图表等对象，按模板中的示例数据预览，并打印。",
  "窗口有两个标签：“设计”标签是完整的报表设计器，“预览”标签显示模板按示例数据运行的结果。",
  "在任何窗口或对话框中按 F1 会打开与之相关的帮助页面。"]),
 ("Quorvi Report Designer Help", [
  "The Quorvi Report Designer makes print templates (.qv3 files): place text, pictures, barcodes, 2D codes, charts and other objects on the design pages, preview the template against the sample data it carries, and print it.",
  "The window has two tabs: the Design tab holds the full report designer, the Preview tab shows the template run against the sample data.",
  "Press F1 in any window or dialog to open the page about it."])),
("Designer.htm",
 ("设计器窗口", [
  "页面标签的第一个是“代码”(报表脚本)，第二个是“数据”页，其后是报表页和对话框页。在页面标签上单击右键可以新建页面、新建对话框、删除页面或设置页面。",
  "左侧的对象工具栏放置对象：先单击工具按钮，再在页面上单击或拖出对象的大小。“插入Band”按钮打开带区菜单。",
  "对象查看器列出所选对象的属性和事件；数据树列出数据、变量、函数和类，可以拖到页面或代码中；报表树列出报表的全部对象。",
  "Ctrl+Z 撤消，Ctrl+Y 重复，Ctrl+滚轮缩放，方向键选择相邻的对象，Ctrl+方向键移动所选对象，Shift+方向键改变大小。"]),
 ("The designer window", [
  "The first page tab is Code (the report's script), the second the Data page, then the report pages and dialog pages. Right-click a page tab to add a page or a dialog, delete the page or set it up.",
  "The object palette at the left places objects: click a tool button, then click on the page or drag out the object's size. The Insert Band button opens the band menu.",
  "The object inspector lists the properties and events of the selection; the data tree lists data, variables, functions and classes that can be dragged onto the page or into the code; the report tree lists all objects of the report.",
  "Ctrl+Z undoes, Ctrl+Y redoes, Ctrl+wheel zooms, the arrow keys select the neighbouring object, Ctrl+arrow keys move the selection and Shift+arrow keys size it."])),
("Designer_options.htm",
 ("设计器选项", [
  "“视图|选项”对话框设置度量单位(厘米、英寸、像素)、各单位的栅格大小、是否显示栅格和对齐栅格、工作区和工具窗口的颜色、文本编辑器的字体，以及插入对象后是否立即打开其编辑器。",
  "这些设置保存在设计器的设置中，下次启动时依然有效。"]),
 ("Designer options", [
  "The View|Options dialog sets the unit of measurement (centimetres, inches, pixels), the grid size of each unit, whether the grid is shown and objects snap to it, the colours of the work area and the tool windows, the font of the text editors, and whether an object's editor opens right after it is inserted.",
  "The settings are kept with the designer and apply at the next start too."])),
("Report_options.htm",
 ("报表选项", [
  "“报表|选项”对话框的“一般”页设置打印机、份数、是否两遍运行报表以及报表的口令；“描述”页记录报表的名称、作者、版本和说明。",
  "“两遍”运行时，第一遍计算总页数，可在文本中使用 [TotalPages#]。"]),
 ("Report options", [
  "The General page of the Report|Options dialog sets the printer, the number of copies, whether the report runs in two passes and the report's password; the Description page keeps the report's name, author, version and description.",
  "In a two-pass run the first pass counts the pages, so [TotalPages#] can be used in texts."])),
("Page_options.htm",
 ("页面设置", [
  "页面设置对话框选择纸张大小或输入宽度和高度(毫米)，设置方向、四边的边距、分栏数与栏宽，以及纸张来源。",
  "双击页面的空白处或在页面标签上单击右键选“页面设置”即可打开。"]),
 ("Page settings", [
  "The page settings dialog chooses the paper size or takes a width and height in millimetres, and sets the orientation, the four margins, the number and width of columns, and the paper source.",
  "Double-click an empty place of the page, or right-click its tab and choose Page Settings, to open it."])),
("Cross_tab_reports.htm",
 ("交叉表", [
  "交叉表按行和列对数据分组汇总：行的值列在左侧，列的值列在顶部，交叉处是汇总值(合计、平均、最大、最小或计数)。",
  "交叉表会随数据向右和向下扩展，必要时跨越多页。"]),
 ("Cross-tab reports", [
  "A cross-tab groups and totals data by rows and columns: the row values run down the left, the column values across the top, and each cell holds the total (sum, average, maximum, minimum or count).",
  "A cross-tab grows to the right and downwards with its data and spreads over several pages when it must."])),
("Diagrams.htm",
 ("图表", [
  "图表对象从对象工具栏放到页面上，双击它打开图表编辑器。编辑器中“添加”新建一个序列(折线、柱形、饼图等)，并为序列选择数据来源：数据带、固定的数值或脚本。",
  "图表的外观(标题、图例、坐标轴、三维效果)在编辑器下方的属性列表中设置。"]),
 ("Charts", [
  "Place a chart object from the palette and double-click it to open the chart editor. Add creates a series (line, bar, pie and others) and chooses where its values come from: a data band, fixed values or the script.",
  "The chart's look (title, legend, axes, 3D) is set in the property list at the bottom of the editor."])),
("Script.htm",
 ("脚本", [
  "“代码”标签编辑报表的脚本。脚本语言在工具栏的“语言”框中选择；对象的事件(如 OnBeforePrint)在对象查看器的“事件”页中连到脚本过程。",
  "调试：F5 设置断点，F9 运行，F7 或 F8 单步执行，F4 运行到光标处，Ctrl+F2 结束，Ctrl+F7 求值。脚本停住时监视窗口显示监视表达式的值。运行结束后预览窗口显示在最前面。",
  "状态栏显示光标所在的行和列。"]),
 ("Script", [
  "The Code tab edits the report's script. The script language is chosen in the Language box of its toolbar; objects' events (such as OnBeforePrint) are tied to script procedures on the Events page of the object inspector.",
  "Debugging: F5 sets a breakpoint, F9 runs, F7 or F8 steps, F4 runs to the cursor, Ctrl+F2 stops and Ctrl+F7 evaluates. While the script waits, the watch window shows the values of the watched expressions. When the run ends, the preview window comes to the front.",
  "The status bar shows the caret's line and column."])),
("Dialogue_forms.htm",
 ("对话框", [
  "对话框页在报表运行之前显示一个窗口，让用户输入参数。用“新对话框”添加对话框页，然后从对象工具栏放置文本、编辑框、按钮、复选框、列表框、日期等控件。",
  "对话框在设计标签中与报表页一样显示，可以随工作区滚动；拖动右下角的手柄改变对话框的大小。",
  "控件的事件在对象查看器的“事件”页中连到脚本过程。"]),
 ("Dialog forms", [
  "A dialog page shows a window before the report runs, so that the user can enter parameters. New Dialog adds a dialog page; place labels, edit boxes, buttons, check boxes, list boxes, date pickers and other controls on it from the palette.",
  "The dialog is designed inside the Design tab like a report page and scrolls with the work area; drag the grip at its lower right corner to size it.",
  "The controls' events are tied to script procedures on the Events page of the object inspector."])),
("Data_access_components.htm",
 ("数据访问组件", [
  "数据访问组件放在“数据”页上，为报表提供数据库、表和查询。本程序的数据来自模板中的数据结构(DataStruct)：打开模板时每个表成为一个数据库，名称就是表名。",
  "在数据树的“数据”页中可以看到这些数据库和它们的字段，把字段拖到页面上即可建立文本对象。"]),
 ("Data access components", [
  "Data access components sit on the Data page and give the report databases, tables and queries. In this program the data comes from the template's DataStruct section: when a template opens, each table becomes a data set named after the table.",
  "The Data page of the data tree shows these data sets and their fields; drag a field onto the page to make a text object for it."])),
("Variables.htm",
 ("变量", [
  "“报表|变量”打开变量编辑器。变量按类别组织：先新建类别，再在类别下新建变量，每个变量的值是一个表达式。",
  "在文本中用方括号使用变量，如 [变量名]；变量也列在数据树的“变量”页中。"]),
 ("Variables", [
  "Report|Variables opens the variables editor. Variables are kept in categories: add a category first, then variables in it; each variable's value is an expression.",
  "Use a variable in a text between square brackets, as in [Name]; the variables are also listed on the Variables page of the data tree."])),
("Conditional_highlighting.htm",
 ("条件高亮", [
  "文本对象的高亮在条件成立时改变其字体颜色、样式和背景。在文本工具栏中单击“强调”按钮设置条件，例如 [数量] > 100。",
  "可以分别选择条件成立时是否套用字体、填充和外框。"]),
 ("Conditional highlighting", [
  "A text object's highlight changes its font colour, style and background while a condition holds. Click the Highlight button of the text toolbar to set the condition, for example [Quantity] > 100.",
  "Choose whether the font, the fill and the frame apply when the condition holds."])),
("Inserting_aggregate_function.htm",
 ("插入合计函数", [
  "系统文本编辑器插入系统变量或合计函数：选择函数(SUM、AVG、MIN、MAX、COUNT)、数据带和数据字段或表达式，编辑器写出相应的表达式，如 [SUM(<数量>, MasterData1)]。",
  "合计通常放在数据带之后的页尾或群组尾中。"]),
 ("Inserting an aggregate function", [
  "The system text editor inserts a system variable or an aggregate function: choose the function (SUM, AVG, MIN, MAX, COUNT), the data band and the data field or expression, and the editor writes the expression, such as [SUM(<Quantity>, MasterData1)].",
  "Totals usually go into a footer or a group footer after the data band."])),
("Values_formatting.htm",
 ("数值格式", [
  "格式编辑器设置文本对象中数值、日期、时间和布尔值的显示方式：选择类别和格式，或者输入自己的格式字符串，并设置小数分隔符。",
  "例如格式 %2.2f 显示两位小数，dd.mm.yyyy 显示日期。"]),
 ("Formatting values", [
  "The format editor sets how numbers, dates, times and Boolean values show in a text object: choose a category and a format, or type a format string of your own, and set the decimal separator.",
  "For example, the format %2.2f shows two decimals and dd.mm.yyyy shows a date."])),
("Report_with_groups.htm",
 ("分组报表", [
  "分组报表在数据带之前放一个群组首，在其后放一个群组尾。群组首的条件(如 [<客户>])改变时开始新的一组。",
  "双击群组首打开群组编辑器，设置条件、是否保持在一起以及是否每组另起一页。"]),
 ("Reports with groups", [
  "A grouped report has a group header before the data band and a group footer after it. A new group starts whenever the header's condition (such as [<Customer>]) changes.",
  "Double-click the group header to open the group editor: set the condition, whether a group is kept together and whether each group starts a new page."])),
("Picture_object.htm",
 ("图片对象", [
  "图片对象显示 BMP、JPEG、PNG、GIF、EMF 或 WMF 图片。双击它打开图片编辑器，载入、清除或复制图片。",
  "图片也可以来自数据字段；“拉伸”“居中”和“保持比例”属性决定图片在对象中的大小和位置。"]),
 ("The picture object", [
  "A picture object shows a BMP, JPEG, PNG, GIF, EMF or WMF picture. Double-click it to open the picture editor, where a picture is loaded, cleared or copied.",
  "The picture can also come from a data field; the Stretched, Center and KeepAspectRatio properties decide its size and place in the object."])),
("Text_object.htm",
 ("文本对象", [
  "文本对象显示固定的文本以及方括号中的表达式，如 发票号: [<编号>]。双击它打开文本编辑器；文本工具栏设置字体、颜色和对齐方式，外框工具栏设置外框和背景。",
  "拉伸模式让对象随内容加高；“自动宽度”让对象随内容加宽。"]),
 ("The text object", [
  "A text object shows fixed text and expressions between square brackets, such as Invoice: [<Number>]. Double-click it to open the text editor; the text toolbar sets the font, colour and alignment, the frame toolbar the frame and the background.",
  "Stretching makes the object grow with its content in height; AutoWidth makes it grow in width."])),
("TqvxADOQuery.htm",
 ("SQL 查询", [
  "SQL 编辑器编辑查询的 SQL 语句。语句中可以使用参数，参数的值在查询的 Params 属性中设置。",
  "查询打开后，它的字段列在数据树中，可以拖到页面上。"]),
 ("SQL queries", [
  "The SQL editor edits the query's SQL statement. The statement may use parameters, whose values are set in the query's Params property.",
  "Once the query is open, its fields are listed in the data tree and can be dragged onto the page."])),
]

LANGS = [("zh_CN", "zh-CN", 0), ("zh_TW", "zh-TW", 0), ("en", "en", 1)]
HOME = {"zh_CN": "帮助首页", "zh_TW": "說明首頁", "en": "Help start page"}
TOPICS = {"zh_CN": "主题", "zh_TW": "主題", "en": "Topics"}


def to_traditional(texts):
    joined = "\n".join(texts) + "\n"
    res = subprocess.run(["opencc", "-c", "s2twp.json"], input=joined.encode("utf-8"), capture_output=True, check=True)
    out = res.stdout.decode("utf-8").split("\n")[:-1]
    assert len(out) == len(texts)
    return out


def main():
    simplified = []
    for _, (title, paras), _ in PAGES:
        simplified.append(title)
        simplified.extend(paras)
    traditional = iter(to_traditional(simplified))
    texts = {"zh_CN": [], "zh_TW": [], "en": []}
    for _, (title, paras), (etitle, eparas) in PAGES:
        texts["zh_CN"].append((title, paras))
        texts["zh_TW"].append((next(traditional), [next(traditional) for _ in paras]))
        texts["en"].append((etitle, eparas))
    for code, lang, _ in LANGS:
        folder = os.path.join(OUT, code)
        os.makedirs(folder, exist_ok=True)
        for i, (page, _, _) in enumerate(PAGES):
            title, paras = texts[code][i]
            body = ["<h1>%s</h1>" % html.escape(title)]
            body += ["<p>%s</p>" % html.escape(p) for p in paras]
            if page == "index.htm":
                body.append("<h2>%s</h2>" % TOPICS[code])
                body.append("<ul>")
                for j, (other, _, _) in enumerate(PAGES[1:], 1):
                    body.append('<li><a href="%s">%s</a></li>' % (other, html.escape(texts[code][j][0])))
                body.append("</ul>")
            else:
                body.append('<p><a href="index.htm">%s</a></p>' % HOME[code])
            doc = ("<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
                   "<style>body{font-family:sans-serif;max-width:46em;margin:2em auto;line-height:1.6}</style>\n"
                   "</head>\n<body>\n%s\n</body>\n</html>\n") % (lang, html.escape(title), "\n".join(body))
            with open(os.path.join(folder, page), "w", encoding="utf-8", newline="\n") as f:
                f.write(doc)
    print(len(PAGES), "pages in", len(LANGS), "languages")


if __name__ == "__main__":
    main()
