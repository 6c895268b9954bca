Dim u1
u1 = 1
