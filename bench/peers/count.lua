-- The count workload in Lua, run by Lua 5.4 and by LuaJIT: a while loop on a local variable,
-- 100 million iterations.
local i = 0
while i < 100000000 do
  i = i + 1
end
print(i)
