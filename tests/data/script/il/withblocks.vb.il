<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <var pos="1:5">
      <ident text="Value" pos="1:10"/>
    </var>
    <var pos="1:12">
      <ident text="i" pos="1:13"/>
    </var>
    <assignstmt pos="2:1">
      <dsgn pos="2:1">
        <node text="Value" pos="2:6"/>
      </dsgn>
      <expr pos="2:9" pos1="2:12">
        <number text="100" pos="2:12"/>
      </expr>
    </assignstmt>
    <with pos="3:1">
      <dsgn pos="3:6">
        <node text="Counter1" pos="3:14"/>
      </dsgn>
      <compoundstmt pos="4:3">
        <callstmt pos="4:3">
          <dsgn pos="4:3">
            <node text="Add" pos="4:6"/>
            <args text="(" pos="4:7"/>
            <expr pos="4:7" pos1="4:8">
              <number text="5" pos="4:8"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="5:3">
          <dsgn pos="5:3">
            <node text="Add" pos="5:6"/>
            <args text="(" pos="5:7"/>
            <expr pos="5:7" pos1="5:8">
              <number text="7" pos="5:8"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="6:3">
          <dsgn pos="6:3">
            <node text="WriteLn" pos="6:10"/>
            <args text="(" pos="6:11"/>
            <expr pos="6:11" pos1="6:16">
              <dsgn pos="6:11">
                <node text="Value" pos="6:16"/>
              </dsgn>
            </expr>
          </dsgn>
        </callstmt>
      </compoundstmt>
    </with>
    <callstmt pos="8:1">
      <dsgn pos="8:1">
        <node text="WriteLn" pos="8:8"/>
        <args text="(" pos="8:9"/>
        <expr pos="8:9" pos1="8:14">
          <dsgn pos="8:9">
            <node text="Value" pos="8:14"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <with pos="9:1">
      <dsgn pos="9:6">
        <node text="Counter1" pos="9:14"/>
      </dsgn>
      <compoundstmt pos="10:3">
        <with pos="10:3">
          <dsgn pos="10:8">
            <node text="Counter2" pos="10:16"/>
          </dsgn>
          <compoundstmt pos="11:5">
            <callstmt pos="11:5">
              <dsgn pos="11:5">
                <node text="Add" pos="11:8"/>
                <args text="(" pos="11:9"/>
                <expr pos="11:9" pos1="11:10">
                  <number text="1" pos="11:10"/>
                </expr>
              </dsgn>
            </callstmt>
            <callstmt pos="12:5">
              <dsgn pos="12:5">
                <node text="WriteLn" pos="12:12"/>
                <args text="(" pos="12:13"/>
                <expr pos="12:13" pos1="12:18">
                  <dsgn pos="12:13">
                    <node text="Value" pos="12:18"/>
                  </dsgn>
                </expr>
              </dsgn>
            </callstmt>
          </compoundstmt>
        </with>
      </compoundstmt>
    </with>
    <vbforstmt pos="15:1">
      <ident text="i" pos="15:6"/>
      <expr pos="15:9" pos1="15:10">
        <number text="1" pos="15:10"/>
      </expr>
      <expr pos="15:14" pos1="15:15">
        <number text="3" pos="15:15"/>
      </expr>
      <compoundstmt pos="16:3">
        <with pos="16:3">
          <dsgn pos="16:8">
            <node text="Counter2" pos="16:16"/>
          </dsgn>
          <compoundstmt pos="17:5">
            <callstmt pos="17:5">
              <dsgn pos="17:5">
                <node text="Add" pos="17:8"/>
                <args text="(" pos="17:9"/>
                <expr pos="17:9" pos1="17:15">
                  <dsgn pos="17:9">
                    <node text="i" pos="17:10"/>
                  </dsgn>
                  <op text="*" pos="17:12"/>
                  <number text="10" pos="17:15"/>
                </expr>
              </dsgn>
            </callstmt>
          </compoundstmt>
        </with>
      </compoundstmt>
    </vbforstmt>
    <callstmt pos="20:1">
      <dsgn pos="20:1">
        <node text="WriteLn" pos="20:8"/>
        <args text="(" pos="20:9"/>
        <expr pos="20:9" pos1="20:23">
          <dsgn pos="20:9">
            <node text="Counter2" pos="20:17"/>
            <node text="Value" pos="20:23"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <with pos="21:1">
      <dsgn pos="21:6">
        <node text="Counter1" pos="21:14"/>
      </dsgn>
      <compoundstmt pos="22:3">
        <with pos="22:3">
          <dsgn pos="22:8">
            <node text="Counter2" pos="22:16"/>
          </dsgn>
          <compoundstmt pos="23:5">
            <callstmt pos="23:5">
              <dsgn pos="23:5">
                <node text="WriteLn" pos="23:12"/>
                <args text="(" pos="23:13"/>
                <expr pos="23:13" pos1="23:35">
                  <dsgn pos="23:13">
                    <node text="Value" pos="23:18"/>
                  </dsgn>
                  <op text="+" pos="23:20"/>
                  <dsgn pos="23:21">
                    <node text="Counter1" pos="23:29"/>
                    <node text="Value" pos="23:35"/>
                  </dsgn>
                </expr>
              </dsgn>
            </callstmt>
          </compoundstmt>
        </with>
      </compoundstmt>
    </with>
    <callstmt pos="26:1">
      <dsgn pos="26:1">
        <node text="WriteLn" pos="26:8"/>
        <args text="(" pos="26:9"/>
        <expr pos="26:9" pos1="26:31">
          <dsgn pos="26:9">
            <node text="Counter1" pos="26:17"/>
            <node text="Value" pos="26:23"/>
          </dsgn>
          <op text="+" pos="26:25"/>
          <dsgn pos="26:26">
            <node text="Value" pos="26:31"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types>
    <decimal type="extended"/>
  </types>
</program>
