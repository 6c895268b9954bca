<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <var pos="1:5">
      <ident text="a" pos="1:6"/>
    </var>
    <var pos="1:8">
      <ident text="b" pos="1:9"/>
    </var>
    <procedure pos="3:1">
      <name text="Swap" pos="3:9"/>
      <parameters pos="3:9">
        <varparams pos="3:10"/>
        <var pos="3:16">
          <ident text="x" pos="3:17"/>
        </var>
        <varparams pos="3:19"/>
        <var pos="3:25">
          <ident text="y" pos="3:26"/>
        </var>
      </parameters>
      <compoundstmt pos="4:3">
        <var pos="4:7">
          <ident text="t" pos="4:8"/>
        </var>
        <assignstmt pos="5:3">
          <dsgn pos="5:3">
            <node text="t" pos="5:4"/>
          </dsgn>
          <expr pos="5:7" pos1="5:8">
            <dsgn pos="5:7">
              <node text="x" pos="5:8"/>
            </dsgn>
          </expr>
        </assignstmt>
        <assignstmt pos="5:11">
          <dsgn pos="5:11">
            <node text="x" pos="5:12"/>
          </dsgn>
          <expr pos="5:15" pos1="5:16">
            <dsgn pos="5:15">
              <node text="y" pos="5:16"/>
            </dsgn>
          </expr>
        </assignstmt>
        <assignstmt pos="5:19">
          <dsgn pos="5:19">
            <node text="y" pos="5:20"/>
          </dsgn>
          <expr pos="5:23" pos1="5:24">
            <dsgn pos="5:23">
              <node text="t" pos="5:24"/>
            </dsgn>
          </expr>
        </assignstmt>
      </compoundstmt>
      <exit pos="6:5"/>
    </procedure>
    <procedure pos="8:1">
      <name text="AddTo" pos="8:10"/>
      <parameters pos="8:10">
        <varparams pos="8:11"/>
        <var pos="8:17">
          <ident text="total" pos="8:22"/>
        </var>
        <var pos="8:30">
          <ident text="amount" pos="8:36"/>
        </var>
      </parameters>
      <compoundstmt pos="9:3">
        <assignstmt pos="9:3">
          <dsgn pos="9:3">
            <node text="total" pos="9:8"/>
          </dsgn>
          <expr pos="9:11" pos1="9:25">
            <dsgn pos="9:11">
              <node text="total" pos="9:16"/>
            </dsgn>
            <op text="+" pos="9:18"/>
            <dsgn pos="9:19">
              <node text="amount" pos="9:25"/>
            </dsgn>
          </expr>
        </assignstmt>
      </compoundstmt>
      <exit pos="10:5"/>
    </procedure>
    <assignstmt pos="12:1">
      <dsgn pos="12:1">
        <node text="a" pos="12:2"/>
      </dsgn>
      <expr pos="12:5" pos1="12:6">
        <number text="1" pos="12:6"/>
      </expr>
    </assignstmt>
    <assignstmt pos="12:9">
      <dsgn pos="12:9">
        <node text="b" pos="12:10"/>
      </dsgn>
      <expr pos="12:13" pos1="12:14">
        <number text="2" pos="12:14"/>
      </expr>
    </assignstmt>
    <callstmt pos="13:1">
      <dsgn pos="13:1">
        <node text="Swap" pos="13:5"/>
        <args text="(" pos="13:6"/>
        <expr pos="13:6" pos1="13:7">
          <dsgn pos="13:6">
            <node text="a" pos="13:7"/>
          </dsgn>
        </expr>
        <expr pos="13:9" pos1="13:10">
          <dsgn pos="13:9">
            <node text="b" pos="13:10"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="14:1">
      <dsgn pos="14:1">
        <node text="WriteLn" pos="14:8"/>
        <args text="(" pos="14:9"/>
        <expr pos="14:9" pos1="14:10">
          <dsgn pos="14:9">
            <node text="a" pos="14:10"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="14:14">
      <dsgn pos="14:14">
        <node text="WriteLn" pos="14:21"/>
        <args text="(" pos="14:22"/>
        <expr pos="14:22" pos1="14:23">
          <dsgn pos="14:22">
            <node text="b" pos="14:23"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="15:1">
      <dsgn pos="15:1">
        <node text="AddTo" pos="15:6"/>
        <args text="(" pos="15:7"/>
        <expr pos="15:7" pos1="15:8">
          <dsgn pos="15:7">
            <node text="a" pos="15:8"/>
          </dsgn>
        </expr>
        <expr pos="15:10" pos1="15:12">
          <number text="10" pos="15:12"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="16:1">
      <dsgn pos="16:1">
        <node text="AddTo" pos="16:6"/>
        <args text="(" pos="16:7"/>
        <expr pos="16:7" pos1="16:8">
          <dsgn pos="16:7">
            <node text="a" pos="16:8"/>
          </dsgn>
        </expr>
        <expr pos="16:10" pos1="16:15">
          <dsgn pos="16:10">
            <node text="b" pos="16:11"/>
          </dsgn>
          <op text="+" pos="16:13"/>
          <number text="1" pos="16:15"/>
        </expr>
      </dsgn>
    </callstmt>
    <callstmt pos="17:1">
      <dsgn pos="17:1">
        <node text="WriteLn" pos="17:8"/>
        <args text="(" pos="17:9"/>
        <expr pos="17:9" pos1="17:10">
          <dsgn pos="17:9">
            <node text="a" pos="17:10"/>
          </dsgn>
        </expr>
      </dsgn>
    </callstmt>
  </compoundstmt>
  <types>
    <decimal type="extended"/>
  </types>
</program>
