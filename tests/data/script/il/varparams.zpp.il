<?xml version="1.0"?>
<program>
  <var pos="1:1">
    <type text="int" pos="1:4"/>
    <ident text="a" pos="1:6"/>
    <ident text="b" pos="1:9"/>
  </var>
  <function pos="3:1">
    <type text="void" pos="3:5"/>
    <name text="Swap" pos="3:10"/>
    <parameters pos="3:10">
      <var pos="3:11">
        <type text="int" pos="3:14"/>
        <varparam text="&#38;" pos="3:16"/>
        <ident text="x" pos="3:17"/>
      </var>
      <var pos="3:19">
        <type text="int" pos="3:22"/>
        <varparam text="&#38;" pos="3:24"/>
        <ident text="y" pos="3:25"/>
      </var>
    </parameters>
    <compoundstmt pos="4:1">
      <var pos="5:3">
        <type text="int" pos="5:6"/>
        <ident text="t" pos="5:8"/>
      </var>
      <assignstmt pos="6:3">
        <dsgn pos="6:3">
          <node text="t" pos="6:4"/>
        </dsgn>
        <expr pos="6:7" pos1="6:8">
          <dsgn pos="6:7">
            <node text="x" pos="6:8"/>
          </dsgn>
        </expr>
      </assignstmt>
      <assignstmt pos="6:10">
        <dsgn pos="6:10">
          <node text="x" pos="6:11"/>
        </dsgn>
        <expr pos="6:14" pos1="6:15">
          <dsgn pos="6:14">
            <node text="y" pos="6:15"/>
          </dsgn>
        </expr>
      </assignstmt>
      <assignstmt pos="6:17">
        <dsgn pos="6:17">
          <node text="y" pos="6:18"/>
        </dsgn>
        <expr pos="6:21" pos1="6:22">
          <dsgn pos="6:21">
            <node text="t" pos="6:22"/>
          </dsgn>
        </expr>
      </assignstmt>
    </compoundstmt>
  </function>
  <function pos="9:1">
    <type text="void" pos="9:5"/>
    <name text="AddTo" pos="9:11"/>
    <parameters pos="9:11">
      <var pos="9:12">
        <type text="int" pos="9:15"/>
        <varparam text="&#38;" pos="9:17"/>
        <ident text="total" pos="9:22"/>
      </var>
      <var pos="9:24">
        <type text="int" pos="9:27"/>
        <ident text="amount" pos="9:34"/>
      </var>
    </parameters>
    <compoundstmt pos="10:1">
      <assignstmt pos="11:3">
        <dsgn pos="11:3">
          <node text="total" pos="11:8"/>
        </dsgn>
        <expr pos="11:11" pos1="11:25">
          <dsgn pos="11:11">
            <node text="total" pos="11:16"/>
          </dsgn>
          <op text="+" pos="11:18"/>
          <dsgn pos="11:19">
            <node text="amount" pos="11:25"/>
          </dsgn>
        </expr>
      </assignstmt>
    </compoundstmt>
  </function>
  <compoundstmt pos="14:1">
    <assignstmt pos="15:3">
      <dsgn pos="15:3">
        <node text="a" pos="15:4"/>
      </dsgn>
      <expr pos="15:7" pos1="15:8">
        <number text="1" pos="15:8"/>
      </expr>
    </assignstmt>
    <assignstmt pos="15:10">
      <dsgn pos="15:10">
        <node text="b" pos="15:11"/>
      </dsgn>
      <expr pos="15:14" pos1="15:15">
        <number text="2" pos="15:15"/>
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
  <types>
    <int type="integer"/>
    <long type="integer"/>
    <void type="integer"/>
    <bool type="boolean"/>
    <float type="extended"/>
  </types>
</program>
