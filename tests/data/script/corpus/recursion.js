function Fact(n) { if (n <= 1) return 1; else return n * Fact(n - 1); }

function Fib(n)
{
  if (n < 2) return n;
  return Fib(n - 1) + Fib(n - 2);
}

WriteLn(Fact(5));
WriteLn(Fib(15));
