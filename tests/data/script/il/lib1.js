var u1 = 1;
