# Writes big.fnt and big.lua: the same 100,000 lines (labels, commands, comments, jumps, empty lines)
# for Kelvo and for Lua, about as many bytes each, with the run stopping on the first line.
BEGIN {
  print "end" > "big.fnt"
  # Each label and its jump get a block of their own: Lua looks a goto's label up among the labels
  # of its scope one by one, and 12,500 labels in one scope would time that search, not the parse.
  print "print(0) do return end do ::l0::" > "big.lua"
  for (i = 1; i < 100000; i++) {
    k = i % 8; n = int(i / 8)
    if (k == 0) { f = ":label" n; l = "do ::l" n "::" }
    else if (k == 1) { f = "add #10 1"; l = "a=a+1" }
    else if (k == 2) { f = "rnd #11 480"; l = "b=rnd(480)" }
    else if (k == 3) { f = "shp 1 #11 #12"; l = "shp(1,b,c)" }
    else if (k == 4) { f = "] a comment line"; l = "-- comment" }
    else if (k == 5) { f = "if< #10 99 label" n; l = "if a<99 then goto l" n " end" }
    else if (k == 6) { f = "cls 255"; l = "cls(255) end" }
    else { f = ""; l = "" }
    print f > "big.fnt"
    print l > "big.lua"
  }
}
