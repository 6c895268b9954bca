<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <uses unit="lib1.vb">
      <program>
        <compoundstmt pos="1:1">
          <var pos="1:5">
            <ident text="u1" pos="1:7"/>
          </var>
          <assignstmt pos="2:1">
            <dsgn pos="2:1">
              <node text="u1" pos="2:3"/>
            </dsgn>
            <expr pos="2:6" pos1="2:7">
              <number text="1" pos="2:7"/>
            </expr>
          </assignstmt>
        </compoundstmt>
        <types>
          <decimal type="extended"/>
        </types>
      </program>
    </uses>
    <var pos="2:5">
      <ident text="i" pos="2:6"/>
    </var>
    <var pos="2:8">
      <ident text="j" pos="2:9"/>
      <type text="Integer" pos="2:20"/>
    </var>
    <var pos="2:22">
      <ident text="s" pos="2:23"/>
      <init pos="2:24">
        <expr pos="2:26" pos1="2:32">
          <string text="'a&#34;b'" pos="2:32"/>
        </expr>
      </init>
    </var>
    <var pos="3:5">
      <ident text="m" pos="3:6"/>
      <array pos="3:6">
        <dim pos="3:7">
          <expr pos="3:7" pos1="3:8">
            <number text="3" pos="3:8"/>
          </expr>
        </dim>
        <dim pos="3:10">
          <expr pos="3:10" pos1="3:11">
            <number text="2" pos="3:11"/>
          </expr>
        </dim>
      </array>
    </var>
    <procedure pos="5:1">
      <name text="Swap" pos="5:9"/>
      <parameters pos="5:9">
        <varparams pos="5:10"/>
        <var pos="5:16">
          <ident text="a" pos="5:17"/>
        </var>
        <var pos="5:25">
          <ident text="b" pos="5:26"/>
        </var>
      </parameters>
      <compoundstmt pos="6:3">
        <var pos="6:7">
          <ident text="t" pos="6:8"/>
        </var>
        <assignstmt pos="7:3">
          <dsgn pos="7:3">
            <node text="t" pos="7:4"/>
          </dsgn>
          <expr pos="7:7" pos1="7:8">
            <dsgn pos="7:7">
              <node text="a" pos="7:8"/>
            </dsgn>
          </expr>
        </assignstmt>
        <assignstmt pos="7:11">
          <dsgn pos="7:11">
            <node text="a" pos="7:12"/>
          </dsgn>
          <expr pos="7:15" pos1="7:16">
            <dsgn pos="7:15">
              <node text="b" pos="7:16"/>
            </dsgn>
          </expr>
        </assignstmt>
        <assignstmt pos="7:19">
          <dsgn pos="7:19">
            <node text="b" pos="7:20"/>
          </dsgn>
          <expr pos="7:23" pos1="7:24">
            <dsgn pos="7:23">
              <node text="t" pos="7:24"/>
            </dsgn>
          </expr>
        </assignstmt>
      </compoundstmt>
      <exit pos="8:5"/>
    </procedure>
    <function pos="9:1">
      <name text="Twice" pos="9:15"/>
      <parameters pos="9:15">
        <var pos="9:16">
          <ident text="x" pos="9:17"/>
        </var>
      </parameters>
      <type text="Decimal" pos="9:29"/>
      <compoundstmt pos="10:3">
        <return pos="10:3">
          <expr pos="10:10" pos1="10:15">
            <dsgn pos="10:10">
              <node text="x" pos="10:11"/>
            </dsgn>
            <op text="*" pos="10:13"/>
            <number text="2" pos="10:15"/>
          </expr>
        </return>
      </compoundstmt>
      <exit pos="11:5"/>
    </function>
    <assignstmt pos="12:1">
      <dsgn pos="12:1">
        <node text="i" pos="12:2"/>
      </dsgn>
      <expr pos="12:5" pos1="12:17">
        <number text="$1F" pos="12:9"/>
        <op text="+" pos="12:11"/>
        <number text="1.5E3" pos="12:17"/>
      </expr>
    </assignstmt>
    <ifstmt pos="13:1">
      <expr pos="13:4" pos1="13:24">
        <dsgn pos="13:4">
          <node text="i" pos="13:5"/>
        </dsgn>
        <op text="&#62;" pos="13:7"/>
        <number text="1" pos="13:9"/>
        <op text="and" pos="13:13"/>
        <op text="not" pos="13:17"/>
        <dsgn pos="13:18">
          <node text="j" pos="13:19"/>
        </dsgn>
        <op text="&#60;=" pos="13:22"/>
        <number text="2" pos="13:24"/>
      </expr>
      <thenstmt pos="14:3">
        <compoundstmt pos="14:3">
          <assignstmt pos="14:3">
            <dsgn pos="14:3">
              <node text="i" pos="14:4"/>
            </dsgn>
            <modificator text="-" pos="14:6"/>
            <expr pos="14:8" pos1="14:9">
              <number text="1" pos="14:9"/>
            </expr>
          </assignstmt>
        </compoundstmt>
      </thenstmt>
      <elsestmt pos="15:1">
        <ifstmt pos="15:1">
          <expr pos="15:8" pos1="15:13">
            <dsgn pos="15:8">
              <node text="i" pos="15:9"/>
            </dsgn>
            <op text="=" pos="15:11"/>
            <number text="0" pos="15:13"/>
          </expr>
          <thenstmt pos="16:3">
            <compoundstmt pos="16:3">
              <assignstmt pos="16:3">
                <dsgn pos="16:3">
                  <node text="j" pos="16:4"/>
                </dsgn>
                <expr pos="16:7" pos1="16:9">
                  <op text="unminus" pos="16:8"/>
                  <dsgn pos="16:8">
                    <node text="i" pos="16:9"/>
                  </dsgn>
                </expr>
              </assignstmt>
            </compoundstmt>
          </thenstmt>
          <elsestmt pos="17:1">
            <compoundstmt pos="18:3">
              <assignstmt pos="18:3">
                <dsgn pos="18:3">
                  <node text="j" pos="18:4"/>
                </dsgn>
                <expr pos="18:7" pos1="18:8">
                  <number text="1" pos="18:8"/>
                </expr>
              </assignstmt>
            </compoundstmt>
          </elsestmt>
        </ifstmt>
      </elsestmt>
    </ifstmt>
    <ifstmt pos="20:1">
      <expr pos="20:4" pos1="20:9">
        <dsgn pos="20:4">
          <node text="i" pos="20:5"/>
        </dsgn>
        <op text="=" pos="20:7"/>
        <number text="1" pos="20:9"/>
      </expr>
      <thenstmt pos="20:15">
        <callstmt pos="20:15">
          <dsgn pos="20:15">
            <node text="WriteLn" pos="20:22"/>
            <args text="(" pos="20:23"/>
            <expr pos="20:23" pos1="20:28">
              <string text="'one'" pos="20:28"/>
            </expr>
          </dsgn>
        </callstmt>
        <assignstmt pos="20:32">
          <dsgn pos="20:32">
            <node text="i" pos="20:33"/>
          </dsgn>
          <expr pos="20:36" pos1="20:37">
            <number text="2" pos="20:37"/>
          </expr>
        </assignstmt>
      </thenstmt>
    </ifstmt>
    <casestmt pos="21:1">
      <expr pos="21:13" pos1="21:14">
        <dsgn pos="21:13">
          <node text="i" pos="21:14"/>
        </dsgn>
      </expr>
      <caseselector pos="22:3">
        <set pos="22:8">
          <expr pos="22:8" pos1="22:9">
            <number text="1" pos="22:9"/>
          </expr>
          <expr pos="22:11" pos1="22:12">
            <number text="3" pos="22:12"/>
          </expr>
          <range text="." pos="22:14"/>
          <expr pos="22:14" pos1="22:15">
            <number text="5" pos="22:15"/>
          </expr>
        </set>
        <compoundstmt pos="22:17">
          <callstmt pos="22:17">
            <dsgn pos="22:17">
              <node text="WriteLn" pos="22:24"/>
              <args text="(" pos="22:25"/>
              <expr pos="22:25" pos1="22:28">
                <string text="'a'" pos="22:28"/>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </caseselector>
      <compoundstmt pos="23:14">
        <callstmt pos="23:14">
          <dsgn pos="23:14">
            <node text="WriteLn" pos="23:21"/>
            <args text="(" pos="23:22"/>
            <expr pos="23:22" pos1="23:25">
              <string text="'b'" pos="23:25"/>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
    </casestmt>
    <repeatstmt pos="25:1">
      <compoundstmt pos="25:3">
        <assignstmt pos="26:3">
          <dsgn pos="26:3">
            <node text="i" pos="26:4"/>
          </dsgn>
          <modificator text="+" pos="26:6"/>
          <expr pos="26:8" pos1="26:9">
            <number text="1" pos="26:9"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <expr pos="27:12" pos1="27:19">
        <dsgn pos="27:12">
          <node text="i" pos="27:13"/>
        </dsgn>
        <op text="&#62;=" pos="27:16"/>
        <number text="10" pos="27:19"/>
      </expr>
    </repeatstmt>
    <repeatstmt pos="28:1">
      <compoundstmt pos="28:3">
        <assignstmt pos="29:3">
          <dsgn pos="29:3">
            <node text="i" pos="29:4"/>
          </dsgn>
          <modificator text="-" pos="29:6"/>
          <expr pos="29:8" pos1="29:9">
            <number text="1" pos="29:9"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <expr pos="30:12" pos1="30:17">
        <dsgn pos="30:12">
          <node text="i" pos="30:13"/>
        </dsgn>
        <op text="&#62;" pos="30:15"/>
        <number text="0" pos="30:17"/>
      </expr>
      <inverse text="" pos="30:17"/>
    </repeatstmt>
    <whilestmt pos="31:1">
      <expr pos="31:7" pos1="31:12">
        <dsgn pos="31:7">
          <node text="i" pos="31:8"/>
        </dsgn>
        <op text="&#60;" pos="31:10"/>
        <number text="5" pos="31:12"/>
      </expr>
      <compoundstmt pos="31:12">
        <assignstmt pos="32:3">
          <dsgn pos="32:3">
            <node text="i" pos="32:4"/>
          </dsgn>
          <expr pos="32:7" pos1="33:6">
            <dsgn pos="32:7">
              <node text="i" pos="32:8"/>
            </dsgn>
            <op text="+" pos="32:10"/>
            <number text="2" pos="33:6"/>
          </expr>
        </assignstmt>
      </compoundstmt>
    </whilestmt>
    <vbforstmt pos="35:1">
      <ident text="j" pos="35:6"/>
      <expr pos="35:9" pos1="35:10">
        <number text="1" pos="35:10"/>
      </expr>
      <expr pos="35:14" pos1="35:16">
        <number text="10" pos="35:16"/>
      </expr>
      <expr pos="35:22" pos1="35:23">
        <number text="2" pos="35:23"/>
      </expr>
      <compoundstmt pos="36:3">
        <assignstmt pos="36:3">
          <dsgn pos="36:3">
            <node text="s" pos="36:4"/>
            <node text="[" pos="36:5"/>
            <expr pos="36:5" pos1="36:6">
              <number text="1" pos="36:6"/>
            </expr>
          </dsgn>
          <expr pos="36:10" pos1="36:13">
            <string text="'x'" pos="36:13"/>
          </expr>
        </assignstmt>
      </compoundstmt>
    </vbforstmt>
    <trystmt pos="38:1">
      <compoundstmt pos="38:4">
        <callstmt pos="39:3">
          <dsgn pos="39:3">
            <node text="Swap" pos="39:7"/>
            <args text="(" pos="39:8"/>
            <expr pos="39:8" pos1="39:9">
              <dsgn pos="39:8">
                <node text="i" pos="39:9"/>
              </dsgn>
            </expr>
            <expr pos="39:11" pos1="39:12">
              <dsgn pos="39:11">
                <node text="j" pos="39:12"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
      <exceptstmt pos="40:6">
        <compoundstmt pos="40:6">
          <callstmt pos="41:3">
            <dsgn pos="41:3">
              <node text="WriteLn" pos="41:10"/>
              <args text="(" pos="41:11"/>
              <expr pos="41:11" pos1="41:27">
                <dsgn pos="41:11">
                  <node text="ExceptionMessage" pos="41:27"/>
                </dsgn>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </exceptstmt>
    </trystmt>
    <trystmt pos="43:1">
      <compoundstmt pos="43:4">
        <assignstmt pos="44:3">
          <dsgn pos="44:3">
            <node text="i" pos="44:4"/>
          </dsgn>
          <expr pos="44:7" pos1="44:14">
            <dsgn pos="44:7">
              <node text="i" pos="44:8"/>
            </dsgn>
            <op text="mod" pos="44:12"/>
            <number text="0" pos="44:14"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <finallystmt pos="45:8">
        <compoundstmt pos="45:8">
          <callstmt pos="46:3">
            <dsgn pos="46:3">
              <node text="WriteLn" pos="46:10"/>
              <args text="(" pos="46:11"/>
              <expr pos="46:11" pos1="46:14">
                <string text="'f'" pos="46:14"/>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </finallystmt>
    </trystmt>
    <with pos="48:1">
      <dsgn pos="48:6">
        <node text="Memo1" pos="48:11"/>
      </dsgn>
      <compoundstmt pos="49:3">
        <callstmt pos="49:3">
          <dsgn pos="49:3">
            <node text="Add" pos="49:6"/>
            <args text="(" pos="49:7"/>
            <expr pos="49:7" pos1="49:11">
              <dsgn pos="49:7">
                <node text="Text" pos="49:11"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
    </with>
    <assignstmt pos="51:1">
      <assignstmt pos="51:5">
        <dsgn pos="51:5">
          <node text="obj" pos="51:8"/>
        </dsgn>
        <expr pos="51:11" pos1="51:26">
          <new pos="51:11">
            <dsgn pos="51:15">
              <node text="TStringList" pos="51:26"/>
            </dsgn>
          </new>
        </expr>
      </assignstmt>
    </assignstmt>
    <delete pos="52:1">
      <dsgn pos="52:8">
        <node text="obj" pos="52:11"/>
      </dsgn>
    </delete>
    <assignstmt pos="53:1">
      <dsgn pos="53:1">
        <node text="s" pos="53:2"/>
      </dsgn>
      <expr pos="53:5" pos1="53:32">
        <dsgn pos="53:21">
          <node text="Get" pos="53:21"/>
          <expr pos="53:21">
            <string text="'DataSet.&#34;Field&#34;'" pos="53:21"/>
          </expr>
        </dsgn>
        <op text="strcat" pos="53:24"/>
        <op text="(" pos="53:26"/>
        <expr pos="53:26" pos1="53:31">
          <dsgn pos="53:26">
            <node text="i" pos="53:27"/>
          </dsgn>
          <op text="div" pos="53:29"/>
          <number text="2" pos="53:31"/>
        </expr>
        <op text=")" pos="53:32"/>
      </expr>
    </assignstmt>
    <exit pos="54:1"/>
  </compoundstmt>
  <types>
    <decimal type="extended"/>
  </types>
</program>
