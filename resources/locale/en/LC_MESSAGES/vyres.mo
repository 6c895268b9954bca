<?xml version="1.0" encoding="utf-8" standalone="no"?>
<Resources CodePage="1252">
  <StrRes Name="1" Text="OK"/>
  <StrRes Name="2" Text="Cancel"/>
  <StrRes Name="3" Text="All"/>
  <StrRes Name="4" Text="Current page"/>
  <StrRes Name="5" Text="Pages:"/>
  <StrRes Name="6" Text="Help"/>
  <StrRes Name="7" Text="Yes"/>
  <StrRes Name="8" Text="No"/>
  <StrRes Name="9" Text="Enter page numbers and/or page ranges, separated by commas (for example: 1,3,5-12)"/>
  <StrRes Name="100" Text="Preview"/>
  <StrRes Name="101" Text="Print"/>
  <StrRes Name="102" Text="Print the report"/>
  <StrRes Name="103" Text="Open"/>
  <StrRes Name="104" Text="Open a prepared report"/>
  <StrRes Name="105" Text="Save"/>
  <StrRes Name="106" Text="Save the prepared report"/>
  <StrRes Name="107" Text="Export"/>
  <StrRes Name="108" Text="Export to another format"/>
  <StrRes Name="109" Text="Find"/>
  <StrRes Name="110" Text="Find text in the report"/>
  <StrRes Name="111" Text="Whole page"/>
  <StrRes Name="112" Text="Show the whole page"/>
  <StrRes Name="113" Text="Page width"/>
  <StrRes Name="114" Text="Fit the page width"/>
  <StrRes Name="115" Text="100%"/>
  <StrRes Name="116" Text="Show at actual size"/>
  <StrRes Name="117" Text="Two pages"/>
  <StrRes Name="118" Text="Show two pages side by side"/>
  <StrRes Name="119" Text="Zoom"/>
  <StrRes Name="120" Text="Page setup"/>
  <StrRes Name="121" Text="Change the page settings"/>
  <StrRes Name="122" Text="Close"/>
  <StrRes Name="123" Text="Close the preview window"/>
  <StrRes Name="124" Text="Zoom in"/>
  <StrRes Name="125" Text="Zoom in"/>
  <StrRes Name="126" Text="Zoom out"/>
  <StrRes Name="127" Text="Zoom out"/>
  <StrRes Name="128" Text="Outline"/>
  <StrRes Name="129" Text="Report outline"/>
  <StrRes Name="130" Text="Thumbnails"/>
  <StrRes Name="131" Text="Show thumbnails"/>
  <StrRes Name="132" Text="Edit page"/>
  <StrRes Name="133" Text="Edit the current page"/>
  <StrRes Name="134" Text="First"/>
  <StrRes Name="135" Text="Go to the first page"/>
  <StrRes Name="136" Text="Previous"/>
  <StrRes Name="137" Text="Go to the previous page"/>
  <StrRes Name="138" Text="Next"/>
  <StrRes Name="139" Text="Go to the next page"/>
  <StrRes Name="140" Text="Last"/>
  <StrRes Name="141" Text="Go to the last page"/>
  <StrRes Name="142" Text="Page number"/>
  <StrRes Name="150" Text="Full screen"/>
  <StrRes Name="151" Text="Export to PDF"/>
  <StrRes Name="152" Text="Send by e-mail"/>
  <StrRes Name="200" Text="Print"/>
  <StrRes Name="201" Text="Printer"/>
  <StrRes Name="202" Text="Pages "/>
  <StrRes Name="203" Text="Copies"/>
  <StrRes Name="204" Text="Colla&#38;te"/>
  <StrRes Name="205" Text="&#38;Copies"/>
  <StrRes Name="206" Text="Print"/>
  <StrRes Name="207" Text="!Other"/>
  <StrRes Name="208" Text="Where:"/>
  <StrRes Name="209" Text="&#38;Properties"/>
  <StrRes Name="210" Text="Print to fi&#38;le"/>
  <StrRes Name="211" Text="!Order"/>
  <StrRes Name="212" Text="Name:"/>
  <StrRes Name="213" Text="Print mode"/>
  <StrRes Name="214" Text="Print on sheet"/>
  <StrRes Name="216" Text="Duplex"/>
  <StrRes Name="300" Text="Find text"/>
  <StrRes Name="301" Text="Text to find:"/>
  <StrRes Name="302" Text="Options"/>
  <StrRes Name="303" Text="Replace"/>
  <StrRes Name="304" Text="From the top"/>
  <StrRes Name="305" Text="Match case"/>
  <StrRes Name="400" Text="Page setup"/>
  <StrRes Name="401" Text="Width"/>
  <StrRes Name="402" Text="Height"/>
  <StrRes Name="403" Text="Paper size"/>
  <StrRes Name="404" Text="Orientation"/>
  <StrRes Name="405" Text="Left"/>
  <StrRes Name="406" Text="Top"/>
  <StrRes Name="407" Text="Right"/>
  <StrRes Name="408" Text="Bottom"/>
  <StrRes Name="409" Text="Margins"/>
  <StrRes Name="410" Text="Portrait"/>
  <StrRes Name="411" Text="Landscape"/>
  <StrRes Name="412" Text="Other"/>
  <StrRes Name="413" Text="Apply to the current page"/>
  <StrRes Name="414" Text="Apply to all pages"/>
  <StrRes Name="500" Text="Printing"/>
  <StrRes Name="501" Text="Printing..."/>
  <StrRes Name="502" Text="Page"/>
  <StrRes Name="503" Text="Copy"/>
  <StrRes Name="504" Text="Printer:"/>
  <StrRes Name="505" Text="Cancel printing"/>
  <StrRes Name="506" Text="Preparing to print..."/>
  <StrRes Name="507" Text="Print to file"/>
  <StrRes Name="508" Text="File name:"/>
  <StrRes Name="509" Text="Printer files"/>
  <StrRes Name="510" Text="Printer files (*.prn)|*.prn"/>
  <StrRes Name="600" Text="Expand all"/>
  <StrRes Name="601" Text="Collapse all"/>
  <StrRes Name="zmPageWidth" Text="Page width"/>
  <StrRes Name="zmWholePage" Text="Whole page"/>
  <StrRes Name="ppAll" Text="All pages of the range"/>
  <StrRes Name="ppOdd" Text="Odd pages"/>
  <StrRes Name="ppEven" Text="Even pages"/>
  <StrRes Name="pgDefault" Text="Default"/>
  <StrRes Name="pmDefault" Text="Default"/>
  <StrRes Name="pmSplit" Text="Split big pages"/>
  <StrRes Name="pmJoin" Text="Join small pages"/>
  <StrRes Name="pmScale" Text="Scale"/>
  <StrRes Name="poDirect" Text="!Direct (1-9)"/>
  <StrRes Name="poReverse" Text="!Reverse (9-1)"/>
  <StrRes Name="mbConfirm" Text="Confirm"/>
  <StrRes Name="mbError" Text="Error"/>
  <StrRes Name="mbInfo" Text="Information"/>
  <StrRes Name="mbWarning" Text="Warning"/>
  <StrRes Name="xrCantFindClass" Text="Unknown class"/>
  <StrRes Name="prVirtual" Text="Virtual"/>
  <StrRes Name="prDefault" Text="Default"/>
  <StrRes Name="prCustom" Text="Custom"/>
  <StrRes Name="enUnconnHeader" Text="Unconnected header"/>
  <StrRes Name="enUnconnGroup" Text="Group is not connected to a data band"/>
  <StrRes Name="enUnconnGFooter" Text="No group footer for"/>
  <StrRes Name="enBandPos" Text="Wrong band position:"/>
  <StrRes Name="dbNotConn" Text="Data set %s is not connected to data"/>
  <StrRes Name="dbFldNotFound" Text="Field not found:"/>
  <StrRes Name="clDSNotIncl" Text="(data set is not included in Report.DataSets)"/>
  <StrRes Name="clUnknownVar" Text="Unknown variable or data field:"/>
  <StrRes Name="clScrError" Text="Script error at %s: %s"/>
  <StrRes Name="clDSNotExist" Text="Data set &#34;%s&#34; does not exist"/>
  <StrRes Name="clErrors" Text="The following errors occurred:"/>
  <StrRes Name="clExprError" Text="Error in expression"/>
  <StrRes Name="clQP3files" Text="Prepared report"/>
  <StrRes Name="clComprPreparedRepFilter" Text="Compressed prepared report (*.qp3)|*.qp3"/>
  <StrRes Name="clSaving" Text="Saving file..."/>
  <StrRes Name="clCancel" Text="Cancel"/>
  <StrRes Name="clClose" Text="Close(&#38;X)"/>
  <StrRes Name="clPrinting" Text="Printing page"/>
  <StrRes Name="clLoading" Text="Loading file..."/>
  <StrRes Name="clPageOf" Text="Page %d of %d"/>
  <StrRes Name="clOf" Text="of %d"/>
  <StrRes Name="clFirstPass" Text="First pass: page "/>
  <StrRes Name="clNoPrinters" Text="No printers are installed on your system"/>
  <StrRes Name="clDecompressError" Text="Error while decompressing the stream"/>
  <StrRes Name="prRunningFirst" Text="First pass: page %d"/>
  <StrRes Name="prRunning" Text="Preparing page %d"/>
  <StrRes Name="prPrinting" Text="Printing page %d"/>
  <StrRes Name="prExporting" Text="Exporting page %d"/>
  <StrRes Name="uCm" Text="cm"/>
  <StrRes Name="uInch" Text="in"/>
  <StrRes Name="uPix" Text="px"/>
  <StrRes Name="uChar" Text="chr"/>
  <StrRes Name="dupDefault" Text="Default"/>
  <StrRes Name="dupVert" Text="Vertical"/>
  <StrRes Name="dupHorz" Text="Horizontal"/>
  <StrRes Name="dupSimpl" Text="Simplex"/>
  <StrRes Name="crFillMx" Text="Filling the cross-tab..."/>
  <StrRes Name="crBuildMx" Text="Building the cross-tab..."/>
  <StrRes Name="SLangNotFound" Text="Language '%s' not found"/>
  <StrRes Name="SInvalidLanguage" Text="Invalid language definition"/>
  <StrRes Name="SIdRedeclared" Text="Identifier redeclared: "/>
  <StrRes Name="SUnknownType" Text="Unknown type: "/>
  <StrRes Name="SIncompatibleTypes" Text="Incompatible types"/>
  <StrRes Name="SIdUndeclared" Text="Undeclared identifier: "/>
  <StrRes Name="SClassRequired" Text="Class type required"/>
  <StrRes Name="SIndexRequired" Text="Index required"/>
  <StrRes Name="SStringError" Text="Strings doesn't have properties or methods"/>
  <StrRes Name="SClassError" Text="Class %s does not have a default property"/>
  <StrRes Name="SArrayRequired" Text="Array type required"/>
  <StrRes Name="SVarRequired" Text="Variable required"/>
  <StrRes Name="SNotEnoughParams" Text="Not enough actual parameters"/>
  <StrRes Name="STooManyParams" Text="Too many actual parameters"/>
  <StrRes Name="SLeftCantAssigned" Text="Left side cannot be assigned to"/>
  <StrRes Name="SForError" Text="For loop variable must be numeric variable"/>
  <StrRes Name="SEventError" Text="Event handler must be a procedure"/>
  <StrRes Name="clStrNotFound" Text="Text not found"/>
  <StrRes Name="clCantRen" Text="Cannot rename %s: it was introduced in the parent report"/>
  <StrRes Name="clCirRefNotAllow" Text="Circular reference is not allowed"/>
  <StrRes Name="clDupName" Text="Duplicate name"/>
  <StrRes Name="clErrorInExp" Text="Error in expression:"/>
  <StrRes Name="expMtm" Text="Timed out"/>
  <StrRes Name="erInvalidImg" Text="Invalid picture format"/>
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
  <StrRes Name="rpEditRep" Text="Edit report..."/>
  <StrRes Name="rpEditAlias" Text="Edit aliases..."/>
  <StrRes Name="rave0" Text="Rave report files (*.rav)|*.rav"/>
  <StrRes Name="rave1" Text="Import a Rave report"/>
  <StrRes Name="rave2" Text="Cannot import the report: %s"/>
  <StrRes Name="rave3" Text="Importing..."/>
  <StrRes Name="rave4" Text="Import finished"/>
  <StrRes Name="sysInvalidFloat" Text="'%1' is not a valid floating point value"/>
  <StrRes Name="sysInvalidInteger" Text="'%1' is not a valid integer value"/>
  <StrRes Name="sysInvalidDate" Text="'%1' is not a valid date"/>
  <StrRes Name="sysInvalidTime" Text="'%1' is not a valid time"/>
  <StrRes Name="sysInvalidDateTime" Text="'%1' is not a valid date and time"/>
  <StrRes Name="sysReadError" Text="Stream read error"/>
  <StrRes Name="sysWriteError" Text="Stream write error"/>
  <StrRes Name="sysSeekError" Text="Stream seek error"/>
  <StrRes Name="sysInvalidStream" Text="Invalid stream format"/>
  <StrRes Name="sysInvalidPropertyValue" Text="Invalid property value"/>
  <StrRes Name="sysListIndexError" Text="List index out of bounds (%1)"/>
  <StrRes Name="sysRangeError" Text="Range check error"/>
  <StrRes Name="sysOverflow" Text="Floating point overflow"/>
  <StrRes Name="sysZeroDivide" Text="Floating point division by zero"/>
  <StrRes Name="sysInvalidOp" Text="Invalid floating point operation"/>
  <StrRes Name="sysInvalidVarOp" Text="Invalid variant operation"/>
  <StrRes Name="sysUnknownProperty" Text="Property %1 does not exist"/>
  <StrRes Name="sysClassNotFound" Text="Class %1 not found"/>
  <StrRes Name="sysFieldNotFound" Text="Field '%1' not found"/>
  <StrRes Name="sysFieldValue" Text="Invalid value for field '%1'"/>
  <StrRes Name="sysNotEditing" Text="Dataset not in edit or insert mode"/>
  <StrRes Name="sysRecordNotFound" Text="Record not found"/>
  <StrRes Name="sysOutOfMemory" Text="Out of memory"/>
  <StrRes Name="sysIdentExpected" Text="Identifier expected"/>
  <StrRes Name="sysOperatorExpected" Text="Operator expected"/>
  <StrRes Name="sysInvalidFileFormat" Text="Invalid file format"/>
  <StrRes Name="sysInvalidMetafile" Text="Invalid metafile data"/>
  <StrRes Name="sysUnknownExtension" Text="Unknown picture file extension (.%1)"/>
  <StrRes Name="sysUnknownPicture" Text="Unsupported picture format: %1"/>
  <StrRes Name="sysInvalidImage" Text="Invalid %1 data"/>
  <StrRes Name="sysCannotWrite" Text="Unable to write to %1"/>
  <StrRes Name="sysCannotOpen" Text="Cannot open file &#34;%1&#34;"/>
  <StrRes Name="sysMoreLines" Text="... and %1 more lines"/>
  <StrRes Name="sysInvalidName" Text="'%1' is not a valid component name"/>
  <StrRes Name="sysDuplicateName" Text="A component named %1 already exists"/>
  <StrRes Name="sysCannotCreate" Text="Cannot create file &#34;%1&#34;"/>
  <StrRes Name="sysDuplicateFieldName" Text="Duplicate field name '%1'"/>
  <StrRes Name="sysFieldRange" Text="%1 is not a valid value for field '%2'. The allowed range is %3 to %4"/>
  <StrRes Name="sysInvalidBoolField" Text="'%1' is not a valid boolean value for field '%2'"/>
  <StrRes Name="sysInvalidBool" Text="'%1' is not a valid boolean value"/>
  <StrRes Name="sysFieldAccess" Text="Cannot access field '%1' as type %2"/>
  <StrRes Name="sysDataSetClosed" Text="Cannot perform this operation on a closed dataset"/>
  <StrRes Name="sysDataSetEmpty" Text="Cannot perform this operation on an empty dataset"/>
  <StrRes Name="sysCircularDataLink" Text="Circular datalinks are not allowed"/>
  <StrRes Name="sysFieldReadOnly" Text="Field '%1' cannot be modified"/>
  <StrRes Name="sysUnknownFieldType" Text="Field '%1' is of an unknown type"/>
  <StrRes Name="sysUnsupportedFieldType" Text="Field '%1' is of an unsupported type"/>
  <StrRes Name="sysFieldRequired" Text="Field '%1' must have a value"/>
  <StrRes Name="sysNoFieldDefs" Text="Field definitions missing: cannot create the dataset"/>
  <StrRes Name="sysFieldNameMissing" Text="Field name missing"/>
  <StrRes Name="sysFilterError" Text="Filter expression incorrectly terminated or invalid: %1"/>
  <StrRes Name="sysInvalidField" Text="Invalid field"/>
  <StrRes Name="sysNoDataPacket" Text="Missing data provider or data packet"/>
  <StrRes Name="sysParamNotFound" Text="Parameter '%1' not found"/>
  <StrRes Name="sysJsonNoValue" Text="No JSON value"/>
  <StrRes Name="sysJsonTrailingText" Text="Unexpected text after the JSON value"/>
  <StrRes Name="sysJsonComment" Text="Unterminated comment"/>
  <StrRes Name="sysJsonTooLong" Text="JSON text longer than %1 characters"/>
  <StrRes Name="sysJsonTooMany" Text="JSON text holds more than %1 values"/>
  <StrRes Name="sysJsonTooDeep" Text="JSON nested deeper than %1 levels"/>
  <StrRes Name="sysJsonWord" Text="Unexpected word &#34;%1&#34;"/>
  <StrRes Name="sysJsonEnd" Text="Unexpected end of JSON text"/>
  <StrRes Name="sysJsonCharacter" Text="Unexpected character &#34;%1&#34;"/>
  <StrRes Name="sysJsonColon" Text="&#34;:&#34; expected after a member name"/>
  <StrRes Name="sysJsonString" Text="Unterminated string"/>
  <StrRes Name="sysJsonControl" Text="Control character in a string"/>
  <StrRes Name="sysJsonEscape" Text="Invalid escape in a string"/>
  <StrRes Name="sysJsonUnicodeEscape" Text="Invalid \u escape in a string"/>
  <StrRes Name="sysJsonLeadingZero" Text="Invalid number (leading zero)"/>
  <StrRes Name="sysJsonNumber" Text="Invalid number"/>
  <StrRes Name="sysJsonRange" Text="Number out of range"/>
  <StrRes Name="clDecryptError" Text="Error while decrypting"/>
  <StrRes Name="obDataPage" Text="Data page"/>
  <StrRes Name="clNoHelpBrowser" Text="There is no web browser to show the help page. The page is here:"/>
  <StrRes Name="clReportRunning" Text="The report is running: it cannot be cleared or loaded now."/>
  <StrRes Name="propActive" Text="Determines whether the data set is open."/>
  <StrRes Name="propActive.TqvxHighlight" Text="Determines whether highlighting is active."/>
  <StrRes Name="propAliasName" Text="Alias name of the database."/>
  <StrRes Name="propAlign" Text="Alignment of the object relative to its parent."/>
  <StrRes Name="propAlignment" Text="Alignment of the text."/>
  <StrRes Name="propAllowAllUp" Text="Determines whether all buttons of a group may be up at the same time."/>
  <StrRes Name="propAllowEdit" Text="Determines whether the content can be edited in the preview window."/>
  <StrRes Name="propAllowExpressions" Text="Determines whether the text may hold expressions."/>
  <StrRes Name="propAllowGrayed" Text="Determines whether the check box may be in the grayed state."/>
  <StrRes Name="propAllowHTMLTags" Text="Determines whether HTML tags are allowed in the text."/>
  <StrRes Name="propAllowSplit" Text="Determines whether the band may be split across pages."/>
  <StrRes Name="propAuthor" Text="Author of the report."/>
  <StrRes Name="propAutoSize.TqvxPictureView" Text="Determines whether the object takes the size of its picture."/>
  <StrRes Name="propAutoWidth" Text="Determines whether the object width follows its text."/>
  <StrRes Name="propBackPicture" Text="Background picture of the page."/>
  <StrRes Name="propBarType" Text="Type of the barcode."/>
  <StrRes Name="propBevelInner" Text="Style of the inner bevel."/>
  <StrRes Name="propBevelOuter" Text="Style of the outer bevel."/>
  <StrRes Name="propBevelWidth" Text="Width of the bevel."/>
  <StrRes Name="propBorder" Text="Determines whether the border is shown."/>
  <StrRes Name="propBorderStyle" Text="Border style of the window."/>
  <StrRes Name="propBottomMargin" Text="Bottom margin of the page."/>
  <StrRes Name="propBrushStyle" Text="Brush style of the fill."/>
  <StrRes Name="propCalcCheckSum" Text="Determines whether the barcode check digit is calculated."/>
  <StrRes Name="propCancel" Text="Determines whether the Esc key presses this button."/>
  <StrRes Name="propCaption" Text="Caption of the control."/>
  <StrRes Name="propCellFields" Text="Field names of the cross-tab cells."/>
  <StrRes Name="propCellLevels" Text="Number of cell levels of the cross-tab."/>
  <StrRes Name="propCenter" Text="Determines whether the picture is centred in the object."/>
  <StrRes Name="propCharset" Text="Character set of the font."/>
  <StrRes Name="propCharSpacing" Text="Spacing between characters."/>
  <StrRes Name="propCheckColor" Text="Colour of the check mark."/>
  <StrRes Name="propChecked" Text="Determines whether the control is checked."/>
  <StrRes Name="propCheckStyle" Text="Style of the check mark."/>
  <StrRes Name="propChild" Text="Child band attached to this band."/>
  <StrRes Name="propClipped" Text="Determines whether content outside the object is clipped."/>
  <StrRes Name="propCollate" Text="Determines whether copies are collated."/>
  <StrRes Name="propColor.TFont" Text="Colour of the font."/>
  <StrRes Name="propColor" Text="Colour of the object."/>
  <StrRes Name="propColor.TqvxFrame" Text="Colour of the frame."/>
  <StrRes Name="propColor.TqvxHighlight" Text="Background colour of the highlight."/>
  <StrRes Name="propColumnFields" Text="Field names of the cross-tab columns."/>
  <StrRes Name="propColumnGap" Text="Gap between the columns."/>
  <StrRes Name="propColumnLevels" Text="Number of column levels of the cross-tab."/>
  <StrRes Name="propColumns" Text="Number of columns."/>
  <StrRes Name="propColumnWidth" Text="Width of a column."/>
  <StrRes Name="propCondition" Text="Condition expression."/>
  <StrRes Name="propCondition.TqvxHighlight" Text="Condition that turns the highlight on."/>
  <StrRes Name="propConnected" Text="Determines whether the database is connected."/>
  <StrRes Name="propConvertNulls" Text="Determines whether Null values are converted to 0 or an empty text."/>
  <StrRes Name="propCopies" Text="Number of copies to print."/>
  <StrRes Name="propCursor" Text="Shape of the mouse pointer over the object."/>
  <StrRes Name="propDatabaseName" Text="Name of the database."/>
  <StrRes Name="propDataField" Text="Data field the object is connected to."/>
  <StrRes Name="propDataSet" Text="Data set the object is connected to."/>
  <StrRes Name="propDate" Text="Date value."/>
  <StrRes Name="propDateFormat" Text="Display format of the date."/>
  <StrRes Name="propDecimalSeparator" Text="Decimal separator."/>
  <StrRes Name="propDefault" Text="Determines whether the Enter key presses this button."/>
  <StrRes Name="propDefHeight" Text="Default height of a row."/>
  <StrRes Name="propDescription.TqvxReportOptions" Text="Description of the report."/>
  <StrRes Name="propDescription" Text="Description of the object."/>
  <StrRes Name="propDiagonal" Text="Determines whether the line is diagonal."/>
  <StrRes Name="propDisplayFormat" Text="Display format of the value."/>
  <StrRes Name="propDoublePass" Text="Determines whether the report is built in two passes."/>
  <StrRes Name="propDown" Text="Determines whether the button is down."/>
  <StrRes Name="propDownThenAcross" Text="Determines whether big pages print down first, then across."/>
  <StrRes Name="propDriverName" Text="Name of the database driver."/>
  <StrRes Name="propDropShadow" Text="Determines whether a shadow is drawn."/>
  <StrRes Name="propDuplex" Text="Duplex printing mode."/>
  <StrRes Name="propEditMask" Text="Input mask."/>
  <StrRes Name="propEnabled" Text="Determines whether the control is enabled."/>
  <StrRes Name="propEngineOptions" Text="Options of the report engine."/>
  <StrRes Name="propExpression" Text="Expression."/>
  <StrRes Name="propExpressionDelimiters" Text="Delimiters of expressions in the text."/>
  <StrRes Name="propFieldAliases" Text="Aliases of the fields."/>
  <StrRes Name="propFilter" Text="Filter condition of the data."/>
  <StrRes Name="propFiltered" Text="Determines whether the filter is applied."/>
  <StrRes Name="propFlowTo" Text="Text object that receives the text that does not fit."/>
  <StrRes Name="propFont" Text="Font of the object."/>
  <StrRes Name="propFooterAfterEach" Text="Determines whether the footer is shown after each data row."/>
  <StrRes Name="propFormatStr" Text="Format string."/>
  <StrRes Name="propFrame" Text="Frame of the object."/>
  <StrRes Name="propGapX" Text="Gap between the text and the left edge."/>
  <StrRes Name="propGapY" Text="Gap between the text and the top edge."/>
  <StrRes Name="propGlyph" Text="Picture shown on the button."/>
  <StrRes Name="propGroupIndex" Text="Index of the button group."/>
  <StrRes Name="propHAlign" Text="Horizontal alignment of the text."/>
  <StrRes Name="propHeight" Text="Height of the object."/>
  <StrRes Name="propHideZeros" Text="Determines whether zero values are hidden."/>
  <StrRes Name="propHighlight" Text="Conditional highlight settings."/>
  <StrRes Name="propIndexName" Text="Name of the index."/>
  <StrRes Name="propInitString" Text="Initialisation string of the printer."/>
  <StrRes Name="propItems" Text="Items of the list."/>
  <StrRes Name="propKeepAspectRatio" Text="Determines whether the picture keeps its aspect ratio."/>
  <StrRes Name="propKeepChild" Text="Determines whether the band stays on one page with its child."/>
  <StrRes Name="propKeepFooter" Text="Determines whether the band stays on one page with its footer."/>
  <StrRes Name="propKeepTogether" Text="Determines whether the group is kept on one page."/>
  <StrRes Name="propKind.TqvxFormat" Text="Kind of value format."/>
  <StrRes Name="propKind" Text="Kind of the object."/>
  <StrRes Name="propLargeDesignHeight" Text="Determines whether the page is taller in the designer."/>
  <StrRes Name="propLayout" Text="Layout of the glyph and the caption."/>
  <StrRes Name="propLeft" Text="Left position of the object."/>
  <StrRes Name="propLeftMargin" Text="Left margin of the page."/>
  <StrRes Name="propLines" Text="Lines of text."/>
  <StrRes Name="propLineSpacing" Text="Spacing between lines."/>
  <StrRes Name="propLoginPrompt" Text="Determines whether a login dialog is shown when connecting."/>
  <StrRes Name="propMargin" Text="Gap between the glyph and the edge."/>
  <StrRes Name="propMaster" Text="Master data set."/>
  <StrRes Name="propMasterFields" Text="Fields of the master-detail link."/>
  <StrRes Name="propMaxLength" Text="Maximum number of characters that can be entered."/>
  <StrRes Name="propMaxWidth" Text="Maximum width of a column."/>
  <StrRes Name="propMemo" Text="Text content."/>
  <StrRes Name="propMinWidth" Text="Minimum width of a column."/>
  <StrRes Name="propMirrorMargins" Text="Determines whether margins are mirrored on even pages."/>
  <StrRes Name="propModalResult" Text="Modal result returned when the button is pressed."/>
  <StrRes Name="propName.TFont" Text="Name of the font."/>
  <StrRes Name="propName.TqvxReportOptions" Text="Name of the report."/>
  <StrRes Name="propName" Text="Name of the object."/>
  <StrRes Name="propNumGlyphs" Text="Number of images in the glyph."/>
  <StrRes Name="propOpenDataSource" Text="Determines whether the data source is opened when the report runs."/>
  <StrRes Name="propOrientation" Text="Orientation of the page."/>
  <StrRes Name="propOutlineText" Text="Text shown in the report outline."/>
  <StrRes Name="propOutlineVisible" Text="Determines whether the outline is shown."/>
  <StrRes Name="propOutlineWidth" Text="Width of the outline pane."/>
  <StrRes Name="propPageNumbers.TqvxPrintOptions" Text="Page numbers to print."/>
  <StrRes Name="propPaperHeight" Text="Height of the paper."/>
  <StrRes Name="propPaperWidth" Text="Width of the paper."/>
  <StrRes Name="propParagraphGap" Text="Indent of the first line of a paragraph."/>
  <StrRes Name="propParams.TqvxBDEDatabase" Text="Connection parameters of the database."/>
  <StrRes Name="propParams" Text="Parameters of the query."/>
  <StrRes Name="propParentFont" Text="Determines whether the parent's font is used."/>
  <StrRes Name="propPassword" Text="Password of the report."/>
  <StrRes Name="propPasswordChar" Text="Character shown instead of the typed characters."/>
  <StrRes Name="propPicture" Text="Picture of the object."/>
  <StrRes Name="propPicture.TqvxReportOptions" Text="Picture of the report."/>
  <StrRes Name="propPosition" Text="Position of the barcode text."/>
  <StrRes Name="propPreviewOptions" Text="Options of the preview window."/>
  <StrRes Name="propPrintable" Text="Determines whether the object is printed."/>
  <StrRes Name="propPrintChildIfInvisible" Text="Determines whether the child band prints when this band is invisible."/>
  <StrRes Name="propPrinter" Text="Printer used for the report."/>
  <StrRes Name="propPrintIfDetailEmpty" Text="Determines whether the band prints when its detail is empty."/>
  <StrRes Name="propPrintIfEmpty" Text="Determines whether the report prints when its data set is empty."/>
  <StrRes Name="propPrintOnFirstPage" Text="Determines whether the band prints on the first page."/>
  <StrRes Name="propPrintOnLastPage" Text="Determines whether the band prints on the last page."/>
  <StrRes Name="propPrintOnParent" Text="Determines whether the subreport prints on its parent."/>
  <StrRes Name="propPrintOnPreviousPage" Text="Determines whether the page continues on the previous page."/>
  <StrRes Name="propPrintOptions" Text="Options of printing."/>
  <StrRes Name="propPrintPages" Text="Pages to print (all, odd or even)."/>
  <StrRes Name="propRangeBegin" Text="Start of the data range."/>
  <StrRes Name="propRangeEnd" Text="End of the data range."/>
  <StrRes Name="propRangeEndCount" Text="Number of records of the range."/>
  <StrRes Name="propReadOnly" Text="Determines whether the control is read-only."/>
  <StrRes Name="propRepeatHeaders" Text="Determines whether headers repeat on a new page."/>
  <StrRes Name="propReportOptions" Text="Options of the report."/>
  <StrRes Name="propReprintOnNewPage" Text="Determines whether the band reprints on a new page."/>
  <StrRes Name="propRestrictions" Text="Restrictions of the object in the designer."/>
  <StrRes Name="propRightMargin" Text="Right margin of the page."/>
  <StrRes Name="propRotation.TqvxBarCodeView" Text="Rotation of the barcode."/>
  <StrRes Name="propRotation" Text="Rotation of the text."/>
  <StrRes Name="propRowCount" Text="Number of data rows."/>
  <StrRes Name="propRowFields" Text="Field names of the cross-tab rows."/>
  <StrRes Name="propRowLevels" Text="Number of row levels of the cross-tab."/>
  <StrRes Name="propRTLReading" Text="Determines whether the text reads right to left."/>
  <StrRes Name="propSessionName" Text="Name of the session."/>
  <StrRes Name="propShadowColor" Text="Colour of the shadow."/>
  <StrRes Name="propShadowWidth" Text="Width of the shadow."/>
  <StrRes Name="propShape" Text="Kind of the shape."/>
  <StrRes Name="propShiftMode" Text="Shift mode of the object."/>
  <StrRes Name="propShowColumnHeader" Text="Determines whether the column header is shown."/>
  <StrRes Name="propShowColumnTotal" Text="Determines whether the column total is shown."/>
  <StrRes Name="propShowRowHeader" Text="Determines whether the row header is shown."/>
  <StrRes Name="propShowRowTotal" Text="Determines whether the row total is shown."/>
  <StrRes Name="propShowDialog" Text="Determines whether the dialog is shown."/>
  <StrRes Name="propShowText" Text="Determines whether the barcode text is shown."/>
  <StrRes Name="propSize" Text="Size of the font."/>
  <StrRes Name="propSorted" Text="Determines whether the items are sorted."/>
  <StrRes Name="propSpacing" Text="Gap between the glyph and the caption."/>
  <StrRes Name="propSQL" Text="SQL query text."/>
  <StrRes Name="propStartNewPage" Text="Determines whether the band starts a new page."/>
  <StrRes Name="propStretch" Text="Determines whether the picture is stretched to the object."/>
  <StrRes Name="propStretched" Text="Determines whether the object stretches with its content."/>
  <StrRes Name="propStretchMode" Text="Stretch mode of the object."/>
  <StrRes Name="propStyle.TFont" Text="Style of the font."/>
  <StrRes Name="propStyle" Text="Style of the object."/>
  <StrRes Name="propStyle.TqvxFrame" Text="Line style of the frame."/>
  <StrRes Name="propSuppressRepeated" Text="Determines whether repeated values are suppressed."/>
  <StrRes Name="propTableName" Text="Name of the table."/>
  <StrRes Name="propTag" Text="Tag value of the object."/>
  <StrRes Name="propTagStr" Text="Tag text of the object."/>
  <StrRes Name="propText" Text="Text of the object."/>
  <StrRes Name="propTitleBeforeHeader" Text="Determines whether the report title prints before the page header."/>
  <StrRes Name="propTop" Text="Top position of the object."/>
  <StrRes Name="propTopMargin" Text="Top margin of the page."/>
  <StrRes Name="propTyp" Text="Kind of frame lines."/>
  <StrRes Name="propUnderlines" Text="Determines whether each text line is underlined."/>
  <StrRes Name="propURL" Text="Address of the hyperlink."/>
  <StrRes Name="propUserName" Text="Name shown in the report."/>
  <StrRes Name="propVAlign" Text="Vertical alignment of the text."/>
  <StrRes Name="propVersionBuild" Text="Build number of the version."/>
  <StrRes Name="propVersionMajor" Text="Major version number."/>
  <StrRes Name="propVersionMinor" Text="Minor version number."/>
  <StrRes Name="propVersionRelease" Text="Release number of the version."/>
  <StrRes Name="propVisible" Text="Determines whether the object is visible."/>
  <StrRes Name="propWidth" Text="Width of the object."/>
  <StrRes Name="propWidth.TqvxFrame" Text="Line width of the frame."/>
  <StrRes Name="propWindowState" Text="State of the window."/>
  <StrRes Name="propWordBreak" Text="Determines whether words may be broken."/>
  <StrRes Name="propWordWrap" Text="Determines whether the text wraps."/>
  <StrRes Name="propZoom.TqvxBarCodeView" Text="Zoom factor of the barcode."/>
  <StrRes Name="propKeepHeader" Text="Determines whether the band stays on one page with its header."/>
  <StrRes Name="propConnectionName" Text="Name of the database connection."/>
  <StrRes Name="propCurve" Text="Curve of the rounded corners."/>
  <StrRes Name="propDrillDown" Text="Determines whether the group can be drilled down."/>
  <StrRes Name="propFontStyle" Text="Font style of dot-matrix printing."/>
  <StrRes Name="propHideIfSingleDataRecord" Text="Determines whether the band hides when there is a single record."/>
  <StrRes Name="propOutlineExpand" Text="Determines whether the outline is expanded."/>
  <StrRes Name="propPlainCells" Text="Determines whether the cells are shown side by side."/>
  <StrRes Name="propPrintMode" Text="Print mode."/>
  <StrRes Name="propPrintOnSheet" Text="Sheet used for printing."/>
  <StrRes Name="propResetPageNumbers" Text="Determines whether page numbers restart."/>
  <StrRes Name="propReverse" Text="Determines whether pages print in reverse order."/>
  <StrRes Name="propShowFooterIfDrillDown" Text="Determines whether the footer shows when drilled down."/>
  <StrRes Name="propSizeMode" Text="Size mode of the control."/>
  <StrRes Name="propVersion" Text="Version."/>
  <StrRes Name="propWideBarRatio" Text="Ratio of wide bars to narrow bars."/>
  <StrRes Name="propWysiwyg" Text="Determines whether the text is laid out as printed."/>
  <StrRes Name="propArrowEnd" Text="Determines whether an arrow is drawn at the end of the line."/>
  <StrRes Name="propArrowLength" Text="Length of the arrow."/>
  <StrRes Name="propArrowSolid" Text="Determines whether the arrow is filled."/>
  <StrRes Name="propArrowStart" Text="Determines whether an arrow is drawn at the start of the line."/>
  <StrRes Name="propArrowWidth" Text="Width of the arrow."/>
  <StrRes Name="propCloseDataSource" Text="Determines whether the data source is closed after the report."/>
  <StrRes Name="propDatabase" Text="Database the data set is connected to."/>
  <StrRes Name="propIndexFieldNames" Text="Names of the index fields."/>
  <StrRes Name="propCommandTimeOut" Text="Time-out of the command."/>
  <StrRes Name="propExpandDrillDown" Text="Determines whether all drill-down groups are expanded."/>
  <StrRes Name="propWysiwyg.TqvxMemoView" Text="Determines whether the text is shown as it prints."/>
  <StrRes Name="propLeftLine" Text="Left frame line."/>
  <StrRes Name="propTopLine" Text="Top frame line."/>
  <StrRes Name="propRightLine" Text="Right frame line."/>
  <StrRes Name="propBottomLine" Text="Bottom frame line."/>
  <StrRes Name="propColor.TqvxFrameLine" Text="Colour of the frame line."/>
  <StrRes Name="propStyle.TqvxFrameLine" Text="Style of the frame line."/>
  <StrRes Name="propWidth.TqvxFrameLine" Text="Width of the frame line."/>
  <StrRes Name="propFileLink" Text="Link to the picture file."/>
  <StrRes Name="propEndlessWidth" Text="Determines whether the page grows in width without limit."/>
  <StrRes Name="propEndlessHeight" Text="Determines whether the page grows in height without limit."/>
  <StrRes Name="propAddHeight" Text="Height added to a cell."/>
  <StrRes Name="propAddWidth" Text="Width added to a cell."/>
  <StrRes Name="propAllowDuplicates" Text="Determines whether duplicate values are allowed."/>
  <StrRes Name="propJoinEqualCells" Text="Determines whether equal cells are joined."/>
  <StrRes Name="propNextCross" Text="Cross-tab shown next to this one."/>
  <StrRes Name="propNextCrossGap" Text="Gap to the next cross-tab."/>
  <StrRes Name="propShowCorner" Text="Determines whether the cross-tab corner is shown."/>
  <StrRes Name="propSuppressNullRecords" Text="Determines whether empty records are skipped."/>
  <StrRes Name="propShowTitle" Text="Determines whether the title is shown."/>
  <StrRes Name="propAutoSize" Text="Determines whether the object sizes itself."/>
  <StrRes Name="propShowHint" Text="Determines whether the hint is shown."/>
  <StrRes Name="propHint" Text="Hint shown when the mouse points at the object."/>
  <StrRes Name="propPaperSize" Text="Size of the paper."/>
  <StrRes Name="propPageCount" Text="Number of pages."/>
  <StrRes Name="propBackPictureVisible" Text="Determines whether the background picture is shown."/>
  <StrRes Name="propBackPicturePrintable" Text="Determines whether the background picture is printed."/>
  <StrRes Name="propHightQuality" Text="Determines whether the picture is drawn in high quality."/>
  <StrRes Name="propLockType" Text="Record locking mode."/>
  <StrRes Name="propIgnoreDupParams" Text="Determines whether duplicate parameters are ignored."/>
  <StrRes Name="propTransparent" Text="Determines whether the object is transparent."/>
  <StrRes Name="propTransparentColor" Text="Transparent colour."/>
  <StrRes Name="propIgnoreNulls" Text="Determines whether Null values are ignored."/>
  <StrRes Name="propShowClildIfDrillDown" Text="Determines whether the child band shows when drilled down."/>
  <StrRes Name="propOnBeforePrint" Text="Script procedure called before the object is printed."/>
  <StrRes Name="propOnAfterPrint" Text="Script procedure called after the object is printed."/>
  <StrRes Name="propOnAfterData" Text="Script procedure called after the object has taken its data."/>
  <StrRes Name="propOnAfterCalcHeight" Text="Script procedure called after the band's height is calculated."/>
  <StrRes Name="propOnMasterDetail" Text="Script procedure called when the master-detail link is made."/>
  <StrRes Name="propOnManualBuild" Text="Script procedure that builds the page by hand."/>
  <StrRes Name="propOnPreviewClick" Text="Script procedure called when the object is clicked in the preview."/>
  <StrRes Name="propOnPreviewDblClick" Text="Script procedure called when the object is double-clicked in the preview."/>
  <StrRes Name="propOnMouseEnter" Text="Script procedure called when the mouse enters the object."/>
  <StrRes Name="propOnMouseLeave" Text="Script procedure called when the mouse leaves the object."/>
  <StrRes Name="propOnMouseDown" Text="Script procedure called when a mouse button is pressed."/>
  <StrRes Name="propOnMouseUp" Text="Script procedure called when a mouse button is released."/>
  <StrRes Name="propOnMouseMove" Text="Script procedure called when the mouse moves."/>
  <StrRes Name="propOnClick" Text="Script procedure called when the control is clicked."/>
  <StrRes Name="propOnDblClick" Text="Script procedure called when the control is double-clicked."/>
  <StrRes Name="propOnEnter" Text="Script procedure called when the control gets the focus."/>
  <StrRes Name="propOnExit" Text="Script procedure called when the control loses the focus."/>
  <StrRes Name="propOnKeyDown" Text="Script procedure called when a key is pressed."/>
  <StrRes Name="propOnKeyUp" Text="Script procedure called when a key is released."/>
  <StrRes Name="propOnKeyPress" Text="Script procedure called when a character is typed."/>
  <StrRes Name="propOnChange" Text="Script procedure called when the control's content changes."/>
  <StrRes Name="propOnActivate" Text="Script procedure called when the dialog becomes active."/>
  <StrRes Name="propOnDeactivate" Text="Script procedure called when the dialog stops being active."/>
  <StrRes Name="propOnShow" Text="Script procedure called when the dialog is shown."/>
  <StrRes Name="propOnHide" Text="Script procedure called when the dialog is hidden."/>
  <StrRes Name="propOnResize" Text="Script procedure called when the dialog is resized."/>
  <StrRes Name="propOnCloseQuery" Text="Script procedure called before the dialog closes; it may refuse."/>
  <StrRes Name="propOnStartReport" Text="Script procedure called when the report starts."/>
  <StrRes Name="propOnStopReport" Text="Script procedure called when the report ends."/>
  <StrRes Name="propOnReportPrint" Text="Script procedure called when the report is printed."/>
  <StrRes Name="propOnRunDialogs" Text="Script procedure called to run the report's dialogs."/>
  <StrRes Name="propFill" Text="Fill of the object."/>
  <StrRes Name="propFillType" Text="Kind of fill: brush, gradient or glass."/>
  <StrRes Name="propFillGap" Text="Gaps between the fill and the edges of the band."/>
  <StrRes Name="propBackColor" Text="Background colour of the fill."/>
  <StrRes Name="propForeColor" Text="Foreground colour of the fill's pattern."/>
  <StrRes Name="propBottom" Text="Distance at the bottom."/>
  <StrRes Name="propRight" Text="Distance at the right."/>
  <StrRes Name="propHyperlink" Text="Hyperlink of the object in the preview."/>
  <StrRes Name="propValue.TqvxHyperlink" Text="Value of the hyperlink: an address, a page number, an anchor or the variable's value."/>
  <StrRes Name="propValuesSeparator" Text="Separator between several values."/>
  <StrRes Name="propDetailPage" Text="Detail page built when the link is followed."/>
  <StrRes Name="propDetailReport" Text="Detail report file opened when the link is followed."/>
  <StrRes Name="propReportVariable" Text="Name of the variable passed to the detail report."/>
  <StrRes Name="propTabCaption" Text="Caption of the detail report's tab in the preview."/>
  <StrRes Name="propVisibility" Text="Where the object shows: in the preview, when printed, when exported."/>
  <StrRes Name="propTabStop" Text="Determines whether the Tab key moves to the control."/>
  <StrRes Name="propApplyFont" Text="Determines whether the font is applied when the condition holds."/>
  <StrRes Name="propApplyFill" Text="Determines whether the fill is applied when the condition holds."/>
  <StrRes Name="propApplyFrame" Text="Determines whether the frame is applied when the condition holds."/>
  <StrRes Name="propBackPictureStretched" Text="Determines whether the background picture is stretched over the page."/>
  <StrRes Name="propShowTitleOnPreviousPage" Text="Determines whether the report title prints on the previous page."/>
  <StrRes Name="propShowChildIfDrillDown" Text="Determines whether the child band shows when drilled down."/>
  <StrRes Name="propPrintOnTop" Text="Determines whether the band prints above the other objects."/>
  <StrRes Name="propBeginColor" Text="Start colour of the gradient."/>
  <StrRes Name="propUncheckStyle" Text="Mark shown when the box is not checked."/>
  <StrRes Name="propUseDefaultCharset" Text="Determines whether the default character set is used."/>
  <StrRes Name="propTruncOutboundText" Text="Determines whether text beyond the object is cut off."/>
  <StrRes Name="propCommand" Text="Command sent to the printer."/>
  <StrRes Name="propClientWidth" Text="Width of the dialog's client area."/>
  <StrRes Name="propClientHeight" Text="Height of the dialog's client area."/>
  <StrRes Name="propIgnoreDevByZero" Text="Determines whether division by zero is ignored."/>
  <StrRes Name="propPagesInCache" Text="Number of pages kept in memory while previewing."/>
  <StrRes Name="propPictureCacheInFile" Text="Determines whether the picture cache is kept in a file."/>
  <StrRes Name="propThumbnailVisible" Text="Determines whether the preview shows thumbnails."/>
  <StrRes Name="propSwapPageSize" Text="Determines whether the page's width and height are swapped."/>
  <StrRes Name="propThousandSeparator" Text="Thousands separator."/>
  <StrRes Name="propFlat" Text="Determines whether the button is flat."/>
  <StrRes Name="propItemIndex" Text="Index of the selected item."/>
  <StrRes Name="propScrollBars" Text="Scroll bars shown."/>
  <StrRes Name="propState" Text="State of the check box: unchecked, checked or greyed."/>
  <StrRes Name="propTime" Text="Time of the control."/>
  <StrRes Name="propWeekNumbers" Text="Determines whether the calendar shows week numbers."/>
  <StrRes Name="propBarProperties" Text="Settings of the 2D code."/>
  <StrRes Name="propErrorText" Text="Text shown when the code cannot be made."/>
  <StrRes Name="propFontScaled" Text="Determines whether the font scales with the object."/>
  <StrRes Name="propQuietZone" Text="Width of the quiet zone around the code, in modules."/>
  <StrRes Name="propZoom.TqvxBarcode2DView" Text="Zoom factor of the 2D code."/>
  <StrRes Name="propCodePage" Text="Code page the text is encoded in."/>
  <StrRes Name="propEncoding" Text="Encoding mode of the data."/>
  <StrRes Name="propErrorLevels" Text="Error correction level of the QR Code."/>
  <StrRes Name="propErrorCorrection" Text="Error correction level of the PDF417 code."/>
  <StrRes Name="propCompactionMode" Text="Compaction mode of the PDF417 code."/>
  <StrRes Name="propAspectRatio" Text="Aspect ratio of the PDF417 code."/>
  <StrRes Name="propRows" Text="Number of rows of the PDF417 code."/>
  <StrRes Name="propPixelSize" Text="Size of each module in pixels."/>
  <StrRes Name="propPixelWidth" Text="Width of each module in pixels."/>
  <StrRes Name="propPixelHeight" Text="Height of each module in pixels."/>
  <StrRes Name="propSymbolSize" Text="Symbol size of the Data Matrix code."/>
  <StrRes Name="2000" Text="Object Inspector"/>
  <StrRes Name="2100" Text="Data Tree"/>
  <StrRes Name="2101" Text="Data"/>
  <StrRes Name="2102" Text="Variables"/>
  <StrRes Name="2103" Text="Functions"/>
  <StrRes Name="2104" Text="Create field"/>
  <StrRes Name="2105" Text="Create caption"/>
  <StrRes Name="2106" Text="Classes"/>
  <StrRes Name="2200" Text="Report Tree"/>
  <StrRes Name="2300" Text="Open script"/>
  <StrRes Name="2301" Text="Save script"/>
  <StrRes Name="2302" Text="Run script"/>
  <StrRes Name="2303" Text="Trace into"/>
  <StrRes Name="2304" Text="Stop script"/>
  <StrRes Name="2305" Text="Evaluate"/>
  <StrRes Name="2306" Text="Language:"/>
  <StrRes Name="2307" Text="Align"/>
  <StrRes Name="2308" Text="Align left"/>
  <StrRes Name="2309" Text="Center horizontally"/>
  <StrRes Name="2310" Text="Align right"/>
  <StrRes Name="2311" Text="Align top"/>
  <StrRes Name="2312" Text="Center vertically"/>
  <StrRes Name="2313" Text="Align bottom"/>
  <StrRes Name="2314" Text="Space horizontally"/>
  <StrRes Name="2315" Text="Space vertically"/>
  <StrRes Name="2316" Text="Center horizontally in window"/>
  <StrRes Name="2317" Text="Center vertically in window"/>
  <StrRes Name="2318" Text="Same width"/>
  <StrRes Name="2319" Text="Same height"/>
  <StrRes Name="2320" Text="Text"/>
  <StrRes Name="2321" Text="Style"/>
  <StrRes Name="2322" Text="Font name"/>
  <StrRes Name="2323" Text="Font size"/>
  <StrRes Name="2324" Text="Bold"/>
  <StrRes Name="2325" Text="Italic"/>
  <StrRes Name="2326" Text="Underline"/>
  <StrRes Name="2327" Text="Font colour"/>
  <StrRes Name="2328" Text="Highlight"/>
  <StrRes Name="2329" Text="Text rotation"/>
  <StrRes Name="2330" Text="Align left"/>
  <StrRes Name="2331" Text="Center"/>
  <StrRes Name="2332" Text="Align right"/>
  <StrRes Name="2333" Text="Justify"/>
  <StrRes Name="2334" Text="Align top"/>
  <StrRes Name="2335" Text="Align middle"/>
  <StrRes Name="2336" Text="Align bottom"/>
  <StrRes Name="2337" Text="Frame"/>
  <StrRes Name="2338" Text="Top line"/>
  <StrRes Name="2339" Text="Bottom line"/>
  <StrRes Name="2340" Text="Left line"/>
  <StrRes Name="2341" Text="Right line"/>
  <StrRes Name="2342" Text="All frame lines"/>
  <StrRes Name="2343" Text="No frame"/>
  <StrRes Name="2344" Text="Edit Frame"/>
  <StrRes Name="2345" Text="Background colour"/>
  <StrRes Name="2346" Text="Frame colour"/>
  <StrRes Name="2347" Text="Frame style"/>
  <StrRes Name="2348" Text="Frame width"/>
  <StrRes Name="2349" Text="Standard"/>
  <StrRes Name="2350" Text="New report"/>
  <StrRes Name="2351" Text="Open report"/>
  <StrRes Name="2352" Text="Save report"/>
  <StrRes Name="2353" Text="Preview"/>
  <StrRes Name="2354" Text="New report page"/>
  <StrRes Name="2355" Text="New dialog"/>
  <StrRes Name="2356" Text="Delete page"/>
  <StrRes Name="2357" Text="Page setup"/>
  <StrRes Name="2358" Text="Variables"/>
  <StrRes Name="2359" Text="Cut"/>
  <StrRes Name="2360" Text="Copy"/>
  <StrRes Name="2361" Text="Paste"/>
  <StrRes Name="2362" Text="Copy format"/>
  <StrRes Name="2363" Text="Undo"/>
  <StrRes Name="2364" Text="Redo"/>
  <StrRes Name="2365" Text="Group"/>
  <StrRes Name="2366" Text="Ungroup"/>
  <StrRes Name="2367" Text="Show grid"/>
  <StrRes Name="2368" Text="Align to grid"/>
  <StrRes Name="2369" Text="Fit to Grid"/>
  <StrRes Name="2370" Text="Zoom"/>
  <StrRes Name="2371" Text="Extra tools"/>
  <StrRes Name="2372" Text="Select tool"/>
  <StrRes Name="2373" Text="Hand tool"/>
  <StrRes Name="2374" Text="Zoom tool"/>
  <StrRes Name="2375" Text="Edit text tool"/>
  <StrRes Name="2376" Text="Copy format tool"/>
  <StrRes Name="2377" Text="Insert band"/>
  <StrRes Name="2378" Text="&#38;File"/>
  <StrRes Name="2379" Text="&#38;Edit"/>
  <StrRes Name="2380" Text="Find..."/>
  <StrRes Name="2381" Text="Find next"/>
  <StrRes Name="2382" Text="Replace..."/>
  <StrRes Name="2383" Text="&#38;Report"/>
  <StrRes Name="2384" Text="Data..."/>
  <StrRes Name="2385" Text="Options..."/>
  <StrRes Name="2386" Text="Styles..."/>
  <StrRes Name="2387" Text="&#38;View"/>
  <StrRes Name="2388" Text="Toolbars"/>
  <StrRes Name="2389" Text="Standard"/>
  <StrRes Name="2390" Text="Text"/>
  <StrRes Name="2391" Text="Frame"/>
  <StrRes Name="2392" Text="Alignment palette"/>
  <StrRes Name="2393" Text="Extra tools"/>
  <StrRes Name="2394" Text="Object Inspector"/>
  <StrRes Name="2395" Text="Data Tree"/>
  <StrRes Name="2396" Text="Report Tree"/>
  <StrRes Name="2397" Text="Rulers"/>
  <StrRes Name="2398" Text="Guides"/>
  <StrRes Name="2399" Text="Delete guides"/>
  <StrRes Name="2400" Text="Options..."/>
  <StrRes Name="2401" Text="&#38;Help"/>
  <StrRes Name="2402" Text="Help contents..."/>
  <StrRes Name="2403" Text="About Quorvi Report..."/>
  <StrRes Name="2404" Text="Tab order..."/>
  <StrRes Name="2405" Text="Undo"/>
  <StrRes Name="2406" Text="Redo"/>
  <StrRes Name="2407" Text="Cut"/>
  <StrRes Name="2408" Text="Copy"/>
  <StrRes Name="2409" Text="Paste"/>
  <StrRes Name="2410" Text="Group"/>
  <StrRes Name="2411" Text="Ungroup"/>
  <StrRes Name="2412" Text="Delete"/>
  <StrRes Name="2413" Text="Delete page"/>
  <StrRes Name="2414" Text="Select all"/>
  <StrRes Name="2415" Text="Edit..."/>
  <StrRes Name="2416" Text="Bring to front"/>
  <StrRes Name="2417" Text="Send to back"/>
  <StrRes Name="2418" Text="New..."/>
  <StrRes Name="2419" Text="New report"/>
  <StrRes Name="2420" Text="New page"/>
  <StrRes Name="2421" Text="New dialog"/>
  <StrRes Name="2422" Text="Open..."/>
  <StrRes Name="2423" Text="Save"/>
  <StrRes Name="2424" Text="Save as..."/>
  <StrRes Name="2425" Text="Variables..."/>
  <StrRes Name="2426" Text="Page settings..."/>
  <StrRes Name="2427" Text="Preview"/>
  <StrRes Name="2428" Text="Exit"/>
  <StrRes Name="2429" Text="Report title"/>
  <StrRes Name="2430" Text="Report summary"/>
  <StrRes Name="2431" Text="Page header"/>
  <StrRes Name="2432" Text="Page footer"/>
  <StrRes Name="2433" Text="Header"/>
  <StrRes Name="2434" Text="Footer"/>
  <StrRes Name="2435" Text="Master data"/>
  <StrRes Name="2436" Text="Detail data"/>
  <StrRes Name="2437" Text="Subdetail data"/>
  <StrRes Name="2438" Text="Data level 4"/>
  <StrRes Name="2439" Text="Data level 5"/>
  <StrRes Name="2440" Text="Data level 6"/>
  <StrRes Name="2441" Text="Group header"/>
  <StrRes Name="2442" Text="Group footer"/>
  <StrRes Name="2443" Text="Child"/>
  <StrRes Name="2444" Text="Column header"/>
  <StrRes Name="2445" Text="Column footer"/>
  <StrRes Name="2446" Text="Overlay"/>
  <StrRes Name="2447" Text="Vertical bands"/>
  <StrRes Name="2448" Text="Header"/>
  <StrRes Name="2449" Text="Footer"/>
  <StrRes Name="2450" Text="Master data"/>
  <StrRes Name="2451" Text="Detail data"/>
  <StrRes Name="2452" Text="Subdetail data"/>
  <StrRes Name="2453" Text="Group header"/>
  <StrRes Name="2454" Text="Group footer"/>
  <StrRes Name="2455" Text="Child"/>
  <StrRes Name="2456" Text="0 degrees"/>
  <StrRes Name="2457" Text="45 degrees"/>
  <StrRes Name="2458" Text="90 degrees"/>
  <StrRes Name="2459" Text="180 degrees"/>
  <StrRes Name="2460" Text="270 degrees"/>
  <StrRes Name="2461" Text="Font settings"/>
  <StrRes Name="2462" Text="Bold"/>
  <StrRes Name="2463" Text="Italic"/>
  <StrRes Name="2464" Text="Underline"/>
  <StrRes Name="2465" Text="SuperScript"/>
  <StrRes Name="2466" Text="SubScript"/>
  <StrRes Name="2467" Text="Condensed"/>
  <StrRes Name="2468" Text="Wide"/>
  <StrRes Name="2469" Text="12 cpi"/>
  <StrRes Name="2470" Text="15 cpi"/>
  <StrRes Name="2471" Text="Report (*.qv3)|*.qv3"/>
  <StrRes Name="2472" Text="Pascal files (*.pas)|*.pas|C++ files (*.cpp)|*.cpp|JavaScript files (*.js)|*.js|Basic files (*.vb)|*.vb|All files|*.*"/>
  <StrRes Name="2473" Text="Pascal files (*.pas)|*.pas|C++ files (*.cpp)|*.cpp|JavaScript files (*.js)|*.js|Basic files (*.vb)|*.vb|All files|*.*"/>
  <StrRes Name="2474" Text="Connections..."/>
  <StrRes Name="2475" Text="Language"/>
  <StrRes Name="2476" Text="Toggle breakpoint"/>
  <StrRes Name="2477" Text="Run to cursor"/>
  <StrRes Name="2478" Text="!Add child band"/>
  <StrRes Name="2479" Text="Edit Fill"/>
  <StrRes Name="2600" Text="About Quorvi Report"/>
  <StrRes Name="2601" Text="Visit our web site for more information:"/>
  <StrRes Name="2602" Text="Sales:"/>
  <StrRes Name="2603" Text="Support:"/>
  <StrRes Name="2700" Text="Page setup"/>
  <StrRes Name="2701" Text="Paper"/>
  <StrRes Name="2702" Text="Width"/>
  <StrRes Name="2703" Text="Height"/>
  <StrRes Name="2704" Text="Size"/>
  <StrRes Name="2705" Text="Orientation"/>
  <StrRes Name="2706" Text="Left margin"/>
  <StrRes Name="2707" Text="Top margin"/>
  <StrRes Name="2708" Text="Right margin"/>
  <StrRes Name="2709" Text="Bottom margin"/>
  <StrRes Name="2710" Text="Margins"/>
  <StrRes Name="2711" Text="Paper source"/>
  <StrRes Name="2712" Text="First page"/>
  <StrRes Name="2713" Text="Other pages"/>
  <StrRes Name="2714" Text="Portrait"/>
  <StrRes Name="2715" Text="Landscape"/>
  <StrRes Name="2716" Text="Other options"/>
  <StrRes Name="2717" Text="Columns"/>
  <StrRes Name="2718" Text="Number"/>
  <StrRes Name="2719" Text="Gap"/>
  <StrRes Name="2720" Text="Position"/>
  <StrRes Name="2721" Text="Other"/>
  <StrRes Name="2722" Text="Duplex"/>
  <StrRes Name="2723" Text="Print to previous page"/>
  <StrRes Name="2724" Text="Mirror margins"/>
  <StrRes Name="2725" Text="Large height in design mode"/>
  <StrRes Name="2726" Text="Endless page width"/>
  <StrRes Name="2727" Text="Endless page height"/>
  <StrRes Name="2800" Text="Select report data sets"/>
  <StrRes Name="2900" Text="Edit variables"/>
  <StrRes Name="2901" Text="Category"/>
  <StrRes Name="2902" Text="Variable"/>
  <StrRes Name="2903" Text="Edit"/>
  <StrRes Name="2904" Text="Delete"/>
  <StrRes Name="2905" Text="List"/>
  <StrRes Name="2906" Text="Load"/>
  <StrRes Name="2907" Text="Save"/>
  <StrRes Name="2908" Text=" Expression:"/>
  <StrRes Name="2909" Text="Dictionary (*.qd3)|*.qd3"/>
  <StrRes Name="2910" Text="Dictionary (*.qd3)|*.qd3"/>
  <StrRes Name="3000" Text="Designer options"/>
  <StrRes Name="3001" Text="Grid"/>
  <StrRes Name="3002" Text="Type"/>
  <StrRes Name="3003" Text="Size"/>
  <StrRes Name="3004" Text="Dialog form:"/>
  <StrRes Name="3005" Text="Other"/>
  <StrRes Name="3006" Text="Fonts"/>
  <StrRes Name="3007" Text="Code window"/>
  <StrRes Name="3008" Text="Memo editor"/>
  <StrRes Name="3009" Text="Size"/>
  <StrRes Name="3010" Text="Size"/>
  <StrRes Name="3011" Text="Colours"/>
  <StrRes Name="3012" Text="Gap between bands:"/>
  <StrRes Name="3013" Text="cm"/>
  <StrRes Name="3014" Text="in"/>
  <StrRes Name="3015" Text="pt"/>
  <StrRes Name="3016" Text="pt"/>
  <StrRes Name="3017" Text="pt"/>
  <StrRes Name="3018" Text="Centimetres:"/>
  <StrRes Name="3019" Text="Inches:"/>
  <StrRes Name="3020" Text="Pixels:"/>
  <StrRes Name="3021" Text="Show grid"/>
  <StrRes Name="3022" Text="Align to grid"/>
  <StrRes Name="3023" Text="Show editor after insert"/>
  <StrRes Name="3024" Text="Use object's font settings"/>
  <StrRes Name="3025" Text="Workspace"/>
  <StrRes Name="3026" Text="Tool windows"/>
  <StrRes Name="3027" Text="LCD grid colour"/>
  <StrRes Name="3028" Text="Free band placement"/>
  <StrRes Name="3029" Text="Show drop-down fields list"/>
  <StrRes Name="3030" Text="Show startup screen"/>
  <StrRes Name="3031" Text="Restore defaults"/>
  <StrRes Name="3032" Text="Show band captions"/>
  <StrRes Name="3100" Text="Select data set"/>
  <StrRes Name="3101" Text="Number of records:"/>
  <StrRes Name="3102" Text="Dataset"/>
  <StrRes Name="3103" Text="Filter"/>
  <StrRes Name="3200" Text="Group"/>
  <StrRes Name="3201" Text="Break on"/>
  <StrRes Name="3202" Text="Options"/>
  <StrRes Name="3203" Text="Data field"/>
  <StrRes Name="3204" Text="Expression"/>
  <StrRes Name="3205" Text="Keep group together"/>
  <StrRes Name="3206" Text="Start new page"/>
  <StrRes Name="3207" Text="Show in outline"/>
  <StrRes Name="3300" Text="System memo"/>
  <StrRes Name="3301" Text="Data band"/>
  <StrRes Name="3302" Text="Data set"/>
  <StrRes Name="3303" Text="Data field"/>
  <StrRes Name="3304" Text="Function"/>
  <StrRes Name="3305" Text="Expression"/>
  <StrRes Name="3306" Text="Aggregate value"/>
  <StrRes Name="3307" Text="System variable"/>
  <StrRes Name="3308" Text="Count invisible bands"/>
  <StrRes Name="3309" Text="Text"/>
  <StrRes Name="3310" Text="Running total"/>
  <StrRes Name="3400" Text="OLE object"/>
  <StrRes Name="3401" Text="Insert..."/>
  <StrRes Name="3402" Text="Edit..."/>
  <StrRes Name="3403" Text="Close"/>
  <StrRes Name="3500" Text="Barcode editor"/>
  <StrRes Name="3501" Text="Code"/>
  <StrRes Name="3502" Text="Type of barcode"/>
  <StrRes Name="3503" Text="Zoom:"/>
  <StrRes Name="3504" Text="Options"/>
  <StrRes Name="3505" Text="Rotation"/>
  <StrRes Name="3506" Text="Calculate check digit"/>
  <StrRes Name="3507" Text="Show text"/>
  <StrRes Name="3508" Text="0 degrees"/>
  <StrRes Name="3509" Text="90 degrees"/>
  <StrRes Name="3510" Text="180 degrees"/>
  <StrRes Name="3511" Text="270 degrees"/>
  <StrRes Name="3600" Text="Edit aliases"/>
  <StrRes Name="3601" Text="Press Enter to edit the selected item"/>
  <StrRes Name="3602" Text="Data set alias"/>
  <StrRes Name="3603" Text="Field aliases"/>
  <StrRes Name="3604" Text="Reset"/>
  <StrRes Name="3605" Text="Update"/>
  <StrRes Name="3700" Text="Parameters editor"/>
  <StrRes Name="3800" Text="Dot-matrix command editor"/>
  <StrRes Name="3801" Text="Command:"/>
  <StrRes Name="3802" Text="Hexadecimal codes:"/>
  <StrRes Name="3803" Text="Common commands"/>
  <StrRes Name="3804" Text="Insert"/>
  <StrRes Name="3805" Text="Clear"/>
  <StrRes Name="3900" Text="Memo"/>
  <StrRes Name="3901" Text="Insert expression"/>
  <StrRes Name="3902" Text="Insert aggregate"/>
  <StrRes Name="3903" Text="Insert format"/>
  <StrRes Name="3904" Text="Word wrap"/>
  <StrRes Name="3905" Text="Text"/>
  <StrRes Name="3906" Text="Format"/>
  <StrRes Name="3907" Text="Highlight"/>
  <StrRes Name="4000" Text="Picture"/>
  <StrRes Name="4001" Text="Load"/>
  <StrRes Name="4002" Text="Copy"/>
  <StrRes Name="4003" Text="Paste"/>
  <StrRes Name="4004" Text="Clear"/>
  <StrRes Name="4100" Text="Chart editor"/>
  <StrRes Name="4101" Text="Add series"/>
  <StrRes Name="4102" Text="Delete series"/>
  <StrRes Name="4103" Text="Edit chart"/>
  <StrRes Name="4104" Text="Band source"/>
  <StrRes Name="4105" Text="Fixed data"/>
  <StrRes Name="4106" Text="Data set source"/>
  <StrRes Name="4107" Text="Data source"/>
  <StrRes Name="4108" Text="Values"/>
  <StrRes Name="4109" Text="Select a chart series in the list on the left and connect it to data"/>
  <StrRes Name="4114" Text="Other options"/>
  <StrRes Name="4115" Text="Show only the top N values"/>
  <StrRes Name="4116" Text="Caption of the other values"/>
  <StrRes Name="4117" Text="Sort order"/>
  <StrRes Name="4126" Text="X axis"/>
  <StrRes Name="4200" Text="Rich text editor"/>
  <StrRes Name="4201" Text="Open file"/>
  <StrRes Name="4202" Text="Save file"/>
  <StrRes Name="4203" Text="Undo"/>
  <StrRes Name="4204" Text="Font"/>
  <StrRes Name="4205" Text="Insert expression"/>
  <StrRes Name="4206" Text="Bold"/>
  <StrRes Name="4207" Text="Italic"/>
  <StrRes Name="4208" Text="Underline"/>
  <StrRes Name="4209" Text="Align left"/>
  <StrRes Name="4210" Text="Center"/>
  <StrRes Name="4211" Text="Align right"/>
  <StrRes Name="4212" Text="Justify"/>
  <StrRes Name="4213" Text="Bullets"/>
  <StrRes Name="4300" Text="Cross-tab editor"/>
  <StrRes Name="4301" Text="Source data"/>
  <StrRes Name="4302" Text="Dimensions"/>
  <StrRes Name="4303" Text="Rows"/>
  <StrRes Name="4304" Text="Columns"/>
  <StrRes Name="4305" Text="Cells"/>
  <StrRes Name="4306" Text="Cross-tab structure"/>
  <StrRes Name="4307" Text="Row header"/>
  <StrRes Name="4308" Text="Column header"/>
  <StrRes Name="4309" Text="Row grand total"/>
  <StrRes Name="4310" Text="Column grand total"/>
  <StrRes Name="4311" Text="Swap rows and columns"/>
  <StrRes Name="4312" Text="Select style"/>
  <StrRes Name="4313" Text="Save current style..."/>
  <StrRes Name="4314" Text="Show title"/>
  <StrRes Name="4315" Text="Show corner"/>
  <StrRes Name="4316" Text="Reprint headers on new page"/>
  <StrRes Name="4317" Text="Auto size"/>
  <StrRes Name="4318" Text="Border around cells"/>
  <StrRes Name="4319" Text="Print down then across"/>
  <StrRes Name="4320" Text="Side-by-side cells"/>
  <StrRes Name="4321" Text="Join equal cells"/>
  <StrRes Name="4322" Text="None"/>
  <StrRes Name="4323" Text="Sum"/>
  <StrRes Name="4324" Text="Min"/>
  <StrRes Name="4325" Text="Max"/>
  <StrRes Name="4326" Text="Average"/>
  <StrRes Name="4327" Text="Count"/>
  <StrRes Name="4328" Text="Ascending"/>
  <StrRes Name="4329" Text="Descending"/>
  <StrRes Name="4330" Text="No sort"/>
  <StrRes Name="4331" Text="Cross-tab"/>
  <StrRes Name="4400" Text="Expression editor"/>
  <StrRes Name="4401" Text="Expression:"/>
  <StrRes Name="4500" Text="Display format"/>
  <StrRes Name="4501" Text="Category"/>
  <StrRes Name="4502" Text="Format"/>
  <StrRes Name="4503" Text="Format string:"/>
  <StrRes Name="4504" Text="Decimal separator:"/>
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
  <StrRes Name="4700" Text="Report options"/>
  <StrRes Name="4701" Text="General"/>
  <StrRes Name="4702" Text="Printer settings"/>
  <StrRes Name="4703" Text="Copies"/>
  <StrRes Name="4704" Text="General"/>
  <StrRes Name="4705" Text="Password"/>
  <StrRes Name="4706" Text="Collate copies"/>
  <StrRes Name="4707" Text="Double pass"/>
  <StrRes Name="4708" Text="Print if empty"/>
  <StrRes Name="4709" Text="Description"/>
  <StrRes Name="4710" Text="Name"/>
  <StrRes Name="4711" Text="Description"/>
  <StrRes Name="4712" Text="Picture"/>
  <StrRes Name="4713" Text="Author"/>
  <StrRes Name="4714" Text="Major"/>
  <StrRes Name="4715" Text="Minor"/>
  <StrRes Name="4716" Text="Release"/>
  <StrRes Name="4717" Text="Build"/>
  <StrRes Name="4718" Text="Created"/>
  <StrRes Name="4719" Text="Modified"/>
  <StrRes Name="4720" Text="Description"/>
  <StrRes Name="4721" Text="Version"/>
  <StrRes Name="4722" Text="Browse..."/>
  <StrRes Name="4723" Text="Inheritance settings"/>
  <StrRes Name="4724" Text="Select the option:"/>
  <StrRes Name="4725" Text="Don't change"/>
  <StrRes Name="4726" Text="Detach the base report"/>
  <StrRes Name="4727" Text="Inherit from base report:"/>
  <StrRes Name="4728" Text="Inheritance"/>
  <StrRes Name="4729" Text="Templates path :"/>
  <StrRes Name="4800" Text="String list"/>
  <StrRes Name="4900" Text="SQL editor"/>
  <StrRes Name="4901" Text="Query builder"/>
  <StrRes Name="5000" Text="Password"/>
  <StrRes Name="5001" Text="Enter the password:"/>
  <StrRes Name="5100" Text="Style editor"/>
  <StrRes Name="5101" Text="Color..."/>
  <StrRes Name="5102" Text="Font..."/>
  <StrRes Name="5103" Text="Frame..."/>
  <StrRes Name="5104" Text="Add"/>
  <StrRes Name="5105" Text="Delete"/>
  <StrRes Name="5106" Text="Edit"/>
  <StrRes Name="5107" Text="Load"/>
  <StrRes Name="5108" Text="Save"/>
  <StrRes Name="5200" Text="Frame editor"/>
  <StrRes Name="5201" Text="Frame"/>
  <StrRes Name="5202" Text="Line"/>
  <StrRes Name="5203" Text="Shadow"/>
  <StrRes Name="5211" Text="Style:"/>
  <StrRes Name="5214" Text="Color:"/>
  <StrRes Name="5215" Text="Width:"/>
  <StrRes Name="5216" Text="Choose a line style, then choose the lines to apply it to."/>
  <StrRes Name="5300" Text="New item"/>
  <StrRes Name="5301" Text="Items"/>
  <StrRes Name="5302" Text="Templates"/>
  <StrRes Name="5303" Text="Inherit the report"/>
  <StrRes Name="5400" Text="Tab order"/>
  <StrRes Name="5401" Text="Controls listed in tab order:"/>
  <StrRes Name="5402" Text="Move up"/>
  <StrRes Name="5403" Text="Move down"/>
  <StrRes Name="5500" Text="Evaluate"/>
  <StrRes Name="5501" Text="Expression"/>
  <StrRes Name="5502" Text="Result"/>
  <StrRes Name="5600" Text="Standard report wizard"/>
  <StrRes Name="5601" Text="Data"/>
  <StrRes Name="5602" Text="Fields"/>
  <StrRes Name="5603" Text="Groups"/>
  <StrRes Name="5604" Text="Layout"/>
  <StrRes Name="5605" Text="Style"/>
  <StrRes Name="5606" Text="Step 1. Choose the data set of the report."/>
  <StrRes Name="5607" Text="Step 2. Choose the fields to show."/>
  <StrRes Name="5608" Text="Step 3. Create groups (optional)."/>
  <StrRes Name="5609" Text="Step 4. Choose the page orientation and the data layout."/>
  <StrRes Name="5610" Text="Step 5. Choose the report style."/>
  <StrRes Name="5611" Text="Add &#62;"/>
  <StrRes Name="5612" Text="Add all &#62;&#62;"/>
  <StrRes Name="5613" Text="&#60; Remove"/>
  <StrRes Name="5614" Text="&#60;&#60; Remove all"/>
  <StrRes Name="5615" Text="Add &#62;"/>
  <StrRes Name="5616" Text="&#60; Remove"/>
  <StrRes Name="5617" Text="Selected fields:"/>
  <StrRes Name="5618" Text="Available fields:"/>
  <StrRes Name="5619" Text="Groups:"/>
  <StrRes Name="5620" Text="Orientation"/>
  <StrRes Name="5621" Text="Layout"/>
  <StrRes Name="5622" Text="Portrait"/>
  <StrRes Name="5623" Text="Landscape"/>
  <StrRes Name="5624" Text="Tabular"/>
  <StrRes Name="5625" Text="Columnar"/>
  <StrRes Name="5626" Text="Fit fields to page width"/>
  <StrRes Name="5627" Text="&#60;&#60; Back"/>
  <StrRes Name="5628" Text="Next &#62;&#62;"/>
  <StrRes Name="5629" Text="Finish"/>
  <StrRes Name="5630" Text="New table..."/>
  <StrRes Name="5631" Text="New query..."/>
  <StrRes Name="5632" Text="Please choose a data set"/>
  <StrRes Name="5633" Text="Please choose at least one field"/>
  <StrRes Name="5634" Text="Page "/>
  <StrRes Name="5635" Text=" of "/>
  <StrRes Name="5636" Text="Report"/>
  <StrRes Name="5700" Text="Connection wizard"/>
  <StrRes Name="5701" Text="Connection"/>
  <StrRes Name="5702" Text="Table"/>
  <StrRes Name="5703" Text="Query"/>
  <StrRes Name="5704" Text="Choose the database connection:"/>
  <StrRes Name="5705" Text="Choose the table:"/>
  <StrRes Name="5706" Text="Enter the SQL query:"/>
  <StrRes Name="5707" Text="Filter:"/>
  <StrRes Name="5708" Text="Query builder..."/>
  <StrRes Name="5709" Text="Parameters..."/>
  <StrRes Name="5710" Text="Test connection"/>
  <StrRes Name="5711" Text="Connection succeeded"/>
  <StrRes Name="5712" Text="Connection failed: %s"/>
  <StrRes Name="5713" Text="Fields:"/>
  <StrRes Name="5714" Text="Create a band with the data set"/>
  <StrRes Name="5800" Text="Connections"/>
  <StrRes Name="5801" Text="New"/>
  <StrRes Name="5802" Text="Delete"/>
  <StrRes Name="5900" Text="Watches"/>
  <StrRes Name="5901" Text="Add watch"/>
  <StrRes Name="5902" Text="Delete watch"/>
  <StrRes Name="5903" Text="Edit watch"/>
  <StrRes Name="6000" Text="Inheritance error"/>
  <StrRes Name="6001" Text="The base and the inherited reports have duplicate objects. What should be done?"/>
  <StrRes Name="6002" Text="Delete the duplicate objects"/>
  <StrRes Name="6003" Text="Rename the duplicate objects"/>
  <StrRes Name="6004" Text="Sort by Name"/>
  <StrRes Name="6100" Text="Fill editor"/>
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
  <StrRes Name="6300" Text="Select same type on Parent"/>
  <StrRes Name="6301" Text="Select same type on Page"/>
  <StrRes Name="6302" Text="Reset to Parent object"/>
  <StrRes Name="6303" Text="Reset to Parent object with childs"/>
  <StrRes Name="oiProp" Text="Properties"/>
  <StrRes Name="oiEvent" Text="Events"/>
  <StrRes Name="dtNoData" Text="No data available."/>
  <StrRes Name="dtNoData1" Text="Use the &#34;Report|Data...&#34; menu item to add data sets to the report."/>
  <StrRes Name="dtData" Text="Data"/>
  <StrRes Name="dtSysVar" Text="System variables"/>
  <StrRes Name="dtVar" Text="Variables"/>
  <StrRes Name="dtFunc" Text="Functions"/>
  <StrRes Name="dsCm" Text="Centimetres"/>
  <StrRes Name="dsInch" Text="Inches"/>
  <StrRes Name="dsPix" Text="Pixels"/>
  <StrRes Name="dsChars" Text="Characters"/>
  <StrRes Name="dsCode" Text="Code"/>
  <StrRes Name="dsData" Text="Data"/>
  <StrRes Name="dsPage" Text="Page"/>
  <StrRes Name="dsRepFilter" Text="Report (*.qv3)|*.qv3"/>
  <StrRes Name="dsComprRepFilter" Text="Compressed report (*.qv3)|*.qv3"/>
  <StrRes Name="dsSavePreviewChanges" Text="Save changes to the preview page?"/>
  <StrRes Name="dsSaveChangesTo" Text="Save changes to "/>
  <StrRes Name="dsCantLoad" Text="Cannot load the file"/>
  <StrRes Name="dsStyleFile" Text="Style"/>
  <StrRes Name="dsCantFindProc" Text="Cannot find the main procedure"/>
  <StrRes Name="dsClearScript" Text="This clears the whole script. Do you want to continue?"/>
  <StrRes Name="dsNoStyle" Text="No style"/>
  <StrRes Name="dsStyleSample" Text="Style sample"/>
  <StrRes Name="dsTextNotFound" Text="Text '%s' not found"/>
  <StrRes Name="dsReplace" Text="Replace this occurrence of '%s'?"/>
  <StrRes Name="vaNoVar" Text="(no variables defined)"/>
  <StrRes Name="vaVar" Text="Variables"/>
  <StrRes Name="vaDupName" Text="Duplicate name"/>
  <StrRes Name="dbNotAssigned" Text="[not assigned]"/>
  <StrRes Name="agAggregate" Text="Insert aggregate"/>
  <StrRes Name="vt1" Text="[DATE]"/>
  <StrRes Name="vt2" Text="[TIME]"/>
  <StrRes Name="vt3" Text="[PAGE#]"/>
  <StrRes Name="vt4" Text="[TOTALPAGES#]"/>
  <StrRes Name="vt5" Text="[PAGE#] of [TOTALPAGES#]"/>
  <StrRes Name="vt6" Text="[LINE#]"/>
  <StrRes Name="olStretched" Text="Stretched"/>
  <StrRes Name="bcCalcChecksum" Text="Calculate check digit"/>
  <StrRes Name="bcShowText" Text="Show text"/>
  <StrRes Name="alUserName" Text="User name"/>
  <StrRes Name="alOriginal" Text="Original name"/>
  <StrRes Name="qpName" Text="Name"/>
  <StrRes Name="qpDataType" Text="Data type"/>
  <StrRes Name="qpValue" Text="Value"/>
  <StrRes Name="piEmpty" Text="Empty"/>
  <StrRes Name="ch3D" Text="3D chart"/>
  <StrRes Name="chAxis" Text="Show axes"/>
  <StrRes Name="chsoNone" Text="No sort"/>
  <StrRes Name="chsoAscending" Text="Ascending"/>
  <StrRes Name="chsoDescending" Text="Descending"/>
  <StrRes Name="chxtText" Text="Text"/>
  <StrRes Name="chxtNumber" Text="Number"/>
  <StrRes Name="chxtDate" Text="Date"/>
  <StrRes Name="dsStyleDefCharset" Text="Default charset"/>
  <StrRes Name="dsAboutNotice" Text="Quorvi Works, all rights reserved, "/>
  <StrRes Name="chpnLabel" Text="Label"/>
  <StrRes Name="chpnPie" Text="Pie"/>
  <StrRes Name="chpnStart" Text="Start"/>
  <StrRes Name="chpnEnd" Text="End"/>
  <StrRes Name="chpnNextTask" Text="Next task"/>
  <StrRes Name="chpnRadius" Text="Radius"/>
  <StrRes Name="chpnColor" Text="Color"/>
  <StrRes Name="chpnOptional" Text=" (optional)"/>
  <StrRes Name="crStName" Text="Style name:"/>
  <StrRes Name="crResize" Text="Auto size"/>
  <StrRes Name="crSubtotal" Text="Subtotal"/>
  <StrRes Name="crNone" Text="None"/>
  <StrRes Name="crSum" Text="Sum"/>
  <StrRes Name="crMin" Text="Min"/>
  <StrRes Name="crMax" Text="Max"/>
  <StrRes Name="crAvg" Text="Average"/>
  <StrRes Name="crCount" Text="Count"/>
  <StrRes Name="crAsc" Text="A-Z"/>
  <StrRes Name="crDesc" Text="Z-A"/>
  <StrRes Name="fkText" Text="Text (no formatting)"/>
  <StrRes Name="fkNumber" Text="Number"/>
  <StrRes Name="fkDateTime" Text="Date/Time"/>
  <StrRes Name="fkBoolean" Text="Boolean"/>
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
  <StrRes Name="rePrnOnPort" Text="on"/>
  <StrRes Name="riNotInherited" Text="The report is not inherited."/>
  <StrRes Name="riInherited" Text="The report is inherited from the base report: %s"/>
  <StrRes Name="riInheritFailed" Text="The base report %s could not be inherited:"/>
  <StrRes Name="riInheritSelf" Text="A report cannot inherit from its own template file."/>
  <StrRes Name="wzStd" Text="Standard report wizard"/>
  <StrRes Name="wzDMP" Text="Dot-matrix report wizard"/>
  <StrRes Name="wzStdEmpty" Text="Standard report"/>
  <StrRes Name="wzDMPEmpty" Text="Dot-matrix report"/>
  <StrRes Name="ftAllFiles" Text="All files"/>
  <StrRes Name="ftPictures" Text="Pictures"/>
  <StrRes Name="ftDB" Text="Database files"/>
  <StrRes Name="ftRichFile" Text="Rich text file"/>
  <StrRes Name="ftTextFile" Text="Text file"/>
  <StrRes Name="prNotAssigned" Text="(not assigned)"/>
  <StrRes Name="prInvProp" Text="Invalid property value"/>
  <StrRes Name="prDupl" Text="Duplicate name"/>
  <StrRes Name="prPict" Text="(picture)"/>
  <StrRes Name="mvExpr" Text="Allow expressions"/>
  <StrRes Name="mvStretch" Text="Stretch"/>
  <StrRes Name="mvStretchToMax" Text="Stretch to max height"/>
  <StrRes Name="mvShift" Text="Shift"/>
  <StrRes Name="mvShiftOver" Text="Shift when overlapped"/>
  <StrRes Name="mvVisible" Text="Visible"/>
  <StrRes Name="mvPrintable" Text="Printable"/>
  <StrRes Name="mvFont" Text="Font..."/>
  <StrRes Name="mvFormat" Text="Display format..."/>
  <StrRes Name="mvClear" Text="Clear contents"/>
  <StrRes Name="mvAutoWidth" Text="Auto width"/>
  <StrRes Name="mvWWrap" Text="Word wrap"/>
  <StrRes Name="mvSuppress" Text="Suppress repeated values"/>
  <StrRes Name="mvHideZ" Text="Hide zeros"/>
  <StrRes Name="mvHTML" Text="Allow HTML tags"/>
  <StrRes Name="lvDiagonal" Text="Diagonal"/>
  <StrRes Name="pvAutoSize" Text="Auto size"/>
  <StrRes Name="pvCenter" Text="Center"/>
  <StrRes Name="pvAspect" Text="Keep aspect ratio"/>
  <StrRes Name="bvSplit" Text="Allow split"/>
  <StrRes Name="bvKeepChild" Text="Keep Child Together"/>
  <StrRes Name="bvPrintChild" Text=" Print child if invisible"/>
  <StrRes Name="bvStartPage" Text="Start new page"/>
  <StrRes Name="bvPrintIfEmpty" Text="Print if detail empty "/>
  <StrRes Name="bvKeepDetail" Text="Keep detail together"/>
  <StrRes Name="bvKeepFooter" Text="Keep footer together"/>
  <StrRes Name="bvReprint" Text="Reprint on new page"/>
  <StrRes Name="bvOnFirst" Text="Print on first page"/>
  <StrRes Name="bvOnLast" Text="Print on last page"/>
  <StrRes Name="bvKeepGroup" Text="Keep together"/>
  <StrRes Name="bvFooterAfterEach" Text="Footer after each row"/>
  <StrRes Name="bvDrillDown" Text="Drill-down"/>
  <StrRes Name="bvResetPageNo" Text="Reset page numbers"/>
  <StrRes Name="srParent" Text="Print on parent"/>
  <StrRes Name="obCatDraw" Text="Draw"/>
  <StrRes Name="obCatOther" Text="Other objects"/>
  <StrRes Name="obCatOtherControls" Text="Other controls"/>
  <StrRes Name="obDiagLine" Text="Diagonal line"/>
  <StrRes Name="obRect" Text="Rectangle"/>
  <StrRes Name="obRoundRect" Text="Rounded rectangle"/>
  <StrRes Name="obEllipse" Text="Ellipse"/>
  <StrRes Name="obTrian" Text="Triangle"/>
  <StrRes Name="obDiamond" Text="Diamond"/>
  <StrRes Name="obLabel" Text="Label control"/>
  <StrRes Name="obEdit" Text="Edit control"/>
  <StrRes Name="obMemoC" Text="Memo control"/>
  <StrRes Name="obButton" Text="Button control"/>
  <StrRes Name="obChBoxC" Text="CheckBox control"/>
  <StrRes Name="obRButton" Text="RadioButton control"/>
  <StrRes Name="obLBox" Text="ListBox control"/>
  <StrRes Name="obCBox" Text="ComboBox control"/>
  <StrRes Name="obDateEdit" Text="DateEdit control"/>
  <StrRes Name="obImageC" Text="Image control"/>
  <StrRes Name="obPanel" Text="Panel control"/>
  <StrRes Name="obGrBox" Text="GroupBox control"/>
  <StrRes Name="obBBtn" Text="BitBtn control"/>
  <StrRes Name="obSBtn" Text="SpeedButton control"/>
  <StrRes Name="obMEdit" Text="MaskEdit control"/>
  <StrRes Name="obChLB" Text="CheckListBox control"/>
  <StrRes Name="obDBLookup" Text="DBLookupComboBox control"/>
  <StrRes Name="obBevel" Text="Bevel object"/>
  <StrRes Name="obShape" Text="Shape object"/>
  <StrRes Name="obText" Text="Text object"/>
  <StrRes Name="obSysText" Text="System text"/>
  <StrRes Name="obLine" Text="Line object"/>
  <StrRes Name="obPicture" Text="Picture object"/>
  <StrRes Name="obBand" Text="Band"/>
  <StrRes Name="obDataBand" Text="Data band"/>
  <StrRes Name="obSubRep" Text="Subreport object"/>
  <StrRes Name="obDlgPage" Text="Dialog form"/>
  <StrRes Name="obRepPage" Text="Report page"/>
  <StrRes Name="obReport" Text="Report object"/>
  <StrRes Name="obRich" Text="Rich text object"/>
  <StrRes Name="obOLE" Text="OLE object"/>
  <StrRes Name="obChBox" Text="Check box object"/>
  <StrRes Name="obChart" Text="Chart object"/>
  <StrRes Name="obBarC" Text="Barcode object"/>
  <StrRes Name="obCross" Text="Cross-tab object"/>
  <StrRes Name="obDBCross" Text="DB cross-tab object"/>
  <StrRes Name="obGrad" Text="Gradient object"/>
  <StrRes Name="obDMPText" Text="Dot-matrix text object"/>
  <StrRes Name="obDMPLine" Text="Dot-matrix line object"/>
  <StrRes Name="obDMPCmd" Text="Dot-matrix command object"/>
  <StrRes Name="obBDEDB" Text="BDE database"/>
  <StrRes Name="obBDETb" Text="BDE table"/>
  <StrRes Name="obBDEQ" Text="BDE query"/>
  <StrRes Name="obBDEComps" Text="BDE components"/>
  <StrRes Name="obIBXDB" Text="IBX database"/>
  <StrRes Name="obIBXTb" Text="IBX table"/>
  <StrRes Name="obIBXQ" Text="IBX query"/>
  <StrRes Name="obIBXComps" Text="IBX components"/>
  <StrRes Name="obADODB" Text="ADO database"/>
  <StrRes Name="obADOTb" Text="ADO table"/>
  <StrRes Name="obADOQ" Text="ADO query"/>
  <StrRes Name="obADOComps" Text="ADO components"/>
  <StrRes Name="obDBXDB" Text="DBX database"/>
  <StrRes Name="obDBXTb" Text="DBX table"/>
  <StrRes Name="obDBXQ" Text="DBX query"/>
  <StrRes Name="obDBXComps" Text="DBX components"/>
  <StrRes Name="obFIBDB" Text="FIB database"/>
  <StrRes Name="obFIBTb" Text="FIB table"/>
  <StrRes Name="obFIBQ" Text="FIB query"/>
  <StrRes Name="obFIBComps" Text="FIB components"/>
  <StrRes Name="ctString" Text="String"/>
  <StrRes Name="ctDate" Text="Date and time"/>
  <StrRes Name="ctConv" Text="Conversion"/>
  <StrRes Name="ctFormat" Text="Formatting"/>
  <StrRes Name="ctMath" Text="Mathematical"/>
  <StrRes Name="ctOther" Text="Other"/>
  <StrRes Name="IntToStr" Text="Converts an integer value to a string"/>
  <StrRes Name="FloatToStr" Text="Converts a floating-point value to a string"/>
  <StrRes Name="DateToStr" Text="Converts a date value to a string"/>
  <StrRes Name="TimeToStr" Text="Converts a time value to a string"/>
  <StrRes Name="DateTimeToStr" Text="Converts a date-and-time value to a string"/>
  <StrRes Name="VarToStr" Text="Converts a variant value to a string"/>
  <StrRes Name="StrToInt" Text="Converts a string to an integer value"/>
  <StrRes Name="StrToInt64" Text="Converts a string to a 64-bit integer value"/>
  <StrRes Name="StrToFloat" Text="Converts a string to a floating-point value"/>
  <StrRes Name="StrToDate" Text="Converts a string to a date value"/>
  <StrRes Name="StrToTime" Text="Converts a string to a time value"/>
  <StrRes Name="StrToDateTime" Text="Converts a string to a date-and-time value"/>
  <StrRes Name="Format" Text="Formats an array of arguments by a format string"/>
  <StrRes Name="FormatFloat" Text="Formats a floating-point value by a format string"/>
  <StrRes Name="FormatDateTime" Text="Formats a date-and-time value by a format string"/>
  <StrRes Name="FormatMaskText" Text="Formats a string by an edit mask"/>
  <StrRes Name="EncodeDate" Text="Makes a date value from year, month and day"/>
  <StrRes Name="DecodeDate" Text="Splits a date value into year, month and day"/>
  <StrRes Name="EncodeTime" Text="Makes a time value from hours, minutes, seconds and milliseconds"/>
  <StrRes Name="DecodeTime" Text="Splits a time value into hours, minutes, seconds and milliseconds"/>
  <StrRes Name="Date" Text="Returns the current date"/>
  <StrRes Name="Time" Text="Returns the current time"/>
  <StrRes Name="Now" Text="Returns the current date and time"/>
  <StrRes Name="DayOfWeek" Text="Returns the day of the week of a date (1 is Sunday)"/>
  <StrRes Name="IsLeapYear" Text="Tells whether a year is a leap year"/>
  <StrRes Name="DaysInMonth" Text="Returns the number of days of a month"/>
  <StrRes Name="Length" Text="Returns the length of a string"/>
  <StrRes Name="Copy" Text="Returns a part of a string"/>
  <StrRes Name="Pos" Text="Returns the position of a substring in a string"/>
  <StrRes Name="Delete" Text="Deletes characters from a string"/>
  <StrRes Name="Insert" Text="Inserts a substring into a string"/>
  <StrRes Name="Uppercase" Text="Converts a string to upper case"/>
  <StrRes Name="Lowercase" Text="Converts a string to lower case"/>
  <StrRes Name="Trim" Text="Removes leading and trailing blanks from a string"/>
  <StrRes Name="NameCase" Text="Capitalises the first letter of every word of a string"/>
  <StrRes Name="CompareText" Text="Compares two strings without regard to case"/>
  <StrRes Name="Chr" Text="Converts an integer value to a character"/>
  <StrRes Name="Ord" Text="Returns the code of a character"/>
  <StrRes Name="SetLength" Text="Sets the length of a string"/>
  <StrRes Name="Round" Text="Rounds a floating-point value to the nearest integer"/>
  <StrRes Name="Trunc" Text="Truncates a floating-point value to an integer"/>
  <StrRes Name="Int" Text="Returns the integer part of a floating-point value"/>
  <StrRes Name="Frac" Text="Returns the fractional part of a floating-point value"/>
  <StrRes Name="Sqrt" Text="Returns the square root"/>
  <StrRes Name="Abs" Text="Returns the absolute value"/>
  <StrRes Name="Sin" Text="Returns the sine"/>
  <StrRes Name="Cos" Text="Returns the cosine"/>
  <StrRes Name="ArcTan" Text="Returns the arctangent"/>
  <StrRes Name="Tan" Text="Returns the tangent"/>
  <StrRes Name="Exp" Text="Returns e raised to a power"/>
  <StrRes Name="Ln" Text="Returns the natural logarithm"/>
  <StrRes Name="Pi" Text="Returns the number pi, 3.1415926..."/>
  <StrRes Name="Inc" Text="Increments a variable by one"/>
  <StrRes Name="Dec" Text="Decrements a variable by one"/>
  <StrRes Name="RaiseException" Text="Raises an exception"/>
  <StrRes Name="ShowMessage" Text="Shows a message box"/>
  <StrRes Name="Randomize" Text="Initialises the random number generator"/>
  <StrRes Name="Random" Text="Returns a random number"/>
  <StrRes Name="ValidInt" Text="Tells whether a string is a valid integer"/>
  <StrRes Name="ValidFloat" Text="Tells whether a string is a valid floating-point number"/>
  <StrRes Name="ValidDate" Text="Tells whether a string is a valid date"/>
  <StrRes Name="IIF" Text="Returns the first value when the condition is true, else the second"/>
  <StrRes Name="Get" Text="Returns the value of a variable"/>
  <StrRes Name="Set" Text="Sets the value of a variable"/>
  <StrRes Name="InputBox" Text="Shows an input box and returns the string entered"/>
  <StrRes Name="InputQuery" Text="Shows an input box and returns True when OK is pressed"/>
  <StrRes Name="MessageDlg" Text="Shows a message dialog and returns the button pressed"/>
  <StrRes Name="CreateOleObject" Text="Creates an OLE object"/>
  <StrRes Name="VarArrayCreate" Text="Creates a variant array"/>
  <StrRes Name="VarType" Text="Returns the type of a variant value"/>
  <StrRes Name="DayOf" Text="Returns the day of a date"/>
  <StrRes Name="MonthOf" Text="Returns the month of a date"/>
  <StrRes Name="YearOf" Text="Returns the year of a date"/>
  <StrRes Name="wzDBConn" Text="New database connection wizard"/>
  <StrRes Name="wzDBTable" Text="New table wizard"/>
  <StrRes Name="wzDBQuery" Text="New query wizard"/>
  <StrRes Name="cpName" Text="Name"/>
  <StrRes Name="cpConnStr" Text="Connection string"/>
  <StrRes Name="ctAggregate" Text="Aggregate"/>
  <StrRes Name="Sum" Text="Calculates the sum of the expression over the rows of the band"/>
  <StrRes Name="Avg" Text="Calculates the average of the expression over the rows of the band"/>
  <StrRes Name="Min" Text="Calculates the minimum of the expression over the rows of the band"/>
  <StrRes Name="Max" Text="Calculates the maximum of the expression over the rows of the band"/>
  <StrRes Name="Count" Text="Counts the rows of the band"/>
  <StrRes Name="bvKeepHeader" Text="Keep header together"/>
  <StrRes Name="startCreateNew" Text="Create a new report"/>
  <StrRes Name="startCreateBlank" Text="Create a blank report"/>
  <StrRes Name="startOpenReport" Text="Open a report"/>
  <StrRes Name="startOpenLast" Text="Open the last report"/>
  <StrRes Name="startEditAliases" Text="Edit connections"/>
  <StrRes Name="startHelp" Text="Help"/>
  <StrRes Name="dsColorOth" Text="Other..."/>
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
  <StrRes Name="obDataBases" Text="Databases"/>
  <StrRes Name="obTables" Text="Tables"/>
  <StrRes Name="obQueries" Text="Queries"/>
  <StrRes Name="crGroup" Text="Group"/>
  <StrRes Name="obCatBarcode" Text="Barcode"/>
  <StrRes Name="dtMore" Text="more..."/>
  <StrRes Name="vaNewCategory" Text="New Category"/>
  <StrRes Name="vaNewVariable" Text="New Variable"/>
  <StrRes Name="wtNotAccessible" Text="not accessible"/>
  <StrRes Name="wtDisabled" Text="disabled"/>
  <StrRes Name="dsStopReport" Text="The report is running. Stop it and close?"/>
  <StrRes Name="dsLayoutDamaged" Text="The designer's layout settings were damaged and have been reset to the default layout. The damaged settings were kept in %1."/>
  <StrRes Name="dsClipInvalid" Text="The clipboard text is not valid: "/>
  <StrRes Name="dsClipTooLarge" Text="The clipboard text is too large to paste (%1 characters, at most %2)"/>
  <StrRes Name="dsClipTooMany" Text="The clipboard holds more than %1 objects: nothing was pasted"/>
  <StrRes Name="dsReportRunning" Text="The report is running: no report can be opened, created, previewed or reloaded now. Wait until it ends or stop it first."/>
  <StrRes Name="8000" Text="Export to Excel"/>
  <StrRes Name="8001" Text="Styles"/>
  <StrRes Name="8002" Text="Pictures"/>
  <StrRes Name="8003" Text="Merge cells"/>
  <StrRes Name="8004" Text="Fast export"/>
  <StrRes Name="8005" Text="WYSIWYG"/>
  <StrRes Name="8006" Text="As text"/>
  <StrRes Name="8007" Text="Background"/>
  <StrRes Name="8008" Text="Open Excel after export"/>
  <StrRes Name="8009" Text="Excel file (*.xls)"/>
  <StrRes Name="8010" Text=".xls"/>
  <StrRes Name="8100" Text="Export to Excel XML"/>
  <StrRes Name="8101" Text="Styles"/>
  <StrRes Name="8102" Text="WYSIWYG"/>
  <StrRes Name="8103" Text="Background"/>
  <StrRes Name="8104" Text="Open Excel after export"/>
  <StrRes Name="8105" Text="Excel XML file (*.xls)"/>
  <StrRes Name="8106" Text=".xls"/>
  <StrRes Name="8200" Text="Export to HTML table"/>
  <StrRes Name="8201" Text="Open after export"/>
  <StrRes Name="8202" Text="Styles"/>
  <StrRes Name="8203" Text="Pictures"/>
  <StrRes Name="8204" Text="All in one folder"/>
  <StrRes Name="8205" Text="Fixed width"/>
  <StrRes Name="8206" Text="Page navigator"/>
  <StrRes Name="8207" Text="Multipage"/>
  <StrRes Name="8208" Text="Mozilla browser"/>
  <StrRes Name="8209" Text="Background"/>
  <StrRes Name="8210" Text="HTML file (*.html)"/>
  <StrRes Name="8211" Text=".html"/>
  <StrRes Name="8300" Text="Export to text (dot-matrix printer)"/>
  <StrRes Name="8301" Text="Preview on/off"/>
  <StrRes Name="8302" Text=" Export properties  "/>
  <StrRes Name="8303" Text="Page breaks"/>
  <StrRes Name="8304" Text="OEM code page"/>
  <StrRes Name="8305" Text="Empty lines"/>
  <StrRes Name="8306" Text="Leading spaces"/>
  <StrRes Name="8307" Text="Page numbers"/>
  <StrRes Name="8308" Text="Enter page numbers and/or page ranges, separated by commas. For example: 1,3,5-12"/>
  <StrRes Name="8309" Text=" Scaling "/>
  <StrRes Name="8310" Text="X scale"/>
  <StrRes Name="8311" Text="Y scale"/>
  <StrRes Name="8312" Text=" Frames "/>
  <StrRes Name="8313" Text="None"/>
  <StrRes Name="8314" Text="Simple"/>
  <StrRes Name="8315" Text="Graphic"/>
  <StrRes Name="8316" Text="OEM code page only"/>
  <StrRes Name="8317" Text="Print after export"/>
  <StrRes Name="8318" Text="Save settings"/>
  <StrRes Name="8319" Text=" Preview "/>
  <StrRes Name="8320" Text="Width:"/>
  <StrRes Name="8321" Text="Height:"/>
  <StrRes Name="8322" Text="Page"/>
  <StrRes Name="8323" Text="Zoom in"/>
  <StrRes Name="8324" Text="Zoom out"/>
  <StrRes Name="8325" Text="Text file (dot-matrix printer)(*.prn)"/>
  <StrRes Name="8326" Text=".prn"/>
  <StrRes Name="8400" Text="Export to RTF"/>
  <StrRes Name="8401" Text="Pictures"/>
  <StrRes Name="8402" Text="WYSIWYG"/>
  <StrRes Name="8403" Text="Open after export"/>
  <StrRes Name="8404" Text="RTF file (*.rtf)"/>
  <StrRes Name="8405" Text=".rtf"/>
  <StrRes Name="8406" Text="Page headers and footers"/>
  <StrRes Name="8407" Text="As text"/>
  <StrRes Name="8408" Text="As headers and footers"/>
  <StrRes Name="8409" Text="None"/>
  <StrRes Name="8410" Text="Continuous"/>
  <StrRes Name="8411" Text="Background"/>
  <StrRes Name="8500" Text="Export to picture"/>
  <StrRes Name="8501" Text="JPEG quality"/>
  <StrRes Name="8502" Text="Resolution (dpi)"/>
  <StrRes Name="8503" Text="Separate files"/>
  <StrRes Name="8504" Text="Monochrome"/>
  <StrRes Name="8505" Text="Crop pages"/>
  <StrRes Name="8600" Text="Export to text"/>
  <StrRes Name="8601" Text="Page breaks"/>
  <StrRes Name="8602" Text="WYSIWYG"/>
  <StrRes Name="8603" Text="Encoding"/>
  <StrRes Name="8604" Text="Open after export"/>
  <StrRes Name="8605" Text="Text file (*.txt)"/>
  <StrRes Name="8606" Text=".txt"/>
  <StrRes Name="8700" Text="Export to PDF"/>
  <StrRes Name="8701" Text="Compressed"/>
  <StrRes Name="8702" Text="Embedded fonts"/>
  <StrRes Name="8703" Text="Print optimized"/>
  <StrRes Name="8704" Text="Outline"/>
  <StrRes Name="8705" Text="Background"/>
  <StrRes Name="8706" Text="Open after export"/>
  <StrRes Name="8707" Text="PDF file (*.pdf)"/>
  <StrRes Name="8708" Text=".pdf"/>
  <StrRes Name="8709" Text="Transparency"/>
  <StrRes Name="8800" Text="Export to CSV"/>
  <StrRes Name="8801" Text="Separator"/>
  <StrRes Name="8802" Text="CSV file (*.csv)"/>
  <StrRes Name="8850" Text="Export to DBF"/>
  <StrRes Name="8851" Text="Field names"/>
  <StrRes Name="8852" Text="DBF file (*.dbf)"/>
  <StrRes Name="8853" Text=".dbf"/>
  <StrRes Name="8900" Text="Send by e-mail"/>
  <StrRes Name="8901" Text="E-mail"/>
  <StrRes Name="8902" Text="Account"/>
  <StrRes Name="8903" Text="Connection"/>
  <StrRes Name="8904" Text="Address"/>
  <StrRes Name="8905" Text="Attachment"/>
  <StrRes Name="8906" Text="Format"/>
  <StrRes Name="8907" Text="From address"/>
  <StrRes Name="8908" Text="From name"/>
  <StrRes Name="8909" Text="Host"/>
  <StrRes Name="8910" Text="Login"/>
  <StrRes Name="8911" Text="Mail"/>
  <StrRes Name="8912" Text="Message"/>
  <StrRes Name="8913" Text="Text"/>
  <StrRes Name="8914" Text="Organization"/>
  <StrRes Name="8915" Text="Password"/>
  <StrRes Name="8916" Text="Port"/>
  <StrRes Name="8917" Text="Remember properties"/>
  <StrRes Name="8918" Text="Required"/>
  <StrRes Name="8919" Text="Security"/>
  <StrRes Name="8920" Text="Signature"/>
  <StrRes Name="8921" Text="Build a signature"/>
  <StrRes Name="8922" Text="Subject"/>
  <StrRes Name="8923" Text="Best regards"/>
  <StrRes Name="8924" Text="Send mail to"/>
  <StrRes Name="8950" Text="Export to Office Open XML"/>
  <StrRes Name="8951" Text="Excel 2007 file (*.xlsx)"/>
  <StrRes Name="8952" Text="Word 2007 file (*.docx)"/>
  <StrRes Name="8953" Text="PowerPoint 2007 file (*.pptx)"/>
  <StrRes Name="8954" Text="Open after export"/>
  <StrRes Name="8960" Text="Information"/>
  <StrRes Name="8961" Text="Title"/>
  <StrRes Name="8962" Text="Author"/>
  <StrRes Name="8963" Text="Subject"/>
  <StrRes Name="8964" Text="Keywords"/>
  <StrRes Name="8965" Text="Creator"/>
  <StrRes Name="8966" Text="Producer"/>
  <StrRes Name="8967" Text="Security"/>
  <StrRes Name="8968" Text="Owner password"/>
  <StrRes Name="8969" Text="User password"/>
  <StrRes Name="8970" Text="Permissions"/>
  <StrRes Name="8971" Text="Print the document"/>
  <StrRes Name="8972" Text="Modify the document"/>
  <StrRes Name="8973" Text="Copy text and graphics"/>
  <StrRes Name="8974" Text="Add or modify text annotations"/>
  <StrRes Name="8975" Text="Document security"/>
  <StrRes Name="8976" Text="Viewer"/>
  <StrRes Name="8977" Text="Hide toolbar"/>
  <StrRes Name="8978" Text="Hide menu bar"/>
  <StrRes Name="8979" Text="Hide window user interface"/>
  <StrRes Name="8980" Text="Fit window"/>
  <StrRes Name="8981" Text="Center window"/>
  <StrRes Name="8982" Text="Print scaling"/>
  <StrRes Name="8983" Text="Options"/>
  <StrRes Name="8984" Text="Export"/>
  <StrRes Name="8985" Text="Page range"/>
  <StrRes Name="8986" Text="All pages"/>
  <StrRes Name="8987" Text="Current page"/>
  <StrRes Name="8988" Text="Pages:"/>
  <StrRes Name="8989" Text="Open after export"/>
  <StrRes Name="9000" Text="Exporting..."/>
  <StrRes Name="9001" Text="Export settings"/>
  <StrRes Name="9002" Text="Export to file"/>
  <StrRes Name="9003" Text="The file already exists. Overwrite it?"/>
  <StrRes Name="9004" Text="Cannot create the file %s"/>
  <StrRes Name="9101" Text="Export to HTML (layered)"/>
  <StrRes Name="9102" Text="HTML 4.0"/>
  <StrRes Name="9103" Text="HTML 5"/>
  <StrRes Name="9104" Text="Single file"/>
  <StrRes Name="9105" Text="Separate files"/>
  <StrRes Name="9106" Text="Embedded pictures"/>
  <StrRes Name="9107" Text="Page navigator"/>
  <StrRes Name="9108" Text="Frames"/>
  <StrRes Name="9109" Text="Open after export"/>
  <StrRes Name="9110" Text="HTML file (*.html)"/>
  <StrRes Name="9111" Text=".html"/>
  <StrRes Name="9151" Text="Export to Excel 97/2000/XP"/>
  <StrRes Name="9152" Text="General"/>
  <StrRes Name="9153" Text="Page range"/>
  <StrRes Name="9154" Text="All pages"/>
  <StrRes Name="9155" Text="Current page"/>
  <StrRes Name="9156" Text="Pages:"/>
  <StrRes Name="9157" Text="Sheets"/>
  <StrRes Name="9158" Text="One sheet per page"/>
  <StrRes Name="9159" Text="All pages in one sheet"/>
  <StrRes Name="9160" Text="Author"/>
  <StrRes Name="9161" Text="Comment"/>
  <StrRes Name="9162" Text="Keywords"/>
  <StrRes Name="9163" Text="Revision"/>
  <StrRes Name="9164" Text="Application"/>
  <StrRes Name="9165" Text="Subject"/>
  <StrRes Name="9166" Text="Category"/>
  <StrRes Name="9167" Text="Company"/>
  <StrRes Name="9168" Text="Title"/>
  <StrRes Name="9169" Text="Manager"/>
  <StrRes Name="9170" Text="Options"/>
  <StrRes Name="9171" Text="Create file automatically"/>
  <StrRes Name="9172" Text="Open after export"/>
  <StrRes Name="9173" Text="Export pictures"/>
  <StrRes Name="9174" Text="Cell formats"/>
  <StrRes Name="9175" Text="Grid lines"/>
  <StrRes Name="9176" Text="Freeze the header"/>
  <StrRes Name="9177" Text="Compressed"/>
  <StrRes Name="9178" Text="Formulas"/>
  <StrRes Name="9179" Text="Security"/>
  <StrRes Name="9180" Text="Password"/>
  <StrRes Name="9181" Text="Confirm password"/>
  <StrRes Name="9182" Text="The passwords do not match"/>
  <StrRes Name="9183" Text="Excel 97/2000/XP file (*.xls)"/>
  <StrRes Name="9184" Text=".xls"/>
  <StrRes Name="9200" Text="Export to SVG"/>
  <StrRes Name="9201" Text="Separate files"/>
  <StrRes Name="9203" Text="Embedded pictures"/>
  <StrRes Name="9300" Text="Export to XPS"/>
  <StrRes Name="9301" Text="XPS file (*.xps)"/>
  <StrRes Name="9302" Text=".xps"/>
  <StrRes Name="9303" Text="Open after export"/>
  <StrRes Name="9304" Text="Compressed"/>
  <StrRes Name="9400" Text="Export to Open Document"/>
  <StrRes Name="9401" Text="Spreadsheet"/>
  <StrRes Name="9402" Text="Text document"/>
  <StrRes Name="9403" Text="WYSIWYG"/>
  <StrRes Name="9404" Text="Background"/>
  <StrRes Name="9405" Text="Creator"/>
  <StrRes Name="9406" Text="Open after export"/>
  <StrRes Name="9512" Text="Page headers and footers"/>
  <StrRes Name="9513" Text="Data only"/>
  <StrRes Name="RTFexport" Text="RTF file"/>
  <StrRes Name="BMPexport" Text="BMP image"/>
  <StrRes Name="JPEGexport" Text="JPEG image"/>
  <StrRes Name="TIFFexport" Text="TIFF image"/>
  <StrRes Name="TextExport" Text="Text (dot-matrix printer)"/>
  <StrRes Name="XlsOLEexport" Text="Excel table (OLE)"/>
  <StrRes Name="HTMLexport" Text="HTML file"/>
  <StrRes Name="XlsXMLexport" Text="Excel table (XML)"/>
  <StrRes Name="PDFexport" Text="PDF file"/>
  <StrRes Name="ProgressWait" Text="Please wait"/>
  <StrRes Name="ProgressRows" Text="Setting up rows"/>
  <StrRes Name="ProgressColumns" Text="Setting up columns"/>
  <StrRes Name="ProgressStyles" Text="Setting up styles"/>
  <StrRes Name="ProgressObjects" Text="Exporting objects"/>
  <StrRes Name="TIFFexportFilter" Text="TIFF image (*.tif)|*.tif"/>
  <StrRes Name="BMPexportFilter" Text="BMP image (*.bmp)|*.bmp"/>
  <StrRes Name="JPEGexportFilter" Text="JPEG image (*.jpg)|*.jpg"/>
  <StrRes Name="HTMLNavFirst" Text="First"/>
  <StrRes Name="HTMLNavPrev" Text="Previous"/>
  <StrRes Name="HTMLNavNext" Text="Next"/>
  <StrRes Name="HTMLNavLast" Text="Last"/>
  <StrRes Name="HTMLNavRefresh" Text="Refresh"/>
  <StrRes Name="HTMLNavPrint" Text="Print"/>
  <StrRes Name="HTMLNavTotal" Text="Total pages"/>
  <StrRes Name="SimpleTextExport" Text="Text file"/>
  <StrRes Name="CSVExport" Text="CSV file"/>
  <StrRes Name="EmailExport" Text="E-mail"/>
  <StrRes Name="QuorviFile" Text="Quorvi report file"/>
  <StrRes Name="GifexportFilter" Text="GIF image (*.gif)|*.gif"/>
  <StrRes Name="GIFexport" Text="GIF image"/>
  <StrRes Name="ODSExportFilter" Text="Open Document spreadsheet (*.ods)|*.ods"/>
  <StrRes Name="ODSExport" Text="Open Document spreadsheet"/>
  <StrRes Name="ODTExportFilter" Text="Open Document text (*.odt)|*.odt"/>
  <StrRes Name="ODTExport" Text="Open Document text"/>
  <StrRes Name="expMailAddr" Text="Recipient address; separate several addresses with &#34;;&#34;"/>
  <StrRes Name="PNGexport" Text="PNG image"/>
  <StrRes Name="EMFexport" Text="EMF image"/>
  <StrRes Name="PNGexportFilter" Text="PNG image (*.png)|*.png"/>
  <StrRes Name="EMFexportFilter" Text="EMF image (*.emf)|*.emf"/>
  <StrRes Name="BiffCol" Text="Column %d"/>
  <StrRes Name="BiffRow" Text="Row %d"/>
  <StrRes Name="BiffCell" Text="Cell"/>
  <StrRes Name="BiffImg" Text="Picture"/>
  <StrRes Name="xProto" Text="Prototype"/>
  <StrRes Name="xBlank" Text="Blank"/>
  <StrRes Name="HTMLExtension" Text=".html"/>
  <StrRes Name="SVGDescription" Text="SVG file"/>
  <StrRes Name="SVGFilter" Text="SVG file (*.svg)|*.svg"/>
  <StrRes Name="SVGExtension" Text=".svg"/>
</Resources>
