<?xml version="1.0"?>
<program>
  <var pos="1:5">
    <ident text="a" pos="1:6"/>
    <ident text="b" pos="1:9"/>
    <type text="Integer" pos="1:18"/>
  </var>
  <procedure pos="3:1">
    <name text="Swap" pos="3:15"/>
    <parameters pos="3:15">
      <varparams pos="3:16"/>
      <var pos="3:20">
        <ident text="x" pos="3:21"/>
        <ident text="y" pos="3:24"/>
        <type text="Integer" pos="3:33"/>
      </var>
    </parameters>
    <var pos="4:5">
      <ident text="t" pos="4:6"/>
      <type text="Integer" pos="4:15"/>
    </var>
    <compoundstmt pos="5:1">
      <assignstmt pos="6:3">
        <dsgn pos="6:3">
          <node text="t" pos="6:4"/>
        </dsgn>
        <expr pos="6:8" pos1="6:9">
          <dsgn pos="6:8">
            <node text="x" pos="6:9"/>
          </dsgn>
        </expr>
      </assignstmt>
      <assignstmt pos="6:11">
        <dsgn pos="6:11">
          <node text="x" pos="6:12"/>
        </dsgn>
        <expr pos="6:16" pos1="6:17">
          <dsgn pos="6:16">
            <node text="y" pos="6:17"/>
          </dsgn>
        </expr>
      </assignstmt>
      <assignstmt pos="6:19">
        <dsgn pos="6:19">
          <node text="y" pos="6:20"/>
        </dsgn>
        <expr pos="6:24" pos1="6:25">
          <dsgn pos="6:24">
            <node text="t" pos="6:25"/>
          </dsgn>
        </expr>
      </assignstmt>
    </compoundstmt>
  </procedure>
  <procedure pos="9:1">
    <name text="AddTo" pos="9:16"/>
    <parameters pos="9:16">
      <varparams pos="9:17"/>
      <var pos="9:21">
        <ident text="total" pos="9:26"/>
        <type text="Integer" pos="9:35"/>
      </var>
      <var pos="9:37">
        <ident text="amount" pos="9:43"/>
        <type text="Integer" pos="9:52"/>
      </var>
    </parameters>
    <compoundstmt pos="10:1">
      <assignstmt pos="11:3">
        <dsgn pos="11:3">
          <node text="total" pos="11:8"/>
        </dsgn>
        <expr pos="11:12" pos1="11:26">
          <dsgn pos="11:12">
            <node text="total" pos="11:17"/>
          </dsgn>
          <op text="+" pos="11:19"/>
          <dsgn pos="11:20">
            <node text="amount" pos="11:26"/>
          </dsgn>
        </expr>
      </assignstmt>
    </compoundstmt>
  </procedure>
  <compoundstmt pos="14:1">
    <assignstmt pos="15:3">
      <dsgn pos="15:3">
        <node text="a" pos="15:4"/>
      </dsgn>
      <expr pos="15:8" pos1="15:9">
        <number text="1" pos="15:9"/>
      </expr>
    </assignstmt>
    <assignstmt pos="15:11">
      <dsgn pos="15:11">
        <node text="b" pos="15:12"/>
      </dsgn>
      <expr pos="15:16" pos1="15:17">
        <number text="2" pos="15:17"/>
      </expr>
    </assignstmt>
    <callstmt pos="16:3">
      <dsgn pos="16:3">
        <node text="Swap" pos="16:7"/>
        <expr pos="16:8" pos1="16:9">
          <dsgn pos="16:8">
            <node text="a" pos="16:9"/>
          </dsgn>
        </expr>
        <expr pos="16:11" pos1="16:12">
          <dsgn pos="16:11">
            <node text="b" pos="16:12"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="17:3">
      <dsgn pos="17:3">
        <node text="WriteLn" pos="17:10"/>
        <expr pos="17:11" pos1="17:12">
          <dsgn pos="17:11">
            <node text="a" pos="17:12"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="17:15">
      <dsgn pos="17:15">
        <node text="WriteLn" pos="17:22"/>
        <expr pos="17:23" pos1="17:24">
          <dsgn pos="17:23">
            <node text="b" pos="17:24"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="18:3">
      <dsgn pos="18:3">
        <node text="AddTo" pos="18:8"/>
        <expr pos="18:9" pos1="18:10">
          <dsgn pos="18:9">
            <node text="a" pos="18:10"/>
          </dsgn>
        </expr>
        <expr pos="18:12" pos1="18:14">
          <number text="10" pos="18:14"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="19:3">
      <dsgn pos="19:3">
        <node text="AddTo" pos="19:8"/>
        <expr pos="19:9" pos1="19:10">
          <dsgn pos="19:9">
            <node text="a" pos="19:10"/>
          </dsgn>
        </expr>
        <expr pos="19:12" pos1="19:17">
          <dsgn pos="19:12">
            <node text="b" pos="19:13"/>
          </dsgn>
          <op text="+" pos="19:15"/>
          <number text="1" pos="19:17"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="20:3">
      <dsgn pos="20:3">
        <node text="WriteLn" pos="20:10"/>
        <expr pos="20:11" pos1="20:12">
          <dsgn pos="20:11">
            <node text="a" pos="20:12"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types/>
</program>
