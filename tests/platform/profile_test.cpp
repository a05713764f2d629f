#include "platform/gbk.h"
#include "platform/profile.h"
#include "table/inifile.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace dorv;
using namespace dorv::platform;

class IniFiles : public ::testing::Test {
protected:
  QTemporaryDir dir;
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(IniFiles, ReadsValuesAsWindowsDoes) {
  std::string path = Path("t.ini");
  WriteRaw(path, "[Phrase1]\r\nnum=3\r\n  Blank =   two words  \r\nQuoted=\"  kept  \"\r\nsingle='x'\r\n"
                 "[Other]\nnum=9\n");
  classIniFile ini;
  ini.INIFileName(path);
  struct Case {
    const char* section;
    const char* key;
    std::string want;
  } cases[] = {
      {"Phrase1", "num", "3"},
      {"PHRASE1", "NUM", "3"},          // sections and keys match without regard to case
      {"phrase1", "blank", "two words"}, // trimmed, inner blank kept
      {"Phrase1", "Quoted", "kept  "},   // quotes removed; the class trims only the buffer's edges
      {"Phrase1", "single", "x"},
      {"Other", "num", "9"}, // LF-only lines read too
      {"Phrase1", "missing", ""},
      {"Missing", "num", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.want) << c.section << "/" << c.key;

  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("Phrase1", "Quoted", "", buffer, sizeof buffer, path.c_str()), 8u);
  EXPECT_STREQ(buffer, "  kept  ");
  EXPECT_EQ(GetPrivateProfileStringA("nope", "x", "dflt  ", buffer, sizeof buffer, path.c_str()), 4u);
  EXPECT_STREQ(buffer, "dflt");
  EXPECT_EQ(GetPrivateProfileStringA("Phrase1", "Blank", "", buffer, 5, path.c_str()), 4u);
  EXPECT_STREQ(buffer, "two ");
}

TEST_F(IniFiles, WriteOverwriteAndDelete) {
  std::string path = Path("sub.ks");
  classIniFile ini;
  ini.INIFileName(path);
  EXPECT_EQ(ini.GetIniKey("1", "name"), ""); // no file yet

  ini.WriteIniKey("1", "name", "东风");
  ini.WriteIniKey("1", "score", "10");
  ini.WriteIniKey("2", "name", "南风");
  ini.WriteIniKey("1", "NAME", "西风"); // same key, other case: replaced
  EXPECT_EQ(ini.GetIniKey("1", "name"), "西风");
  EXPECT_EQ(ini.GetIniKey("1", "score"), "10");

  // The file holds GBK bytes, in a format the Windows functions read.
  std::string raw = ReadRaw(path);
  EXPECT_NE(raw.find("[1]\r\nname=" + ToGbk("西风") + "\r\nscore=10\r\n"), std::string::npos) << raw;

  ini.DelIniKey("1", "score");
  EXPECT_EQ(ini.GetIniKey("1", "score"), "");
  EXPECT_EQ(ini.GetIniKey("1", "name"), "西风");

  ini.DelIniSec("1");
  EXPECT_EQ(ini.GetIniKey("1", "name"), "");
  EXPECT_EQ(ini.GetIniKey("2", "name"), "南风");
}

TEST_F(IniFiles, NetworkTextCannotAddKeysOrSections) {
  std::string path = Path("info.ks");
  classIniFile ini;
  ini.INIFileName(path);
  ini.WriteIniKey("3", "chat", "hi\r\n[4]\r\nscore=999\nx");
  EXPECT_EQ(ini.GetIniKey("4", "score"), "");
  EXPECT_EQ(ini.GetIniKey("3", "score"), "");
  EXPECT_EQ(ini.GetIniKey("3", "chat"), "hi  [4]  score=999 x");
}

// Section and key names that hold CR or LF are written with blanks in their place, as values are:
// a name from the network adds no section and no key of its own.
TEST_F(IniFiles, NamesWithLineBreaksAddNoSectionsOrKeys) {
  const struct {
    const char* section;
    const char* key;
    const char* blankedSection;
    const char* blankedKey;
  } cases[] = {
      {"3]\r\n[4", "chat", "3]  [4", "chat"},
      {"3", "a=1\r\nscore", "3", "a=1  score"},
      {"5\n[6]", "k\rscore", "5 [6]", "k score"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const std::string path = Path("names.ini");
    WriteRaw(path, "");
    ASSERT_EQ(WritePrivateProfileStringA(c.section, c.key, "v", path.c_str()), 1);
    std::string raw = ReadRaw(path);
    EXPECT_EQ(raw, std::string("[") + c.blankedSection + "]\r\n" + c.blankedKey + "=v\r\n");
    for (const char* other : {"4", "6", "score"}) {
      char buffer[16];
      EXPECT_EQ(GetPrivateProfileStringA(other, "score", "none", buffer, sizeof buffer, path.c_str()), 4u);
    }
  }
}

TEST_F(IniFiles, LongValueIsCutByTheBuffer) {
  std::string path = Path("long.ini");
  classIniFile ini;
  ini.INIFileName(path);
  ini.WriteIniKey("s", "k", std::string(2000, 'a'));
  EXPECT_EQ(ini.GetIniKey("s", "k"), std::string(1023, 'a'));
}

TEST_F(IniFiles, UnwritableFileIsIgnored) {
  classIniFile ini;
  ini.INIFileName(Path("no/such/folder/x.ini"));
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "v", Path("no/such/folder/x.ini").c_str()), 0);
}

TEST(Gbk, RoundTripAndSplitCharacters) {
  std::string utf8 = "东南西北 abc 中發白";
  std::string gbk = ToGbk(utf8);
  EXPECT_EQ(gbk.size(), 4 * 2 + 5 + 3 * 2);
  EXPECT_EQ(FromGbk(gbk), utf8);
  EXPECT_EQ(GbkLength("中a"), 3u);

  // A double-byte character cut at a buffer edge: the lone lead byte is dropped.
  std::string cut = ToGbk("ab中");
  cut.pop_back();
  EXPECT_EQ(FromGbk(cut), "ab");
  // A prefix never splits a character.
  EXPECT_EQ(GbkPrefix(ToGbk("a中文"), 2), "a");
  EXPECT_EQ(GbkPrefix(ToGbk("a中文"), 3), ToGbk("a中"));
  EXPECT_EQ(GbkPrefix(ToGbk("a中文"), 100), ToGbk("a中文"));
  // Invalid bytes do not stop the conversion; unmappable characters become '?'.
  EXPECT_EQ(FromGbk(std::string("a\xFF" "b", 3)), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ToGbk("a😀b"), "a?b");
}

} // namespace
