<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <uses unit="lib1.js">
      <program>
        <compoundstmt pos="1:1">
          <var pos="1:5">
            <ident text="u1" pos="1:7"/>
            <init pos="1:8">
              <expr pos="1:10" pos1="1:11">
                <number text="1" pos="1:11"/>
              </expr>
            </init>
          </var>
        </compoundstmt>
        <types/>
      </program>
    </uses>
    <var pos="2:5">
      <ident text="i" pos="2:6"/>
    </var>
    <var pos="2:8">
      <ident text="j" pos="2:9"/>
      <init pos="2:10">
        <expr pos="2:12" pos1="2:13">
          <number text="2" pos="2:13"/>
        </expr>
      </init>
    </var>
    <var pos="2:15">
      <ident text="m" pos="2:16"/>
      <array pos="2:16">
        <dim pos="2:17">
          <expr pos="2:17" pos1="2:18">
            <number text="3" pos="2:18"/>
          </expr>
        </dim>
        <dim pos="2:20">
          <expr pos="2:20" pos1="2:21">
            <number text="2" pos="2:21"/>
          </expr>
        </dim>
      </array>
    </var>
    <var pos="3:5">
      <ident text="s" pos="3:6"/>
      <init pos="3:7">
        <expr pos="3:9" pos1="3:15">
          <string text="'a&#34;b'" pos="3:15"/>
        </expr>
      </init>
    </var>
    <function pos="4:1">
      <name text="Twice" pos="4:15"/>
      <parameters pos="4:15">
        <var pos="4:16">
          <ident text="x" pos="4:17"/>
        </var>
        <var pos="4:19">
          <varparam text="&#38;" pos="4:20"/>
          <ident text="y" pos="4:21"/>
        </var>
      </parameters>
      <compoundstmt pos="6:3">
        <assignstmt pos="6:3">
          <dsgn pos="6:3">
            <node text="y" pos="6:4"/>
          </dsgn>
          <expr pos="6:7" pos1="6:14">
            <dsgn pos="6:7">
              <node text="x" pos="6:8"/>
            </dsgn>
            <op text="*" pos="6:10"/>
            <number text="2.5" pos="6:14"/>
          </expr>
        </assignstmt>
        <return pos="7:3">
          <expr pos="7:10" pos1="7:15">
            <dsgn pos="7:10">
              <node text="x" pos="7:11"/>
            </dsgn>
            <op text="+" pos="7:13"/>
            <number text="1" pos="7:15"/>
          </expr>
        </return>
      </compoundstmt>
    </function>
    <assignstmt pos="9:1">
      <dsgn pos="9:1">
        <node text="i" pos="9:2"/>
      </dsgn>
      <expr pos="9:5" pos1="9:9">
        <number text="$1F" pos="9:9"/>
      </expr>
    </assignstmt>
    <ifstmt pos="10:1">
      <expr pos="10:5" pos1="10:23">
        <dsgn pos="10:5">
          <node text="i" pos="10:6"/>
        </dsgn>
        <op text="&#62;" pos="10:8"/>
        <number text="1" pos="10:10"/>
        <op text="and" pos="10:13"/>
        <op text="not" pos="10:15"/>
        <op text="(" pos="10:16"/>
        <expr pos="10:16" pos1="10:22">
          <dsgn pos="10:16">
            <node text="j" pos="10:17"/>
          </dsgn>
          <op text="&#60;=" pos="10:20"/>
          <number text="2" pos="10:22"/>
        </expr>
        <op text=")" pos="10:23"/>
      </expr>
      <thenstmt pos="10:25">
        <assignstmt pos="10:25">
          <dsgn pos="10:25">
            <node text="i" pos="10:26"/>
          </dsgn>
          <modificator text="-" pos="10:28"/>
          <expr pos="10:30" pos1="10:31">
            <number text="1" pos="10:31"/>
          </expr>
        </assignstmt>
      </thenstmt>
      <elsestmt pos="10:38">
        <compoundstmt pos="10:40">
          <assignstmt pos="10:40">
            <dsgn pos="10:40">
              <node text="j" pos="10:41"/>
            </dsgn>
            <expr pos="10:44" pos1="10:46">
              <op text="unminus" pos="10:45"/>
              <dsgn pos="10:45">
                <node text="i" pos="10:46"/>
              </dsgn>
            </expr>
          </assignstmt>
        </compoundstmt>
      </elsestmt>
    </ifstmt>
    <casestmt pos="11:1">
      <expr pos="11:9" pos1="11:10">
        <dsgn pos="11:9">
          <node text="i" pos="11:10"/>
        </dsgn>
      </expr>
      <caseselector pos="12:3">
        <set pos="12:8">
          <expr pos="12:8" pos1="12:9">
            <number text="1" pos="12:9"/>
          </expr>
          <expr pos="12:11" pos1="12:12">
            <number text="3" pos="12:12"/>
          </expr>
          <range text="." pos="12:14"/>
          <expr pos="12:14" pos1="12:15">
            <number text="5" pos="12:15"/>
          </expr>
        </set>
        <callstmt pos="12:17">
          <dsgn pos="12:17">
            <node text="WriteLn" pos="12:24"/>
            <expr pos="12:25" pos1="12:28">
              <string text="'a'" pos="12:28"/>
            </expr>
          </dsgn>
        </callstmt>
      </caseselector>
      <caseselector pos="13:3">
        <set pos="13:8">
          <expr pos="13:8" pos1="13:9">
            <number text="6" pos="13:9"/>
          </expr>
        </set>
        <compoundstmt pos="13:13"/>
      </caseselector>
      <callstmt pos="14:12">
        <dsgn pos="14:12">
          <node text="WriteLn" pos="14:19"/>
          <expr pos="14:20" pos1="14:23">
            <string text="'b'" pos="14:23"/>
          </expr>
        </dsgn>
      </callstmt>
    </casestmt>
    <repeatstmt pos="16:1">
      <compoundstmt pos="16:6">
        <callstmt pos="16:6">
          <dsgn pos="16:6">
            <node text="i" pos="16:7"/>
          </dsgn>
          <modificator text="+" pos="16:9"/>
        </callstmt>
        <ifstmt pos="16:11">
          <expr pos="16:15" pos1="16:21">
            <dsgn pos="16:15">
              <node text="i" pos="16:16"/>
            </dsgn>
            <op text="=" pos="16:19"/>
            <number text="3" pos="16:21"/>
          </expr>
          <thenstmt pos="16:23">
            <continue pos="16:23"/>
          </thenstmt>
        </ifstmt>
      </compoundstmt>
      <expr pos="16:42" pos1="16:48">
        <dsgn pos="16:42">
          <node text="i" pos="16:43"/>
        </dsgn>
        <op text="&#60;" pos="16:45"/>
        <number text="10" pos="16:48"/>
      </expr>
      <inverse text="" pos="16:48"/>
    </repeatstmt>
    <whilestmt pos="17:1">
      <expr pos="17:8" pos1="17:13">
        <dsgn pos="17:8">
          <node text="i" pos="17:9"/>
        </dsgn>
        <op text="&#62;" pos="17:11"/>
        <number text="0" pos="17:13"/>
      </expr>
      <compoundstmt pos="17:17">
        <assignstmt pos="17:17">
          <dsgn pos="17:17">
            <node text="i" pos="17:18"/>
          </dsgn>
          <expr pos="17:21" pos1="17:26">
            <dsgn pos="17:21">
              <node text="i" pos="17:22"/>
            </dsgn>
            <op text="/" pos="17:24"/>
            <number text="2" pos="17:26"/>
          </expr>
        </assignstmt>
        <ifstmt pos="17:28">
          <expr pos="17:32" pos1="17:38">
            <dsgn pos="17:32">
              <node text="i" pos="17:33"/>
            </dsgn>
            <op text="&#60;&#62;" pos="17:36"/>
            <number text="1" pos="17:38"/>
          </expr>
          <thenstmt pos="17:40">
            <break pos="17:40"/>
          </thenstmt>
        </ifstmt>
      </compoundstmt>
    </whilestmt>
    <cppforstmt pos="18:1">
      <assignstmt pos="18:6">
        <dsgn pos="18:6">
          <node text="i" pos="18:7"/>
        </dsgn>
        <expr pos="18:10" pos1="18:11">
          <number text="0" pos="18:11"/>
        </expr>
      </assignstmt>
      <expr pos="18:13" pos1="18:19">
        <dsgn pos="18:13">
          <node text="i" pos="18:14"/>
        </dsgn>
        <op text="&#60;" pos="18:16"/>
        <number text="10" pos="18:19"/>
      </expr>
      <callstmt pos="18:21">
        <dsgn pos="18:21">
          <node text="i" pos="18:22"/>
        </dsgn>
        <modificator text="+" pos="18:24"/>
      </callstmt>
      <assignstmt pos="18:26">
        <dsgn pos="18:26">
          <node text="s" pos="18:27"/>
          <node text="[" pos="18:28"/>
          <expr pos="18:28" pos1="18:29">
            <number text="1" pos="18:29"/>
          </expr>
        </dsgn>
        <expr pos="18:33" pos1="18:36">
          <string text="'x'" pos="18:36"/>
        </expr>
      </assignstmt>
    </cppforstmt>
    <trystmt pos="19:1">
      <compoundstmt pos="19:7">
        <callstmt pos="19:7">
          <dsgn pos="19:7">
            <node text="Twice" pos="19:12"/>
            <expr pos="19:13" pos1="19:14">
              <dsgn pos="19:13">
                <node text="i" pos="19:14"/>
              </dsgn>
            </expr>
            <expr pos="19:16" pos1="19:17">
              <dsgn pos="19:16">
                <node text="j" pos="19:17"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
      <finallystmt pos="19:30">
        <compoundstmt pos="19:32">
          <callstmt pos="19:32">
            <dsgn pos="19:32">
              <node text="WriteLn" pos="19:39"/>
              <expr pos="19:40" pos1="19:43">
                <string text="'f'" pos="19:43"/>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </finallystmt>
    </trystmt>
    <trystmt pos="20:1">
      <compoundstmt pos="20:7">
        <assignstmt pos="20:7">
          <dsgn pos="20:7">
            <node text="i" pos="20:8"/>
          </dsgn>
          <expr pos="20:11" pos1="20:16">
            <dsgn pos="20:11">
              <node text="i" pos="20:12"/>
            </dsgn>
            <op text="mod" pos="20:14"/>
            <number text="0" pos="20:16"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <exceptstmt pos="20:27">
        <compoundstmt pos="20:29">
          <callstmt pos="20:29">
            <dsgn pos="20:29">
              <node text="WriteLn" pos="20:36"/>
              <expr pos="20:37" pos1="20:53">
                <dsgn pos="20:37">
                  <node text="ExceptionMessage" pos="20:53"/>
                </dsgn>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </exceptstmt>
    </trystmt>
    <with pos="21:1">
      <dsgn pos="21:7">
        <node text="Memo1" pos="21:12"/>
      </dsgn>
      <compoundstmt pos="21:16">
        <callstmt pos="21:16">
          <dsgn pos="21:16">
            <node text="Add" pos="21:19"/>
            <expr pos="21:20" pos1="21:24">
              <dsgn pos="21:20">
                <node text="Text" pos="21:24"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
    </with>
    <var pos="22:5">
      <ident text="list" pos="22:9"/>
      <init pos="22:10">
        <expr pos="22:12" pos1="22:29">
          <new pos="22:12">
            <dsgn pos="22:16">
              <node text="TStringList" pos="22:27"/>
            </dsgn>
          </new>
        </expr>
      </init>
    </var>
    <delete pos="23:1">
      <dsgn pos="23:8">
        <node text="list" pos="23:12"/>
      </dsgn>
    </delete>
    <assignstmt pos="24:1">
      <dsgn pos="24:1">
        <node text="m" pos="24:2"/>
        <node text="[" pos="24:3"/>
        <expr pos="24:3" pos1="24:4">
          <number text="1" pos="24:4"/>
        </expr>
        <expr pos="24:6" pos1="24:7">
          <number text="0" pos="24:7"/>
        </expr>
      </dsgn>
      <expr pos="24:11" pos1="24:31">
        <dsgn pos="24:11">
          <node text="i" pos="24:12"/>
        </dsgn>
        <op text="shl" pos="24:15"/>
        <number text="2" pos="24:17"/>
        <op text="shr" pos="24:20"/>
        <number text="1" pos="24:22"/>
        <op text="xor" pos="24:24"/>
        <number text="3" pos="24:26"/>
        <op text="or" pos="24:29"/>
        <number text="4" pos="24:31"/>
      </expr>
    </assignstmt>
    <assignstmt pos="25:1">
      <dsgn pos="25:1">
        <node text="s" pos="25:2"/>
      </dsgn>
      <expr pos="25:5" pos1="25:22">
        <dsgn pos="25:21">
          <node text="Get" pos="25:21"/>
          <expr pos="25:21">
            <string text="'DataSet.&#34;Field&#34;'" pos="25:21"/>
          </expr>
        </dsgn>
      </expr>
    </assignstmt>
  </compoundstmt>
  <types/>
</program>
