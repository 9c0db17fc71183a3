-- process-page.lua: runs over every page that is fetched from the game.
-- Globals: text, path, query, requestpath, requestquery, params. Returns the page's text.

return text
