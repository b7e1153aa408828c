#pragma once

/// The names under which the suite knows this module and its objects on the application server.
namespace identity {

constexpr auto programCode = "VNmZefto";

constexpr auto serverGuid = "{836F60D2-9563-42AB-94EC-4BD21D85FD61}";
constexpr auto serverName = "VNmZefto.VNmZeftoDmr";

// In UTF-16, because the host is handed their addresses.
constexpr auto netServerGuid = u"{D0E715BA-A105-4625-BCAC-B8F7A203D909}";
constexpr auto netServerName = u"VNmZeftoBD.VNmZefto";
constexpr auto netPublicKeyToken = u"6e46ff2d3ebec947";

} // namespace identity
