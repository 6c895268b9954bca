<?xml version="1.0"?>
<program>
  <var pos="1:1">
    <type text="int" pos="1:4"/>
    <ident text="Value" pos="1:10"/>
    <ident text="i" pos="1:13"/>
  </var>
  <compoundstmt pos="2:1">
    <assignstmt pos="3:3">
      <dsgn pos="3:3">
        <node text="Value" pos="3:8"/>
      </dsgn>
      <expr pos="3:11" pos1="3:14">
        <number text="100" pos="3:14"/>
      </expr>
    </assignstmt>
    <callstmt pos="4:3">
      <dsgn pos="4:3">
        <node text="Counter1" pos="4:11"/>
        <node text="Add" pos="4:15"/>
        <expr pos="4:16" pos1="4:17">
          <number text="5" pos="4:17"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="5:3">
      <dsgn pos="5:3">
        <node text="Counter1" pos="5:11"/>
        <node text="Add" pos="5:15"/>
        <expr pos="5:16" pos1="5:17">
          <number text="7" pos="5:17"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="6:3">
      <dsgn pos="6:3">
        <node text="WriteLn" pos="6:10"/>
        <expr pos="6:11" pos1="6:25">
          <dsgn pos="6:11">
            <node text="Counter1" pos="6:19"/>
            <node text="Value" pos="6:25"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="7:3">
      <dsgn pos="7:3">
        <node text="WriteLn" pos="7:10"/>
        <expr pos="7:11" pos1="7:16">
          <dsgn pos="7:11">
            <node text="Value" pos="7:16"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="8:3">
      <dsgn pos="8:3">
        <node text="Counter2" pos="8:11"/>
        <node text="Add" pos="8:15"/>
        <expr pos="8:16" pos1="8:17">
          <number text="1" pos="8:17"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="9:3">
      <dsgn pos="9:3">
        <node text="WriteLn" pos="9:10"/>
        <expr pos="9:11" pos1="9:25">
          <dsgn pos="9:11">
            <node text="Counter2" pos="9:19"/>
            <node text="Value" pos="9:25"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <cppforstmt pos="10:3">
      <compoundstmt pos="10:8">
        <assignstmt pos="10:8">
          <dsgn pos="10:8">
            <node text="i" pos="10:9"/>
          </dsgn>
          <expr pos="10:12" pos1="10:13">
            <number text="1" pos="10:13"/>
          </expr>
        </assignstmt>
      </compoundstmt>
      <expr pos="10:15" pos1="10:21">
        <dsgn pos="10:15">
          <node text="i" pos="10:16"/>
        </dsgn>
        <op text="&#60;=" pos="10:19"/>
        <number text="3" pos="10:21"/>
      </expr>
      <compoundstmt pos="10:23">
        <callstmt pos="10:23">
          <dsgn pos="10:23">
            <node text="i" pos="10:24"/>
          </dsgn>
          <modificator text="+" pos="10:26"/>
        </callstmt>
      </compoundstmt>
      <callstmt pos="10:28">
        <dsgn pos="10:28">
          <node text="Counter2" pos="10:36"/>
          <node text="Add" pos="10:40"/>
          <expr pos="10:41" pos1="10:47">
            <dsgn pos="10:41">
              <node text="i" pos="10:42"/>
            </dsgn>
            <op text="*" pos="10:44"/>
            <number text="10" pos="10:47"/>
          </expr>
        </dsgn>
      </callstmt>
    </cppforstmt>
    <callstmt pos="11:3">
      <dsgn pos="11:3">
        <node text="WriteLn" pos="11:10"/>
        <expr pos="11:11" pos1="11:25">
          <dsgn pos="11:11">
            <node text="Counter2" pos="11:19"/>
            <node text="Value" pos="11:25"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="12:3">
      <dsgn pos="12:3">
        <node text="WriteLn" pos="12:10"/>
        <expr pos="12:11" pos1="12:42">
          <dsgn pos="12:11">
            <node text="Counter2" pos="12:19"/>
            <node text="Value" pos="12:25"/>
          </dsgn>
          <op text="+" pos="12:27"/>
          <dsgn pos="12:28">
            <node text="Counter1" pos="12:36"/>
            <node text="Value" pos="12:42"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="13:3">
      <dsgn pos="13:3">
        <node text="WriteLn" pos="13:10"/>
        <expr pos="13:11" pos1="13:33">
          <dsgn pos="13:11">
            <node text="Counter1" pos="13:19"/>
            <node text="Value" pos="13:25"/>
          </dsgn>
          <op text="+" pos="13:27"/>
          <dsgn pos="13:28">
            <node text="Value" pos="13:33"/>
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
