<?xml version="1.0"?>
<program>
  <function pos="1:1">
    <name text="Power" pos="1:15"/>
    <parameters pos="1:15">
      <var pos="1:16">
        <ident text="base" pos="1:20"/>
        <ident text="e" pos="1:23"/>
        <type text="Integer" pos="1:32"/>
      </var>
    </parameters>
    <type text="Integer" pos="1:42"/>
    <var pos="2:5">
      <ident text="i" pos="2:6"/>
      <type text="Integer" pos="2:15"/>
    </var>
    <compoundstmt pos="3:1">
      <assignstmt pos="4:3">
        <dsgn pos="4:3">
          <node text="Result" pos="4:9"/>
        </dsgn>
        <expr pos="4:13" pos1="4:14">
          <number text="1" pos="4:14"/>
        </expr>
      </assignstmt>
      <forstmt pos="5:3">
        <ident text="i" pos="5:8"/>
        <expr pos="5:12" pos1="5:13">
          <number text="1" pos="5:13"/>
        </expr>
        <expr pos="5:17" pos1="5:18">
          <dsgn pos="5:17">
            <node text="e" pos="5:18"/>
          </dsgn>
        </expr>
        <assignstmt pos="5:22">
          <dsgn pos="5:22">
            <node text="Result" pos="5:28"/>
          </dsgn>
          <expr pos="5:32" pos1="5:45">
            <dsgn pos="5:32">
              <node text="Result" pos="5:38"/>
            </dsgn>
            <op text="*" pos="5:40"/>
            <dsgn pos="5:41">
              <node text="base" pos="5:45"/>
            </dsgn>
          </expr>
        </assignstmt>
      </forstmt>
    </compoundstmt>
  </function>
  <procedure pos="8:1">
    <name text="Count" pos="8:16"/>
    <parameters pos="8:16">
      <var pos="8:17">
        <ident text="limit" pos="8:22"/>
        <type text="Integer" pos="8:31"/>
      </var>
    </parameters>
    <var pos="9:5">
      <ident text="i" pos="9:6"/>
      <type text="Integer" pos="9:15"/>
    </var>
    <compoundstmt pos="10:1">
      <assignstmt pos="11:3">
        <dsgn pos="11:3">
          <node text="i" pos="11:4"/>
        </dsgn>
        <expr pos="11:8" pos1="11:9">
          <number text="0" pos="11:9"/>
        </expr>
      </assignstmt>
      <whilestmt pos="12:3">
        <expr pos="12:9" pos1="12:13">
          <dsgn pos="12:9">
            <node text="True" pos="12:13"/>
          </dsgn>
        </expr>
        <compoundstmt pos="13:3">
          <assignstmt pos="14:5">
            <dsgn pos="14:5">
              <node text="i" pos="14:6"/>
            </dsgn>
            <expr pos="14:10" pos1="14:15">
              <dsgn pos="14:10">
                <node text="i" pos="14:11"/>
              </dsgn>
              <op text="+" pos="14:13"/>
              <number text="1" pos="14:15"/>
            </expr>
          </assignstmt>
          <ifstmt pos="15:5">
            <expr pos="15:8" pos1="15:17">
              <dsgn pos="15:8">
                <node text="i" pos="15:9"/>
              </dsgn>
              <op text="&#62;" pos="15:11"/>
              <dsgn pos="15:12">
                <node text="limit" pos="15:17"/>
              </dsgn>
            </expr>
            <thenstmt pos="16:5">
              <compoundstmt pos="16:5">
                <callstmt pos="17:7">
                  <dsgn pos="17:7">
                    <node text="WriteLn" pos="17:14"/>
                    <expr pos="17:15" pos1="17:16">
                      <dsgn pos="17:15">
                        <node text="i" pos="17:16"/>
                      </dsgn>
                    </expr>
                  </dsgn>
                </callstmt>
                <exit pos="18:7"/>
              </compoundstmt>
            </thenstmt>
          </ifstmt>
        </compoundstmt>
      </whilestmt>
      <callstmt pos="21:3">
        <dsgn pos="21:3">
          <node text="WriteLn" pos="21:10"/>
          <expr pos="21:11" pos1="21:24">
            <string text="'not reached'" pos="21:24"/>
          </expr>
        </dsgn>
      </callstmt>
    </compoundstmt>
  </procedure>
  <function pos="24:1">
    <name text="Describe" pos="24:18"/>
    <parameters pos="24:18">
      <var pos="24:19">
        <ident text="n" pos="24:20"/>
        <type text="Integer" pos="24:29"/>
      </var>
    </parameters>
    <type text="String" pos="24:38"/>
    <compoundstmt pos="25:1">
      <ifstmt pos="26:3">
        <expr pos="26:6" pos1="26:11">
          <dsgn pos="26:6">
            <node text="n" pos="26:7"/>
          </dsgn>
          <op text="&#60;" pos="26:9"/>
          <number text="0" pos="26:11"/>
        </expr>
        <thenstmt pos="26:17">
          <assignstmt pos="26:17">
            <dsgn pos="26:17">
              <node text="Result" pos="26:23"/>
            </dsgn>
            <expr pos="26:27" pos1="26:37">
              <string text="'negative'" pos="26:37"/>
            </expr>
          </assignstmt>
        </thenstmt>
        <elsestmt pos="27:8">
          <ifstmt pos="27:8">
            <expr pos="27:11" pos1="27:16">
              <dsgn pos="27:11">
                <node text="n" pos="27:12"/>
              </dsgn>
              <op text="=" pos="27:14"/>
              <number text="0" pos="27:16"/>
            </expr>
            <thenstmt pos="27:22">
              <assignstmt pos="27:22">
                <dsgn pos="27:22">
                  <node text="Result" pos="27:28"/>
                </dsgn>
                <expr pos="27:32" pos1="27:38">
                  <string text="'zero'" pos="27:38"/>
                </expr>
              </assignstmt>
            </thenstmt>
            <elsestmt pos="28:8">
              <assignstmt pos="28:8">
                <dsgn pos="28:8">
                  <node text="Result" pos="28:14"/>
                </dsgn>
                <expr pos="28:18" pos1="28:28">
                  <string text="'positive'" pos="28:28"/>
                </expr>
              </assignstmt>
            </elsestmt>
          </ifstmt>
        </elsestmt>
      </ifstmt>
    </compoundstmt>
  </function>
  <function pos="31:1">
    <name text="Sum" pos="31:13"/>
    <parameters pos="31:13">
      <var pos="31:14">
        <ident text="n" pos="31:15"/>
        <type text="Integer" pos="31:24"/>
      </var>
    </parameters>
    <type text="Integer" pos="31:34"/>
    <compoundstmt pos="32:1">
      <ifstmt pos="33:3">
        <expr pos="33:6" pos1="33:11">
          <dsgn pos="33:6">
            <node text="n" pos="33:7"/>
          </dsgn>
          <op text="=" pos="33:9"/>
          <number text="0" pos="33:11"/>
        </expr>
        <thenstmt pos="33:17">
          <assignstmt pos="33:17">
            <dsgn pos="33:17">
              <node text="Result" pos="33:23"/>
            </dsgn>
            <expr pos="33:27" pos1="33:28">
              <number text="0" pos="33:28"/>
            </expr>
          </assignstmt>
        </thenstmt>
        <elsestmt pos="33:34">
          <assignstmt pos="33:34">
            <dsgn pos="33:34">
              <node text="Result" pos="33:40"/>
            </dsgn>
            <expr pos="33:44" pos1="33:58">
              <dsgn pos="33:44">
                <node text="n" pos="33:45"/>
              </dsgn>
              <op text="+" pos="33:47"/>
              <dsgn pos="33:48">
                <node text="Sum" pos="33:51"/>
                <expr pos="33:52" pos1="33:57">
                  <dsgn pos="33:52">
                    <node text="n" pos="33:53"/>
                  </dsgn>
                  <op text="-" pos="33:55"/>
                  <number text="1" pos="33:57"/>
                </expr>
              </dsgn>
            </expr>
          </assignstmt>
        </elsestmt>
      </ifstmt>
    </compoundstmt>
  </function>
  <function pos="36:1">
    <name text="Outer" pos="36:15"/>
    <parameters pos="36:15">
      <var pos="36:16">
        <ident text="x" pos="36:17"/>
        <type text="Integer" pos="36:26"/>
      </var>
    </parameters>
    <type text="Integer" pos="36:36"/>
    <function pos="37:3">
      <name text="Inner" pos="37:17"/>
      <parameters pos="37:17">
        <var pos="37:18">
          <ident text="y" pos="37:19"/>
          <type text="Integer" pos="37:28"/>
        </var>
      </parameters>
      <type text="Integer" pos="37:38"/>
      <compoundstmt pos="38:3">
        <assignstmt pos="39:5">
          <dsgn pos="39:5">
            <node text="Result" pos="39:11"/>
          </dsgn>
          <expr pos="39:15" pos1="39:21">
            <dsgn pos="39:15">
              <node text="y" pos="39:16"/>
            </dsgn>
            <op text="*" pos="39:18"/>
            <number text="10" pos="39:21"/>
          </expr>
        </assignstmt>
      </compoundstmt>
    </function>
    <compoundstmt pos="41:1">
      <assignstmt pos="42:3">
        <dsgn pos="42:3">
          <node text="Result" pos="42:9"/>
        </dsgn>
        <expr pos="42:13" pos1="42:25">
          <dsgn pos="42:13">
            <node text="Inner" pos="42:18"/>
            <expr pos="42:19" pos1="42:20">
              <dsgn pos="42:19">
                <node text="x" pos="42:20"/>
              </dsgn>
            </expr>
          </dsgn>
          <op text="+" pos="42:23"/>
          <number text="1" pos="42:25"/>
        </expr>
      </assignstmt>
    </compoundstmt>
  </function>
  <compoundstmt pos="45:1">
    <callstmt pos="46:3">
      <dsgn pos="46:3">
        <node text="WriteLn" pos="46:10"/>
        <expr pos="46:11" pos1="46:23">
          <dsgn pos="46:11">
            <node text="Power" pos="46:16"/>
            <expr pos="46:17" pos1="46:18">
              <number text="2" pos="46:18"/>
            </expr>
            <expr pos="46:20" pos1="46:22">
              <number text="10" pos="46:22"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="47:3">
      <dsgn pos="47:3">
        <node text="Count" pos="47:8"/>
        <expr pos="47:9" pos1="47:10">
          <number text="3" pos="47:10"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="48:3">
      <dsgn pos="48:3">
        <node text="WriteLn" pos="48:10"/>
        <expr pos="48:11" pos1="48:23">
          <dsgn pos="48:11">
            <node text="Describe" pos="48:19"/>
            <expr pos="48:20" pos1="48:22">
              <op text="unminus" pos="48:21"/>
              <number text="5" pos="48:22"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="49:3">
      <dsgn pos="49:3">
        <node text="WriteLn" pos="49:10"/>
        <expr pos="49:11" pos1="49:22">
          <dsgn pos="49:11">
            <node text="Describe" pos="49:19"/>
            <expr pos="49:20" pos1="49:21">
              <number text="0" pos="49:21"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="50:3">
      <dsgn pos="50:3">
        <node text="WriteLn" pos="50:10"/>
        <expr pos="50:11" pos1="50:22">
          <dsgn pos="50:11">
            <node text="Describe" pos="50:19"/>
            <expr pos="50:20" pos1="50:21">
              <number text="7" pos="50:21"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="51:3">
      <dsgn pos="51:3">
        <node text="WriteLn" pos="51:10"/>
        <expr pos="51:11" pos1="51:19">
          <dsgn pos="51:11">
            <node text="Sum" pos="51:14"/>
            <expr pos="51:15" pos1="51:18">
              <number text="100" pos="51:18"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="52:3">
      <dsgn pos="52:3">
        <node text="WriteLn" pos="52:10"/>
        <expr pos="52:11" pos1="52:19">
          <dsgn pos="52:11">
            <node text="Outer" pos="52:16"/>
            <expr pos="52:17" pos1="52:18">
              <number text="4" pos="52:18"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types/>
</program>
