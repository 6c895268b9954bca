<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <var pos="1:5">
      <ident text="a" pos="1:6"/>
    </var>
    <var pos="1:8">
      <ident text="b" pos="1:9"/>
    </var>
    <function pos="2:1">
      <name text="Swap" pos="2:14"/>
      <parameters pos="2:14">
        <var pos="2:15">
          <varparam text="&#38;" pos="2:16"/>
          <ident text="x" pos="2:17"/>
        </var>
        <var pos="2:19">
          <varparam text="&#38;" pos="2:20"/>
          <ident text="y" pos="2:21"/>
        </var>
      </parameters>
      <compoundstmt pos="2:25">
        <var pos="2:29">
          <ident text="t" pos="2:30"/>
        </var>
        <assignstmt pos="2:32">
          <dsgn pos="2:32">
            <node text="t" pos="2:33"/>
          </dsgn>
          <expr pos="2:36" pos1="2:37">
            <dsgn pos="2:36">
              <node text="x" pos="2:37"/>
            </dsgn>
          </expr>
        </assignstmt>
        <assignstmt pos="2:39">
          <dsgn pos="2:39">
            <node text="x" pos="2:40"/>
          </dsgn>
          <expr pos="2:43" pos1="2:44">
            <dsgn pos="2:43">
              <node text="y" pos="2:44"/>
            </dsgn>
          </expr>
        </assignstmt>
        <assignstmt pos="2:46">
          <dsgn pos="2:46">
            <node text="y" pos="2:47"/>
          </dsgn>
          <expr pos="2:50" pos1="2:51">
            <dsgn pos="2:50">
              <node text="t" pos="2:51"/>
            </dsgn>
          </expr>
        </assignstmt>
      </compoundstmt>
    </function>
    <function pos="3:1">
      <name text="AddTo" pos="3:15"/>
      <parameters pos="3:15">
        <var pos="3:16">
          <varparam text="&#38;" pos="3:17"/>
          <ident text="total" pos="3:22"/>
        </var>
        <var pos="3:24">
          <ident text="amount" pos="3:30"/>
        </var>
      </parameters>
      <compoundstmt pos="3:34">
        <assignstmt pos="3:34">
          <dsgn pos="3:34">
            <node text="total" pos="3:39"/>
          </dsgn>
          <expr pos="3:42" pos1="3:56">
            <dsgn pos="3:42">
              <node text="total" pos="3:47"/>
            </dsgn>
            <op text="+" pos="3:49"/>
            <dsgn pos="3:50">
              <node text="amount" pos="3:56"/>
            </dsgn>
          </expr>
        </assignstmt>
      </compoundstmt>
    </function>
    <assignstmt pos="4:1">
      <dsgn pos="4:1">
        <node text="a" pos="4:2"/>
      </dsgn>
      <expr pos="4:5" pos1="4:6">
        <number text="1" pos="4:6"/>
      </expr>
    </assignstmt>
    <assignstmt pos="4:8">
      <dsgn pos="4:8">
        <node text="b" pos="4:9"/>
      </dsgn>
      <expr pos="4:12" pos1="4:13">
        <number text="2" pos="4:13"/>
      </expr>
    </assignstmt>
    <callstmt pos="5:1">
      <dsgn pos="5:1">
        <node text="Swap" pos="5:5"/>
        <expr pos="5:6" pos1="5:7">
          <dsgn pos="5:6">
            <node text="a" pos="5:7"/>
          </dsgn>
        </expr>
        <expr pos="5:9" pos1="5:10">
          <dsgn pos="5:9">
            <node text="b" pos="5:10"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="6:1">
      <dsgn pos="6:1">
        <node text="WriteLn" pos="6:8"/>
        <expr pos="6:9" pos1="6:10">
          <dsgn pos="6:9">
            <node text="a" pos="6:10"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="6:13">
      <dsgn pos="6:13">
        <node text="WriteLn" pos="6:20"/>
        <expr pos="6:21" pos1="6:22">
          <dsgn pos="6:21">
            <node text="b" pos="6:22"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="7:1">
      <dsgn pos="7:1">
        <node text="AddTo" pos="7:6"/>
        <expr pos="7:7" pos1="7:8">
          <dsgn pos="7:7">
            <node text="a" pos="7:8"/>
          </dsgn>
        </expr>
        <expr pos="7:10" pos1="7:12">
          <number text="10" pos="7:12"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="8:1">
      <dsgn pos="8:1">
        <node text="AddTo" pos="8:6"/>
        <expr pos="8:7" pos1="8:8">
          <dsgn pos="8:7">
            <node text="a" pos="8:8"/>
          </dsgn>
        </expr>
        <expr pos="8:10" pos1="8:15">
          <dsgn pos="8:10">
            <node text="b" pos="8:11"/>
          </dsgn>
          <op text="+" pos="8:13"/>
          <number text="1" pos="8:15"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="9:1">
      <dsgn pos="9:1">
        <node text="WriteLn" pos="9:8"/>
        <expr pos="9:9" pos1="9:10">
          <dsgn pos="9:9">
            <node text="a" pos="9:10"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types/>
</program>
