select a, "b" from t -- comment
where x = 0x10 /* block */ and y in (1, 2);
