-- printer.lua: runs last, over the page that the browser gets, and draws the settings page.
-- Globals: text, path, query, requestpath, requestquery, params. Returns the page's text.

local function link(label, page, fields)
  local query = { { key = "pwd", value = get_state("session", "pwd") } }
  for key, value in pairs(fields or {}) do
    table.insert(query, { key = key, value = value })
  end
  return ('<a href="%s">%s</a>'):format(make_href(page, query):gsub("&", "&amp;"), label)
end

local function settings_page()
  local setting = "run automation scripts"
  local on = get_state("character", setting) ~= "no"
  local switch = link(on and "Turn off" or "Turn on", "/custom-settings", {
    action = "set state", stateset = "character", name = setting, value = on and "no" or "yes",
  })
  return table.concat({
    '<html><head><title>Varnholt settings</title></head><body style="font-family: sans-serif">',
    "<h1>Varnholt settings</h1>",
    "<p>Run automation scripts: <b>" .. (on and "yes" or "no") .. "</b>. " .. switch,
    "<p>" .. link("Store the settings", "/custom-store-settings") .. " on the game's server.",
    "<p>" .. link("Load the settings", "/custom-load-settings") .. " from there.",
    '<p><a href="/custom-logs">See the logs</a>.',
    "</body></html>",
  }, "\n")
end

if path == "/custom-settings" and can_read_state() == "yes" then
  return settings_page()
end
return text
