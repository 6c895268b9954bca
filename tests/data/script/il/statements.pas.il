<?xml version="1.0"?>
<program>
  <const pos="4:3">
    <ident text="Limit" pos="4:8"/>
    <expr pos="4:11" pos1="4:13">
      <number text="10" pos="4:13"/>
    </expr>
  </const>
  <const pos="5:3">
    <ident text="Title" pos="5:8"/>
    <expr pos="5:11" pos1="5:28">
      <string text="'It's '" pos="5:19"/>
      <op text="+" pos="5:21"/>
      <string text="'AB'" pos="5:28"/>
    </expr>
  </const>
  <var pos="7:3">
    <ident text="i" pos="7:4"/>
    <ident text="j" pos="7:7"/>
    <type text="Integer" pos="7:16"/>
  </var>
  <var pos="8:3">
    <ident text="s" pos="8:4"/>
    <type text="String" pos="8:12"/>
    <init pos="8:13">
      <expr pos="8:15" pos1="8:20">
        <string text="'abc'" pos="8:20"/>
      </expr>
    </init>
  </var>
  <var pos="9:3">
    <ident text="m" pos="9:4"/>
    <array pos="9:6">
      <dim pos="9:12">
        <expr pos="9:12" pos1="9:13">
          <number text="1" pos="9:13"/>
        </expr>
        <expr pos="9:15" pos1="9:16">
          <number text="3" pos="9:16"/>
        </expr>
      </dim>
      <dim pos="9:18">
        <expr pos="9:18" pos1="9:19">
          <number text="0" pos="9:19"/>
        </expr>
        <expr pos="9:21" pos1="9:22">
          <number text="1" pos="9:22"/>
        </expr>
      </dim>
    </array>
    <type text="Integer" pos="9:34"/>
  </var>
  <var pos="10:3">
    <ident text="v" pos="10:4"/>
    <array pos="10:6"/>
    <type text="Variant" pos="10:22"/>
  </var>
  <procedure pos="12:1">
    <name text="Swap" pos="12:15"/>
    <parameters pos="12:15">
      <varparams pos="12:16"/>
      <var pos="12:20">
        <ident text="a" pos="12:21"/>
        <ident text="b" pos="12:24"/>
        <type text="Integer" pos="12:33"/>
      </var>
      <var pos="12:41">
        <ident text="c" pos="12:42"/>
        <type text="Integer" pos="12:51"/>
      </var>
    </parameters>
    <var pos="13:5">
      <ident text="t" pos="13:6"/>
      <type text="Integer" pos="13:15"/>
    </var>
    <procedure pos="14:3">
      <name text="Inner" pos="14:18"/>
      <compoundstmt pos="15:3">
        <assignstmt pos="16:5">
          <dsgn pos="16:5">
            <node text="t" pos="16:6"/>
          </dsgn>
          <expr pos="16:10" pos1="16:15">
            <dsgn pos="16:10">
              <node text="t" pos="16:11"/>
            </dsgn>
            <op text="+" pos="16:13"/>
            <number text="1" pos="16:15"/>
          </expr>
        </assignstmt>
      </compoundstmt>
    </procedure>
    <compoundstmt pos="18:1">
      <assignstmt pos="19:3">
        <dsgn pos="19:3">
          <node text="t" pos="19:4"/>
        </dsgn>
        <expr pos="19:8" pos1="19:9">
          <dsgn pos="19:8">
            <node text="a" pos="19:9"/>
          </dsgn>
        </expr>
      </assignstmt>
      <assignstmt pos="19:11">
        <dsgn pos="19:11">
          <node text="a" pos="19:12"/>
        </dsgn>
        <expr pos="19:16" pos1="19:17">
          <dsgn pos="19:16">
            <node text="b" pos="19:17"/>
          </dsgn>
        </expr>
      </assignstmt>
      <assignstmt pos="19:19">
        <dsgn pos="19:19">
          <node text="b" pos="19:20"/>
        </dsgn>
        <expr pos="19:24" pos1="19:25">
          <dsgn pos="19:24">
            <node text="t" pos="19:25"/>
          </dsgn>
        </expr>
      </assignstmt>
      <callstmt pos="20:3">
        <dsgn pos="20:3">
          <node text="Inner" pos="20:8"/>
        </dsgn>
      </callstmt>
    </compoundstmt>
  </procedure>
  <function pos="23:1">
    <name text="Twice" pos="23:15"/>
    <parameters pos="23:15">
      <var pos="23:16">
        <ident text="x" pos="23:17"/>
        <type text="Extended" pos="23:27"/>
        <init pos="23:28">
          <expr pos="23:30" pos1="23:35">
            <number text="1.5e3" pos="23:35"/>
          </expr>
        </init>
      </var>
    </parameters>
    <type text="Extended" pos="23:46"/>
    <compoundstmt pos="24:1">
      <assignstmt pos="25:3">
        <dsgn pos="25:3">
          <node text="Result" pos="25:9"/>
        </dsgn>
        <expr pos="25:13" pos1="25:18">
          <dsgn pos="25:13">
            <node text="x" pos="25:14"/>
          </dsgn>
          <op text="*" pos="25:16"/>
          <number text="2" pos="25:18"/>
        </expr>
      </assignstmt>
      <exit pos="26:3"/>
    </compoundstmt>
  </function>
  <compoundstmt pos="29:1">
    <assignstmt pos="30:3">
      <dsgn pos="30:3">
        <node text="i" pos="30:4"/>
      </dsgn>
      <expr pos="30:8" pos1="30:11">
        <number text="$1F" pos="30:11"/>
      </expr>
    </assignstmt>
    <ifstmt pos="31:3">
      <expr pos="31:6" pos1="31:30">
        <op text="(" pos="31:7"/>
        <expr pos="31:7" pos1="31:12">
          <dsgn pos="31:7">
            <node text="i" pos="31:8"/>
          </dsgn>
          <op text="&#62;" pos="31:10"/>
          <number text="1" pos="31:12"/>
        </expr>
        <op text=")" pos="31:13"/>
        <op text="and" pos="31:17"/>
        <op text="not" pos="31:21"/>
        <op text="(" pos="31:23"/>
        <expr pos="31:23" pos1="31:29">
          <dsgn pos="31:23">
            <node text="j" pos="31:24"/>
          </dsgn>
          <op text="&#60;=" pos="31:27"/>
          <number text="2" pos="31:29"/>
        </expr>
        <op text=")" pos="31:30"/>
      </expr>
      <thenstmt pos="31:36">
        <assignstmt pos="31:36">
          <dsgn pos="31:36">
            <node text="i" pos="31:37"/>
          </dsgn>
          <expr pos="31:41" pos1="31:46">
            <dsgn pos="31:41">
              <node text="i" pos="31:42"/>
            </dsgn>
            <op text="-" pos="31:44"/>
            <number text="1" pos="31:46"/>
          </expr>
        </assignstmt>
      </thenstmt>
      <elsestmt pos="31:52">
        <compoundstmt pos="31:52">
          <assignstmt pos="31:58">
            <dsgn pos="31:58">
              <node text="j" pos="31:59"/>
            </dsgn>
            <expr pos="31:63" pos1="31:65">
              <op text="unminus" pos="31:64"/>
              <dsgn pos="31:64">
                <node text="i" pos="31:65"/>
              </dsgn>
            </expr>
          </assignstmt>
        </compoundstmt>
      </elsestmt>
    </ifstmt>
    <casestmt pos="32:3">
      <expr pos="32:8" pos1="32:9">
        <dsgn pos="32:8">
          <node text="i" pos="32:9"/>
        </dsgn>
      </expr>
      <caseselector pos="33:5">
        <set pos="33:5">
          <expr pos="33:5" pos1="33:6">
            <number text="1" pos="33:6"/>
          </expr>
          <expr pos="33:8" pos1="33:9">
            <number text="3" pos="33:9"/>
          </expr>
          <range text="." pos="33:10"/>
          <expr pos="33:11" pos1="33:12">
            <number text="5" pos="33:12"/>
          </expr>
        </set>
        <callstmt pos="33:14">
          <dsgn pos="33:14">
            <node text="WriteLn" pos="33:21"/>
            <expr pos="33:22" pos1="33:25">
              <string text="'a'" pos="33:25"/>
            </expr>
          </dsgn>
        </callstmt>
      </caseselector>
      <caseselector pos="34:5">
        <set pos="34:5">
          <expr pos="34:5" pos1="34:6">
            <number text="6" pos="34:6"/>
          </expr>
        </set>
      </caseselector>
      <callstmt pos="36:5">
        <dsgn pos="36:5">
          <node text="WriteLn" pos="36:12"/>
          <expr pos="36:13" pos1="36:16">
            <string text="'b'" pos="36:16"/>
          </expr>
        </dsgn>
      </callstmt>
    </casestmt>
    <repeatstmt pos="38:3">
      <assignstmt pos="38:10">
        <dsgn pos="38:10">
          <node text="i" pos="38:11"/>
        </dsgn>
        <expr pos="38:15" pos1="38:20">
          <dsgn pos="38:15">
            <node text="i" pos="38:16"/>
          </dsgn>
          <op text="+" pos="38:18"/>
          <number text="1" pos="38:20"/>
        </expr>
      </assignstmt>
      <ifstmt pos="38:22">
        <expr pos="38:25" pos1="38:30">
          <dsgn pos="38:25">
            <node text="i" pos="38:26"/>
          </dsgn>
          <op text="=" pos="38:28"/>
          <number text="3" pos="38:30"/>
        </expr>
        <thenstmt pos="38:36">
          <continue pos="38:36"/>
        </thenstmt>
      </ifstmt>
      <expr pos="38:52" pos1="38:62">
        <dsgn pos="38:52">
          <node text="i" pos="38:53"/>
        </dsgn>
        <op text="&#62;=" pos="38:56"/>
        <dsgn pos="38:57">
          <node text="Limit" pos="38:62"/>
        </dsgn>
      </expr>
    </repeatstmt>
    <whilestmt pos="39:3">
      <expr pos="39:9" pos1="39:14">
        <dsgn pos="39:9">
          <node text="i" pos="39:10"/>
        </dsgn>
        <op text="&#62;" pos="39:12"/>
        <number text="0" pos="39:14"/>
      </expr>
      <compoundstmt pos="39:18">
        <assignstmt pos="39:24">
          <dsgn pos="39:24">
            <node text="i" pos="39:25"/>
          </dsgn>
          <expr pos="39:29" pos1="39:36">
            <dsgn pos="39:29">
              <node text="i" pos="39:30"/>
            </dsgn>
            <op text="div" pos="39:34"/>
            <number text="2" pos="39:36"/>
          </expr>
        </assignstmt>
        <ifstmt pos="39:38">
          <expr pos="39:41" pos1="39:46">
            <dsgn pos="39:41">
              <node text="i" pos="39:42"/>
            </dsgn>
            <op text="=" pos="39:44"/>
            <number text="1" pos="39:46"/>
          </expr>
          <thenstmt pos="39:52">
            <break pos="39:52"/>
          </thenstmt>
        </ifstmt>
      </compoundstmt>
    </whilestmt>
    <forstmt pos="40:3">
      <ident text="j" pos="40:8"/>
      <expr pos="40:12" pos1="40:14">
        <number text="10" pos="40:14"/>
      </expr>
      <downto text="downto" pos="40:21"/>
      <expr pos="40:22" pos1="40:23">
        <number text="1" pos="40:23"/>
      </expr>
      <assignstmt pos="40:27">
        <dsgn pos="40:27">
          <node text="s" pos="40:28"/>
          <node text="[" pos="40:29"/>
          <expr pos="40:29" pos1="40:30">
            <number text="1" pos="40:30"/>
          </expr>
        </dsgn>
        <expr pos="40:35" pos1="40:38">
          <string text="'x'" pos="40:38"/>
        </expr>
      </assignstmt>
    </forstmt>
    <trystmt pos="41:3">
      <callstmt pos="42:5">
        <dsgn pos="42:5">
          <node text="Swap" pos="42:9"/>
          <expr pos="42:10" pos1="42:11">
            <dsgn pos="42:10">
              <node text="i" pos="42:11"/>
            </dsgn>
          </expr>
          <expr pos="42:13" pos1="42:14">
            <dsgn pos="42:13">
              <node text="j" pos="42:14"/>
            </dsgn>
          </expr>
          <expr pos="42:16" pos1="42:17">
            <number text="3" pos="42:17"/>
          </expr>
        </dsgn>
      </callstmt>
      <finallystmt pos="44:5">
        <callstmt pos="44:5">
          <dsgn pos="44:5">
            <node text="WriteLn" pos="44:12"/>
            <expr pos="44:13" pos1="44:16">
              <string text="'f'" pos="44:16"/>
            </expr>
          </dsgn>
        </callstmt>
      </finallystmt>
    </trystmt>
    <trystmt pos="46:3">
      <assignstmt pos="47:5">
        <dsgn pos="47:5">
          <node text="i" pos="47:6"/>
        </dsgn>
        <expr pos="47:10" pos1="47:17">
          <dsgn pos="47:10">
            <node text="i" pos="47:11"/>
          </dsgn>
          <op text="mod" pos="47:15"/>
          <number text="0" pos="47:17"/>
        </expr>
      </assignstmt>
      <exceptstmt pos="49:5">
        <callstmt pos="49:5">
          <dsgn pos="49:5">
            <node text="WriteLn" pos="49:12"/>
            <expr pos="49:13" pos1="49:29">
              <dsgn pos="49:13">
                <node text="ExceptionMessage" pos="49:29"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </exceptstmt>
    </trystmt>
    <with pos="51:3">
      <dsgn pos="51:8">
        <node text="Memo1" pos="51:13"/>
      </dsgn>
      <dsgn pos="51:15">
        <node text="Memo1" pos="51:20"/>
        <node text="Lines" pos="51:26"/>
      </dsgn>
      <callstmt pos="51:30">
        <dsgn pos="51:30">
          <node text="Add" pos="51:33"/>
          <expr pos="51:34" pos1="51:38">
            <dsgn pos="51:34">
              <node text="Text" pos="51:38"/>
            </dsgn>
          </expr>
        </dsgn>
      </callstmt>
    </with>
    <assignstmt pos="52:3">
      <dsgn pos="52:3">
        <node text="s" pos="52:4"/>
      </dsgn>
      <expr pos="52:8" pos1="52:48">
        <dsgn pos="52:27">
          <node text="Get" pos="52:27"/>
          <expr pos="52:27">
            <string text="'DataSet.&#34;Field&#60;1&#62;&#34;'" pos="52:27"/>
          </expr>
        </dsgn>
        <op text="+" pos="52:30"/>
        <dsgn pos="52:47">
          <node text="Get" pos="52:47"/>
          <expr pos="52:47">
            <string text="'Report.Value[1]'" pos="52:47"/>
          </expr>
        </dsgn>
      </expr>
    </assignstmt>
    <assignstmt pos="53:3">
      <dsgn pos="53:3">
        <node text="m" pos="53:4"/>
        <node text="[" pos="53:5"/>
        <expr pos="53:5" pos1="53:6">
          <number text="1" pos="53:6"/>
        </expr>
        <expr pos="53:8" pos1="53:9">
          <number text="0" pos="53:9"/>
        </expr>
      </dsgn>
      <expr pos="53:14" pos1="53:38">
        <dsgn pos="53:14">
          <node text="i" pos="53:15"/>
        </dsgn>
        <op text="shl" pos="53:19"/>
        <number text="2" pos="53:21"/>
        <op text="shr" pos="53:25"/>
        <number text="1" pos="53:27"/>
        <op text="xor" pos="53:31"/>
        <number text="3" pos="53:33"/>
        <op text="or" pos="53:36"/>
        <number text="4" pos="53:38"/>
      </expr>
    </assignstmt>
    <ifstmt pos="54:3">
      <expr pos="54:6" pos1="54:23">
        <dsgn pos="54:6">
          <node text="i" pos="54:7"/>
        </dsgn>
        <op text="in" pos="54:10"/>
        <set pos="54:12">
          <expr pos="54:12" pos1="54:13">
            <number text="1" pos="54:13"/>
          </expr>
          <expr pos="54:15" pos1="54:16">
            <number text="2" pos="54:16"/>
          </expr>
          <expr pos="54:18" pos1="54:19">
            <number text="5" pos="54:19"/>
          </expr>
          <range text="." pos="54:20"/>
          <expr pos="54:21" pos1="54:22">
            <number text="7" pos="54:22"/>
          </expr>
        </set>
      </expr>
      <thenstmt pos="54:29">
        <callstmt pos="54:29">
          <dsgn pos="54:29">
            <node text="WriteLn" pos="54:36"/>
            <expr pos="54:37" pos1="54:42">
              <dsgn pos="54:37">
                <addr text="@" pos="54:38"/>
                <node text="Swap" pos="54:42"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </thenstmt>
    </ifstmt>
    <ifstmt pos="55:3">
      <expr pos="55:6" pos1="55:18">
        <dsgn pos="55:6">
          <node text="i" pos="55:7"/>
        </dsgn>
        <op text="is" pos="55:10"/>
        <dsgn pos="55:11">
          <node text="TObject" pos="55:18"/>
        </dsgn>
      </expr>
      <thenstmt pos="55:24">
        <assignstmt pos="55:24">
          <dsgn pos="55:24">
            <node text="j" pos="55:25"/>
          </dsgn>
          <expr pos="55:29" pos1="55:46">
            <dsgn pos="55:29">
              <node text="Twice" pos="55:34"/>
              <expr pos="55:35" pos1="55:36">
                <number text="2" pos="55:36"/>
              </expr>
            </dsgn>
            <op text="/" pos="55:39"/>
            <number text="4" pos="55:41"/>
            <op text="&#60;&#62;" pos="55:44"/>
            <number text="1" pos="55:46"/>
          </expr>
        </assignstmt>
      </thenstmt>
    </ifstmt>
  </compoundstmt>
  <types/>
</program>
