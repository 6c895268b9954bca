function Power(base, e)
{
  var i, r = 1;
  for (i = 1; i <= e; i++) r = r * base;
  return r;
}

function Count(limit)
{
  var i = 0;
  while (true) {
    i++;
    if (i > limit) { WriteLn(i); return; }
  }
  WriteLn("not reached");
}

function Describe(n)
{
  if (n < 0) return "negative";
  else if (n == 0) return "zero";
  else return "positive";
}

function Sum(n) { if (n == 0) return 0; return n + Sum(n - 1); }
function Inner(y) { return y * 10; }
function Outer(x) { return Inner(x) + 1; }

WriteLn(Power(2, 10));
Count(3);
WriteLn(Describe(-5));
WriteLn(Describe(0));
WriteLn(Describe(7));
WriteLn(Sum(100));
WriteLn(Outer(4));
