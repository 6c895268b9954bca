<?xml version="1.0"?>
<program>
  <var pos="1:5">
    <ident text="Value" pos="1:10"/>
    <ident text="i" pos="1:13"/>
    <type text="Integer" pos="1:22"/>
  </var>
  <compoundstmt pos="2:1">
    <assignstmt pos="3:3">
      <dsgn pos="3:3">
        <node text="Value" pos="3:8"/>
      </dsgn>
      <expr pos="3:12" pos1="3:15">
        <number text="100" pos="3:15"/>
      </expr>
    </assignstmt>
    <with pos="4:3">
      <dsgn pos="4:8">
        <node text="Counter1" pos="4:16"/>
      </dsgn>
      <compoundstmt pos="5:3">
        <callstmt pos="6:5">
          <dsgn pos="6:5">
            <node text="Add" pos="6:8"/>
            <expr pos="6:9" pos1="6:10">
              <number text="5" pos="6:10"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="7:5">
          <dsgn pos="7:5">
            <node text="Add" pos="7:8"/>
            <expr pos="7:9" pos1="7:10">
              <number text="7" pos="7:10"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="8:5">
          <dsgn pos="8:5">
            <node text="WriteLn" pos="8:12"/>
            <expr pos="8:13" pos1="8:18">
              <dsgn pos="8:13">
                <node text="Value" pos="8:18"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
    </with>
    <callstmt pos="10:3">
      <dsgn pos="10:3">
        <node text="WriteLn" pos="10:10"/>
        <expr pos="10:11" pos1="10:16">
          <dsgn pos="10:11">
            <node text="Value" pos="10:16"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <with pos="11:3">
      <dsgn pos="11:8">
        <node text="Counter1" pos="11:16"/>
      </dsgn>
      <dsgn pos="11:18">
        <node text="Counter2" pos="11:26"/>
      </dsgn>
      <compoundstmt pos="12:3">
        <callstmt pos="13:5">
          <dsgn pos="13:5">
            <node text="Add" pos="13:8"/>
            <expr pos="13:9" pos1="13:10">
              <number text="1" pos="13:10"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="14:5">
          <dsgn pos="14:5">
            <node text="WriteLn" pos="14:12"/>
            <expr pos="14:13" pos1="14:18">
              <dsgn pos="14:13">
                <node text="Value" pos="14:18"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
    </with>
    <forstmt pos="16:3">
      <ident text="i" pos="16:8"/>
      <expr pos="16:12" pos1="16:13">
        <number text="1" pos="16:13"/>
      </expr>
      <expr pos="16:17" pos1="16:18">
        <number text="3" pos="16:18"/>
      </expr>
      <with pos="17:5">
        <dsgn pos="17:10">
          <node text="Counter2" pos="17:18"/>
        </dsgn>
        <callstmt pos="17:22">
          <dsgn pos="17:22">
            <node text="Add" pos="17:25"/>
            <expr pos="17:26" pos1="17:32">
              <dsgn pos="17:26">
                <node text="i" pos="17:27"/>
              </dsgn>
              <op text="*" pos="17:29"/>
              <number text="10" pos="17:32"/>
            </expr>
          </dsgn>
        </callstmt>
      </with>
    </forstmt>
    <callstmt pos="18:3">
      <dsgn pos="18:3">
        <node text="WriteLn" pos="18:10"/>
        <expr pos="18:11" pos1="18:25">
          <dsgn pos="18:11">
            <node text="Counter2" pos="18:19"/>
            <node text="Value" pos="18:25"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <with pos="19:3">
      <dsgn pos="19:8">
        <node text="Counter1" pos="19:16"/>
      </dsgn>
      <with pos="20:5">
        <dsgn pos="20:10">
          <node text="Counter2" pos="20:18"/>
        </dsgn>
        <callstmt pos="21:7">
          <dsgn pos="21:7">
            <node text="WriteLn" pos="21:14"/>
            <expr pos="21:15" pos1="21:37">
              <dsgn pos="21:15">
                <node text="Value" pos="21:20"/>
              </dsgn>
              <op text="+" pos="21:22"/>
              <dsgn pos="21:23">
                <node text="Counter1" pos="21:31"/>
                <node text="Value" pos="21:37"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </with>
    </with>
    <callstmt pos="22:3">
      <dsgn pos="22:3">
        <node text="WriteLn" pos="22:10"/>
        <expr pos="22:11" pos1="22:33">
          <dsgn pos="22:11">
            <node text="Counter1" pos="22:19"/>
            <node text="Value" pos="22:25"/>
          </dsgn>
          <op text="+" pos="22:27"/>
          <dsgn pos="22:28">
            <node text="Value" pos="22:33"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types/>
</program>
