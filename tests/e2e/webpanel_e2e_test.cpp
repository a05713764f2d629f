// The web engine at the table: it runs only once a page is to be shown. A client whose login reply
// carries no advert address never loads it or starts its processes; one with an address opens the
// advert page.

#include "tests/e2e/e2e_support.h"
#include "tests/support/pageserver.h"

#include <QDir>
#include <QFile>

#include <map>
#include <vector>

namespace dorv::e2e {
namespace {

using tools::LoginReply;

int ClientPid(const std::vector<std::string>& lines) {
  for (const auto& l : lines)
    if (l.rfind("started ", 0) == 0)
      return std::stoi(l.substr(8));
  return 0;
}

// The processes started by `root`, at any depth, with their command names.
std::vector<std::string> Descendants(int root) {
  std::map<int, std::vector<std::pair<int, std::string>>> children;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
      continue;
    QByteArray text = stat.readAll();
    int open = text.indexOf('('), close = text.lastIndexOf(')');
    if (open < 0 || close < open)
      continue;
    QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() > 1)
      children[fields[1].toInt()].push_back({entry.toInt(), text.mid(open + 1, close - open - 1).toStdString()});
  }
  std::vector<std::string> names;
  std::vector<int> todo{root};
  while (!todo.empty()) {
    int pid = todo.back();
    todo.pop_back();
    for (const auto& [child, name] : children[pid]) {
      names.push_back(name);
      todo.push_back(child);
    }
  }
  return names;
}

bool RunsWebEngine(int pid) {
  for (const auto& name : Descendants(pid))
    if (name.rfind("QtWebEngine", 0) == 0)
      return true;
  return false;
}

bool MapsWebEngine(int pid) {
  QFile maps(QString("/proc/%1/maps").arg(pid));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

TEST_F(Run, WithoutAnAdvertAddressTheWebEngineNeverStarts) {
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty() && Saw("message 771"); }));
  const int pid = ClientPid(Lines());
  ASSERT_GT(pid, 0);
  // Sit at the table a while, as a player waiting for others would.
  Pause(3000);
  ASSERT_FALSE(ClientExited());
  EXPECT_FALSE(RunsWebEngine(pid));
  EXPECT_FALSE(MapsWebEngine(pid)) << "the web engine's library was loaded";
}

TEST_F(Run, AnAdvertAddressOpensTheAdvertPage) {
  test::PageServer pages;
  server.loginReply = LoginReply(1, 3, 8, pages.Url("/"));
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return Saw("message 771"); }));
  const int pid = ClientPid(Lines());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntil([&] { return pages.Requests() > 0; }, 60000)) << "the advert page was never asked for";
  EXPECT_TRUE(WaitUntil([&] { return RunsWebEngine(pid); }, 30000));
  EXPECT_TRUE(MapsWebEngine(pid));
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
