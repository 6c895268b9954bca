<?xml version="1.0" encoding="utf-8" standalone="no"?>
<Resources CodePage="950">
  <StrRes Name="1" Text="確定"/>
  <StrRes Name="2" Text="取消"/>
  <StrRes Name="3" Text="全部"/>
  <StrRes Name="4" Text="本頁"/>
  <StrRes Name="5" Text="頁:"/>
  <StrRes Name="6" Text="幫助"/>
  <StrRes Name="7" Text="是"/>
  <StrRes Name="8" Text="否"/>
  <StrRes Name="9" Text="輸入頁數/檔案範圍，並以逗號分隔(例如:1,3,5-12)"/>
  <StrRes Name="100" Text="預覽"/>
  <StrRes Name="101" Text="列印"/>
  <StrRes Name="102" Text="列印報表"/>
  <StrRes Name="103" Text="開啟"/>
  <StrRes Name="104" Text="開啟報表檔案"/>
  <StrRes Name="105" Text="儲存"/>
  <StrRes Name="106" Text="儲存報表檔案"/>
  <StrRes Name="107" Text="匯出"/>
  <StrRes Name="108" Text="匯出到其他格式"/>
  <StrRes Name="109" Text="尋找"/>
  <StrRes Name="110" Text="在報表中尋找文字"/>
  <StrRes Name="111" Text="整頁"/>
  <StrRes Name="112" Text="顯示整頁"/>
  <StrRes Name="113" Text="頁寬"/>
  <StrRes Name="114" Text="按頁寬顯示"/>
  <StrRes Name="115" Text="100%"/>
  <StrRes Name="116" Text="按實際大小顯示"/>
  <StrRes Name="117" Text="兩頁"/>
  <StrRes Name="118" Text="並排顯示兩頁"/>
  <StrRes Name="119" Text="顯示比例"/>
  <StrRes Name="120" Text="頁面設定"/>
  <StrRes Name="121" Text="修改頁面設定"/>
  <StrRes Name="122" Text="關閉"/>
  <StrRes Name="123" Text="關閉預覽視窗"/>
  <StrRes Name="124" Text="放大"/>
  <StrRes Name="125" Text="放大顯示"/>
  <StrRes Name="126" Text="縮小"/>
  <StrRes Name="127" Text="縮小顯示"/>
  <StrRes Name="128" Text="大綱"/>
  <StrRes Name="129" Text="報表大綱"/>
  <StrRes Name="130" Text="縮圖"/>
  <StrRes Name="131" Text="顯示縮圖"/>
  <StrRes Name="132" Text="編輯頁"/>
  <StrRes Name="133" Text="編輯當前頁"/>
  <StrRes Name="134" Text="首頁"/>
  <StrRes Name="135" Text="轉到首頁"/>
  <StrRes Name="136" Text="前頁"/>
  <StrRes Name="137" Text="轉到前一頁"/>
  <StrRes Name="138" Text="次頁"/>
  <StrRes Name="139" Text="轉到下一頁"/>
  <StrRes Name="140" Text="末頁"/>
  <StrRes Name="141" Text="轉到末頁"/>
  <StrRes Name="142" Text="頁數"/>
  <StrRes Name="150" Text="全屏"/>
  <StrRes Name="151" Text="匯出PDF格式"/>
  <StrRes Name="152" Text="傳送E-mail"/>
  <StrRes Name="200" Text="列印"/>
  <StrRes Name="201" Text="印表機"/>
  <StrRes Name="202" Text="頁 "/>
  <StrRes Name="203" Text="份數"/>
  <StrRes Name="204" Text="自動分頁(&#38;T)"/>
  <StrRes Name="205" Text="份數(&#38;C)"/>
  <StrRes Name="206" Text="列印"/>
  <StrRes Name="207" Text="!其它"/>
  <StrRes Name="208" Text="位置:"/>
  <StrRes Name="209" Text="屬性(&#38;P)"/>
  <StrRes Name="210" Text="輸出至檔案(&#38;L)"/>
  <StrRes Name="211" Text="!順序"/>
  <StrRes Name="212" Text="名稱:"/>
  <StrRes Name="213" Text="列印模式"/>
  <StrRes Name="214" Text="紙上列印"/>
  <StrRes Name="216" Text="雙份"/>
  <StrRes Name="300" Text="尋找文字"/>
  <StrRes Name="301" Text="尋找目標:"/>
  <StrRes Name="302" Text="選項"/>
  <StrRes Name="303" Text="替換"/>
  <StrRes Name="304" Text="起點"/>
  <StrRes Name="305" Text="區分大小寫"/>
  <StrRes Name="400" Text="頁面設定"/>
  <StrRes Name="401" Text="寬度"/>
  <StrRes Name="402" Text="高度"/>
  <StrRes Name="403" Text="紙張大小"/>
  <StrRes Name="404" Text="列印方向"/>
  <StrRes Name="405" Text="左"/>
  <StrRes Name="406" Text="上"/>
  <StrRes Name="407" Text="右"/>
  <StrRes Name="408" Text="下"/>
  <StrRes Name="409" Text="邊距"/>
  <StrRes Name="410" Text="縱向"/>
  <StrRes Name="411" Text="橫向"/>
  <StrRes Name="412" Text="其它"/>
  <StrRes Name="413" Text="套用本頁"/>
  <StrRes Name="414" Text="套用全部頁面"/>
  <StrRes Name="500" Text="正在列印"/>
  <StrRes Name="501" Text="列印中..."/>
  <StrRes Name="502" Text="頁"/>
  <StrRes Name="503" Text="份"/>
  <StrRes Name="504" Text="印表機:"/>
  <StrRes Name="505" Text="取消列印"/>
  <StrRes Name="506" Text="正在準備列印..."/>
  <StrRes Name="507" Text="列印至檔案"/>
  <StrRes Name="508" Text="檔名:"/>
  <StrRes Name="509" Text="印表機檔案"/>
  <StrRes Name="510" Text="印表機檔案 (*.prn)|*.prn"/>
  <StrRes Name="600" Text="全部展開"/>
  <StrRes Name="601" Text="全部閉合"/>
  <StrRes Name="zmPageWidth" Text="頁寬"/>
  <StrRes Name="zmWholePage" Text="整頁"/>
  <StrRes Name="ppAll" Text="範圍中所有頁面"/>
  <StrRes Name="ppOdd" Text="奇數頁"/>
  <StrRes Name="ppEven" Text="偶數頁"/>
  <StrRes Name="pgDefault" Text="預設"/>
  <StrRes Name="pmDefault" Text="預設"/>
  <StrRes Name="pmSplit" Text="切分大頁"/>
  <StrRes Name="pmJoin" Text="連線小頁"/>
  <StrRes Name="pmScale" Text="比列"/>
  <StrRes Name="poDirect" Text="!直接 (1-9)"/>
  <StrRes Name="poReverse" Text="!反轉 (9-1)"/>
  <StrRes Name="mbConfirm" Text="確認"/>
  <StrRes Name="mbError" Text="錯誤"/>
  <StrRes Name="mbInfo" Text="資訊"/>
  <StrRes Name="mbWarning" Text="警告"/>
  <StrRes Name="xrCantFindClass" Text="不明的類別"/>
  <StrRes Name="prVirtual" Text="虛擬"/>
  <StrRes Name="prDefault" Text="預設"/>
  <StrRes Name="prCustom" Text="自定"/>
  <StrRes Name="enUnconnHeader" Text="未連線至表首"/>
  <StrRes Name="enUnconnGroup" Text="群組未連線至資料庫"/>
  <StrRes Name="enUnconnGFooter" Text="沒有群組表尾er for"/>
  <StrRes Name="enBandPos" Text="Band的位置錯誤:"/>
  <StrRes Name="dbNotConn" Text="資料庫 %s 未連線至資料庫"/>
  <StrRes Name="dbFldNotFound" Text="欄位不存在:"/>
  <StrRes Name="clDSNotIncl" Text="(資料庫未加入至 Report.DataSets)"/>
  <StrRes Name="clUnknownVar" Text="未知的變數或資料庫欄位:"/>
  <StrRes Name="clScrError" Text="Script 錯誤在 %s: %s"/>
  <StrRes Name="clDSNotExist" Text="資料庫 &#34;%s&#34; 不存在"/>
  <StrRes Name="clErrors" Text="發生下列的錯誤:"/>
  <StrRes Name="clExprError" Text="運算式錯誤"/>
  <StrRes Name="clQP3files" Text="報表檔案"/>
  <StrRes Name="clComprPreparedRepFilter" Text="Compressed prepared report (*.qp3)|*.qp3"/>
  <StrRes Name="clSaving" Text="儲存檔案..."/>
  <StrRes Name="clCancel" Text="取消"/>
  <StrRes Name="clClose" Text="關閉(&#38;X)"/>
  <StrRes Name="clPrinting" Text="列印頁"/>
  <StrRes Name="clLoading" Text="載入檔案..."/>
  <StrRes Name="clPageOf" Text="頁 %d / %d"/>
  <StrRes Name="clOf" Text="/ %d"/>
  <StrRes Name="clFirstPass" Text="第一次處理過程: 頁 "/>
  <StrRes Name="clNoPrinters" Text="在你的系統沒有安裝印表機"/>
  <StrRes Name="clDecompressError" Text="Stream 解壓縮發生錯誤"/>
  <StrRes Name="prRunningFirst" Text="第一次過程: 頁 %d"/>
  <StrRes Name="prRunning" Text="準備頁 %d"/>
  <StrRes Name="prPrinting" Text="列印頁 %d"/>
  <StrRes Name="prExporting" Text="匯出頁 %d"/>
  <StrRes Name="uCm" Text="cm"/>
  <StrRes Name="uInch" Text="in"/>
  <StrRes Name="uPix" Text="px"/>
  <StrRes Name="uChar" Text="chr"/>
  <StrRes Name="dupDefault" Text="預設"/>
  <StrRes Name="dupVert" Text="垂直"/>
  <StrRes Name="dupHorz" Text="水平"/>
  <StrRes Name="dupSimpl" Text="Simplex"/>
  <StrRes Name="crFillMx" Text="填充交叉表..."/>
  <StrRes Name="crBuildMx" Text="建立交叉表..."/>
  <StrRes Name="SLangNotFound" Text="找不到 '%s' 語言"/>
  <StrRes Name="SInvalidLanguage" Text="無效的語言定義"/>
  <StrRes Name="SIdRedeclared" Text="識別符號重複宣告: "/>
  <StrRes Name="SUnknownType" Text="未知的型別: "/>
  <StrRes Name="SIncompatibleTypes" Text="型別不相容"/>
  <StrRes Name="SIdUndeclared" Text="未宣告的識別符號: "/>
  <StrRes Name="SClassRequired" Text="需要類(class)型別"/>
  <StrRes Name="SIndexRequired" Text="需要索引"/>
  <StrRes Name="SStringError" Text="字串沒有屬性或方法"/>
  <StrRes Name="SClassError" Text="類 %s 沒有預設屬性"/>
  <StrRes Name="SArrayRequired" Text="需要陣列型別"/>
  <StrRes Name="SVarRequired" Text="需要變數"/>
  <StrRes Name="SNotEnoughParams" Text="實際引數不足"/>
  <StrRes Name="STooManyParams" Text="實際引數過多"/>
  <StrRes Name="SLeftCantAssigned" Text="左邊不能被賦值"/>
  <StrRes Name="SForError" Text="For 迴圈變數必須是數值變數"/>
  <StrRes Name="SEventError" Text="事件控制代碼必須是過程(procedure)"/>
  <StrRes Name="clStrNotFound" Text="文字未找支"/>
  <StrRes Name="clCantRen" Text="無法重新命名%s, 它是在上級報表中被引入的"/>
  <StrRes Name="clCirRefNotAllow" Text="不允許迴圈引用"/>
  <StrRes Name="clDupName" Text="名稱重複"/>
  <StrRes Name="clErrorInExp" Text="表示式錯誤:"/>
  <StrRes Name="expMtm" Text="已超時"/>
  <StrRes Name="erInvalidImg" Text="無效圖片格式"/>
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
  <StrRes Name="rpEditRep" Text="編輯報表..."/>
  <StrRes Name="rpEditAlias" Text="編輯別名..."/>
  <StrRes Name="rave0" Text="Rave 報表檔案 (*.rav)|*.rav"/>
  <StrRes Name="rave1" Text="匯入 Rave 報表"/>
  <StrRes Name="rave2" Text="無法匯入報表: %s"/>
  <StrRes Name="rave3" Text="正在匯入..."/>
  <StrRes Name="rave4" Text="匯入完成"/>
  <StrRes Name="sysInvalidFloat" Text="'%1' 不是有效的浮點數"/>
  <StrRes Name="sysInvalidInteger" Text="'%1' 不是有效的整數"/>
  <StrRes Name="sysInvalidDate" Text="'%1' 不是有效的日期"/>
  <StrRes Name="sysInvalidTime" Text="'%1' 不是有效的時間"/>
  <StrRes Name="sysInvalidDateTime" Text="'%1' 不是有效的日期時間"/>
  <StrRes Name="sysReadError" Text="資料流讀取錯誤"/>
  <StrRes Name="sysWriteError" Text="資料流寫入錯誤"/>
  <StrRes Name="sysSeekError" Text="資料流定位錯誤"/>
  <StrRes Name="sysInvalidStream" Text="無效的資料流格式"/>
  <StrRes Name="sysInvalidPropertyValue" Text="無效屬性值"/>
  <StrRes Name="sysListIndexError" Text="列表索引越界 (%1)"/>
  <StrRes Name="sysRangeError" Text="範圍檢查錯誤"/>
  <StrRes Name="sysOverflow" Text="浮點數溢位"/>
  <StrRes Name="sysZeroDivide" Text="浮點數除以零"/>
  <StrRes Name="sysInvalidOp" Text="無效的浮點運算"/>
  <StrRes Name="sysInvalidVarOp" Text="無效的變體運算"/>
  <StrRes Name="sysUnknownProperty" Text="屬性 %1 不存在"/>
  <StrRes Name="sysClassNotFound" Text="找不到類 %1"/>
  <StrRes Name="sysFieldNotFound" Text="找不到欄位 '%1'"/>
  <StrRes Name="sysFieldValue" Text="欄位 '%1' 的值無效"/>
  <StrRes Name="sysNotEditing" Text="資料集不在編輯或插入狀態"/>
  <StrRes Name="sysRecordNotFound" Text="找不到記錄"/>
  <StrRes Name="sysOutOfMemory" Text="記憶體不足"/>
  <StrRes Name="sysIdentExpected" Text="缺少識別符號"/>
  <StrRes Name="sysOperatorExpected" Text="缺少運算子"/>
  <StrRes Name="sysInvalidFileFormat" Text="無效的檔案格式"/>
  <StrRes Name="sysInvalidMetafile" Text="無效的圖元檔案資料"/>
  <StrRes Name="sysUnknownExtension" Text="未知的圖片副檔名 (.%1)"/>
  <StrRes Name="sysUnknownPicture" Text="不支援的圖片格式: %1"/>
  <StrRes Name="sysInvalidImage" Text="無效的 %1 圖片資料"/>
  <StrRes Name="sysCannotWrite" Text="無法寫入 %1"/>
  <StrRes Name="sysCannotOpen" Text="無法開啟檔案 &#34;%1&#34;"/>
  <StrRes Name="sysMoreLines" Text="……另有 %1 行"/>
  <StrRes Name="sysInvalidName" Text="'%1' 不是有效的元件名稱"/>
  <StrRes Name="sysDuplicateName" Text="已經有名為 %1 的元件"/>
  <StrRes Name="sysCannotCreate" Text="無法建立檔案 &#34;%1&#34;"/>
  <StrRes Name="sysDuplicateFieldName" Text="欄位名 '%1' 重複"/>
  <StrRes Name="sysFieldRange" Text="%1 不是欄位 '%2' 的有效值，允許的範圍是 %3 到 %4"/>
  <StrRes Name="sysInvalidBoolField" Text="'%1' 不是欄位 '%2' 的有效布林值"/>
  <StrRes Name="sysInvalidBool" Text="'%1' 不是有效的布林值"/>
  <StrRes Name="sysFieldAccess" Text="不能以 %2 型別訪問欄位 '%1'"/>
  <StrRes Name="sysDataSetClosed" Text="不能對已關閉的資料集執行此操作"/>
  <StrRes Name="sysDataSetEmpty" Text="不能對空資料集執行此操作"/>
  <StrRes Name="sysCircularDataLink" Text="不允許迴圈的資料鏈接"/>
  <StrRes Name="sysFieldReadOnly" Text="欄位 '%1' 不能修改"/>
  <StrRes Name="sysUnknownFieldType" Text="欄位 '%1' 的型別未知"/>
  <StrRes Name="sysUnsupportedFieldType" Text="不支援欄位 '%1' 的型別"/>
  <StrRes Name="sysFieldRequired" Text="欄位 '%1' 必須有值"/>
  <StrRes Name="sysNoFieldDefs" Text="缺少欄位定義，無法建立資料集"/>
  <StrRes Name="sysFieldNameMissing" Text="缺少欄位名"/>
  <StrRes Name="sysFilterError" Text="過濾表示式未正確結束或無效：%1"/>
  <StrRes Name="sysInvalidField" Text="無效的欄位"/>
  <StrRes Name="sysNoDataPacket" Text="缺少資料提供者或資料包"/>
  <StrRes Name="sysParamNotFound" Text="找不到引數 '%1'"/>
  <StrRes Name="sysJsonNoValue" Text="沒有 JSON 值"/>
  <StrRes Name="sysJsonTrailingText" Text="JSON 值後面還有多餘的文字"/>
  <StrRes Name="sysJsonComment" Text="註釋沒有結束"/>
  <StrRes Name="sysJsonTooLong" Text="JSON 文字超過 %1 個字元"/>
  <StrRes Name="sysJsonTooMany" Text="JSON 文字中的值超過 %1 個"/>
  <StrRes Name="sysJsonTooDeep" Text="JSON 巢狀超過 %1 層"/>
  <StrRes Name="sysJsonWord" Text="意外的單詞 &#34;%1&#34;"/>
  <StrRes Name="sysJsonEnd" Text="JSON 文字意外結束"/>
  <StrRes Name="sysJsonCharacter" Text="意外的字元 &#34;%1&#34;"/>
  <StrRes Name="sysJsonColon" Text="成員名後面缺少 &#34;:&#34;"/>
  <StrRes Name="sysJsonString" Text="字串沒有結束"/>
  <StrRes Name="sysJsonControl" Text="字串中有控制字元"/>
  <StrRes Name="sysJsonEscape" Text="字串中有無效的轉義"/>
  <StrRes Name="sysJsonUnicodeEscape" Text="字串中有無效的 \u 轉義"/>
  <StrRes Name="sysJsonLeadingZero" Text="無效的數字（以零開頭）"/>
  <StrRes Name="sysJsonNumber" Text="無效的數字"/>
  <StrRes Name="sysJsonRange" Text="數字超出範圍"/>
  <StrRes Name="clDecryptError" Text="解密時發生錯誤"/>
  <StrRes Name="obDataPage" Text="資料頁"/>
  <StrRes Name="clNoHelpBrowser" Text="沒有可以開啟幫助頁面的瀏覽器。幫助頁面在:"/>
  <StrRes Name="clReportRunning" Text="報表正在執行，現在不能清除或載入。"/>
  <StrRes Name="propActive" Text="設定是否開啟資料庫(DataSet)。"/>
  <StrRes Name="propActive.TqvxHighlight" Text="是否啟動高亮功能。"/>
  <StrRes Name="propAliasName" Text="資料庫的別名。"/>
  <StrRes Name="propAlign" Text="物件相對於父物件的對齊方式。"/>
  <StrRes Name="propAlignment" Text="文字的對齊方式。"/>
  <StrRes Name="propAllowAllUp" Text="是否允許同組的按鈕全部處於彈起狀態。"/>
  <StrRes Name="propAllowEdit" Text="是否允許在預覽視窗中編輯物件的內容。"/>
  <StrRes Name="propAllowExpressions" Text="是否允許文字中包含運算式。"/>
  <StrRes Name="propAllowGrayed" Text="是否允許複選框處於灰色(不確定)狀態。"/>
  <StrRes Name="propAllowHTMLTags" Text="是否允許文字中使用HTML標記。"/>
  <StrRes Name="propAllowSplit" Text="是否允許band在頁面間切分。"/>
  <StrRes Name="propAuthor" Text="報表的作者。"/>
  <StrRes Name="propAutoSize.TqvxPictureView" Text="是否按圖片大小自動調整物件大小。"/>
  <StrRes Name="propAutoWidth" Text="是否按文字自動調整物件寬度。"/>
  <StrRes Name="propBackPicture" Text="頁面的背景圖片。"/>
  <StrRes Name="propBarType" Text="條形碼的型別。"/>
  <StrRes Name="propBevelInner" Text="內斜面的樣式。"/>
  <StrRes Name="propBevelOuter" Text="外斜面的樣式。"/>
  <StrRes Name="propBevelWidth" Text="斜面的寬度。"/>
  <StrRes Name="propBorder" Text="是否顯示邊框。"/>
  <StrRes Name="propBorderStyle" Text="視窗的邊框樣式。"/>
  <StrRes Name="propBottomMargin" Text="頁面的下邊距。"/>
  <StrRes Name="propBrushStyle" Text="填充的畫刷樣式。"/>
  <StrRes Name="propCalcCheckSum" Text="是否自動計算條形碼的校驗位。"/>
  <StrRes Name="propCancel" Text="按Esc鍵時是否按下此按鈕。"/>
  <StrRes Name="propCaption" Text="控制元件的標題。"/>
  <StrRes Name="propCellFields" Text="交叉表單元格的欄位名稱。"/>
  <StrRes Name="propCellLevels" Text="交叉表單元格的層數。"/>
  <StrRes Name="propCenter" Text="是否將圖片置於物件中間。"/>
  <StrRes Name="propCharset" Text="字型的字符集。"/>
  <StrRes Name="propCharSpacing" Text="字元之間的間距。"/>
  <StrRes Name="propCheckColor" Text="複選標記的顏色。"/>
  <StrRes Name="propChecked" Text="是否處於選中狀態。"/>
  <StrRes Name="propCheckStyle" Text="複選標記的樣式。"/>
  <StrRes Name="propChild" Text="連線到此band的子band。"/>
  <StrRes Name="propClipped" Text="是否裁剪超出物件範圍的內容。"/>
  <StrRes Name="propCollate" Text="列印多份時是否自動分頁。"/>
  <StrRes Name="propColor.TFont" Text="字型的顏色。"/>
  <StrRes Name="propColor" Text="物件的顏色。"/>
  <StrRes Name="propColor.TqvxFrame" Text="外框的顏色。"/>
  <StrRes Name="propColor.TqvxHighlight" Text="高亮時的背景顏色。"/>
  <StrRes Name="propColumnFields" Text="交叉表列的欄位名稱。"/>
  <StrRes Name="propColumnGap" Text="欄之間的間距。"/>
  <StrRes Name="propColumnLevels" Text="交叉表列的層數。"/>
  <StrRes Name="propColumns" Text="欄的數目。"/>
  <StrRes Name="propColumnWidth" Text="欄的寬度。"/>
  <StrRes Name="propCondition" Text="條件運算式。"/>
  <StrRes Name="propCondition.TqvxHighlight" Text="啟動高亮的條件運算式。"/>
  <StrRes Name="propConnected" Text="是否已連線至資料庫。"/>
  <StrRes Name="propConvertNulls" Text="是否將空值(Null)轉換為0或空字串。"/>
  <StrRes Name="propCopies" Text="列印的份數。"/>
  <StrRes Name="propCursor" Text="滑鼠指標在物件上的形狀。"/>
  <StrRes Name="propDatabaseName" Text="資料庫的名稱。"/>
  <StrRes Name="propDataField" Text="物件所連線的資料欄位。"/>
  <StrRes Name="propDataSet" Text="物件所連線的資料庫(DataSet)。"/>
  <StrRes Name="propDate" Text="日期值。"/>
  <StrRes Name="propDateFormat" Text="日期的顯示格式。"/>
  <StrRes Name="propDecimalSeparator" Text="小數點分隔字元。"/>
  <StrRes Name="propDefault" Text="按Enter鍵時是否按下此按鈕。"/>
  <StrRes Name="propDefHeight" Text="行的預設高度。"/>
  <StrRes Name="propDescription.TqvxReportOptions" Text="報表的描述。"/>
  <StrRes Name="propDescription" Text="物件的描述。"/>
  <StrRes Name="propDiagonal" Text="是否為斜線。"/>
  <StrRes Name="propDisplayFormat" Text="值的顯示格式。"/>
  <StrRes Name="propDoublePass" Text="報表是否進行兩遍處理。"/>
  <StrRes Name="propDown" Text="按鈕是否處於按下狀態。"/>
  <StrRes Name="propDownThenAcross" Text="是否先縱向再橫向列印大頁面。"/>
  <StrRes Name="propDriverName" Text="資料庫驅動程式的名稱。"/>
  <StrRes Name="propDropShadow" Text="是否顯示陰影。"/>
  <StrRes Name="propDuplex" Text="雙面列印的方式。"/>
  <StrRes Name="propEditMask" Text="輸入掩碼。"/>
  <StrRes Name="propEnabled" Text="控制元件是否可用。"/>
  <StrRes Name="propEngineOptions" Text="報表引擎的選項。"/>
  <StrRes Name="propExpression" Text="運算式。"/>
  <StrRes Name="propExpressionDelimiters" Text="文字中運算式的分隔符號。"/>
  <StrRes Name="propFieldAliases" Text="欄位的別名。"/>
  <StrRes Name="propFilter" Text="資料過濾條件。"/>
  <StrRes Name="propFiltered" Text="是否啟用資料過濾。"/>
  <StrRes Name="propFlowTo" Text="文字溢位時接續顯示的文字物件。"/>
  <StrRes Name="propFont" Text="物件的字型。"/>
  <StrRes Name="propFooterAfterEach" Text="是否在每一行資料後顯示腳註。"/>
  <StrRes Name="propFormatStr" Text="格式字串。"/>
  <StrRes Name="propFrame" Text="物件的外框。"/>
  <StrRes Name="propGapX" Text="文字與左邊框之間的間距。"/>
  <StrRes Name="propGapY" Text="文字與上邊框之間的間距。"/>
  <StrRes Name="propGlyph" Text="按鈕上的圖片。"/>
  <StrRes Name="propGroupIndex" Text="按鈕所屬的組編號。"/>
  <StrRes Name="propHAlign" Text="文字的水平對齊方式。"/>
  <StrRes Name="propHeight" Text="物件的高度。"/>
  <StrRes Name="propHideZeros" Text="是否隱藏值為0的數字。"/>
  <StrRes Name="propHighlight" Text="條件高亮的設定。"/>
  <StrRes Name="propIndexName" Text="索引的名稱。"/>
  <StrRes Name="propInitString" Text="印表機的初始化字串。"/>
  <StrRes Name="propItems" Text="列表中的專案。"/>
  <StrRes Name="propKeepAspectRatio" Text="縮放圖片時是否保持縱橫比率。"/>
  <StrRes Name="propKeepChild" Text="是否與子band保持在同一頁。"/>
  <StrRes Name="propKeepFooter" Text="是否與腳註保持在同一頁。"/>
  <StrRes Name="propKeepTogether" Text="是否將群組保持在同一頁。"/>
  <StrRes Name="propKind.TqvxFormat" Text="值的格式類別。"/>
  <StrRes Name="propKind" Text="物件的類別。"/>
  <StrRes Name="propLargeDesignHeight" Text="在設計模式中是否使用大的頁面高度。"/>
  <StrRes Name="propLayout" Text="圖片與標題的相對位置。"/>
  <StrRes Name="propLeft" Text="物件的左邊位置。"/>
  <StrRes Name="propLeftMargin" Text="頁面的左邊距。"/>
  <StrRes Name="propLines" Text="文字的行。"/>
  <StrRes Name="propLineSpacing" Text="行之間的間距。"/>
  <StrRes Name="propLoginPrompt" Text="連線時是否顯示登入對話方塊。"/>
  <StrRes Name="propMargin" Text="圖片與邊框之間的間距。"/>
  <StrRes Name="propMaster" Text="主資料庫(DataSet)。"/>
  <StrRes Name="propMasterFields" Text="主從關係的欄位。"/>
  <StrRes Name="propMaxLength" Text="可輸入的最大字元數。"/>
  <StrRes Name="propMaxWidth" Text="欄的最大寬度。"/>
  <StrRes Name="propMemo" Text="文字內容。"/>
  <StrRes Name="propMinWidth" Text="欄的最小寬度。"/>
  <StrRes Name="propMirrorMargins" Text="雙面列印時是否對稱左右邊距。"/>
  <StrRes Name="propModalResult" Text="按下按鈕後對話方塊返回的結果。"/>
  <StrRes Name="propName.TFont" Text="字型的名稱。"/>
  <StrRes Name="propName.TqvxReportOptions" Text="報表的名稱。"/>
  <StrRes Name="propName" Text="物件的名稱。"/>
  <StrRes Name="propNumGlyphs" Text="按鈕圖片中的影象數目。"/>
  <StrRes Name="propOpenDataSource" Text="列印報表時是否自動開啟資料來源。"/>
  <StrRes Name="propOrientation" Text="頁面的列印方向。"/>
  <StrRes Name="propOutlineText" Text="報表大綱中顯示的文字。"/>
  <StrRes Name="propOutlineVisible" Text="是否顯示報表大綱。"/>
  <StrRes Name="propOutlineWidth" Text="報表大綱的寬度。"/>
  <StrRes Name="propPageNumbers.TqvxPrintOptions" Text="要列印的頁碼。"/>
  <StrRes Name="propPaperHeight" Text="紙張的高度。"/>
  <StrRes Name="propPaperWidth" Text="紙張的寬度。"/>
  <StrRes Name="propParagraphGap" Text="段落首行的縮排。"/>
  <StrRes Name="propParams.TqvxBDEDatabase" Text="資料庫的連線引數。"/>
  <StrRes Name="propParams" Text="查詢的引數。"/>
  <StrRes Name="propParentFont" Text="是否使用父物件的字型。"/>
  <StrRes Name="propPassword" Text="報表的密碼。"/>
  <StrRes Name="propPasswordChar" Text="輸入密碼時顯示的字元。"/>
  <StrRes Name="propPicture" Text="物件的圖片。"/>
  <StrRes Name="propPicture.TqvxReportOptions" Text="報表的影象。"/>
  <StrRes Name="propPosition" Text="條形碼文字的位置。"/>
  <StrRes Name="propPreviewOptions" Text="預覽視窗的選項。"/>
  <StrRes Name="propPrintable" Text="物件是否可列印。"/>
  <StrRes Name="propPrintChildIfInvisible" Text="band不可見時是否列印其子band。"/>
  <StrRes Name="propPrinter" Text="列印報表所用的印表機。"/>
  <StrRes Name="propPrintIfDetailEmpty" Text="明細資料為空時是否列印此band。"/>
  <StrRes Name="propPrintIfEmpty" Text="資料庫為空時是否列印報表。"/>
  <StrRes Name="propPrintOnFirstPage" Text="是否在第一頁上列印。"/>
  <StrRes Name="propPrintOnLastPage" Text="是否在最後一頁上列印。"/>
  <StrRes Name="propPrintOnParent" Text="是否在父物件上列印。"/>
  <StrRes Name="propPrintOnPreviousPage" Text="是否接著前一頁列印。"/>
  <StrRes Name="propPrintOptions" Text="列印的選項。"/>
  <StrRes Name="propPrintPages" Text="要列印的頁面(全部、奇數頁或偶數頁)。"/>
  <StrRes Name="propRangeBegin" Text="資料範圍的開始。"/>
  <StrRes Name="propRangeEnd" Text="資料範圍的結束。"/>
  <StrRes Name="propRangeEndCount" Text="資料範圍的記錄數量。"/>
  <StrRes Name="propReadOnly" Text="是否只讀。"/>
  <StrRes Name="propRepeatHeaders" Text="換頁時是否重複打印表頭。"/>
  <StrRes Name="propReportOptions" Text="報表的選項。"/>
  <StrRes Name="propReprintOnNewPage" Text="是否在新的頁面上重列印。"/>
  <StrRes Name="propRestrictions" Text="在設計器中對物件的限制。"/>
  <StrRes Name="propRightMargin" Text="頁面的右邊距。"/>
  <StrRes Name="propRotation.TqvxBarCodeView" Text="條形碼的旋轉角度。"/>
  <StrRes Name="propRotation" Text="文字的旋轉角度。"/>
  <StrRes Name="propRowCount" Text="資料的行數。"/>
  <StrRes Name="propRowFields" Text="交叉錶行的欄位名稱。"/>
  <StrRes Name="propRowLevels" Text="交叉錶行的層數。"/>
  <StrRes Name="propRTLReading" Text="是否從右到左顯示文字。"/>
  <StrRes Name="propSessionName" Text="會話的名稱。"/>
  <StrRes Name="propShadowColor" Text="陰影的顏色。"/>
  <StrRes Name="propShadowWidth" Text="陰影的寬度。"/>
  <StrRes Name="propShape" Text="形狀的型別。"/>
  <StrRes Name="propShiftMode" Text="物件的位移方式。"/>
  <StrRes Name="propShowColumnHeader" Text="是否顯示列標題。"/>
  <StrRes Name="propShowColumnTotal" Text="是否顯示列合計。"/>
  <StrRes Name="propShowRowHeader" Text="是否顯示行標題。"/>
  <StrRes Name="propShowRowTotal" Text="是否顯示行合計。"/>
  <StrRes Name="propShowDialog" Text="是否顯示對話方塊。"/>
  <StrRes Name="propShowText" Text="是否顯示條形碼文字。"/>
  <StrRes Name="propSize" Text="字型的大小。"/>
  <StrRes Name="propSorted" Text="列表專案是否排序。"/>
  <StrRes Name="propSpacing" Text="圖片與標題之間的間距。"/>
  <StrRes Name="propSQL" Text="SQL查詢語句。"/>
  <StrRes Name="propStartNewPage" Text="是否在新的頁面上開始列印。"/>
  <StrRes Name="propStretch" Text="是否伸縮圖片以適合物件大小。"/>
  <StrRes Name="propStretched" Text="物件是否隨內容伸縮。"/>
  <StrRes Name="propStretchMode" Text="物件的伸縮方式。"/>
  <StrRes Name="propStyle.TFont" Text="字型的樣式。"/>
  <StrRes Name="propStyle" Text="物件的樣式。"/>
  <StrRes Name="propStyle.TqvxFrame" Text="外框線的樣式。"/>
  <StrRes Name="propSuppressRepeated" Text="是否抑制重複值。"/>
  <StrRes Name="propTableName" Text="資料表的名稱。"/>
  <StrRes Name="propTag" Text="物件的標記值。"/>
  <StrRes Name="propTagStr" Text="物件的標記字串。"/>
  <StrRes Name="propText" Text="物件的文字。"/>
  <StrRes Name="propTitleBeforeHeader" Text="是否在頁首之前列印報表抬頭。"/>
  <StrRes Name="propTop" Text="物件的上邊位置。"/>
  <StrRes Name="propTopMargin" Text="頁面的上邊距。"/>
  <StrRes Name="propTyp" Text="外框線的型別。"/>
  <StrRes Name="propUnderlines" Text="是否在每行文字下畫線。"/>
  <StrRes Name="propURL" Text="超連結的地址。"/>
  <StrRes Name="propUserName" Text="在報表中顯示的名稱。"/>
  <StrRes Name="propVAlign" Text="文字的垂直對齊方式。"/>
  <StrRes Name="propVersionBuild" Text="版本的建立編號。"/>
  <StrRes Name="propVersionMajor" Text="主版本號。"/>
  <StrRes Name="propVersionMinor" Text="次版本號。"/>
  <StrRes Name="propVersionRelease" Text="發行版本號。"/>
  <StrRes Name="propVisible" Text="物件是否可見。"/>
  <StrRes Name="propWidth" Text="物件的寬度。"/>
  <StrRes Name="propWidth.TqvxFrame" Text="外框線的寬度。"/>
  <StrRes Name="propWindowState" Text="視窗的狀態。"/>
  <StrRes Name="propWordBreak" Text="是否允許在單詞中間換行。"/>
  <StrRes Name="propWordWrap" Text="是否自動換行。"/>
  <StrRes Name="propZoom.TqvxBarCodeView" Text="條形碼的縮放比例。"/>
  <StrRes Name="propKeepHeader" Text="是否與表頭保持在同一頁。"/>
  <StrRes Name="propConnectionName" Text="資料庫連線的名稱。"/>
  <StrRes Name="propCurve" Text="圓角的弧度。"/>
  <StrRes Name="propDrillDown" Text="是否允許鑽取群組。"/>
  <StrRes Name="propFontStyle" Text="點陣列印的字型樣式。"/>
  <StrRes Name="propHideIfSingleDataRecord" Text="只有一條資料記錄時是否隱藏。"/>
  <StrRes Name="propOutlineExpand" Text="是否展開報表大綱。"/>
  <StrRes Name="propPlainCells" Text="是否平鋪顯示單元格。"/>
  <StrRes Name="propPrintMode" Text="列印模式。"/>
  <StrRes Name="propPrintOnSheet" Text="列印所用的紙張。"/>
  <StrRes Name="propResetPageNumbers" Text="是否重置頁號。"/>
  <StrRes Name="propReverse" Text="是否按倒序列印頁面。"/>
  <StrRes Name="propShowFooterIfDrillDown" Text="鑽取時是否顯示腳註。"/>
  <StrRes Name="propSizeMode" Text="控制元件的大小模式。"/>
  <StrRes Name="propVersion" Text="版本。"/>
  <StrRes Name="propWideBarRatio" Text="寬線條與窄線條的比率。"/>
  <StrRes Name="propWysiwyg" Text="是否使用所見即所得方式顯示文字。"/>
  <StrRes Name="propArrowEnd" Text="是否線上條末端畫箭頭。"/>
  <StrRes Name="propArrowLength" Text="箭頭的長度。"/>
  <StrRes Name="propArrowSolid" Text="是否填充箭頭。"/>
  <StrRes Name="propArrowStart" Text="是否線上條起點畫箭頭。"/>
  <StrRes Name="propArrowWidth" Text="箭頭的寬度。"/>
  <StrRes Name="propCloseDataSource" Text="報表完成後是否關閉資料來源。"/>
  <StrRes Name="propDatabase" Text="所連線的資料庫。"/>
  <StrRes Name="propIndexFieldNames" Text="索引欄位的名稱。"/>
  <StrRes Name="propCommandTimeOut" Text="命令執行的超時時間。"/>
  <StrRes Name="propExpandDrillDown" Text="是否展開所有鑽取群組。"/>
  <StrRes Name="propWysiwyg.TqvxMemoView" Text="是否按列印效果顯示文字。"/>
  <StrRes Name="propLeftLine" Text="左邊框線。"/>
  <StrRes Name="propTopLine" Text="上邊框線。"/>
  <StrRes Name="propRightLine" Text="右邊框線。"/>
  <StrRes Name="propBottomLine" Text="下邊框線。"/>
  <StrRes Name="propColor.TqvxFrameLine" Text="框線的顏色。"/>
  <StrRes Name="propStyle.TqvxFrameLine" Text="框線的樣式。"/>
  <StrRes Name="propWidth.TqvxFrameLine" Text="框線的寬度。"/>
  <StrRes Name="propFileLink" Text="圖片檔案的連結。"/>
  <StrRes Name="propEndlessWidth" Text="頁面寬度是否無限延伸。"/>
  <StrRes Name="propEndlessHeight" Text="頁面高度是否無限延伸。"/>
  <StrRes Name="propAddHeight" Text="單元格增加的高度。"/>
  <StrRes Name="propAddWidth" Text="單元格增加的寬度。"/>
  <StrRes Name="propAllowDuplicates" Text="是否允許重複值。"/>
  <StrRes Name="propJoinEqualCells" Text="是否合併內容相同的單元格。"/>
  <StrRes Name="propNextCross" Text="接續顯示的交叉表。"/>
  <StrRes Name="propNextCrossGap" Text="與接續交叉表之間的間距。"/>
  <StrRes Name="propShowCorner" Text="是否顯示交叉表的左上角。"/>
  <StrRes Name="propSuppressNullRecords" Text="是否忽略空記錄。"/>
  <StrRes Name="propShowTitle" Text="是否顯示標題。"/>
  <StrRes Name="propAutoSize" Text="是否自動調整大小。"/>
  <StrRes Name="propShowHint" Text="是否顯示提示。"/>
  <StrRes Name="propHint" Text="滑鼠指向物件時顯示的提示。"/>
  <StrRes Name="propPaperSize" Text="紙張的大小。"/>
  <StrRes Name="propPageCount" Text="頁面的數目。"/>
  <StrRes Name="propBackPictureVisible" Text="是否顯示背景圖片。"/>
  <StrRes Name="propBackPicturePrintable" Text="是否列印背景圖片。"/>
  <StrRes Name="propHightQuality" Text="是否以高質量顯示圖片。"/>
  <StrRes Name="propLockType" Text="記錄鎖定的方式。"/>
  <StrRes Name="propIgnoreDupParams" Text="是否忽略重複的引數。"/>
  <StrRes Name="propTransparent" Text="是否透明。"/>
  <StrRes Name="propTransparentColor" Text="透明的顏色。"/>
  <StrRes Name="propIgnoreNulls" Text="是否忽略空值(Null)。"/>
  <StrRes Name="propShowClildIfDrillDown" Text="鑽取時是否顯示子band。"/>
  <StrRes Name="propOnBeforePrint" Text="物件列印之前呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnAfterPrint" Text="物件列印之後呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnAfterData" Text="物件取得資料之後呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnAfterCalcHeight" Text="計算band高度之後呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnMasterDetail" Text="主從資料關聯時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnManualBuild" Text="手動建立頁面時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnPreviewClick" Text="在預覽中單擊物件時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnPreviewDblClick" Text="在預覽中雙擊物件時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnMouseEnter" Text="滑鼠進入物件時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnMouseLeave" Text="滑鼠離開物件時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnMouseDown" Text="按下滑鼠按鈕時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnMouseUp" Text="放開滑鼠按鈕時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnMouseMove" Text="滑鼠移動時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnClick" Text="單擊控制元件時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnDblClick" Text="雙擊控制元件時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnEnter" Text="控制元件取得焦點時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnExit" Text="控制元件失去焦點時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnKeyDown" Text="按下鍵時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnKeyUp" Text="放開鍵時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnKeyPress" Text="輸入字元時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnChange" Text="控制元件內容改變時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnActivate" Text="對話方塊啟用時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnDeactivate" Text="對話方塊失去啟用時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnShow" Text="對話方塊顯示時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnHide" Text="對話方塊隱藏時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnResize" Text="對話方塊改變大小時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnCloseQuery" Text="對話方塊關閉之前呼叫的指令碼過程名稱，可拒絕關閉。"/>
  <StrRes Name="propOnStartReport" Text="報表開始執行時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnStopReport" Text="報表執行結束時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnReportPrint" Text="報表列印時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propOnRunDialogs" Text="執行報表對話方塊時呼叫的指令碼過程名稱。"/>
  <StrRes Name="propFill" Text="物件的填充。"/>
  <StrRes Name="propFillType" Text="填充的種類：畫刷、漸變或玻璃。"/>
  <StrRes Name="propFillGap" Text="填充與band邊緣之間的間隙。"/>
  <StrRes Name="propBackColor" Text="填充的背景顏色。"/>
  <StrRes Name="propForeColor" Text="填充圖案的前景顏色。"/>
  <StrRes Name="propBottom" Text="下方的距離。"/>
  <StrRes Name="propRight" Text="右方的距離。"/>
  <StrRes Name="propHyperlink" Text="物件在預覽中的超連結。"/>
  <StrRes Name="propValue.TqvxHyperlink" Text="超連結的值：網址、頁碼、錨點或變數的值。"/>
  <StrRes Name="propValuesSeparator" Text="多個值之間的分隔符。"/>
  <StrRes Name="propDetailPage" Text="鑽取時產生的明細頁面。"/>
  <StrRes Name="propDetailReport" Text="鑽取時開啟的明細報表檔案。"/>
  <StrRes Name="propReportVariable" Text="傳遞給明細報表的變數名稱。"/>
  <StrRes Name="propTabCaption" Text="明細報表在預覽中的標籤標題。"/>
  <StrRes Name="propVisibility" Text="物件在預覽、列印和匯出中是否可見。"/>
  <StrRes Name="propTabStop" Text="是否可以用Tab鍵移到控制元件。"/>
  <StrRes Name="propApplyFont" Text="條件成立時是否套用字型。"/>
  <StrRes Name="propApplyFill" Text="條件成立時是否套用填充。"/>
  <StrRes Name="propApplyFrame" Text="條件成立時是否套用外框。"/>
  <StrRes Name="propBackPictureStretched" Text="背景圖片是否拉伸到整個頁面。"/>
  <StrRes Name="propShowTitleOnPreviousPage" Text="報表抬頭是否列印在前一頁。"/>
  <StrRes Name="propShowChildIfDrillDown" Text="鑽取時是否顯示子band。"/>
  <StrRes Name="propPrintOnTop" Text="是否列印在其他物件之上。"/>
  <StrRes Name="propBeginColor" Text="漸變的起始顏色。"/>
  <StrRes Name="propUncheckStyle" Text="未選中時顯示的符號。"/>
  <StrRes Name="propUseDefaultCharset" Text="是否使用預設的字符集。"/>
  <StrRes Name="propTruncOutboundText" Text="是否截去超出物件的文字。"/>
  <StrRes Name="propCommand" Text="傳送給印表機的命令。"/>
  <StrRes Name="propClientWidth" Text="對話方塊客戶區的寬度。"/>
  <StrRes Name="propClientHeight" Text="對話方塊客戶區的高度。"/>
  <StrRes Name="propIgnoreDevByZero" Text="是否忽略除以零的錯誤。"/>
  <StrRes Name="propPagesInCache" Text="預覽時保留在記憶體中的頁數。"/>
  <StrRes Name="propPictureCacheInFile" Text="圖片快取是否存放在檔案中。"/>
  <StrRes Name="propThumbnailVisible" Text="預覽時是否顯示縮圖。"/>
  <StrRes Name="propSwapPageSize" Text="是否交換頁面的寬度和高度。"/>
  <StrRes Name="propThousandSeparator" Text="千位分隔符。"/>
  <StrRes Name="propFlat" Text="按鈕是否平面顯示。"/>
  <StrRes Name="propItemIndex" Text="選中專案的索引。"/>
  <StrRes Name="propScrollBars" Text="顯示的捲軸。"/>
  <StrRes Name="propState" Text="複選框的狀態：未選、選中或灰色。"/>
  <StrRes Name="propTime" Text="控制元件的時間。"/>
  <StrRes Name="propWeekNumbers" Text="日曆是否顯示週數。"/>
  <StrRes Name="propBarProperties" Text="二維碼的設定。"/>
  <StrRes Name="propErrorText" Text="編碼失敗時顯示的文字。"/>
  <StrRes Name="propFontScaled" Text="字型是否隨物件縮放。"/>
  <StrRes Name="propQuietZone" Text="條碼周圍的空白區寬度(模組數)。"/>
  <StrRes Name="propZoom.TqvxBarcode2DView" Text="二維碼的縮放比例。"/>
  <StrRes Name="propCodePage" Text="文字編碼所用的內碼表。"/>
  <StrRes Name="propEncoding" Text="資料的編碼方式。"/>
  <StrRes Name="propErrorLevels" Text="QR碼的糾錯等級。"/>
  <StrRes Name="propErrorCorrection" Text="PDF417的糾錯等級。"/>
  <StrRes Name="propCompactionMode" Text="PDF417的壓縮模式。"/>
  <StrRes Name="propAspectRatio" Text="PDF417的高寬比。"/>
  <StrRes Name="propRows" Text="PDF417的行數。"/>
  <StrRes Name="propPixelSize" Text="每個模組的畫素大小。"/>
  <StrRes Name="propPixelWidth" Text="每個模組的畫素寬度。"/>
  <StrRes Name="propPixelHeight" Text="每個模組的畫素高度。"/>
  <StrRes Name="propSymbolSize" Text="Data Matrix的符號大小。"/>
  <StrRes Name="2000" Text="物件檢視器"/>
  <StrRes Name="2100" Text="資料樹"/>
  <StrRes Name="2101" Text="資料"/>
  <StrRes Name="2102" Text="變數"/>
  <StrRes Name="2103" Text="函式"/>
  <StrRes Name="2104" Text="建立欄位"/>
  <StrRes Name="2105" Text="建立標題"/>
  <StrRes Name="2106" Text="類"/>
  <StrRes Name="2200" Text="報表樹"/>
  <StrRes Name="2300" Text="開啟指令碼"/>
  <StrRes Name="2301" Text="儲存指令碼"/>
  <StrRes Name="2302" Text="執行指令碼"/>
  <StrRes Name="2303" Text="追蹤至"/>
  <StrRes Name="2304" Text="結束指令碼"/>
  <StrRes Name="2305" Text="求值"/>
  <StrRes Name="2306" Text="語言:"/>
  <StrRes Name="2307" Text="對齊"/>
  <StrRes Name="2308" Text="齊左"/>
  <StrRes Name="2309" Text="水平居中"/>
  <StrRes Name="2310" Text="齊右"/>
  <StrRes Name="2311" Text="齊上"/>
  <StrRes Name="2312" Text="垂直居中"/>
  <StrRes Name="2313" Text="齊底"/>
  <StrRes Name="2314" Text="水平空間"/>
  <StrRes Name="2315" Text="垂直空間"/>
  <StrRes Name="2316" Text="水平居中"/>
  <StrRes Name="2317" Text="垂直居中"/>
  <StrRes Name="2318" Text="相同寬度"/>
  <StrRes Name="2319" Text="相同高度"/>
  <StrRes Name="2320" Text="文字"/>
  <StrRes Name="2321" Text="樣式"/>
  <StrRes Name="2322" Text="字型名稱"/>
  <StrRes Name="2323" Text="字型大小"/>
  <StrRes Name="2324" Text="粗體"/>
  <StrRes Name="2325" Text="斜體"/>
  <StrRes Name="2326" Text="底線"/>
  <StrRes Name="2327" Text="字型顏色"/>
  <StrRes Name="2328" Text="強調"/>
  <StrRes Name="2329" Text="文字方向"/>
  <StrRes Name="2330" Text="左對齊"/>
  <StrRes Name="2331" Text="居中"/>
  <StrRes Name="2332" Text="右對齊"/>
  <StrRes Name="2333" Text="左對齊"/>
  <StrRes Name="2334" Text="上對齊"/>
  <StrRes Name="2335" Text="垂直居中"/>
  <StrRes Name="2336" Text="底部對齊"/>
  <StrRes Name="2337" Text="外框"/>
  <StrRes Name="2338" Text="上方線"/>
  <StrRes Name="2339" Text="下方線"/>
  <StrRes Name="2340" Text="左邊線"/>
  <StrRes Name="2341" Text="右邊線"/>
  <StrRes Name="2342" Text="框線"/>
  <StrRes Name="2343" Text="沒有邊框"/>
  <StrRes Name="2344" Text="編輯外框"/>
  <StrRes Name="2345" Text="背景顏色"/>
  <StrRes Name="2346" Text="外框顏色"/>
  <StrRes Name="2347" Text="外框樣式"/>
  <StrRes Name="2348" Text="外框寬度"/>
  <StrRes Name="2349" Text="標準"/>
  <StrRes Name="2350" Text="新報表"/>
  <StrRes Name="2351" Text="開啟報表"/>
  <StrRes Name="2352" Text="儲存報表"/>
  <StrRes Name="2353" Text="預覽"/>
  <StrRes Name="2354" Text="新報表頁面"/>
  <StrRes Name="2355" Text="新對話方塊"/>
  <StrRes Name="2356" Text="刪除頁"/>
  <StrRes Name="2357" Text="頁面設定"/>
  <StrRes Name="2358" Text="變數"/>
  <StrRes Name="2359" Text="剪下"/>
  <StrRes Name="2360" Text="複製"/>
  <StrRes Name="2361" Text="貼上"/>
  <StrRes Name="2362" Text="複製格式"/>
  <StrRes Name="2363" Text="撤消"/>
  <StrRes Name="2364" Text="重複"/>
  <StrRes Name="2365" Text="群組"/>
  <StrRes Name="2366" Text="取消群組"/>
  <StrRes Name="2367" Text="顯示珊格"/>
  <StrRes Name="2368" Text="珊格對齊"/>
  <StrRes Name="2369" Text="對齊到珊格"/>
  <StrRes Name="2370" Text="顯示比率"/>
  <StrRes Name="2371" Text="額外工具"/>
  <StrRes Name="2372" Text="選取工具"/>
  <StrRes Name="2373" Text="徒手工具"/>
  <StrRes Name="2374" Text="顯示比率工具"/>
  <StrRes Name="2375" Text="編輯文字工具"/>
  <StrRes Name="2376" Text="複製格式工具"/>
  <StrRes Name="2377" Text="插入Band"/>
  <StrRes Name="2378" Text="檔案(&#38;F)"/>
  <StrRes Name="2379" Text="編輯(&#38;E)"/>
  <StrRes Name="2380" Text="查詢..."/>
  <StrRes Name="2381" Text="找下一個"/>
  <StrRes Name="2382" Text="替換..."/>
  <StrRes Name="2383" Text="報表(&#38;R)"/>
  <StrRes Name="2384" Text="資料..."/>
  <StrRes Name="2385" Text="選項..."/>
  <StrRes Name="2386" Text="樣式..."/>
  <StrRes Name="2387" Text="檢視(&#38;V)"/>
  <StrRes Name="2388" Text="工具欄"/>
  <StrRes Name="2389" Text="標準"/>
  <StrRes Name="2390" Text="文字"/>
  <StrRes Name="2391" Text="矩形"/>
  <StrRes Name="2392" Text="對齊"/>
  <StrRes Name="2393" Text="其它"/>
  <StrRes Name="2394" Text="物件檢視器"/>
  <StrRes Name="2395" Text="資料樹"/>
  <StrRes Name="2396" Text="報表樹"/>
  <StrRes Name="2397" Text="標尺"/>
  <StrRes Name="2398" Text="嚮導"/>
  <StrRes Name="2399" Text="刪除嚮導"/>
  <StrRes Name="2400" Text="選項..."/>
  <StrRes Name="2401" Text="幫助(&#38;H)"/>
  <StrRes Name="2402" Text="幫助..."/>
  <StrRes Name="2403" Text="關於青梧雲報表..."/>
  <StrRes Name="2404" Text="Tab 次序..."/>
  <StrRes Name="2405" Text="撤消"/>
  <StrRes Name="2406" Text="重複"/>
  <StrRes Name="2407" Text="剪下"/>
  <StrRes Name="2408" Text="複製"/>
  <StrRes Name="2409" Text="貼上"/>
  <StrRes Name="2410" Text="群組"/>
  <StrRes Name="2411" Text="取消群組"/>
  <StrRes Name="2412" Text="刪除"/>
  <StrRes Name="2413" Text="刪除頁"/>
  <StrRes Name="2414" Text="全選"/>
  <StrRes Name="2415" Text="編輯..."/>
  <StrRes Name="2416" Text="置於頂層"/>
  <StrRes Name="2417" Text="置於底層"/>
  <StrRes Name="2418" Text="新建..."/>
  <StrRes Name="2419" Text="新報表"/>
  <StrRes Name="2420" Text="新頁面"/>
  <StrRes Name="2421" Text="新對話方塊"/>
  <StrRes Name="2422" Text="開啟..."/>
  <StrRes Name="2423" Text="儲存"/>
  <StrRes Name="2424" Text="另存為..."/>
  <StrRes Name="2425" Text="變數..."/>
  <StrRes Name="2426" Text="頁面設定..."/>
  <StrRes Name="2427" Text="預覽"/>
  <StrRes Name="2428" Text="退出"/>
  <StrRes Name="2429" Text="報表抬頭"/>
  <StrRes Name="2430" Text="報表合計"/>
  <StrRes Name="2431" Text="頁首"/>
  <StrRes Name="2432" Text="頁尾"/>
  <StrRes Name="2433" Text="頭"/>
  <StrRes Name="2434" Text="尾"/>
  <StrRes Name="2435" Text="主資料"/>
  <StrRes Name="2436" Text="明細資料"/>
  <StrRes Name="2437" Text="子明性資料"/>
  <StrRes Name="2438" Text="第4階資料"/>
  <StrRes Name="2439" Text="第5階資料"/>
  <StrRes Name="2440" Text="第6階資料"/>
  <StrRes Name="2441" Text="群組首"/>
  <StrRes Name="2442" Text="群組尾"/>
  <StrRes Name="2443" Text="子"/>
  <StrRes Name="2444" Text="欄首"/>
  <StrRes Name="2445" Text="欄尾"/>
  <StrRes Name="2446" Text="重疊"/>
  <StrRes Name="2447" Text="垂直Band"/>
  <StrRes Name="2448" Text="頭"/>
  <StrRes Name="2449" Text="尾"/>
  <StrRes Name="2450" Text="主資料"/>
  <StrRes Name="2451" Text="明細資料"/>
  <StrRes Name="2452" Text="子明細資料"/>
  <StrRes Name="2453" Text="群組首"/>
  <StrRes Name="2454" Text="群組尾"/>
  <StrRes Name="2455" Text="子"/>
  <StrRes Name="2456" Text="0度"/>
  <StrRes Name="2457" Text="45度"/>
  <StrRes Name="2458" Text="90度"/>
  <StrRes Name="2459" Text="180度"/>
  <StrRes Name="2460" Text="270度"/>
  <StrRes Name="2461" Text="字型設定"/>
  <StrRes Name="2462" Text="粗體"/>
  <StrRes Name="2463" Text="斜體"/>
  <StrRes Name="2464" Text="底線"/>
  <StrRes Name="2465" Text="上標"/>
  <StrRes Name="2466" Text="下標"/>
  <StrRes Name="2467" Text="壓縮"/>
  <StrRes Name="2468" Text="寬"/>
  <StrRes Name="2469" Text="12 cpi"/>
  <StrRes Name="2470" Text="15 cpi"/>
  <StrRes Name="2471" Text="報表 (*.qv3)|*.qv3"/>
  <StrRes Name="2472" Text="Pascal檔案 (*.pas)|*.pas|C++檔案 (*.cpp)|*.cpp|JavaScript檔案 (*.js)|*.js|Basic檔案 (*.vb)|*.vb|所有檔案|*.*"/>
  <StrRes Name="2473" Text="Pascal檔案 (*.pas)|*.pas|C++檔案 (*.cpp)|*.cpp|JavaScript檔案 (*.js)|*.js|Basic檔案 (*.vb)|*.vb|所有檔案|*.*"/>
  <StrRes Name="2474" Text="連線..."/>
  <StrRes Name="2475" Text="語言"/>
  <StrRes Name="2476" Text="放置斷點"/>
  <StrRes Name="2477" Text="執行到游標處"/>
  <StrRes Name="2478" Text="!新增子band"/>
  <StrRes Name="2479" Text="編輯填充"/>
  <StrRes Name="2600" Text="關於青梧雲報表"/>
  <StrRes Name="2601" Text="訪問我們的網站以取得更多的資訊:"/>
  <StrRes Name="2602" Text="銷售:"/>
  <StrRes Name="2603" Text="支援:"/>
  <StrRes Name="2700" Text="頁面設定"/>
  <StrRes Name="2701" Text="紙張"/>
  <StrRes Name="2702" Text="寬度"/>
  <StrRes Name="2703" Text="高度"/>
  <StrRes Name="2704" Text="大小"/>
  <StrRes Name="2705" Text="方向"/>
  <StrRes Name="2706" Text="左邊距"/>
  <StrRes Name="2707" Text="上邊距"/>
  <StrRes Name="2708" Text="右邊距"/>
  <StrRes Name="2709" Text="下邊距"/>
  <StrRes Name="2710" Text="邊距"/>
  <StrRes Name="2711" Text="紙張來源"/>
  <StrRes Name="2712" Text="第一頁"/>
  <StrRes Name="2713" Text="其他頁"/>
  <StrRes Name="2714" Text="縱向"/>
  <StrRes Name="2715" Text="橫向"/>
  <StrRes Name="2716" Text="其他選項"/>
  <StrRes Name="2717" Text="分欄"/>
  <StrRes Name="2718" Text="欄數"/>
  <StrRes Name="2719" Text="欄間距"/>
  <StrRes Name="2720" Text="位置"/>
  <StrRes Name="2721" Text="其他"/>
  <StrRes Name="2722" Text="雙面列印"/>
  <StrRes Name="2723" Text="列印至前一頁"/>
  <StrRes Name="2724" Text="伸展至列印區"/>
  <StrRes Name="2725" Text="在設計模式使用大的紙張高度"/>
  <StrRes Name="2726" Text="無限頁寬"/>
  <StrRes Name="2727" Text="無限頁高"/>
  <StrRes Name="2800" Text="選取報表資料庫"/>
  <StrRes Name="2900" Text="編輯變數"/>
  <StrRes Name="2901" Text="類別"/>
  <StrRes Name="2902" Text="變數"/>
  <StrRes Name="2903" Text="編輯"/>
  <StrRes Name="2904" Text="刪除"/>
  <StrRes Name="2905" Text="清單"/>
  <StrRes Name="2906" Text="載入"/>
  <StrRes Name="2907" Text="儲存"/>
  <StrRes Name="2908" Text=" 運算式:"/>
  <StrRes Name="2909" Text="Dictionary (*.qd3)|*.qd3"/>
  <StrRes Name="2910" Text="Dictionary (*.qd3)|*.qd3"/>
  <StrRes Name="3000" Text="設計選項"/>
  <StrRes Name="3001" Text="珊格"/>
  <StrRes Name="3002" Text="型別"/>
  <StrRes Name="3003" Text="大小"/>
  <StrRes Name="3004" Text="對話方塊:"/>
  <StrRes Name="3005" Text="其他"/>
  <StrRes Name="3006" Text="字型"/>
  <StrRes Name="3007" Text="程式碼編輯器"/>
  <StrRes Name="3008" Text="文字編輯器"/>
  <StrRes Name="3009" Text="大小"/>
  <StrRes Name="3010" Text="大小"/>
  <StrRes Name="3011" Text="顏色"/>
  <StrRes Name="3012" Text="間距:"/>
  <StrRes Name="3013" Text="cm"/>
  <StrRes Name="3014" Text="in"/>
  <StrRes Name="3015" Text="pt"/>
  <StrRes Name="3016" Text="pt"/>
  <StrRes Name="3017" Text="pt"/>
  <StrRes Name="3018" Text="毫米:"/>
  <StrRes Name="3019" Text="英寸:"/>
  <StrRes Name="3020" Text="畫素:"/>
  <StrRes Name="3021" Text="顯示珊格"/>
  <StrRes Name="3022" Text="珊格對齊"/>
  <StrRes Name="3023" Text="插入後顯示編輯器"/>
  <StrRes Name="3024" Text="使用物件的字型設定"/>
  <StrRes Name="3025" Text="工作空間"/>
  <StrRes Name="3026" Text="工具視窗"/>
  <StrRes Name="3027" Text="LCD 珊格顏色"/>
  <StrRes Name="3028" Text="自由擺設Band的位置"/>
  <StrRes Name="3029" Text="顯示下拉field列表"/>
  <StrRes Name="3030" Text="顯示啟始螢幕"/>
  <StrRes Name="3031" Text="還原預設設定"/>
  <StrRes Name="3032" Text="顯示Band的標題"/>
  <StrRes Name="3100" Text="選取資料庫"/>
  <StrRes Name="3101" Text="記錄數量:"/>
  <StrRes Name="3102" Text="Dataset"/>
  <StrRes Name="3103" Text="Filter"/>
  <StrRes Name="3200" Text="群組"/>
  <StrRes Name="3201" Text="群組分隔於"/>
  <StrRes Name="3202" Text="選項"/>
  <StrRes Name="3203" Text="資料欄位"/>
  <StrRes Name="3204" Text="運算式"/>
  <StrRes Name="3205" Text="保持與群組在一起"/>
  <StrRes Name="3206" Text="換頁"/>
  <StrRes Name="3207" Text="顯示在大綱"/>
  <StrRes Name="3300" Text="系統備忘"/>
  <StrRes Name="3301" Text="資料band"/>
  <StrRes Name="3302" Text="資料庫"/>
  <StrRes Name="3303" Text="資料欄位"/>
  <StrRes Name="3304" Text="函式"/>
  <StrRes Name="3305" Text="表示式"/>
  <StrRes Name="3306" Text="聚合值"/>
  <StrRes Name="3307" Text="系統變數"/>
  <StrRes Name="3308" Text="計算不可見band的數目"/>
  <StrRes Name="3309" Text="文字"/>
  <StrRes Name="3310" Text="執行總數"/>
  <StrRes Name="3400" Text="OLE 物件"/>
  <StrRes Name="3401" Text="插入..."/>
  <StrRes Name="3402" Text="編輯..."/>
  <StrRes Name="3403" Text="關閉"/>
  <StrRes Name="3500" Text="條形碼編輯器"/>
  <StrRes Name="3501" Text="程式碼"/>
  <StrRes Name="3502" Text="條形碼型別"/>
  <StrRes Name="3503" Text="縮放:"/>
  <StrRes Name="3504" Text="選項"/>
  <StrRes Name="3505" Text="旋轉"/>
  <StrRes Name="3506" Text="計算校驗位"/>
  <StrRes Name="3507" Text="顯示文字"/>
  <StrRes Name="3508" Text="0度"/>
  <StrRes Name="3509" Text="90度"/>
  <StrRes Name="3510" Text="180度"/>
  <StrRes Name="3511" Text="270度"/>
  <StrRes Name="3600" Text="編輯別名"/>
  <StrRes Name="3601" Text="按 Enter 鍵編輯所選專案"/>
  <StrRes Name="3602" Text="資料庫別名"/>
  <StrRes Name="3603" Text="欄位別名"/>
  <StrRes Name="3604" Text="重置"/>
  <StrRes Name="3605" Text="更新"/>
  <StrRes Name="3700" Text="引數編輯器"/>
  <StrRes Name="3800" Text="點陣命令編輯器"/>
  <StrRes Name="3801" Text="命令:"/>
  <StrRes Name="3802" Text="十六進位制程式碼:"/>
  <StrRes Name="3803" Text="常用命令"/>
  <StrRes Name="3804" Text="插入"/>
  <StrRes Name="3805" Text="清除"/>
  <StrRes Name="3900" Text="備忘"/>
  <StrRes Name="3901" Text="插入運算式"/>
  <StrRes Name="3902" Text="插入合計"/>
  <StrRes Name="3903" Text="插入格式"/>
  <StrRes Name="3904" Text="文字自動換行"/>
  <StrRes Name="3905" Text="文字"/>
  <StrRes Name="3906" Text="格式"/>
  <StrRes Name="3907" Text="突顯"/>
  <StrRes Name="4000" Text="影象"/>
  <StrRes Name="4001" Text="載入"/>
  <StrRes Name="4002" Text="複製"/>
  <StrRes Name="4003" Text="貼上"/>
  <StrRes Name="4004" Text="清除"/>
  <StrRes Name="4100" Text="圖表編輯器"/>
  <StrRes Name="4101" Text="新增系列"/>
  <StrRes Name="4102" Text="刪除系列"/>
  <StrRes Name="4103" Text="編輯圖表"/>
  <StrRes Name="4104" Text="Band 資料來源"/>
  <StrRes Name="4105" Text="固定資料"/>
  <StrRes Name="4106" Text="資料庫資料來源"/>
  <StrRes Name="4107" Text="資料來源"/>
  <StrRes Name="4108" Text="值"/>
  <StrRes Name="4109" Text="選擇左邊列表中的圖表系列，然後連線至資料"/>
  <StrRes Name="4114" Text="其他選項"/>
  <StrRes Name="4115" Text="僅顯示前 N 個值"/>
  <StrRes Name="4116" Text="其他值的標題"/>
  <StrRes Name="4117" Text="排序"/>
  <StrRes Name="4126" Text="X 軸"/>
  <StrRes Name="4200" Text="富文字編輯器"/>
  <StrRes Name="4201" Text="開啟檔案"/>
  <StrRes Name="4202" Text="儲存檔案"/>
  <StrRes Name="4203" Text="撤消"/>
  <StrRes Name="4204" Text="字型"/>
  <StrRes Name="4205" Text="插入運算式"/>
  <StrRes Name="4206" Text="粗體"/>
  <StrRes Name="4207" Text="斜體"/>
  <StrRes Name="4208" Text="底線"/>
  <StrRes Name="4209" Text="左對齊"/>
  <StrRes Name="4210" Text="居中"/>
  <StrRes Name="4211" Text="右對齊"/>
  <StrRes Name="4212" Text="左右對齊"/>
  <StrRes Name="4213" Text="專案符號"/>
  <StrRes Name="4300" Text="交叉表編輯器"/>
  <StrRes Name="4301" Text="資料來源"/>
  <StrRes Name="4302" Text="維度"/>
  <StrRes Name="4303" Text="行"/>
  <StrRes Name="4304" Text="列"/>
  <StrRes Name="4305" Text="單元格"/>
  <StrRes Name="4306" Text="交叉表結構"/>
  <StrRes Name="4307" Text="行標題"/>
  <StrRes Name="4308" Text="列標題"/>
  <StrRes Name="4309" Text="行合計"/>
  <StrRes Name="4310" Text="列合計"/>
  <StrRes Name="4311" Text="交換行與列"/>
  <StrRes Name="4312" Text="選擇樣式"/>
  <StrRes Name="4313" Text="儲存當前樣式..."/>
  <StrRes Name="4314" Text="顯示標題"/>
  <StrRes Name="4315" Text="顯示左上角"/>
  <StrRes Name="4316" Text="重複打印表頭"/>
  <StrRes Name="4317" Text="自動調整大小"/>
  <StrRes Name="4318" Text="邊框包圍單元格"/>
  <StrRes Name="4319" Text="單元格先向下再向右"/>
  <StrRes Name="4320" Text="平鋪單元格"/>
  <StrRes Name="4321" Text="合併相同的單元格"/>
  <StrRes Name="4322" Text="無"/>
  <StrRes Name="4323" Text="求和"/>
  <StrRes Name="4324" Text="最小值"/>
  <StrRes Name="4325" Text="最大值"/>
  <StrRes Name="4326" Text="平均值"/>
  <StrRes Name="4327" Text="計數"/>
  <StrRes Name="4328" Text="升序"/>
  <StrRes Name="4329" Text="降序"/>
  <StrRes Name="4330" Text="不排序"/>
  <StrRes Name="4331" Text="交叉表"/>
  <StrRes Name="4400" Text="運算式編輯器"/>
  <StrRes Name="4401" Text="運算式:"/>
  <StrRes Name="4500" Text="顯示格式"/>
  <StrRes Name="4501" Text="類別"/>
  <StrRes Name="4502" Text="格式"/>
  <StrRes Name="4503" Text="格式字串:"/>
  <StrRes Name="4504" Text="小數點分隔字元:"/>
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
  <StrRes Name="4700" Text="報表設定"/>
  <StrRes Name="4701" Text="常規"/>
  <StrRes Name="4702" Text="印表機設定"/>
  <StrRes Name="4703" Text="列印份數"/>
  <StrRes Name="4704" Text="常規"/>
  <StrRes Name="4705" Text="密碼"/>
  <StrRes Name="4706" Text="自動分頁"/>
  <StrRes Name="4707" Text="兩遍過程"/>
  <StrRes Name="4708" Text="空列印"/>
  <StrRes Name="4709" Text="描述"/>
  <StrRes Name="4710" Text="名稱"/>
  <StrRes Name="4711" Text="描述"/>
  <StrRes Name="4712" Text="影象"/>
  <StrRes Name="4713" Text="作者"/>
  <StrRes Name="4714" Text="Major"/>
  <StrRes Name="4715" Text="Minor"/>
  <StrRes Name="4716" Text="Release"/>
  <StrRes Name="4717" Text="Build"/>
  <StrRes Name="4718" Text="建立"/>
  <StrRes Name="4719" Text="修改"/>
  <StrRes Name="4720" Text="描述"/>
  <StrRes Name="4721" Text="版本"/>
  <StrRes Name="4722" Text="瀏覽..."/>
  <StrRes Name="4723" Text="繼承設定"/>
  <StrRes Name="4724" Text="選項:"/>
  <StrRes Name="4725" Text="不改變"/>
  <StrRes Name="4726" Text="分離基本報表"/>
  <StrRes Name="4727" Text="繼承基本報表:"/>
  <StrRes Name="4728" Text="繼承"/>
  <StrRes Name="4729" Text="Templates path :"/>
  <StrRes Name="4800" Text="字串清單"/>
  <StrRes Name="4900" Text="SQL 編輯器"/>
  <StrRes Name="4901" Text="查詢生成器"/>
  <StrRes Name="5000" Text="密碼"/>
  <StrRes Name="5001" Text="輸入密碼:"/>
  <StrRes Name="5100" Text="樣式編輯器"/>
  <StrRes Name="5101" Text="顏色..."/>
  <StrRes Name="5102" Text="字型..."/>
  <StrRes Name="5103" Text="外框..."/>
  <StrRes Name="5104" Text="加入"/>
  <StrRes Name="5105" Text="刪除"/>
  <StrRes Name="5106" Text="編輯"/>
  <StrRes Name="5107" Text="載入"/>
  <StrRes Name="5108" Text="儲存"/>
  <StrRes Name="5200" Text="外框編輯器"/>
  <StrRes Name="5201" Text="外框"/>
  <StrRes Name="5202" Text="框線"/>
  <StrRes Name="5203" Text="陰影"/>
  <StrRes Name="5211" Text="Style:"/>
  <StrRes Name="5214" Text="Color:"/>
  <StrRes Name="5215" Text="Width:"/>
  <StrRes Name="5216" Text="選擇線條樣式，然後選擇線條應用該樣式。"/>
  <StrRes Name="5300" Text="新專案"/>
  <StrRes Name="5301" Text="專案"/>
  <StrRes Name="5302" Text="模板"/>
  <StrRes Name="5303" Text="繼承報表"/>
  <StrRes Name="5400" Text="Tab鍵次序"/>
  <StrRes Name="5401" Text="控制項的Tab鍵次序:"/>
  <StrRes Name="5402" Text="上移"/>
  <StrRes Name="5403" Text="下移"/>
  <StrRes Name="5500" Text="求值"/>
  <StrRes Name="5501" Text="運算式"/>
  <StrRes Name="5502" Text="結果"/>
  <StrRes Name="5600" Text="標準報表嚮導"/>
  <StrRes Name="5601" Text="資料"/>
  <StrRes Name="5602" Text="欄位"/>
  <StrRes Name="5603" Text="群組"/>
  <StrRes Name="5604" Text="佈局"/>
  <StrRes Name="5605" Text="樣式"/>
  <StrRes Name="5606" Text="第1步. 選擇要在報表中使用的資料庫。"/>
  <StrRes Name="5607" Text="第2步. 選擇要顯示的欄位。"/>
  <StrRes Name="5608" Text="第3步. 建立群組(可選)。"/>
  <StrRes Name="5609" Text="第4步. 選擇頁面方向和資料佈局。"/>
  <StrRes Name="5610" Text="第5步. 選擇報表樣式。"/>
  <StrRes Name="5611" Text="加入 &#62;"/>
  <StrRes Name="5612" Text="全部加入 &#62;&#62;"/>
  <StrRes Name="5613" Text="&#60; 移除"/>
  <StrRes Name="5614" Text="&#60;&#60; 全部移除"/>
  <StrRes Name="5615" Text="加入 &#62;"/>
  <StrRes Name="5616" Text="&#60; 移除"/>
  <StrRes Name="5617" Text="已選欄位:"/>
  <StrRes Name="5618" Text="可用欄位:"/>
  <StrRes Name="5619" Text="群組:"/>
  <StrRes Name="5620" Text="方向"/>
  <StrRes Name="5621" Text="佈局"/>
  <StrRes Name="5622" Text="縱向"/>
  <StrRes Name="5623" Text="橫向"/>
  <StrRes Name="5624" Text="表格式"/>
  <StrRes Name="5625" Text="欄式"/>
  <StrRes Name="5626" Text="欄位適合頁寬"/>
  <StrRes Name="5627" Text="&#60;&#60; 上一步"/>
  <StrRes Name="5628" Text="下一步 &#62;&#62;"/>
  <StrRes Name="5629" Text="完成"/>
  <StrRes Name="5630" Text="新建資料表..."/>
  <StrRes Name="5631" Text="新建查詢..."/>
  <StrRes Name="5632" Text="請選擇資料庫"/>
  <StrRes Name="5633" Text="請至少選擇一個欄位"/>
  <StrRes Name="5634" Text="第 "/>
  <StrRes Name="5635" Text=" / "/>
  <StrRes Name="5636" Text="報表"/>
  <StrRes Name="5700" Text="連線嚮導"/>
  <StrRes Name="5701" Text="連線"/>
  <StrRes Name="5702" Text="資料表"/>
  <StrRes Name="5703" Text="查詢"/>
  <StrRes Name="5704" Text="選擇資料庫連線:"/>
  <StrRes Name="5705" Text="選擇資料表:"/>
  <StrRes Name="5706" Text="輸入 SQL 查詢語句:"/>
  <StrRes Name="5707" Text="過濾條件:"/>
  <StrRes Name="5708" Text="查詢生成器..."/>
  <StrRes Name="5709" Text="引數..."/>
  <StrRes Name="5710" Text="測試連線"/>
  <StrRes Name="5711" Text="連線成功"/>
  <StrRes Name="5712" Text="連線失敗: %s"/>
  <StrRes Name="5713" Text="欄位:"/>
  <StrRes Name="5714" Text="建立資料庫的同時建立 band"/>
  <StrRes Name="5800" Text="連線"/>
  <StrRes Name="5801" Text="新建"/>
  <StrRes Name="5802" Text="刪除"/>
  <StrRes Name="5900" Text="監視"/>
  <StrRes Name="5901" Text="新增監視"/>
  <StrRes Name="5902" Text="刪除監視"/>
  <StrRes Name="5903" Text="編輯監視"/>
  <StrRes Name="6000" Text="繼承錯誤"/>
  <StrRes Name="6001" Text="基本和繼承的報表有重複的物件。該怎麼辦?"/>
  <StrRes Name="6002" Text="刪除重複物件"/>
  <StrRes Name="6003" Text="重新命名重複物件"/>
  <StrRes Name="6004" Text="按名稱排序"/>
  <StrRes Name="6100" Text="填充編輯器"/>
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
  <StrRes Name="6300" Text="選擇父物件上的同類物件"/>
  <StrRes Name="6301" Text="選擇頁面上的同類物件"/>
  <StrRes Name="6302" Text="恢復為父報表的物件"/>
  <StrRes Name="6303" Text="恢復為父報表的物件及其子物件"/>
  <StrRes Name="oiProp" Text="屬性"/>
  <StrRes Name="oiEvent" Text="事件"/>
  <StrRes Name="dtNoData" Text="沒有可用的資料。"/>
  <StrRes Name="dtNoData1" Text="請使用&#34;報表|資料...&#34;選單項將資料庫加入報表。"/>
  <StrRes Name="dtData" Text="資料"/>
  <StrRes Name="dtSysVar" Text="系統變數"/>
  <StrRes Name="dtVar" Text="變數"/>
  <StrRes Name="dtFunc" Text="函式"/>
  <StrRes Name="dsCm" Text="釐米"/>
  <StrRes Name="dsInch" Text="英寸"/>
  <StrRes Name="dsPix" Text="畫素"/>
  <StrRes Name="dsChars" Text="字元"/>
  <StrRes Name="dsCode" Text="程式碼"/>
  <StrRes Name="dsData" Text="資料"/>
  <StrRes Name="dsPage" Text="頁"/>
  <StrRes Name="dsRepFilter" Text="報表 (*.qv3)|*.qv3"/>
  <StrRes Name="dsComprRepFilter" Text="壓縮報表 (*.qv3)|*.qv3"/>
  <StrRes Name="dsSavePreviewChanges" Text="儲存變更至預覽頁面?"/>
  <StrRes Name="dsSaveChangesTo" Text="儲存修改至 "/>
  <StrRes Name="dsCantLoad" Text="無法載入檔案"/>
  <StrRes Name="dsStyleFile" Text="樣式"/>
  <StrRes Name="dsCantFindProc" Text="找不到主過程"/>
  <StrRes Name="dsClearScript" Text="清除所有的指令碼，你要繼續嗎?"/>
  <StrRes Name="dsNoStyle" Text="沒有樣式"/>
  <StrRes Name="dsStyleSample" Text="樣式範例"/>
  <StrRes Name="dsTextNotFound" Text="文字 '%s' 找不到"/>
  <StrRes Name="dsReplace" Text="替換文字 '%s'?"/>
  <StrRes Name="vaNoVar" Text="(未定義變數)"/>
  <StrRes Name="vaVar" Text="變數"/>
  <StrRes Name="vaDupName" Text="名稱重複"/>
  <StrRes Name="dbNotAssigned" Text="[未指定]"/>
  <StrRes Name="agAggregate" Text="插入合計"/>
  <StrRes Name="vt1" Text="[DATE]"/>
  <StrRes Name="vt2" Text="[TIME]"/>
  <StrRes Name="vt3" Text="[PAGE#]"/>
  <StrRes Name="vt4" Text="[TOTALPAGES#]"/>
  <StrRes Name="vt5" Text="[PAGE#] of [TOTALPAGES#]"/>
  <StrRes Name="vt6" Text="[LINE#]"/>
  <StrRes Name="olStretched" Text="伸縮"/>
  <StrRes Name="bcCalcChecksum" Text="計算校驗位"/>
  <StrRes Name="bcShowText" Text="顯示文字"/>
  <StrRes Name="alUserName" Text="使用者名稱稱"/>
  <StrRes Name="alOriginal" Text="原始名稱"/>
  <StrRes Name="qpName" Text="名稱"/>
  <StrRes Name="qpDataType" Text="資料型別"/>
  <StrRes Name="qpValue" Text="值"/>
  <StrRes Name="piEmpty" Text="清空"/>
  <StrRes Name="ch3D" Text="3D 圖表"/>
  <StrRes Name="chAxis" Text="顯示座標軸"/>
  <StrRes Name="chsoNone" Text="不排序"/>
  <StrRes Name="chsoAscending" Text="升序"/>
  <StrRes Name="chsoDescending" Text="降序"/>
  <StrRes Name="chxtText" Text="文字"/>
  <StrRes Name="chxtNumber" Text="數字"/>
  <StrRes Name="chxtDate" Text="日期"/>
  <StrRes Name="dsStyleDefCharset" Text="預設字符集"/>
  <StrRes Name="dsAboutNotice" Text="Quorvi Works 保留所有權利，"/>
  <StrRes Name="chpnLabel" Text="標籤"/>
  <StrRes Name="chpnPie" Text="扇區值"/>
  <StrRes Name="chpnStart" Text="開始"/>
  <StrRes Name="chpnEnd" Text="結束"/>
  <StrRes Name="chpnNextTask" Text="下一任務"/>
  <StrRes Name="chpnRadius" Text="半徑"/>
  <StrRes Name="chpnColor" Text="顏色"/>
  <StrRes Name="chpnOptional" Text="（可選）"/>
  <StrRes Name="crStName" Text="樣式名稱:"/>
  <StrRes Name="crResize" Text="自動調整大小"/>
  <StrRes Name="crSubtotal" Text="小計"/>
  <StrRes Name="crNone" Text="無"/>
  <StrRes Name="crSum" Text="求和"/>
  <StrRes Name="crMin" Text="最小值"/>
  <StrRes Name="crMax" Text="最大值"/>
  <StrRes Name="crAvg" Text="平均值"/>
  <StrRes Name="crCount" Text="計數"/>
  <StrRes Name="crAsc" Text="A-Z"/>
  <StrRes Name="crDesc" Text="Z-A"/>
  <StrRes Name="fkText" Text="文字 (未格式化)"/>
  <StrRes Name="fkNumber" Text="數字"/>
  <StrRes Name="fkDateTime" Text="日期/時間"/>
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
  <StrRes Name="riNotInherited" Text="報表不是繼承的."/>
  <StrRes Name="riInherited" Text="報表是從基本報表繼承的: %s"/>
  <StrRes Name="riInheritFailed" Text="無法繼承基本報表 %s:"/>
  <StrRes Name="riInheritSelf" Text="報表不能繼承它自己的模板檔案。"/>
  <StrRes Name="wzStd" Text="標準報表嚮導"/>
  <StrRes Name="wzDMP" Text="點矩陣報表嚮導"/>
  <StrRes Name="wzStdEmpty" Text="標準報表"/>
  <StrRes Name="wzDMPEmpty" Text="點矩陣報表"/>
  <StrRes Name="ftAllFiles" Text="所有檔案"/>
  <StrRes Name="ftPictures" Text="圖片"/>
  <StrRes Name="ftDB" Text="資料庫檔案"/>
  <StrRes Name="ftRichFile" Text="RTF 檔案"/>
  <StrRes Name="ftTextFile" Text="文字檔案"/>
  <StrRes Name="prNotAssigned" Text="(未設定)"/>
  <StrRes Name="prInvProp" Text="無效屬性值"/>
  <StrRes Name="prDupl" Text="重複的名稱"/>
  <StrRes Name="prPict" Text="(圖片)"/>
  <StrRes Name="mvExpr" Text="允許表示式"/>
  <StrRes Name="mvStretch" Text="伸縮"/>
  <StrRes Name="mvStretchToMax" Text="伸縮到最大高度"/>
  <StrRes Name="mvShift" Text="切換"/>
  <StrRes Name="mvShiftOver" Text="重疊時切換"/>
  <StrRes Name="mvVisible" Text="可見的"/>
  <StrRes Name="mvPrintable" Text="可列印的"/>
  <StrRes Name="mvFont" Text="字型..."/>
  <StrRes Name="mvFormat" Text="顯示格式..."/>
  <StrRes Name="mvClear" Text="清除內容"/>
  <StrRes Name="mvAutoWidth" Text="自動寬度"/>
  <StrRes Name="mvWWrap" Text="自動換行"/>
  <StrRes Name="mvSuppress" Text="抑制重複值"/>
  <StrRes Name="mvHideZ" Text="隱藏0"/>
  <StrRes Name="mvHTML" Text="允許HTML標記"/>
  <StrRes Name="lvDiagonal" Text="斜紋的"/>
  <StrRes Name="pvAutoSize" Text="自動大小"/>
  <StrRes Name="pvCenter" Text="中間"/>
  <StrRes Name="pvAspect" Text="保持縱橫比率"/>
  <StrRes Name="bvSplit" Text="允許切分"/>
  <StrRes Name="bvKeepChild" Text="Keep Child Together"/>
  <StrRes Name="bvPrintChild" Text=" 若可視則列印 Child"/>
  <StrRes Name="bvStartPage" Text="開始新頁面"/>
  <StrRes Name="bvPrintIfEmpty" Text="若明細為空,列印 "/>
  <StrRes Name="bvKeepDetail" Text="保持明細聚在一起"/>
  <StrRes Name="bvKeepFooter" Text="保持腳註聚在一起"/>
  <StrRes Name="bvReprint" Text="在新的頁面上重列印"/>
  <StrRes Name="bvOnFirst" Text="在第一頁上列印"/>
  <StrRes Name="bvOnLast" Text="在最後一頁上列印"/>
  <StrRes Name="bvKeepGroup" Text="保持聚集"/>
  <StrRes Name="bvFooterAfterEach" Text="每行後腳注"/>
  <StrRes Name="bvDrillDown" Text="鑽取"/>
  <StrRes Name="bvResetPageNo" Text="重置頁號"/>
  <StrRes Name="srParent" Text="在Parent上列印"/>
  <StrRes Name="obCatDraw" Text="繪製"/>
  <StrRes Name="obCatOther" Text="其它物件"/>
  <StrRes Name="obCatOtherControls" Text="其它控制元件"/>
  <StrRes Name="obDiagLine" Text="斜線"/>
  <StrRes Name="obRect" Text="方框"/>
  <StrRes Name="obRoundRect" Text="圓框"/>
  <StrRes Name="obEllipse" Text="橢圓"/>
  <StrRes Name="obTrian" Text="三角"/>
  <StrRes Name="obDiamond" Text="菱形"/>
  <StrRes Name="obLabel" Text="文字控制元件"/>
  <StrRes Name="obEdit" Text="編輯控制元件"/>
  <StrRes Name="obMemoC" Text="Memo控制元件"/>
  <StrRes Name="obButton" Text="按鈕控制元件"/>
  <StrRes Name="obChBoxC" Text="複選框控制元件"/>
  <StrRes Name="obRButton" Text="單選框控制元件"/>
  <StrRes Name="obLBox" Text="列表框控制元件"/>
  <StrRes Name="obCBox" Text="Combo框控制元件"/>
  <StrRes Name="obDateEdit" Text="日期控制元件"/>
  <StrRes Name="obImageC" Text="影象控制元件"/>
  <StrRes Name="obPanel" Text="面板控制元件"/>
  <StrRes Name="obGrBox" Text="組框控制元件"/>
  <StrRes Name="obBBtn" Text="BitBtn控制元件"/>
  <StrRes Name="obSBtn" Text="SpeedButton控制元件"/>
  <StrRes Name="obMEdit" Text="掩碼編輯框控制元件"/>
  <StrRes Name="obChLB" Text="複選列表框控制元件"/>
  <StrRes Name="obDBLookup" Text="資料查詢組合框控制元件"/>
  <StrRes Name="obBevel" Text="Bevel物件"/>
  <StrRes Name="obShape" Text="形狀物件"/>
  <StrRes Name="obText" Text="文字物件"/>
  <StrRes Name="obSysText" Text="系統文字"/>
  <StrRes Name="obLine" Text="線條物件"/>
  <StrRes Name="obPicture" Text="圖片物件"/>
  <StrRes Name="obBand" Text="Band"/>
  <StrRes Name="obDataBand" Text="資料band"/>
  <StrRes Name="obSubRep" Text="子報表物件"/>
  <StrRes Name="obDlgPage" Text="對話方塊表單"/>
  <StrRes Name="obRepPage" Text="報表頁面"/>
  <StrRes Name="obReport" Text="報表物件"/>
  <StrRes Name="obRich" Text="富文字物件"/>
  <StrRes Name="obOLE" Text="OLE 物件"/>
  <StrRes Name="obChBox" Text="複選框物件"/>
  <StrRes Name="obChart" Text="圖表物件"/>
  <StrRes Name="obBarC" Text="條形碼物件"/>
  <StrRes Name="obCross" Text="交叉表物件"/>
  <StrRes Name="obDBCross" Text="資料庫交叉表物件"/>
  <StrRes Name="obGrad" Text="漸進色物件"/>
  <StrRes Name="obDMPText" Text="點陣文字物件"/>
  <StrRes Name="obDMPLine" Text="點陣線型物件"/>
  <StrRes Name="obDMPCmd" Text="點陣命令物件"/>
  <StrRes Name="obBDEDB" Text="BDE 資料庫"/>
  <StrRes Name="obBDETb" Text="BDE 資料表"/>
  <StrRes Name="obBDEQ" Text="BDE 查詢"/>
  <StrRes Name="obBDEComps" Text="BDE 元件"/>
  <StrRes Name="obIBXDB" Text="IBX 資料庫"/>
  <StrRes Name="obIBXTb" Text="IBX 資料表"/>
  <StrRes Name="obIBXQ" Text="IBX 查詢"/>
  <StrRes Name="obIBXComps" Text="IBX 元件"/>
  <StrRes Name="obADODB" Text="ADO 資料庫"/>
  <StrRes Name="obADOTb" Text="ADO 資料表"/>
  <StrRes Name="obADOQ" Text="ADO 查詢"/>
  <StrRes Name="obADOComps" Text="ADO 元件"/>
  <StrRes Name="obDBXDB" Text="DBX 資料庫"/>
  <StrRes Name="obDBXTb" Text="DBX 資料表"/>
  <StrRes Name="obDBXQ" Text="DBX 查詢"/>
  <StrRes Name="obDBXComps" Text="DBX 元件"/>
  <StrRes Name="obFIBDB" Text="FIB 資料庫"/>
  <StrRes Name="obFIBTb" Text="FIB 資料表"/>
  <StrRes Name="obFIBQ" Text="FIB 查詢"/>
  <StrRes Name="obFIBComps" Text="FIB 元件"/>
  <StrRes Name="ctString" Text="字串"/>
  <StrRes Name="ctDate" Text="日期和時間"/>
  <StrRes Name="ctConv" Text="轉換"/>
  <StrRes Name="ctFormat" Text="格式化"/>
  <StrRes Name="ctMath" Text="數學"/>
  <StrRes Name="ctOther" Text="其它"/>
  <StrRes Name="IntToStr" Text="整型值轉換為串"/>
  <StrRes Name="FloatToStr" Text="浮點值轉換為串"/>
  <StrRes Name="DateToStr" Text="日期值轉換為串"/>
  <StrRes Name="TimeToStr" Text="時間值轉換為串"/>
  <StrRes Name="DateTimeToStr" Text="日期時間值轉換為串"/>
  <StrRes Name="VarToStr" Text="變體值轉換為串"/>
  <StrRes Name="StrToInt" Text="串轉換為整型值"/>
  <StrRes Name="StrToInt64" Text="串轉換為64位整型值"/>
  <StrRes Name="StrToFloat" Text="串轉換為浮點值"/>
  <StrRes Name="StrToDate" Text="串轉換為日期值"/>
  <StrRes Name="StrToTime" Text="串轉換為時間值"/>
  <StrRes Name="StrToDateTime" Text="串轉換為日期時間值"/>
  <StrRes Name="Format" Text="按格式串格式化引數陣列"/>
  <StrRes Name="FormatFloat" Text="按格式串格式化浮點值"/>
  <StrRes Name="FormatDateTime" Text="按格式串格式化日期時間值"/>
  <StrRes Name="FormatMaskText" Text="按編輯掩碼格式化串"/>
  <StrRes Name="EncodeDate" Text="由年、月、日組成日期值"/>
  <StrRes Name="DecodeDate" Text="把日期值分解為年、月、日"/>
  <StrRes Name="EncodeTime" Text="由時、分、秒、毫秒組成時間值"/>
  <StrRes Name="DecodeTime" Text="把時間值分解為時、分、秒、毫秒"/>
  <StrRes Name="Date" Text="返回當前日期"/>
  <StrRes Name="Time" Text="返回當前時間"/>
  <StrRes Name="Now" Text="返回當前日期和時間"/>
  <StrRes Name="DayOfWeek" Text="返回日期是星期幾(1為星期日)"/>
  <StrRes Name="IsLeapYear" Text="判斷是否為閏年"/>
  <StrRes Name="DaysInMonth" Text="返回某年某月的天數"/>
  <StrRes Name="Length" Text="返回串的長度"/>
  <StrRes Name="Copy" Text="返回串的一部分"/>
  <StrRes Name="Pos" Text="返回子串在串中的位置"/>
  <StrRes Name="Delete" Text="從串中刪除一部分字元"/>
  <StrRes Name="Insert" Text="把子串插入串中"/>
  <StrRes Name="Uppercase" Text="把串轉換為大寫"/>
  <StrRes Name="Lowercase" Text="把串轉換為小寫"/>
  <StrRes Name="Trim" Text="去掉串首尾的空格"/>
  <StrRes Name="NameCase" Text="把串中每個單詞的首字母轉換為大寫"/>
  <StrRes Name="CompareText" Text="比較兩個串(不區分大小寫)"/>
  <StrRes Name="Chr" Text="把整型值轉換為字元"/>
  <StrRes Name="Ord" Text="返回字元的編碼"/>
  <StrRes Name="SetLength" Text="設定串的長度"/>
  <StrRes Name="Round" Text="把浮點值四捨五入為整數"/>
  <StrRes Name="Trunc" Text="截去浮點值的小數部分"/>
  <StrRes Name="Int" Text="返回浮點值的整數部分"/>
  <StrRes Name="Frac" Text="返回浮點值的小數部分"/>
  <StrRes Name="Sqrt" Text="返回平方根"/>
  <StrRes Name="Abs" Text="返回絕對值"/>
  <StrRes Name="Sin" Text="返回正弦值"/>
  <StrRes Name="Cos" Text="返回餘弦值"/>
  <StrRes Name="ArcTan" Text="返回反正切值"/>
  <StrRes Name="Tan" Text="返回正切值"/>
  <StrRes Name="Exp" Text="返回e的冪"/>
  <StrRes Name="Ln" Text="返回自然對數"/>
  <StrRes Name="Pi" Text="返回圓周率3.1415926..."/>
  <StrRes Name="Inc" Text="把變數加一"/>
  <StrRes Name="Dec" Text="把變數減一"/>
  <StrRes Name="RaiseException" Text="引發異常"/>
  <StrRes Name="ShowMessage" Text="顯示訊息框"/>
  <StrRes Name="Randomize" Text="初始化隨機數產生器"/>
  <StrRes Name="Random" Text="返回隨機數"/>
  <StrRes Name="ValidInt" Text="判斷串是否為有效的整數"/>
  <StrRes Name="ValidFloat" Text="判斷串是否為有效的浮點數"/>
  <StrRes Name="ValidDate" Text="判斷串是否為有效的日期"/>
  <StrRes Name="IIF" Text="條件為真時返回第一個值，否則返回第二個值"/>
  <StrRes Name="Get" Text="返回變數的值"/>
  <StrRes Name="Set" Text="設定變數的值"/>
  <StrRes Name="InputBox" Text="顯示輸入框並返回輸入的串"/>
  <StrRes Name="InputQuery" Text="顯示輸入框，按確定時返回True"/>
  <StrRes Name="MessageDlg" Text="顯示訊息對話方塊並返回按下的按鈕"/>
  <StrRes Name="CreateOleObject" Text="建立OLE物件"/>
  <StrRes Name="VarArrayCreate" Text="建立變體陣列"/>
  <StrRes Name="VarType" Text="返回變體值的型別"/>
  <StrRes Name="DayOf" Text="返回日期中的日"/>
  <StrRes Name="MonthOf" Text="返回日期中的月"/>
  <StrRes Name="YearOf" Text="返回日期中的年"/>
  <StrRes Name="wzDBConn" Text="新建資料庫連線嚮導"/>
  <StrRes Name="wzDBTable" Text="新建資料表嚮導"/>
  <StrRes Name="wzDBQuery" Text="新建查詢嚮導"/>
  <StrRes Name="cpName" Text="名稱"/>
  <StrRes Name="cpConnStr" Text="連線字串"/>
  <StrRes Name="ctAggregate" Text="合計"/>
  <StrRes Name="Sum" Text="計算band資料行的求和表示式"/>
  <StrRes Name="Avg" Text="計算band資料行的平均值表示式"/>
  <StrRes Name="Min" Text="計算band資料行的最小值表示式"/>
  <StrRes Name="Max" Text="計算band資料行的最大值表示式"/>
  <StrRes Name="Count" Text="計算band資料行的數目"/>
  <StrRes Name="bvKeepHeader" Text="保持頭部聚合"/>
  <StrRes Name="startCreateNew" Text="建立新報表"/>
  <StrRes Name="startCreateBlank" Text="建立空白報表"/>
  <StrRes Name="startOpenReport" Text="開啟報表"/>
  <StrRes Name="startOpenLast" Text="開啟最近的報表"/>
  <StrRes Name="startEditAliases" Text="編輯連線"/>
  <StrRes Name="startHelp" Text="幫助"/>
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
  <StrRes Name="obDataBases" Text="資料庫"/>
  <StrRes Name="obTables" Text="資料表"/>
  <StrRes Name="obQueries" Text="查詢"/>
  <StrRes Name="crGroup" Text="群組"/>
  <StrRes Name="obCatBarcode" Text="條形碼"/>
  <StrRes Name="dtMore" Text="更多..."/>
  <StrRes Name="vaNewCategory" Text="新類別"/>
  <StrRes Name="vaNewVariable" Text="新變數"/>
  <StrRes Name="wtNotAccessible" Text="無法訪問"/>
  <StrRes Name="wtDisabled" Text="已禁用"/>
  <StrRes Name="dsStopReport" Text="報表正在執行。要停止它並關閉嗎?"/>
  <StrRes Name="dsLayoutDamaged" Text="設計器的佈局設定已損壞，已恢復為預設佈局。損壞的設定保留在 %1。"/>
  <StrRes Name="dsClipInvalid" Text="剪貼簿中的文字無效："/>
  <StrRes Name="dsClipTooLarge" Text="剪貼簿中的文字太長，無法貼上（%1 個字元，最多 %2 個）"/>
  <StrRes Name="dsClipTooMany" Text="剪貼簿中的物件多於 %1 個：沒有貼上任何物件"/>
  <StrRes Name="dsReportRunning" Text="報表正在執行，現在不能開啟、新建、預覽或重新載入報表。請等它執行結束或先停止它。"/>
  <StrRes Name="8000" Text="匯出到 Excel"/>
  <StrRes Name="8001" Text="樣式"/>
  <StrRes Name="8002" Text="圖片"/>
  <StrRes Name="8003" Text="合併單元格"/>
  <StrRes Name="8004" Text="快速匯出"/>
  <StrRes Name="8005" Text="所見即所得"/>
  <StrRes Name="8006" Text="作為文字"/>
  <StrRes Name="8007" Text="背景"/>
  <StrRes Name="8008" Text="匯出後開啟 Excel"/>
  <StrRes Name="8009" Text="Excel 檔案 (*.xls)"/>
  <StrRes Name="8010" Text=".xls"/>
  <StrRes Name="8100" Text="匯出到 Excel XML"/>
  <StrRes Name="8101" Text="樣式"/>
  <StrRes Name="8102" Text="所見即所得"/>
  <StrRes Name="8103" Text="背景"/>
  <StrRes Name="8104" Text="匯出後開啟 Excel"/>
  <StrRes Name="8105" Text="Excel XML 檔案 (*.xls)"/>
  <StrRes Name="8106" Text=".xls"/>
  <StrRes Name="8200" Text="匯出到 HTML 表格"/>
  <StrRes Name="8201" Text="開啟所選物件"/>
  <StrRes Name="8202" Text="樣式"/>
  <StrRes Name="8203" Text="圖片"/>
  <StrRes Name="8204" Text="全部放在一個資料夾"/>
  <StrRes Name="8205" Text="固定寬度"/>
  <StrRes Name="8206" Text="頁面導航"/>
  <StrRes Name="8207" Text="多頁"/>
  <StrRes Name="8208" Text="Mozilla 瀏覽器"/>
  <StrRes Name="8209" Text="背景"/>
  <StrRes Name="8210" Text="HTML 檔案 (*.html)"/>
  <StrRes Name="8211" Text=".html"/>
  <StrRes Name="8300" Text="匯出到文字 (點陣印表機)"/>
  <StrRes Name="8301" Text="預覽開/關"/>
  <StrRes Name="8302" Text=" 匯出屬性  "/>
  <StrRes Name="8303" Text="分頁"/>
  <StrRes Name="8304" Text="僅 OEM 內碼表"/>
  <StrRes Name="8305" Text="空行"/>
  <StrRes Name="8306" Text="行首空格"/>
  <StrRes Name="8307" Text="頁碼"/>
  <StrRes Name="8308" Text="輸入頁碼和/或頁碼範圍，並以逗號分隔。例如: 1,3,5-12"/>
  <StrRes Name="8309" Text=" 縮放 "/>
  <StrRes Name="8310" Text="X 縮放"/>
  <StrRes Name="8311" Text="Y 縮放"/>
  <StrRes Name="8312" Text=" 外框 "/>
  <StrRes Name="8313" Text="無"/>
  <StrRes Name="8314" Text="簡單"/>
  <StrRes Name="8315" Text="圖形"/>
  <StrRes Name="8316" Text="僅限 OEM 內碼表"/>
  <StrRes Name="8317" Text="匯出後列印"/>
  <StrRes Name="8318" Text="儲存設定"/>
  <StrRes Name="8319" Text=" 預覽 "/>
  <StrRes Name="8320" Text="寬度:"/>
  <StrRes Name="8321" Text="高度:"/>
  <StrRes Name="8322" Text="頁"/>
  <StrRes Name="8323" Text="放大"/>
  <StrRes Name="8324" Text="縮小"/>
  <StrRes Name="8325" Text="文字檔案 (點陣印表機)(*.prn)"/>
  <StrRes Name="8326" Text=".prn"/>
  <StrRes Name="8400" Text="匯出到 RTF"/>
  <StrRes Name="8401" Text="圖片"/>
  <StrRes Name="8402" Text="所見即所得"/>
  <StrRes Name="8403" Text="匯出後開啟"/>
  <StrRes Name="8404" Text="RTF 檔案 (*.rtf)"/>
  <StrRes Name="8405" Text=".rtf"/>
  <StrRes Name="8406" Text="頁首和頁尾"/>
  <StrRes Name="8407" Text="作為文字"/>
  <StrRes Name="8408" Text="作為頁首和頁尾"/>
  <StrRes Name="8409" Text="不匯出"/>
  <StrRes Name="8410" Text="連續"/>
  <StrRes Name="8411" Text="背景"/>
  <StrRes Name="8500" Text="匯出到圖片"/>
  <StrRes Name="8501" Text="JPEG 質量"/>
  <StrRes Name="8502" Text="解析度 (dpi)"/>
  <StrRes Name="8503" Text="多個檔案"/>
  <StrRes Name="8504" Text="單色"/>
  <StrRes Name="8505" Text="裁剪頁面"/>
  <StrRes Name="8600" Text="匯出到文字"/>
  <StrRes Name="8601" Text="分頁"/>
  <StrRes Name="8602" Text="所見即所得"/>
  <StrRes Name="8603" Text="編碼"/>
  <StrRes Name="8604" Text="匯出後開啟"/>
  <StrRes Name="8605" Text="文字檔案 (*.txt)"/>
  <StrRes Name="8606" Text=".txt"/>
  <StrRes Name="8700" Text="匯出到 PDF"/>
  <StrRes Name="8701" Text="壓縮"/>
  <StrRes Name="8702" Text="嵌入字型"/>
  <StrRes Name="8703" Text="列印最佳化"/>
  <StrRes Name="8704" Text="大綱"/>
  <StrRes Name="8705" Text="背景"/>
  <StrRes Name="8706" Text="匯出後開啟"/>
  <StrRes Name="8707" Text="PDF 檔案 (*.pdf)"/>
  <StrRes Name="8708" Text=".pdf"/>
  <StrRes Name="8709" Text="透明度"/>
  <StrRes Name="8800" Text="匯出到 CSV"/>
  <StrRes Name="8801" Text="分隔符號"/>
  <StrRes Name="8802" Text="CSV 檔案 (*.csv)"/>
  <StrRes Name="8850" Text="匯出到 DBF"/>
  <StrRes Name="8851" Text="欄位名稱"/>
  <StrRes Name="8852" Text="DBF 檔案 (*.dbf)"/>
  <StrRes Name="8853" Text=".dbf"/>
  <StrRes Name="8900" Text="以電子郵件傳送"/>
  <StrRes Name="8901" Text="郵件"/>
  <StrRes Name="8902" Text="帳戶"/>
  <StrRes Name="8903" Text="連線"/>
  <StrRes Name="8904" Text="地址"/>
  <StrRes Name="8905" Text="附件"/>
  <StrRes Name="8906" Text="格式"/>
  <StrRes Name="8907" Text="寄件人地址"/>
  <StrRes Name="8908" Text="寄件人名稱"/>
  <StrRes Name="8909" Text="主機"/>
  <StrRes Name="8910" Text="登入名"/>
  <StrRes Name="8911" Text="郵件"/>
  <StrRes Name="8912" Text="訊息"/>
  <StrRes Name="8913" Text="文字"/>
  <StrRes Name="8914" Text="組織"/>
  <StrRes Name="8915" Text="密碼"/>
  <StrRes Name="8916" Text="埠"/>
  <StrRes Name="8917" Text="記住設定"/>
  <StrRes Name="8918" Text="必須填寫"/>
  <StrRes Name="8919" Text="安全"/>
  <StrRes Name="8920" Text="簽名"/>
  <StrRes Name="8921" Text="建立簽名"/>
  <StrRes Name="8922" Text="主題"/>
  <StrRes Name="8923" Text="此致敬禮"/>
  <StrRes Name="8924" Text="傳送郵件至"/>
  <StrRes Name="8950" Text="匯出到 Office Open XML"/>
  <StrRes Name="8951" Text="Excel 2007 檔案 (*.xlsx)"/>
  <StrRes Name="8952" Text="Word 2007 檔案 (*.docx)"/>
  <StrRes Name="8953" Text="PowerPoint 2007 檔案 (*.pptx)"/>
  <StrRes Name="8954" Text="匯出後開啟"/>
  <StrRes Name="8960" Text="資訊"/>
  <StrRes Name="8961" Text="標題"/>
  <StrRes Name="8962" Text="作者"/>
  <StrRes Name="8963" Text="主題"/>
  <StrRes Name="8964" Text="關鍵字"/>
  <StrRes Name="8965" Text="建立者"/>
  <StrRes Name="8966" Text="製作者"/>
  <StrRes Name="8967" Text="安全"/>
  <StrRes Name="8968" Text="所有者密碼"/>
  <StrRes Name="8969" Text="使用者密碼"/>
  <StrRes Name="8970" Text="許可權"/>
  <StrRes Name="8971" Text="允許列印"/>
  <StrRes Name="8972" Text="允許修改"/>
  <StrRes Name="8973" Text="允許複製文字和圖片"/>
  <StrRes Name="8974" Text="允許加入或修改註釋"/>
  <StrRes Name="8975" Text="文件安全"/>
  <StrRes Name="8976" Text="瀏覽器"/>
  <StrRes Name="8977" Text="隱藏工具欄"/>
  <StrRes Name="8978" Text="隱藏選單欄"/>
  <StrRes Name="8979" Text="隱藏視窗介面"/>
  <StrRes Name="8980" Text="視窗適合頁面"/>
  <StrRes Name="8981" Text="視窗居中"/>
  <StrRes Name="8982" Text="列印時縮放"/>
  <StrRes Name="8983" Text="選項"/>
  <StrRes Name="8984" Text="匯出"/>
  <StrRes Name="8985" Text="頁面範圍"/>
  <StrRes Name="8986" Text="所有頁"/>
  <StrRes Name="8987" Text="當前頁"/>
  <StrRes Name="8988" Text="頁碼:"/>
  <StrRes Name="8989" Text="匯出後開啟"/>
  <StrRes Name="9000" Text="正在匯出..."/>
  <StrRes Name="9001" Text="匯出設定"/>
  <StrRes Name="9002" Text="匯出到檔案"/>
  <StrRes Name="9003" Text="檔案已存在，要覆蓋嗎?"/>
  <StrRes Name="9004" Text="無法建立檔案 %s"/>
  <StrRes Name="9101" Text="匯出到 HTML (分層)"/>
  <StrRes Name="9102" Text="HTML 4.0"/>
  <StrRes Name="9103" Text="HTML 5"/>
  <StrRes Name="9104" Text="單個檔案"/>
  <StrRes Name="9105" Text="多個檔案"/>
  <StrRes Name="9106" Text="嵌入圖片"/>
  <StrRes Name="9107" Text="頁面導航"/>
  <StrRes Name="9108" Text="外框"/>
  <StrRes Name="9109" Text="匯出後開啟"/>
  <StrRes Name="9110" Text="HTML 檔案 (*.html)"/>
  <StrRes Name="9111" Text=".html"/>
  <StrRes Name="9151" Text="匯出到 Excel 97/2000/XP"/>
  <StrRes Name="9152" Text="常規"/>
  <StrRes Name="9153" Text="頁面範圍"/>
  <StrRes Name="9154" Text="所有頁"/>
  <StrRes Name="9155" Text="當前頁"/>
  <StrRes Name="9156" Text="頁碼:"/>
  <StrRes Name="9157" Text="工作表"/>
  <StrRes Name="9158" Text="每頁一個工作表"/>
  <StrRes Name="9159" Text="所有頁放在一個工作表"/>
  <StrRes Name="9160" Text="作者"/>
  <StrRes Name="9161" Text="備註"/>
  <StrRes Name="9162" Text="關鍵字"/>
  <StrRes Name="9163" Text="版本"/>
  <StrRes Name="9164" Text="應用程式"/>
  <StrRes Name="9165" Text="主題"/>
  <StrRes Name="9166" Text="類別"/>
  <StrRes Name="9167" Text="公司"/>
  <StrRes Name="9168" Text="標題"/>
  <StrRes Name="9169" Text="經理"/>
  <StrRes Name="9170" Text="選項"/>
  <StrRes Name="9171" Text="自動建立檔案"/>
  <StrRes Name="9172" Text="匯出後開啟"/>
  <StrRes Name="9173" Text="匯出圖片"/>
  <StrRes Name="9174" Text="單元格格式"/>
  <StrRes Name="9175" Text="網格線"/>
  <StrRes Name="9176" Text="凍結標題"/>
  <StrRes Name="9177" Text="壓縮"/>
  <StrRes Name="9178" Text="公式"/>
  <StrRes Name="9179" Text="安全"/>
  <StrRes Name="9180" Text="密碼"/>
  <StrRes Name="9181" Text="確認密碼"/>
  <StrRes Name="9182" Text="兩次輸入的密碼不一致"/>
  <StrRes Name="9183" Text="Excel 97/2000/XP 檔案 (*.xls)"/>
  <StrRes Name="9184" Text=".xls"/>
  <StrRes Name="9200" Text="匯出到 SVG"/>
  <StrRes Name="9201" Text="多個檔案"/>
  <StrRes Name="9203" Text="嵌入圖片"/>
  <StrRes Name="9300" Text="匯出到 XPS"/>
  <StrRes Name="9301" Text="XPS 檔案 (*.xps)"/>
  <StrRes Name="9302" Text=".xps"/>
  <StrRes Name="9303" Text="匯出後開啟"/>
  <StrRes Name="9304" Text="壓縮"/>
  <StrRes Name="9400" Text="匯出到 Open Document"/>
  <StrRes Name="9401" Text="電子表格"/>
  <StrRes Name="9402" Text="文字檔案"/>
  <StrRes Name="9403" Text="所見即所得"/>
  <StrRes Name="9404" Text="背景"/>
  <StrRes Name="9405" Text="建立者"/>
  <StrRes Name="9406" Text="匯出後開啟"/>
  <StrRes Name="9512" Text="頁首和頁尾"/>
  <StrRes Name="9513" Text="僅匯出資料"/>
  <StrRes Name="RTFexport" Text="RTF 檔案"/>
  <StrRes Name="BMPexport" Text="BMP 圖"/>
  <StrRes Name="JPEGexport" Text="JPEG 圖"/>
  <StrRes Name="TIFFexport" Text="TIFF 圖"/>
  <StrRes Name="TextExport" Text="文字 (點陣印表機)"/>
  <StrRes Name="XlsOLEexport" Text="Excel 表格 (OLE)"/>
  <StrRes Name="HTMLexport" Text="HTML 檔案"/>
  <StrRes Name="XlsXMLexport" Text="Excel 表格 (XML)"/>
  <StrRes Name="PDFexport" Text="PDF 檔案"/>
  <StrRes Name="ProgressWait" Text="請稍候"/>
  <StrRes Name="ProgressRows" Text="正在設定行"/>
  <StrRes Name="ProgressColumns" Text="正在設定欄"/>
  <StrRes Name="ProgressStyles" Text="正在設定樣式"/>
  <StrRes Name="ProgressObjects" Text="正在匯出物件"/>
  <StrRes Name="TIFFexportFilter" Text="TIFF 圖 (*.tif)|*.tif"/>
  <StrRes Name="BMPexportFilter" Text="BMP 圖 (*.bmp)|*.bmp"/>
  <StrRes Name="JPEGexportFilter" Text="JPEG 圖 (*.jpg)|*.jpg"/>
  <StrRes Name="HTMLNavFirst" Text="首頁"/>
  <StrRes Name="HTMLNavPrev" Text="前頁"/>
  <StrRes Name="HTMLNavNext" Text="次頁"/>
  <StrRes Name="HTMLNavLast" Text="末頁"/>
  <StrRes Name="HTMLNavRefresh" Text="重新整理"/>
  <StrRes Name="HTMLNavPrint" Text="列印"/>
  <StrRes Name="HTMLNavTotal" Text="總頁數"/>
  <StrRes Name="SimpleTextExport" Text="文字檔案"/>
  <StrRes Name="CSVExport" Text="CSV 檔案"/>
  <StrRes Name="EmailExport" Text="電子郵件"/>
  <StrRes Name="QuorviFile" Text="青梧雲報表檔案"/>
  <StrRes Name="GifexportFilter" Text="GIF 圖 (*.gif)|*.gif"/>
  <StrRes Name="GIFexport" Text="GIF 圖"/>
  <StrRes Name="ODSExportFilter" Text="Open Document 電子表格 (*.ods)|*.ods"/>
  <StrRes Name="ODSExport" Text="Open Document 電子表格"/>
  <StrRes Name="ODTExportFilter" Text="Open Document 文字 (*.odt)|*.odt"/>
  <StrRes Name="ODTExport" Text="Open Document 文字"/>
  <StrRes Name="expMailAddr" Text="收件人地址，多個地址以 &#34;;&#34; 分隔"/>
  <StrRes Name="PNGexport" Text="PNG 圖"/>
  <StrRes Name="EMFexport" Text="EMF 圖"/>
  <StrRes Name="PNGexportFilter" Text="PNG 圖 (*.png)|*.png"/>
  <StrRes Name="EMFexportFilter" Text="EMF 圖 (*.emf)|*.emf"/>
  <StrRes Name="BiffCol" Text="欄 %d"/>
  <StrRes Name="BiffRow" Text="行 %d"/>
  <StrRes Name="BiffCell" Text="單元格"/>
  <StrRes Name="BiffImg" Text="圖片"/>
  <StrRes Name="xProto" Text="樣本"/>
  <StrRes Name="xBlank" Text="空白"/>
  <StrRes Name="HTMLExtension" Text=".html"/>
  <StrRes Name="SVGDescription" Text="SVG 檔案"/>
  <StrRes Name="SVGFilter" Text="SVG 檔案 (*.svg)|*.svg"/>
  <StrRes Name="SVGExtension" Text=".svg"/>
</Resources>
