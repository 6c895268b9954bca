<?xml version="1.0" encoding="utf-8" standalone="no"?>
<Resources CodePage="936">
  <StrRes Name="1" Text="确定"/>
  <StrRes Name="2" Text="取消"/>
  <StrRes Name="3" Text="全部"/>
  <StrRes Name="4" Text="本页"/>
  <StrRes Name="5" Text="页:"/>
  <StrRes Name="6" Text="帮助"/>
  <StrRes Name="7" Text="是"/>
  <StrRes Name="8" Text="否"/>
  <StrRes Name="9" Text="输入页数/文件范围，并以逗号分隔(例如:1,3,5-12)"/>
  <StrRes Name="100" Text="预览"/>
  <StrRes Name="101" Text="打印"/>
  <StrRes Name="102" Text="打印报表"/>
  <StrRes Name="103" Text="打开"/>
  <StrRes Name="104" Text="打开报表文件"/>
  <StrRes Name="105" Text="保存"/>
  <StrRes Name="106" Text="保存报表文件"/>
  <StrRes Name="107" Text="导出"/>
  <StrRes Name="108" Text="导出到其他格式"/>
  <StrRes Name="109" Text="寻找"/>
  <StrRes Name="110" Text="在报表中寻找文本"/>
  <StrRes Name="111" Text="整页"/>
  <StrRes Name="112" Text="显示整页"/>
  <StrRes Name="113" Text="页宽"/>
  <StrRes Name="114" Text="按页宽显示"/>
  <StrRes Name="115" Text="100%"/>
  <StrRes Name="116" Text="按实际大小显示"/>
  <StrRes Name="117" Text="两页"/>
  <StrRes Name="118" Text="并排显示两页"/>
  <StrRes Name="119" Text="显示比例"/>
  <StrRes Name="120" Text="页面设置"/>
  <StrRes Name="121" Text="修改页面设置"/>
  <StrRes Name="122" Text="关闭"/>
  <StrRes Name="123" Text="关闭预览窗口"/>
  <StrRes Name="124" Text="放大"/>
  <StrRes Name="125" Text="放大显示"/>
  <StrRes Name="126" Text="缩小"/>
  <StrRes Name="127" Text="缩小显示"/>
  <StrRes Name="128" Text="大纲"/>
  <StrRes Name="129" Text="报表大纲"/>
  <StrRes Name="130" Text="缩略图"/>
  <StrRes Name="131" Text="显示缩略图"/>
  <StrRes Name="132" Text="编辑页"/>
  <StrRes Name="133" Text="编辑当前页"/>
  <StrRes Name="134" Text="首页"/>
  <StrRes Name="135" Text="转到首页"/>
  <StrRes Name="136" Text="前页"/>
  <StrRes Name="137" Text="转到前一页"/>
  <StrRes Name="138" Text="次页"/>
  <StrRes Name="139" Text="转到下一页"/>
  <StrRes Name="140" Text="末页"/>
  <StrRes Name="141" Text="转到末页"/>
  <StrRes Name="142" Text="页数"/>
  <StrRes Name="150" Text="全屏"/>
  <StrRes Name="151" Text="导出PDF格式"/>
  <StrRes Name="152" Text="发送E-mail"/>
  <StrRes Name="200" Text="打印"/>
  <StrRes Name="201" Text="打印机"/>
  <StrRes Name="202" Text="页 "/>
  <StrRes Name="203" Text="份数"/>
  <StrRes Name="204" Text="自动分页(&#38;T)"/>
  <StrRes Name="205" Text="份数(&#38;C)"/>
  <StrRes Name="206" Text="打印"/>
  <StrRes Name="207" Text="!其它"/>
  <StrRes Name="208" Text="位置:"/>
  <StrRes Name="209" Text="属性(&#38;P)"/>
  <StrRes Name="210" Text="输出至文件(&#38;L)"/>
  <StrRes Name="211" Text="!顺序"/>
  <StrRes Name="212" Text="名称:"/>
  <StrRes Name="213" Text="打印模式"/>
  <StrRes Name="214" Text="纸上打印"/>
  <StrRes Name="216" Text="双份"/>
  <StrRes Name="300" Text="寻找文本"/>
  <StrRes Name="301" Text="寻找目标:"/>
  <StrRes Name="302" Text="选项"/>
  <StrRes Name="303" Text="替换"/>
  <StrRes Name="304" Text="起点"/>
  <StrRes Name="305" Text="区分大小写"/>
  <StrRes Name="400" Text="页面设置"/>
  <StrRes Name="401" Text="宽度"/>
  <StrRes Name="402" Text="高度"/>
  <StrRes Name="403" Text="纸张大小"/>
  <StrRes Name="404" Text="打印方向"/>
  <StrRes Name="405" Text="左"/>
  <StrRes Name="406" Text="上"/>
  <StrRes Name="407" Text="右"/>
  <StrRes Name="408" Text="下"/>
  <StrRes Name="409" Text="边距"/>
  <StrRes Name="410" Text="纵向"/>
  <StrRes Name="411" Text="横向"/>
  <StrRes Name="412" Text="其它"/>
  <StrRes Name="413" Text="套用本页"/>
  <StrRes Name="414" Text="套用全部页面"/>
  <StrRes Name="500" Text="正在打印"/>
  <StrRes Name="501" Text="打印中..."/>
  <StrRes Name="502" Text="页"/>
  <StrRes Name="503" Text="份"/>
  <StrRes Name="504" Text="打印机:"/>
  <StrRes Name="505" Text="取消打印"/>
  <StrRes Name="506" Text="正在准备打印..."/>
  <StrRes Name="507" Text="打印至文件"/>
  <StrRes Name="508" Text="文件名:"/>
  <StrRes Name="509" Text="打印机文件"/>
  <StrRes Name="510" Text="打印机文件 (*.prn)|*.prn"/>
  <StrRes Name="600" Text="全部展开"/>
  <StrRes Name="601" Text="全部闭合"/>
  <StrRes Name="zmPageWidth" Text="页宽"/>
  <StrRes Name="zmWholePage" Text="整页"/>
  <StrRes Name="ppAll" Text="范围中所有页面"/>
  <StrRes Name="ppOdd" Text="奇数页"/>
  <StrRes Name="ppEven" Text="偶数页"/>
  <StrRes Name="pgDefault" Text="默认"/>
  <StrRes Name="pmDefault" Text="默认"/>
  <StrRes Name="pmSplit" Text="切分大页"/>
  <StrRes Name="pmJoin" Text="连接小页"/>
  <StrRes Name="pmScale" Text="比列"/>
  <StrRes Name="poDirect" Text="!直接 (1-9)"/>
  <StrRes Name="poReverse" Text="!反转 (9-1)"/>
  <StrRes Name="mbConfirm" Text="确认"/>
  <StrRes Name="mbError" Text="错误"/>
  <StrRes Name="mbInfo" Text="资讯"/>
  <StrRes Name="mbWarning" Text="警告"/>
  <StrRes Name="xrCantFindClass" Text="不明的类别"/>
  <StrRes Name="prVirtual" Text="虚拟"/>
  <StrRes Name="prDefault" Text="预设"/>
  <StrRes Name="prCustom" Text="自定"/>
  <StrRes Name="enUnconnHeader" Text="未连接至表首"/>
  <StrRes Name="enUnconnGroup" Text="群组未连接至数据库"/>
  <StrRes Name="enUnconnGFooter" Text="没有群组表尾er for"/>
  <StrRes Name="enBandPos" Text="Band的位置错误:"/>
  <StrRes Name="dbNotConn" Text="数据库 %s 未连接至数据库"/>
  <StrRes Name="dbFldNotFound" Text="字段不存在:"/>
  <StrRes Name="clDSNotIncl" Text="(数据库未加入至 Report.DataSets)"/>
  <StrRes Name="clUnknownVar" Text="未知的变量或数据库字段:"/>
  <StrRes Name="clScrError" Text="Script 错误在 %s: %s"/>
  <StrRes Name="clDSNotExist" Text="数据库 &#34;%s&#34; 不存在"/>
  <StrRes Name="clErrors" Text="发生下列的错误:"/>
  <StrRes Name="clExprError" Text="运算式错误"/>
  <StrRes Name="clQP3files" Text="报表文件"/>
  <StrRes Name="clComprPreparedRepFilter" Text="Compressed prepared report (*.qp3)|*.qp3"/>
  <StrRes Name="clSaving" Text="保存文件..."/>
  <StrRes Name="clCancel" Text="取消"/>
  <StrRes Name="clClose" Text="关闭(&#38;X)"/>
  <StrRes Name="clPrinting" Text="打印页"/>
  <StrRes Name="clLoading" Text="载入文件..."/>
  <StrRes Name="clPageOf" Text="页 %d / %d"/>
  <StrRes Name="clOf" Text="/ %d"/>
  <StrRes Name="clFirstPass" Text="第一次处理过程: 页 "/>
  <StrRes Name="clNoPrinters" Text="在你的系统没有安装打印机"/>
  <StrRes Name="clDecompressError" Text="Stream 解压缩发生错误"/>
  <StrRes Name="prRunningFirst" Text="第一次过程: 页 %d"/>
  <StrRes Name="prRunning" Text="准备页 %d"/>
  <StrRes Name="prPrinting" Text="打印页 %d"/>
  <StrRes Name="prExporting" Text="导出页 %d"/>
  <StrRes Name="uCm" Text="cm"/>
  <StrRes Name="uInch" Text="in"/>
  <StrRes Name="uPix" Text="px"/>
  <StrRes Name="uChar" Text="chr"/>
  <StrRes Name="dupDefault" Text="默认"/>
  <StrRes Name="dupVert" Text="垂直"/>
  <StrRes Name="dupHorz" Text="水平"/>
  <StrRes Name="dupSimpl" Text="Simplex"/>
  <StrRes Name="crFillMx" Text="填充交叉表..."/>
  <StrRes Name="crBuildMx" Text="建立交叉表..."/>
  <StrRes Name="SLangNotFound" Text="找不到 '%s' 语言"/>
  <StrRes Name="SInvalidLanguage" Text="无效的语言定义"/>
  <StrRes Name="SIdRedeclared" Text="标识符重复声明: "/>
  <StrRes Name="SUnknownType" Text="未知的类型: "/>
  <StrRes Name="SIncompatibleTypes" Text="类型不兼容"/>
  <StrRes Name="SIdUndeclared" Text="未声明的标识符: "/>
  <StrRes Name="SClassRequired" Text="需要类(class)类型"/>
  <StrRes Name="SIndexRequired" Text="需要索引"/>
  <StrRes Name="SStringError" Text="字符串没有属性或方法"/>
  <StrRes Name="SClassError" Text="类 %s 没有默认属性"/>
  <StrRes Name="SArrayRequired" Text="需要数组类型"/>
  <StrRes Name="SVarRequired" Text="需要变量"/>
  <StrRes Name="SNotEnoughParams" Text="实际参数不足"/>
  <StrRes Name="STooManyParams" Text="实际参数过多"/>
  <StrRes Name="SLeftCantAssigned" Text="左边不能被赋值"/>
  <StrRes Name="SForError" Text="For 循环变量必须是数值变量"/>
  <StrRes Name="SEventError" Text="事件句柄必须是过程(procedure)"/>
  <StrRes Name="clStrNotFound" Text="文本未找支"/>
  <StrRes Name="clCantRen" Text="无法重命名%s, 它是在上级报表中被引入的"/>
  <StrRes Name="clCirRefNotAllow" Text="不允许循环引用"/>
  <StrRes Name="clDupName" Text="名称重复"/>
  <StrRes Name="clErrorInExp" Text="表达式错误:"/>
  <StrRes Name="expMtm" Text="已超时"/>
  <StrRes Name="erInvalidImg" Text="无效图片格式"/>
  <StrRes Name="ReportTitle" Text="ReportTitle"/>
  <StrRes Name="ReportSummary" Text="ReportSummary"/>
  <StrRes Name="PageHeader" Text="PageHeader"/>
  <StrRes Name="PageFooter" Text="PageFooter"/>
  <StrRes Name="Header" Text="Header"/>
  <StrRes Name="Footer" Text="Footer"/>
  <StrRes Name="MasterData" Text="MasterData"/>
  <StrRes Name="DetailData" Text="DetailData"/>
  <StrRes Name="SubdetailData" Text="SubdetailData"/>
  <StrRes Name="Data4" Text="Data4"/>
  <StrRes Name="Data5" Text="Data5"/>
  <StrRes Name="Data6" Text="Data6"/>
  <StrRes Name="GroupHeader" Text="GroupHeader"/>
  <StrRes Name="GroupFooter" Text="GroupFooter"/>
  <StrRes Name="Child" Text="Child"/>
  <StrRes Name="ColumnHeader" Text="ColumnHeader"/>
  <StrRes Name="ColumnFooter" Text="ColumnFooter"/>
  <StrRes Name="Overlay" Text="Overlay"/>
  <StrRes Name="2_5_interleaved" Text="2_5_interleaved"/>
  <StrRes Name="2_5_industrial" Text="2_5_industrial"/>
  <StrRes Name="2_5_matrix" Text="2_5_matrix"/>
  <StrRes Name="Code39" Text="Code39"/>
  <StrRes Name="Code39 Extended" Text="Code39 Extended"/>
  <StrRes Name="Code128A" Text="Code128A"/>
  <StrRes Name="Code128B" Text="Code128B"/>
  <StrRes Name="Code128C" Text="Code128C"/>
  <StrRes Name="Code93" Text="Code93"/>
  <StrRes Name="Code93 Extended" Text="Code93 Extended"/>
  <StrRes Name="MSI" Text="MSI"/>
  <StrRes Name="PostNet" Text="PostNet"/>
  <StrRes Name="Codebar" Text="Codebar"/>
  <StrRes Name="EAN8" Text="EAN8"/>
  <StrRes Name="EAN13" Text="EAN13"/>
  <StrRes Name="UPC_A" Text="UPC_A"/>
  <StrRes Name="UPC_E0" Text="UPC_E0"/>
  <StrRes Name="UPC_E1" Text="UPC_E1"/>
  <StrRes Name="UPC Supp2" Text="UPC Supp2"/>
  <StrRes Name="UPC Supp5" Text="UPC Supp5"/>
  <StrRes Name="EAN128A" Text="EAN128A"/>
  <StrRes Name="EAN128B" Text="EAN128B"/>
  <StrRes Name="EAN128C" Text="EAN128C"/>
  <StrRes Name="rpEditRep" Text="编辑报表..."/>
  <StrRes Name="rpEditAlias" Text="编辑别名..."/>
  <StrRes Name="rave0" Text="Rave 报表文件 (*.rav)|*.rav"/>
  <StrRes Name="rave1" Text="导入 Rave 报表"/>
  <StrRes Name="rave2" Text="无法导入报表: %s"/>
  <StrRes Name="rave3" Text="正在导入..."/>
  <StrRes Name="rave4" Text="导入完成"/>
  <StrRes Name="sysInvalidFloat" Text="'%1' 不是有效的浮点数"/>
  <StrRes Name="sysInvalidInteger" Text="'%1' 不是有效的整数"/>
  <StrRes Name="sysInvalidDate" Text="'%1' 不是有效的日期"/>
  <StrRes Name="sysInvalidTime" Text="'%1' 不是有效的时间"/>
  <StrRes Name="sysInvalidDateTime" Text="'%1' 不是有效的日期时间"/>
  <StrRes Name="sysReadError" Text="数据流读取错误"/>
  <StrRes Name="sysWriteError" Text="数据流写入错误"/>
  <StrRes Name="sysSeekError" Text="数据流定位错误"/>
  <StrRes Name="sysInvalidStream" Text="无效的数据流格式"/>
  <StrRes Name="sysInvalidPropertyValue" Text="无效属性值"/>
  <StrRes Name="sysListIndexError" Text="列表索引越界 (%1)"/>
  <StrRes Name="sysRangeError" Text="范围检查错误"/>
  <StrRes Name="sysOverflow" Text="浮点数溢出"/>
  <StrRes Name="sysZeroDivide" Text="浮点数除以零"/>
  <StrRes Name="sysInvalidOp" Text="无效的浮点运算"/>
  <StrRes Name="sysInvalidVarOp" Text="无效的变体运算"/>
  <StrRes Name="sysUnknownProperty" Text="属性 %1 不存在"/>
  <StrRes Name="sysClassNotFound" Text="找不到类 %1"/>
  <StrRes Name="sysFieldNotFound" Text="找不到字段 '%1'"/>
  <StrRes Name="sysFieldValue" Text="字段 '%1' 的值无效"/>
  <StrRes Name="sysNotEditing" Text="数据集不在编辑或插入状态"/>
  <StrRes Name="sysRecordNotFound" Text="找不到记录"/>
  <StrRes Name="sysOutOfMemory" Text="内存不足"/>
  <StrRes Name="sysIdentExpected" Text="缺少标识符"/>
  <StrRes Name="sysOperatorExpected" Text="缺少运算符"/>
  <StrRes Name="sysInvalidFileFormat" Text="无效的文件格式"/>
  <StrRes Name="sysInvalidMetafile" Text="无效的图元文件数据"/>
  <StrRes Name="sysUnknownExtension" Text="未知的图片文件扩展名 (.%1)"/>
  <StrRes Name="sysUnknownPicture" Text="不支持的图片格式: %1"/>
  <StrRes Name="sysInvalidImage" Text="无效的 %1 图片数据"/>
  <StrRes Name="sysCannotWrite" Text="无法写入 %1"/>
  <StrRes Name="sysCannotOpen" Text="无法打开文件 &#34;%1&#34;"/>
  <StrRes Name="sysMoreLines" Text="……另有 %1 行"/>
  <StrRes Name="sysInvalidName" Text="'%1' 不是有效的组件名称"/>
  <StrRes Name="sysDuplicateName" Text="已经有名为 %1 的组件"/>
  <StrRes Name="sysCannotCreate" Text="无法创建文件 &#34;%1&#34;"/>
  <StrRes Name="sysDuplicateFieldName" Text="字段名 '%1' 重复"/>
  <StrRes Name="sysFieldRange" Text="%1 不是字段 '%2' 的有效值，允许的范围是 %3 到 %4"/>
  <StrRes Name="sysInvalidBoolField" Text="'%1' 不是字段 '%2' 的有效布尔值"/>
  <StrRes Name="sysInvalidBool" Text="'%1' 不是有效的布尔值"/>
  <StrRes Name="sysFieldAccess" Text="不能以 %2 类型访问字段 '%1'"/>
  <StrRes Name="sysDataSetClosed" Text="不能对已关闭的数据集执行此操作"/>
  <StrRes Name="sysDataSetEmpty" Text="不能对空数据集执行此操作"/>
  <StrRes Name="sysCircularDataLink" Text="不允许循环的数据链接"/>
  <StrRes Name="sysFieldReadOnly" Text="字段 '%1' 不能修改"/>
  <StrRes Name="sysUnknownFieldType" Text="字段 '%1' 的类型未知"/>
  <StrRes Name="sysUnsupportedFieldType" Text="不支持字段 '%1' 的类型"/>
  <StrRes Name="sysFieldRequired" Text="字段 '%1' 必须有值"/>
  <StrRes Name="sysNoFieldDefs" Text="缺少字段定义，无法创建数据集"/>
  <StrRes Name="sysFieldNameMissing" Text="缺少字段名"/>
  <StrRes Name="sysFilterError" Text="过滤表达式未正确结束或无效：%1"/>
  <StrRes Name="sysInvalidField" Text="无效的字段"/>
  <StrRes Name="sysNoDataPacket" Text="缺少数据提供者或数据包"/>
  <StrRes Name="sysParamNotFound" Text="找不到参数 '%1'"/>
  <StrRes Name="sysJsonNoValue" Text="没有 JSON 值"/>
  <StrRes Name="sysJsonTrailingText" Text="JSON 值后面还有多余的文本"/>
  <StrRes Name="sysJsonComment" Text="注释没有结束"/>
  <StrRes Name="sysJsonTooLong" Text="JSON 文本超过 %1 个字符"/>
  <StrRes Name="sysJsonTooMany" Text="JSON 文本中的值超过 %1 个"/>
  <StrRes Name="sysJsonTooDeep" Text="JSON 嵌套超过 %1 层"/>
  <StrRes Name="sysJsonWord" Text="意外的单词 &#34;%1&#34;"/>
  <StrRes Name="sysJsonEnd" Text="JSON 文本意外结束"/>
  <StrRes Name="sysJsonCharacter" Text="意外的字符 &#34;%1&#34;"/>
  <StrRes Name="sysJsonColon" Text="成员名后面缺少 &#34;:&#34;"/>
  <StrRes Name="sysJsonString" Text="字符串没有结束"/>
  <StrRes Name="sysJsonControl" Text="字符串中有控制字符"/>
  <StrRes Name="sysJsonEscape" Text="字符串中有无效的转义"/>
  <StrRes Name="sysJsonUnicodeEscape" Text="字符串中有无效的 \u 转义"/>
  <StrRes Name="sysJsonLeadingZero" Text="无效的数字（以零开头）"/>
  <StrRes Name="sysJsonNumber" Text="无效的数字"/>
  <StrRes Name="sysJsonRange" Text="数字超出范围"/>
  <StrRes Name="clDecryptError" Text="解密时发生错误"/>
  <StrRes Name="obDataPage" Text="数据页"/>
  <StrRes Name="clNoHelpBrowser" Text="没有可以打开帮助页面的浏览器。帮助页面在:"/>
  <StrRes Name="clReportRunning" Text="报表正在运行，现在不能清除或载入。"/>
  <StrRes Name="propActive" Text="设置是否打开数据库(DataSet)。"/>
  <StrRes Name="propActive.TqvxHighlight" Text="是否启动高亮功能。"/>
  <StrRes Name="propAliasName" Text="数据库的别名。"/>
  <StrRes Name="propAlign" Text="对象相对于父对象的对齐方式。"/>
  <StrRes Name="propAlignment" Text="文本的对齐方式。"/>
  <StrRes Name="propAllowAllUp" Text="是否允许同组的按钮全部处于弹起状态。"/>
  <StrRes Name="propAllowEdit" Text="是否允许在预览窗口中编辑对象的内容。"/>
  <StrRes Name="propAllowExpressions" Text="是否允许文本中包含运算式。"/>
  <StrRes Name="propAllowGrayed" Text="是否允许复选框处于灰色(不确定)状态。"/>
  <StrRes Name="propAllowHTMLTags" Text="是否允许文本中使用HTML标记。"/>
  <StrRes Name="propAllowSplit" Text="是否允许band在页面间切分。"/>
  <StrRes Name="propAuthor" Text="报表的作者。"/>
  <StrRes Name="propAutoSize.TqvxPictureView" Text="是否按图片大小自动调整对象大小。"/>
  <StrRes Name="propAutoWidth" Text="是否按文本自动调整对象宽度。"/>
  <StrRes Name="propBackPicture" Text="页面的背景图片。"/>
  <StrRes Name="propBarType" Text="条形码的类型。"/>
  <StrRes Name="propBevelInner" Text="内斜面的样式。"/>
  <StrRes Name="propBevelOuter" Text="外斜面的样式。"/>
  <StrRes Name="propBevelWidth" Text="斜面的宽度。"/>
  <StrRes Name="propBorder" Text="是否显示边框。"/>
  <StrRes Name="propBorderStyle" Text="窗口的边框样式。"/>
  <StrRes Name="propBottomMargin" Text="页面的下边距。"/>
  <StrRes Name="propBrushStyle" Text="填充的画刷样式。"/>
  <StrRes Name="propCalcCheckSum" Text="是否自动计算条形码的校验位。"/>
  <StrRes Name="propCancel" Text="按Esc键时是否按下此按钮。"/>
  <StrRes Name="propCaption" Text="控件的标题。"/>
  <StrRes Name="propCellFields" Text="交叉表单元格的字段名称。"/>
  <StrRes Name="propCellLevels" Text="交叉表单元格的层数。"/>
  <StrRes Name="propCenter" Text="是否将图片置于对象中间。"/>
  <StrRes Name="propCharset" Text="字体的字符集。"/>
  <StrRes Name="propCharSpacing" Text="字符之间的间距。"/>
  <StrRes Name="propCheckColor" Text="复选标记的颜色。"/>
  <StrRes Name="propChecked" Text="是否处于选中状态。"/>
  <StrRes Name="propCheckStyle" Text="复选标记的样式。"/>
  <StrRes Name="propChild" Text="连接到此band的子band。"/>
  <StrRes Name="propClipped" Text="是否裁剪超出对象范围的内容。"/>
  <StrRes Name="propCollate" Text="打印多份时是否自动分页。"/>
  <StrRes Name="propColor.TFont" Text="字体的颜色。"/>
  <StrRes Name="propColor" Text="对象的颜色。"/>
  <StrRes Name="propColor.TqvxFrame" Text="外框的颜色。"/>
  <StrRes Name="propColor.TqvxHighlight" Text="高亮时的背景颜色。"/>
  <StrRes Name="propColumnFields" Text="交叉表列的字段名称。"/>
  <StrRes Name="propColumnGap" Text="栏之间的间距。"/>
  <StrRes Name="propColumnLevels" Text="交叉表列的层数。"/>
  <StrRes Name="propColumns" Text="栏的数目。"/>
  <StrRes Name="propColumnWidth" Text="栏的宽度。"/>
  <StrRes Name="propCondition" Text="条件运算式。"/>
  <StrRes Name="propCondition.TqvxHighlight" Text="启动高亮的条件运算式。"/>
  <StrRes Name="propConnected" Text="是否已连接至数据库。"/>
  <StrRes Name="propConvertNulls" Text="是否将空值(Null)转换为0或空字符串。"/>
  <StrRes Name="propCopies" Text="打印的份数。"/>
  <StrRes Name="propCursor" Text="鼠标指针在对象上的形状。"/>
  <StrRes Name="propDatabaseName" Text="数据库的名称。"/>
  <StrRes Name="propDataField" Text="对象所连接的数据字段。"/>
  <StrRes Name="propDataSet" Text="对象所连接的数据库(DataSet)。"/>
  <StrRes Name="propDate" Text="日期值。"/>
  <StrRes Name="propDateFormat" Text="日期的显示格式。"/>
  <StrRes Name="propDecimalSeparator" Text="小数点分隔字元。"/>
  <StrRes Name="propDefault" Text="按Enter键时是否按下此按钮。"/>
  <StrRes Name="propDefHeight" Text="行的默认高度。"/>
  <StrRes Name="propDescription.TqvxReportOptions" Text="报表的描述。"/>
  <StrRes Name="propDescription" Text="对象的描述。"/>
  <StrRes Name="propDiagonal" Text="是否为斜线。"/>
  <StrRes Name="propDisplayFormat" Text="值的显示格式。"/>
  <StrRes Name="propDoublePass" Text="报表是否进行两遍处理。"/>
  <StrRes Name="propDown" Text="按钮是否处于按下状态。"/>
  <StrRes Name="propDownThenAcross" Text="是否先纵向再横向打印大页面。"/>
  <StrRes Name="propDriverName" Text="数据库驱动程序的名称。"/>
  <StrRes Name="propDropShadow" Text="是否显示阴影。"/>
  <StrRes Name="propDuplex" Text="双面打印的方式。"/>
  <StrRes Name="propEditMask" Text="输入掩码。"/>
  <StrRes Name="propEnabled" Text="控件是否可用。"/>
  <StrRes Name="propEngineOptions" Text="报表引擎的选项。"/>
  <StrRes Name="propExpression" Text="运算式。"/>
  <StrRes Name="propExpressionDelimiters" Text="文本中运算式的分隔符号。"/>
  <StrRes Name="propFieldAliases" Text="字段的别名。"/>
  <StrRes Name="propFilter" Text="数据过滤条件。"/>
  <StrRes Name="propFiltered" Text="是否启用数据过滤。"/>
  <StrRes Name="propFlowTo" Text="文本溢出时接续显示的文本对象。"/>
  <StrRes Name="propFont" Text="对象的字体。"/>
  <StrRes Name="propFooterAfterEach" Text="是否在每一行数据后显示脚注。"/>
  <StrRes Name="propFormatStr" Text="格式字串。"/>
  <StrRes Name="propFrame" Text="对象的外框。"/>
  <StrRes Name="propGapX" Text="文本与左边框之间的间距。"/>
  <StrRes Name="propGapY" Text="文本与上边框之间的间距。"/>
  <StrRes Name="propGlyph" Text="按钮上的图片。"/>
  <StrRes Name="propGroupIndex" Text="按钮所属的组编号。"/>
  <StrRes Name="propHAlign" Text="文本的水平对齐方式。"/>
  <StrRes Name="propHeight" Text="对象的高度。"/>
  <StrRes Name="propHideZeros" Text="是否隐藏值为0的数字。"/>
  <StrRes Name="propHighlight" Text="条件高亮的设置。"/>
  <StrRes Name="propIndexName" Text="索引的名称。"/>
  <StrRes Name="propInitString" Text="打印机的初始化字符串。"/>
  <StrRes Name="propItems" Text="列表中的项目。"/>
  <StrRes Name="propKeepAspectRatio" Text="缩放图片时是否保持纵横比率。"/>
  <StrRes Name="propKeepChild" Text="是否与子band保持在同一页。"/>
  <StrRes Name="propKeepFooter" Text="是否与脚注保持在同一页。"/>
  <StrRes Name="propKeepTogether" Text="是否将群组保持在同一页。"/>
  <StrRes Name="propKind.TqvxFormat" Text="值的格式类别。"/>
  <StrRes Name="propKind" Text="对象的类别。"/>
  <StrRes Name="propLargeDesignHeight" Text="在设计模式中是否使用大的页面高度。"/>
  <StrRes Name="propLayout" Text="图片与标题的相对位置。"/>
  <StrRes Name="propLeft" Text="对象的左边位置。"/>
  <StrRes Name="propLeftMargin" Text="页面的左边距。"/>
  <StrRes Name="propLines" Text="文本的行。"/>
  <StrRes Name="propLineSpacing" Text="行之间的间距。"/>
  <StrRes Name="propLoginPrompt" Text="连接时是否显示登录对话框。"/>
  <StrRes Name="propMargin" Text="图片与边框之间的间距。"/>
  <StrRes Name="propMaster" Text="主数据库(DataSet)。"/>
  <StrRes Name="propMasterFields" Text="主从关系的字段。"/>
  <StrRes Name="propMaxLength" Text="可输入的最大字符数。"/>
  <StrRes Name="propMaxWidth" Text="栏的最大宽度。"/>
  <StrRes Name="propMemo" Text="文本内容。"/>
  <StrRes Name="propMinWidth" Text="栏的最小宽度。"/>
  <StrRes Name="propMirrorMargins" Text="双面打印时是否对称左右边距。"/>
  <StrRes Name="propModalResult" Text="按下按钮后对话框返回的结果。"/>
  <StrRes Name="propName.TFont" Text="字体的名称。"/>
  <StrRes Name="propName.TqvxReportOptions" Text="报表的名称。"/>
  <StrRes Name="propName" Text="对象的名称。"/>
  <StrRes Name="propNumGlyphs" Text="按钮图片中的图像数目。"/>
  <StrRes Name="propOpenDataSource" Text="打印报表时是否自动打开数据源。"/>
  <StrRes Name="propOrientation" Text="页面的打印方向。"/>
  <StrRes Name="propOutlineText" Text="报表大纲中显示的文本。"/>
  <StrRes Name="propOutlineVisible" Text="是否显示报表大纲。"/>
  <StrRes Name="propOutlineWidth" Text="报表大纲的宽度。"/>
  <StrRes Name="propPageNumbers.TqvxPrintOptions" Text="要打印的页码。"/>
  <StrRes Name="propPaperHeight" Text="纸张的高度。"/>
  <StrRes Name="propPaperWidth" Text="纸张的宽度。"/>
  <StrRes Name="propParagraphGap" Text="段落首行的缩进。"/>
  <StrRes Name="propParams.TqvxBDEDatabase" Text="数据库的连接参数。"/>
  <StrRes Name="propParams" Text="查询的参数。"/>
  <StrRes Name="propParentFont" Text="是否使用父对象的字体。"/>
  <StrRes Name="propPassword" Text="报表的密码。"/>
  <StrRes Name="propPasswordChar" Text="输入密码时显示的字符。"/>
  <StrRes Name="propPicture" Text="对象的图片。"/>
  <StrRes Name="propPicture.TqvxReportOptions" Text="报表的图像。"/>
  <StrRes Name="propPosition" Text="条形码文本的位置。"/>
  <StrRes Name="propPreviewOptions" Text="预览窗口的选项。"/>
  <StrRes Name="propPrintable" Text="对象是否可打印。"/>
  <StrRes Name="propPrintChildIfInvisible" Text="band不可见时是否打印其子band。"/>
  <StrRes Name="propPrinter" Text="打印报表所用的打印机。"/>
  <StrRes Name="propPrintIfDetailEmpty" Text="明细数据为空时是否打印此band。"/>
  <StrRes Name="propPrintIfEmpty" Text="数据库为空时是否打印报表。"/>
  <StrRes Name="propPrintOnFirstPage" Text="是否在第一页上打印。"/>
  <StrRes Name="propPrintOnLastPage" Text="是否在最后一页上打印。"/>
  <StrRes Name="propPrintOnParent" Text="是否在父对象上打印。"/>
  <StrRes Name="propPrintOnPreviousPage" Text="是否接着前一页打印。"/>
  <StrRes Name="propPrintOptions" Text="打印的选项。"/>
  <StrRes Name="propPrintPages" Text="要打印的页面(全部、奇数页或偶数页)。"/>
  <StrRes Name="propRangeBegin" Text="数据范围的开始。"/>
  <StrRes Name="propRangeEnd" Text="数据范围的结束。"/>
  <StrRes Name="propRangeEndCount" Text="数据范围的记录数量。"/>
  <StrRes Name="propReadOnly" Text="是否只读。"/>
  <StrRes Name="propRepeatHeaders" Text="换页时是否重复打印表头。"/>
  <StrRes Name="propReportOptions" Text="报表的选项。"/>
  <StrRes Name="propReprintOnNewPage" Text="是否在新的页面上重打印。"/>
  <StrRes Name="propRestrictions" Text="在设计器中对对象的限制。"/>
  <StrRes Name="propRightMargin" Text="页面的右边距。"/>
  <StrRes Name="propRotation.TqvxBarCodeView" Text="条形码的旋转角度。"/>
  <StrRes Name="propRotation" Text="文本的旋转角度。"/>
  <StrRes Name="propRowCount" Text="数据的行数。"/>
  <StrRes Name="propRowFields" Text="交叉表行的字段名称。"/>
  <StrRes Name="propRowLevels" Text="交叉表行的层数。"/>
  <StrRes Name="propRTLReading" Text="是否从右到左显示文本。"/>
  <StrRes Name="propSessionName" Text="会话的名称。"/>
  <StrRes Name="propShadowColor" Text="阴影的颜色。"/>
  <StrRes Name="propShadowWidth" Text="阴影的宽度。"/>
  <StrRes Name="propShape" Text="形状的类型。"/>
  <StrRes Name="propShiftMode" Text="对象的位移方式。"/>
  <StrRes Name="propShowColumnHeader" Text="是否显示列标题。"/>
  <StrRes Name="propShowColumnTotal" Text="是否显示列合计。"/>
  <StrRes Name="propShowRowHeader" Text="是否显示行标题。"/>
  <StrRes Name="propShowRowTotal" Text="是否显示行合计。"/>
  <StrRes Name="propShowDialog" Text="是否显示对话框。"/>
  <StrRes Name="propShowText" Text="是否显示条形码文本。"/>
  <StrRes Name="propSize" Text="字体的大小。"/>
  <StrRes Name="propSorted" Text="列表项目是否排序。"/>
  <StrRes Name="propSpacing" Text="图片与标题之间的间距。"/>
  <StrRes Name="propSQL" Text="SQL查询语句。"/>
  <StrRes Name="propStartNewPage" Text="是否在新的页面上开始打印。"/>
  <StrRes Name="propStretch" Text="是否伸缩图片以适合对象大小。"/>
  <StrRes Name="propStretched" Text="对象是否随内容伸缩。"/>
  <StrRes Name="propStretchMode" Text="对象的伸缩方式。"/>
  <StrRes Name="propStyle.TFont" Text="字体的样式。"/>
  <StrRes Name="propStyle" Text="对象的样式。"/>
  <StrRes Name="propStyle.TqvxFrame" Text="外框线的样式。"/>
  <StrRes Name="propSuppressRepeated" Text="是否抑制重复值。"/>
  <StrRes Name="propTableName" Text="数据表的名称。"/>
  <StrRes Name="propTag" Text="对象的标记值。"/>
  <StrRes Name="propTagStr" Text="对象的标记字符串。"/>
  <StrRes Name="propText" Text="对象的文本。"/>
  <StrRes Name="propTitleBeforeHeader" Text="是否在页首之前打印报表抬头。"/>
  <StrRes Name="propTop" Text="对象的上边位置。"/>
  <StrRes Name="propTopMargin" Text="页面的上边距。"/>
  <StrRes Name="propTyp" Text="外框线的类型。"/>
  <StrRes Name="propUnderlines" Text="是否在每行文本下画线。"/>
  <StrRes Name="propURL" Text="超链接的地址。"/>
  <StrRes Name="propUserName" Text="在报表中显示的名称。"/>
  <StrRes Name="propVAlign" Text="文本的垂直对齐方式。"/>
  <StrRes Name="propVersionBuild" Text="版本的建立编号。"/>
  <StrRes Name="propVersionMajor" Text="主版本号。"/>
  <StrRes Name="propVersionMinor" Text="次版本号。"/>
  <StrRes Name="propVersionRelease" Text="发行版本号。"/>
  <StrRes Name="propVisible" Text="对象是否可见。"/>
  <StrRes Name="propWidth" Text="对象的宽度。"/>
  <StrRes Name="propWidth.TqvxFrame" Text="外框线的宽度。"/>
  <StrRes Name="propWindowState" Text="窗口的状态。"/>
  <StrRes Name="propWordBreak" Text="是否允许在单词中间换行。"/>
  <StrRes Name="propWordWrap" Text="是否自动换行。"/>
  <StrRes Name="propZoom.TqvxBarCodeView" Text="条形码的缩放比例。"/>
  <StrRes Name="propKeepHeader" Text="是否与表头保持在同一页。"/>
  <StrRes Name="propConnectionName" Text="数据库连接的名称。"/>
  <StrRes Name="propCurve" Text="圆角的弧度。"/>
  <StrRes Name="propDrillDown" Text="是否允许钻取群组。"/>
  <StrRes Name="propFontStyle" Text="点阵打印的字体样式。"/>
  <StrRes Name="propHideIfSingleDataRecord" Text="只有一条数据记录时是否隐藏。"/>
  <StrRes Name="propOutlineExpand" Text="是否展开报表大纲。"/>
  <StrRes Name="propPlainCells" Text="是否平铺显示单元格。"/>
  <StrRes Name="propPrintMode" Text="打印模式。"/>
  <StrRes Name="propPrintOnSheet" Text="打印所用的纸张。"/>
  <StrRes Name="propResetPageNumbers" Text="是否重置页号。"/>
  <StrRes Name="propReverse" Text="是否按倒序打印页面。"/>
  <StrRes Name="propShowFooterIfDrillDown" Text="钻取时是否显示脚注。"/>
  <StrRes Name="propSizeMode" Text="控件的大小模式。"/>
  <StrRes Name="propVersion" Text="版本。"/>
  <StrRes Name="propWideBarRatio" Text="宽线条与窄线条的比率。"/>
  <StrRes Name="propWysiwyg" Text="是否使用所见即所得方式显示文本。"/>
  <StrRes Name="propArrowEnd" Text="是否在线条末端画箭头。"/>
  <StrRes Name="propArrowLength" Text="箭头的长度。"/>
  <StrRes Name="propArrowSolid" Text="是否填充箭头。"/>
  <StrRes Name="propArrowStart" Text="是否在线条起点画箭头。"/>
  <StrRes Name="propArrowWidth" Text="箭头的宽度。"/>
  <StrRes Name="propCloseDataSource" Text="报表完成后是否关闭数据源。"/>
  <StrRes Name="propDatabase" Text="所连接的数据库。"/>
  <StrRes Name="propIndexFieldNames" Text="索引字段的名称。"/>
  <StrRes Name="propCommandTimeOut" Text="命令执行的超时时间。"/>
  <StrRes Name="propExpandDrillDown" Text="是否展开所有钻取群组。"/>
  <StrRes Name="propWysiwyg.TqvxMemoView" Text="是否按打印效果显示文本。"/>
  <StrRes Name="propLeftLine" Text="左边框线。"/>
  <StrRes Name="propTopLine" Text="上边框线。"/>
  <StrRes Name="propRightLine" Text="右边框线。"/>
  <StrRes Name="propBottomLine" Text="下边框线。"/>
  <StrRes Name="propColor.TqvxFrameLine" Text="框线的颜色。"/>
  <StrRes Name="propStyle.TqvxFrameLine" Text="框线的样式。"/>
  <StrRes Name="propWidth.TqvxFrameLine" Text="框线的宽度。"/>
  <StrRes Name="propFileLink" Text="图片文件的链接。"/>
  <StrRes Name="propEndlessWidth" Text="页面宽度是否无限延伸。"/>
  <StrRes Name="propEndlessHeight" Text="页面高度是否无限延伸。"/>
  <StrRes Name="propAddHeight" Text="单元格增加的高度。"/>
  <StrRes Name="propAddWidth" Text="单元格增加的宽度。"/>
  <StrRes Name="propAllowDuplicates" Text="是否允许重复值。"/>
  <StrRes Name="propJoinEqualCells" Text="是否合并内容相同的单元格。"/>
  <StrRes Name="propNextCross" Text="接续显示的交叉表。"/>
  <StrRes Name="propNextCrossGap" Text="与接续交叉表之间的间距。"/>
  <StrRes Name="propShowCorner" Text="是否显示交叉表的左上角。"/>
  <StrRes Name="propSuppressNullRecords" Text="是否忽略空记录。"/>
  <StrRes Name="propShowTitle" Text="是否显示标题。"/>
  <StrRes Name="propAutoSize" Text="是否自动调整大小。"/>
  <StrRes Name="propShowHint" Text="是否显示提示。"/>
  <StrRes Name="propHint" Text="鼠标指向对象时显示的提示。"/>
  <StrRes Name="propPaperSize" Text="纸张的大小。"/>
  <StrRes Name="propPageCount" Text="页面的数目。"/>
  <StrRes Name="propBackPictureVisible" Text="是否显示背景图片。"/>
  <StrRes Name="propBackPicturePrintable" Text="是否打印背景图片。"/>
  <StrRes Name="propHightQuality" Text="是否以高质量显示图片。"/>
  <StrRes Name="propLockType" Text="记录锁定的方式。"/>
  <StrRes Name="propIgnoreDupParams" Text="是否忽略重复的参数。"/>
  <StrRes Name="propTransparent" Text="是否透明。"/>
  <StrRes Name="propTransparentColor" Text="透明的颜色。"/>
  <StrRes Name="propIgnoreNulls" Text="是否忽略空值(Null)。"/>
  <StrRes Name="propShowClildIfDrillDown" Text="钻取时是否显示子band。"/>
  <StrRes Name="propOnBeforePrint" Text="对象打印之前调用的脚本过程名称。"/>
  <StrRes Name="propOnAfterPrint" Text="对象打印之后调用的脚本过程名称。"/>
  <StrRes Name="propOnAfterData" Text="对象取得数据之后调用的脚本过程名称。"/>
  <StrRes Name="propOnAfterCalcHeight" Text="计算band高度之后调用的脚本过程名称。"/>
  <StrRes Name="propOnMasterDetail" Text="主从数据关联时调用的脚本过程名称。"/>
  <StrRes Name="propOnManualBuild" Text="手动建立页面时调用的脚本过程名称。"/>
  <StrRes Name="propOnPreviewClick" Text="在预览中单击对象时调用的脚本过程名称。"/>
  <StrRes Name="propOnPreviewDblClick" Text="在预览中双击对象时调用的脚本过程名称。"/>
  <StrRes Name="propOnMouseEnter" Text="鼠标进入对象时调用的脚本过程名称。"/>
  <StrRes Name="propOnMouseLeave" Text="鼠标离开对象时调用的脚本过程名称。"/>
  <StrRes Name="propOnMouseDown" Text="按下鼠标按钮时调用的脚本过程名称。"/>
  <StrRes Name="propOnMouseUp" Text="放开鼠标按钮时调用的脚本过程名称。"/>
  <StrRes Name="propOnMouseMove" Text="鼠标移动时调用的脚本过程名称。"/>
  <StrRes Name="propOnClick" Text="单击控件时调用的脚本过程名称。"/>
  <StrRes Name="propOnDblClick" Text="双击控件时调用的脚本过程名称。"/>
  <StrRes Name="propOnEnter" Text="控件取得焦点时调用的脚本过程名称。"/>
  <StrRes Name="propOnExit" Text="控件失去焦点时调用的脚本过程名称。"/>
  <StrRes Name="propOnKeyDown" Text="按下键时调用的脚本过程名称。"/>
  <StrRes Name="propOnKeyUp" Text="放开键时调用的脚本过程名称。"/>
  <StrRes Name="propOnKeyPress" Text="输入字符时调用的脚本过程名称。"/>
  <StrRes Name="propOnChange" Text="控件内容改变时调用的脚本过程名称。"/>
  <StrRes Name="propOnActivate" Text="对话框激活时调用的脚本过程名称。"/>
  <StrRes Name="propOnDeactivate" Text="对话框失去激活时调用的脚本过程名称。"/>
  <StrRes Name="propOnShow" Text="对话框显示时调用的脚本过程名称。"/>
  <StrRes Name="propOnHide" Text="对话框隐藏时调用的脚本过程名称。"/>
  <StrRes Name="propOnResize" Text="对话框改变大小时调用的脚本过程名称。"/>
  <StrRes Name="propOnCloseQuery" Text="对话框关闭之前调用的脚本过程名称，可拒绝关闭。"/>
  <StrRes Name="propOnStartReport" Text="报表开始运行时调用的脚本过程名称。"/>
  <StrRes Name="propOnStopReport" Text="报表运行结束时调用的脚本过程名称。"/>
  <StrRes Name="propOnReportPrint" Text="报表打印时调用的脚本过程名称。"/>
  <StrRes Name="propOnRunDialogs" Text="运行报表对话框时调用的脚本过程名称。"/>
  <StrRes Name="propFill" Text="对象的填充。"/>
  <StrRes Name="propFillType" Text="填充的种类：画刷、渐变或玻璃。"/>
  <StrRes Name="propFillGap" Text="填充与band边缘之间的间隙。"/>
  <StrRes Name="propBackColor" Text="填充的背景颜色。"/>
  <StrRes Name="propForeColor" Text="填充图案的前景颜色。"/>
  <StrRes Name="propBottom" Text="下方的距离。"/>
  <StrRes Name="propRight" Text="右方的距离。"/>
  <StrRes Name="propHyperlink" Text="对象在预览中的超链接。"/>
  <StrRes Name="propValue.TqvxHyperlink" Text="超链接的值：网址、页码、锚点或变量的值。"/>
  <StrRes Name="propValuesSeparator" Text="多个值之间的分隔符。"/>
  <StrRes Name="propDetailPage" Text="钻取时产生的明细页面。"/>
  <StrRes Name="propDetailReport" Text="钻取时打开的明细报表文件。"/>
  <StrRes Name="propReportVariable" Text="传递给明细报表的变量名称。"/>
  <StrRes Name="propTabCaption" Text="明细报表在预览中的标签标题。"/>
  <StrRes Name="propVisibility" Text="对象在预览、打印和导出中是否可见。"/>
  <StrRes Name="propTabStop" Text="是否可以用Tab键移到控件。"/>
  <StrRes Name="propApplyFont" Text="条件成立时是否套用字体。"/>
  <StrRes Name="propApplyFill" Text="条件成立时是否套用填充。"/>
  <StrRes Name="propApplyFrame" Text="条件成立时是否套用外框。"/>
  <StrRes Name="propBackPictureStretched" Text="背景图片是否拉伸到整个页面。"/>
  <StrRes Name="propShowTitleOnPreviousPage" Text="报表抬头是否打印在前一页。"/>
  <StrRes Name="propShowChildIfDrillDown" Text="钻取时是否显示子band。"/>
  <StrRes Name="propPrintOnTop" Text="是否打印在其他对象之上。"/>
  <StrRes Name="propBeginColor" Text="渐变的起始颜色。"/>
  <StrRes Name="propUncheckStyle" Text="未选中时显示的符号。"/>
  <StrRes Name="propUseDefaultCharset" Text="是否使用默认的字符集。"/>
  <StrRes Name="propTruncOutboundText" Text="是否截去超出对象的文本。"/>
  <StrRes Name="propCommand" Text="发送给打印机的命令。"/>
  <StrRes Name="propClientWidth" Text="对话框客户区的宽度。"/>
  <StrRes Name="propClientHeight" Text="对话框客户区的高度。"/>
  <StrRes Name="propIgnoreDevByZero" Text="是否忽略除以零的错误。"/>
  <StrRes Name="propPagesInCache" Text="预览时保留在内存中的页数。"/>
  <StrRes Name="propPictureCacheInFile" Text="图片缓存是否存放在文件中。"/>
  <StrRes Name="propThumbnailVisible" Text="预览时是否显示缩略图。"/>
  <StrRes Name="propSwapPageSize" Text="是否交换页面的宽度和高度。"/>
  <StrRes Name="propThousandSeparator" Text="千位分隔符。"/>
  <StrRes Name="propFlat" Text="按钮是否平面显示。"/>
  <StrRes Name="propItemIndex" Text="选中项目的索引。"/>
  <StrRes Name="propScrollBars" Text="显示的滚动条。"/>
  <StrRes Name="propState" Text="复选框的状态：未选、选中或灰色。"/>
  <StrRes Name="propTime" Text="控件的时间。"/>
  <StrRes Name="propWeekNumbers" Text="日历是否显示周数。"/>
  <StrRes Name="propBarProperties" Text="二维码的设置。"/>
  <StrRes Name="propErrorText" Text="编码失败时显示的文本。"/>
  <StrRes Name="propFontScaled" Text="字体是否随对象缩放。"/>
  <StrRes Name="propQuietZone" Text="条码周围的空白区宽度(模块数)。"/>
  <StrRes Name="propZoom.TqvxBarcode2DView" Text="二维码的缩放比例。"/>
  <StrRes Name="propCodePage" Text="文本编码所用的代码页。"/>
  <StrRes Name="propEncoding" Text="数据的编码方式。"/>
  <StrRes Name="propErrorLevels" Text="QR码的纠错等级。"/>
  <StrRes Name="propErrorCorrection" Text="PDF417的纠错等级。"/>
  <StrRes Name="propCompactionMode" Text="PDF417的压缩模式。"/>
  <StrRes Name="propAspectRatio" Text="PDF417的高宽比。"/>
  <StrRes Name="propRows" Text="PDF417的行数。"/>
  <StrRes Name="propPixelSize" Text="每个模块的像素大小。"/>
  <StrRes Name="propPixelWidth" Text="每个模块的像素宽度。"/>
  <StrRes Name="propPixelHeight" Text="每个模块的像素高度。"/>
  <StrRes Name="propSymbolSize" Text="Data Matrix的符号大小。"/>
  <StrRes Name="2000" Text="对象查看器"/>
  <StrRes Name="2100" Text="数据树"/>
  <StrRes Name="2101" Text="数据"/>
  <StrRes Name="2102" Text="变量"/>
  <StrRes Name="2103" Text="函数"/>
  <StrRes Name="2104" Text="建立字段"/>
  <StrRes Name="2105" Text="建立标题"/>
  <StrRes Name="2106" Text="类"/>
  <StrRes Name="2200" Text="报表树"/>
  <StrRes Name="2300" Text="打开脚本"/>
  <StrRes Name="2301" Text="保存脚本"/>
  <StrRes Name="2302" Text="执行脚本"/>
  <StrRes Name="2303" Text="追踪至"/>
  <StrRes Name="2304" Text="结束脚本"/>
  <StrRes Name="2305" Text="求值"/>
  <StrRes Name="2306" Text="语言:"/>
  <StrRes Name="2307" Text="对齐"/>
  <StrRes Name="2308" Text="齐左"/>
  <StrRes Name="2309" Text="水平居中"/>
  <StrRes Name="2310" Text="齐右"/>
  <StrRes Name="2311" Text="齐上"/>
  <StrRes Name="2312" Text="垂直居中"/>
  <StrRes Name="2313" Text="齐底"/>
  <StrRes Name="2314" Text="水平空间"/>
  <StrRes Name="2315" Text="垂直空间"/>
  <StrRes Name="2316" Text="水平居中"/>
  <StrRes Name="2317" Text="垂直居中"/>
  <StrRes Name="2318" Text="相同宽度"/>
  <StrRes Name="2319" Text="相同高度"/>
  <StrRes Name="2320" Text="文本"/>
  <StrRes Name="2321" Text="样式"/>
  <StrRes Name="2322" Text="字体名称"/>
  <StrRes Name="2323" Text="字体大小"/>
  <StrRes Name="2324" Text="粗体"/>
  <StrRes Name="2325" Text="斜体"/>
  <StrRes Name="2326" Text="底线"/>
  <StrRes Name="2327" Text="字体颜色"/>
  <StrRes Name="2328" Text="强调"/>
  <StrRes Name="2329" Text="文本方向"/>
  <StrRes Name="2330" Text="左对齐"/>
  <StrRes Name="2331" Text="居中"/>
  <StrRes Name="2332" Text="右对齐"/>
  <StrRes Name="2333" Text="左对齐"/>
  <StrRes Name="2334" Text="上对齐"/>
  <StrRes Name="2335" Text="垂直居中"/>
  <StrRes Name="2336" Text="底部对齐"/>
  <StrRes Name="2337" Text="外框"/>
  <StrRes Name="2338" Text="上方线"/>
  <StrRes Name="2339" Text="下方线"/>
  <StrRes Name="2340" Text="左边线"/>
  <StrRes Name="2341" Text="右边线"/>
  <StrRes Name="2342" Text="框线"/>
  <StrRes Name="2343" Text="没有边框"/>
  <StrRes Name="2344" Text="编辑外框"/>
  <StrRes Name="2345" Text="背景颜色"/>
  <StrRes Name="2346" Text="外框颜色"/>
  <StrRes Name="2347" Text="外框样式"/>
  <StrRes Name="2348" Text="外框宽度"/>
  <StrRes Name="2349" Text="标准"/>
  <StrRes Name="2350" Text="新报表"/>
  <StrRes Name="2351" Text="打开报表"/>
  <StrRes Name="2352" Text="保存报表"/>
  <StrRes Name="2353" Text="预览"/>
  <StrRes Name="2354" Text="新报表页面"/>
  <StrRes Name="2355" Text="新对话框"/>
  <StrRes Name="2356" Text="删除页"/>
  <StrRes Name="2357" Text="页面设置"/>
  <StrRes Name="2358" Text="变量"/>
  <StrRes Name="2359" Text="剪切"/>
  <StrRes Name="2360" Text="复制"/>
  <StrRes Name="2361" Text="粘贴"/>
  <StrRes Name="2362" Text="复制格式"/>
  <StrRes Name="2363" Text="撤消"/>
  <StrRes Name="2364" Text="重复"/>
  <StrRes Name="2365" Text="群组"/>
  <StrRes Name="2366" Text="取消群组"/>
  <StrRes Name="2367" Text="显示珊格"/>
  <StrRes Name="2368" Text="珊格对齐"/>
  <StrRes Name="2369" Text="对齐到珊格"/>
  <StrRes Name="2370" Text="显示比率"/>
  <StrRes Name="2371" Text="额外工具"/>
  <StrRes Name="2372" Text="选取工具"/>
  <StrRes Name="2373" Text="徒手工具"/>
  <StrRes Name="2374" Text="显示比率工具"/>
  <StrRes Name="2375" Text="编辑文本工具"/>
  <StrRes Name="2376" Text="复制格式工具"/>
  <StrRes Name="2377" Text="插入Band"/>
  <StrRes Name="2378" Text="文件(&#38;F)"/>
  <StrRes Name="2379" Text="编辑(&#38;E)"/>
  <StrRes Name="2380" Text="查找..."/>
  <StrRes Name="2381" Text="找下一个"/>
  <StrRes Name="2382" Text="替换..."/>
  <StrRes Name="2383" Text="报表(&#38;R)"/>
  <StrRes Name="2384" Text="数据..."/>
  <StrRes Name="2385" Text="选项..."/>
  <StrRes Name="2386" Text="样式..."/>
  <StrRes Name="2387" Text="视图(&#38;V)"/>
  <StrRes Name="2388" Text="工具栏"/>
  <StrRes Name="2389" Text="标准"/>
  <StrRes Name="2390" Text="文本"/>
  <StrRes Name="2391" Text="矩形"/>
  <StrRes Name="2392" Text="对齐"/>
  <StrRes Name="2393" Text="其它"/>
  <StrRes Name="2394" Text="对象查看器"/>
  <StrRes Name="2395" Text="数据树"/>
  <StrRes Name="2396" Text="报表树"/>
  <StrRes Name="2397" Text="标尺"/>
  <StrRes Name="2398" Text="向导"/>
  <StrRes Name="2399" Text="删除向导"/>
  <StrRes Name="2400" Text="选项..."/>
  <StrRes Name="2401" Text="帮助(&#38;H)"/>
  <StrRes Name="2402" Text="帮助..."/>
  <StrRes Name="2403" Text="关于青梧云报表..."/>
  <StrRes Name="2404" Text="Tab 次序..."/>
  <StrRes Name="2405" Text="撤消"/>
  <StrRes Name="2406" Text="重复"/>
  <StrRes Name="2407" Text="剪切"/>
  <StrRes Name="2408" Text="复制"/>
  <StrRes Name="2409" Text="粘贴"/>
  <StrRes Name="2410" Text="群组"/>
  <StrRes Name="2411" Text="取消群组"/>
  <StrRes Name="2412" Text="删除"/>
  <StrRes Name="2413" Text="删除页"/>
  <StrRes Name="2414" Text="全选"/>
  <StrRes Name="2415" Text="编辑..."/>
  <StrRes Name="2416" Text="置于顶层"/>
  <StrRes Name="2417" Text="置于底层"/>
  <StrRes Name="2418" Text="新建..."/>
  <StrRes Name="2419" Text="新报表"/>
  <StrRes Name="2420" Text="新页面"/>
  <StrRes Name="2421" Text="新对话框"/>
  <StrRes Name="2422" Text="打开..."/>
  <StrRes Name="2423" Text="保存"/>
  <StrRes Name="2424" Text="另存为..."/>
  <StrRes Name="2425" Text="变量..."/>
  <StrRes Name="2426" Text="页面设置..."/>
  <StrRes Name="2427" Text="预览"/>
  <StrRes Name="2428" Text="退出"/>
  <StrRes Name="2429" Text="报表抬头"/>
  <StrRes Name="2430" Text="报表合计"/>
  <StrRes Name="2431" Text="页首"/>
  <StrRes Name="2432" Text="页尾"/>
  <StrRes Name="2433" Text="头"/>
  <StrRes Name="2434" Text="尾"/>
  <StrRes Name="2435" Text="主数据"/>
  <StrRes Name="2436" Text="明细数据"/>
  <StrRes Name="2437" Text="子明性数据"/>
  <StrRes Name="2438" Text="第4阶数据"/>
  <StrRes Name="2439" Text="第5阶数据"/>
  <StrRes Name="2440" Text="第6阶数据"/>
  <StrRes Name="2441" Text="群组首"/>
  <StrRes Name="2442" Text="群组尾"/>
  <StrRes Name="2443" Text="子"/>
  <StrRes Name="2444" Text="栏首"/>
  <StrRes Name="2445" Text="栏尾"/>
  <StrRes Name="2446" Text="重叠"/>
  <StrRes Name="2447" Text="垂直Band"/>
  <StrRes Name="2448" Text="头"/>
  <StrRes Name="2449" Text="尾"/>
  <StrRes Name="2450" Text="主数据"/>
  <StrRes Name="2451" Text="明细数据"/>
  <StrRes Name="2452" Text="子明细数据"/>
  <StrRes Name="2453" Text="群组首"/>
  <StrRes Name="2454" Text="群组尾"/>
  <StrRes Name="2455" Text="子"/>
  <StrRes Name="2456" Text="0度"/>
  <StrRes Name="2457" Text="45度"/>
  <StrRes Name="2458" Text="90度"/>
  <StrRes Name="2459" Text="180度"/>
  <StrRes Name="2460" Text="270度"/>
  <StrRes Name="2461" Text="字体设置"/>
  <StrRes Name="2462" Text="粗体"/>
  <StrRes Name="2463" Text="斜体"/>
  <StrRes Name="2464" Text="底线"/>
  <StrRes Name="2465" Text="上标"/>
  <StrRes Name="2466" Text="下标"/>
  <StrRes Name="2467" Text="压缩"/>
  <StrRes Name="2468" Text="宽"/>
  <StrRes Name="2469" Text="12 cpi"/>
  <StrRes Name="2470" Text="15 cpi"/>
  <StrRes Name="2471" Text="报表 (*.qv3)|*.qv3"/>
  <StrRes Name="2472" Text="Pascal文件 (*.pas)|*.pas|C++文件 (*.cpp)|*.cpp|JavaScript文件 (*.js)|*.js|Basic文件 (*.vb)|*.vb|所有文件|*.*"/>
  <StrRes Name="2473" Text="Pascal文件 (*.pas)|*.pas|C++文件 (*.cpp)|*.cpp|JavaScript文件 (*.js)|*.js|Basic文件 (*.vb)|*.vb|所有文件|*.*"/>
  <StrRes Name="2474" Text="连接..."/>
  <StrRes Name="2475" Text="语言"/>
  <StrRes Name="2476" Text="放置断点"/>
  <StrRes Name="2477" Text="运行到光标处"/>
  <StrRes Name="2478" Text="!添加子band"/>
  <StrRes Name="2479" Text="编辑填充"/>
  <StrRes Name="2600" Text="关于青梧云报表"/>
  <StrRes Name="2601" Text="访问我们的网站以取得更多的信息:"/>
  <StrRes Name="2602" Text="销售:"/>
  <StrRes Name="2603" Text="支援:"/>
  <StrRes Name="2700" Text="页面设置"/>
  <StrRes Name="2701" Text="纸张"/>
  <StrRes Name="2702" Text="宽度"/>
  <StrRes Name="2703" Text="高度"/>
  <StrRes Name="2704" Text="大小"/>
  <StrRes Name="2705" Text="方向"/>
  <StrRes Name="2706" Text="左边距"/>
  <StrRes Name="2707" Text="上边距"/>
  <StrRes Name="2708" Text="右边距"/>
  <StrRes Name="2709" Text="下边距"/>
  <StrRes Name="2710" Text="边距"/>
  <StrRes Name="2711" Text="纸张来源"/>
  <StrRes Name="2712" Text="第一页"/>
  <StrRes Name="2713" Text="其他页"/>
  <StrRes Name="2714" Text="纵向"/>
  <StrRes Name="2715" Text="横向"/>
  <StrRes Name="2716" Text="其他选项"/>
  <StrRes Name="2717" Text="分栏"/>
  <StrRes Name="2718" Text="栏数"/>
  <StrRes Name="2719" Text="栏间距"/>
  <StrRes Name="2720" Text="位置"/>
  <StrRes Name="2721" Text="其他"/>
  <StrRes Name="2722" Text="双面打印"/>
  <StrRes Name="2723" Text="打印至前一页"/>
  <StrRes Name="2724" Text="伸展至打印区"/>
  <StrRes Name="2725" Text="在设计模式使用大的纸张高度"/>
  <StrRes Name="2726" Text="无限页宽"/>
  <StrRes Name="2727" Text="无限页高"/>
  <StrRes Name="2800" Text="选取报表数据库"/>
  <StrRes Name="2900" Text="编辑变量"/>
  <StrRes Name="2901" Text="类别"/>
  <StrRes Name="2902" Text="变量"/>
  <StrRes Name="2903" Text="编辑"/>
  <StrRes Name="2904" Text="删除"/>
  <StrRes Name="2905" Text="清单"/>
  <StrRes Name="2906" Text="载入"/>
  <StrRes Name="2907" Text="保存"/>
  <StrRes Name="2908" Text=" 运算式:"/>
  <StrRes Name="2909" Text="Dictionary (*.qd3)|*.qd3"/>
  <StrRes Name="2910" Text="Dictionary (*.qd3)|*.qd3"/>
  <StrRes Name="3000" Text="设计选项"/>
  <StrRes Name="3001" Text="珊格"/>
  <StrRes Name="3002" Text="类型"/>
  <StrRes Name="3003" Text="大小"/>
  <StrRes Name="3004" Text="对话框:"/>
  <StrRes Name="3005" Text="其他"/>
  <StrRes Name="3006" Text="字体"/>
  <StrRes Name="3007" Text="代码编辑器"/>
  <StrRes Name="3008" Text="文本编辑器"/>
  <StrRes Name="3009" Text="大小"/>
  <StrRes Name="3010" Text="大小"/>
  <StrRes Name="3011" Text="颜色"/>
  <StrRes Name="3012" Text="间距:"/>
  <StrRes Name="3013" Text="cm"/>
  <StrRes Name="3014" Text="in"/>
  <StrRes Name="3015" Text="pt"/>
  <StrRes Name="3016" Text="pt"/>
  <StrRes Name="3017" Text="pt"/>
  <StrRes Name="3018" Text="毫米:"/>
  <StrRes Name="3019" Text="英寸:"/>
  <StrRes Name="3020" Text="像素:"/>
  <StrRes Name="3021" Text="显示珊格"/>
  <StrRes Name="3022" Text="珊格对齐"/>
  <StrRes Name="3023" Text="插入后显示编辑器"/>
  <StrRes Name="3024" Text="使用对象的字体设置"/>
  <StrRes Name="3025" Text="工作空间"/>
  <StrRes Name="3026" Text="工具视窗"/>
  <StrRes Name="3027" Text="LCD 珊格颜色"/>
  <StrRes Name="3028" Text="自由摆设Band的位置"/>
  <StrRes Name="3029" Text="显示下拉field列表"/>
  <StrRes Name="3030" Text="显示启始屏幕"/>
  <StrRes Name="3031" Text="还原默认设置"/>
  <StrRes Name="3032" Text="显示Band的标题"/>
  <StrRes Name="3100" Text="选取数据库"/>
  <StrRes Name="3101" Text="记录数量:"/>
  <StrRes Name="3102" Text="Dataset"/>
  <StrRes Name="3103" Text="Filter"/>
  <StrRes Name="3200" Text="群组"/>
  <StrRes Name="3201" Text="群组分隔于"/>
  <StrRes Name="3202" Text="选项"/>
  <StrRes Name="3203" Text="数据字段"/>
  <StrRes Name="3204" Text="运算式"/>
  <StrRes Name="3205" Text="保持与群组在一起"/>
  <StrRes Name="3206" Text="换页"/>
  <StrRes Name="3207" Text="显示在大纲"/>
  <StrRes Name="3300" Text="系统备忘"/>
  <StrRes Name="3301" Text="数据band"/>
  <StrRes Name="3302" Text="数据库"/>
  <StrRes Name="3303" Text="数据字段"/>
  <StrRes Name="3304" Text="函数"/>
  <StrRes Name="3305" Text="表示式"/>
  <StrRes Name="3306" Text="聚合值"/>
  <StrRes Name="3307" Text="系统变量"/>
  <StrRes Name="3308" Text="计算不可见band的数目"/>
  <StrRes Name="3309" Text="文本"/>
  <StrRes Name="3310" Text="执行总数"/>
  <StrRes Name="3400" Text="OLE 对象"/>
  <StrRes Name="3401" Text="插入..."/>
  <StrRes Name="3402" Text="编辑..."/>
  <StrRes Name="3403" Text="关闭"/>
  <StrRes Name="3500" Text="条形码编辑器"/>
  <StrRes Name="3501" Text="代码"/>
  <StrRes Name="3502" Text="条形码类型"/>
  <StrRes Name="3503" Text="缩放:"/>
  <StrRes Name="3504" Text="选项"/>
  <StrRes Name="3505" Text="旋转"/>
  <StrRes Name="3506" Text="计算校验位"/>
  <StrRes Name="3507" Text="显示文本"/>
  <StrRes Name="3508" Text="0度"/>
  <StrRes Name="3509" Text="90度"/>
  <StrRes Name="3510" Text="180度"/>
  <StrRes Name="3511" Text="270度"/>
  <StrRes Name="3600" Text="编辑别名"/>
  <StrRes Name="3601" Text="按 Enter 键编辑所选项目"/>
  <StrRes Name="3602" Text="数据库别名"/>
  <StrRes Name="3603" Text="字段别名"/>
  <StrRes Name="3604" Text="重置"/>
  <StrRes Name="3605" Text="更新"/>
  <StrRes Name="3700" Text="参数编辑器"/>
  <StrRes Name="3800" Text="点阵命令编辑器"/>
  <StrRes Name="3801" Text="命令:"/>
  <StrRes Name="3802" Text="十六进制代码:"/>
  <StrRes Name="3803" Text="常用命令"/>
  <StrRes Name="3804" Text="插入"/>
  <StrRes Name="3805" Text="清除"/>
  <StrRes Name="3900" Text="备忘"/>
  <StrRes Name="3901" Text="插入运算式"/>
  <StrRes Name="3902" Text="插入合计"/>
  <StrRes Name="3903" Text="插入格式"/>
  <StrRes Name="3904" Text="文本自动换行"/>
  <StrRes Name="3905" Text="文本"/>
  <StrRes Name="3906" Text="格式"/>
  <StrRes Name="3907" Text="突显"/>
  <StrRes Name="4000" Text="图像"/>
  <StrRes Name="4001" Text="载入"/>
  <StrRes Name="4002" Text="复制"/>
  <StrRes Name="4003" Text="粘贴"/>
  <StrRes Name="4004" Text="清除"/>
  <StrRes Name="4100" Text="图表编辑器"/>
  <StrRes Name="4101" Text="添加系列"/>
  <StrRes Name="4102" Text="删除系列"/>
  <StrRes Name="4103" Text="编辑图表"/>
  <StrRes Name="4104" Text="Band 数据源"/>
  <StrRes Name="4105" Text="固定数据"/>
  <StrRes Name="4106" Text="数据库数据源"/>
  <StrRes Name="4107" Text="数据源"/>
  <StrRes Name="4108" Text="值"/>
  <StrRes Name="4109" Text="选择左边列表中的图表系列，然后连接至数据"/>
  <StrRes Name="4114" Text="其他选项"/>
  <StrRes Name="4115" Text="仅显示前 N 个值"/>
  <StrRes Name="4116" Text="其他值的标题"/>
  <StrRes Name="4117" Text="排序"/>
  <StrRes Name="4126" Text="X 轴"/>
  <StrRes Name="4200" Text="富文本编辑器"/>
  <StrRes Name="4201" Text="打开文件"/>
  <StrRes Name="4202" Text="保存文件"/>
  <StrRes Name="4203" Text="撤消"/>
  <StrRes Name="4204" Text="字体"/>
  <StrRes Name="4205" Text="插入运算式"/>
  <StrRes Name="4206" Text="粗体"/>
  <StrRes Name="4207" Text="斜体"/>
  <StrRes Name="4208" Text="底线"/>
  <StrRes Name="4209" Text="左对齐"/>
  <StrRes Name="4210" Text="居中"/>
  <StrRes Name="4211" Text="右对齐"/>
  <StrRes Name="4212" Text="左右对齐"/>
  <StrRes Name="4213" Text="项目符号"/>
  <StrRes Name="4300" Text="交叉表编辑器"/>
  <StrRes Name="4301" Text="数据来源"/>
  <StrRes Name="4302" Text="维度"/>
  <StrRes Name="4303" Text="行"/>
  <StrRes Name="4304" Text="列"/>
  <StrRes Name="4305" Text="单元格"/>
  <StrRes Name="4306" Text="交叉表结构"/>
  <StrRes Name="4307" Text="行标题"/>
  <StrRes Name="4308" Text="列标题"/>
  <StrRes Name="4309" Text="行合计"/>
  <StrRes Name="4310" Text="列合计"/>
  <StrRes Name="4311" Text="交换行与列"/>
  <StrRes Name="4312" Text="选择样式"/>
  <StrRes Name="4313" Text="保存当前样式..."/>
  <StrRes Name="4314" Text="显示标题"/>
  <StrRes Name="4315" Text="显示左上角"/>
  <StrRes Name="4316" Text="重复打印表头"/>
  <StrRes Name="4317" Text="自动调整大小"/>
  <StrRes Name="4318" Text="边框包围单元格"/>
  <StrRes Name="4319" Text="单元格先向下再向右"/>
  <StrRes Name="4320" Text="平铺单元格"/>
  <StrRes Name="4321" Text="合并相同的单元格"/>
  <StrRes Name="4322" Text="无"/>
  <StrRes Name="4323" Text="求和"/>
  <StrRes Name="4324" Text="最小值"/>
  <StrRes Name="4325" Text="最大值"/>
  <StrRes Name="4326" Text="平均值"/>
  <StrRes Name="4327" Text="计数"/>
  <StrRes Name="4328" Text="升序"/>
  <StrRes Name="4329" Text="降序"/>
  <StrRes Name="4330" Text="不排序"/>
  <StrRes Name="4331" Text="交叉表"/>
  <StrRes Name="4400" Text="运算式编辑器"/>
  <StrRes Name="4401" Text="运算式:"/>
  <StrRes Name="4500" Text="显示格式"/>
  <StrRes Name="4501" Text="类别"/>
  <StrRes Name="4502" Text="格式"/>
  <StrRes Name="4503" Text="格式字串:"/>
  <StrRes Name="4504" Text="小数点分隔字元:"/>
  <StrRes Name="4600" Text="Highlight Editor"/>
  <StrRes Name="4601" Text="Conditions"/>
  <StrRes Name="4602" Text="Add"/>
  <StrRes Name="4603" Text="Delete"/>
  <StrRes Name="4604" Text="Edit"/>
  <StrRes Name="4605" Text="Style"/>
  <StrRes Name="4606" Text="Frame"/>
  <StrRes Name="4607" Text="Fill"/>
  <StrRes Name="4608" Text="Font"/>
  <StrRes Name="4609" Text="Visible"/>
  <StrRes Name="4700" Text="报表设置"/>
  <StrRes Name="4701" Text="常规"/>
  <StrRes Name="4702" Text="打印机设置"/>
  <StrRes Name="4703" Text="打印份数"/>
  <StrRes Name="4704" Text="常规"/>
  <StrRes Name="4705" Text="密码"/>
  <StrRes Name="4706" Text="自动分页"/>
  <StrRes Name="4707" Text="两遍过程"/>
  <StrRes Name="4708" Text="空打印"/>
  <StrRes Name="4709" Text="描述"/>
  <StrRes Name="4710" Text="名称"/>
  <StrRes Name="4711" Text="描述"/>
  <StrRes Name="4712" Text="图像"/>
  <StrRes Name="4713" Text="作者"/>
  <StrRes Name="4714" Text="Major"/>
  <StrRes Name="4715" Text="Minor"/>
  <StrRes Name="4716" Text="Release"/>
  <StrRes Name="4717" Text="Build"/>
  <StrRes Name="4718" Text="建立"/>
  <StrRes Name="4719" Text="修改"/>
  <StrRes Name="4720" Text="描述"/>
  <StrRes Name="4721" Text="版本"/>
  <StrRes Name="4722" Text="浏览..."/>
  <StrRes Name="4723" Text="继承设置"/>
  <StrRes Name="4724" Text="选项:"/>
  <StrRes Name="4725" Text="不改变"/>
  <StrRes Name="4726" Text="分离基本报表"/>
  <StrRes Name="4727" Text="继承基本报表:"/>
  <StrRes Name="4728" Text="继承"/>
  <StrRes Name="4729" Text="Templates path :"/>
  <StrRes Name="4800" Text="字串清单"/>
  <StrRes Name="4900" Text="SQL 编辑器"/>
  <StrRes Name="4901" Text="查询生成器"/>
  <StrRes Name="5000" Text="密码"/>
  <StrRes Name="5001" Text="输入密码:"/>
  <StrRes Name="5100" Text="样式编辑器"/>
  <StrRes Name="5101" Text="颜色..."/>
  <StrRes Name="5102" Text="字体..."/>
  <StrRes Name="5103" Text="外框..."/>
  <StrRes Name="5104" Text="加入"/>
  <StrRes Name="5105" Text="删除"/>
  <StrRes Name="5106" Text="编辑"/>
  <StrRes Name="5107" Text="载入"/>
  <StrRes Name="5108" Text="保存"/>
  <StrRes Name="5200" Text="外框编辑器"/>
  <StrRes Name="5201" Text="外框"/>
  <StrRes Name="5202" Text="框线"/>
  <StrRes Name="5203" Text="阴影"/>
  <StrRes Name="5211" Text="Style:"/>
  <StrRes Name="5214" Text="Color:"/>
  <StrRes Name="5215" Text="Width:"/>
  <StrRes Name="5216" Text="选择线条样式，然后选择线条应用该样式。"/>
  <StrRes Name="5300" Text="新项目"/>
  <StrRes Name="5301" Text="项目"/>
  <StrRes Name="5302" Text="模板"/>
  <StrRes Name="5303" Text="继承报表"/>
  <StrRes Name="5400" Text="Tab键次序"/>
  <StrRes Name="5401" Text="控制项的Tab键次序:"/>
  <StrRes Name="5402" Text="上移"/>
  <StrRes Name="5403" Text="下移"/>
  <StrRes Name="5500" Text="求值"/>
  <StrRes Name="5501" Text="运算式"/>
  <StrRes Name="5502" Text="结果"/>
  <StrRes Name="5600" Text="标准报表向导"/>
  <StrRes Name="5601" Text="数据"/>
  <StrRes Name="5602" Text="字段"/>
  <StrRes Name="5603" Text="群组"/>
  <StrRes Name="5604" Text="布局"/>
  <StrRes Name="5605" Text="样式"/>
  <StrRes Name="5606" Text="第1步. 选择要在报表中使用的数据库。"/>
  <StrRes Name="5607" Text="第2步. 选择要显示的字段。"/>
  <StrRes Name="5608" Text="第3步. 建立群组(可选)。"/>
  <StrRes Name="5609" Text="第4步. 选择页面方向和数据布局。"/>
  <StrRes Name="5610" Text="第5步. 选择报表样式。"/>
  <StrRes Name="5611" Text="加入 &#62;"/>
  <StrRes Name="5612" Text="全部加入 &#62;&#62;"/>
  <StrRes Name="5613" Text="&#60; 移除"/>
  <StrRes Name="5614" Text="&#60;&#60; 全部移除"/>
  <StrRes Name="5615" Text="加入 &#62;"/>
  <StrRes Name="5616" Text="&#60; 移除"/>
  <StrRes Name="5617" Text="已选字段:"/>
  <StrRes Name="5618" Text="可用字段:"/>
  <StrRes Name="5619" Text="群组:"/>
  <StrRes Name="5620" Text="方向"/>
  <StrRes Name="5621" Text="布局"/>
  <StrRes Name="5622" Text="纵向"/>
  <StrRes Name="5623" Text="横向"/>
  <StrRes Name="5624" Text="表格式"/>
  <StrRes Name="5625" Text="栏式"/>
  <StrRes Name="5626" Text="字段适合页宽"/>
  <StrRes Name="5627" Text="&#60;&#60; 上一步"/>
  <StrRes Name="5628" Text="下一步 &#62;&#62;"/>
  <StrRes Name="5629" Text="完成"/>
  <StrRes Name="5630" Text="新建数据表..."/>
  <StrRes Name="5631" Text="新建查询..."/>
  <StrRes Name="5632" Text="请选择数据库"/>
  <StrRes Name="5633" Text="请至少选择一个字段"/>
  <StrRes Name="5634" Text="第 "/>
  <StrRes Name="5635" Text=" / "/>
  <StrRes Name="5636" Text="报表"/>
  <StrRes Name="5700" Text="连接向导"/>
  <StrRes Name="5701" Text="连接"/>
  <StrRes Name="5702" Text="数据表"/>
  <StrRes Name="5703" Text="查询"/>
  <StrRes Name="5704" Text="选择数据库连接:"/>
  <StrRes Name="5705" Text="选择数据表:"/>
  <StrRes Name="5706" Text="输入 SQL 查询语句:"/>
  <StrRes Name="5707" Text="过滤条件:"/>
  <StrRes Name="5708" Text="查询生成器..."/>
  <StrRes Name="5709" Text="参数..."/>
  <StrRes Name="5710" Text="测试连接"/>
  <StrRes Name="5711" Text="连接成功"/>
  <StrRes Name="5712" Text="连接失败: %s"/>
  <StrRes Name="5713" Text="字段:"/>
  <StrRes Name="5714" Text="建立数据库的同时建立 band"/>
  <StrRes Name="5800" Text="连接"/>
  <StrRes Name="5801" Text="新建"/>
  <StrRes Name="5802" Text="删除"/>
  <StrRes Name="5900" Text="监视"/>
  <StrRes Name="5901" Text="添加监视"/>
  <StrRes Name="5902" Text="删除监视"/>
  <StrRes Name="5903" Text="编辑监视"/>
  <StrRes Name="6000" Text="继承错误"/>
  <StrRes Name="6001" Text="基本和继承的报表有重复的对象。该怎么办?"/>
  <StrRes Name="6002" Text="删除重复对象"/>
  <StrRes Name="6003" Text="重命名重复对象"/>
  <StrRes Name="6004" Text="按名称排序"/>
  <StrRes Name="6100" Text="填充编辑器"/>
  <StrRes Name="6101" Text="Brush"/>
  <StrRes Name="6102" Text="Gradient"/>
  <StrRes Name="6103" Text="Glass"/>
  <StrRes Name="6104" Text="Brush style:"/>
  <StrRes Name="6105" Text="Background color:"/>
  <StrRes Name="6106" Text="Foreground color:"/>
  <StrRes Name="6107" Text="Gradient style:"/>
  <StrRes Name="6108" Text="Start color:"/>
  <StrRes Name="6109" Text="End color:"/>
  <StrRes Name="6110" Text="Orientation:"/>
  <StrRes Name="6111" Text="Color:"/>
  <StrRes Name="6112" Text="Blend:"/>
  <StrRes Name="6113" Text="Show hatch"/>
  <StrRes Name="6200" Text="Hyperlink Editor"/>
  <StrRes Name="6201" Text="Hyperlink kind"/>
  <StrRes Name="6202" Text="URL"/>
  <StrRes Name="6203" Text="Page number"/>
  <StrRes Name="6204" Text="Anchor"/>
  <StrRes Name="6205" Text="Report"/>
  <StrRes Name="6206" Text="Report page"/>
  <StrRes Name="6207" Text="Custom"/>
  <StrRes Name="6208" Text="Properties"/>
  <StrRes Name="6209" Text="Specify an URL (for example: http://www.example.com):"/>
  <StrRes Name="6210" Text="or enter the expression that returns an URL:"/>
  <StrRes Name="6211" Text="Specify a page number:"/>
  <StrRes Name="6212" Text="or enter the expression that returns a page number:"/>
  <StrRes Name="6213" Text="Specify an anchor name:"/>
  <StrRes Name="6214" Text="or enter the expression that returns an anchor name:"/>
  <StrRes Name="6215" Text="Report name:"/>
  <StrRes Name="6216" Text="Report variable:"/>
  <StrRes Name="6217" Text="Specify a variable value:"/>
  <StrRes Name="6218" Text="or enter the expression that returns a variable value:"/>
  <StrRes Name="6219" Text="Report page:"/>
  <StrRes Name="6220" Text="Specify a hyperlink value:"/>
  <StrRes Name="6221" Text="or enter the expression that returns a hyperlink value:"/>
  <StrRes Name="6222" Text="What will happen if you click this object in the preview window:"/>
  <StrRes Name="6223" Text="Specified URL will be opened."/>
  <StrRes Name="6224" Text="You will go to the specified page."/>
  <StrRes Name="6225" Text="You will go to the object that contains specified anchor."/>
  <StrRes Name="6226" Text="Specified report will be generated and opened in a separate preview tab."/>
  <StrRes Name="6227" Text="Specified page will be generated and opened in a separate preview tab."/>
  <StrRes Name="6228" Text="You should create OnClick event handler to define a custom action."/>
  <StrRes Name="6229" Text="Modify the object's appearance so it will look like a clickable link"/>
  <StrRes Name="6300" Text="选择父对象上的同类对象"/>
  <StrRes Name="6301" Text="选择页面上的同类对象"/>
  <StrRes Name="6302" Text="恢复为父报表的对象"/>
  <StrRes Name="6303" Text="恢复为父报表的对象及其子对象"/>
  <StrRes Name="oiProp" Text="属性"/>
  <StrRes Name="oiEvent" Text="事件"/>
  <StrRes Name="dtNoData" Text="没有可用的数据。"/>
  <StrRes Name="dtNoData1" Text="请使用&#34;报表|数据...&#34;菜单项将数据库加入报表。"/>
  <StrRes Name="dtData" Text="数据"/>
  <StrRes Name="dtSysVar" Text="系统变量"/>
  <StrRes Name="dtVar" Text="变量"/>
  <StrRes Name="dtFunc" Text="函数"/>
  <StrRes Name="dsCm" Text="厘米"/>
  <StrRes Name="dsInch" Text="英寸"/>
  <StrRes Name="dsPix" Text="像素"/>
  <StrRes Name="dsChars" Text="字符"/>
  <StrRes Name="dsCode" Text="代码"/>
  <StrRes Name="dsData" Text="数据"/>
  <StrRes Name="dsPage" Text="页"/>
  <StrRes Name="dsRepFilter" Text="报表 (*.qv3)|*.qv3"/>
  <StrRes Name="dsComprRepFilter" Text="压缩报表 (*.qv3)|*.qv3"/>
  <StrRes Name="dsSavePreviewChanges" Text="保存变更至预览页面?"/>
  <StrRes Name="dsSaveChangesTo" Text="保存修改至 "/>
  <StrRes Name="dsCantLoad" Text="无法载入文件"/>
  <StrRes Name="dsStyleFile" Text="样式"/>
  <StrRes Name="dsCantFindProc" Text="找不到主过程"/>
  <StrRes Name="dsClearScript" Text="清除所有的脚本，你要继续吗?"/>
  <StrRes Name="dsNoStyle" Text="没有样式"/>
  <StrRes Name="dsStyleSample" Text="样式范例"/>
  <StrRes Name="dsTextNotFound" Text="文本 '%s' 找不到"/>
  <StrRes Name="dsReplace" Text="替换文本 '%s'?"/>
  <StrRes Name="vaNoVar" Text="(未定义变量)"/>
  <StrRes Name="vaVar" Text="变量"/>
  <StrRes Name="vaDupName" Text="名称重复"/>
  <StrRes Name="dbNotAssigned" Text="[未指定]"/>
  <StrRes Name="agAggregate" Text="插入合计"/>
  <StrRes Name="vt1" Text="[DATE]"/>
  <StrRes Name="vt2" Text="[TIME]"/>
  <StrRes Name="vt3" Text="[PAGE#]"/>
  <StrRes Name="vt4" Text="[TOTALPAGES#]"/>
  <StrRes Name="vt5" Text="[PAGE#] of [TOTALPAGES#]"/>
  <StrRes Name="vt6" Text="[LINE#]"/>
  <StrRes Name="olStretched" Text="伸缩"/>
  <StrRes Name="bcCalcChecksum" Text="计算校验位"/>
  <StrRes Name="bcShowText" Text="显示文本"/>
  <StrRes Name="alUserName" Text="用户名称"/>
  <StrRes Name="alOriginal" Text="原始名称"/>
  <StrRes Name="qpName" Text="名称"/>
  <StrRes Name="qpDataType" Text="数据类型"/>
  <StrRes Name="qpValue" Text="值"/>
  <StrRes Name="piEmpty" Text="清空"/>
  <StrRes Name="ch3D" Text="3D 图表"/>
  <StrRes Name="chAxis" Text="显示坐标轴"/>
  <StrRes Name="chsoNone" Text="不排序"/>
  <StrRes Name="chsoAscending" Text="升序"/>
  <StrRes Name="chsoDescending" Text="降序"/>
  <StrRes Name="chxtText" Text="文本"/>
  <StrRes Name="chxtNumber" Text="数字"/>
  <StrRes Name="chxtDate" Text="日期"/>
  <StrRes Name="dsStyleDefCharset" Text="默认字符集"/>
  <StrRes Name="dsAboutNotice" Text="Quorvi Works 保留所有权利，"/>
  <StrRes Name="chpnLabel" Text="标签"/>
  <StrRes Name="chpnPie" Text="扇区值"/>
  <StrRes Name="chpnStart" Text="开始"/>
  <StrRes Name="chpnEnd" Text="结束"/>
  <StrRes Name="chpnNextTask" Text="下一任务"/>
  <StrRes Name="chpnRadius" Text="半径"/>
  <StrRes Name="chpnColor" Text="颜色"/>
  <StrRes Name="chpnOptional" Text="（可选）"/>
  <StrRes Name="crStName" Text="样式名称:"/>
  <StrRes Name="crResize" Text="自动调整大小"/>
  <StrRes Name="crSubtotal" Text="小计"/>
  <StrRes Name="crNone" Text="无"/>
  <StrRes Name="crSum" Text="求和"/>
  <StrRes Name="crMin" Text="最小值"/>
  <StrRes Name="crMax" Text="最大值"/>
  <StrRes Name="crAvg" Text="平均值"/>
  <StrRes Name="crCount" Text="计数"/>
  <StrRes Name="crAsc" Text="A-Z"/>
  <StrRes Name="crDesc" Text="Z-A"/>
  <StrRes Name="fkText" Text="文本 (未格式化)"/>
  <StrRes Name="fkNumber" Text="数字"/>
  <StrRes Name="fkDateTime" Text="日期/时间"/>
  <StrRes Name="fkBoolean" Text="布林"/>
  <StrRes Name="fkNumber1" Text="1234.5;%g"/>
  <StrRes Name="fkNumber2" Text="1234.50;%2.2f"/>
  <StrRes Name="fkNumber3" Text="1,234.50;%2.2n"/>
  <StrRes Name="fkNumber4" Text="$1,234.50;%2.2m"/>
  <StrRes Name="fkDateTime1" Text="11.28.2002;mm.dd.yyyy"/>
  <StrRes Name="fkDateTime2" Text="28 nov 2002;dd mmm yyyy"/>
  <StrRes Name="fkDateTime3" Text="November 28, 2002;mmmm dd, yyyy"/>
  <StrRes Name="fkDateTime4" Text="02:14;hh:mm"/>
  <StrRes Name="fkDateTime5" Text="02:14am;hh:mm am/pm"/>
  <StrRes Name="fkDateTime6" Text="02:14:00;hh:mm:ss"/>
  <StrRes Name="fkDateTime7" Text="02:14am, November 28, 2002;hh:mm am/pm, mmmm dd, yyyy"/>
  <StrRes Name="fkBoolean1" Text="0,1;0,1"/>
  <StrRes Name="fkBoolean2" Text="No,Yes;No,Yes"/>
  <StrRes Name="fkBoolean3" Text="_,x;_,x"/>
  <StrRes Name="fkBoolean4" Text="False,True;False,True"/>
  <StrRes Name="rePrnOnPort" Text="在"/>
  <StrRes Name="riNotInherited" Text="报表不是继承的."/>
  <StrRes Name="riInherited" Text="报表是从基本报表继承的: %s"/>
  <StrRes Name="riInheritFailed" Text="无法继承基本报表 %s:"/>
  <StrRes Name="riInheritSelf" Text="报表不能继承它自己的模板文件。"/>
  <StrRes Name="wzStd" Text="标准报表向导"/>
  <StrRes Name="wzDMP" Text="点矩阵报表向导"/>
  <StrRes Name="wzStdEmpty" Text="标准报表"/>
  <StrRes Name="wzDMPEmpty" Text="点矩阵报表"/>
  <StrRes Name="ftAllFiles" Text="所有文件"/>
  <StrRes Name="ftPictures" Text="图片"/>
  <StrRes Name="ftDB" Text="数据库文件"/>
  <StrRes Name="ftRichFile" Text="RTF 文件"/>
  <StrRes Name="ftTextFile" Text="文本文件"/>
  <StrRes Name="prNotAssigned" Text="(未设置)"/>
  <StrRes Name="prInvProp" Text="无效属性值"/>
  <StrRes Name="prDupl" Text="重复的名称"/>
  <StrRes Name="prPict" Text="(图片)"/>
  <StrRes Name="mvExpr" Text="允许表达式"/>
  <StrRes Name="mvStretch" Text="伸缩"/>
  <StrRes Name="mvStretchToMax" Text="伸缩到最大高度"/>
  <StrRes Name="mvShift" Text="切换"/>
  <StrRes Name="mvShiftOver" Text="重叠时切换"/>
  <StrRes Name="mvVisible" Text="可见的"/>
  <StrRes Name="mvPrintable" Text="可打印的"/>
  <StrRes Name="mvFont" Text="字体..."/>
  <StrRes Name="mvFormat" Text="显示格式..."/>
  <StrRes Name="mvClear" Text="清除内容"/>
  <StrRes Name="mvAutoWidth" Text="自动宽度"/>
  <StrRes Name="mvWWrap" Text="自动换行"/>
  <StrRes Name="mvSuppress" Text="抑制重复值"/>
  <StrRes Name="mvHideZ" Text="隐藏0"/>
  <StrRes Name="mvHTML" Text="允许HTML标记"/>
  <StrRes Name="lvDiagonal" Text="斜纹的"/>
  <StrRes Name="pvAutoSize" Text="自动大小"/>
  <StrRes Name="pvCenter" Text="中间"/>
  <StrRes Name="pvAspect" Text="保持纵横比率"/>
  <StrRes Name="bvSplit" Text="允许切分"/>
  <StrRes Name="bvKeepChild" Text="Keep Child Together"/>
  <StrRes Name="bvPrintChild" Text=" 若可视则打印 Child"/>
  <StrRes Name="bvStartPage" Text="开始新页面"/>
  <StrRes Name="bvPrintIfEmpty" Text="若明细为空,打印 "/>
  <StrRes Name="bvKeepDetail" Text="保持明细聚在一起"/>
  <StrRes Name="bvKeepFooter" Text="保持脚注聚在一起"/>
  <StrRes Name="bvReprint" Text="在新的页面上重打印"/>
  <StrRes Name="bvOnFirst" Text="在第一页上打印"/>
  <StrRes Name="bvOnLast" Text="在最后一页上打印"/>
  <StrRes Name="bvKeepGroup" Text="保持聚集"/>
  <StrRes Name="bvFooterAfterEach" Text="每行后脚注"/>
  <StrRes Name="bvDrillDown" Text="钻取"/>
  <StrRes Name="bvResetPageNo" Text="重置页号"/>
  <StrRes Name="srParent" Text="在Parent上打印"/>
  <StrRes Name="obCatDraw" Text="绘制"/>
  <StrRes Name="obCatOther" Text="其它对象"/>
  <StrRes Name="obCatOtherControls" Text="其它控件"/>
  <StrRes Name="obDiagLine" Text="斜线"/>
  <StrRes Name="obRect" Text="方框"/>
  <StrRes Name="obRoundRect" Text="圆框"/>
  <StrRes Name="obEllipse" Text="椭圆"/>
  <StrRes Name="obTrian" Text="三角"/>
  <StrRes Name="obDiamond" Text="菱形"/>
  <StrRes Name="obLabel" Text="文本控件"/>
  <StrRes Name="obEdit" Text="编辑控件"/>
  <StrRes Name="obMemoC" Text="Memo控件"/>
  <StrRes Name="obButton" Text="按钮控件"/>
  <StrRes Name="obChBoxC" Text="复选框控件"/>
  <StrRes Name="obRButton" Text="单选框控件"/>
  <StrRes Name="obLBox" Text="列表框控件"/>
  <StrRes Name="obCBox" Text="Combo框控件"/>
  <StrRes Name="obDateEdit" Text="日期控件"/>
  <StrRes Name="obImageC" Text="图像控件"/>
  <StrRes Name="obPanel" Text="面板控件"/>
  <StrRes Name="obGrBox" Text="组框控件"/>
  <StrRes Name="obBBtn" Text="BitBtn控件"/>
  <StrRes Name="obSBtn" Text="SpeedButton控件"/>
  <StrRes Name="obMEdit" Text="掩码编辑框控件"/>
  <StrRes Name="obChLB" Text="复选列表框控件"/>
  <StrRes Name="obDBLookup" Text="数据查找组合框控件"/>
  <StrRes Name="obBevel" Text="Bevel对象"/>
  <StrRes Name="obShape" Text="形状对象"/>
  <StrRes Name="obText" Text="文本对象"/>
  <StrRes Name="obSysText" Text="系统文本"/>
  <StrRes Name="obLine" Text="线条对象"/>
  <StrRes Name="obPicture" Text="图片对象"/>
  <StrRes Name="obBand" Text="Band"/>
  <StrRes Name="obDataBand" Text="数据band"/>
  <StrRes Name="obSubRep" Text="子报表对象"/>
  <StrRes Name="obDlgPage" Text="对话框表单"/>
  <StrRes Name="obRepPage" Text="报表页面"/>
  <StrRes Name="obReport" Text="报表对象"/>
  <StrRes Name="obRich" Text="富文本对象"/>
  <StrRes Name="obOLE" Text="OLE 对象"/>
  <StrRes Name="obChBox" Text="复选框对象"/>
  <StrRes Name="obChart" Text="图表对象"/>
  <StrRes Name="obBarC" Text="条形码对象"/>
  <StrRes Name="obCross" Text="交叉表对象"/>
  <StrRes Name="obDBCross" Text="数据库交叉表对象"/>
  <StrRes Name="obGrad" Text="渐进色对象"/>
  <StrRes Name="obDMPText" Text="点阵文本对象"/>
  <StrRes Name="obDMPLine" Text="点阵线型对象"/>
  <StrRes Name="obDMPCmd" Text="点阵命令对象"/>
  <StrRes Name="obBDEDB" Text="BDE 数据库"/>
  <StrRes Name="obBDETb" Text="BDE 数据表"/>
  <StrRes Name="obBDEQ" Text="BDE 查询"/>
  <StrRes Name="obBDEComps" Text="BDE 组件"/>
  <StrRes Name="obIBXDB" Text="IBX 数据库"/>
  <StrRes Name="obIBXTb" Text="IBX 数据表"/>
  <StrRes Name="obIBXQ" Text="IBX 查询"/>
  <StrRes Name="obIBXComps" Text="IBX 组件"/>
  <StrRes Name="obADODB" Text="ADO 数据库"/>
  <StrRes Name="obADOTb" Text="ADO 数据表"/>
  <StrRes Name="obADOQ" Text="ADO 查询"/>
  <StrRes Name="obADOComps" Text="ADO 组件"/>
  <StrRes Name="obDBXDB" Text="DBX 数据库"/>
  <StrRes Name="obDBXTb" Text="DBX 数据表"/>
  <StrRes Name="obDBXQ" Text="DBX 查询"/>
  <StrRes Name="obDBXComps" Text="DBX 组件"/>
  <StrRes Name="obFIBDB" Text="FIB 数据库"/>
  <StrRes Name="obFIBTb" Text="FIB 数据表"/>
  <StrRes Name="obFIBQ" Text="FIB 查询"/>
  <StrRes Name="obFIBComps" Text="FIB 组件"/>
  <StrRes Name="ctString" Text="字符串"/>
  <StrRes Name="ctDate" Text="日期和时间"/>
  <StrRes Name="ctConv" Text="转换"/>
  <StrRes Name="ctFormat" Text="格式化"/>
  <StrRes Name="ctMath" Text="数学"/>
  <StrRes Name="ctOther" Text="其它"/>
  <StrRes Name="IntToStr" Text="整型值转换为串"/>
  <StrRes Name="FloatToStr" Text="浮点值转换为串"/>
  <StrRes Name="DateToStr" Text="日期值转换为串"/>
  <StrRes Name="TimeToStr" Text="时间值转换为串"/>
  <StrRes Name="DateTimeToStr" Text="日期时间值转换为串"/>
  <StrRes Name="VarToStr" Text="变体值转换为串"/>
  <StrRes Name="StrToInt" Text="串转换为整型值"/>
  <StrRes Name="StrToInt64" Text="串转换为64位整型值"/>
  <StrRes Name="StrToFloat" Text="串转换为浮点值"/>
  <StrRes Name="StrToDate" Text="串转换为日期值"/>
  <StrRes Name="StrToTime" Text="串转换为时间值"/>
  <StrRes Name="StrToDateTime" Text="串转换为日期时间值"/>
  <StrRes Name="Format" Text="按格式串格式化参数数组"/>
  <StrRes Name="FormatFloat" Text="按格式串格式化浮点值"/>
  <StrRes Name="FormatDateTime" Text="按格式串格式化日期时间值"/>
  <StrRes Name="FormatMaskText" Text="按编辑掩码格式化串"/>
  <StrRes Name="EncodeDate" Text="由年、月、日组成日期值"/>
  <StrRes Name="DecodeDate" Text="把日期值分解为年、月、日"/>
  <StrRes Name="EncodeTime" Text="由时、分、秒、毫秒组成时间值"/>
  <StrRes Name="DecodeTime" Text="把时间值分解为时、分、秒、毫秒"/>
  <StrRes Name="Date" Text="返回当前日期"/>
  <StrRes Name="Time" Text="返回当前时间"/>
  <StrRes Name="Now" Text="返回当前日期和时间"/>
  <StrRes Name="DayOfWeek" Text="返回日期是星期几(1为星期日)"/>
  <StrRes Name="IsLeapYear" Text="判断是否为闰年"/>
  <StrRes Name="DaysInMonth" Text="返回某年某月的天数"/>
  <StrRes Name="Length" Text="返回串的长度"/>
  <StrRes Name="Copy" Text="返回串的一部分"/>
  <StrRes Name="Pos" Text="返回子串在串中的位置"/>
  <StrRes Name="Delete" Text="从串中删除一部分字符"/>
  <StrRes Name="Insert" Text="把子串插入串中"/>
  <StrRes Name="Uppercase" Text="把串转换为大写"/>
  <StrRes Name="Lowercase" Text="把串转换为小写"/>
  <StrRes Name="Trim" Text="去掉串首尾的空格"/>
  <StrRes Name="NameCase" Text="把串中每个单词的首字母转换为大写"/>
  <StrRes Name="CompareText" Text="比较两个串(不区分大小写)"/>
  <StrRes Name="Chr" Text="把整型值转换为字符"/>
  <StrRes Name="Ord" Text="返回字符的编码"/>
  <StrRes Name="SetLength" Text="设置串的长度"/>
  <StrRes Name="Round" Text="把浮点值四舍五入为整数"/>
  <StrRes Name="Trunc" Text="截去浮点值的小数部分"/>
  <StrRes Name="Int" Text="返回浮点值的整数部分"/>
  <StrRes Name="Frac" Text="返回浮点值的小数部分"/>
  <StrRes Name="Sqrt" Text="返回平方根"/>
  <StrRes Name="Abs" Text="返回绝对值"/>
  <StrRes Name="Sin" Text="返回正弦值"/>
  <StrRes Name="Cos" Text="返回余弦值"/>
  <StrRes Name="ArcTan" Text="返回反正切值"/>
  <StrRes Name="Tan" Text="返回正切值"/>
  <StrRes Name="Exp" Text="返回e的幂"/>
  <StrRes Name="Ln" Text="返回自然对数"/>
  <StrRes Name="Pi" Text="返回圆周率3.1415926..."/>
  <StrRes Name="Inc" Text="把变量加一"/>
  <StrRes Name="Dec" Text="把变量减一"/>
  <StrRes Name="RaiseException" Text="引发异常"/>
  <StrRes Name="ShowMessage" Text="显示消息框"/>
  <StrRes Name="Randomize" Text="初始化随机数产生器"/>
  <StrRes Name="Random" Text="返回随机数"/>
  <StrRes Name="ValidInt" Text="判断串是否为有效的整数"/>
  <StrRes Name="ValidFloat" Text="判断串是否为有效的浮点数"/>
  <StrRes Name="ValidDate" Text="判断串是否为有效的日期"/>
  <StrRes Name="IIF" Text="条件为真时返回第一个值，否则返回第二个值"/>
  <StrRes Name="Get" Text="返回变量的值"/>
  <StrRes Name="Set" Text="设置变量的值"/>
  <StrRes Name="InputBox" Text="显示输入框并返回输入的串"/>
  <StrRes Name="InputQuery" Text="显示输入框，按确定时返回True"/>
  <StrRes Name="MessageDlg" Text="显示消息对话框并返回按下的按钮"/>
  <StrRes Name="CreateOleObject" Text="建立OLE对象"/>
  <StrRes Name="VarArrayCreate" Text="建立变体数组"/>
  <StrRes Name="VarType" Text="返回变体值的类型"/>
  <StrRes Name="DayOf" Text="返回日期中的日"/>
  <StrRes Name="MonthOf" Text="返回日期中的月"/>
  <StrRes Name="YearOf" Text="返回日期中的年"/>
  <StrRes Name="wzDBConn" Text="新建数据库连接向导"/>
  <StrRes Name="wzDBTable" Text="新建数据表向导"/>
  <StrRes Name="wzDBQuery" Text="新建查询向导"/>
  <StrRes Name="cpName" Text="名称"/>
  <StrRes Name="cpConnStr" Text="连接字符串"/>
  <StrRes Name="ctAggregate" Text="合计"/>
  <StrRes Name="Sum" Text="计算band数据行的求和表达式"/>
  <StrRes Name="Avg" Text="计算band数据行的平均值表达式"/>
  <StrRes Name="Min" Text="计算band数据行的最小值表达式"/>
  <StrRes Name="Max" Text="计算band数据行的最大值表达式"/>
  <StrRes Name="Count" Text="计算band数据行的数目"/>
  <StrRes Name="bvKeepHeader" Text="保持头部聚合"/>
  <StrRes Name="startCreateNew" Text="建立新报表"/>
  <StrRes Name="startCreateBlank" Text="建立空白报表"/>
  <StrRes Name="startOpenReport" Text="打开报表"/>
  <StrRes Name="startOpenLast" Text="打开最近的报表"/>
  <StrRes Name="startEditAliases" Text="编辑连接"/>
  <StrRes Name="startHelp" Text="帮助"/>
  <StrRes Name="dsColorOth" Text="其他..."/>
  <StrRes Name="bsSolid" Text="Solid"/>
  <StrRes Name="bsClear" Text="Clear"/>
  <StrRes Name="bsHorizontal" Text="Horizontal"/>
  <StrRes Name="bsVertical" Text="Vertical"/>
  <StrRes Name="bsFDiagonal" Text="Forward Diagonal"/>
  <StrRes Name="bsBDiagonal" Text="Backward Diagonal"/>
  <StrRes Name="bsCross" Text="Cross"/>
  <StrRes Name="bsDiagCross" Text="Diagonal cross"/>
  <StrRes Name="gsHorizontal" Text="Horizontal"/>
  <StrRes Name="gsVertical" Text="Vertical"/>
  <StrRes Name="gsElliptic" Text="Elliptic"/>
  <StrRes Name="gsRectangle" Text="Rectangle"/>
  <StrRes Name="gsVertCenter" Text="Vertical Center"/>
  <StrRes Name="gsHorizCenter" Text="Horizontal Center"/>
  <StrRes Name="foVertical" Text="Vertical"/>
  <StrRes Name="foHorizontal" Text="Horizontal"/>
  <StrRes Name="foVerticalMirror" Text="Vertical Mirror"/>
  <StrRes Name="foHorizontalMirror" Text="Horizontal Mirror"/>
  <StrRes Name="mvHyperlink" Text="Hyperlink..."/>
  <StrRes Name="obDataBases" Text="数据库"/>
  <StrRes Name="obTables" Text="数据表"/>
  <StrRes Name="obQueries" Text="查询"/>
  <StrRes Name="crGroup" Text="群组"/>
  <StrRes Name="obCatBarcode" Text="条形码"/>
  <StrRes Name="dtMore" Text="更多..."/>
  <StrRes Name="vaNewCategory" Text="新类别"/>
  <StrRes Name="vaNewVariable" Text="新变量"/>
  <StrRes Name="wtNotAccessible" Text="无法访问"/>
  <StrRes Name="wtDisabled" Text="已禁用"/>
  <StrRes Name="dsStopReport" Text="报表正在运行。要停止它并关闭吗?"/>
  <StrRes Name="dsLayoutDamaged" Text="设计器的布局设置已损坏，已恢复为默认布局。损坏的设置保留在 %1。"/>
  <StrRes Name="dsClipInvalid" Text="剪贴板中的文本无效："/>
  <StrRes Name="dsClipTooLarge" Text="剪贴板中的文本太长，无法粘贴（%1 个字符，最多 %2 个）"/>
  <StrRes Name="dsClipTooMany" Text="剪贴板中的对象多于 %1 个：没有粘贴任何对象"/>
  <StrRes Name="dsReportRunning" Text="报表正在运行，现在不能打开、新建、预览或重新载入报表。请等它运行结束或先停止它。"/>
  <StrRes Name="8000" Text="导出到 Excel"/>
  <StrRes Name="8001" Text="样式"/>
  <StrRes Name="8002" Text="图片"/>
  <StrRes Name="8003" Text="合并单元格"/>
  <StrRes Name="8004" Text="快速导出"/>
  <StrRes Name="8005" Text="所见即所得"/>
  <StrRes Name="8006" Text="作为文本"/>
  <StrRes Name="8007" Text="背景"/>
  <StrRes Name="8008" Text="导出后打开 Excel"/>
  <StrRes Name="8009" Text="Excel 文件 (*.xls)"/>
  <StrRes Name="8010" Text=".xls"/>
  <StrRes Name="8100" Text="导出到 Excel XML"/>
  <StrRes Name="8101" Text="样式"/>
  <StrRes Name="8102" Text="所见即所得"/>
  <StrRes Name="8103" Text="背景"/>
  <StrRes Name="8104" Text="导出后打开 Excel"/>
  <StrRes Name="8105" Text="Excel XML 文件 (*.xls)"/>
  <StrRes Name="8106" Text=".xls"/>
  <StrRes Name="8200" Text="导出到 HTML 表格"/>
  <StrRes Name="8201" Text="打开所选对象"/>
  <StrRes Name="8202" Text="样式"/>
  <StrRes Name="8203" Text="图片"/>
  <StrRes Name="8204" Text="全部放在一个文件夹"/>
  <StrRes Name="8205" Text="固定宽度"/>
  <StrRes Name="8206" Text="页面导航"/>
  <StrRes Name="8207" Text="多页"/>
  <StrRes Name="8208" Text="Mozilla 浏览器"/>
  <StrRes Name="8209" Text="背景"/>
  <StrRes Name="8210" Text="HTML 文件 (*.html)"/>
  <StrRes Name="8211" Text=".html"/>
  <StrRes Name="8300" Text="导出到文本 (点阵打印机)"/>
  <StrRes Name="8301" Text="预览开/关"/>
  <StrRes Name="8302" Text=" 导出属性  "/>
  <StrRes Name="8303" Text="分页"/>
  <StrRes Name="8304" Text="仅 OEM 代码页"/>
  <StrRes Name="8305" Text="空行"/>
  <StrRes Name="8306" Text="行首空格"/>
  <StrRes Name="8307" Text="页码"/>
  <StrRes Name="8308" Text="输入页码和/或页码范围，并以逗号分隔。例如: 1,3,5-12"/>
  <StrRes Name="8309" Text=" 缩放 "/>
  <StrRes Name="8310" Text="X 缩放"/>
  <StrRes Name="8311" Text="Y 缩放"/>
  <StrRes Name="8312" Text=" 外框 "/>
  <StrRes Name="8313" Text="无"/>
  <StrRes Name="8314" Text="简单"/>
  <StrRes Name="8315" Text="图形"/>
  <StrRes Name="8316" Text="仅限 OEM 代码页"/>
  <StrRes Name="8317" Text="导出后打印"/>
  <StrRes Name="8318" Text="保存设置"/>
  <StrRes Name="8319" Text=" 预览 "/>
  <StrRes Name="8320" Text="宽度:"/>
  <StrRes Name="8321" Text="高度:"/>
  <StrRes Name="8322" Text="页"/>
  <StrRes Name="8323" Text="放大"/>
  <StrRes Name="8324" Text="缩小"/>
  <StrRes Name="8325" Text="文本文件 (点阵打印机)(*.prn)"/>
  <StrRes Name="8326" Text=".prn"/>
  <StrRes Name="8400" Text="导出到 RTF"/>
  <StrRes Name="8401" Text="图片"/>
  <StrRes Name="8402" Text="所见即所得"/>
  <StrRes Name="8403" Text="导出后打开"/>
  <StrRes Name="8404" Text="RTF 文件 (*.rtf)"/>
  <StrRes Name="8405" Text=".rtf"/>
  <StrRes Name="8406" Text="页首和页尾"/>
  <StrRes Name="8407" Text="作为文本"/>
  <StrRes Name="8408" Text="作为页首和页尾"/>
  <StrRes Name="8409" Text="不导出"/>
  <StrRes Name="8410" Text="连续"/>
  <StrRes Name="8411" Text="背景"/>
  <StrRes Name="8500" Text="导出到图片"/>
  <StrRes Name="8501" Text="JPEG 质量"/>
  <StrRes Name="8502" Text="分辨率 (dpi)"/>
  <StrRes Name="8503" Text="多个文件"/>
  <StrRes Name="8504" Text="单色"/>
  <StrRes Name="8505" Text="裁剪页面"/>
  <StrRes Name="8600" Text="导出到文本"/>
  <StrRes Name="8601" Text="分页"/>
  <StrRes Name="8602" Text="所见即所得"/>
  <StrRes Name="8603" Text="编码"/>
  <StrRes Name="8604" Text="导出后打开"/>
  <StrRes Name="8605" Text="文本文件 (*.txt)"/>
  <StrRes Name="8606" Text=".txt"/>
  <StrRes Name="8700" Text="导出到 PDF"/>
  <StrRes Name="8701" Text="压缩"/>
  <StrRes Name="8702" Text="嵌入字体"/>
  <StrRes Name="8703" Text="打印优化"/>
  <StrRes Name="8704" Text="大纲"/>
  <StrRes Name="8705" Text="背景"/>
  <StrRes Name="8706" Text="导出后打开"/>
  <StrRes Name="8707" Text="PDF 文件 (*.pdf)"/>
  <StrRes Name="8708" Text=".pdf"/>
  <StrRes Name="8709" Text="透明度"/>
  <StrRes Name="8800" Text="导出到 CSV"/>
  <StrRes Name="8801" Text="分隔符号"/>
  <StrRes Name="8802" Text="CSV 文件 (*.csv)"/>
  <StrRes Name="8850" Text="导出到 DBF"/>
  <StrRes Name="8851" Text="字段名称"/>
  <StrRes Name="8852" Text="DBF 文件 (*.dbf)"/>
  <StrRes Name="8853" Text=".dbf"/>
  <StrRes Name="8900" Text="以电子邮件发送"/>
  <StrRes Name="8901" Text="邮件"/>
  <StrRes Name="8902" Text="帐户"/>
  <StrRes Name="8903" Text="连接"/>
  <StrRes Name="8904" Text="地址"/>
  <StrRes Name="8905" Text="附件"/>
  <StrRes Name="8906" Text="格式"/>
  <StrRes Name="8907" Text="寄件人地址"/>
  <StrRes Name="8908" Text="寄件人名称"/>
  <StrRes Name="8909" Text="主机"/>
  <StrRes Name="8910" Text="登录名"/>
  <StrRes Name="8911" Text="邮件"/>
  <StrRes Name="8912" Text="消息"/>
  <StrRes Name="8913" Text="文本"/>
  <StrRes Name="8914" Text="组织"/>
  <StrRes Name="8915" Text="密码"/>
  <StrRes Name="8916" Text="端口"/>
  <StrRes Name="8917" Text="记住设置"/>
  <StrRes Name="8918" Text="必须填写"/>
  <StrRes Name="8919" Text="安全"/>
  <StrRes Name="8920" Text="签名"/>
  <StrRes Name="8921" Text="建立签名"/>
  <StrRes Name="8922" Text="主题"/>
  <StrRes Name="8923" Text="此致敬礼"/>
  <StrRes Name="8924" Text="发送邮件至"/>
  <StrRes Name="8950" Text="导出到 Office Open XML"/>
  <StrRes Name="8951" Text="Excel 2007 文件 (*.xlsx)"/>
  <StrRes Name="8952" Text="Word 2007 文件 (*.docx)"/>
  <StrRes Name="8953" Text="PowerPoint 2007 文件 (*.pptx)"/>
  <StrRes Name="8954" Text="导出后打开"/>
  <StrRes Name="8960" Text="信息"/>
  <StrRes Name="8961" Text="标题"/>
  <StrRes Name="8962" Text="作者"/>
  <StrRes Name="8963" Text="主题"/>
  <StrRes Name="8964" Text="关键字"/>
  <StrRes Name="8965" Text="建立者"/>
  <StrRes Name="8966" Text="制作者"/>
  <StrRes Name="8967" Text="安全"/>
  <StrRes Name="8968" Text="所有者密码"/>
  <StrRes Name="8969" Text="用户密码"/>
  <StrRes Name="8970" Text="权限"/>
  <StrRes Name="8971" Text="允许打印"/>
  <StrRes Name="8972" Text="允许修改"/>
  <StrRes Name="8973" Text="允许复制文本和图片"/>
  <StrRes Name="8974" Text="允许加入或修改注释"/>
  <StrRes Name="8975" Text="文档安全"/>
  <StrRes Name="8976" Text="浏览器"/>
  <StrRes Name="8977" Text="隐藏工具栏"/>
  <StrRes Name="8978" Text="隐藏菜单栏"/>
  <StrRes Name="8979" Text="隐藏窗口界面"/>
  <StrRes Name="8980" Text="窗口适合页面"/>
  <StrRes Name="8981" Text="窗口居中"/>
  <StrRes Name="8982" Text="打印时缩放"/>
  <StrRes Name="8983" Text="选项"/>
  <StrRes Name="8984" Text="导出"/>
  <StrRes Name="8985" Text="页面范围"/>
  <StrRes Name="8986" Text="所有页"/>
  <StrRes Name="8987" Text="当前页"/>
  <StrRes Name="8988" Text="页码:"/>
  <StrRes Name="8989" Text="导出后打开"/>
  <StrRes Name="9000" Text="正在导出..."/>
  <StrRes Name="9001" Text="导出设置"/>
  <StrRes Name="9002" Text="导出到文件"/>
  <StrRes Name="9003" Text="文件已存在，要覆盖吗?"/>
  <StrRes Name="9004" Text="无法建立文件 %s"/>
  <StrRes Name="9101" Text="导出到 HTML (分层)"/>
  <StrRes Name="9102" Text="HTML 4.0"/>
  <StrRes Name="9103" Text="HTML 5"/>
  <StrRes Name="9104" Text="单个文件"/>
  <StrRes Name="9105" Text="多个文件"/>
  <StrRes Name="9106" Text="嵌入图片"/>
  <StrRes Name="9107" Text="页面导航"/>
  <StrRes Name="9108" Text="外框"/>
  <StrRes Name="9109" Text="导出后打开"/>
  <StrRes Name="9110" Text="HTML 文件 (*.html)"/>
  <StrRes Name="9111" Text=".html"/>
  <StrRes Name="9151" Text="导出到 Excel 97/2000/XP"/>
  <StrRes Name="9152" Text="常规"/>
  <StrRes Name="9153" Text="页面范围"/>
  <StrRes Name="9154" Text="所有页"/>
  <StrRes Name="9155" Text="当前页"/>
  <StrRes Name="9156" Text="页码:"/>
  <StrRes Name="9157" Text="工作表"/>
  <StrRes Name="9158" Text="每页一个工作表"/>
  <StrRes Name="9159" Text="所有页放在一个工作表"/>
  <StrRes Name="9160" Text="作者"/>
  <StrRes Name="9161" Text="备注"/>
  <StrRes Name="9162" Text="关键字"/>
  <StrRes Name="9163" Text="版本"/>
  <StrRes Name="9164" Text="应用程序"/>
  <StrRes Name="9165" Text="主题"/>
  <StrRes Name="9166" Text="类别"/>
  <StrRes Name="9167" Text="公司"/>
  <StrRes Name="9168" Text="标题"/>
  <StrRes Name="9169" Text="经理"/>
  <StrRes Name="9170" Text="选项"/>
  <StrRes Name="9171" Text="自动建立文件"/>
  <StrRes Name="9172" Text="导出后打开"/>
  <StrRes Name="9173" Text="导出图片"/>
  <StrRes Name="9174" Text="单元格格式"/>
  <StrRes Name="9175" Text="网格线"/>
  <StrRes Name="9176" Text="冻结标题"/>
  <StrRes Name="9177" Text="压缩"/>
  <StrRes Name="9178" Text="公式"/>
  <StrRes Name="9179" Text="安全"/>
  <StrRes Name="9180" Text="密码"/>
  <StrRes Name="9181" Text="确认密码"/>
  <StrRes Name="9182" Text="两次输入的密码不一致"/>
  <StrRes Name="9183" Text="Excel 97/2000/XP 文件 (*.xls)"/>
  <StrRes Name="9184" Text=".xls"/>
  <StrRes Name="9200" Text="导出到 SVG"/>
  <StrRes Name="9201" Text="多个文件"/>
  <StrRes Name="9203" Text="嵌入图片"/>
  <StrRes Name="9300" Text="导出到 XPS"/>
  <StrRes Name="9301" Text="XPS 文件 (*.xps)"/>
  <StrRes Name="9302" Text=".xps"/>
  <StrRes Name="9303" Text="导出后打开"/>
  <StrRes Name="9304" Text="压缩"/>
  <StrRes Name="9400" Text="导出到 Open Document"/>
  <StrRes Name="9401" Text="电子表格"/>
  <StrRes Name="9402" Text="文本文件"/>
  <StrRes Name="9403" Text="所见即所得"/>
  <StrRes Name="9404" Text="背景"/>
  <StrRes Name="9405" Text="创建者"/>
  <StrRes Name="9406" Text="导出后打开"/>
  <StrRes Name="9512" Text="页首和页尾"/>
  <StrRes Name="9513" Text="仅导出数据"/>
  <StrRes Name="RTFexport" Text="RTF 文件"/>
  <StrRes Name="BMPexport" Text="BMP 图"/>
  <StrRes Name="JPEGexport" Text="JPEG 图"/>
  <StrRes Name="TIFFexport" Text="TIFF 图"/>
  <StrRes Name="TextExport" Text="文本 (点阵打印机)"/>
  <StrRes Name="XlsOLEexport" Text="Excel 表格 (OLE)"/>
  <StrRes Name="HTMLexport" Text="HTML 文件"/>
  <StrRes Name="XlsXMLexport" Text="Excel 表格 (XML)"/>
  <StrRes Name="PDFexport" Text="PDF 文件"/>
  <StrRes Name="ProgressWait" Text="请稍候"/>
  <StrRes Name="ProgressRows" Text="正在设置行"/>
  <StrRes Name="ProgressColumns" Text="正在设置栏"/>
  <StrRes Name="ProgressStyles" Text="正在设置样式"/>
  <StrRes Name="ProgressObjects" Text="正在导出对象"/>
  <StrRes Name="TIFFexportFilter" Text="TIFF 图 (*.tif)|*.tif"/>
  <StrRes Name="BMPexportFilter" Text="BMP 图 (*.bmp)|*.bmp"/>
  <StrRes Name="JPEGexportFilter" Text="JPEG 图 (*.jpg)|*.jpg"/>
  <StrRes Name="HTMLNavFirst" Text="首页"/>
  <StrRes Name="HTMLNavPrev" Text="前页"/>
  <StrRes Name="HTMLNavNext" Text="次页"/>
  <StrRes Name="HTMLNavLast" Text="末页"/>
  <StrRes Name="HTMLNavRefresh" Text="刷新"/>
  <StrRes Name="HTMLNavPrint" Text="打印"/>
  <StrRes Name="HTMLNavTotal" Text="总页数"/>
  <StrRes Name="SimpleTextExport" Text="文本文件"/>
  <StrRes Name="CSVExport" Text="CSV 文件"/>
  <StrRes Name="EmailExport" Text="电子邮件"/>
  <StrRes Name="QuorviFile" Text="青梧云报表文件"/>
  <StrRes Name="GifexportFilter" Text="GIF 图 (*.gif)|*.gif"/>
  <StrRes Name="GIFexport" Text="GIF 图"/>
  <StrRes Name="ODSExportFilter" Text="Open Document 电子表格 (*.ods)|*.ods"/>
  <StrRes Name="ODSExport" Text="Open Document 电子表格"/>
  <StrRes Name="ODTExportFilter" Text="Open Document 文本 (*.odt)|*.odt"/>
  <StrRes Name="ODTExport" Text="Open Document 文本"/>
  <StrRes Name="expMailAddr" Text="收件人地址，多个地址以 &#34;;&#34; 分隔"/>
  <StrRes Name="PNGexport" Text="PNG 图"/>
  <StrRes Name="EMFexport" Text="EMF 图"/>
  <StrRes Name="PNGexportFilter" Text="PNG 图 (*.png)|*.png"/>
  <StrRes Name="EMFexportFilter" Text="EMF 图 (*.emf)|*.emf"/>
  <StrRes Name="BiffCol" Text="栏 %d"/>
  <StrRes Name="BiffRow" Text="行 %d"/>
  <StrRes Name="BiffCell" Text="单元格"/>
  <StrRes Name="BiffImg" Text="图片"/>
  <StrRes Name="xProto" Text="样本"/>
  <StrRes Name="xBlank" Text="空白"/>
  <StrRes Name="HTMLExtension" Text=".html"/>
  <StrRes Name="SVGDescription" Text="SVG 文件"/>
  <StrRes Name="SVGFilter" Text="SVG 文件 (*.svg)|*.svg"/>
  <StrRes Name="SVGExtension" Text=".svg"/>
</Resources>
