-- The BOSH endpoint answers the chat page only: a request that a browser
-- made for a page of any other origin is refused before it reaches BOSH,
-- "null" too (a sandboxed page of any site says so). The chat page is a
-- local file: its origin is "file://". (Clients that are not browsers send
-- no Origin.)

module:set_global();

local server = require "net.http.server";
local allowed = module:get_option_set("qk_bosh_origins", { "file://" });

local function check(event)
	local origin = event.request.headers.origin;
	if origin ~= nil and not allowed:contains(origin) then
		event.response.status_code = 403;
		event.response.headers.content_type = "text/plain";
		return "Forbidden origin";
	end
end

for _, method in ipairs({ "GET", "POST", "OPTIONS" }) do
	for _, path in ipairs({ "/http-bind", "/http-bind/" }) do
		module:hook_object_event(server, method .. " " .. path, check, 1000);
	end
end
