// The registry store under writers that run at once, and a store file whose lines end in CR LF.

#include "platform/registry.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dorv::platform;

class RegistryStoreFile : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    setenv("DORV_REGISTRY_DIR", dir.path().toLocal8Bit().constData(), 1);
  }
  void TearDown() override { unsetenv("DORV_REGISTRY_DIR"); }
  QTemporaryDir dir;
};

// Every acknowledged value of every writer is in the store afterwards.
TEST_F(RegistryStoreFile, WritersAtOnceLoseNoValue) {
  constexpr int kWriters = 4;
  constexpr int kValues = 200;
  std::vector<std::unique_ptr<QProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(std::make_unique<QProcess>());
    writers.back()->start(DORV_DESKTOP_PEER,
                          {"registry", QString("w%1-").arg(w), QString::number(kValues)});
  }
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->waitForFinished(120000));
    EXPECT_EQ(writer->exitCode(), 0) << "a write failed";
  }
  int missing = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kValues; ++i) {
      const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
      const auto value = RegistryStoreRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Race", name);
      missing += !value || value->data != name + '\0';
    }
  EXPECT_EQ(missing, 0) << "of " << kWriters * kValues;
}

// A store edited on another system, with CR LF line ends, keeps its keys and values on the next
// write.
TEST_F(RegistryStoreFile, CrLfLineEndsKeepTheirKeys) {
  QFile f(QString::fromStdString(RegistryHiveFile(HKEY_LOCAL_MACHINE).string()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("; store\r\n[SOFTWARE]\r\n[SOFTWARE\\Tarnwell\\dorv]\r\n\"exec\"=sz:\"dorv\"\r\n"
          "\"n\"=hex(4):01020304\r\n");
  f.close();
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarnwell\\dorv", &key), ERROR_SUCCESS);
  const char path[] = "/opt/dorv";
  ASSERT_EQ(RegSetValueExA(key, "pathname", 0, REG_SZ, reinterpret_cast<const uint8_t*>(path), sizeof path),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const auto exec = RegistryStoreRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarnwell\\dorv", "exec");
  ASSERT_TRUE(exec);
  EXPECT_EQ(exec->data, std::string("dorv", 5));
  const auto n = RegistryStoreRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarnwell\\dorv", "n");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->data, std::string("\x01\x02\x03\x04", 4));
  const auto pathname = RegistryStoreRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarnwell\\dorv", "pathname");
  ASSERT_TRUE(pathname);
  EXPECT_EQ(pathname->data, std::string(path, sizeof path));
}

} // namespace
