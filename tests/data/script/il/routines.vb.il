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
      <compoundstmt pos="2:3">
        <var pos="2:7">
          <ident text="i" pos="2:8"/>
        </var>
        <var pos="2:10">
          <ident text="r" pos="2:11"/>
          <init pos="2:12">
            <expr pos="2:14" pos1="2:15">
              <number text="1" pos="2:15"/>
            </expr>
          </init>
        </var>
        <vbforstmt pos="3:3">
          <ident text="i" pos="3:8"/>
          <expr pos="3:11" pos1="3:12">
            <number text="1" pos="3:12"/>
          </expr>
          <expr pos="3:16" pos1="3:17">
            <dsgn pos="3:16">
              <node text="e" pos="3:17"/>
            </dsgn>
          </expr>
          <compoundstmt pos="4:5">
            <assignstmt pos="4:5">
              <dsgn pos="4:5">
                <node text="r" pos="4:6"/>
              </dsgn>
              <expr pos="4:9" pos1="4:17">
                <dsgn pos="4:9">
                  <node text="r" pos="4:10"/>
                </dsgn>
                <op text="*" pos="4:12"/>
                <dsgn pos="4:13">
                  <node text="base" pos="4:17"/>
                </dsgn>
              </expr>
            </assignstmt>
          </compoundstmt>
        </vbforstmt>
        <return pos="6:3">
          <expr pos="6:10" pos1="6:11">
            <dsgn pos="6:10">
              <node text="r" pos="6:11"/>
            </dsgn>
          </expr>
        </return>
      </compoundstmt>
      <exit pos="7:5"/>
    </function>
    <procedure pos="9:1">
      <name text="Count" pos="9:10"/>
      <parameters pos="9:10">
        <var pos="9:11">
          <ident text="limit" pos="9:16"/>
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
          <expr pos="11:9" pos1="11:13">
            <dsgn pos="11:9">
              <node text="True" pos="11:13"/>
            </dsgn>
          </expr>
          <compoundstmt pos="11:13">
            <assignstmt pos="12:5">
              <dsgn pos="12:5">
                <node text="i" pos="12:6"/>
              </dsgn>
              <modificator text="+" pos="12:8"/>
              <expr pos="12:10" pos1="12:11">
                <number text="1" pos="12:11"/>
              </expr>
            </assignstmt>
            <ifstmt pos="13:5">
              <expr pos="13:8" pos1="13:17">
                <dsgn pos="13:8">
                  <node text="i" pos="13:9"/>
                </dsgn>
                <op text="&#62;" pos="13:11"/>
                <dsgn pos="13:12">
                  <node text="limit" pos="13:17"/>
                </dsgn>
              </expr>
              <thenstmt pos="13:23">
                <callstmt pos="13:23">
                  <dsgn pos="13:23">
                    <node text="WriteLn" pos="13:30"/>
                    <args text="(" pos="13:31"/>
                    <expr pos="13:31" pos1="13:32">
                      <dsgn pos="13:31">
                        <node text="i" pos="13:32"/>
                      </dsgn>
                    </expr>
                  </dsgn>
                </callstmt>
                <exit pos="13:36"/>
              </thenstmt>
            </ifstmt>
          </compoundstmt>
        </whilestmt>
        <callstmt pos="15:3">
          <dsgn pos="15:3">
            <node text="WriteLn" pos="15:10"/>
            <args text="(" pos="15:11"/>
            <expr pos="15:11" pos1="15:24">
              <string text="'not reached'" pos="15:24"/>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
      <exit pos="16:5"/>
    </procedure>
    <function pos="18:1">
      <name text="Describe" pos="18:18"/>
      <parameters pos="18:18">
        <var pos="18:19">
          <ident text="n" pos="18:20"/>
        </var>
      </parameters>
      <type text="String" pos="18:31"/>
      <compoundstmt pos="19:3">
        <ifstmt pos="19:3">
          <expr pos="19:6" pos1="19:11">
            <dsgn pos="19:6">
              <node text="n" pos="19:7"/>
            </dsgn>
            <op text="&#60;" pos="19:9"/>
            <number text="0" pos="19:11"/>
          </expr>
          <thenstmt pos="20:5">
            <compoundstmt pos="20:5">
              <return pos="20:5">
                <expr pos="20:12" pos1="20:22">
                  <string text="'negative'" pos="20:22"/>
                </expr>
              </return>
            </compoundstmt>
          </thenstmt>
          <elsestmt pos="21:3">
            <ifstmt pos="21:3">
              <expr pos="21:10" pos1="21:15">
                <dsgn pos="21:10">
                  <node text="n" pos="21:11"/>
                </dsgn>
                <op text="=" pos="21:13"/>
                <number text="0" pos="21:15"/>
              </expr>
              <thenstmt pos="22:5">
                <compoundstmt pos="22:5">
                  <return pos="22:5">
                    <expr pos="22:12" pos1="22:18">
                      <string text="'zero'" pos="22:18"/>
                    </expr>
                  </return>
                </compoundstmt>
              </thenstmt>
              <elsestmt pos="23:3">
                <compoundstmt pos="24:5">
                  <return pos="24:5">
                    <expr pos="24:12" pos1="24:22">
                      <string text="'positive'" pos="24:22"/>
                    </expr>
                  </return>
                </compoundstmt>
              </elsestmt>
            </ifstmt>
          </elsestmt>
        </ifstmt>
      </compoundstmt>
      <exit pos="26:5"/>
    </function>
    <function pos="28:1">
      <name text="Sum" pos="28:13"/>
      <parameters pos="28:13">
        <var pos="28:14">
          <ident text="n" pos="28:15"/>
        </var>
      </parameters>
      <compoundstmt pos="29:3">
        <ifstmt pos="29:3">
          <expr pos="29:6" pos1="29:11">
            <dsgn pos="29:6">
              <node text="n" pos="29:7"/>
            </dsgn>
            <op text="=" pos="29:9"/>
            <number text="0" pos="29:11"/>
          </expr>
          <thenstmt pos="29:17">
            <return pos="29:17">
              <expr pos="29:24" pos1="29:25">
                <number text="0" pos="29:25"/>
              </expr>
            </return>
          </thenstmt>
        </ifstmt>
        <return pos="30:3">
          <expr pos="30:10" pos1="30:24">
            <dsgn pos="30:10">
              <node text="n" pos="30:11"/>
            </dsgn>
            <op text="+" pos="30:13"/>
            <dsgn pos="30:14">
              <node text="Sum" pos="30:17"/>
              <args text="(" pos="30:18"/>
              <expr pos="30:18" pos1="30:23">
                <dsgn pos="30:18">
                  <node text="n" pos="30:19"/>
                </dsgn>
                <op text="-" pos="30:21"/>
                <number text="1" pos="30:23"/>
              </expr>
            </dsgn>
          </expr>
        </return>
      </compoundstmt>
      <exit pos="31:5"/>
    </function>
    <function pos="33:1">
      <name text="Inner" pos="33:15"/>
      <parameters pos="33:15">
        <var pos="33:16">
          <ident text="y" pos="33:17"/>
        </var>
      </parameters>
      <compoundstmt pos="34:3">
        <return pos="34:3">
          <expr pos="34:10" pos1="34:16">
            <dsgn pos="34:10">
              <node text="y" pos="34:11"/>
            </dsgn>
            <op text="*" pos="34:13"/>
            <number text="10" pos="34:16"/>
          </expr>
        </return>
      </compoundstmt>
      <exit pos="35:5"/>
    </function>
    <function pos="37:1">
      <name text="Outer" pos="37:15"/>
      <parameters pos="37:15">
        <var pos="37:16">
          <ident text="x" pos="37:17"/>
        </var>
      </parameters>
      <compoundstmt pos="38:3">
        <return pos="38:3">
          <expr pos="38:10" pos1="38:22">
            <dsgn pos="38:10">
              <node text="Inner" pos="38:15"/>
              <args text="(" pos="38:16"/>
              <expr pos="38:16" pos1="38:17">
                <dsgn pos="38:16">
                  <node text="x" pos="38:17"/>
                </dsgn>
              </expr>
            </dsgn>
            <op text="+" pos="38:20"/>
            <number text="1" pos="38:22"/>
          </expr>
        </return>
      </compoundstmt>
      <exit pos="39:5"/>
    </function>
    <callstmt pos="41:1">
      <dsgn pos="41:1">
        <node text="WriteLn" pos="41:8"/>
        <args text="(" pos="41:9"/>
        <expr pos="41:9" pos1="41:21">
          <dsgn pos="41:9">
            <node text="Power" pos="41:14"/>
            <args text="(" pos="41:15"/>
            <expr pos="41:15" pos1="41:16">
              <number text="2" pos="41:16"/>
            </expr>
            <expr pos="41:18" pos1="41:20">
              <number text="10" pos="41:20"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="42:1">
      <dsgn pos="42:1">
        <node text="Count" pos="42:6"/>
        <args text="(" pos="42:7"/>
        <expr pos="42:7" pos1="42:8">
          <number text="3" pos="42:8"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="43:1">
      <dsgn pos="43:1">
        <node text="WriteLn" pos="43:8"/>
        <args text="(" pos="43:9"/>
        <expr pos="43:9" pos1="43:21">
          <dsgn pos="43:9">
            <node text="Describe" pos="43:17"/>
            <args text="(" pos="43:18"/>
            <expr pos="43:18" pos1="43:20">
              <op text="unminus" pos="43:19"/>
              <number text="5" pos="43:20"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="44:1">
      <dsgn pos="44:1">
        <node text="WriteLn" pos="44:8"/>
        <args text="(" pos="44:9"/>
        <expr pos="44:9" pos1="44:20">
          <dsgn pos="44:9">
            <node text="Describe" pos="44:17"/>
            <args text="(" pos="44:18"/>
            <expr pos="44:18" pos1="44:19">
              <number text="0" pos="44:19"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="45:1">
      <dsgn pos="45:1">
        <node text="WriteLn" pos="45:8"/>
        <args text="(" pos="45:9"/>
        <expr pos="45:9" pos1="45:20">
          <dsgn pos="45:9">
            <node text="Describe" pos="45:17"/>
            <args text="(" pos="45:18"/>
            <expr pos="45:18" pos1="45:19">
              <number text="7" pos="45:19"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="46:1">
      <dsgn pos="46:1">
        <node text="WriteLn" pos="46:8"/>
        <args text="(" pos="46:9"/>
        <expr pos="46:9" pos1="46:17">
          <dsgn pos="46:9">
            <node text="Sum" pos="46:12"/>
            <args text="(" pos="46:13"/>
            <expr pos="46:13" pos1="46:16">
              <number text="100" pos="46:16"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="47:1">
      <dsgn pos="47:1">
        <node text="WriteLn" pos="47:8"/>
        <args text="(" pos="47:9"/>
        <expr pos="47:9" pos1="47:17">
          <dsgn pos="47:9">
            <node text="Outer" pos="47:14"/>
            <args text="(" pos="47:15"/>
            <expr pos="47:15" pos1="47:16">
              <number text="4" pos="47:16"/>
            </expr>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types>
    <decimal type="extended"/>
  </types>
</program>
