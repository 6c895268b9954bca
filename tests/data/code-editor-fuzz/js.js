function Memo1OnBeforePrint(Sender) {
  var s = "x\n" + 0x10; // comment
  /* block */ if (s == "") { return; }
}
