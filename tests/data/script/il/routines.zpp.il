<?xml version="1.0"?>
<program>
  <function pos="1:1">
    <type text="int" pos="1:4"/>
    <name text="Power" pos="1:10"/>
    <parameters pos="1:10">
      <var pos="1:11">
        <type text="int" pos="1:14"/>
        <ident text="base" pos="1:19"/>
      </var>
      <var pos="1:21">
        <type text="int" pos="1:24"/>
        <ident text="e" pos="1:26"/>
      </var>
    </parameters>
    <compoundstmt pos="2:1">
      <var pos="3:3">
        <type text="int" pos="3:6"/>
        <ident text="i" pos="3:8"/>
        <ident text="r" pos="3:11"/>
        <init pos="3:12">
          <expr pos="3:14" pos1="3:15">
            <number text="1" pos="3:15"/>
          </expr>
        </init>
      </var>
      <cppforstmt pos="4:3">
        <compoundstmt pos="4:8">
          <assignstmt pos="4:8">
            <dsgn pos="4:8">
              <node text="i" pos="4:9"/>
            </dsgn>
            <expr pos="4:12" pos1="4:13">
              <number text="1" pos="4:13"/>
            </expr>
          </assignstmt>
        </compoundstmt>
        <expr pos="4:15" pos1="4:21">
          <dsgn pos="4:15">
            <node text="i" pos="4:16"/>
          </dsgn>
          <op text="&#60;=" pos="4:19"/>
          <dsgn pos="4:20">
            <node text="e" pos="4:21"/>
          </dsgn>
        </expr>
        <compoundstmt pos="4:23">
          <callstmt pos="4:23">
            <dsgn pos="4:23">
              <node text="i" pos="4:24"/>
            </dsgn>
            <modificator text="+" pos="4:26"/>
          </callstmt>
        </compoundstmt>
        <assignstmt pos="4:28">
          <dsgn pos="4:28">
            <node text="r" pos="4:29"/>
          </dsgn>
          <expr pos="4:32" pos1="4:40">
            <dsgn pos="4:32">
              <node text="r" pos="4:33"/>
            </dsgn>
            <op text="*" pos="4:35"/>
            <dsgn pos="4:36">
              <node text="base" pos="4:40"/>
            </dsgn>
          </expr>
        </assignstmt>
      </cppforstmt>
      <return pos="5:3">
        <expr pos="5:10" pos1="5:11">
          <dsgn pos="5:10">
            <node text="r" pos="5:11"/>
          </dsgn>
        </expr>
      </return>
    </compoundstmt>
  </function>
  <function pos="8:1">
    <type text="void" pos="8:5"/>
    <name text="Count" pos="8:11"/>
    <parameters pos="8:11">
      <var pos="8:12">
        <type text="int" pos="8:15"/>
        <ident text="limit" pos="8:21"/>
      </var>
    </parameters>
    <compoundstmt pos="9:1">
      <var pos="10:3">
        <type text="int" pos="10:6"/>
        <ident text="i" pos="10:8"/>
        <init pos="10:9">
          <expr pos="10:11" pos1="10:12">
            <number text="0" pos="10:12"/>
          </expr>
        </init>
      </var>
      <whilestmt pos="11:3">
        <expr pos="11:10" pos1="11:14">
          <dsgn pos="11:10">
            <node text="true" pos="11:14"/>
          </dsgn>
        </expr>
        <compoundstmt pos="11:16">
          <callstmt pos="12:5">
            <dsgn pos="12:5">
              <node text="i" pos="12:6"/>
            </dsgn>
            <modificator text="+" pos="12:8"/>
          </callstmt>
          <ifstmt pos="13:5">
            <expr pos="13:9" pos1="13:18">
              <dsgn pos="13:9">
                <node text="i" pos="13:10"/>
              </dsgn>
              <op text="&#62;" pos="13:12"/>
              <dsgn pos="13:13">
                <node text="limit" pos="13:18"/>
              </dsgn>
            </expr>
            <thenstmt pos="13:20">
              <compoundstmt pos="13:20">
                <callstmt pos="13:22">
                  <dsgn pos="13:22">
                    <node text="WriteLn" pos="13:29"/>
                    <expr pos="13:30" pos1="13:31">
                      <dsgn pos="13:30">
                        <node text="i" pos="13:31"/>
                      </dsgn>
                    </expr>
                  </dsgn>
                </callstmt>
                <return pos="13:34"/>
              </compoundstmt>
            </thenstmt>
          </ifstmt>
        </compoundstmt>
      </whilestmt>
      <callstmt pos="15:3">
        <dsgn pos="15:3">
          <node text="WriteLn" pos="15:10"/>
          <expr pos="15:11" pos1="15:24">
            <string text="'not reached'" pos="15:24"/>
          </expr>
        </dsgn>
      </callstmt>
    </compoundstmt>
  </function>
  <function pos="18:1">
    <type text="String" pos="18:7"/>
    <name text="Describe" pos="18:16"/>
    <parameters pos="18:16">
      <var pos="18:17">
        <type text="int" pos="18:20"/>
        <ident text="n" pos="18:22"/>
      </var>
    </parameters>
    <compoundstmt pos="19:1">
      <ifstmt pos="20:3">
        <expr pos="20:7" pos1="20:12">
          <dsgn pos="20:7">
            <node text="n" pos="20:8"/>
          </dsgn>
          <op text="&#60;" pos="20:10"/>
          <number text="0" pos="20:12"/>
        </expr>
        <thenstmt pos="20:14">
          <return pos="20:14">
            <expr pos="20:21" pos1="20:31">
              <string text="'negative'" pos="20:31"/>
            </expr>
          </return>
        </thenstmt>
        <elsestmt pos="21:8">
          <ifstmt pos="21:8">
            <expr pos="21:12" pos1="21:18">
              <dsgn pos="21:12">
                <node text="n" pos="21:13"/>
              </dsgn>
              <op text="=" pos="21:16"/>
              <number text="0" pos="21:18"/>
            </expr>
            <thenstmt pos="21:20">
              <return pos="21:20">
                <expr pos="21:27" pos1="21:33">
                  <string text="'zero'" pos="21:33"/>
                </expr>
              </return>
            </thenstmt>
            <elsestmt pos="22:8">
              <return pos="22:8">
                <expr pos="22:15" pos1="22:25">
                  <string text="'positive'" pos="22:25"/>
                </expr>
              </return>
            </elsestmt>
          </ifstmt>
        </elsestmt>
      </ifstmt>
    </compoundstmt>
  </function>
  <function pos="25:1">
    <type text="int" pos="25:4"/>
    <name text="Sum" pos="25:8"/>
    <parameters pos="25:8">
      <var pos="25:9">
        <type text="int" pos="25:12"/>
        <ident text="n" pos="25:14"/>
      </var>
    </parameters>
    <compoundstmt pos="26:1">
      <ifstmt pos="27:3">
        <expr pos="27:7" pos1="27:13">
          <dsgn pos="27:7">
            <node text="n" pos="27:8"/>
          </dsgn>
          <op text="=" pos="27:11"/>
          <number text="0" pos="27:13"/>
        </expr>
        <thenstmt pos="27:15">
          <return pos="27:15">
            <expr pos="27:22" pos1="27:23">
              <number text="0" pos="27:23"/>
            </expr>
          </return>
        </thenstmt>
      </ifstmt>
      <return pos="28:3">
        <expr pos="28:10" pos1="28:24">
          <dsgn pos="28:10">
            <node text="n" pos="28:11"/>
          </dsgn>
          <op text="+" pos="28:13"/>
          <dsgn pos="28:14">
            <node text="Sum" pos="28:17"/>
            <expr pos="28:18" pos1="28:23">
              <dsgn pos="28:18">
                <node text="n" pos="28:19"/>
              </dsgn>
              <op text="-" pos="28:21"/>
              <number text="1" pos="28:23"/>
            </expr>
          </dsgn>
        </expr>
      </return>
    </compoundstmt>
  </function>
  <function pos="31:1">
    <type text="int" pos="31:4"/>
    <name text="Inner" pos="31:10"/>
    <parameters pos="31:10">
      <var pos="31:11">
        <type text="int" pos="31:14"/>
        <ident text="y" pos="31:16"/>
      </var>
    </parameters>
    <compoundstmt pos="31:18">
      <return pos="31:20">
        <expr pos="31:27" pos1="31:33">
          <dsgn pos="31:27">
            <node text="y" pos="31:28"/>
          </dsgn>
          <op text="*" pos="31:30"/>
          <number text="10" pos="31:33"/>
        </expr>
      </return>
    </compoundstmt>
  </function>
  <function pos="33:1">
    <type text="int" pos="33:4"/>
    <name text="Outer" pos="33:10"/>
    <parameters pos="33:10">
      <var pos="33:11">
        <type text="int" pos="33:14"/>
        <ident text="x" pos="33:16"/>
      </var>
    </parameters>
    <compoundstmt pos="33:18">
      <return pos="33:20">
        <expr pos="33:27" pos1="33:39">
          <dsgn pos="33:27">
            <node text="Inner" pos="33:32"/>
            <expr pos="33:33" pos1="33:34">
              <dsgn pos="33:33">
                <node text="x" pos="33:34"/>
              </dsgn>
            </expr>
          </dsgn>
          <op text="+" pos="33:37"/>
          <number text="1" pos="33:39"/>
        </expr>
      </return>
    </compoundstmt>
  </function>
  <compoundstmt pos="35:1">
    <callstmt pos="36:3">
      <dsgn pos="36:3">
        <node text="WriteLn" pos="36:10"/>
        <expr pos="36:11" pos1="36:23">
          <dsgn pos="36:11">
            <node text="Power" pos="36:16"/>
            <expr pos="36:17" pos1="36:18">
              <number text="2" pos="36:18"/>
            </expr>
            <expr pos="36:20" pos1="36:22">
              <number text="10" pos="36:22"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="37:3">
      <dsgn pos="37:3">
        <node text="Count" pos="37:8"/>
        <expr pos="37:9" pos1="37:10">
          <number text="3" pos="37:10"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="38:3">
      <dsgn pos="38:3">
        <node text="WriteLn" pos="38:10"/>
        <expr pos="38:11" pos1="38:23">
          <dsgn pos="38:11">
            <node text="Describe" pos="38:19"/>
            <expr pos="38:20" pos1="38:22">
              <op text="unminus" pos="38:21"/>
              <number text="5" pos="38:22"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="39:3">
      <dsgn pos="39:3">
        <node text="WriteLn" pos="39:10"/>
        <expr pos="39:11" pos1="39:22">
          <dsgn pos="39:11">
            <node text="Describe" pos="39:19"/>
            <expr pos="39:20" pos1="39:21">
              <number text="0" pos="39:21"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="40:3">
      <dsgn pos="40:3">
        <node text="WriteLn" pos="40:10"/>
        <expr pos="40:11" pos1="40:22">
          <dsgn pos="40:11">
            <node text="Describe" pos="40:19"/>
            <expr pos="40:20" pos1="40:21">
              <number text="7" pos="40:21"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="41:3">
      <dsgn pos="41:3">
        <node text="WriteLn" pos="41:10"/>
        <expr pos="41:11" pos1="41:19">
          <dsgn pos="41:11">
            <node text="Sum" pos="41:14"/>
            <expr pos="41:15" pos1="41:18">
              <number text="100" pos="41:18"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="42:3">
      <dsgn pos="42:3">
        <node text="WriteLn" pos="42:10"/>
        <expr pos="42:11" pos1="42:19">
          <dsgn pos="42:11">
            <node text="Outer" pos="42:16"/>
            <expr pos="42:17" pos1="42:18">
              <number text="4" pos="42:18"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types>
    <int type="integer"/>
    <long type="integer"/>
    <void type="integer"/>
    <bool type="boolean"/>
    <float type="extended"/>
  </types>
</program>
