<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <function pos="1:1">
      <name text="Power" pos="1:15"/>
      <parameters pos="1:15">
        <var pos="1:16">
          <ident text="base" pos="1:20"/>
        </var>
        <var pos="1:22">
          <ident text="e" pos="1:23"/>
        </var>
      </parameters>
      <compoundstmt pos="3:3">
        <var pos="3:7">
          <ident text="i" pos="3:8"/>
        </var>
        <var pos="3:10">
          <ident text="r" pos="3:11"/>
          <init pos="3:12">
            <expr pos="3:14" pos1="3:15">
              <number text="1" pos="3:15"/>
            </expr>
          </init>
        </var>
        <cppforstmt pos="4:3">
          <assignstmt pos="4:8">
            <dsgn pos="4:8">
              <node text="i" pos="4:9"/>
            </dsgn>
            <expr pos="4:12" pos1="4:13">
              <number text="1" pos="4:13"/>
            </expr>
          </assignstmt>
          <expr pos="4:15" pos1="4:21">
            <dsgn pos="4:15">
              <node text="i" pos="4:16"/>
            </dsgn>
            <op text="&#60;=" pos="4:19"/>
            <dsgn pos="4:20">
              <node text="e" pos="4:21"/>
            </dsgn>
          </expr>
          <callstmt pos="4:23">
            <dsgn pos="4:23">
              <node text="i" pos="4:24"/>
            </dsgn>
            <modificator text="+" pos="4:26"/>
          </callstmt>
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
      <name text="Count" pos="8:15"/>
      <parameters pos="8:15">
        <var pos="8:16">
          <ident text="limit" pos="8:21"/>
        </var>
      </parameters>
      <compoundstmt pos="10:3">
        <var pos="10:7">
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
          <compoundstmt pos="12:5">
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
                <compoundstmt pos="13:22">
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
      <name text="Describe" pos="18:18"/>
      <parameters pos="18:18">
        <var pos="18:19">
          <ident text="n" pos="18:20"/>
        </var>
      </parameters>
      <compoundstmt pos="20:3">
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
      <name text="Sum" pos="25:13"/>
      <parameters pos="25:13">
        <var pos="25:14">
          <ident text="n" pos="25:15"/>
        </var>
      </parameters>
      <compoundstmt pos="25:19">
        <ifstmt pos="25:19">
          <expr pos="25:23" pos1="25:29">
            <dsgn pos="25:23">
              <node text="n" pos="25:24"/>
            </dsgn>
            <op text="=" pos="25:27"/>
            <number text="0" pos="25:29"/>
          </expr>
          <thenstmt pos="25:31">
            <return pos="25:31">
              <expr pos="25:38" pos1="25:39">
                <number text="0" pos="25:39"/>
              </expr>
            </return>
          </thenstmt>
        </ifstmt>
        <return pos="25:41">
          <expr pos="25:48" pos1="25:62">
            <dsgn pos="25:48">
              <node text="n" pos="25:49"/>
            </dsgn>
            <op text="+" pos="25:51"/>
            <dsgn pos="25:52">
              <node text="Sum" pos="25:55"/>
              <expr pos="25:56" pos1="25:61">
                <dsgn pos="25:56">
                  <node text="n" pos="25:57"/>
                </dsgn>
                <op text="-" pos="25:59"/>
                <number text="1" pos="25:61"/>
              </expr>
            </dsgn>
          </expr>
        </return>
      </compoundstmt>
    </function>
    <function pos="26:1">
      <name text="Inner" pos="26:15"/>
      <parameters pos="26:15">
        <var pos="26:16">
          <ident text="y" pos="26:17"/>
        </var>
      </parameters>
      <compoundstmt pos="26:21">
        <return pos="26:21">
          <expr pos="26:28" pos1="26:34">
            <dsgn pos="26:28">
              <node text="y" pos="26:29"/>
            </dsgn>
            <op text="*" pos="26:31"/>
            <number text="10" pos="26:34"/>
          </expr>
        </return>
      </compoundstmt>
    </function>
    <function pos="27:1">
      <name text="Outer" pos="27:15"/>
      <parameters pos="27:15">
        <var pos="27:16">
          <ident text="x" pos="27:17"/>
        </var>
      </parameters>
      <compoundstmt pos="27:21">
        <return pos="27:21">
          <expr pos="27:28" pos1="27:40">
            <dsgn pos="27:28">
              <node text="Inner" pos="27:33"/>
              <expr pos="27:34" pos1="27:35">
                <dsgn pos="27:34">
                  <node text="x" pos="27:35"/>
                </dsgn>
              </expr>
            </dsgn>
            <op text="+" pos="27:38"/>
            <number text="1" pos="27:40"/>
          </expr>
        </return>
      </compoundstmt>
    </function>
    <callstmt pos="29:1">
      <dsgn pos="29:1">
        <node text="WriteLn" pos="29:8"/>
        <expr pos="29:9" pos1="29:21">
          <dsgn pos="29:9">
            <node text="Power" pos="29:14"/>
            <expr pos="29:15" pos1="29:16">
              <number text="2" pos="29:16"/>
            </expr>
            <expr pos="29:18" pos1="29:20">
              <number text="10" pos="29:20"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="30:1">
      <dsgn pos="30:1">
        <node text="Count" pos="30:6"/>
        <expr pos="30:7" pos1="30:8">
          <number text="3" pos="30:8"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="31:1">
      <dsgn pos="31:1">
        <node text="WriteLn" pos="31:8"/>
        <expr pos="31:9" pos1="31:21">
          <dsgn pos="31:9">
            <node text="Describe" pos="31:17"/>
            <expr pos="31:18" pos1="31:20">
              <op text="unminus" pos="31:19"/>
              <number text="5" pos="31:20"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="32:1">
      <dsgn pos="32:1">
        <node text="WriteLn" pos="32:8"/>
        <expr pos="32:9" pos1="32:20">
          <dsgn pos="32:9">
            <node text="Describe" pos="32:17"/>
            <expr pos="32:18" pos1="32:19">
              <number text="0" pos="32:19"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="33:1">
      <dsgn pos="33:1">
        <node text="WriteLn" pos="33:8"/>
        <expr pos="33:9" pos1="33:20">
          <dsgn pos="33:9">
            <node text="Describe" pos="33:17"/>
            <expr pos="33:18" pos1="33:19">
              <number text="7" pos="33:19"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="34:1">
      <dsgn pos="34:1">
        <node text="WriteLn" pos="34:8"/>
        <expr pos="34:9" pos1="34:17">
          <dsgn pos="34:9">
            <node text="Sum" pos="34:12"/>
            <expr pos="34:13" pos1="34:16">
              <number text="100" pos="34:16"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="35:1">
      <dsgn pos="35:1">
        <node text="WriteLn" pos="35:8"/>
        <expr pos="35:9" pos1="35:17">
          <dsgn pos="35:9">
            <node text="Outer" pos="35:14"/>
            <expr pos="35:15" pos1="35:16">
              <number text="4" pos="35:16"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types/>
</program>
