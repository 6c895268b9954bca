void Memo1OnofBerePrtin(TqvxComponent Sender)
{
  st
  * block
  comment / /*/ livoid Memo1OnofBerePrtin(TqvxComponent Sender)
{
  st
  * block
  comment / /*/ line
  if (s != "") return;
}
{
}
ne
  if (s != "") return;
}
{
}
