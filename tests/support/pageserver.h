#pragma once
// A one-page web server on the loopback for the web panels' tests: "/" is a small page, anything
// else is 404. It counts the requests it answered.

#include <QTcpServer>

#include <string>

namespace dorv::test {

class PageServer {
public:
  PageServer();
  std::string Url(const char* path) const;
  int Requests() const { return requests_; }

private:
  QTcpServer server_;
  int requests_ = 0;
};

// A loopback port nobody listens on.
int ClosedPort();

} // namespace dorv::test
