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
      <dsgn pos="3:7">
        <node text="Counter1" pos="3:15"/>
      </dsgn>
      <compoundstmt pos="4:3">
        <callstmt pos="4:3">
          <dsgn pos="4:3">
            <node text="Add" pos="4:6"/>
            <expr pos="4:7" pos1="4:8">
              <number text="5" pos="4:8"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="5:3">
          <dsgn pos="5:3">
            <node text="Add" pos="5:6"/>
            <expr pos="5:7" pos1="5:8">
              <number text="7" pos="5:8"/>
            </expr>
          </dsgn>
        </callstmt>
        <callstmt pos="6:3">
          <dsgn pos="6:3">
            <node text="WriteLn" pos="6:10"/>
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
        <expr pos="8:9" pos1="8:14">
          <dsgn pos="8:9">
            <node text="Value" pos="8:14"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <with pos="9:1">
      <dsgn pos="9:7">
        <node text="Counter1" pos="9:15"/>
      </dsgn>
      <with pos="9:17">
        <dsgn pos="9:23">
          <node text="Counter2" pos="9:31"/>
        </dsgn>
        <compoundstmt pos="10:3">
          <callstmt pos="10:3">
            <dsgn pos="10:3">
              <node text="Add" pos="10:6"/>
              <expr pos="10:7" pos1="10:8">
                <number text="1" pos="10:8"/>
              </expr>
            </dsgn>
          </callstmt>
          <callstmt pos="11:3">
            <dsgn pos="11:3">
              <node text="WriteLn" pos="11:10"/>
              <expr pos="11:11" pos1="11:16">
                <dsgn pos="11:11">
                  <node text="Value" pos="11:16"/>
                </dsgn>
              </expr>
            </dsgn>
          </callstmt>
        </compoundstmt>
      </with>
    </with>
    <cppforstmt pos="13:1">
      <assignstmt pos="13:6">
        <dsgn pos="13:6">
          <node text="i" pos="13:7"/>
        </dsgn>
        <expr pos="13:10" pos1="13:11">
          <number text="1" pos="13:11"/>
        </expr>
      </assignstmt>
      <expr pos="13:13" pos1="13:19">
        <dsgn pos="13:13">
          <node text="i" pos="13:14"/>
        </dsgn>
        <op text="&#60;=" pos="13:17"/>
        <number text="3" pos="13:19"/>
      </expr>
      <callstmt pos="13:21">
        <dsgn pos="13:21">
          <node text="i" pos="13:22"/>
        </dsgn>
        <modificator text="+" pos="13:24"/>
      </callstmt>
      <with pos="14:3">
        <dsgn pos="14:9">
          <node text="Counter2" pos="14:17"/>
        </dsgn>
        <callstmt pos="14:19">
          <dsgn pos="14:19">
            <node text="Add" pos="14:22"/>
            <expr pos="14:23" pos1="14:29">
              <dsgn pos="14:23">
                <node text="i" pos="14:24"/>
              </dsgn>
              <op text="*" pos="14:26"/>
              <number text="10" pos="14:29"/>
            </expr>
          </dsgn>
        </callstmt>
      </with>
    </cppforstmt>
    <callstmt pos="15:1">
      <dsgn pos="15:1">
        <node text="WriteLn" pos="15:8"/>
        <expr pos="15:9" pos1="15:23">
          <dsgn pos="15:9">
            <node text="Counter2" pos="15:17"/>
            <node text="Value" pos="15:23"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <with pos="16:1">
      <dsgn pos="16:7">
        <node text="Counter1" pos="16:15"/>
      </dsgn>
      <compoundstmt pos="17:3">
        <with pos="17:3">
          <dsgn pos="17:9">
            <node text="Counter2" pos="17:17"/>
          </dsgn>
          <callstmt pos="17:19">
            <dsgn pos="17:19">
              <node text="WriteLn" pos="17:26"/>
              <expr pos="17:27" pos1="17:49">
                <dsgn pos="17:27">
                  <node text="Value" pos="17:32"/>
                </dsgn>
                <op text="+" pos="17:34"/>
                <dsgn pos="17:35">
                  <node text="Counter1" pos="17:43"/>
                  <node text="Value" pos="17:49"/>
                </dsgn>
              </expr>
            </dsgn>
          </callstmt>
        </with>
      </compoundstmt>
    </with>
    <callstmt pos="19:1">
      <dsgn pos="19:1">
        <node text="WriteLn" pos="19:8"/>
        <expr pos="19:9" pos1="19:31">
          <dsgn pos="19:9">
            <node text="Counter1" pos="19:17"/>
            <node text="Value" pos="19:23"/>
          </dsgn>
          <op text="+" pos="19:25"/>
          <dsgn pos="19:26">
            <node text="Value" pos="19:31"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types/>
</program>
