-- chat.lua: runs over each poll for new chat messages.
-- Globals: text, path, query, requestpath, requestquery, params. Returns the page's text.

return text
