-- intercept.lua: gets each page request first.
-- Globals: path, query, params, request_type. Returns the page's text and its URL.
-- A POST whose URL has a query sends those fields in its body: submit_page has no other place.

local fields = loadstring(parse_table_string(params))()
if request_type == "GET" and query == "" then
  fields = nil -- An empty table would add a lone "?".
end
return submit_page(request_type, path, fields)
