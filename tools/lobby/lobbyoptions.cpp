#include "tools/lobby/lobbyoptions.h"

#include <map>

namespace dorv::tools {

bool ParseLobbyOptions(const QStringList& args, LobbyOptions& o, std::string& error) {
  const std::map<std::string, std::string*> fields = {
      {"--title", &o.title},
      {"--client-title", &o.clientTitle},
      {"--dorv", &o.dorv},
      {"--launch-via", &o.launchVia},
      {"--user", &o.user},
      {"--ticket", &o.ticket},
      {"--host", &o.host},
      {"--port", &o.port},
      {"--location", &o.location},
      {"--mode", &o.mode},
      {"--proxy-host", &o.proxyHost},
      {"--proxy-port", &o.proxyPort},
      {"--proxy-user", &o.proxyUser},
      {"--proxy-password", &o.proxyPassword},
      {"--custom-lobby", &o.customLobby},
      {"--lobby-title", &o.lobbyTitle},
      {"--caption", &o.caption},
      {"--props", &o.props},
      {"--prop-param", &o.propParam},
      {"--watch", &o.watch},
  };
  for (int i = 0; i < args.size(); ++i) {
    const std::string name = args[i].toStdString();
    auto it = fields.find(name);
    if (it == fields.end()) {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "option " + name + " needs a value";
      return false;
    }
    *it->second = args[++i].toStdString();
  }
  if (o.launchVia != "env" && o.launchVia != "args") {
    error = "--launch-via takes env or args";
    return false;
  }
  return true;
}

std::string BuildLaunchLine(const LobbyOptions& o) {
  const std::string* parts[] = {
      &o.user,      &o.ticket,        &o.host,        &o.port,
      &o.location,  &o.mode,          &o.proxyHost,   &o.proxyPort,
      &o.proxyUser, &o.proxyPassword, &o.customLobby, o.lobbyTitle.empty() ? &o.title : &o.lobbyTitle,
      &o.caption,   &o.props,         &o.propParam};
  std::string line;
  if (!o.watch.empty()) {
    for (int k = 0; k < 5; ++k)
      line += *parts[k] + "$";
    return line + o.watch;
  }
  for (const std::string* p : parts)
    line += *p + "$";
  return line;
}

} // namespace dorv::tools
