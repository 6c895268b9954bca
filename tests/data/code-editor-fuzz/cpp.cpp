void Memo1OnBeforePrint(TqvxComponent Sender)
{
  string s = "a\"b" + 0x1F; /* block
  comment */ // line
  if (s != "") return;
}
{
}
