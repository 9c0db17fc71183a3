-- automate.lua: runs over the page from intercept.lua, and once after a login.
-- Globals: text, path, query, requestpath, requestquery, params. Returns the page's text.

return text
