<?xml version="1.0"?>
<program>
  <uses unit="lib2.zpp">
    <program>
      <var pos="1:1">
        <type text="int" pos="1:4"/>
        <ident text="u2" pos="1:7"/>
      </var>
      <compoundstmt pos="2:1">
        <assignstmt pos="3:3">
          <dsgn pos="3:3">
            <node text="u2" pos="3:5"/>
          </dsgn>
          <expr pos="3:8" pos1="3:9">
            <number text="2" pos="3:9"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <types>
        <int type="integer"/>
        <long type="integer"/>
        <void type="integer"/>
        <bool type="boolean"/>
        <float type="extended"/>
      </types>
    </program>
  </uses>
  <uses unit="lib1.zpp">
    <program>
      <const pos="1:9">
        <ident text="Unit1" pos="1:14"/>
        <expr pos="1:15" pos1="1:16">
          <number text="1" pos="1:16"/>
        </expr>
      </const>
      <var pos="2:1">
        <type text="int" pos="2:4"/>
        <ident text="u1" pos="2:7"/>
      </var>
      <compoundstmt pos="3:1"/>
      <types>
        <int type="integer"/>
        <long type="integer"/>
        <void type="integer"/>
        <bool type="boolean"/>
        <float type="extended"/>
      </types>
    </program>
  </uses>
  <const pos="2:9">
    <ident text="Limit" pos="2:14"/>
    <expr pos="2:15" pos1="2:17">
      <number text="10" pos="2:17"/>
    </expr>
  </const>
  <var pos="3:1">
    <type text="int" pos="3:4"/>
    <ident text="i" pos="3:6"/>
    <ident text="j" pos="3:9"/>
    <init pos="3:10">
      <expr pos="3:12" pos1="3:13">
        <number text="2" pos="3:13"/>
      </expr>
    </init>
    <ident text="m" pos="3:16"/>
    <array pos="3:16">
      <dim pos="3:17">
        <expr pos="3:17" pos1="3:18">
          <number text="3" pos="3:18"/>
        </expr>
      </dim>
      <dim pos="3:20">
        <expr pos="3:20" pos1="3:21">
          <number text="2" pos="3:21"/>
        </expr>
      </dim>
    </array>
  </var>
  <var pos="4:1">
    <type text="String" pos="4:7"/>
    <ident text="s" pos="4:9"/>
    <init pos="4:10">
      <expr pos="4:12" pos1="4:20">
        <string text="'a&#34;b&#10;'" pos="4:20"/>
      </expr>
    </init>
  </var>
  <function pos="6:1">
    <type text="int" pos="6:4"/>
    <name text="Twice" pos="6:10"/>
    <parameters pos="6:10">
      <var pos="6:11">
        <type text="int" pos="6:14"/>
        <ident text="x" pos="6:16"/>
      </var>
      <var pos="6:18">
        <type text="float" pos="6:23"/>
        <varparam text="&#38;" pos="6:25"/>
        <ident text="y" pos="6:26"/>
      </var>
      <var pos="6:28">
        <type text="int" pos="6:31"/>
        <ident text="z" pos="6:33"/>
        <init pos="6:34">
          <expr pos="6:36" pos1="6:37">
            <number text="5" pos="6:37"/>
          </expr>
        </init>
      </var>
    </parameters>
    <compoundstmt pos="7:1">
      <assignstmt pos="8:3">
        <dsgn pos="8:3">
          <node text="y" pos="8:4"/>
        </dsgn>
        <expr pos="8:7" pos1="8:14">
          <dsgn pos="8:7">
            <node text="x" pos="8:8"/>
          </dsgn>
          <op text="*" pos="8:10"/>
          <number text="2.5" pos="8:14"/>
        </expr>
      </assignstmt>
      <return pos="9:3">
        <expr pos="9:10" pos1="9:15">
          <dsgn pos="9:10">
            <node text="x" pos="9:11"/>
          </dsgn>
          <op text="+" pos="9:13"/>
          <dsgn pos="9:14">
            <node text="z" pos="9:15"/>
          </dsgn>
        </expr>
      </return>
    </compoundstmt>
  </function>
  <function pos="12:1">
    <type text="void" pos="12:5"/>
    <name text="Proc" pos="12:10"/>
    <parameters pos="12:10"/>
    <compoundstmt pos="13:1">
      <return pos="14:3"/>
    </compoundstmt>
  </function>
  <compoundstmt pos="17:1">
    <assignstmt pos="18:3">
      <dsgn pos="18:3">
        <node text="i" pos="18:4"/>
      </dsgn>
      <expr pos="18:7" pos1="18:11">
        <number text="$1F" pos="18:11"/>
      </expr>
    </assignstmt>
    <ifstmt pos="19:3">
      <expr pos="19:7" pos1="19:25">
        <dsgn pos="19:7">
          <node text="i" pos="19:8"/>
        </dsgn>
        <op text="&#62;" pos="19:10"/>
        <number text="1" pos="19:12"/>
        <op text="and" pos="19:15"/>
        <op text="not" pos="19:17"/>
        <op text="(" pos="19:18"/>
        <expr pos="19:18" pos1="19:24">
          <dsgn pos="19:18">
            <node text="j" pos="19:19"/>
          </dsgn>
          <op text="&#60;=" pos="19:22"/>
          <number text="2" pos="19:24"/>
        </expr>
        <op text=")" pos="19:25"/>
      </expr>
      <thenstmt pos="19:27">
        <assignstmt pos="19:27">
          <dsgn pos="19:27">
            <node text="i" pos="19:28"/>
          </dsgn>
          <modificator text="-" pos="19:30"/>
          <expr pos="19:32" pos1="19:33">
            <number text="1" pos="19:33"/>
          </expr>
        </assignstmt>
      </thenstmt>
      <elsestmt pos="19:40">
        <compoundstmt pos="19:40">
          <assignstmt pos="19:42">
            <dsgn pos="19:42">
              <node text="j" pos="19:43"/>
            </dsgn>
            <expr pos="19:46" pos1="19:48">
              <op text="unminus" pos="19:47"/>
              <dsgn pos="19:47">
                <node text="i" pos="19:48"/>
              </dsgn>
            </expr>
          </assignstmt>
        </compoundstmt>
      </elsestmt>
    </ifstmt>
    <casestmt pos="20:3">
      <expr pos="20:11" pos1="20:12">
        <dsgn pos="20:11">
          <node text="i" pos="20:12"/>
        </dsgn>
      </expr>
      <caseselector pos="21:5">
        <set pos="21:10">
          <expr pos="21:10" pos1="21:11">
            <number text="1" pos="21:11"/>
          </expr>
          <expr pos="21:13" pos1="21:14">
            <number text="3" pos="21:14"/>
          </expr>
          <range text="." pos="21:16"/>
          <expr pos="21:16" pos1="21:17">
            <number text="5" pos="21:17"/>
          </expr>
        </set>
        <callstmt pos="21:19">
          <dsgn pos="21:19">
            <node text="WriteLn" pos="21:26"/>
            <expr pos="21:27" pos1="21:30">
              <string text="'a'" pos="21:30"/>
            </expr>
          </dsgn>
        </callstmt>
      </caseselector>
      <caseselector pos="22:5">
        <set pos="22:10">
          <expr pos="22:10" pos1="22:11">
            <number text="6" pos="22:11"/>
          </expr>
        </set>
        <empty pos="22:13"/>
      </caseselector>
      <callstmt pos="23:14">
        <dsgn pos="23:14">
          <node text="WriteLn" pos="23:21"/>
          <expr pos="23:22" pos1="23:25">
            <string text="'b'" pos="23:25"/>
          </expr>
        </dsgn>
      </callstmt>
    </casestmt>
    <repeatstmt pos="25:3">
      <compoundstmt pos="25:6">
        <callstmt pos="25:8">
          <dsgn pos="25:8">
            <node text="i" pos="25:9"/>
          </dsgn>
          <modificator text="+" pos="25:11"/>
        </callstmt>
        <ifstmt pos="25:13">
          <expr pos="25:17" pos1="25:23">
            <dsgn pos="25:17">
              <node text="i" pos="25:18"/>
            </dsgn>
            <op text="=" pos="25:21"/>
            <number text="3" pos="25:23"/>
          </expr>
          <thenstmt pos="25:25">
            <continue pos="25:25"/>
          </thenstmt>
        </ifstmt>
      </compoundstmt>
      <expr pos="25:44" pos1="25:53">
        <dsgn pos="25:44">
          <node text="i" pos="25:45"/>
        </dsgn>
        <op text="&#60;" pos="25:47"/>
        <dsgn pos="25:48">
          <node text="Limit" pos="25:53"/>
        </dsgn>
      </expr>
      <inverse text="" pos="25:53"/>
    </repeatstmt>
    <whilestmt pos="26:3">
      <expr pos="26:10" pos1="26:15">
        <dsgn pos="26:10">
          <node text="i" pos="26:11"/>
        </dsgn>
        <op text="&#62;" pos="26:13"/>
        <number text="0" pos="26:15"/>
      </expr>
      <compoundstmt pos="26:17">
        <assignstmt pos="26:19">
          <dsgn pos="26:19">
            <node text="i" pos="26:20"/>
          </dsgn>
          <expr pos="26:23" pos1="26:28">
            <dsgn pos="26:23">
              <node text="i" pos="26:24"/>
            </dsgn>
            <op text="/" pos="26:26"/>
            <number text="2" pos="26:28"/>
          </expr>
        </assignstmt>
        <ifstmt pos="26:30">
          <expr pos="26:34" pos1="26:40">
            <dsgn pos="26:34">
              <node text="i" pos="26:35"/>
            </dsgn>
            <op text="&#60;&#62;" pos="26:38"/>
            <number text="1" pos="26:40"/>
          </expr>
          <thenstmt pos="26:42">
            <break pos="26:42"/>
          </thenstmt>
        </ifstmt>
      </compoundstmt>
    </whilestmt>
    <cppforstmt pos="27:3">
      <compoundstmt pos="27:8">
        <assignstmt pos="27:8">
          <dsgn pos="27:8">
            <node text="i" pos="27:9"/>
          </dsgn>
          <expr pos="27:12" pos1="27:13">
            <number text="0" pos="27:13"/>
          </expr>
        </assignstmt>
        <assignstmt pos="27:15">
          <dsgn pos="27:15">
            <node text="j" pos="27:16"/>
          </dsgn>
          <expr pos="27:19" pos1="27:20">
            <number text="1" pos="27:20"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <expr pos="27:22" pos1="27:28">
        <dsgn pos="27:22">
          <node text="i" pos="27:23"/>
        </dsgn>
        <op text="&#60;" pos="27:25"/>
        <number text="10" pos="27:28"/>
      </expr>
      <compoundstmt pos="27:30">
        <callstmt pos="27:30">
          <dsgn pos="27:30">
            <node text="i" pos="27:31"/>
          </dsgn>
          <modificator text="+" pos="27:33"/>
        </callstmt>
        <callstmt pos="27:35">
          <dsgn pos="27:35">
            <node text="j" pos="27:36"/>
          </dsgn>
          <modificator text="-" pos="27:38"/>
        </callstmt>
      </compoundstmt>
      <assignstmt pos="27:40">
        <dsgn pos="27:40">
          <node text="s" pos="27:41"/>
          <node text="[" pos="27:42"/>
          <expr pos="27:42" pos1="27:43">
            <number text="1" pos="27:43"/>
          </expr>
        </dsgn>
        <expr pos="27:47" pos1="27:50">
          <string text="'x'" pos="27:50"/>
        </expr>
      </assignstmt>
    </cppforstmt>
    <trystmt pos="28:3">
      <compoundstmt pos="28:7">
        <callstmt pos="28:9">
          <dsgn pos="28:9">
            <node text="Proc" pos="28:13"/>
          </dsgn>
        </callstmt>
      </compoundstmt>
      <finallystmt pos="28:27">
        <compoundstmt pos="28:27">
          <callstmt pos="28:29">
            <dsgn pos="28:29">
              <node text="WriteLn" pos="28:36"/>
              <expr pos="28:37" pos1="28:40">
                <string text="'f'" pos="28:40"/>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </finallystmt>
    </trystmt>
    <trystmt pos="29:3">
      <compoundstmt pos="29:7">
        <assignstmt pos="29:9">
          <dsgn pos="29:9">
            <node text="i" pos="29:10"/>
          </dsgn>
          <expr pos="29:13" pos1="29:18">
            <dsgn pos="29:13">
              <node text="i" pos="29:14"/>
            </dsgn>
            <op text="mod" pos="29:16"/>
            <number text="0" pos="29:18"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <exceptstmt pos="29:29">
        <compoundstmt pos="29:29">
          <callstmt pos="29:31">
            <dsgn pos="29:31">
              <node text="WriteLn" pos="29:38"/>
              <expr pos="29:39" pos1="29:55">
                <dsgn pos="29:39">
                  <node text="ExceptionMessage" pos="29:55"/>
                </dsgn>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </exceptstmt>
    </trystmt>
    <var pos="30:3">
      <type text="TStringList" pos="30:14"/>
      <ident text="list" pos="30:19"/>
      <init pos="30:20">
        <expr pos="30:22" pos1="30:39">
          <new pos="30:22">
            <dsgn pos="30:26">
              <node text="TStringList" pos="30:37"/>
            </dsgn>
          </new>
        </expr>
      </init>
    </var>
    <delete pos="31:3">
      <dsgn pos="31:10">
        <node text="list" pos="31:14"/>
      </dsgn>
    </delete>
    <assignstmt pos="32:3">
      <dsgn pos="32:3">
        <node text="m" pos="32:4"/>
        <node text="[" pos="32:5"/>
        <expr pos="32:5" pos1="32:6">
          <number text="1" pos="32:6"/>
        </expr>
        <expr pos="32:8" pos1="32:9">
          <number text="0" pos="32:9"/>
        </expr>
      </dsgn>
      <expr pos="32:13" pos1="32:33">
        <dsgn pos="32:13">
          <node text="i" pos="32:14"/>
        </dsgn>
        <op text="shl" pos="32:17"/>
        <number text="2" pos="32:19"/>
        <op text="shr" pos="32:22"/>
        <number text="1" pos="32:24"/>
        <op text="xor" pos="32:26"/>
        <number text="3" pos="32:28"/>
        <op text="or" pos="32:31"/>
        <number text="4" pos="32:33"/>
      </expr>
    </assignstmt>
    <assignstmt pos="33:3">
      <dsgn pos="33:3">
        <node text="s" pos="33:4"/>
      </dsgn>
      <expr pos="33:7" pos1="33:24">
        <dsgn pos="33:23">
          <node text="Get" pos="33:23"/>
          <expr pos="33:23">
            <string text="'DataSet.&#34;Field&#34;'" pos="33:23"/>
          </expr>
        </dsgn>
      </expr>
    </assignstmt>
    <exit pos="34:3"/>
  </compoundstmt>
  <types>
    <int type="integer"/>
    <long type="integer"/>
    <void type="integer"/>
    <bool type="boolean"/>
    <float type="extended"/>
  </types>
</program>
